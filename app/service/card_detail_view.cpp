/*
 * Edits the card in memory and sends a finished edit back into it. A tapped row goes through
 * editRow to a value list or, for contact and maintenance rows, to the one-field editor, whose
 * callbacks end in changeCardValueWithName. That method relies on tempSavePart, which
 * openFieldEditor sets from the row, so the two must be called in that order. Callbacks hold the
 * view weakly and do nothing once it is gone.
 */
#include "app/service/card_detail_view.h"

#include "app/local/card_fields.h"
#include "app/local/field_editor_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace app {

namespace ui = platform::ui;

std::shared_ptr<CardDetailView> CardDetailView::Make(const platform::Rect& frame,
                                                     const std::optional<CardModel>& record) {
  // setUp runs after make_shared and not in the constructor, because weakSelf needs
  // shared_from_this(), which works only once a shared_ptr owns the view.
  auto view = std::make_shared<CardDetailView>(frame);
  view->setUp(record);
  return view;
}

std::weak_ptr<CardDetailView> CardDetailView::weakSelf() {
  return std::static_pointer_cast<CardDetailView>(shared_from_this());
}

std::string CardDetailView::maintenanceText() const {
  const CardModel none;
  const CardModel& c = card ? *card : none;
  return "维护人:" + ObjectText(c.Maintenanceuser) + ",最后维护时间:" + ObjectText(c.Createtime);
}

// Compares the label text itself, so rewording one of these labels where the rows are made would
// lose its call offer.
bool CardDetailView::offersCall(const std::string& label) const {
  return label == "手机" || label == "固话" || label == "传真";
}


void CardDetailView::buildBar(double W) {
  updataButton = MakeCardBarButton("更新名片", 5, W / 2 - 10);
  addGroupButton = MakeCardBarButton("添加属性", W / 2 + 5, W / 2 - 10);
  // The view owns these buttons, so a strong pointer in their actions would form a cycle and keep
  // the view alive.
  std::weak_ptr<CardDetailView> weak = weakSelf();
  updataButton->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->updateCard();
  }, ui::kControlEventTouchUpInside);
  addGroupButton->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->addGroupTag();
  }, ui::kControlEventTouchUpInside);
  updataBackgroundView->addSubview(updataButton);
  updataBackgroundView->addSubview(addGroupButton);
}

void CardDetailView::editRow(const CardDetailRow& row, CardDetailSection section) {
  switch (section) {
    case CardDetailSection::kClassification:
      if (row.keyName == "GroupName") chooseGroup();
      else if (row.keyName == "Industry") chooseIndustry();
      else chooseArea();
      return;
    case CardDetailSection::kTags:
      chooseValueOfCardPlus(row.tagIndex);
      return;
    case CardDetailSection::kContact:
    case CardDetailSection::kMaintenance:
      openFieldEditor(row);
      return;
  }
}

void CardDetailView::openFieldEditor(const CardDetailRow& row) {
  auto host = parentViewController.lock();
  auto nav = host ? host->navigationController() : nullptr;
  if (!nav) return;
  auto editor = std::make_shared<CardEdittingViewController>(row.label, row.value);
  std::weak_ptr<CardDetailView> weak = weakSelf();
  editor->setCompleteOpertion([weak](const std::string& label, const std::string& value) {
    if (auto me = weak.lock()) me->changeCardValueWithName(label, value);
  });
  // The controller stack holds the editor and the editor its callback, so a strong pointer to the
  // stack here could keep them all alive.
  std::weak_ptr<ui::NavigationController> weakNav = nav;
  const std::string label = row.label;
  editor->didDeleteBtnPressed([weak, weakNav, label](const std::string&, const std::string&) {
    if (auto me = weak.lock()) me->changeCardValueWithName(label, std::nullopt);
    if (auto n = weakNav.lock()) n->popViewControllerAnimated(true);
  });
  tempSaveString = row.value;
  tempSavePart = row.part;
  nav->pushViewController(editor, true);
}

void CardDetailView::changeCardValueWithName(const std::string& label, const std::optional<std::string>& newValue) {
  auto field = ContactFieldOf(label);
  if (!card || field == nullptr) return;
  std::optional<std::string>& text = (*card).*field;
  // A field of several values must keep the others. With "a|b|c" and tempSavePart 1, the new value
  // "x" gives "a|x|c" and a removal gives "a|c"; a position out of range alters no part.
  const bool perValue = field == &CardModel::Address || (text && text->find('|') != std::string::npos);
  if (perValue) {
    std::vector<std::string> parts = SplitCardValues(text.value_or(""));
    if (tempSavePart >= 0 && static_cast<size_t>(tempSavePart) < parts.size()) {
      if (newValue) parts[static_cast<size_t>(tempSavePart)] = *newValue;
      else parts.erase(parts.begin() + tempSavePart);
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "|" : "") + parts[i];
    text = joined;
  } else {
    // A single value is replaced whole, and a removal leaves the field absent rather than empty.
    text = newValue;
  }
  reloadRows();
}

}  // namespace app
