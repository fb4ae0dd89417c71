// latin_row_labels.cpp: a Latin label printed in a column of its own beside
// its value on the same row.
//
//   Tests
//     bool  IsSiteWord()
//     bool  ReadsAsRowLabel()
//     int   ValueRightOf()
//   Joining
//     void  JoinRowLabels()

#include "engine/fields/second_pass/latin_row_labels.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

constexpr int kMostLabelWords = 3;

int UsedRowSlots(const RecognitionResult* r) { return std::min(r->count, kResultSlots); }

// Whether units [from, to) spell a word naming a site, case aside.
bool IsSiteWord(const uint16_t* t, int from, int to) {
  static const char* const kSiteWords[] = {"office",   "branch",    "headquarters", "hq",     "factory",
                                           "plant",    "showroom",  "store",        "warehouse", "address"};
  for (const char* word : kSiteWords) {
    int m = 0;
    while (from + m < to && word[m] != 0 && ToLowerLatin(t[from + m]) == static_cast<uint16_t>(word[m])) ++m;
    if (from + m == to && word[m] == 0) return true;
  }
  return false;
}

// Note 1 of JoinRowLabels: one to three words, letters and stops only, the
// last ending in ':' or naming a site. *end receives the length without a
// closing ':' and blanks.
bool ReadsAsRowLabel(const uint16_t* t, int n, int* end) {
  while (n > 0 && t[n - 1] == ' ') --n;
  const bool colon = n > 0 && t[n - 1] == ':';
  if (colon) --n;
  while (n > 0 && t[n - 1] == ' ') --n;
  *end = n;
  int words = 0, lastStart = 0, lastEnd = 0;
  for (int k = 0; k < n;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && t[k] != ' ') {
      if (!IsLatinLetter(t[k]) && t[k] != '.') return false;
      ++k;
    }
    ++words;
    lastStart = start;
    lastEnd = k;
  }
  if (words == 0 || words > kMostLabelWords) return false;
  while (lastEnd > lastStart && t[lastEnd - 1] == '.') --lastEnd;
  return colon || IsSiteWord(t, lastStart, lastEnd);
}

// The slot with text right of slot s on its row (note 2 of JoinRowLabels),
// or -1; the nearest of several.
int ValueRightOf(const RecognitionResult* r, int s) {
  const SlotRect& a = r->rect[s];
  int best = -1, bestGap = 0;
  for (int i = 0; i < UsedRowSlots(r); ++i) {
    if (i == s || i == 1 || i == 2 || r->text[i][0] == 0) continue;
    const SlotRect& b = r->rect[i];
    const int gap = b.x - (a.x + a.w);
    if (gap < 0 || 3 * std::max(a.h, b.h) <= gap || !IntervalsOverlapEnough(a.y, a.h, b.y, b.h)) continue;
    if (best < 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace

/*
 * JoinRowLabels
 *   result   the result record
 * Notes:
 *   1. Cards with several sites set each site's name in a column of labels
 *      left of its address ("Harbour Branch" then the address on the
 *      same row); the first step cuts the row at the wide blank between them,
 *      wider than the blank MergeNeighbourSlots joins across, and the label
 *      comes out a note of its own. A label is short (one to three words of
 *      letters) and ends in a colon or in a word naming a site.
 *   2. Its value stands right of it on the same row, the blank between them
 *      under three times the line's height.
 *   3. Beside a note (a second site's address, which the fields hold no
 *      place for) the label and the note are one printed line and are given
 *      as one; beside the address the label is no part of the value and no
 *      note of its own: it goes, as "Tel:" goes before a number.
 */
void JoinRowLabels(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int s = 0; s < UsedRowSlots(result); ++s) {
    const int n = SlotTextLength(result, s);
    if (result->FieldCode[s] != kNoteFieldCode || n == 0 || AnyCjkOrAbove(result->text[s], n)) continue;
    int end = 0;
    if (!ReadsAsRowLabel(result->text[s], n, &end)) continue;
    const int value = ValueRightOf(result, s);
    if (value < 0) continue;
    const int code = result->FieldCode[value];
    const int valueLength = SlotTextLength(result, value);
    if (code == kHintAddress) {
      RemoveSlotUnits(result, s, 0, n);
      result->rect[s].w = 0;
      result->rect[s].h = 0;
      continue;
    }
    if (code != kNoteFieldCode || AnyCjkOrAbove(result->text[value], valueLength)) continue;
    if (end + 1 + valueLength > kSlotTextMax) continue;
    RemoveSlotUnits(result, s, end, n - end);  // the colon and blanks after the label
    const SlotRect label = result->rect[s];
    const SlotRect right = result->rect[value];
    MergeSlotsWithSpace(result, s, value);
    const int top = std::min(label.y, right.y);
    const int bottom = std::max(label.y + label.h, right.y + right.h);
    result->rect[s] = SlotRect{label.x, top, right.x + right.w - label.x, bottom - top};
  }
}

}  // namespace engine
