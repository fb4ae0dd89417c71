// mail_web_split.cpp: an e-mail and a web address handed over as one slot.
//
//   int   FindMailWebSplit()

#include "engine/fields/second_pass/mail_web_split.h"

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

}  // namespace engine
