// The save of a recognised card, apart from the result screen that shows it:
// the rows a recognizeDict gives (a label and a text each) and their storing
// as a t_card row (format checks, duplicate test, the CardImageFile, required
// fields, then the row). The result screen and `cardscan --save` share it; it
// needs no view, so a program that only saves links none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "kit/recognize_dict.h"
#include "platform/foundation/image.h"

namespace app {

// What a save came to: the stored row, or the alert it showed instead.
struct CardSaveOutcome {
  std::optional<DBCard> stored;
  std::string alertTitle, alertMessage;
};

// A recognised card as rows, in the dictionary's key order (the card picture
// and the upside-down flag are not rows), with its picture and the last
// name, title and company row (none when there is no such row).
struct RecognizedCardRows {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::optional<std::string> name, title, company;
  platform::ImageRef image;
};
RecognizedCardRows RowsOfRecognizedCard(const kit::recognizeDict& dict);

// The first missing required field's message (name, company, mobile), "" when none is missing.
std::string MissingRequiredField(const DBCard& card);

// Checks `keys`/`values` and stores them as a card of group `groupId` with
// `image` as its picture: the stored row, or the alert to show instead.
CardSaveOutcome SaveCardRows(DBOperation& db, const std::vector<std::string>& keys,
                             const std::vector<std::string>& values, std::optional<std::int64_t> groupId,
                             const platform::ImageRef& image);

// Stores a recognised card as the result screen's save does, with no group
// and nothing shown: the stored row (its Id set), or the alert it would show.
CardSaveOutcome SaveRecognizedCard(const kit::recognizeDictRef& dict);

}  // namespace app
