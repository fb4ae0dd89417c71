// The card editor's rows: titles and values, prompt styling, display
// states, the current row's highlight and the field image of a tapped row.
#include <gtest/gtest.h>

#include "kit/cardmodel/card_display_table_view_cell.h"
#include "kit/kit_resources.h"
#include "tests/kit/cardmodel/card_editor_fixture.h"

namespace cardeditortest {
namespace {

using kit::selectBackgroundColorCell;

// Checks what a row looks like for the item behind it. Cards are built or taken from the fixture,
// opened in an editor, and the cells are then read back by tag or through the image strip. A tap
// drives two things together, the highlight on the current row and the field image in the strip,
// and edit mode shows neither. The later tests leave the editor out and drive the two cell classes
// directly, where highlight, button, prompt image and divider each change what the others may
// show.
std::shared_ptr<kit::cardContent> CardWith(const std::vector<std::shared_ptr<kit::commonItem>>& phones, bool hand) {
  auto card = hand ? kit::cardContent::getByHandCardContent() : std::make_shared<kit::cardContent>();
  if (!hand) card->setSideACardContent(std::make_shared<kit::singleCardSideContent>());
  card->sideACardContent()->setCardPhones(phones);
  return card;
}

// The sub-type chooses the row's title and the value its text; the default is an ordinary number,
// so a row is not styled as a prompt unless the caller passes one.
std::shared_ptr<kit::commonItem> Phone(int32_t typeIndex, kit::OptionalText value = "13800138000") {
  auto phone = std::make_shared<kit::commonItem>();
  phone->setItemType(kit::kItemKindPhone);
  phone->setTypeIndex(typeIndex);
  phone->setStrItemValue(value);
  return phone;
}

// The titles come from the sub-type and not from the number: four phones with the same value read
// MPhone for 1, Fax for 6, Phone for 3 and Other for 9.
TEST_F(CardEditorTest, PhoneRowTitlesFollowTheSubType) {
  Open(CardWith({Phone(1), Phone(6), Phone(3), Phone(9)}, false), true);
  EXPECT_EQ(Title(0), "MPhone");
  EXPECT_EQ(Title(1), "Fax");
  EXPECT_EQ(Title(2), "Phone");
  EXPECT_EQ(Title(3), "Other");
  EXPECT_EQ(Value(0), "13800138000");
}

TEST_F(CardEditorTest, RowsCarryTheirButtonsAndTheirRowNumber) {
  Open(RecognisedCard(), false);
  auto category = Part(4, cardTovanEditViewController::kCategoryButtonTag);
  auto edit = Part(4, cardTovanEditViewController::kEditButtonTag);
  ASSERT_NE(category, nullptr);
  ASSERT_NE(edit, nullptr);
  // Either button leads back to its row's position. The head group holds rows 0 to 2, so table row
  // 4 is group 1, position 4 - 3 = 1.
  EXPECT_EQ(editor->getIndexPathForSubView(category.get()), (IndexPath{1, 1}));
  EXPECT_EQ(editor->getIndexPathForSubView(edit.get()), (IndexPath{1, 1}));
  EXPECT_EQ(edit->frame().origin.x, 255);
  EXPECT_EQ(category->frame().size.width, edit->frame().size.width);
  // The empty last row has no buttons and no value.
  auto last = Cell(7);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->viewWithTag(cardTovanEditViewController::kContainerTag), nullptr);
  EXPECT_EQ(last->reuseIdentifier(), cardTovanEditViewController::kImageCellIdentifier);
}

// Prompt styling needs both a card made by hand and the prompt text, compared without regard to
// case. The last case gives the same text to a card not made by hand, where it is plain black.
TEST_F(CardEditorTest, PromptRowsOfAHandCardAreBlueItalicInAnyLetterCase) {
  struct Case {
    const char* value;
    bool hand;
    bool prompt;
  };
  const Case cases[] = {{"Pls edit mobile", true, true}, {"PLS EDIT MOBILE", true, true},
                        {"13800138000", true, false}, {"Pls edit mobile", false, false}};
  for (const Case& c : cases) {
    Open(CardWith({Phone(0, std::string(c.value))}, c.hand), true);
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(Part(0, cardTovanEditViewController::kValueLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textColor(), c.prompt ? platform::BlueColor() : platform::BlackColor()) << c.value;
    EXPECT_EQ(label->font()->isItalic(), c.prompt) << c.value;
    // The function answers the opposite question, true for an ordinary value, hence the negation.
    EXPECT_EQ(editor->checkItemIsNotHandItem(std::string(c.value), kit::kCategoryPhone), !c.prompt) << c.value;
    nav->popViewControllerAnimated(false);
  }
}

// The states are set before Open, so the cells are built in their starting places. State 1 puts
// the container 300 to the left, a full row width, at full opacity; state 5 leaves it in place but
// transparent.
TEST_F(CardEditorTest, DisplayStatesPlaceTheRowBeforeItsAnimation) {
  auto slidingIn = Phone(0);
  slidingIn->setDisplayState(1);
  auto fadingIn = Phone(3);
  fadingIn->setDisplayState(5);
  Open(CardWith({slidingIn, fadingIn}, false), true);
  auto sliding = Part(0, cardTovanEditViewController::kContainerTag);
  auto fading = Part(1, cardTovanEditViewController::kContainerTag);
  EXPECT_EQ(sliding->frame().origin.x, -300);
  EXPECT_EQ(sliding->alpha(), 1);
  EXPECT_EQ(fading->frame().origin.x, 0);
  EXPECT_EQ(fading->alpha(), 0);
}

// Nothing is tapped here: outside edit mode a recognised card opens with row 0 as the current row,
// so the highlight and the strip agree from the start.
TEST_F(CardEditorTest, RecognisedCardOpensWithTheFirstRowHighlightedAndItsImage) {
  Open(RecognisedCard(), false);
  auto first = std::dynamic_pointer_cast<selectBackgroundColorCell>(Cell(0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->currentSelected());
  EXPECT_NE(first->highlightView(), nullptr);
  EXPECT_EQ(StripImageWidth(), 100);  // the name's field image
}

TEST_F(CardEditorTest, TappingARowMovesTheHighlightAndShowsItsFieldImage) {
  Open(RecognisedCard(), false);
  TapRow(3);
  auto first = std::dynamic_pointer_cast<selectBackgroundColorCell>(Cell(0));
  auto tapped = std::dynamic_pointer_cast<selectBackgroundColorCell>(Cell(3));
  // Only one row may be current, so the tap has to clear the old highlight as well as set the new
  // one.
  EXPECT_FALSE(first->currentSelected());
  EXPECT_EQ(first->highlightView(), nullptr);
  EXPECT_TRUE(tapped->currentSelected());
  // This index counts table rows, 3 here, and is not the position {1, 0} inside the groups.
  EXPECT_EQ(editor->nCurrentSelectRowIndex(), 3);
  EXPECT_EQ(StripImageWidth(), 130);  // the mobile number's image
}

// Street and post code share one address item, which has two image fields. The street row uses the
// item's own image, and the post-code row uses zipImageData only while a street is present.
TEST_F(CardEditorTest, StreetAndPostCodeRowsShowTheirOwnImages) {
  Open(RecognisedCard(), false);
  TapRow(5);
  EXPECT_EQ(StripImageWidth(), 150);  // the street's image
  TapRow(6);
  EXPECT_EQ(StripImageWidth(), 160);  // zipImageData of an item with a street
  // Without a street the post-code row shows the item's own image.
  ASSERT_EQ(Side()->cardAddresses().size(), 1u);
  // The street is dropped behind the editor's back and the table is not reloaded, so the post code
  // is still at row 6. The image is picked at the tap from what the item holds then.
  auto address = Side()->cardAddresses().front();
  address->strStreet.reset();
  TapRow(6);
  EXPECT_EQ(StripImageWidth(), 150);
}

TEST_F(CardEditorTest, ARowWithoutAnImageShowsThePromptInTheStrip) {
  Open(RecognisedCard(), false);
  // The image is removed after the rows were built; the strip must read the item at the tap and
  // not show the previous picture.
  Side()->cardPhones().front()->clearItemImageData();
  TapRow(3);
  auto strip = editor->infoImageView();
  ASSERT_NE(strip->promptLabel(), nullptr);
  EXPECT_FALSE(strip->promptLabel()->isHidden());
  EXPECT_EQ(strip->promptLabel()->text(), "custom add item");
  // Going back to a row with an image hides the prompt label but does not discard it.
  TapRow(0);
  EXPECT_TRUE(strip->promptLabel()->isHidden());
}

// Edit mode has no image strip to follow a current row, so neither the first row nor the tapped
// one may carry a highlight.
TEST_F(CardEditorTest, EditModeTapsChangeNothingVisible) {
  Open(RecognisedCard(), true);
  TapRow(3);
  for (int row = 0; row < RowCount(); ++row) {
    auto cell = std::dynamic_pointer_cast<selectBackgroundColorCell>(Cell(row));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->highlightView(), nullptr) << row;
  }
  EXPECT_EQ(editor->infoImageView(), nullptr);
}

// The last row belongs to no item and its cell is of another class, so a tap there must leave the
// name's image in the strip.
TEST_F(CardEditorTest, TappingTheEmptyRowDoesNothing) {
  Open(RecognisedCard(), false);
  TapRow(7);
  EXPECT_EQ(StripImageWidth(), 100);
  EXPECT_EQ(std::dynamic_pointer_cast<selectBackgroundColorCell>(Cell(7)), nullptr);
  // The prompt label may not have been created yet, so both a missing and a hidden one pass.
  EXPECT_FALSE(editor->infoImageView()->promptLabel() && !editor->infoImageView()->promptLabel()->isHidden());
}

TEST(SelectBackgroundColorCell, CurrentRowKeepsItsHighlightThroughTouches) {
  auto cell = std::make_shared<selectBackgroundColorCell>(platform::ui::TableViewCellStyle::kDefault, "x");
  cell->setFrame({{0, 0}, {300, 44}});
  cell->setHighlighted(true, false);
  ASSERT_NE(cell->highlightView(), nullptr);
  // The highlight is inset by 4 at the sides and 1 above and below: 300 - 8 = 292 and 44 - 2 = 42.
  EXPECT_EQ(cell->highlightView()->frame(), (platform::Rect{{4, 1}, {292, 42}}));
  EXPECT_EQ(cell->highlightView()->layer().cornerRadius(), 5);
  cell->setHighlighted(false, false);
  EXPECT_EQ(cell->highlightView(), nullptr);
  cell->setCurrentSelected(true);
  // Ending a touch normally removes the highlight; on the current row it must stay, or touching
  // that row would unmark it.
  cell->setHighlighted(false, false);
  EXPECT_NE(cell->highlightView(), nullptr);
  cell->setCurrentSelected(false);
  EXPECT_EQ(cell->highlightView(), nullptr);
  // With support switched off even a touch draws no highlight.
  cell->setSupportSelectBackground(false);
  cell->setHighlighted(true, false);
  EXPECT_EQ(cell->highlightView(), nullptr);
}

}  // namespace
}  // namespace cardeditortest

