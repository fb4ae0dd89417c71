/*
 * Lets the user type a card into a table of text fields and stores it in the database. Each fixed
 * row ties a label to a numeric type and a DBCard column; the type travels as the tag of the row's
 * text field, and when editing ends the tag decides where the text goes: into card and valueArray
 * for a fixed row, into otherAttrs for an added one. Saving ends editing first, then saveCard
 * checks the card, merges the added rows into a copy and inserts that. viewDidLoad sets up the
 * state the other methods rely on.
 */
#include "app/local/card_add_view_controller.h"

#include <algorithm>

#include "app/data/identifier_validator.h"
#include "app/local/card_fields.h"
#include "app/local/recognize_result_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "kit/recognize4ios.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/font.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr const char* kCellIdentifier = "ManualAddCell";
// Must stay above every fixed type (the largest is 13), because a field's tag alone tells a fixed
// row from an added one.
constexpr int kFirstAddedType = 15;
constexpr double kRowHeight = 44;

struct FixedRow {
  const char* label;
  int type;
  std::optional<std::string> DBCard::*column;
};

// The order here is the order on screen and in valueArray; a type is a tag, not a position. The
// mobile row, for instance, has type 6 but sits at row 5.
constexpr FixedRow kFixedRows[] = {
    {"姓名", 0, &DBCard::name},      {"职称", 9, &DBCard::title},  {"公司", 10, &DBCard::company},
    {"邮编", 12, &DBCard::post_code}, {"传真", 5, &DBCard::fax},    {"手机", 6, &DBCard::mobile},
    {"固话", 3, &DBCard::job_tel},   {"邮箱", 7, &DBCard::mail},   {"地址", 11, &DBCard::address},
    {"备注", 13, &DBCard::note},
};
constexpr size_t kFixedCount = std::size(kFixedRows);

// The fixed row of a type or of a label, nullptr for none.
const FixedRow* FixedRowOfType(int type) {
  for (const FixedRow& row : kFixedRows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}
const FixedRow* FixedRowOfLabel(const std::string& label) {
  for (const FixedRow& row : kFixedRows) {
    if (label == row.label) return &row;
  }
  return nullptr;
}

// nullopt (never entered) and an empty text both count as missing.
bool Missing(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

ManualAddCardTableViewCell::ManualAddCardTableViewCell(std::string reuseIdentifier, double screenWidth)
    : ui::TableViewCell(ui::TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  auto title = std::make_shared<ui::Label>(platform::MakeRect(10, 5, 50, 30));
  auto field = std::make_shared<ui::TextField>(platform::MakeRect(60, 5, screenWidth - 30, 30));
  contentView()->addSubview(title);
  contentView()->addSubview(field);
  // The content view holds both views from here on; the cell keeps weak references, so readers
  // lock them first.
  titleLabel = title;
  valueTextField = field;
}

std::shared_ptr<CardAddViewController> CardAddViewController::self() {
  return std::static_pointer_cast<CardAddViewController>(shared_from_this());
}

void CardAddViewController::viewDidLoad() {
  const platform::Rect screen = ui::MainScreenBounds();
  const double W = screen.size.width, H = screen.size.height;
  groupID.reset();
  card = DBCard{};
  db = std::make_unique<DBOperation>();
  groupArray = db->QueryGroup();
  titles.clear();
  types.clear();
  for (const FixedRow& row : kFixedRows) {
    titles.emplace_back(row.label);
    types.push_back(std::to_string(row.type));
  }
  index = kFirstAddedType;
  // Row k of the first ten reads valueArray[k], so the array gets its full length before the table
  // asks for cells.
  valueArray.assign(kFixedCount, std::nullopt);
  otherAttrs.clear();
  // A copy taken before any row is added: the attribute picker goes on offering the ten fixed
  // labels, and every added label therefore has a column that saveCard can look up.
  attrs = titles;

  ApplyScreenSkeleton(*this, "新增名片");
  setupMenuBarButtonItems();
  // The screen's view holds the buttons and they hold these actions; a strong pointer in them
  // would form a cycle and keep the screen alive.
  std::weak_ptr<CardAddViewController> weak = self();
  auto makeButton = [](const platform::Rect& frame, const std::string& title, const platform::Color& background) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(ColorFrom255(225, 228, 227), ui::kControlStateNormal);
    button->titleLabel().setFont(platform::Font::SystemFont(14));
    button->setBackgroundColor(background);
    return button;
  };
  view()->addSubview(makeButton(platform::MakeRect(0, 64, W / 2, 40), "手动增加", ColorFrom255(64, 63, 63)));
  auto photo = makeButton(platform::MakeRect(W / 2, 64, W / 2, 40), "系统拍照", ColorFrom255(40, 40, 40));
  photo->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->takePhoto();
  }, ui::kControlEventTouchUpInside);
  view()->addSubview(photo);

  tableView = std::make_shared<ui::TableView>(platform::MakeRect(0, 104, W, H - 144), ui::TableViewStyle::kPlain);
  tableView->setBackgroundColor(platform::WhiteColor());
  tableView->bounces = false;
  tableView->dataSource = self();
  tableView->setDelegate(self());
  view()->addSubview(tableView);

  auto bar = std::make_shared<ui::View>(platform::MakeRect(0, H - 40, W, 40));
  bar->setBackgroundColor(ColorFrom255(64, 63, 63));
  btnGroup = makeButton(platform::MakeRect(5, 5, W / 2 - 5, 32), "选择分组", platform::BlackColor());
  btnGroup->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->groupPressed();
  }, ui::kControlEventTouchUpInside);
  auto attribute = makeButton(platform::MakeRect(W / 2 + 5, 5, W / 2 - 10, 32), "添加属性", platform::BlackColor());
  attribute->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->attributePressed();
  }, ui::kControlEventTouchUpInside);
  bar->addSubview(btnGroup);
  bar->addSubview(attribute);
  view()->addSubview(bar);
}

