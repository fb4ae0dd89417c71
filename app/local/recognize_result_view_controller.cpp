/*
 * Shows a recognized card as editable rows and saves them. The result may arrive before or after
 * the first layout pass; whichever comes second fills the views. The rows live in the parallel
 * vectors keys and values, whose common index links the table, the editor callbacks and saving,
 * and one extra row at the end stands for the group. Adding, editing, deleting and choosing a
 * group change this state and reload the table; saving passes it to SaveCardRows and leaves the
 * screen on success.
 */
#include "app/local/recognize_result_view_controller.h"

#include "app/local/card_fields.h"
#include "app/local/card_package_view_controller.h"
#include "app/local/custom_option_view.h"
#include "app/service/card_package_editing_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/image_view.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr const char* kResultCellIdentifier = "RecognitonCell";
constexpr int kDuplicateAlertTag = 1;
constexpr int kAddPropertyAlertTag = 2;

// Absent, empty and whitespace-only texts all count as blank; only the four ASCII characters
// listed here are whitespace.
bool Blank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

RecognitionResultTableViewCell::RecognitionResultTableViewCell(std::string reuseIdentifier, double width)
    : ui::TableViewCell(ui::TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  auto title = std::make_shared<ui::Label>(platform::MakeRect(10, 5, 50, 30));
  // At a width of 320 this label spans x 60 to 270, which leaves 50 points free at the right edge
  // for the accessory.
  auto content = std::make_shared<ui::Label>(platform::MakeRect(60, 5, width - 110, 30));
  contentView()->addSubview(title);
  contentView()->addSubview(content);
  titleLabel = title;
  contentLabel = content;
}

// Works only while a shared_ptr owns the screen, so it cannot be used in a constructor or
// destructor.
std::shared_ptr<RecognizeResultViewController> RecognizeResultViewController::self() {
  return std::static_pointer_cast<RecognizeResultViewController>(shared_from_this());
}

void RecognizeResultViewController::viewDidLoad() {
  // The picker of addProperty offers these texts, and the chosen one becomes the new row's key as
  // it stands. Changing a label here therefore changes the key that SaveCardRows receives.
  defaultPropertyName = {"姓名", "职称", "公司", "邮编", "传真", "手机", "固话", "邮件", "地址", "备注"};
  // The absent id and this title belong together as "no group chosen"; the group picker later
  // replaces both.
  groupId.reset();
  groupTitle = "未分组";
  ApplyScreenSkeleton(*this, "识别结果");
  // Has to exist before anything is saved, as saveRows dereferences it.
  db = std::make_unique<DBOperation>();
  groupArray = db->QueryGroup();
}

void RecognizeResultViewController::loadRows() {
  // Without a result the rows become empty, while the three texts and the picture keep their
  // values. With one, each text is replaced only if the card has that field.
  RecognizedCardRows rows = result ? RowsOfRecognizedCard(*result) : RecognizedCardRows{};
  keys = std::move(rows.keys);
  values = std::move(rows.values);
  if (!result) return;
  if (rows.name) strName = *rows.name;
  if (rows.title) strTitle = *rows.title;
  if (rows.company) strCompany = *rows.company;
  image = rows.image;
}

void RecognizeResultViewController::viewDidLayoutSubviews() {
  if (laidOut_) return;
  // Set before building, so that a nested layout pass, such as one from the layoutIfNeeded call
  // below, returns at once instead of adding the views twice.
  laidOut_ = true;
  buildLayout();
  if (result) showResult();
  view()->layoutIfNeeded();  // the views added in this pass
}

void RecognizeResultViewController::setRecognizedData(const kit::recognizeDictRef& dict) {
  // Before the first layout pass the dictionary is only stored, and viewDidLayoutSubviews shows
  // it. Once rows are loaded, another dictionary replaces result but not the rows, so the user's
  // edits stay.
  result = dict;
  // The platform lays a pushed screen out within the push, before the kit
  // hands the dictionary over; the rows then come now.
  if (laidOut_ && !rowsLoaded_) showResult();
}

