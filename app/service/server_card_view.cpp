/*
 * Shows a business card as an image above a table of its fields, and handles calling a number or
 * picking a row to edit. setUp builds the views and then fetches the card; the reply goes through
 * cardLoaded, which stores the card and its tags and marks the rows as out of date. The table
 * callbacks read their rows through dataSourceArr, which rebuilds them at most once per change.
 * Section order is a rule shared by buildRows and sectionKind. Outside editing a row may offer a
 * call button, while in editing a tap hands the row to editRow.
 */
#include "app/service/server_card_view.h"

#include "app/data/card_http_request_service.h"
#include "app/local/card_detail_cell.h"
#include "app/local/card_fields.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/application.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

// The two kinds of cell have separate identifiers, so a dequeued field cell is never the one
// holding the maintenance line.
constexpr const char* kFieldCellIdentifier = "CardDetailCellIdentifier";
constexpr const char* kMaintenanceCellIdentifier = "CardDetailViewCellIdentifier";

// The contact rows: label, card field, key.
struct ContactField {
  const char* label;
  std::optional<std::string> CardModel::*field;
  const char* key;
};
// The order here is the order of the rows on screen. Each label is also the lookup key of
// ContactFieldOf, so labels must stay unique, and the key text becomes currentEdittingPropertyName
// when a row is tapped.
constexpr ContactField kContactFields[] = {
    {"姓名", &CardModel::Name, "Name"},           {"公司", &CardModel::CompanyName, "CompanyName"},
    {"职称", &CardModel::Position, "Postiton"},   {"手机", &CardModel::Mobilphone, "Mobilphone"},
    {"固话", &CardModel::Telephone, "Telephone"}, {"传真", &CardModel::Fax, "Fax"},
    {"邮箱", &CardModel::Email, "Email"},         {"地址", &CardModel::Address, "Address"},
    {"备注", &CardModel::Remark, "Remark"},
};

// The image a Base64 text holds; nullptr when it is not Base64 or not an
// image the platform can decode within its limits.
platform::ImageRef ImageFromBase64(const std::optional<std::string>& text) {
  // Each failure gives nullptr, which cardLoaded passes on as no image, leaving the dark grey
  // background of the image view.
  if (!text) return nullptr;
  std::optional<std::vector<uint8_t>> bytes = platform::Base64Decode(*text);
  if (!bytes || bytes->empty()) return nullptr;
  return platform::DecodeImage(*bytes);
}

}  // namespace

// Only an unset text becomes "(null)"; an empty text stays empty.
std::string ObjectText(const std::optional<std::string>& text) { return text ? *text : "(null)"; }

std::optional<std::string> CardModel::*ContactFieldOf(const std::string& label) {
  for (const ContactField& f : kContactFields) {
    if (label == f.label) return f.field;
  }
  // A null member pointer marks an unknown label; callers must test for it before applying it to a
  // card.
  return nullptr;
}

void ServerCardView::setUp(const std::optional<CardModel>& record) {
  const double W = bounds().size.width, H = bounds().size.height;
  // The image area keeps the proportion 1600 to 960. A view 320 wide and 568 high gets an image
  // 192 high, and the table takes the remaining 376.
  const double I = W * 960 / 1600;
  // Needs a shared_ptr that already owns the view, so setUp cannot be called from a constructor.
  auto self = std::static_pointer_cast<ServerCardView>(shared_from_this());

  cardImageView = std::make_shared<ui::ImageView>(platform::MakeRect(0, 0, W, I));
  cardImageView->setBackgroundColor(platform::DarkGrayColor());
  addSubview(cardImageView);

  theTableView = std::make_shared<ui::TableView>(platform::MakeRect(0, I, W, H - I), ui::TableViewStyle::kPlain);
  theTableView->setBackgroundColor(ui::GroupTableViewBackgroundColor());
  theTableView->bounces = false;
  theTableView->showsVerticalScrollIndicator = false;
  theTableView->rowHeight = 44;
  theTableView->dataSource = self;
  theTableView->setDelegate(self);
  addSubview(theTableView);

  // The bar has to exist before buildBar fills it. It is added after the table, so it lies above
  // it.
  updataBackgroundView = MakeCardEditingBar(W, H);
  buildBar(W);
  addSubview(updataBackgroundView);

  // Comes last because cardLoaded writes to the image view and the table made above.
  if (record) loadCard(*record);
}

