/*
 * Turns a recognised dictionary into parallel lists of labels and texts, and turns such lists into
 * a stored card. SaveCardRows works in a fixed order: format checks, duplicate lookup, picture
 * file, required fields, insert. The first step that refuses ends the save and hands back the
 * alert's words. SaveRecognizedCard joins the two halves with a database object of its own and
 * then finds the new row's Id.
 */
#include "app/local/recognized_card_save.h"

#include <filesystem>

#include "app/data/identifier_validator.h"
#include "app/local/card_fields.h"
#include "app/local/card_image_file.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"

namespace app {

namespace {

// The format check of a label, 0 for none.
int FormatCheckOf(const std::string& label) {
  if (label == "固话") return kIdentifierPhone;
  if (label == "手机") return kIdentifierMobile;
  if (label == "邮件") return kIdentifierEmail;
  return 0;
}

// The email message is the fallback, so call this only for a label to which FormatCheckOf gives a
// check.
const char* FormatMessageOf(const std::string& label) {
  if (label == "固话") return "固话格式不正确";
  if (label == "手机") return "手机号码格式不正确";
  return "邮件格式不正确";
}

}  // namespace

RecognizedCardRows RowsOfRecognizedCard(const kit::recognizeDict& dict) {
  RecognizedCardRows rows;
  for (int key : dict.keys()) {
    if (key == kit::recognizeDict::kCardImageKey || key == kit::recognizeDict::kUpsideDownKey) continue;
    platform::DebugLog("key = " + std::to_string(key));
    const kit::cardPairList* pairs = dict.pairs(key);
    if (!pairs) continue;
    const std::string label = getKeyName(key);
    for (const auto& pair : *pairs) {
      if (!pair) continue;
      const std::string& text = pair->strText();
      // Both lists grow together, so one index serves both. A key with two pairs gives two rows
      // under the same label.
      rows.keys.push_back(label);
      rows.values.push_back(text);
      if (label == "姓名") rows.name = text;
      if (label == "职称") rows.title = text;
      if (label == "公司") rows.company = text;
    }
  }
  if (dict.upsideDown()) {
    platform::DebugLogf("determine if the image need reverse, %d", *dict.upsideDown() ? 1 : 0);
  }
  rows.image = dict.cardImage();
  return rows;
}

std::string MissingRequiredField(const DBCard& card) {
  if (!card.name || card.name->empty()) return "缺少姓名属性,请填写完整";
  if (!card.company || card.company->empty()) return "缺少公司属性,请填写完整";
  if (!card.mobile || card.mobile->empty()) return "缺少手机属性,请填写完整";
  return "";
}

CardSaveOutcome SaveCardRows(DBOperation& db, const std::vector<std::string>& keys,
                             const std::vector<std::string>& values, std::optional<std::int64_t> groupId,
                             const platform::ImageRef& image) {
  CardSaveOutcome outcome;
  DBCard card;
  // Stops at the shorter list: three labels with two values use the first two pairs.
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    const int check = FormatCheckOf(keys[i]);
    if (check != 0 && !IdentifierValidator::isValid(check, values[i])) {
      return {std::nullopt, "提示", FormatMessageOf(keys[i])};
    }
    // The column's present content goes in with the new text, so parseProperty decides what a
    // repeated label does to the earlier value. A label without a column leaves the card as it is.
    if (auto column = ColumnForLabel(keys[i])) card.*column = parseProperty(card.*column, values[i]);
  }
  card.gid = groupId;
  card.pic_name = NewCardImageName();
  // Absent fields are looked up as empty strings. This runs before the picture is written, so a
  // duplicate leaves no file behind.
  if (db.getCardyName(card.name.value_or(""), card.mobile.value_or(""), card.company.value_or(""))) {
    return {std::nullopt, "提示", "此名片已存在！"};
  }
  // A picture that can't be written doesn't stop the save; the result only tells the failure
  // branch below whether there is a file to take away.
  const bool pictureWritten = WriteCardImageFile(image, *card.pic_name);
  card.create_time = platform::FormatDate(platform::Now(), "yyyy-MM-dd");
  const std::string missing = MissingRequiredField(card);
  if (!missing.empty()) return {std::nullopt, "警告", missing};  // the picture stays, as before
  if (!db.InsertCard(card)) {
    if (pictureWritten) {
      // With an error code the removal reports failure without throwing, so the alert is still
      // returned.
      std::error_code ec;
      if (auto path = CardImageFilePath(card.pic_name)) std::filesystem::remove(*path, ec);
    }
    return {std::nullopt, "提示", "名片保存失败"};
  }
  outcome.stored = card;
  return outcome;
}

CardSaveOutcome SaveRecognizedCard(const kit::recognizeDictRef& dict) {
  // A null dictionary counts as a card with no rows.
  const RecognizedCardRows rows = dict ? RowsOfRecognizedCard(*dict) : RecognizedCardRows{};
  DBOperation db;
  CardSaveOutcome outcome = SaveCardRows(db, rows.keys, rows.values, std::nullopt, rows.image);
  if (outcome.stored) {
    // The new row: the last one with this picture name.
    for (const DBCardListItem& item : db.getCardList()) {
      if (item.pic_name == outcome.stored->pic_name) outcome.stored->Id = item.Id;
    }
  }
  return outcome;
}

}  // namespace app
