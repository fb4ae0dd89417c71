/*
 * Shows a stored card as two swipeable pages above an editable list of its fields, and writes
 * changes back to the database. configCellInfo unpacks the record into keys and values, two
 * parallel lists that feed the table. The callbacks of the editor and the group picker change only
 * these lists and the group members, and updateCard packs them into a record again and stores it.
 * Deleting a row by swipe stores at once. isEdittingCard decides whether a tap on a row does
 * anything and which accessory a row shows.
 */
#include "app/local/card_package_detail_view.h"

#include <cmath>
#include <filesystem>

#include "app/local/card_detail_cell.h"
#include "app/local/card_detail_view_controller.h"
#include "app/local/card_editing_bar.h"
#include "app/local/card_fields.h"
#include "app/local/card_image_file.h"
#include "app/service/card_package_editing_view_controller.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

// The order here is the order of the rows. Each label must also be in the table behind
// ColumnForLabel, since updateCard finds the column by label and skips a row whose label is
// unknown.
const CardFieldRow kCardFieldRows[16] = {
    {"姓名", &DBCard::name},     {"固话", &DBCard::job_tel}, {"电话", &DBCard::home_tel},
    {"传真", &DBCard::fax},      {"手机", &DBCard::mobile},  {"邮件", &DBCard::mail},
    {"网址", &DBCard::url},      {"职称", &DBCard::title},   {"公司", &DBCard::company},
    {"地址", &DBCard::address},  {"邮编", &DBCard::post_code}, {"备注", &DBCard::note},
    {"年龄", &DBCard::age},      {"部门", &DBCard::department}, {"日期", &DBCard::date},
    {"生日", &DBCard::birthday},
};

namespace {

constexpr const char* kDetailCellIdentifier = "CardDetailCellIdentifier";

}  // namespace

// The view must be owned by a shared_ptr before build runs, because build calls self(); the
// constructor could not do this. The strings are set before build, which reads them for the
// picture and the labels, and db before configCellInfo, which queries the groups through it.
std::shared_ptr<CardPackageDetailView> CardPackageDetailView::Make(const platform::Rect& frame, const DBCard& card) {
  auto view = std::make_shared<CardPackageDetailView>(frame);
  view->strCardID = card.pic_name.value_or("");
  view->strName = card.name.value_or("");
  view->strTitle = card.title.value_or("");
  view->strCompany = card.company.value_or("");
  view->build();
  view->card = card;
  view->db = std::make_unique<DBOperation>();
  view->configCellInfo(card);
  return view;
}

std::shared_ptr<CardPackageDetailView> CardPackageDetailView::self() {
  return std::static_pointer_cast<CardPackageDetailView>(shared_from_this());
}

void CardPackageDetailView::build() {
  const double W = bounds().size.width, H = bounds().size.height;
  // 0.6 of the width, the same ratio as the 400 x 240 pictures WriteCardImageFile stores: a width
  // of 320 gives 192.
  const double E = W * 960 / 1600;  // the card picture's height at full width
  scrollView = std::make_shared<ui::ScrollView>(platform::MakeRect(0, 0, W, E));
  scrollView->setContentSize(platform::MakeSize(W * 2, E));
  scrollView->pagingEnabled = true;
  scrollView->bounces = false;
  scrollView->showsVerticalScrollIndicator = false;
  scrollView->showsHorizontalScrollIndicator = false;
  scrollView->directionalLockEnabled = true;
  scrollView->setClipsToBounds(true);
  scrollView->layer().setBorderWidth(0.5);
  scrollView->layer().setBorderColor(platform::LightGrayColor());
  scrollView->delegate = self();
  addSubview(scrollView);

  cardImageView = std::make_shared<ui::ImageView>(platform::MakeRect(0, 0, W, E));
  cardImageView->setBackgroundColor(platform::DarkGrayColor());
  cardImageView->setImage(ReadCardImageFile(strCardID));
  scrollView->addSubview(cardImageView);

  auto second = std::make_shared<ui::View>(platform::MakeRect(W, 0, W, E));
  second->setBackgroundColor(platform::GrayColor());
  auto thumb = std::make_shared<ui::ImageView>(platform::MakeRect(20, E / 2 - 35, 80, 65));
  thumb->setImage(platform::ImageNamed("person_thumb"));
  second->addSubview(thumb);
  const std::string texts[] = {strName, strTitle, strCompany};
  for (int i = 0; i < 3; ++i) {
    // As laid out: 10 points high, so the 20-point text overflows its frame.
    auto label = std::make_shared<ui::Label>(platform::MakeRect(120, E / 2 - 50 + 50.0 * i, W - 120, 10));
    label->setTextColor(platform::MakeWhite(0.8));
    label->setFont(platform::Font::Named("STHeitiSC-Medium", 20));
    label->setText(texts[i]);
    second->addSubview(label);
  }
  scrollView->addSubview(second);

  // Added to this view and not to scrollView, so the dots stay in place while the pages move.
  pageControl = std::make_shared<ui::PageControl>(platform::MakeRect(W - 100, E - 40, 100, 40));
  pageControl->setBackgroundColor(platform::ClearColor());
  pageControl->setNumberOfPages(2);
  pageControl->setCurrentPage(0);
  pageControl->currentPageIndicatorTintColor = platform::GrayColor();
  pageControl->pageIndicatorTintColor = platform::WhiteColor();
  addSubview(pageControl);

  theTableView = std::make_shared<ui::TableView>(platform::MakeRect(0, E, W, H - E), ui::TableViewStyle::kPlain);
  theTableView->setBackgroundColor(ui::GroupTableViewBackgroundColor());
  theTableView->rowHeight = 44;
  theTableView->bounces = true;
  theTableView->showsVerticalScrollIndicator = true;
  theTableView->dataSource = self();
  theTableView->setDelegate(self());
  addSubview(theTableView);

  // Starts just below the bottom edge of the view, until SlideCardEditingBar moves it up.
  updataBackgroundView = MakeCardEditingBar(W, H);
  updataButton = MakeCardBarButton("更新名片", 5, W - 10);
  // The button belongs to this view, so a strong pointer in its action would form a cycle and keep
  // the view alive.
  std::weak_ptr<CardPackageDetailView> weak = self();
  updataButton->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->updateCard();
  }, ui::kControlEventTouchUpInside);
  updataBackgroundView->addSubview(updataButton);
  addSubview(updataBackgroundView);
}

