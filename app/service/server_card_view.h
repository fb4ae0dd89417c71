// ServerCardView: what the two detail views of a card held by the card
// service share: the card image across the top (W x W*960/1600, dark grey
// until an image is decoded), below it the sectioned row list (contact
// fields, classification, tags, the maintenance line), the bottom bar that
// slides in for editing, the loading of the card by its id, and the call
// prompt of the phone rows.
//
// The card's tag attributes are kept whole, one entry each, ordered by
// their number (their position on the loaded card; a tag added on screen
// gets a number of its own), so two tags with equal option texts keep their
// own option ids and an attribute without a name is kept, unshown, for the
// save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/service_records.h"
#include "app/local/card_editing_bar.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view.h"
#include "platform/ui/view_controller.h"

namespace app {

// One tag attribute of the shown card.
struct CardTagEntry {
  std::int64_t number = 0;
  std::optional<std::string> TagName;
  std::optional<std::int64_t> Tagid;
  std::optional<std::string> OptionValue;
  std::optional<std::int64_t> Optionid;
};

// One row of the list: its label and value, the key of what it shows (the
// card field, the tag name; empty for the maintenance line), and where it
// comes from.
struct CardDetailRow {
  std::string label;
  std::string value;
  std::string keyName;
  int part = 0;       // a contact row: the position of its value in the field
  int tagIndex = -1;  // a tag row: its entry in cardTags
};

// The row list's sections.
enum class CardDetailSection { kContact, kClassification, kTags, kMaintenance };

inline constexpr int kCallPromptTag = 1000;

// The card field a contact row label names; nullptr for none.
std::optional<std::string> CardModel::*ContactFieldOf(const std::string& label);
// A text as the platform formats an object: "(null)" when absent.
std::string ObjectText(const std::optional<std::string>& text);


class ServerCardView : public platform::ui::View,
                       public platform::ui::TableViewDataSource,
                       public platform::ui::TableViewDelegate,
                       public platform::ui::AlertViewDelegate {
 public:
  // Enters or leaves editing mode: the bar moves 45 up (or down) and the
  // table loses (or gains) 44 points over 0.2 s, relative to where they are.
  void setCardEditting(bool editing);

  // The sections, rebuilt when marked stale; empty until the first build.
  const std::vector<std::vector<CardDetailRow>>& dataSourceArr();
  // Which section `section` of the list is.
  CardDetailSection sectionKind(int section);
  // Marks the list stale and reloads the table.
  void reloadRows();

  // The call button of contact row `row`: asks whether to call its number.
  void callByNumber(int row);

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(platform::ui::TableView& table, int section) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

  std::optional<CardModel> card;
  std::weak_ptr<platform::ui::ViewController> parentViewController;
  std::shared_ptr<platform::ui::ImageView> cardImageView;
  std::shared_ptr<platform::ui::TableView> theTableView;
  std::shared_ptr<platform::ui::View> updataBackgroundView;
  std::shared_ptr<platform::ui::Button> updataButton;
  bool isEdittingCard = false;
  bool hasPlusGroup = false;
  std::string currentEdittingPropertyName;
  std::string numberMaybeCall;
  std::vector<CardTagEntry> cardTags;

 protected:
  explicit ServerCardView(const platform::Rect& frame) : platform::ui::View(frame) {}

  // Lays the view out; then, when `record` is given, fetches the card of its Id.
  void setUp(const std::optional<CardModel>& record);
  // Takes a fetched card: its tags, its image, the rows.
  void cardLoaded(std::optional<CardModel> loaded);

  virtual bool showsLoadingOverlay() const = 0;
  virtual std::string maintenanceText() const = 0;
  virtual bool offersCall(const std::string& label) const = 0;
  // Fills the bottom bar (W wide) with its buttons.
  virtual void buildBar(double width) = 0;
  // A row selected in editing mode.
  virtual void editRow(const CardDetailRow& row, CardDetailSection section) = 0;

 private:
  void loadCard(const CardModel& record);
  std::vector<std::vector<CardDetailRow>> buildRows() const;
  std::shared_ptr<platform::ui::Button> makeCallButton(int row);

  std::vector<std::vector<CardDetailRow>> rows_;
  bool isChangedDataSource_ = false;
};

}  // namespace app
