// mobile_hyphens.cpp: an eleven-digit mobile regrouped 3-4-4.
//
//   int   RegroupMobileHyphens()

#include "engine/fields/second_pass/mobile_hyphens.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kMobileDigits = 11;

// Whether slot text t[0 .. n) is a domestic mobile with misplaced hyphens:
// eleven digits opening with 1, one to three hyphens between digits, and not
// the hyphens after the third and seventh digits (notes 2 and 3).
bool HoldsMisgroupedMobile(const uint16_t* t, int n) {
  int digits = 0;
  int hyphens = 0;
  bool grouped = true;
  for (int k = 0; k < n; ++k) {
    if (IsDigit(t[k])) {
      ++digits;
    } else if (t[k] == '-') {
      if (k == 0 || k + 1 >= n || !IsDigit(t[k - 1]) || !IsDigit(t[k + 1])) return false;
      ++hyphens;
      grouped = grouped && (digits == 3 || digits == 7);
    } else {
      return false;
    }
  }
  const bool rightlyGrouped = grouped && hyphens == 2;
  return digits == kMobileDigits && t[0] == '1' && hyphens >= 1 && hyphens <= 3 && !rightlyGrouped;
}

// Rewrites slot i as its eleven digits grouped 3-4-4; each digit keeps its
// score and box, a hyphen takes the box of the digit before it.
void Regroup(RecognitionResult* r, int i, int n) {
  uint16_t text[kMobileDigits];
  uint8_t info[kMobileDigits];
  SlotRect rect[kMobileDigits];
  int d = 0;
  for (int k = 0; k < n; ++k) {
    if (!IsDigit(r->text[i][k])) continue;
    text[d] = r->text[i][k];
    info[d] = r->charInfo[i][k];
    rect[d] = r->charRect[i][k];
    ++d;
  }
  int out = 0;
  for (int k = 0; k < kMobileDigits; ++k) {
    if (k == 3 || k == 7) {
      r->text[i][out] = '-';
      r->charInfo[i][out] = info[k - 1];
      r->charRect[i][out] = rect[k - 1];
      ++out;
    }
    r->text[i][out] = text[k];
    r->charInfo[i][out] = info[k];
    r->charRect[i][out] = rect[k];
    ++out;
  }
  for (int k = out; k < kSlotTextUnits; ++k) r->text[i][k] = 0;
}

}  // namespace

int RegroupMobileHyphens(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintMobile) continue;
    const int n = SlotTextLength(result, i);
    if (!HoldsMisgroupedMobile(result->text[i], n)) continue;
    Regroup(result, i, n);
    ++changed;
  }
  return changed;
}

}  // namespace engine