void ServerCardView::loadCard(const CardModel& record) {
  if (!record.Id) return;  // nothing to fetch
  if (showsLoadingOverlay()) ui::ProgressHUD::showHUDAddedTo(shared_from_this(), true);
  // The callbacks hold the view weakly, so a request under way does not keep it alive, and a reply
  // for a view that is gone is dropped.
  std::weak_ptr<ServerCardView> weak = std::static_pointer_cast<ServerCardView>(shared_from_this());
  CardHttpRequestService().getBusinessCardById(
      static_cast<long long>(*record.Id),
      [weak](const std::string& reply) {
        auto me = weak.lock();
        if (!me) return;
        ui::ProgressHUD::hideHUDForView(me, true);
        platform::DebugLog(reply);
        me->cardLoaded(CardModelFromJsonText(reply));
      },
      [weak](const std::string& message) {
        platform::DebugLog(message);
        // Only the overlay goes; the card and rows shown before the request stay.
        if (auto me = weak.lock()) ui::ProgressHUD::hideHUDForView(me, true);
      });
}

// An empty argument is allowed: it clears the tags and the image, and the table falls back to its
// fixed sections. The card is stored before reloadRows because buildRows reads it.
void ServerCardView::cardLoaded(std::optional<CardModel> loaded) {
  card = std::move(loaded);
  cardTags.clear();
  // Records that the group is present, not that it has entries: an empty list still gives a tag
  // section, with no rows.
  hasPlusGroup = card && card->CardidPlusattributeofcards.has_value();
  if (hasPlusGroup) {
    std::int64_t number = 0;
    for (const CardPlus& plus : *card->CardidPlusattributeofcards) {
      // Tags are numbered from 0 in the order of the card, including those without a name.
      cardTags.push_back({number++, plus.TagName, plus.Tagid, plus.OptionValue, plus.Optionid});
    }
  }
  cardImageView->setImage(card ? ImageFromBase64(card->Base64Image) : nullptr);
  reloadRows();
}

void ServerCardView::setCardEditting(bool editing) {
  isEdittingCard = editing;
  SlideCardEditingBar(*this, theTableView, updataBackgroundView, editing);
  // Editing changes what cells show beside the text, not the rows themselves, so the table is
  // reloaded without marking the rows for a rebuild.
  theTableView->reloadData();
}

// ---- The row list ----

void ServerCardView::reloadRows() {
  // The flag has to be set before the reload; otherwise the table would be filled again from the
  // old rows.
  isChangedDataSource_ = true;
  theTableView->reloadData();
}

const std::vector<std::vector<CardDetailRow>>& ServerCardView::dataSourceArr() {
  // The rebuild waits until someone asks for the rows. It replaces the content of rows_, so a
  // reference to a single row must not be kept across a change.
  if (isChangedDataSource_) {
    rows_ = buildRows();
    isChangedDataSource_ = false;
  }
  return rows_;
}