// Needs the views of buildLayout, since the picture view, the labels and the table are used
// directly; both callers run it only after laidOut_ is set.
void RecognizeResultViewController::showResult() {
  rowsLoaded_ = true;
  loadRows();
  cardPicture_->setImage(image);
  const std::string texts[] = {strName, strTitle, strCompany};
  for (size_t i = 0; i < 3; ++i) pageTwoLabels_[i]->setText(texts[i]);
  tableView->reloadData();
}

void RecognizeResultViewController::buildLayout() {
  const platform::Rect screen = ui::MainScreenBounds();
  // Both pages keep a 1600:960 shape. With W = 320, H is 192: the pages end at 64 + 192 = 256, the
  // add bar takes 256 to 296, and the table starts at H + 104 = 296 and fills the rest of the
  // screen.
  const double W = view()->bounds().size.width, H = W / 1600 * 960;
  scrollView = std::make_shared<ui::ScrollView>(platform::MakeRect(0, 64, W, H));
  scrollView->setContentSize(platform::MakeSize(W * 2, H));
  scrollView->pagingEnabled = true;
  scrollView->bounces = false;
  scrollView->showsHorizontalScrollIndicator = false;
  scrollView->showsVerticalScrollIndicator = false;
  cardPicture_ = std::make_shared<ui::ImageView>(platform::MakeRect(0, 0, W, H));
  scrollView->addSubview(cardPicture_);
  auto second = std::make_shared<ui::View>(platform::MakeRect(W, 0, W, H));
  second->setBackgroundColor(platform::GrayColor());
  auto thumb = std::make_shared<ui::ImageView>(platform::MakeRect(20, H / 2 - 35, 80, 65));
  thumb->setImage(platform::ImageNamed("person_thumb"));
  second->addSubview(thumb);
  for (size_t i = 0; i < 3; ++i) {
    // With H = 192 the labels start at y 46, 96 and 146. Their order is the one showResult fills:
    // name, title, company.
    auto label = std::make_shared<ui::Label>(platform::MakeRect(120, H / 2 - 50 + 50.0 * static_cast<double>(i), W - 120, 10));
    label->setTextColor(platform::MakeWhite(0.8));
    label->setFont(platform::Font::Named("STHeitiSC-Medium", 20));
    second->addSubview(label);
    pageTwoLabels_[i] = label;
  }
  scrollView->addSubview(second);
  view()->addSubview(scrollView);

  // Added after the scroll view so that it lies over the pages' lower edge. With H = 192 it spans
  // y 222 to 262, and the bar added next covers its last 6 points.
  pageControl = std::make_shared<ui::PageControl>(platform::MakeRect(W - 100, H + 30, 100, 40));
  pageControl->setBackgroundColor(platform::ClearColor());
  pageControl->setNumberOfPages(2);
  pageControl->setCurrentPage(0);
  pageControl->currentPageIndicatorTintColor = platform::GrayColor();
  pageControl->pageIndicatorTintColor = platform::WhiteColor();
  view()->addSubview(pageControl);

  auto bar = std::make_shared<ui::View>(platform::MakeRect(0, H + 64, screen.size.width, 40));
  bar->setBackgroundColor(platform::WhiteColor());
  bar->layer().setBorderWidth(0.5);
  bar->layer().setBorderColor(platform::LightGrayColor());
  auto add = std::make_shared<ui::Button>(platform::MakeRect(0, 5, screen.size.width, 30));
  add->setTitle("添加属性", ui::kControlStateNormal);
  add->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
  add->titleLabel().setFont(platform::Font::BoldSystemFont(20));
  // The button and the bar items belong to this screen, so strong captures in their actions would
  // keep it alive.
  std::weak_ptr<RecognizeResultViewController> weak = self();
  add->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->addProperty();
  }, ui::kControlEventTouchUpInside);
  bar->addSubview(add);
  view()->addSubview(bar);

  tableView = std::make_shared<ui::TableView>(
      platform::MakeRect(0, H + 104, screen.size.width, screen.size.height - (H + 104)), ui::TableViewStyle::kPlain);
  tableView->dataSource = self();
  tableView->setDelegate(self());
  tableView->bounces = false;
  view()->addSubview(tableView);

  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), MakeImageBarButton("icon_menu.png", 30, [weak] {
                                            if (auto me = weak.lock()) me->leftSideMenuButtonPressed();
                                          })});
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), MakeImageBarButton("save.png", 35, [weak] {
                                             if (auto me = weak.lock()) me->saveCardData();
                                           })});
}