// A missing column gives no row, but an empty text gives one row with an empty value, as
// SplitCardValues returns one part for it. "1|2" under "手机" gives two rows with the same label.
void CardPackageDetailView::configCellInfo(const DBCard& shown) {
  keys.clear();
  values.clear();
  for (const CardFieldRow& row : kCardFieldRows) {
    const std::optional<std::string>& value = shown.*row.column;
    if (!value) continue;
    for (const std::string& part : SplitCardValues(*value)) {
      keys.emplace_back(row.label);
      values.push_back(part);
    }
  }
  // Ungrouped is the default for gid 0 and also for a gid that no group has; in the second case
  // the next updateCard stores 0.
  groupId = 0;
  groupName = "未分组";
  const std::int64_t gid = shown.gid.value_or(0);
  if (gid != 0) {
    for (const DBGroup& group : db->QueryGroup()) {
      if (group.Id == gid) {
        groupId = gid;
        groupName = group.name.value_or("");
        break;
      }
    }
  }
}

std::string CardPackageDetailView::parseProperty(const std::optional<std::string>& old, const std::string& value) {
  return app::parseProperty(old, value);
}

// The bar moves relative to where it is, so call this only when the mode changes. The reload
// redraws the accessories, which depend on isEdittingCard.
void CardPackageDetailView::setCardEditting(bool editing) {
  isEdittingCard = editing;
  if (theTableView->isEditing()) theTableView->setEditing(false, true);
  SlideCardEditingBar(*this, theTableView, updataBackgroundView, editing);
  theTableView->reloadData();
}

// Builds the record anew from the rows: values with the same label are joined in row order, so
// rows "1" and "2" under "手机" store "1|2", and a field whose last row was removed ends up with no
// value.
void CardPackageDetailView::updateCard() {
  DBCard updated;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    if (auto column = ColumnForLabel(keys[i])) updated.*column = parseProperty(updated.*column, values[i]);
  }
  // These have no row in the list, so they are carried over from the card; pic_name keeps the
  // record tied to its picture file.
  updated.Id = card.Id;
  updated.create_time = card.create_time;
  updated.pic_name = card.pic_name;
  updated.gid = groupId;
  db->UpdateCard(updated);
  // A swipe delete also comes here outside editing mode, when the bar is already down and must not
  // slide further.
  if (isEdittingCard) setCardEditting(false);
  if (auto host = parentViewController.lock()) {
    if (auto* detail = dynamic_cast<CardDetailViewController*>(host.get())) detail->isEdittingCard = false;
  }
  card = updated;
  theTableView->reloadData();
}

// ---- The list ----

int CardPackageDetailView::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 2; }

int CardPackageDetailView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section) {
  return section == 0 ? static_cast<int>(keys.size()) : 1;
}

double CardPackageDetailView::tableViewHeightForHeaderInSection(ui::TableView& /*table*/, int /*section*/) { return 10; }

