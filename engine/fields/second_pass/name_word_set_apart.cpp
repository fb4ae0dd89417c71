// name_word_set_apart.cpp: a word set apart from a Latin name, cut off, and
// a word the reading cut in two, joined.

#include "engine/fields/second_pass/name_word_set_apart.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_name_parts.h"

namespace engine {

namespace {

constexpr int kMostApartWords = 8;

// The words of slot s: first[w] and last[w] are the positions of word w's
// first and last units. Returns their number, or 0 for more than kMostApartWords.
int WordsOfName(const RecognitionResult* r, int s, int* first, int* last) {
  const uint16_t* t = r->text[s];
  const int n = SlotTextLength(r, s);
  int words = 0;
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    if (k >= n) break;
    if (words == kMostApartWords) return 0;
    first[words] = k;
    while (k < n && t[k] != ' ') ++k;
    last[words++] = k - 1;
  }
  return words;
}

// The blank between word w and word w + 1, or -1 when a letter beside it has
// no box.
int BlankAfterNameWord(const RecognitionResult* r, int s, const int* first, const int* last, int w) {
  const SlotRect& a = r->charRect[s][last[w]];
  const SlotRect& b = r->charRect[s][first[w + 1]];
  if (a.w <= 0 || b.w <= 0) return -1;
  const int blank = b.x - (a.x + a.w);
  return blank > 0 ? blank : 0;
}

// Keeps units [from, to) of slot s, and its box over them.
void KeepNameUnits(RecognitionResult* r, int s, int from, int to) {
  for (int k = 0; k < kSlotTextUnits; ++k) {
    const int q = from + k;
    const bool kept = q < to;
    r->text[s][k] = kept ? r->text[s][q] : 0;
    r->charInfo[s][k] = kept ? r->charInfo[s][q] : 0;
    r->charRect[s][k] = kept ? r->charRect[s][q] : SlotRect{};
  }
  const SlotRect& a = r->charRect[s][0];
  const SlotRect& b = r->charRect[s][to - from - 1];
  if (a.w > 0 && b.w > 0 && b.x + b.w > a.x) {
    r->rect[s].x = a.x;
    r->rect[s].w = b.x + b.w - a.x;
  }
}

// Whether units [from, to) of slot s are letters only.
bool LettersOnly(const RecognitionResult* r, int s, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (!IsLatinLetter(r->text[s][k])) return false;
  }
  return true;
}

// The words of slot s (as WordsOfName) and blanks[w], the blank after word
// w. Returns their number, or 0 for a Chinese slot, fewer than three words or
// a blank without a letter's box beside it.
int MeasuredNameWords(const RecognitionResult* r, int s, int* first, int* last, int* blanks) {
  if (AnyCjkOrAbove(r->text[s], SlotTextLength(r, s))) return 0;
  const int words = WordsOfName(r, s, first, last);
  if (words < 3) return 0;
  for (int w = 0; w + 1 < words; ++w) {
    blanks[w] = BlankAfterNameWord(r, s, first, last, w);
    if (blanks[w] < 0) return 0;
  }
  return words;
}

void CutApartWord(RecognitionResult* r, int s) {
  int first[kMostApartWords], last[kMostApartWords], blanks[kMostApartWords];
  const int words = MeasuredNameWords(r, s, first, last, blanks);
  if (words == 0) return;
  // The widest blank other than blank `except`, at least 1.
  auto widestOther = [&](int except) {
    int widest = 1;
    for (int w = 0; w + 1 < words; ++w) {
      if (w != except && blanks[w] > widest) widest = blanks[w];
    }
    return widest;
  };
  if (blanks[0] >= 3 * widestOther(0)) {
    KeepNameUnits(r, s, first[1], last[words - 1] + 1);
  } else if (blanks[words - 2] >= 3 * widestOther(words - 2)) {
    KeepNameUnits(r, s, first[0], last[words - 2] + 1);
  } else {
    return;
  }
  WriteLatinNameParts(r, s);
}

// Whether word w of slot s is one letter followed by two blanks or more: an
// initial whose stop was read as a blank.
bool IsInitialWithBlankStop(const RecognitionResult* r, int s, const int* first, const int* last, int w) {
  const int k = last[w];
  return first[w] == k && k + 2 < kSlotTextUnits && r->text[s][k + 1] == ' ' && r->text[s][k + 2] == ' ';
}

// Note 2: the narrowest blank between two words of letters, under half of
// every other, cuts one word in two.
void JoinCutWord(RecognitionResult* r, int s) {
  int first[kMostApartWords], last[kMostApartWords], blanks[kMostApartWords];
  const int words = MeasuredNameWords(r, s, first, last, blanks);
  if (words == 0) return;
  int narrow = 0;
  for (int w = 1; w + 1 < words; ++w) {
    if (blanks[w] < blanks[narrow]) narrow = w;
  }
  for (int w = 0; w + 1 < words; ++w) {
    if (w != narrow && 2 * blanks[narrow] >= blanks[w]) return;
  }
  if (!LettersOnly(r, s, first[narrow], last[narrow] + 1) ||
      !LettersOnly(r, s, first[narrow + 1], last[narrow + 1] + 1)) {
    return;
  }
  if (IsInitialWithBlankStop(r, s, first, last, narrow) || IsInitialWithBlankStop(r, s, first, last, narrow + 1)) {
    return;  // note 3
  }
  RemoveSlotUnits(r, s, last[narrow] + 1, first[narrow + 1] - last[narrow] - 1);
  WriteLatinNameParts(r, s);
}

}  // namespace

/*
 * CutWordSetApartFromName
 * See the header.
 */
void CutWordSetApartFromName(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (i != 1 && i != 2 && result->FieldCode[i] == kHintName) CutApartWord(result, i);
  }
}

/*
 * JoinNameWordCutInTwo
 * See the header.
 */
void JoinNameWordCutInTwo(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (i != 1 && i != 2 && result->FieldCode[i] == kHintName) JoinCutWord(result, i);
  }
}

}  // namespace engine
