/*
 * Exercises card and group storage against a real SQLite file in a throwaway home directory. The
 * fixture points the platform home at a new temporary folder before a test and deletes it
 * afterwards, so no rows pass from one test to the next. The home has to be set before a
 * DBOperation is built, because construction already opens the file under the documents directory.
 * Tests write and read through the same object; the upload mark alone is read over a second
 * connection. The last two tests put a folder or plain text where the database belongs and pin
 * down what callers then get back.
 */
#include "app/data/db_operation.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DBOperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "card-db-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real folder name afterwards. If it fails, home_ stays empty and TearDown
    // has nothing to delete.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    platform::SetHomeDirectory(home_);
  }
  void TearDown() override {
    // The home is a global setting, so it is reset before the folder goes; otherwise it would
    // still name a deleted directory.
    platform::SetHomeDirectory({});
    std::error_code ec;
    // With an error code this overload reports a failed removal instead of throwing, so leftovers
    // do not fail a test.
    fs::remove_all(home_, ec);
  }

  // A null argument leaves the field unset, which differs from an empty string: Card("Li") has a
  // name but neither mobile nor company.
  static DBCard Card(const char* name, const char* mobile = nullptr, const char* company = nullptr) {
    DBCard c;
    if (name) c.name = name;
    if (mobile) c.mobile = mobile;
    if (company) c.company = company;
    return c;
  }

  // is_shared of a row, read directly.
  int SharedMark(std::int64_t id) {
    // SQLiteCpp opens read-only by default, so this second connection cannot create or alter the
    // file.
    SQLite::Database db((platform::DocumentsDirectory() / "Card").string());
    SQLite::Statement q(db, "SELECT is_shared FROM t_card WHERE id=?");
    q.bind(1, static_cast<int64_t>(id));
    // -1 means that no row has this id, which keeps it apart from the marks 0 and 1.
    return q.executeStep() ? q.getColumn(0).getInt() : -1;
  }

  fs::path home_;
};

TEST_F(DBOperationTest, FreshHomeCreatesEmptyTables) {
  DBOperation db;
  // Construction alone creates the file; no query has run yet.
  EXPECT_TRUE(fs::exists(platform::DocumentsDirectory() / "Card"));
  EXPECT_EQ(db.getPath("Card"), (platform::DocumentsDirectory() / "Card").string());
  EXPECT_TRUE(db.QueryGroup().empty());
  EXPECT_TRUE(db.getCardList().empty());
  EXPECT_FALSE(db.getCardInfoById(1).has_value());
}

TEST_F(DBOperationTest, InsertReadsBackEveryColumnAndUnsetFieldsStayUnset) {
  DBOperation db;
  DBCard full;
  full.Id = 99;  // ignored
  full.name = "王伟";
  full.sur_name = "伟";
  full.post_name = "Wang Wei";
  full.job_tel = "0755-1234567";
  full.home_tel = "0755-7654321";
  full.fax = "0755-1111111";
  full.mobile = "13912345678|13800138000";
  full.mail = "wang@example.cn";
  full.url = "www.example.cn";
  full.title = "经理";
  full.company = "示例公司";
  full.address = "深圳市";
  full.post_code = "518000";
  full.note = "it's 100% \"quoted\"";
  full.age = "40";
  full.department = "销售部";
  full.date = "2015-03-07";
  full.birthday = "19800101";
  full.pic_name = "1425686700000";
  full.create_time = "2015-03-07";
  full.gid = 3;
  EXPECT_TRUE(db.InsertCard(full));
  EXPECT_TRUE(db.InsertCard(Card("Li")));

  std::vector<DBCardListItem> list = db.getCardList();
  ASSERT_EQ(list.size(), 2u);
  // The list gives rows in the order they were inserted, so item 0 is the full card and item 1 is
  // "Li".
  std::int64_t id = *list[0].Id;
  EXPECT_NE(id, 99);
  std::optional<DBCard> back = db.getCardInfoById(id);
  ASSERT_TRUE(back.has_value());
  DBCard expected = full;
  // The insert ignored the 99, so the expected row takes over the id the database assigned before
  // the two are compared.
  expected.Id = id;
  EXPECT_EQ(back->name, expected.name);
  EXPECT_EQ(back->note, expected.note);
  EXPECT_EQ(back->mobile, expected.mobile);
  EXPECT_EQ(back->create_time, "2015-03-07");
  EXPECT_EQ(back->gid, 3);
  // Every field, compared as a whole row.
  auto tie = [](const DBCard& c) {
    return std::tie(c.Id, c.name, c.sur_name, c.post_name, c.job_tel, c.home_tel, c.fax, c.mobile,
                    c.mail, c.url, c.title, c.company, c.address, c.post_code, c.note, c.age,
                    c.department, c.date, c.birthday, c.pic_name, c.create_time, c.gid);
  };
  EXPECT_TRUE(tie(*back) == tie(expected));

  std::optional<DBCard> partial = db.getCardInfoById(*list[1].Id);
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->name, "Li");
  EXPECT_FALSE(partial->mobile.has_value());
  EXPECT_FALSE(partial->create_time.has_value());
  EXPECT_EQ(partial->gid, 0) << "a NULL group id reads as 0";
  EXPECT_EQ(list[1].gid, 0);
  // A new card starts with mark 0, which puts it in the list of cards still to be uploaded.
  EXPECT_EQ(SharedMark(*list[0].Id), 0);
}

