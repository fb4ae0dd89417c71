// Listing and searching the local card database with 10,000 cards: the card
// package screen's list and search bar, the detail screen's read, the
// duplicate test before storing, and storing one card.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/data/db_operation.h"
#include "platform/foundation/app_home.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 10000;

// A temporary home holding a card database of kCards cards.
class CardHome {
 public:
  // Order matters: the home is set first, so that the DBOperation creates its tables in the
  // temporary directory; only then can the file be opened, without a create flag, and filled
  // directly. mkdtemp writes the chosen name over the X's of `pattern`.
  CardHome() {
    std::string pattern = (fs::temp_directory_path() / "card-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    home_ = pattern;
    platform::SetHomeDirectory(home_);
    app::DBOperation db;  // creates the tables
    static const char* kSurnames[] = {"Li", "Wang", "Zhang", "Liu", "Chen", "Yang", "Huang",
                                      "Zhao", "王", "李", "张", "刘"};
    SQLite::Database file(db.getPath("Card"), SQLite::OPEN_READWRITE);
    // One transaction for all rows: in SQLite's autocommit mode each insert would be a commit of
    // its own. Leaving the scope without commit() rolls the rows back.
    SQLite::Transaction transaction(file);
    SQLite::Statement insert(
        file, "INSERT INTO t_card (name,mobile,company,title,pic_name,create_time,group_id,"
              "is_shared) VALUES (?,?,?,?,?,?,?,0)");
    for (int i = 0; i < kCards; ++i) {
      // The row's values follow from i, so the benchmarks can name a card: i = 9996 gives 9996 %
      // 12 = 0, "Li 9996", mobile "13910009996" and "Company 496".
      insert.bind(1, std::string(kSurnames[i % 12]) + " " + std::to_string(i));
      insert.bind(2, "139" + std::to_string(10000000 + i));
      insert.bind(3, "Company " + std::to_string(i % 500));
      insert.bind(4, "Manager");
      insert.bind(5, std::to_string(1425686700000LL + i));
      insert.bind(6, "2015-03-07");
      insert.bind(7, i % 20);
      insert.exec();
      // A statement that has run to its end must be reset before it is bound and run again.
      insert.reset();
    }
    transaction.commit();
  }
  ~CardHome() {
    platform::SetHomeDirectory({});
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

 private:
  fs::path home_;
};

// Built on the first call and shared by the benchmarks until the process ends. Call it before
// creating a DBOperation, so that the temporary home is already in place.
CardHome& Home() {
  static CardHome home;
  return home;
}

void BM_ListAllCards(benchmark::State& state) {
  Home();
  app::DBOperation db;
  for (auto _ : state) {
    std::vector<app::DBCardListItem> list = db.getCardList();
    benchmark::DoNotOptimize(list.data());
    // Holds only while BM_StoreOneCard, which inserts into the same database, is registered after
    // this benchmark.
    if (list.size() != static_cast<size_t>(kCards)) state.SkipWithError("wrong card count");
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_ListAllCards)->Unit(benchmark::kMillisecond);

void BM_SearchByName(benchmark::State& state, const char* text) {
  Home();
  app::DBOperation db;
  size_t found = 0;
  for (auto _ : state) {
    std::vector<app::DBCardListItem> list = db.getCardListBySearchText(text);
    found = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK_CAPTURE(BM_SearchByName, latin_Li, "Li")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByName, chinese, "王")->Unit(benchmark::kMillisecond);
// Row 9991: 9991 % 12 = 7 picks "Zhao".
BENCHMARK_CAPTURE(BM_SearchByName, one_card, "Zhao 9991")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByName, no_match, "xyz")->Unit(benchmark::kMillisecond);

void BM_ReadOneCard(benchmark::State& state) {
  Home();
  app::DBOperation db;
  std::int64_t id = 1;
  for (auto _ : state) {
    std::optional<app::DBCard> card = db.getCardInfoById(id);
    benchmark::DoNotOptimize(card);
    // Walks the ids 1 to kCards and wraps: 10000 % 10000 + 1 = 1.
    id = id % kCards + 1;
  }
}
BENCHMARK(BM_ReadOneCard)->Unit(benchmark::kMicrosecond);

void BM_DuplicateTest(benchmark::State& state) {
  Home();
  app::DBOperation db;
  for (auto _ : state) {
    // The three values of row 9996, the last one with the surname "Li".
    bool found = db.getCardyName("Li 9996", "13910009996", "Company 496");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_DuplicateTest)->Unit(benchmark::kMicrosecond);

void BM_StoreOneCard(benchmark::State& state) {
  Home();
  app::DBOperation db;
  app::DBCard card;
  card.name = "Bench";
  card.mobile = "13900000000";
  card.company = "Bench Co";
  card.create_time = "2015-03-07";
  for (auto _ : state) db.InsertCard(card);
}
// The fixed count bounds how many rows the shared database gains; otherwise the library would
// choose it from the running time.
BENCHMARK(BM_StoreOneCard)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
