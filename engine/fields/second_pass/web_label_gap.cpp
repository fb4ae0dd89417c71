// web_label_gap.cpp: the "www." lost between a web label and its host.
//
//   int  RestoreWwwInLabelGap()

#include "engine/fields/second_pass/web_label_gap.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_image.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

// Whether the slot's text is a web label alone: its letters "web", "url",
// "w", "website" or "homepage" (case aside) with only blanks, colons and
// stops besides.
bool IsWebLabelAlone(const RecognitionResult* r, int slot) {
  std::string letters;
  const int n = SlotTextLength(r, slot);
  for (int k = 0; k < n; ++k) {
    const uint16_t c = r->text[slot][k];
    if (IsLatinLetter(c)) {
      letters.push_back(static_cast<char>(ToLowerLatin(c)));
    } else if (c != ' ' && c != ':' && c != '.') {
      return false;
    }
  }
  return letters == "web" || letters == "url" || letters == "w" || letters == "website" || letters == "homepage";
}

// Whether the web text is a bare host: no scheme, no "www", a full stop
// after a letter or digit, no blank.
bool IsBareHost(const uint16_t* text, int n) {
  if (n < 4) return false;
  const uint16_t a = ToLowerLatin(text[0]), b = ToLowerLatin(text[1]), c = ToLowerLatin(text[2]);
  if (a == 'w' && b == 'w' && c == 'w') return false;
  bool stop = false;
  for (int k = 0; k < n; ++k) {
    if (text[k] == ' ' || text[k] == ':' || text[k] == '/') return text[k] == '/' && stop;
    if (text[k] == '.' && k > 0 && IsLatinOrDigit(text[k - 1])) stop = true;
  }
  return stop;
}

}  // namespace

/*
 * RestoreWwwInLabelGap
 *   result   the result record
 *   inkAt    page ink at a point, null for the result's blocks
 * Notes:
 *   1. Line finding parts "Web : www.acme.com" at the label's blank and may
 *      drop the "www." between, whose three w touch into one dark run no
 *      character box takes: the label and the host stay apart, the host
 *      typed by its own reading.
 *   2. The blocks still hold the dropped ink. A gap of two to six line
 *      heights with ink over a line height of its columns held a word; after
 *      a web label and before a bare host that word is the "www.". A gap of
 *      paper is a label set apart in a column of labels, and the host stays
 *      as read.
 */
int RestoreWwwInLabelGap(RecognitionResult* result, PageInkAt inkAt) {
  if (result == nullptr) return 0;
  if (inkAt == nullptr) inkAt = IsInkAtPagePoint;
  const int web = FindWebSlot(result);
  if (web < 0) return 0;
  const int n = SlotTextLength(result, web);
  if (!IsBareHost(result->text[web], n)) return 0;
  const SlotRect& host = result->rect[web];
  const int count = std::min(result->count, kResultSlots);
  for (int i = 3; i < count; ++i) {
    if (i == web || !IsWebLabelAlone(result, i)) continue;
    const SlotRect& label = result->rect[i];
    const int64_t top = std::max(label.y, host.y);
    const int64_t bottom = std::min(int64_t{label.y} + label.h, int64_t{host.y} + host.h);
    const int64_t lower = std::min(label.h, host.h), line = std::max(label.h, host.h);
    if (lower <= 0 || 2 * (bottom - top) < lower) continue;  // not on the host's row
    const int64_t from = int64_t{label.x} + label.w, to = host.x;
    if (to - from < 2 * line || to - from > 6 * line) continue;
    int64_t inked = 0;
    for (int64_t x = from + 1; x < to - 1; ++x) {
      for (int64_t y = top; y < bottom; ++y) {
        if (inkAt(static_cast<int>(x), static_cast<int>(y), result) != 0) {
          ++inked;
          break;
        }
      }
    }
    if (inked < line) continue;  // note 2
    AddressUnits text = AsciiUnits("www.");
    text.insert(text.end(), result->text[web], result->text[web] + n);
    return WriteSlotText(result, web, n, text) ? 1 : 0;
  }
  return 0;
}

}  // namespace engine