void RecognizeResultViewController::leftSideMenuButtonPressed() {
  if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// ---- Saving ----

CardSaveOutcome RecognizeResultViewController::saveRows() {
  return SaveCardRows(*db, keys, values, groupId, image);
}

bool RecognizeResultViewController::checkCard(const DBCard& card) {
  const std::string missing = MissingRequiredField(card);
  if (missing.empty()) return true;
  showAlert("警告", missing, "确定", 0);
  return false;
}

void RecognizeResultViewController::saveCardData() {
  const CardSaveOutcome outcome = saveRows();
  if (!outcome.stored) {
    // A duplicate is recognized by the exact message text. If the wording changed only where it is
    // produced, the alert would still appear but dismissing it would no longer leave the screen.
    const bool duplicate = outcome.alertMessage == "此名片已存在！";
    showAlert(outcome.alertTitle, outcome.alertMessage, outcome.alertTitle == "警告" ? "确定" : "OK",
              duplicate ? kDuplicateAlertTag : 0);
    return;
  }
  auto centre = navigation.lock();
  // With source 1 the whole stack is replaced by a new card package screen, so there is no way
  // back to this one. Any other source, or a navigation that has expired, falls through to popping
  // to the root.
  if (source == 1 && centre) {
    centre->setViewControllers({std::make_shared<CardPackageViewController>()}, false);
  } else if (auto nav = navigationController()) {
    nav->popToRootViewControllerAnimated(true);
  }
}

void RecognizeResultViewController::showAlert(const std::string& title, const std::string& message,
                                              const std::string& button, int tag) {
  auto alert = std::make_shared<ui::AlertView>(title, message, self(), button);
  alert->setTag(tag);
  alert->show();
}

void RecognizeResultViewController::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int /*index*/) {
  // Alerts with different purposes share this delegate, so the tag decides. After any failure
  // other than a duplicate the screen stays, and the rows can be corrected and saved again.
  if (alert.tag() != kDuplicateAlertTag) return;
  if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// ---- Adding a row ----

void RecognizeResultViewController::addProperty() {
  // An index of -1 matches no row, so no entry starts out checked.
  auto picker = CustomOptionView::initWithParams(defaultPropertyName, -1);
  std::weak_ptr<RecognizeResultViewController> weak = self();
  // The picker keeps itself alive, so this screen may be gone by the time a choice arrives.
  picker->didSelectIndexPath([weak](const ui::IndexPath&, const std::string& label, int) {
    auto me = weak.lock();
    if (!me) return;
    // The chosen label travels as the alert's message, and alertViewClickedButtonAtIndex reads it
    // back as the key of the new row. The message must therefore stay the bare label, without
    // added wording.
    auto alert = std::make_shared<ui::AlertView>("添加属性", label, me, "取消", std::vector<std::string>{"确定"});
    alert->alertViewStyle = ui::AlertViewStyle::kPlainTextInput;
    alert->setTag(kAddPropertyAlertTag);
    alert->show();
  });
}

void RecognizeResultViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  // Index 0 is the cancel button "取消" and 1 is "确定", the first of the other buttons.
  if (alert.tag() != kAddPropertyAlertTag || index != 1) return;
  auto field = alert.textFieldAtIndex(0);
  const std::optional<std::string> text = field ? std::optional<std::string>(field->text()) : std::nullopt;
  // A missing field is treated like blank input and adds nothing. Accepted text is stored
  // untrimmed, so " 12 " keeps its spaces.
  if (Blank(text)) {
    ui::ProgressHUD::showNotice(view(), "非法参数, 无法添加", 1);
    return;
  }
  // Row i is keys[i] with values[i], so both vectors must grow and shrink together; a change to
  // one alone would pair every later label with the wrong value.
  keys.push_back(alert.message);
  values.push_back(*text);
  tableView->reloadData();
}

