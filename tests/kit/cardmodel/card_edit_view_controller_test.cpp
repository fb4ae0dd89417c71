// The card editor screen: groups and rows, heights, positions, and the
// modes (head or strip, Save state, bar buttons, the empty last row).
#include <gtest/gtest.h>

#include "tests/kit/cardmodel/card_editor_fixture.h"

namespace cardeditortest {
namespace {

// Opens the editor on cards of different content and reads back its structure: which groups and
// rows it builds, how high they are, and how table rows map to group positions. The table has a
// single section, so positions of the form {group, row} are the editor's own and have to be
// converted both ways. Edit mode and the by-hand card then decide which of head, strip, bar
// buttons, Save state and empty last row the screen shows.
TEST_F(CardEditorTest, RecognisedSideGivesHeadAndDetailGroupsAndTheEmptyRow) {
  Open(RecognisedCard(), false);
  ASSERT_EQ(editor->groupsArrray().size(), 3u);
  EXPECT_EQ(editor->groupsArrray()[0].size(), 3u);
  EXPECT_EQ(editor->groupsArrray()[1].size(), 4u);
  EXPECT_EQ(RowCount(), 8);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Name: 王伟", "Company: 甲公司", "Title: 经理", "MPhone: 13800138000",
                                              "Phone: 010-88886666", "Address: 中关村大街1号", "Zip: 100080"}));
  // Heights are kept in one list per group; the empty row is a group of its own with the single
  // height 180.
  EXPECT_EQ(editor->heightArray().back(), std::vector<double>{180});
  EXPECT_EQ(editor->getCellHeight({2, 0}), 180);
  const double line = platform::Font::SystemFont(16)->lineHeight();
  EXPECT_NEAR(editor->getCellHeight({0, 0}), line + 24, 1);  // sizes are rounded up
  EXPECT_EQ(editor->getCellHeight({5, 0}), 44);  // outside the groups
}

// The same card gives 8 rows outside edit mode; here the last group is gone, leaving 3 + 4 = 7.
TEST_F(CardEditorTest, EditModeHasNoEmptyRow) {
  Open(RecognisedCard(), true);
  EXPECT_EQ(RowCount(), 7);
  EXPECT_EQ(editor->groupsArrray().size(), 2u);
}