std::vector<std::vector<CardDetailRow>> ServerCardView::buildRows() const {
  std::vector<std::vector<CardDetailRow>> sections;
  std::vector<CardDetailRow> contact;
  if (card) {
    for (const ContactField& f : kContactFields) {
      const std::optional<std::string>& text = (*card).*f.field;
      // An unset field gives no row at all, unlike the classification fields below, which show
      // "(null)".
      if (!text) continue;
      int part = 0;
      // One field can give several rows with the same label and key, told apart by part. A field
      // that splits into two numbers gives parts 0 and 1.
      for (const std::string& value : SplitCardValues(*text)) contact.push_back({f.label, value, f.key, part++});
    }
  }
  // Added even when empty, because sectionKind and the call buttons rely on section 0 being the
  // contact rows.
  sections.push_back(std::move(contact));

  const CardModel none;
  const CardModel& c = card ? *card : none;
  sections.push_back({{"分组", ObjectText(c.GroupName), "GroupName"},
                      {"行业", ObjectText(c.IndustryName), "Industry"},
                      {"地区", ObjectText(c.AreaName), "Area"}});

  if (hasPlusGroup) {
    std::vector<CardDetailRow> tags;
    for (size_t i = 0; i < cardTags.size(); ++i) {
      const CardTagEntry& tag = cardTags[i];
      if (!tag.TagName) continue;  // kept for the save, not shown
      // The last value is the index in cardTags, which can differ from the row number once
      // nameless tags are skipped. With names A, none and C, the rows are 0 and 1 but the stored
      // indices are 0 and 2.
      tags.push_back({*tag.TagName, tag.OptionValue.value_or(""), *tag.TagName, 0, static_cast<int>(i)});
    }
    sections.push_back(std::move(tags));
  }
  // A single blank row gives the maintenance line its place; its text comes from maintenanceText
  // when the cell is made.
  sections.push_back({CardDetailRow{}});
  return sections;
}

// Works from position alone. Without a tag group there are 3 sections and section 2 is
// maintenance; with one there are 4, so section 2 is tags and section 3 is maintenance. Any change
// to the section order in buildRows must be matched here.
CardDetailSection ServerCardView::sectionKind(int section) {
  const int count = static_cast<int>(dataSourceArr().size());
  if (section == 0) return CardDetailSection::kContact;
  if (section == 1) return CardDetailSection::kClassification;
  if (section == count - 1) return CardDetailSection::kMaintenance;
  return CardDetailSection::kTags;
}

// ---- The table ----

int ServerCardView::numberOfSectionsInTableView(ui::TableView& /*table*/) {
  return static_cast<int>(dataSourceArr().size());
}

int ServerCardView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section) {
  const auto& sections = dataSourceArr();
  // The sign is tested first, since a negative section would become a huge index in the cast.
  if (section < 0 || static_cast<size_t>(section) >= sections.size()) return 0;
  return static_cast<int>(sections[static_cast<size_t>(section)].size());
}

double ServerCardView::tableViewHeightForHeaderInSection(ui::TableView& /*table*/, int /*section*/) { return 10; }

ui::TableViewCellRef ServerCardView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
  const auto& sections = dataSourceArr();
  if (sectionKind(indexPath.section) == CardDetailSection::kMaintenance) {
    auto cell = table.dequeueReusableCell(kMaintenanceCellIdentifier);
    if (!cell) {
      // The line is written once, when the cell is made.
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, kMaintenanceCellIdentifier);
      const platform::Rect b = platform::MakeRect(0, 0, table.bounds().size.width, table.rowHeight);
      cell->setFrame(b);
      auto line = std::make_shared<ui::Label>(b);
      line->setTextColor(platform::LightGrayColor());
      line->setFont(platform::Font::SystemFont(14));
      line->setTextAlignment(platform::TextAlignment::kCenter);
      line->setText(maintenanceText());
      cell->addSubview(line);
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<CardDetailCell>(table.dequeueReusableCell(kFieldCellIdentifier));
  if (!cell) cell = std::make_shared<CardDetailCell>(kFieldCellIdentifier, table.bounds().size.width);
  // Stays blank if the index path lies outside the current rows, so the cell is still made but
  // shows no field.
  CardDetailRow row;
  if (static_cast<size_t>(indexPath.section) < sections.size() &&
      static_cast<size_t>(indexPath.row) < sections[static_cast<size_t>(indexPath.section)].size()) {
    row = sections[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row)];
  }
  cell->setupTitle(row.label, row.value);
  // A reused cell may still carry the call button or arrow of its former row, so both are cleared
  // before the new state is chosen.
  cell->setAccessoryView(nullptr);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::kNone);
  // Editing takes precedence: each field row then shows an arrow, and call buttons appear only
  // outside editing and only in the contact section.
  if (isEdittingCard) {
    cell->setAccessoryType(ui::TableViewCellAccessoryType::kDisclosureIndicator);
  } else if (indexPath.section == 0 && offersCall(row.label)) {
    cell->setAccessoryView(makeCallButton(indexPath.row));
  }
  return cell;
}