// ---- The rows ----

int RecognizeResultViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  // Three fields give four rows: 0 to 2 are fields and 3 is the group. The other table methods
  // tell them apart by comparing the row with keys.size().
  return static_cast<int>(keys.size()) + 1;
}

double RecognizeResultViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                       const ui::IndexPath& indexPath) {
  return static_cast<size_t>(indexPath.row) < keys.size() ? 38 : 60;
}

ui::TableViewCellRef RecognizeResultViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<RecognitionResultTableViewCell>(table.dequeueReusableCell(kResultCellIdentifier));
  if (!cell) cell = std::make_shared<RecognitionResultTableViewCell>(kResultCellIdentifier, table.bounds().size.width);
  const size_t row = static_cast<size_t>(indexPath.row);
  const bool field = row < keys.size();
  if (auto title = cell->titleLabel.lock()) title->setText(field ? keys[row] : "分组");
  if (auto content = cell->contentLabel.lock()) content->setText(field ? values[row] : groupTitle);
  // Set in both cases because a reused cell may have shown the other kind of row before.
  cell->setAccessoryType(field ? ui::TableViewCellAccessoryType::kDisclosureIndicator
                               : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void RecognizeResultViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/,
                                                                     const ui::IndexPath& indexPath) {
  if (static_cast<size_t>(indexPath.row) < keys.size()) {
    editRow(indexPath.row);
    return;
  }
  if (groupArray.empty()) {
    showAlert("提示", "您目前没有自定义分组", "OK", 0);
    return;
  }
  const platform::Rect bounds = view()->bounds();
  std::weak_ptr<RecognizeResultViewController> weak = self();
  // The member keeps the picker alive while it shows, as ListPicker::Show asks of its caller. The
  // popover is centred vertically: a view 480 high puts it at y = (480 - 272) / 2 = 104.
  groupPicker = ShowGroupPicker(platform::MakeRect(10, (bounds.size.height - 272) / 2, bounds.size.width - 20, 272),
                                  groupArray, [weak](const DBGroup& group) {
                                    auto me = weak.lock();
                                    if (!me) return;
                                    me->groupTitle = group.name.value_or("");
                                    // The id is what saving passes on; the title is only what the
                                    // last row displays, so the two have to change together.
                                    me->groupId = group.Id;
                                    me->tableView->reloadData();
                                  });
}

void RecognizeResultViewController::editRow(int row) {
  auto nav = navigationController();
  if (!nav) return;
  const size_t i = static_cast<size_t>(row);
  auto editor = std::make_shared<CardPackageEditingViewController>(keys[i], values[i]);
  std::weak_ptr<RecognizeResultViewController> weak = self();
  // The callbacks hold the index and not a reference into the vectors, which may reallocate when a
  // row is added. It is checked again on each call because the row may have gone since.
  editor->setCompleteOpertion([weak, i](const std::string& text) {
    auto me = weak.lock();
    if (!me || i >= me->values.size()) return;
    me->values[i] = text;
    me->tableView->reloadData();
  });
  editor->didDeleteOpertion([weak, i](const std::string&) {
    auto me = weak.lock();
    if (!me) return;
    // One check covers both erasures, as the vectors have the same length.
    if (i < me->values.size()) {
      me->values.erase(me->values.begin() + static_cast<std::ptrdiff_t>(i));
      me->keys.erase(me->keys.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Unlike the edit callback, this one pops the editor itself, since the row being edited no
    // longer exists.
    if (auto n = me->navigationController()) n->popViewControllerAnimated(true);
    me->tableView->reloadData();
  });
  nav->pushViewController(editor, true);
}

}  // namespace app
