/*
 * Puts two tables on one screen, with this controller as data source and delegate of both. The tag
 * of the asking table picks the vectors a call reads: mainDataTitle and mainData, or addDataTitle
 * and addData. viewDidLoad fills the titles, while the values come from the host and set the
 * number of rows. Title and value are paired by position alone, so their orders must agree.
 */
#include "app/service/web_card_detail_view_controller.h"

#include <cmath>

#include "app/local/recognize_result_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/font.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

const char* const kCellIdentifier = "cell";
constexpr int kMainTableTag = 1;

// The text at `index`, or "" past the end.
std::string At(const std::vector<std::string>& texts, int index) {
  // The range is checked before the index is used, so a list shorter than the table leaves a blank
  // label.
  return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)] : "";
}

}  // namespace

// The cell keeps only weak pointers to its labels. The band owns them and the content view owns
// the band, so taking the band out of the cell would leave both pointers empty.
std::shared_ptr<GroupItemTableView> GroupItemTableView::Make(ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier) {
  auto cell = std::make_shared<GroupItemTableView>(style, reuseIdentifier);
  const double W = std::floor(ui::MainScreenBounds().size.width);
  auto band = std::make_shared<ui::View>(platform::MakeRect(0, 0, W, 60));
  band->setBackgroundColor(ColorFrom255(112, 112, 112));
  auto title = std::make_shared<ui::Label>(platform::MakeRect(10, 20, 50, 30));
  title->setFont(platform::Font::Named("Helvetica-BoldOblique", 16));
  // On a screen 320 points wide the value label is 250 wide and ends at 310, 10 points short of
  // the edge.
  auto content = std::make_shared<ui::Label>(platform::MakeRect(60, 20, W - 70, 30));
  content->setFont(platform::Font::Named("Helvetica", 12));
  band->addSubview(title);
  band->addSubview(content);
  cell->contentView()->addSubview(band);
  cell->titleLabel = title;
  cell->contentLabel = content;
  return cell;
}

void WebCardDetailViewController::viewDidLoad() {
  // The order is the contract with the host: mainData[3] appears beside the fourth title, so a
  // title moved here needs its value moved there.
  mainDataTitle = {"姓名", "公司", "职称", "手机", "固话", "传真", "邮件", "地址", "备注"};
  addDataTitle = {"分组", "行业", "地区"};
  auto root = std::make_shared<ui::View>(ui::ApplicationFrame());
  root->setBackgroundColor(platform::BlackColor());
  setView(root);
  // Without a navigation controller the screen still loads; only the bar styling is skipped.
  if (auto nav = navigationController()) {
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
  }
  const platform::Rect screen = ui::MainScreenBounds();
  mainTableView = std::make_shared<ui::TableView>(platform::MakeRect(0, 64, screen.size.width, 200));
  mainTableView->setTag(kMainTableTag);
  addTableView = std::make_shared<ui::TableView>(
      platform::MakeRect(0, 264, screen.size.width, screen.size.height - 264));
  addTableView->setTag(2);
  auto self = std::static_pointer_cast<WebCardDetailViewController>(shared_from_this());
  // Both tables have their tags by now, before a data source is attached, because the row count
  // and the cells depend on the tag.
  for (const auto& table : {mainTableView, addTableView}) {
    table->dataSource = self;
    table->setDelegate(self);
    root->addSubview(table);
  }
}

int WebCardDetailViewController::tableViewNumberOfRowsInSection(ui::TableView& table, int /*section*/) {
  // Counts values, not titles: a tenth main value would get a row with a blank title, and an empty
  // vector gives an empty table.
  return static_cast<int>(table.tag() == kMainTableTag ? mainData.size() : addData.size());
}

double WebCardDetailViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                     const ui::IndexPath& /*indexPath*/) {
  return 38;
}

ui::TableViewCellRef WebCardDetailViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
  const int row = indexPath.row;
  if (table.tag() == kMainTableTag) {
    // A new cell is built for each request, so no text can linger from another row.
    auto cell = std::make_shared<RecognitionResultTableViewCell>(kCellIdentifier, table.bounds().size.width);
    if (auto l = cell->titleLabel.lock()) l->setText(At(mainDataTitle, row));
    if (auto l = cell->contentLabel.lock()) l->setText(At(mainData, row));
    return cell;
  }
  auto cell = GroupItemTableView::Make(ui::TableViewCellStyle::kDefault, kCellIdentifier);
  cell->setBackgroundColor(ColorFrom255(112, 112, 112));
  if (auto l = cell->titleLabel.lock()) l->setText(At(addDataTitle, row));
  if (auto l = cell->contentLabel.lock()) l->setText(At(addData, row));
  return cell;
}

}  // namespace app
