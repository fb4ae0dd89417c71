// mobile_hyphens.cpp: the printed 3-4-4 shape of a domestic mobile restored.
//
//   int   RegroupMobileHyphens()
//   int   RestoreMobileLeadingOne()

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

// Whether slot text t[0 .. n) reads "dd-dddd-dddd" opening with 3 to 9.
bool HoldsMobileWithoutItsOne(const uint16_t* t, int n) {
  if (n != 12 || t[0] < '3' || t[0] > '9') return false;
  for (int k = 0; k < n; ++k) {
    const bool hyphen = k == 2 || k == 7;
    if (hyphen ? t[k] != '-' : !IsDigit(t[k])) return false;
  }
  return true;
}

// Slot i's text of n units with a '1' in front; its score and box stay those
// of the digit after it.
void PutLeadingOne(RecognitionResult* r, int i, int n) {
  for (int k = n; k > 0; --k) {
    r->text[i][k] = r->text[i][k - 1];
    r->charInfo[i][k] = r->charInfo[i][k - 1];
    r->charRect[i][k] = r->charRect[i][k - 1];
  }
  r->text[i][0] = '1';
  r->text[i][n + 1] = 0;
}

// Rewrites every mobile slot (code 6) whose text holds() by rewrite();
// returns the slots rewritten.
int RewriteMobileSlots(RecognitionResult* result, bool (*holds)(const uint16_t*, int),
                       void (*rewrite)(RecognitionResult*, int, int)) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintMobile) continue;
    const int n = SlotTextLength(result, i);
    if (!holds(result->text[i], n)) continue;
    rewrite(result, i, n);
    ++changed;
  }
  return changed;
}

}  // namespace

int RegroupMobileHyphens(RecognitionResult* result) {
  return RewriteMobileSlots(result, HoldsMisgroupedMobile, Regroup);
}

int RestoreMobileLeadingOne(RecognitionResult* result) {
  return RewriteMobileSlots(result, HoldsMobileWithoutItsOne, PutLeadingOne);
}

}  // namespace engine