namespace cardeditortest {
namespace {

// Uses the plain kit fixture, since a display cell needs a language setting but no screen stack or
// editor.
class DisplayCellTest : public kittest::KitTest {};

// The value starts 30 after the label's width and the button directly after the value. For zh-Hans
// that is 34 + 30 = 64 and 64 + 210 = 274; for English 94 and 284.
TEST_F(DisplayCellTest, ColumnWidthsFollowTheKitsLanguage) {
  struct Case {
    const char* language;
    double label, value;
  };
  const Case cases[] = {{"zh-Hans", 34, 210}, {"en", 64, 190}};
  for (const Case& c : cases) {
    // The language is set before the cell is made, because the frames checked are those of a new
    // cell.
    SetLanguages(nlohmann::json::array({c.language}));
    auto cell = std::make_shared<kit::cardDisplayTableViewCell>();
    EXPECT_EQ(cell->promptLabel()->frame(), (platform::Rect{{10, 11}, {c.label, 21}})) << c.language;
    EXPECT_EQ(cell->contenlLabel()->frame(), (platform::Rect{{c.label + 30, 11}, {c.value, 21}})) << c.language;
    EXPECT_EQ(kit::cardDisplayTableViewCell::valueWidth(), c.value);
    EXPECT_EQ(cell->button()->frame().origin.x, c.label + 30 + c.value);
  }
}

TEST_F(DisplayCellTest, ButtonImageAndDividerChangeTheRow) {
  auto cell = std::make_shared<kit::cardDisplayTableViewCell>();
  cell->setFrame({{0, 0}, {300, 60}});
  cell->setShowButton(true);
  EXPECT_FALSE(cell->button()->isHidden());
  // A shown button takes room from the value, which then ends 3 before it. The 94 is the value's
  // left edge at the English widths, 64 + 30, and hiding the button restores the English 190.
  EXPECT_EQ(cell->contenlLabel()->frame().size.width, cell->button()->frame().origin.x - 3 - 94);
  // The button is centred by the layout pass, so the check on its height position needs this call
  // first.
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->button()->frame().origin.y, (60 - cell->button()->frame().size.height) / 2);
  cell->setShowButton(false);
  EXPECT_TRUE(cell->button()->isHidden());
  EXPECT_EQ(cell->contenlLabel()->frame().size.width, 190);

  // Label and image share the prompt column, so only one is visible at a time. A null image brings
  // the label back and keeps the image view, hidden.
  cell->setPromptImage(kit::globalFunction::loadRecognizeImage("sms"));
  EXPECT_TRUE(cell->promptLabel()->isHidden());
  ASSERT_NE(cell->promptImageView(), nullptr);
  EXPECT_FALSE(cell->promptImageView()->isHidden());
  cell->setPromptImage(nullptr);
  EXPECT_FALSE(cell->promptLabel()->isHidden());
  EXPECT_TRUE(cell->promptImageView()->isHidden());

  // Turning the divider on also turns highlighting off, and removing it must turn highlighting on
  // again, or the row would stay dead to touches.
  cell->setNeedSeperatorLineImageView(true);
  EXPECT_NE(cell->viewWithTag(kit::cardDisplayTableViewCell::kDividerTag), nullptr);
  cell->setHighlighted(true, false);
  EXPECT_EQ(cell->highlightView(), nullptr);  // divider rows never highlight
  cell->setNeedSeperatorLineImageView(false);
  EXPECT_TRUE(cell->supportSelectBackground());
}

}  // namespace
}  // namespace cardeditortest