void CardAddViewController::setupMenuBarButtonItems() {
  std::weak_ptr<CardAddViewController> weak = self();
  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), MakeImageBarButton("icon_menu.png", 30, [weak] {
                                            if (auto me = weak.lock()) me->leftSideMenuButtonPressed();
                                          })});
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), MakeImageBarButton("save.png", 35, [weak] {
                                             if (auto me = weak.lock()) me->rightSideMenuButtonPressed();
                                           })});
}

void CardAddViewController::leftSideMenuButtonPressed() {
  std::weak_ptr<CardAddViewController> weak = self();
  ToggleSideMenu(*this, [weak] {
    if (auto me = weak.lock()) me->setupMenuBarButtonItems();
  });
}

void CardAddViewController::takePhoto() {
  auto result = std::make_shared<RecognizeResultViewController>();
  result->setSource(1);
  result->setNavigation(navigation.lock());
  kit::Recognize4IOS::startRecognize(navigationController(), nullptr, result);
}

void CardAddViewController::showHint(const std::string& message) {
  auto alert = std::make_shared<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>(), "OK");
  alert->show();
}

void CardAddViewController::groupPressed() {
  if (groupArray.empty()) {
    showHint("您目前没有自定义分组");
    return;
  }
  const platform::Rect screen = ui::MainScreenBounds();
  std::weak_ptr<CardAddViewController> weak = self();
  picker = ShowGroupPicker(
      platform::MakeRect(10, (screen.size.height - 272) / 2, screen.size.width - 40, 272), groupArray,
      [weak](const DBGroup& group) {
        auto me = weak.lock();
        if (!me) return;
        me->groupID = group.Id;
        me->groupName = group.name.value_or("");
        me->card.gid = group.Id;
        me->btnGroup->setTitle(me->groupName, ui::kControlStateNormal);
      });
}

void CardAddViewController::attributePressed() {
  ui::EndEditing(view().get(), true);  // the reload below drops the focused row's cell
  const platform::Rect screen = ui::MainScreenBounds();
  std::weak_ptr<CardAddViewController> weak = self();
  picker = ListPicker::Show(platform::MakeRect(10, (screen.size.height - 272) / 2, screen.size.width - 40, 272),
                            "请选择新属性", attrs, [weak](size_t row) {
                              auto me = weak.lock();
                              if (!me) return;
                              // titles, types and otherAttrs grow together, one entry each. The
                              // second added row gets type 16, label titles[11] and value slot
                              // otherAttrs[1], the same 16 - 15 that textFieldDidEndEditing
                              // computes.
                              me->titles.push_back(me->attrs[row]);
                              me->types.push_back(std::to_string(me->index));
                              me->otherAttrs.emplace_back();
                              ++me->index;
                              me->tableView->reloadData();
                            });
}

// ---- Saving ----

