// latin_title_p_case.cpp: the case of a title word's first 'p' by its box.
//
//   void  ReadTitlePCaseByPosition()

#include "engine/fields/second_pass/latin_title_p_case.h"

#include <vector>

#include "engine/core/median.h"
#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kFewestSmallLetters = 3;
constexpr int kFewestTallLetters = 2;

bool IsSmallLetter(uint16_t c) {
  return c == 'a' || c == 'e' || c == 'm' || c == 'n' || c == 'o' || c == 'r' || c == 's' || c == 'u' || c == 'v' ||
         c == 'w' || c == 'x' || c == 'z';
}

bool IsTallSmallLetter(uint16_t c) {
  return c == 'b' || c == 'd' || c == 'f' || c == 'h' || c == 'k' || c == 'l' || c == 't';
}

// The small letters' low and high rows and whether the tall letters rise on
// the high side; false when the slot has too few letters to tell.
bool LineRows(const RecognitionResult* r, int i, int n, int* low, int* high, bool* upHigh) {
  std::vector<int> lows, highs, tallLows, tallHighs;
  for (int k = 0; k < n; ++k) {
    const SlotRect& b = r->charRect[i][k];
    if (b.h <= 0) continue;
    if (IsSmallLetter(r->text[i][k])) {
      lows.push_back(b.y);
      highs.push_back(b.y + b.h);
    } else if (IsTallSmallLetter(r->text[i][k])) {
      tallLows.push_back(b.y);
      tallHighs.push_back(b.y + b.h);
    }
  }
  if (static_cast<int>(lows.size()) < kFewestSmallLetters || static_cast<int>(tallLows.size()) < kFewestTallLetters) {
    return false;
  }
  *low = MedianOf(lows);
  *high = MedianOf(highs);
  const int riseHigh = MedianOf(tallHighs) - *high, riseLow = *low - MedianOf(tallLows);
  if (riseHigh == riseLow) return false;
  *upHigh = riseHigh > riseLow;
  return *high > *low;
}

// The small letters' rows within the word starting at k, when it has enough
// of them: a line photographed askew drifts, and its word's own letters
// stand where its p does.
void WordRows(const RecognitionResult* r, int i, int k, int n, int* low, int* high) {
  std::vector<int> lows, highs;
  for (int j = k + 1; j < n && IsLatinLetter(r->text[i][j]); ++j) {
    const SlotRect& b = r->charRect[i][j];
    if (b.h > 0 && IsSmallLetter(r->text[i][j])) {
      lows.push_back(b.y);
      highs.push_back(b.y + b.h);
    }
  }
  if (static_cast<int>(lows.size()) < kFewestSmallLetters) return;
  *low = MedianOf(lows);
  *high = MedianOf(highs);
}

}  // namespace

/*
 * ReadTitlePCaseByPosition
 * See the header.
 */
void ReadTitlePCaseByPosition(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n)) continue;
    int low = 0, high = 0;
    bool upHigh = true;
    if (!LineRows(result, i, n, &low, &high, &upHigh)) continue;
    for (int k = 0; k < n; ++k) {
      if ((t[k] != 'p' && t[k] != 'P') || (k > 0 && IsLatinLetter(t[k - 1]))) continue;
      const SlotRect& b = result->charRect[i][k];
      int wordLow = low, wordHigh = high;
      WordRows(result, i, k, n, &wordLow, &wordHigh);
      const int step = (wordHigh - wordLow) / 6;
      // Both the capital and the small p stand taller than the small
      // letters; a box no taller shows neither (a cell cut short).
      if (b.h <= 0 || b.h < wordHigh - wordLow + step) continue;
      const int aboveHigh = b.y + b.h - wordHigh, belowLow = wordLow - b.y;
      const int rise = upHigh ? aboveHigh : belowLow, hang = upHigh ? belowLow : aboveHigh;
      if (rise - hang > step) t[k] = 'P';
      if (hang - rise > step) t[k] = 'p';
    }
  }
}

}  // namespace engine