ui::TableViewCellRef CardPackageDetailView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                           const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CardDetailCell>(table.dequeueReusableCell(kDetailCellIdentifier));
  if (!cell) cell = std::make_shared<CardDetailCell>(kDetailCellIdentifier, table.bounds().size.width);
  std::string title = "分组", content = groupName;
  if (indexPath.section == 0 && static_cast<size_t>(indexPath.row) < keys.size()) {
    title = keys[static_cast<size_t>(indexPath.row)];
    content = values[static_cast<size_t>(indexPath.row)];
  }
  cell->setupTitle(title, content);
  // A dequeued cell may still carry the accessory of another row, so both kinds are cleared before
  // one is set.
  cell->setAccessoryView(nullptr);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::kNone);
  if (isEdittingCard) {
    cell->setAccessoryType(ui::TableViewCellAccessoryType::kDisclosureIndicator);
  } else if (indexPath.section == 0 && (title == "手机" || title == "固话")) {
    auto phone = platform::ImageNamed("call_phone_pressed.png");
    auto view = std::make_shared<ui::ImageView>();
    view->setImage(phone);
    if (phone) view->setFrame(platform::MakeRect(0, 0, phone->size().width * 0.75, phone->size().height * 0.75));
    cell->setAccessoryView(view);
  }
  return cell;
}

bool CardPackageDetailView::tableViewCanEditRowAtIndexPath(ui::TableView& /*table*/, const ui::IndexPath& indexPath) {
  return indexPath.section == 0;
}

void CardPackageDetailView::tableViewCommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                        const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::kDelete || indexPath.section != 0) return;
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row >= keys.size()) return;
  // Both lists lose the same position, and before the table is told, so that its row count already
  // matches when it animates.
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(row));
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(row));
  table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::kTop);
  updateCard();
}

void CardPackageDetailView::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/, const ui::IndexPath& indexPath) {
  if (!isEdittingCard) return;
  // Queried at the first tap in editing mode and kept from then on; pickGroup dereferences
  // groupArray and depends on this.
  if (!groupArray) groupArray = db->QueryGroup();
  if (indexPath.section == 1) {
    pickGroup();
  } else {
    editField(indexPath.row);
  }
}

void CardPackageDetailView::editField(int row) {
  if (row < 0 || static_cast<size_t>(row) >= keys.size()) return;
  auto host = parentViewController.lock();
  auto nav = host ? host->navigationController() : nullptr;
  if (!nav) return;
  currentEditProperty = keys[static_cast<size_t>(row)];
  // The callbacks below find their row through index, so it must be set before the editor is
  // shown.
  index = row;
  auto editor = std::make_shared<CardPackageEditingViewController>(keys[static_cast<size_t>(row)],
                                                                   values[static_cast<size_t>(row)]);
  std::weak_ptr<CardPackageDetailView> weak = self();
  editor->setCompleteOpertion([weak](const std::string& value) {
    auto me = weak.lock();
    // The list may have become shorter since the editor opened, so the position is checked again.
    // The new value stays in memory until updateCard.
    if (!me || static_cast<size_t>(me->index) >= me->values.size()) return;
    me->values[static_cast<size_t>(me->index)] = value;
    me->theTableView->reloadData();
  });
  // Weak because the navigation controller holds the pushed editor, which holds this callback.
  std::weak_ptr<ui::NavigationController> weakNav = nav;
  editor->didDeleteOpertion([weak, weakNav](const std::string&) {
    auto me = weak.lock();
    if (me && static_cast<size_t>(me->index) < me->values.size()) {
      me->values.erase(me->values.begin() + me->index);
      me->keys.erase(me->keys.begin() + me->index);
      me->theTableView->reloadData();
    }
    // Runs even when the view is gone, so the editor still closes.
    if (auto n = weakNav.lock()) n->popViewControllerAnimated(true);
  });
  nav->pushViewController(editor, true);
}

void CardPackageDetailView::pickGroup() {
  if (groupArray->empty()) {
    auto alert = std::make_shared<ui::AlertView>("提示", "您目前没有自定义分组", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "OK");
    alert->show();
    return;
  }
  const platform::Rect screen = ui::MainScreenBounds();
  std::weak_ptr<CardPackageDetailView> weak = self();
  groupPicker = ShowGroupPicker(platform::MakeRect(10, (screen.size.height - 272) / 2, screen.size.width - 40, 272),
                                  *groupArray, [weak](const DBGroup& group) {
                                    auto me = weak.lock();
                                    if (!me) return;
                                    // Only the members change here; updateCard stores groupId with
                                    // the card.
                                    me->groupId = group.Id.value_or(0);
                                    me->groupName = group.name.value_or("");
                                    me->theTableView->reloadData();
                                  });
}

void CardPackageDetailView::scrollViewDidEndDecelerating(ui::ScrollView& scroll) {
  if (&scroll != scrollView.get()) return;  // the field list scrolls too
  const double W = bounds().size.width;
  // Rounds the offset to the nearer page: with W 320, offset 0 gives floor(-0.5) + 1 = 0 and
  // offset 320 gives floor(0.5) + 1 = 1.
  pageControl->setCurrentPage(static_cast<int>(std::floor((scroll.contentOffset().x - W / 2) / W)) + 1);
}

}  // namespace app
