// DBOperation: the only access to the local card database, the SQLite file
// "Card" in the application's documents folder with the tables t_group and
// t_card. Every operation opens its own connection, works, and closes it
// again, synchronously on the calling thread. Every value is bound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_records.h"

namespace SQLite {
class Database;
}

namespace app {

class DBOperation {
 public:
  // Makes sure both tables exist (opens and closes the file twice).
  DBOperation();
  ~DBOperation();
  DBOperation(const DBOperation&) = delete;
  DBOperation& operator=(const DBOperation&) = delete;

  // Full path of `fileName` in the documents folder ("Card" is the one used).
  std::string getPath(const std::string& fileName) const;

  // Create the tables when missing; log "OPEN FAIL" when the file cannot be opened.
  void CreateGroup();
  void CreateCard();

  // Every group in ascending id order; empty when none or the file cannot be opened.
  std::vector<DBGroup> QueryGroup();
  // Renames the group whose id is `groupId` (decimal text).
  void UpdateGroup(const std::string& name, const std::string& groupId);
  // Deletes the group; cards keep their group id.
  void DeleteGroup(const std::string& groupId);
  // Adds a group; the caller finds its id by reading the groups again.
  void InsertGroup(const std::string& name);

  // Every card, short form, in table order.
  std::vector<DBCardListItem> getCardList();
  // Cards whose name contains `text` (LIKE, ASCII case ignored; "%" and "_"
  // typed by the user act as wildcards). Empty text: every card with a name.
  std::vector<DBCardListItem> getCardListBySearchText(const std::string& text);
  // Cards not yet uploaded (is_shared 0).
  std::vector<DBCardListItem> getCardListByShard();
  // Marks each listed card as uploaded, one statement per id.
  void UpdateCardShard(const std::vector<std::int64_t>& cardIds);
  // The first card of the group; nullopt when none.
  std::optional<DBCard> getCardListByGroupId(std::int64_t groupId);
  // The card with this id; nullopt when none or the file cannot be opened.
  std::optional<DBCard> getCardInfoById(std::int64_t cardId);
  // Inserts a new row (fresh id, is_shared 0); card.Id is ignored. Answers
  // whether the row was written.
  bool InsertCard(const DBCard& card);
  // Deletes the card whose id is `cardId` (decimal text); its image file stays.
  void DeleteCard(const std::string& cardId);
  // Rewrites every column but is_shared of the row card.Id.
  void UpdateCard(const DBCard& card);
  // True when a card has exactly this name, mobile and company.
  bool getCardyName(const std::string& name, const std::string& phone,
                    const std::string& company);

  // The connection of the latest operation (closed once it finished).
  std::unique_ptr<SQLite::Database> dataBase;

 private:
  bool open();
  void close();
  // Runs one CREATE statement on its own connection (logs "OPEN FAIL" when
  // the database cannot be opened).
  void CreateTable(const char* sql);
};

}  // namespace app
