// The card editor on screen: a recognised, edited or by-hand card given to a
// cardTovanEditViewController pushed over the kit screen fixture's stack,
// and small readers of what the editor shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/cardmodel/card_edit_view_controller.h"
#include "kit/recognition_run.h"
#include "platform/ui/label.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/kit_screen_fixture.h"

namespace cardeditortest {

using kit::cardTovanEditViewController;
using platform::ui::IndexPath;

// PNG bytes of a cols x rows grey field image whose pixels all have `shade`.
inline kit::DataRef FieldImage(int cols, int rows, uint8_t shade) {
  std::vector<uint8_t> pixels(static_cast<size_t>(cols * rows), shade);
  auto png = kit::recognitionRun::UIImageWithChar(rows, cols, pixels.data(), pixels.size());
  return std::make_shared<const platform::Bytes>(*png);
}

// A side recognised from an image: name, one company item with a company
// name and a title, two phones, one address with street and post code; each
// value with its own field image (widths 100, 110, ... tell them apart).
inline std::shared_ptr<kit::cardContent> RecognisedCard() {
  auto card = std::make_shared<kit::cardContent>();
  auto side = std::make_shared<kit::singleCardSideContent>();
  side->setRecognizedByImage(true);
  side->insertValue(std::string("王伟"), FieldImage(100, 20, 40), kit::kFieldName);
  auto company = std::make_shared<kit::companyItem>();
  company->companyName = "甲公司";
  company->setItemImageData(FieldImage(110, 20, 40));
  company->title = "经理";
  company->titleImageData = FieldImage(120, 20, 40);
  side->setCardCompanyItems({company});
  side->insertValue(std::string("13800138000"), FieldImage(130, 20, 40), kit::kFieldMobile);
  side->insertValue(std::string("010-88886666"), FieldImage(140, 20, 40), kit::kFieldLandline);
  auto address = std::make_shared<kit::fullAddressItem>();
  address->strStreet = "中关村大街1号";
  address->setItemImageData(FieldImage(150, 20, 40));
  address->strPostCode = "100080";
  address->zipImageData = FieldImage(160, 20, 40);
  side->setCardAddresses({address});
  card->setSideACardContent(side);
  return card;
}

class CardEditorTest : public kittest::KitScreenTest {
 protected:
  // An editor for the card in the mode, pushed and appeared.
  std::shared_ptr<cardTovanEditViewController> Open(std::shared_ptr<kit::cardContent> card, bool editMode) {
    card_ = card;
    editor = std::make_shared<cardTovanEditViewController>();
    editor->setEditMode(editMode, std::move(card));
    nav->pushViewController(editor, false);
    Settle();
    return editor;
  }
  // The editor reappears after another screen closed: reload and animations.
  void Reappear() {
    editor->viewDidAppear(false);
    editor->tableView()->layoutIfNeeded();  // the reloaded rows are shown
    platform::MainLoop::main().advance(0);  // and their animation starts
  }
  std::shared_ptr<kit::singleCardSideContent> Side() const { return card_->getCurrentSingleCard(); }
  int RowCount() { return editor->tableView()->numberOfRowsInSection(0); }
  // The visible cell of a table row, laid out.
  platform::ui::TableViewCellRef Cell(int row) {
    editor->tableView()->layoutIfNeeded();
    return editor->tableView()->cellForRowAtIndexPath({0, row});
  }
  platform::ui::ViewRef Part(int row, int tag) {
    auto cell = Cell(row);
    return cell ? cell->viewWithTag(tag) : nullptr;
  }
  std::string Title(int row) { return Part(row, cardTovanEditViewController::kCategoryButtonTag)->displayedText(); }
  std::string Value(int row) { return Part(row, cardTovanEditViewController::kValueLabelTag)->displayedText(); }
  // The rows as "Title: value" lines.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int r = 0; r < RowCount(); ++r) {
      std::string title, value;
      if (editor->getItemType(&title, &value, editor->getIndexPathByRow(r)) >= 0 && !title.empty()) {
        rows.push_back(title + ": " + value);
      }
    }
    return rows;
  }
  // Taps a table row's middle (scrolled into view first).
  void TapRow(int row) {
    auto table = editor->tableView();
    table->scrollToRowAtIndexPath({0, row}, platform::ui::TableViewScrollPosition::kMiddle, false);
    table->layoutIfNeeded();
    platform::Rect r = table->convertRectTo(table->rectForRowAtIndexPath({0, row}), nullptr);
    platform::ui::TapAt({r.origin.x + 150, r.origin.y + r.size.height / 2});  // on the value
    platform::MainLoop::main().advance(0);
  }
  // The strip's shown picture width, 0 without one.
  double StripImageWidth() {
    auto strip = editor->infoImageView();
    return strip && strip->imageShowing() ? strip->imageShowing()->size().width : 0;
  }

  std::shared_ptr<cardTovanEditViewController> editor;
  std::shared_ptr<kit::cardContent> card_;
};

}  // namespace cardeditortest
