/*
 * Lays out one cell with a checkmark and checks that its rich label takes the title label's frame
 * inside the content view, and that its plain text drops the markup.
 */
#include "platform/ui/rich_text_table_view_cell.h"

#include <gtest/gtest.h>

#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

class RichTextTableViewCellTest : public UiTest {};

TEST_F(RichTextTableViewCellTest, TheRichLabelStandsWhereTheTitleWouldBesideTheAccessory) {
  auto cell = std::make_shared<RichTextTableViewCell>("richTextTableViewCell");
  cell->setFrame(MakeRect(0, 0, 100, 44));
  cell->richTextLabel()->setText("Fax<font size=10>(H)</font>");
  cell->setAccessoryType(TableViewCellAccessoryType::kCheckmark);
  window->addSubview(cell);
  // Layout is forced here because the frames compared below are set by it.
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->reuseIdentifier(), "richTextTableViewCell");
  EXPECT_EQ(cell->richTextLabel()->superview(), cell->contentView());
  EXPECT_EQ(cell->richTextLabel()->frame(), cell->textLabel()->frame());
  EXPECT_GT(cell->richTextLabel()->frame().size.width, 0);
  // The label must end within the content view, leaving the accessory its room.
  EXPECT_LE(RectMaxX(cell->richTextLabel()->frame()), RectMaxX(cell->contentView()->frame()));
  EXPECT_EQ(cell->richTextLabel()->plainText(), "Fax(H)");
}

}  // namespace
}  // namespace platform::ui
