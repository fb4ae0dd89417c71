// CardDetailView: a card held by the card service, fetched by the Id of the
// record its host hands over, shown with its image, fields, classification,
// tags and maintenance line. In view mode the mobile, landline and fax rows
// offer a call. In editing mode a row opens its editor (the one-field
// editor, the group, industry or region list, the tag's values), the bar
// offers "更新名片" (save) and "添加属性" (add a tag); changes stay on the
// view until saved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/card_tag.h"
#include "app/service/server_card_view.h"

namespace app {

class CardDetailView : public ServerCardView {
 public:
  // A view of `frame`; with a record, it starts loading the card of its Id.
  static std::shared_ptr<CardDetailView> Make(const platform::Rect& frame,
                                              const std::optional<CardModel>& record = std::nullopt);
  explicit CardDetailView(const platform::Rect& frame) : ServerCardView(frame) {}
  std::string className() const override { return "CardDetailView"; }

  // Applies the one-field editor's result to the part of the field that was
  // opened (`tempSavePart`): its value replaced, or removed when `newValue`
  // is absent. A label that names no field changes nothing.
  void changeCardValueWithName(const std::string& label, const std::optional<std::string>& newValue);
  void chooseGroup();
  void chooseIndustry();
  void chooseArea();
  // The value list of the tag cardTags[tagIndex].
  void chooseValueOfCardPlus(int tagIndex);
  // "添加属性": the list of all tags; the chosen one is added without a value.
  void addGroupTag();
  // "更新名片": checks the card and sends it.
  void updateCard();

  std::shared_ptr<platform::ui::Button> addGroupButton;
  std::vector<CardTag> allCardTag;
  std::string tempSaveString;  // the value of the row open in the one-field editor
  int tempSavePart = 0;        // its position in its field

 protected:
  bool showsLoadingOverlay() const override { return true; }
  std::string maintenanceText() const override;
  bool offersCall(const std::string& label) const override;
  void buildBar(double width) override;
  void editRow(const CardDetailRow& row, CardDetailSection section) override;

 private:
  void openFieldEditor(const CardDetailRow& row);
  void showSaveCheck(const std::string& message);
  std::weak_ptr<CardDetailView> weakSelf();
};

}  // namespace app
