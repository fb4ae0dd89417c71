// name_word_stray_marks.cpp: specks inside the words of a Latin name.

#include "engine/fields/second_pass/name_word_stray_marks.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_name_parts.h"

namespace engine {

namespace {

bool IsSpeckMark(uint16_t c) { return c == ' ' || c == '.' || c == ','; }

// Shifts text, charInfo and charRect together, so each letter keeps its own score and box; n is
// the length before the cut.
void RemoveSpeckUnits(RecognitionResult* r, int s, int from, int count, int n) {
  for (int j = from; j + count < n; ++j) {
    r->text[s][j] = r->text[s][j + count];
    r->charInfo[s][j] = r->charInfo[s][j + count];
    r->charRect[s][j] = r->charRect[s][j + count];
  }
  for (int j = n - count; j < n; ++j) r->text[s][j] = 0;
}

bool JoinSpeckedWords(RecognitionResult* r, int s) {
  uint16_t* t = r->text[s];
  int n = SlotTextLength(r, s);
  for (int k = 0; k < n; ++k) {
    // One unit beyond ASCII leaves the whole slot as read.
    if (t[k] >= 0x80) return false;
  }
  bool joined = false;
  int run = 0;  // letters just before k
  for (int k = 0; k < n;) {
    if (IsLatinLetter(t[k])) {
      ++run;
      ++k;
      continue;
    }
    int e = k, blanks = 0, marks = 0;
    for (; e < n && IsSpeckMark(t[e]); ++e) (t[e] == ' ' ? blanks : marks) += 1;
    // A lone blank is an ordinary word space, so "Jane de" stays, and a run of one letter is an
    // initial.
    if (run >= 2 && e < n && IsLowerLatin(t[e]) && (marks > 0 || blanks >= 2)) {
      RemoveSpeckUnits(r, s, k, e - k, n);
      n -= e - k;
      joined = true;
      // k now stands on the small letter and run is kept: "Qu. oc" loses two units at k = 2, n
      // falls from 6 to 4, and a later speck in "Quoc" would still count its letters.
      continue;  // the run goes on into the word's rest
    }
    run = 0;
    // Steps over a kept stretch, or over one other unit such as a hyphen, so the loop always
    // advances.
    k = e > k ? e : k + 1;
  }
  return joined;
}

}  // namespace

/*
 * JoinNameWordsAtSpecks
 * See the header.
 */
void JoinNameWordsAtSpecks(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    // The parts are rewritten only after a join; slots 1 and 2 hold those parts.
    if (result->FieldCode[i] == kHintName && i != 1 && i != 2 && JoinSpeckedWords(result, i)) WriteLatinNameParts(result, i);
  }
}

}  // namespace engine
