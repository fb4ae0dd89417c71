// The local card database.
//
// Notes:
//  1. Every value reaches SQLite as a bound parameter, ids included, so texts
//     with quotes or percent signs are stored and matched as text.
//  2. A statement that fails is not reported (the screens have no use for it):
//     writes do nothing, queries yield what they read before the failure.
//  3. Ids and group ids are read as 64-bit integers; NULL reads as 0.
#include "app/data/db_operation.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"

namespace app {
namespace {

// Keeps cards and groups in a local SQLite file. Each operation follows the same path: open() puts
// a fresh connection in dataBase, a statement is prepared, bound and run, and close() drops the
// connection. Reads go through QueryList or FirstCard, and most writes through RunWrite, which
// wraps them in a transaction. Because dataBase is shared by all operations of an object, two of
// them must not overlap on it.
constexpr const char* kDatabaseName = "Card";

// AUTOINCREMENT keeps SQLite from reusing the id of a deleted group, so cards that still carry
// that id do not end up in a newer group.
constexpr const char* kCreateGroup =
    "CREATE TABLE IF NOT EXISTS t_group (id INTEGER PRIMARY KEY AUTOINCREMENT,name text)";
// The column order matters: InsertCard fills the columns by position. IF NOT EXISTS leaves an
// existing table untouched, so a column added here does not reach files that already have t_card.
constexpr const char* kCreateCard =
    "CREATE TABLE IF NOT EXISTS t_card (id INTEGER PRIMARY KEY AUTOINCREMENT,name text,"
    "sur_name text,post_name text,job_tel text,home_tel text,fax text,mobile text,mail text,"
    "url text,title text,company text,address text,post_code text,note text,age text,"
    "department text,date text,birthday text,pic_name text,create_time datetime,"
    "group_id INTEGER,is_shared INTEGER)";

// ReadListItem reads these columns by number, so both must change together. QueryList appends its
// condition directly, which is why each condition starts with a space.
constexpr const char* kListColumns =
    "SELECT id,name,title,company,pic_name,create_time,group_id FROM t_card";

void LogLine(const char* text) { platform::DebugLog(text); }

// Keeps NULL apart from an empty text: NULL gives nullopt, '' gives an empty string.
std::optional<std::string> TextColumn(SQLite::Statement& q, const char* name) {
  SQLite::Column c = q.getColumn(name);
  if (c.isNull()) return std::nullopt;
  return c.getString();
}

std::int64_t IdColumn(SQLite::Statement& q, const char* name) {
  return q.getColumn(name).getInt64();  // NULL reads as 0
}

// An unset text is stored as NULL, which TextColumn and TextAt turn back into nullopt, so it
// survives a write and a read.
void BindText(SQLite::Statement& q, int index, const std::optional<std::string>& value) {
  if (value) {
    q.bind(index, *value);
  } else {
    q.bind(index);  // NULL
  }
}

// An empty value is stored as NULL but read back by IdColumn as 0, so the difference is lost once
// a row has been read.
void BindNumber(SQLite::Statement& q, int index, const std::optional<std::int64_t>& value) {
  if (value) {
    q.bind(index, static_cast<int64_t>(*value));
  } else {
    q.bind(index);
  }
}

std::optional<std::string> TextAt(SQLite::Statement& q, int index) {
  SQLite::Column c = q.getColumn(index);
  if (c.isNull()) return std::nullopt;
  return c.getString();
}

// Reads a row of kListColumns, whose seven columns come in a fixed order.
DBCardListItem ReadListItem(SQLite::Statement& q) {
  DBCardListItem item;
  item.Id = q.getColumn(0).getInt64();
  item.name = TextAt(q, 1);
  item.title = TextAt(q, 2);
  item.company = TextAt(q, 3);
  item.pic_name = TextAt(q, 4);
  item.create_time = TextAt(q, 5);
  item.gid = q.getColumn(6).getInt64();
  return item;
}

// Columns are looked up by name, so this works with SELECT * whatever the column order, but the
// query must return every column named here.
DBCard ReadCard(SQLite::Statement& q) {
  DBCard card;
  card.Id = IdColumn(q, "id");
  card.name = TextColumn(q, "name");
  card.sur_name = TextColumn(q, "sur_name");
  card.post_name = TextColumn(q, "post_name");
  card.job_tel = TextColumn(q, "job_tel");
  card.home_tel = TextColumn(q, "home_tel");
  card.fax = TextColumn(q, "fax");
  card.mobile = TextColumn(q, "mobile");
  card.mail = TextColumn(q, "mail");
  card.url = TextColumn(q, "url");
  card.title = TextColumn(q, "title");
  card.company = TextColumn(q, "company");
  card.address = TextColumn(q, "address");
  card.post_code = TextColumn(q, "post_code");
  card.note = TextColumn(q, "note");
  card.age = TextColumn(q, "age");
  card.department = TextColumn(q, "department");
  card.date = TextColumn(q, "date");
  card.birthday = TextColumn(q, "birthday");
  card.pic_name = TextColumn(q, "pic_name");
  card.create_time = TextColumn(q, "create_time");
  card.gid = IdColumn(q, "group_id");
  return card;
}

// Binds the 21 card columns from name to group_id, starting at index 1.
void BindCardColumns(SQLite::Statement& q, const DBCard& card) {
  // The order must match both the INSERT in InsertCard and the SET list in UpdateCard. Swapping
  // two entries would store texts in the wrong columns without an error.
  const std::optional<std::string>* texts[] = {
      &card.name,    &card.sur_name,  &card.post_name, &card.job_tel,   &card.home_tel,
      &card.fax,     &card.mobile,    &card.mail,      &card.url,       &card.title,
      &card.company, &card.address,   &card.post_code, &card.note,      &card.age,
      &card.department, &card.date,   &card.birthday,  &card.pic_name,  &card.create_time};
  int index = 1;
  for (const std::optional<std::string>* text : texts) BindText(q, index++, *text);
  // After the 20 texts, index is 21, the place of group_id.
  BindNumber(q, index, card.gid);
}

std::vector<DBCardListItem> ReadList(SQLite::Statement& q) {
  std::vector<DBCardListItem> items;
  // Catching here, not only in QueryList, is what preserves the rows already collected when a
  // later step fails.
  try {
    while (q.executeStep()) items.push_back(ReadListItem(q));
  } catch (const SQLite::Exception&) {
    // A failing query yields the rows read so far.
  }
  return items;
}

// Runs the card list query kListColumns + where, with bind filling its
// parameters. A statement that cannot be prepared or bound yields no rows.
template <typename Bind>
std::vector<DBCardListItem> QueryList(SQLite::Database& db, const char* where, Bind bind) {
  try {
    SQLite::Statement q(db, std::string(kListColumns) + where);
    bind(q);
    return ReadList(q);
  } catch (const SQLite::Exception&) {
  }
  return {};
}

}  // namespace

// Each call opens and closes its own connection, so the constructor leaves no connection open. A
// failure is not thrown as an SQLite exception, and the object can still be used.
DBOperation::DBOperation() {
  CreateGroup();
  CreateCard();
}

DBOperation::~DBOperation() = default;

std::string DBOperation::getPath(const std::string& fileName) const {
  return (platform::DocumentsDirectory() / fileName).string();
}

bool DBOperation::open() {
  // Drops any connection still held before a new one is made, so there is at most one per object.
  dataBase.reset();
  try {
    // OPEN_CREATE makes the file on first use. After a false result dataBase is null, so callers
    // must return before using it.
    dataBase = std::make_unique<SQLite::Database>(getPath(kDatabaseName),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    return true;
  } catch (const SQLite::Exception&) {
    dataBase.reset();
    return false;
  }
}

void DBOperation::close() { dataBase.reset(); }

void DBOperation::CreateTable(const char* sql) {
  if (!open()) {
    LogLine("OPEN FAIL");
    return;
  }
  try {
    dataBase->exec(sql);
  } catch (const SQLite::Exception&) {
  }
  // Reached after a failed statement too, because the SQLite exception is swallowed above.
  close();
}

void DBOperation::CreateGroup() { CreateTable(kCreateGroup); }

void DBOperation::CreateCard() { CreateTable(kCreateCard); }

std::vector<DBGroup> DBOperation::QueryGroup() {
  std::vector<DBGroup> groups;
  if (!open()) return groups;
  // The statement lives inside this block, so it is finalized before close() releases its
  // connection. The other queries keep the same order.
  try {
    SQLite::Statement q(*dataBase, "SELECT * FROM t_group ORDER BY id");
    while (q.executeStep()) {
      DBGroup g;
      g.Id = IdColumn(q, "id");
      g.name = TextColumn(q, "name");
      groups.push_back(std::move(g));
    }
  } catch (const SQLite::Exception&) {
  }
  close();
  return groups;
}

namespace {

// Runs one write statement in its own transaction; failures are swallowed
// and the transaction is committed all the same.
// Answers whether the statement ran and the transaction was committed.
template <typename Bind>
bool RunWrite(SQLite::Database& db, const char* sql, Bind bind) {
  try {
    SQLite::Transaction transaction(db);
    // The inner block records a failed statement without leaving the transaction, and finalizes
    // the statement before the commit. If the commit itself throws, the outer handler answers
    // false and the transaction's destructor rolls back.
    bool ran = true;
    try {
      SQLite::Statement q(db, sql);
      bind(q);
      q.exec();
    } catch (const SQLite::Exception&) {
      ran = false;
    }
    transaction.commit();
    return ran;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

}  // namespace

void DBOperation::UpdateGroup(const std::string& name, const std::string& groupId) {
  if (!open()) return;
  // groupId is bound as text. The INTEGER affinity of id makes SQLite convert it for the
  // comparison, so "12" matches row 12, while text that is not a number matches nothing.
  RunWrite(*dataBase, "UPDATE t_group SET name = ? WHERE id = ?", [&](SQLite::Statement& q) {
    q.bind(1, name);
    q.bind(2, groupId);
  });
  close();
}

void DBOperation::DeleteGroup(const std::string& groupId) {
  if (!open()) return;
  RunWrite(*dataBase, "Delete FROM t_group WHERE id = ?",
           [&](SQLite::Statement& q) { q.bind(1, groupId); });
  close();
}

void DBOperation::InsertGroup(const std::string& name) {
  if (!open()) return;
  // The null id lets SQLite assign the next one.
  RunWrite(*dataBase, "INSERT INTO t_group VALUES (null,?)",
           [&](SQLite::Statement& q) { q.bind(1, name); });
  close();
}

std::vector<DBCardListItem> DBOperation::getCardList() {
  if (!open()) return {};
  std::vector<DBCardListItem> items = QueryList(*dataBase, "", [](SQLite::Statement&) {});
  close();
  return items;
}

std::vector<DBCardListItem> DBOperation::getCardListBySearchText(const std::string& text) {
  if (!open()) return {};
  std::vector<DBCardListItem> items =
      QueryList(*dataBase, " WHERE name LIKE ?", [&](SQLite::Statement& q) { q.bind(1, "%" + text + "%"); });
  close();
  return items;
}

std::vector<DBCardListItem> DBOperation::getCardListByShard() {
  if (!open()) return {};
  std::vector<DBCardListItem> items = QueryList(*dataBase, " WHERE is_shared=0", [](SQLite::Statement&) {});
  close();
  return items;
}

void DBOperation::UpdateCardShard(const std::vector<std::int64_t>& cardIds) {
  if (!open()) return;
  try {
    // One prepared statement serves all ids. There is no surrounding transaction, so each update
    // commits by itself and one that fails does not undo the others.
    SQLite::Statement q(*dataBase, "UPDATE t_card SET is_shared=1 WHERE id=?");
    for (std::int64_t id : cardIds) {
      try {
        q.bind(1, static_cast<int64_t>(id));
        q.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next id depends on this call.
        q.reset();
      } catch (const SQLite::Exception&) {
        // tryReset does not throw, so the loop goes on with the next id after a failure.
        q.tryReset();
      }
    }
  } catch (const SQLite::Exception&) {
  }
  close();
}

namespace {

// Takes one step only and copies the row into a DBCard before the statement ends. Without an ORDER
// BY in the SQL, SQLite chooses which of several matching rows comes first.
std::optional<DBCard> FirstCard(SQLite::Database& db, const char* sql, std::int64_t value) {
  try {
    SQLite::Statement q(db, sql);
    q.bind(1, static_cast<int64_t>(value));
    if (q.executeStep()) return ReadCard(q);
  } catch (const SQLite::Exception&) {
  }
  return std::nullopt;
}

}  // namespace

std::optional<DBCard> DBOperation::getCardListByGroupId(std::int64_t groupId) {
  if (!open()) return std::nullopt;
  std::optional<DBCard> card = FirstCard(*dataBase, "SELECT * FROM t_card WHERE group_id=?", groupId);
  close();
  return card;
}

std::optional<DBCard> DBOperation::getCardInfoById(std::int64_t cardId) {
  if (!open()) return std::nullopt;
  std::optional<DBCard> card = FirstCard(*dataBase, "SELECT * FROM t_card WHERE id=?", cardId);
  close();
  return card;
}

bool DBOperation::InsertCard(const DBCard& card) {
  if (!open()) return false;
  // The values go by position: null for a new id, 21 parameters from BindCardColumns, and 0 for
  // is_shared, which makes getCardListByShard list the new card.
  const bool written = RunWrite(*dataBase,
                                "INSERT INTO t_card VALUES (null,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)",
                                [&](SQLite::Statement& q) { BindCardColumns(q, card); });
  close();
  return written;
}

void DBOperation::DeleteCard(const std::string& cardId) {
  if (!open()) return;
  RunWrite(*dataBase, "Delete FROM t_card WHERE id = ?",
           [&](SQLite::Statement& q) { q.bind(1, cardId); });
  close();
}

void DBOperation::UpdateCard(const DBCard& card) {
  if (!open()) return;
  RunWrite(*dataBase,
           "UPDATE t_card SET name=?,sur_name=?,post_name=?,job_tel=?,home_tel=?,fax=?,mobile=?,"
           "mail=?,url=?,title=?,company=?,address=?,post_code=?,note=?,age=?,department=?,"
           "date=?,birthday=?,pic_name=?,create_time=?,group_id=? WHERE id=?",
           [&](SQLite::Statement& q) {
             // Every bound column is overwritten, and an unset text becomes NULL. Pass a complete
             // card, for example one read with getCardInfoById and then changed, not just the
             // altered fields.
             BindCardColumns(q, card);
             // Parameters 1 to 21 are the columns, so the id of the WHERE clause is number 22.
             BindNumber(q, 22, card.Id);
           });
  close();
}

bool DBOperation::getCardyName(const std::string& name, const std::string& phone,
                               const std::string& company) {
  if (!open()) return false;
  bool found = false;
  try {
    // In SQL, NULL equals nothing, so a card stored without a company is not found by passing an
    // empty company. Unlike the LIKE search, = compares letter case too.
    SQLite::Statement q(*dataBase,
                        "SELECT id FROM t_card WHERE name = ? AND mobile = ? AND company = ? "
                        "LIMIT 1");
    q.bind(1, name);
    q.bind(2, phone);
    q.bind(3, company);
    // A step that yields a row is proof enough, so the id is not read. On a failure found stays
    // false, the same answer as for no match.
    found = q.executeStep();
  } catch (const SQLite::Exception&) {
  }
  close();
  return found;
}

}  // namespace app