// Two company items could give four rows. An empty title and an unset company name are both left
// out, so two remain.
TEST_F(CardEditorTest, CompanyAndAddressPartsMakeOnlyTheRowsWithText) {
  auto card = std::make_shared<kit::cardContent>();
  auto side = std::make_shared<kit::singleCardSideContent>();
  auto onlyName = std::make_shared<kit::companyItem>();
  onlyName->companyName = "甲公司";
  onlyName->title = "";
  auto onlyTitle = std::make_shared<kit::companyItem>();
  onlyTitle->title = "经理";
  side->setCardCompanyItems({onlyName, onlyTitle});
  card->setSideACardContent(side);
  Open(card, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Company: 甲公司", "Title: 经理"}));
}

TEST_F(CardEditorTest, RowHeightFollowsTheTextUpToTenLines) {
  Open(RecognisedCard(), false);
  auto phone = std::make_shared<kit::commonItem>();
  phone->setItemType(kit::kItemKindPhone);
  const double line = platform::Font::SystemFont(16)->lineHeight();
  struct Case {
    kit::OptionalText text;
    double height;
  };
  std::string tenLines, twentyLines;
  // Each pass adds twenty characters, so twentyLines holds 400, well past the limit; its height
  // must stop at ten lines plus the 24 of padding.
  for (int i = 0; i < 10; ++i) tenLines += "一二三四五六七八九十一二三四五六七八九十";
  twentyLines = tenLines + tenLines;
  // An unset and an empty text both fall back to 44, while a single character is already measured
  // as one line.
  const Case cases[] = {{std::nullopt, 44}, {"", 44}, {"1", line + 24}, {twentyLines, 10 * line + 24}};
  for (const Case& c : cases) {
    phone->setStrItemValue(c.text);
    EXPECT_NEAR(editor->getCardItemHeight(phone, kit::kCategoryPhone), c.height, 1) << c.text.value_or("nil");
  }
  // A company item's text depends on the row's category.
  auto company = std::make_shared<kit::companyItem>();
  company->title = twentyLines;
  // Only the title is set, so asking for the company category finds no text and gives 44, while
  // the title category of the same object gives the full ten lines.
  EXPECT_EQ(editor->getCardItemHeight(company, kit::kCategoryCompany), 44);
  EXPECT_NEAR(editor->getCardItemHeight(company, kit::kCategoryTitle), 10 * line + 24, 0.5);
}

TEST_F(CardEditorTest, TableRowsMapToGroupPositionsAndBack) {
  Open(RecognisedCard(), false);
  struct Case {
    int row;
    IndexPath path;
  };
  // Groups of 3, 4 and 1 rows cover table rows 0 to 7. Row 9 lies beyond them: 9 - 8 = 1 is left
  // over, giving position 1 in a group 3 that does not exist.
  const Case cases[] = {{0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {6, {1, 3}}, {7, {2, 0}}, {9, {3, 1}}};
  for (const Case& c : cases) {
    EXPECT_EQ(editor->getIndexPathByRow(c.row), c.path) << c.row;
    // The way back is checked only for rows that exist.
    if (c.row < 8) {
      EXPECT_EQ(editor->getRealIndexPathByReferenceIndexPath(c.path).row, c.row);
    }
  }
  // getRowIndex counts inside a category's group: Title is third in the head group and Zip fourth
  // in the detail group. An unknown category gives 0, the same answer as a first row.
  EXPECT_EQ(editor->getRowIndex(kit::kCategoryTitle), 2);
  EXPECT_EQ(editor->getRowIndex(kit::kCategoryZip), 3);
  EXPECT_EQ(editor->getRowIndex(42), 0);
}

// Group numbers are not fixed to a kind of content: with no name or company there is no head
// group, and the phone's group moves from 1 to 0.
TEST_F(CardEditorTest, WithoutAHeadGroupRowZeroIsTheDetailGroup) {
  auto card = std::make_shared<kit::cardContent>();
  auto side = std::make_shared<kit::singleCardSideContent>();
  side->insertValue(std::string("13800138000"), nullptr, kit::kFieldMobile);
  card->setSideACardContent(side);
  Open(card, true);
  EXPECT_EQ(editor->getIndexPathByRow(0), (IndexPath{0, 0}));
  EXPECT_EQ(editor->getLastRowPosition(kit::kCategoryPhone), (IndexPath{0, 0}));
}

TEST_F(CardEditorTest, EmptySideShowsOnlyTheEmptyRowOrNothing) {
  for (bool editMode : {false, true}) {
    auto card = std::make_shared<kit::cardContent>();
    card->setSideACardContent(std::make_shared<kit::singleCardSideContent>());
    Open(card, editMode);
    // The empty last row does not depend on the side having items; only edit mode removes it,
    // leaving a table with no rows.
    EXPECT_EQ(RowCount(), editMode ? 0 : 1) << editMode;
    nav->popViewControllerAnimated(false);
  }
  // No side at all: the lists stay empty.
  auto card = std::make_shared<kit::cardContent>();
  Open(card, false);
  EXPECT_EQ(RowCount(), 1);
}

// The modes of the screen by edit mode and by-hand card.
TEST_F(CardEditorTest, ModesSetHeadSaveStateBarAndLastRow) {
  struct Case {
    const char* name;
    bool hand;
    bool editMode;
    bool saveEnabled;
    size_t buttons;
    bool head;
    bool strip;
    bool emptyRow;
  };
  // Save starts enabled only for a recognised card outside edit mode, which is also the only case
  // with the image strip in place of the head. The empty row depends on edit mode alone.
  const Case cases[] = {
      {"recognised", false, false, true, 1, false, true, true},
      {"recognised, edit mode", false, true, false, 3, true, false, false},
      {"by hand", true, false, false, 1, true, false, true},
      {"by hand, edit mode", true, true, false, 4, true, false, false},
  };
  for (const Case& c : cases) {
    auto card = c.hand ? kit::cardContent::getByHandCardContent() : RecognisedCard();
    Open(card, c.editMode);
    EXPECT_EQ(editor->isSaveEnabled(), c.saveEnabled) << c.name;
    EXPECT_EQ(editor->bottomView()->buttons().size(), c.buttons) << c.name;
    EXPECT_EQ(editor->editCardHeadView() != nullptr, c.head) << c.name;
    EXPECT_EQ(editor->infoImageView() != nullptr, c.strip) << c.name;
    // The list can be empty in edit mode for a card without items, and back() must not be called
    // on an empty vector.
    const bool last180 = !editor->heightArray().empty() && editor->heightArray().back() == std::vector<double>{180};
    EXPECT_EQ(last180, c.emptyRow) << c.name;
    // The right gesture needs both conditions, a by-hand card and no edit mode.
    EXPECT_EQ(editor->supportRightGesture(), !c.editMode && c.hand) << c.name;
    // Takes the editor off the stack so that the next case does not open on top of it.
    nav->popViewControllerAnimated(false);
  }
}

TEST_F(CardEditorTest, HandCardHeadShowsThePromptNameGreyAndItalic) {
  auto card = kit::cardContent::getByHandCardContent();
  // The prompt is put in before Open, because the head takes its text and style from the side when
  // the editor is set up.
  card->sideACardContent()->cardNameItem()->strName = "Pls edit name";
  Open(card, false);
  auto head = editor->editCardHeadView();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->label()->text(), "Pls edit name");
  EXPECT_EQ(head->label()->textColor(), platform::GrayColor());
  EXPECT_TRUE(head->label()->font()->isItalic());
  // A real name set on the same head must undo the grey prompt colour.
  head->setName(std::string("王伟"), false);
  EXPECT_EQ(head->label()->textColor(), platform::BlackColor());
  EXPECT_EQ(head->toggleButton(), nullptr);  // a card typed by hand has no picture toggle
}

// The parts must meet without gap or overlap: the table starts at 100 + 10, ends where the bar
// begins, and the bar ends at the bottom of the view. Across, a cell width of 300 from x 10 leaves
// 10 on the right of the 320 wide screen.
TEST_F(CardEditorTest, LayoutPlacesHeadColumnTableAndBar) {
  Open(RecognisedCard(), true);
  const platform::Rect head = editor->editCardHeadView()->frame();
  EXPECT_EQ(head.size, (platform::Size{320, 100}));
  const platform::Rect table = editor->tableView()->frame();
  EXPECT_EQ(editor->fTableViewCellWidth(), 300);
  EXPECT_EQ(table.origin.x, 10);
  EXPECT_EQ(table.origin.y, 100 + 10);  // below the head and the column's top picture
  const platform::Rect bar = editor->bottomView()->frame();
  EXPECT_EQ(bar.size, (platform::Size{320, 44}));
  EXPECT_EQ(bar.origin.y + bar.size.height, editor->view()->bounds().size.height);
  EXPECT_EQ(table.origin.y + table.size.height, bar.origin.y);
}

TEST_F(CardEditorTest, BackReturnsToTheStackRoot) {
  Open(RecognisedCard(), false);
  platform::ui::TapTitle("Back");
  // Lets the pop finish before the top of the stack is read.
  Settle();
  EXPECT_EQ(nav->topViewController(), root);
}

}  // namespace
}  // namespace cardeditortest