TEST_F(DBOperationTest, SearchMatchesNamesContainingTheText) {
  DBOperation db;
  for (const char* name : {"Li", "Lin", "Ali", "Wang", "O'Brien", "50%off"}) db.InsertCard(Card(name));
  // In SQL, LIKE on a NULL name is never true, so this row is missing even from the result for
  // empty text, which lists the six named cards.
  db.InsertCard(Card(nullptr, "13912345678"));  // no name

  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  // The names are compared as vectors, so they must stand in insertion order. The quote cases hold
  // only while the text stays data: pasted into the statement, a single ' would end the SQL
  // literal early.
  const Case kCases[] = {
      {"Li", {"Li", "Lin", "Ali"}},
      {"li", {"Li", "Lin", "Ali"}},  // LIKE ignores the case of ASCII letters
      {"", {"Li", "Lin", "Ali", "Wang", "O'Brien", "50%off"}},
      {"'", {"O'Brien"}},
      {"Brien", {"O'Brien"}},
      {"x", {}},
      {"%", {"Li", "Lin", "Ali", "Wang", "O'Brien", "50%off"}},  // the user's % is a wildcard
      {"' OR 1=1 --", {}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> names;
    for (const DBCardListItem& item : db.getCardListBySearchText(c.text)) names.push_back(*item.name);
    EXPECT_EQ(names, c.names) << "search text: " << c.text;
  }
}

TEST_F(DBOperationTest, UploadMarkHidesCardsFromTheUploadList) {
  DBOperation db;
  for (const char* name : {"A", "B", "C"}) db.InsertCard(Card(name));
  std::vector<DBCardListItem> pending = db.getCardListByShard();
  ASSERT_EQ(pending.size(), 3u);
  // Marks A and C and leaves B pending; 12345 belongs to no row.
  db.UpdateCardShard({*pending[0].Id, *pending[2].Id, 12345});
  std::vector<DBCardListItem> left = db.getCardListByShard();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "B");
  EXPECT_EQ(db.getCardList().size(), 3u) << "an unknown id changes nothing";

  // UpdateCard keeps the mark.
  DBCard a = *db.getCardInfoById(*pending[0].Id);
  a.name = "A2";
  db.UpdateCard(a);
  // If an update reset the mark to 0, the renamed card would turn up in the upload list again
  // beside B.
  EXPECT_EQ(SharedMark(*pending[0].Id), 1);
  EXPECT_EQ(db.getCardInfoById(*pending[0].Id)->name, "A2");
  EXPECT_EQ(db.getCardListByShard().size(), 1u);
}

