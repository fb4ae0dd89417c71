// The upload screen's world: the application screen fixture with local
// cards stored, some with a picture file, and the upload screen shown.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/card_package_table_view_cell.h"
#include "app/local/card_synchronize_view_controller.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {

class CardSyncTest : public AppScreenTest {
 protected:
  void TearDown() override {
    unsetenv("CARD_NETWORK");
    AppScreenTest::TearDown();
  }

  // Stores a card; a non-empty `picName` also gets a 40 x 24 JPEG picture.
  std::int64_t AddCard(const std::string& name, const std::string& picName = "", const std::string& landline = "") {
    app::DBCard card;
    card.name = name;
    card.title = name + "的职位";
    card.company = name + "公司";
    card.mobile = "1380013800" + std::to_string(cards.size());
    card.address = "上海市" + name + "路";
    card.note = "备注" + name;
    if (!landline.empty()) card.job_tel = landline;
    if (!picName.empty()) {
      card.pic_name = picName;
      auto context = platform::ImageContext::Begin({40, 24}, true, 1);
      context->fillRect(platform::MakeRect(0, 0, 40, 24), platform::MakeColor(0.2, 0.4, 0.8));
      platform::WriteFileBytes(platform::DocumentsDirectory() / (picName + ".jpg"),
                               platform::EncodeJpeg(context->image().get(), 0.9));
    }
    app::DBOperation().InsertCard(card);
    std::vector<app::DBCardListItem> all = app::DBOperation().getCardList();
    cards[name] = *all.back().Id;
    return *all.back().Id;
  }

  std::shared_ptr<app::CardSynchronizeViewController> Open() {
    screen = std::make_shared<app::CardSynchronizeViewController>();
    Show(screen);
    return screen;
  }

  // The names of the cards not yet uploaded, in list order.
  static std::vector<std::string> UnsentNames() {
    std::vector<std::string> names;
    for (const app::DBCardListItem& item : app::DBOperation().getCardListByShard()) names.push_back(item.name.value_or(""));
    return names;
  }

  // The rows' names and whether each shows a check mark.
  std::vector<std::pair<std::string, bool>> Rows() {
    std::vector<std::pair<std::string, bool>> rows;
    for (int r = 0; r < screen->tableView->numberOfRowsInSection(0); ++r) {
      auto cell = std::dynamic_pointer_cast<app::CardPackageTableViewCell>(screen->tableView->cellForRowAtIndexPath({0, r}));
      if (!cell) continue;
      rows.emplace_back(cell->nameLabel.lock()->text(),
                        cell->accessoryType() == platform::ui::TableViewCellAccessoryType::kCheckmark);
    }
    return rows;
  }

  bool TapRow(int row) {
    auto cell = screen->tableView->cellForRowAtIndexPath({0, row});
    return cell != nullptr && TapView(*cell);
  }

  // Opens the menu with the right bar button and chooses `entry`.
  bool ChooseMenu(const std::string& entry) {
    auto items = screen->navigationItem().rightBarButtonItems();
    if (items.size() != 2 || !TapView(*items[1]->customView)) return false;
    return Tap(entry);
  }

  std::map<std::string, std::int64_t> cards;
  std::shared_ptr<app::CardSynchronizeViewController> screen;
};

}  // namespace apptest
