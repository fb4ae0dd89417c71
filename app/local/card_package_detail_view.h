// CardPackageDetailView: a stored card on its detail screen: two pages (the
// card's picture; its name, title and company) above the list of its
// fields, one row per value ("|"-joined values split), and the group row.
// In editing mode a field row opens the one-field editor, the group row the
// group picker, and the bar button "更新名片" writes the card back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/data/db_records.h"
#include "app/local/group_picker.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

// The field rows' labels in order, each with its column of DBCard.
struct CardFieldRow {
  const char* label;
  std::optional<std::string> DBCard::*column;
};
extern const CardFieldRow kCardFieldRows[16];

class CardPackageDetailView : public platform::ui::View,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
 public:
  // A view of `frame` showing `card`. Use this, not the constructor.
  static std::shared_ptr<CardPackageDetailView> Make(const platform::Rect& frame, const DBCard& card);
  explicit CardPackageDetailView(const platform::Rect& frame) : platform::ui::View(frame) {}
  std::string className() const override { return "CardPackageDetailView"; }

  // Rows from the card: keys, values, groupId, groupName.
  void configCellInfo(const DBCard& card);
  // Enters or leaves editing mode: the update bar slides in or out.
  void setCardEditting(bool editing);
  // Writes the rows and the group back to the card's row and leaves editing mode.
  void updateCard();
  // The "|" joiner: `value` alone when `old` is missing or empty.
  static std::string parseProperty(const std::optional<std::string>& old, const std::string& value);

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(platform::ui::TableView& table, int section) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;
  bool respondsToCommitEditingStyle() const override { return true; }
  bool tableViewCanEditRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
  // A swiped field row is removed and the card written at once.
  void tableViewCommitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                                   const platform::ui::IndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

  DBCard card;
  std::weak_ptr<platform::ui::ViewController> parentViewController;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::int64_t groupId = 0;
  std::string groupName;
  std::optional<std::vector<DBGroup>> groupArray;
  std::unique_ptr<DBOperation> db;
  int index = 0;
  std::string currentEditProperty;
  std::string strCardID, strName, strTitle, strCompany;
  bool isEdittingCard = false;

  std::shared_ptr<platform::ui::ImageView> cardImageView;
  std::shared_ptr<platform::ui::ScrollView> scrollView;
  std::shared_ptr<platform::ui::PageControl> pageControl;
  std::shared_ptr<platform::ui::TableView> theTableView;
  std::shared_ptr<platform::ui::View> updataBackgroundView;
  std::shared_ptr<platform::ui::Button> updataButton;
  std::shared_ptr<ListPicker> groupPicker;

 private:
  void build();
  void editField(int row);
  void pickGroup();
  std::shared_ptr<CardPackageDetailView> self();
};

}  // namespace app
