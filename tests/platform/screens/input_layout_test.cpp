// Layouts of lists and inputs: classes, properties and their owner links.
#include <gtest/gtest.h>

#include "platform/foundation/debug_log.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_view.h"
#include "platform/ui/view_controller.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// A screen that serves every list and input of its layout.
class FormScreen : public ViewController,
                   public TableViewDataSource,
                   public TableViewDelegate,
                   public TextFieldDelegate,
                   public SearchBarDelegate {
 public:
  // The third argument marks an outlet as optional. "table" lacks it, so a layout loaded for this
  // screen has to connect a table or it is refused, while the others may be absent.
  void describeLayoutBindings(LayoutBinding& b) override {
    b.outlet("table", &table);
    b.outlet("groups", &groups, true);
    b.outlet("field", &field, true);
    b.outlet("search", &search, true);
    b.outlet("note", &note, true);
    b.outlet("scroll", &scroll, true);
  }
  // With zero rows there is no cell to ask for, so the null cell below is enough to satisfy the
  // interface.
  int tableViewNumberOfRowsInSection(TableView&, int) override { return 0; }
  TableViewCellRef tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) override { return nullptr; }
  std::shared_ptr<TableView> table, groups;
  std::shared_ptr<TextField> field;
  std::shared_ptr<SearchBar> search;
  std::shared_ptr<TextView> note;
  std::shared_ptr<ScrollView> scroll;
};

class InputLayoutTest : public ScreenTest {
 protected:
  // Takes the bare objects, separated by commas, and adds the surrounding document. The log is
  // cleared first so that its last line belongs to this load.
  std::vector<ViewRef> Load(const std::string& objects) {
    ClearDebugLog();
    return LoadLayoutText(R"({"objects": [)" + objects + "]}", "layouts/Form.json", screen.get());
  }
  // Held by a shared_ptr because the data source and the delegates are reached through weak links:
  // they can be locked only while this pointer keeps the screen alive.
  std::shared_ptr<FormScreen> screen = std::make_shared<FormScreen>();
};

TEST_F(InputLayoutTest, ListsAndInputsTakeTheirPropertiesAndTheOwnerAsDelegate) {
  auto objects = Load(R"(
    {"class": "TableView", "outlet": "table", "frame": [0, 109, 320, 400], "dataSource": "owner",
     "delegate": "owner", "rowHeight": 80, "separatorStyle": "none"},
    {"class": "GroupedTableView", "outlet": "groups"},
    {"class": "TextField", "outlet": "field", "placeholder": "手机", "keyboardType": "number-pad",
     "returnKeyType": "done", "borderStyle": "roundedRect", "secureTextEntry": true, "delegate": "owner",
     "font": {"size": 15}, "textAlignment": "center"},
    {"class": "SearchBar", "outlet": "search", "frame": [0, 64, 320, 45], "placeholder": "请输入姓名",
     "delegate": "owner"},
    {"class": "TextView", "outlet": "note", "text": "备注", "editable": false},
    {"class": "ScrollView", "outlet": "scroll", "contentSize": [640, 200], "pagingEnabled": true})");
  // Stops here when the load was refused, since the lines below dereference the outlets. The last
  // log line is printed to tell why.
  ASSERT_EQ(objects.size(), 6u) << (DebugLogLines().empty() ? "" : DebugLogLines().back());
  // FormScreen has several bases, and each base subobject can have its own address. The cast to
  // the matching interface makes this a check that the link points at the right base, not just at
  // the same object.
  EXPECT_EQ(screen->table->dataSource.lock().get(), static_cast<TableViewDataSource*>(screen.get()));
  EXPECT_EQ(screen->table->tableDelegate().get(), static_cast<TableViewDelegate*>(screen.get()));
  EXPECT_EQ(screen->table->rowHeight, 80);
  EXPECT_EQ(screen->table->separatorStyle, TableViewCellSeparatorStyle::kNone);
  EXPECT_EQ(screen->groups->style(), TableViewStyle::kGrouped);
  EXPECT_EQ(screen->field->placeholder(), "手机");
  EXPECT_EQ(screen->field->keyboardType, KeyboardType::kNumberPad);
  EXPECT_EQ(screen->field->returnKeyType, ReturnKeyType::kDone);
  EXPECT_EQ(screen->field->borderStyle, TextBorderStyle::kRoundedRect);
  EXPECT_TRUE(screen->field->secureTextEntry);
  EXPECT_EQ(screen->field->textAlignment, TextAlignment::kCenter);
  EXPECT_EQ(screen->field->delegate.lock().get(), static_cast<TextFieldDelegate*>(screen.get()));
  EXPECT_EQ(screen->search->placeholder(), "请输入姓名");
  EXPECT_EQ(screen->search->delegate.lock().get(), static_cast<SearchBarDelegate*>(screen.get()));
  EXPECT_EQ(screen->note->text(), "备注");
  EXPECT_FALSE(screen->note->editable);
  EXPECT_EQ(screen->scroll->contentSize(), MakeSize(640, 200));
  EXPECT_TRUE(screen->scroll->pagingEnabled);
}

TEST_F(InputLayoutTest, RefusesTargetsThatServeNothingAndUnknownNames) {
  // The first two layouts fail in the table itself. The last three start with a sound table, so
  // the required outlet is satisfied and the refusal has to come from the second object: a text
  // view naming the screen as delegate, though it has no text view delegate among its bases, an
  // unknown keyboard name, and a size with one number instead of two.
  for (const char* bad : {
           R"({"class": "TableView", "outlet": "table", "dataSource": "nobody"})",
           R"({"class": "TableView", "outlet": "table", "rowHeight": -1})",
           R"({"class": "TableView", "outlet": "table"}, {"class": "TextView", "delegate": "owner"})",
           R"({"class": "TableView", "outlet": "table"}, {"class": "TextField", "keyboardType": "numbers"})",
           R"({"class": "TableView", "outlet": "table"}, {"class": "ScrollView", "contentSize": [1]})",
       }) {
    SCOPED_TRACE(bad);
    // A new screen for each layout, so a table connected in one round cannot be mistaken for the
    // result of the next.
    screen = std::make_shared<FormScreen>();
    EXPECT_TRUE(Load(bad).empty());
    // The table was acceptable in the last three layouts, yet it must not be connected: one bad
    // object leaves the owner untouched.
    EXPECT_FALSE(screen->table);
  }
}

}  // namespace
}  // namespace platform::ui
