// mail_web_split.cpp: an e-mail and a web address handed over as one slot.
//
//   int   FindMailWebSplit(), CopyWebAfterMail()

#include "engine/fields/second_pass/mail_web_split.h"

#include <cstdint>
#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

/*
 * FindMailWebSplit
 * Notes:
 *   1. Two entries on one row stand apart by more than the line's height;
 *      letters, stops and the '@' of one address stand far closer.
 *   2. Only the first such blank after a whole address counts, and the part
 *      after it must read as a host ("W: acme.com/cn"): a label or a note
 *      beside the address is left to the e-mail reading, which cuts it off.
 *   3. The first step types such a slot as either address.
 */
int FindMailWebSplit(const RecognitionResult* result, int s) {
  if (result == nullptr || s < 0 || s >= kResultSlots || s >= result->count) return -1;
  if (result->FieldCode[s] != kHintMail && result->FieldCode[s] != kHintWeb) return -1;
  const int n = SlotTextLength(result, s);
  const uint16_t* t = result->text[s];
  const int height = result->rect[s].h;
  if (height <= 0) return -1;
  int at = -1;
  bool whole = false;
  for (int k = 0; k + 1 < n; ++k) {
    if (t[k] == '@') {
      if (at >= 0) return -1;
      at = k;
    }
    if (at >= 0 && k > at + 1 && t[k - 1] == '.' && IsLatinOrDigit(t[k])) whole = true;
    const SlotRect& here = result->charRect[s][k];
    const SlotRect& next = result->charRect[s][k + 1];
    const int gap = next.x - (here.x + here.w);
    if (!whole || gap <= height || !IsLatinOrDigit(t[k])) continue;
    bool hostStop = false;
    for (int j = k + 2; j + 1 < n; ++j) {
      if (t[j] == '@') return -1;
      hostStop = hostStop || (t[j] == '.' && IsLatinOrDigit(t[j - 1]) && IsLatinOrDigit(t[j + 1]));
    }
    return hostStop ? k : -1;
  }
  return -1;
}

/*
 * CopyWebAfterMail
 * Notes:
 *   1. The e-mail slot stays whole: read over the crop it had, its reading
 *      ends the address at the blank (a slot cut short gave a narrower crop,
 *      and its letters were read otherwise).
 *   2. A label before the web address ("W:") goes with neither slot.
 */
int CopyWebAfterMail(RecognitionResult* r) {
  if (r == nullptr) return 0;
  int copied = 0;
  const int count = r->count;
  for (int s = 0; s < count && s < kResultSlots && r->count < kResultSlots; ++s) {
    const int k = FindMailWebSplit(r, s);
    if (k < 0) continue;
    const int length = SlotTextLength(r, s);
    int from = k + 1;
    int label = 0;
    while (label < 6 && from + label < length && IsLatinLetter(r->text[s][from + label])) ++label;
    if (label > 0 && label < 6 && r->text[s][from + label] == ':' && r->text[s][from + label + 1] != '/') {
      from += label + 1;
    }
    const int n = r->count++;
    std::memset(r->text[n], 0, sizeof r->text[n]);
    std::memset(r->charInfo[n], 0, sizeof r->charInfo[n]);
    std::memset(r->charRect[n], 0, sizeof r->charRect[n]);
    for (int j = from; j < length; ++j) {
      r->text[n][j - from] = r->text[s][j];
      r->charInfo[n][j - from] = r->charInfo[s][j];
      r->charRect[n][j - from] = r->charRect[s][j];
    }
    r->FieldCode[n] = kHintWeb;
    if (r->FieldCode[s] == kHintWeb) {
      // typed as the web address: the e-mail address ends the slot
      for (int j = k + 1; j < kSlotTextUnits; ++j) r->text[s][j] = 0;
      r->FieldCode[s] = kHintMail;
    }
    const int64_t end = static_cast<int64_t>(r->rect[s].x) + r->rect[s].w;
    r->rect[n] = r->rect[s];
    r->rect[n].x = r->charRect[s][from].x;
    r->rect[n].w = static_cast<int32_t>(end > r->rect[n].x ? end - r->rect[n].x : 0);
    ++copied;
  }
  return copied;
}

}  // namespace engine
