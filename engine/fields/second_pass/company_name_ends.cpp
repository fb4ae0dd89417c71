// company_name_ends.cpp: stray units at the ends of a Chinese company name.

#include "engine/fields/second_pass/company_name_ends.h"

#include <algorithm>
#include <vector>

#include "engine/core/median.h"
#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr uint16_t kGong = 0x516C, kSi = 0x53F8;  // 公 司

// Brackets opened minus closed in t[from .. to).
int OpenBrackets(const uint16_t* t, int from, int to) {
  int open = 0;
  for (int k = from; k < to; ++k) {
    if (t[k] == '(') ++open;
    if (t[k] == ')') --open;
  }
  return open;
}

// Removes units from .. to of the slot's n units, with their boxes and
// scores; returns the new length.
int Cut(RecognitionResult* r, int slot, int n, int from, int to) {
  for (int k = to; k < n; ++k) {
    r->text[slot][from + k - to] = r->text[slot][k];
    r->charInfo[slot][from + k - to] = r->charInfo[slot][k];
    r->charRect[slot][from + k - to] = r->charRect[slot][k];
  }
  const int length = n - (to - from);
  for (int k = length; k < n; ++k) {
    r->text[slot][k] = 0;
    r->charInfo[slot][k] = 0;
    r->charRect[slot][k] = SlotRect{};
  }
  return length;
}

// After the last 公司: a second 司 (one character cut in two) or a letter,
// digit or mark from the edge of the line (note 1).
int TrimTail(RecognitionResult* r, int slot, int n) {
  const uint16_t* t = r->text[slot];
  int last = -1;
  for (int k = 0; k + 1 < n; ++k) {
    if (t[k] == kGong && t[k + 1] == kSi) last = k + 2;
  }
  if (last < 0 || last == n || n - last > 2) return n;
  for (int k = last; k < n; ++k) {
    const bool stray = t[k] == kSi || (t[k] == ')' && OpenBrackets(t, 0, k) <= 0) ||
                       (!IsCjkOrAbove(t[k]) && t[k] != '(' && t[k] != ')');
    if (!stray) return n;
  }
  return Cut(r, slot, n, last, n);
}

// True when the first unit is a mark set apart before the name (note 4).
bool MarkApartBeforeName(const RecognitionResult* r, int slot, int n) {
  const uint16_t* t = r->text[slot];
  const SlotRect* box = r->charRect[slot];
  if (n < 6 || !IsCjkOrAbove(t[1]) || box[0].w <= 0 || box[1].w <= 0) return false;
  std::vector<int> gaps, widths, heights;
  for (int k = 1; k < n; ++k) {
    if (!IsCjkOrAbove(t[k]) || box[k].w <= 0) continue;
    widths.push_back(box[k].w);
    heights.push_back(box[k].h);
    if (k + 1 < n && IsCjkOrAbove(t[k + 1]) && box[k + 1].w > 0) gaps.push_back(box[k + 1].x - box[k].x - box[k].w);
  }
  if (gaps.size() < 3) return false;
  const int gap = box[1].x - box[0].x - box[0].w;
  const int medianGap = std::max(MedianOf(gaps), 1);
  const int medianWidth = MedianOf(widths);
  const int medianHeight = MedianOf(heights);
  const bool apart = gap > 2 * medianGap && 4 * gap >= medianWidth;
  const bool otherSize = 100 * std::abs(box[0].h - medianHeight) >= 12 * medianHeight;
  return apart && otherSize;
}

// Before the name: a mark read as units (note 2), or as one unit set apart
// (note 4).
int TrimHead(RecognitionResult* r, int slot, int n) {
  const uint16_t* t = r->text[slot];
  if (MarkApartBeforeName(r, slot, n)) return Cut(r, slot, n, 0, 1);
  for (int k = 0; k < 2 && k < n; ++k) {
    if (t[k] == ')' && OpenBrackets(t, 0, k) == 0) return Cut(r, slot, n, 0, k + 1);
  }
  if (n > 6 && t[0] > ' ' && t[1] == ' ' && IsCjkOrAbove(t[2]) && IsCjkOrAbove(t[3])) return Cut(r, slot, n, 0, 2);
  return n;
}

// Blanks between two Chinese characters (note 3).
int JoinCjkRuns(RecognitionResult* r, int slot, int n) {
  const uint16_t* t = r->text[slot];
  for (int k = 1; k + 1 < n; ++k) {
    if (t[k] != ' ' || !IsCjkOrAbove(t[k - 1])) continue;
    int j = k;
    while (j < n && t[j] == ' ') ++j;
    if (j < n && IsCjkOrAbove(t[j])) n = Cut(r, slot, n, k, j);
  }
  return n;
}

}  // namespace

/*
 * TrimChineseCompanyEnds
 *   result   the result record
 * Notes:
 *   1. 公司 ends a Chinese company name. What the line holds after it is
 *      what its cuts left over: the right half of 司 read as 司 again, a
 *      speck or the card's edge read as l or ')'. A longer tail, or a
 *      Chinese character other than 司, may be the name's own ending and
 *      stays.
 *   2. A mark printed before the name is read as a character with a
 *      bracket ("匚)") or as a unit apart ("延 青岛"): a ')' among the first
 *      two units that closes nothing, and one unit followed by a blank,
 *      go with what stands before them.
 *   3. A Chinese company name has no blanks; a wide gap between two of its
 *      characters (a Kai face's loose pairs) is read as one.
 *   4. A logo printed before the name and read as one unit ("口安达", "0佳信")
 *      stands apart from it by more than twice the usual gap between the
 *      name's characters (and a quarter of their width), and is taller or
 *      shorter than they are by an eighth: it goes too. A character of the
 *      name itself is of the others' height.
 */
void TrimChineseCompanyEnds(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const uint16_t* t = result->text[i];
    int n = SlotTextLength(result, i);
    bool company = false;
    for (int k = 0; k + 1 < n; ++k) company = company || (t[k] == kGong && t[k + 1] == kSi);
    if (!company) continue;
    n = TrimTail(result, i, n);
    n = TrimHead(result, i, n);
    JoinCjkRuns(result, i, n);
  }
}

}  // namespace engine