TEST_F(DBOperationTest, DuplicateTestNeedsNameMobileAndCompanyExactly) {
  DBOperation db;
  db.InsertCard(Card("Li Wei", "13912345678", "Example Co"));
  struct Case {
    const char* name;
    const char* mobile;
    const char* company;
    bool duplicate;
  };
  // The first row is the control, and the others change one field each. Matching is stricter than
  // in the search: "li wei" is no duplicate of "Li Wei", and a trailing space or a shortened
  // company also makes a difference.
  const Case kCases[] = {
      {"Li Wei", "13912345678", "Example Co", true},
      {"Li Wej", "13912345678", "Example Co", false},
      {"li wei", "13912345678", "Example Co", false},
      {"Li Wei ", "13912345678", "Example Co", false},
      {"Li Wei", "13912345670", "Example Co", false},
      {"Li Wei", "13912345678", "Example", false},
      {"Li Wei", "13912345678", "Example Co' OR '1'='1", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(db.getCardyName(c.name, c.mobile, c.company), c.duplicate)
        << c.name << "/" << c.mobile << "/" << c.company;
  }
}

TEST_F(DBOperationTest, GroupsKeepIdOrderAndDeletingLeavesCardsAlone) {
  DBOperation db;
  db.InsertGroup("Friends");
  db.InsertGroup("客户");
  db.InsertGroup("It's \"work\"");
  std::vector<DBGroup> groups = db.QueryGroup();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[2].name, "It's \"work\"");
  EXPECT_LT(*groups[0].Id, *groups[1].Id);
  EXPECT_LT(*groups[1].Id, *groups[2].Id);

  // Group changes take the id as text, while the card lookup by group below takes a number.
  db.UpdateGroup("Family", std::to_string(*groups[0].Id));
  EXPECT_EQ(db.QueryGroup()[0].name, "Family");

  DBCard c = Card("Li");
  c.gid = groups[1].Id;
  db.InsertCard(c);
  // The card keeps its gid when the group goes, so a lookup by the deleted id still finds "Li".
  db.DeleteGroup(std::to_string(*groups[1].Id));
  EXPECT_EQ(db.QueryGroup().size(), 2u);
  // The result is a single card, not a list, and it is empty when no card has the group id, as
  // 4242 shows.
  std::optional<DBCard> first = db.getCardListByGroupId(*groups[1].Id);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->name, "Li");
  EXPECT_FALSE(db.getCardListByGroupId(4242).has_value());
}

TEST_F(DBOperationTest, DeleteCardRemovesTheRow) {
  DBOperation db;
  db.InsertCard(Card("Li"));
  std::int64_t id = *db.getCardList()[0].Id;
  // Text that is not a number must delete nothing rather than be read as some id.
  db.DeleteCard("not a number");
  EXPECT_EQ(db.getCardList().size(), 1u);
  db.DeleteCard(std::to_string(id));
  EXPECT_TRUE(db.getCardList().empty());
  EXPECT_FALSE(db.getCardInfoById(id).has_value());
}

TEST_F(DBOperationTest, UnopenableFileGivesEmptyResults) {
  // A folder where the database file should be cannot be opened as a database.
  fs::create_directories(platform::DocumentsDirectory() / "Card");
  // Clearing the log first ensures that the "OPEN FAIL" found below comes from this constructor.
  platform::ClearDebugLog();
  DBOperation db;
  EXPECT_TRUE(platform::DebugLogContains("OPEN FAIL"));
  EXPECT_FALSE(db.InsertCard(Card("Li")));  // told, not taken for success
  db.InsertGroup("G");
  EXPECT_TRUE(db.getCardList().empty());
  EXPECT_TRUE(db.QueryGroup().empty());
  EXPECT_FALSE(db.getCardInfoById(1).has_value());
  // Without a database the duplicate test answers false, so a caller cannot tell this from a card
  // that is really new.
  EXPECT_FALSE(db.getCardyName("Li", "", ""));
  EXPECT_TRUE(db.getCardListBySearchText("L").empty());
}

TEST_F(DBOperationTest, InsertIntoAFileThatIsNoDatabaseIsNotWritten) {
  fs::create_directories(platform::DocumentsDirectory());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // database is opened. SQLite reads the file header only on first access, so opening can still
  // succeed and the insert is where the failure has to show.
  std::ofstream(platform::DocumentsDirectory() / "Card", std::ios::trunc) << "plain text, not a database";
  DBOperation db;
  EXPECT_FALSE(db.InsertCard(Card("Li")));
}

}  // namespace
}  // namespace app
