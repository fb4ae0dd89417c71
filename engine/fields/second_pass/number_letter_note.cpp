// number_letter_note.cpp: a note of small letters after a number, found by
// the heights of the letters read as digits.
//
//   int  LetterNoteStart()

#include "engine/fields/second_pass/number_letter_note.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Digits that give the number's reference edges, and that the number holds
// before a note can begin.
constexpr int kReferenceDigits = 7;
// Units standing off the digits a note holds at least.
constexpr int kMinStandingOff = 3;

// A straight edge over the columns: y = at + slope * x.
struct Edge {
  double at = 0;
  double slope = 0;
  double At(double x) const { return at + slope * x; }
};

// The least-squares line through the n points (x[k], y[k]).
Edge FitEdge(const double* x, const double* y, int n) {
  double mx = 0, my = 0;
  for (int k = 0; k < n; ++k) mx += x[k], my += y[k];
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0;
  for (int k = 0; k < n; ++k) sxy += (x[k] - mx) * (y[k] - my), sxx += (x[k] - mx) * (x[k] - mx);
  Edge e;
  e.slope = sxx > 0 ? sxy / sxx : 0;
  e.at = my - e.slope * mx;
  return e;
}

// The digits' low and high edges (a slanted or tilted line's run at a
// slope) and their median height.
struct DigitEdges {
  Edge low;
  Edge high;
  int height;
};

double Centre(const SlotRect& box) { return box.x + box.w / 2.0; }

bool IsMarkOrBlank(uint16_t c) { return c == ' ' || c == '.' || c == ',' || c == '-'; }

// Whether the unit's box has an edge a quarter of the digits' height inside
// theirs (function note 2).
bool StandsOff(const SlotRect& box, const DigitEdges& e) {
  if (box.h <= 0) return false;
  const double quarter = e.height / 4.0;
  const double x = Centre(box);
  return std::abs(box.y - e.low.At(x)) >= quarter || std::abs(box.y + box.h - e.high.At(x)) >= quarter;
}

// Whether the unit's box reaches past both the digits' edges by a tenth of
// their height (a bracket's ink).
bool ReachesPastBoth(const SlotRect& box, const DigitEdges& e) {
  const double tenth = std::max(1.0, e.height / 10.0);
  const double x = Centre(box);
  return box.h > 0 && box.y <= e.low.At(x) - tenth && box.y + box.h >= e.high.At(x) + tenth;
}

}  // namespace

int LetterNoteStart(const RecognitionResult* r, int s) {
  if (r == nullptr || s < 0 || s >= r->count || s >= kResultSlots) return -1;
  if (!IsNumberField(r->FieldCode[s])) return -1;
  const uint16_t* t = r->text[s];
  const SlotRect* boxes = r->charRect[s];
  const int length = SlotTextLength(r, s);
  double xs[kReferenceDigits], lows[kReferenceDigits], highs[kReferenceDigits];
  int heights[kReferenceDigits];
  int digits = 0, afterNumber = -1;
  for (int i = 0; i < length && digits < kReferenceDigits; ++i) {
    if (t[i] >= kFirstCjk) return -1;
    if (!IsDigit(t[i]) || boxes[i].h <= 0) continue;
    xs[digits] = Centre(boxes[i]);
    lows[digits] = boxes[i].y;
    highs[digits] = boxes[i].y + boxes[i].h;
    heights[digits] = boxes[i].h;
    if (++digits == kReferenceDigits) afterNumber = i + 1;
  }
  if (afterNumber < 0) return -1;
  std::nth_element(heights, heights + digits / 2, heights + digits);
  const DigitEdges edges{FitEdge(xs, lows, digits), FitEdge(xs, highs, digits), heights[digits / 2]};
  // Function note 1: figures of one height (old-style ones vary) or none.
  const double eighth = std::max(1.0, edges.height / 8.0);
  for (int k = 0; k < digits; ++k) {
    if (std::abs(lows[k] - edges.low.At(xs[k])) > eighth || std::abs(highs[k] - edges.high.At(xs[k])) > eighth) {
      return -1;
    }
  }
  // The first word after the reference digits holding a unit standing off.
  int wordStart = -1;
  for (int i = afterNumber, start = afterNumber; i < length; ++i) {
    if (t[i] >= kFirstCjk) return -1;
    if (t[i] == ' ') {
      start = i + 1;
      continue;
    }
    if (!IsMarkOrBlank(t[i]) && StandsOff(boxes[i], edges)) {
      wordStart = start;
      break;
    }
  }
  if (wordStart < 0) return -1;
  int standing = 0, units = 0;
  for (int i = wordStart; i < length; ++i) {
    if (t[i] >= kFirstCjk) return -1;
    if (IsMarkOrBlank(t[i])) continue;
    ++units;
    standing += StandsOff(boxes[i], edges) ? 1 : 0;
  }
  if (standing < kMinStandingOff || 2 * standing < units) return -1;
  // A bracket right before the word opens the note.
  int before = wordStart - 1;
  while (before >= afterNumber && t[before] == ' ') --before;
  if (before >= afterNumber && (t[before] == '(' || ReachesPastBoth(boxes[before], edges))) return before;
  return wordStart;
}

}  // namespace engine