ManualSaveOutcome CardAddViewController::saveCard() {
  // The required values are looked for in the fixed rows only, before any merging; the first
  // failed check ends the save with its message and nothing is written.
  if (Missing(card.name)) return {std::nullopt, "姓名不能为空"};
  if (Missing(card.company)) return {std::nullopt, "公司名称不能为空"};
  if (Missing(card.mobile)) return {std::nullopt, "手机号码不能为空"};
  // An address never entered is nullopt and skips the check.
  if (card.mail && !IdentifierValidator::isValid(kIdentifierEmail, *card.mail)) return {std::nullopt, "邮件格式不正确"};
  // Added rows go into a copy, so saving again never repeats their values.
  DBCard merged = card;
  // Added row k has its label ten places further on in titles, so k = 0 reads titles[10]; both
  // bounds are tested before either vector is indexed.
  for (size_t k = 0; k < otherAttrs.size() && kFixedCount + k < titles.size(); ++k) {
    const FixedRow* row = FixedRowOfLabel(titles[kFixedCount + k]);
    if (!row || !otherAttrs[k]) continue;  // a row never entered changes nothing
    // parseProperty gets the column's current value and the added text, and its result replaces
    // the column. Two added rows with one label go through in turn, the second seeing the first's
    // result.
    merged.*row->column = parseProperty(merged.*row->column, *otherAttrs[k]);
  }
  // groupID is the value that counts here, whatever card.gid holds; with no group picked it is
  // nullopt and the card is stored without one.
  merged.gid = groupID;
  // The lookup uses the merged values, since an added row may have changed the name, mobile or
  // company it compares.
  if (db->getCardyName(merged.name.value_or(""), merged.mobile.value_or(""), merged.company.value_or(""))) {
    return {std::nullopt, "此名片已存在！"};
  }
  merged.create_time = platform::FormatDate(platform::Now(), "yyyy-MM-dd");
  if (!db->InsertCard(merged)) return {std::nullopt, "名片保存失败"};
  return {merged, "保存新名片成功"};
}

void CardAddViewController::rightSideMenuButtonPressed() {
  ui::EndEditing(view().get(), true);  // a value typed just before counts
  showHint(saveCard().message);
}

// ---- The rows ----

int CardAddViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(titles.size());
}

// Fills a reused or new cell from the row's stored state. A reused cell still carries another
// row's text, tag and keyboard, so each of them is set on every pass.
ui::TableViewCellRef CardAddViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                           const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ManualAddCardTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  const size_t row = static_cast<size_t>(indexPath.row);
  if (!cell) {
    cell = std::make_shared<ManualAddCardTableViewCell>(kCellIdentifier, ui::MainScreenBounds().size.width);
  } else if (row < kFixedCount) {
    platform::DebugLogf("index path row is %d", indexPath.row);
  }
  const int type = row < types.size() ? std::stoi(types[row]) : 0;
  std::optional<std::string> value;
  if (row < kFixedCount) {
    value = valueArray[row];
  } else if (row - kFixedCount < otherAttrs.size()) {
    value = otherAttrs[row - kFixedCount];
  }
  if (auto title = cell->titleLabel.lock()) {
    title->setText(row < titles.size() ? titles[row] : "");
    title->setTag(type);
  }
  if (auto field = cell->valueTextField.lock()) {
    field->setText(value.value_or(""));
    field->setTag(type);
    // Landline, fax, mobile and postcode, by type; added rows start at 15 and so get the default
    // keyboard.
    const bool numbers = type == 3 || type == 5 || type == 6 || type == 12;
    field->keyboardType = numbers ? ui::KeyboardType::kNumbersAndPunctuation : ui::KeyboardType::kDefault;
    field->delegate = self();
  }
  return cell;
}

void CardAddViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/, const ui::IndexPath& indexPath) {
  if (groupArray.empty() && static_cast<size_t>(indexPath.row) + 1 == titles.size()) showHint("您目前没有自定义分组");
}

void CardAddViewController::textFieldDidBeginEditing(ui::TextField& field) {
  // index is the next free type, so for an added row this equals the full height of the content
  // and the clamp below settles on the list's end. With one added row it is 16 * 44 - 220 = 484;
  // eleven rows in a 424-point list allow at most 484 - 424 = 60.
  double y = static_cast<double>(index) * kRowHeight - 220;
  if (field.tag() < kFirstAddedType) {
    // A tag is not a row number, so the position is looked up: fax, type 5, is row 4 and asks for
    // 4 * 44 = 176.
    for (size_t i = 0; i < kFixedCount; ++i) {
      if (kFixedRows[i].type == field.tag()) y = static_cast<double>(i) * kRowHeight;
    }
  }
  // Kept within the list's range, so the edited row stays on screen (a row
  // scrolled away would hand its cell, and its field, to another row).
  const double most = std::max(0.0, static_cast<double>(titles.size()) * kRowHeight - tableView->bounds().size.height);
  tableView->setContentOffset({0, std::clamp(y, 0.0, most)}, true);
}

void CardAddViewController::textFieldDidEndEditing(ui::TextField& field) {
  const int tag = field.tag();
  platform::DebugLogf("%d", tag);
  tableView->setContentOffset({0, 0}, true);
  if (tag >= kFirstAddedType) {
    const size_t k = static_cast<size_t>(tag - kFirstAddedType);
    if (k < otherAttrs.size()) otherAttrs[k] = field.text();
    return;
  }
  const FixedRow* row = FixedRowOfType(tag);
  if (!row) return;
  card.*row->column = field.text();
  // The pointer's distance from the table's start is the row number: type 6 gives row 5. The copy
  // in valueArray is what refills the cell after scrolling or a reload.
  valueArray[static_cast<size_t>(row - kFixedRows)] = field.text();
}

bool CardAddViewController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return false;
}

}  // namespace app