std::shared_ptr<ui::Button> ServerCardView::makeCallButton(int row) {
  platform::ImageRef image = platform::ImageNamed("call_phone_pressed.png");
  platform::Size size = image ? image->size() : platform::MakeSize(0, 0);
  // The button takes three quarters of the image size, so a 40 by 40 image gives a 30 by 30
  // button. Without the image the button has size 0 by 0.
  size = platform::MakeSize(size.width * 0.75, size.height * 0.75);
  if (image) {
    // If no drawing context can be had, the unscaled image is used, while the button keeps the
    // reduced size.
    if (auto context = platform::ImageContext::Begin(size, false, ui::MainScreenScale())) {
      context->drawImageInRect(image.get(), platform::MakeRect(0, 0, size.width, size.height));
      image = context->image();
    }
  }
  auto button = std::make_shared<ui::Button>(platform::MakeRect(0, 0, size.width, size.height));
  button->setBackgroundColor(platform::ClearColor());
  button->setBackgroundImage(image, ui::kControlStateNormal);
  // The tag carries the row within section 0, which callByNumber uses to find the number again.
  button->setTag(row);
  std::weak_ptr<ServerCardView> weak = std::static_pointer_cast<ServerCardView>(shared_from_this());
  button->addAction([weak](ui::Control& sender) {
    if (auto me = weak.lock()) me->callByNumber(sender.tag());
  }, ui::kControlEventTouchUpInside);
  return button;
}

void ServerCardView::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/, const ui::IndexPath& indexPath) {
  // Outside editing a tap on a row does nothing; calls go through the button in the cell.
  if (!isEdittingCard) return;
  const auto& sections = dataSourceArr();
  if (static_cast<size_t>(indexPath.section) >= sections.size() ||
      static_cast<size_t>(indexPath.row) >= sections[static_cast<size_t>(indexPath.section)].size()) {
    return;
  }
  // Copied rather than referenced, so the row stays valid if editRow leads to a rebuild of the
  // list.
  const CardDetailRow row = sections[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row)];
  currentEdittingPropertyName = row.keyName;
  platform::DebugLog("当前编辑的属性名: " + row.keyName);
  // The maintenance row is passed on too, as a blank row with kMaintenance, so editRow has to
  // expect it.
  editRow(row, sectionKind(indexPath.section));
}

// ---- Calling ----

void ServerCardView::callByNumber(int row) {
  const auto& sections = dataSourceArr();
  // The row comes from a button tag, so it is checked against the current contact rows before use.
  if (sections.empty() || row < 0 || static_cast<size_t>(row) >= sections[0].size()) return;
  const CardDetailRow& phone = sections[0][static_cast<size_t>(row)];
  // The alert callback receives only the alert and a button index, so the number is kept here
  // until the user answers.
  numberMaybeCall = phone.value;
  auto alert = std::make_shared<ui::AlertView>(
      phone.label, "您是否要拨打号码: " + phone.value,
      std::static_pointer_cast<ServerCardView>(shared_from_this()), "取消", std::vector<std::string>{"确定"});
  alert->setTag(kCallPromptTag);
  alert->show();
}

void ServerCardView::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  // Other alerts, and any button but "确定" at index 1, end here without a call.
  if (alert.tag() != kCallPromptTag || index != 1) return;
  // The number goes in unchanged; an address it does not form opens nothing.
  ui::Application::shared().openURL("tel://" + numberMaybeCall);
}

}  // namespace app
