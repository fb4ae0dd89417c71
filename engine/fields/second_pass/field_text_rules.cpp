// Text rules of the field-text finishing: repairs of a finished line's text.
//
//   int   CheckPhoneDigits()
//   void  DropBracketedNote()
//   bool  KeepsLatinPunctuation()
//   void  SplitLetterDigitRuns()
//   void  JoinSingleLetters()
//   void  LowerLookalikeCapitalRuns()
//   void  JoinSplitWords()
//   void  CloseUpHyphens()
//   int   CheckLatinWords()
//   bool  CollapseSpaces(), CollapseHyphens()
//   void  FixCompanyTail()

#include <algorithm>
#include <cstring>

#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

void RemoveAt(uint16_t* text, int* length, int i) {
  for (int k = i; k + 1 < *length; ++k) text[k] = text[k + 1];
  --*length;
  text[*length] = 0;
}

bool InsertAt(uint16_t* text, int* length, int i, uint16_t unit) {
  if (*length >= kLineTextUnits) return false;
  for (int k = *length; k > i; --k) text[k] = text[k - 1];
  text[i] = unit;
  ++*length;
  return true;
}

bool CollapsePairs(uint16_t* text, int* length, uint16_t unit) {
  bool removed = false;
  int i = 0;
  while (i + 1 < *length) {
    if (text[i] == unit && text[i + 1] == unit) {
      RemoveAt(text, length, i);
      removed = true;
    }
    ++i;
  }
  return removed;
}

}  // namespace

/*
 * CheckPhoneDigits
 *   text, length   the phone text (changed in place)
 *   start          receives where the number began in the input (may be null)
 * Returns 0 when fewer than 3/5 of the units are phone characters, -1 when
 * fewer than 6 digits remain, else 1.
 * Notes:
 *   1. Look-alikes of digits are read as digits (S 8, I l 1, O 0); marks
 *      between numbers become '-' or spaces; the number starts at its first
 *      pair of digits (a leading '+' kept).
 *   2. A leading '+' and one digit standing apart ("+1 (206) 535-6320",
 *      "+7 495 ...") are a country code of one digit, not a stray mark
 *      before the number: the number starts at the '+'. Started at the
 *      first pair of digits, North American numbers lost their "+1".
 *   3. One digit in brackets ahead of the number's first pair of digits
 *      ("(6) 5333-1925": an area code of one digit whose country code was
 *      not read) is the number's own: the number starts at that digit.
 *      Started at the first pair, it lost it.
 */
int CheckPhoneDigits(uint16_t* text, int* length, int* start) {
  if (start != nullptr) *start = 0;
  if (text == nullptr || length == nullptr) return -1;
  int L = std::clamp(*length, 0, kLineTextUnits);
  int phone = 0;
  for (int i = 0; i < L; ++i) {
    const uint16_t c = text[i];
    if (IsDigit(c) || c == '(' || c == ')' || c == '+' || c == '-') ++phone;
  }
  if (phone < 3 * L / 5) return 0;
  // note 3: a lone digit in brackets before any pair of digits ("(6)")
  int loneAreaDigit = -1;
  for (int i = 0; i + 3 < L; ++i) {
    const uint16_t c = text[i];
    if (c == '(' && IsDigit(text[i + 1]) && text[i + 2] == ')') {
      int k = i + 3;
      while (k < L && text[k] == ' ') ++k;
      if (k < L && IsDigit(text[k])) loneAreaDigit = i + 1;  // the number goes on after it
      break;
    }
    const bool loneDigit = IsDigit(c) && !IsDigit(text[i + 1]);  // "+1 (6) ..."
    if (c != ' ' && c != '+' && !loneDigit) break;
  }
  for (int i = 0; i < L; ++i) {
    uint16_t& c = text[i];
    switch (c) {
      case '(': case ',': case '.': case ':': case ';': case 'c':
        c = ' ';
        break;
      case 'S':
        c = '8';
        break;
      case '+':
        if (i > 0 && text[i - 1] != '%') c = ' ';
        break;
      case ')': case '*': case 'P': case 'p':
        c = '-';
        break;
      case 'I': case 'l':
        c = '1';
        break;
      case 'O':
        c = '0';
        break;
      default:
        break;
    }
  }
  int a = -1;
  for (int i = 0; i + 1 < L; ++i) {
    if (IsDigit(text[i]) && IsDigit(text[i + 1])) {
      a = i;
      break;
    }
  }
  if (a == 1) a = text[0] == '+' ? 0 : 1;
  // note 2: "+1 (206) ..." keeps its one-digit country code
  if (a > 2 && text[0] == '+' && IsDigit(text[1]) && !IsDigit(text[2])) a = 0;
  if (a < 0) a = 0;
  // note 3: "(6) 5333-1925" keeps its one-digit area code
  if (loneAreaDigit >= 0 && loneAreaDigit < a) a = loneAreaDigit;
  for (int i = a; i < L; ++i) {
    uint16_t& c = text[i];
    if (c == '+' && i > 0 && text[i - 1] != ' ') {
      c = ' ';
    } else if (c != '+' && c != '-' && !IsDigit(c)) {
      c = ' ';
    }
  }
  std::memmove(text, text + a, static_cast<size_t>(L - a) * 2);
  L -= a;
  for (int i = L; i < kLineTextUnits && i < *length; ++i) text[i] = 0;
  *length = L;
  if (start != nullptr) *start = a;
  int digits = 0;
  for (int i = 0; i < L; ++i) {
    if (IsDigit(text[i])) ++digits;
  }
  return digits < 6 ? -1 : 1;
}

/*
 * DropBracketedNote
 *   text, length   the phone text (cut in place)
 * Notes:
 *   1. A note in brackets printed after a whole number ("(UK)", "(ext)",
 *      "(Home)") is read in the digit-minded number reading as a few digits
 *      and marks that would join the number. A bracket opened after eight
 *      digits or more, closed at the line's end and holding fewer than six
 *      digits is such a note: the text ends before it. A bracket before the
 *      digits ("(010)") or inside the number ("+44 (0) 20") is the number's
 *      own, and one holding a whole number of its own is kept.
 */
void DropBracketedNote(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return;
  int n = std::clamp(*length, 0, kLineTextUnits);
  while (n > 0 && text[n - 1] == ' ') --n;
  if (n == 0 || text[n - 1] != ')') return;
  int digits = 0;
  for (int open = 0; open < n - 2; ++open) {
    if (IsDigit(text[open])) ++digits;
    if (text[open] != '(' || digits < 8) continue;
    int inside = 0;
    for (int k = open + 1; k < n; ++k) inside += IsDigit(text[k]) ? 1 : 0;
    if (inside >= 6) return;
    int end = open;
    while (end > 0 && text[end - 1] == ' ') --end;
    for (int k = end; k < *length; ++k) text[k] = 0;
    *length = end;
    return;
  }
}

/*
 * KeepsLatinPunctuation
 *   cjkMode  whether the line was read in the CJK mode
 *   f        its field code
 * Notes:
 *   1. On a Chinese card a '.' or ',' in such a line is most often a speck
 *      and a letter beside a digit a misread one, so they are blanked and
 *      split; a Latin card prints them ("Co., Ltd.", "4-3-6,Minamida",
 *      "Bldg.", "22nd Fl.", "5F") and needs them in its texts.
 */
bool KeepsLatinPunctuation(bool cjkMode, int f) {
  return !cjkMode && (f == kHintTitle || f == kHintCompany || f == kHintAddress || f == kHintUndecided);
}

/*
 * SplitLetterDigitRuns
 *   Inserts a space at aB, 9A, A9 and in ABc (before the B); text stays within
 *   200 units.
 */
void SplitLetterDigitRuns(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return;
  for (int i = 0; i + 1 < *length; ++i) {
    const uint16_t p = text[i], c = text[i + 1];
    bool split = (IsLowerLatin(p) && IsUpperLatin(c)) || (IsDigit(p) && IsLatinLetter(c)) ||
                 (IsLatinLetter(p) && IsDigit(c));
    if (!split && IsUpperLatin(p) && IsUpperLatin(c) && i + 2 < *length && IsLowerLatin(text[i + 2])) split = true;
    if (split && InsertAt(text, length, i + 1, ' ')) ++i;
  }
}

/*
 * JoinSingleLetters
 *   Removes the space after a one-unit word that is not a digit.
 */
void JoinSingleLetters(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return;
  int i = 1;
  while (i < *length) {
    const bool oneUnit = text[i - 1] != ' ' && (i == 1 || text[i - 2] == ' ');
    if (text[i] == ' ' && oneUnit && !IsDigit(text[i - 1])) {
      RemoveAt(text, length, i);
      continue;
    }
    ++i;
  }
}

/*
 * LowerLookalikeCapitalRuns
 * Notes:
 *   1. Capitals whose small letters differ from them only in size (C, K, O,
 *      S ...) are read by the height of their ink, which blurred small print
 *      makes unsure. A word that opens with two or more capitals and ends
 *      with two or more small letters ("COVentry") is a capitalised word when
 *      every capital after the first is such a look-alike: they become small.
 *   2. An initialism with a plural or a suffix keeps its capitals: one small
 *      letter after them ("CDs"), or a capital that is no look-alike
 *      ("CEOs", "PDFfile").
 */
void LowerLookalikeCapitalRuns(uint16_t* text, int length) {
  if (text == nullptr) return;
  int i = 0;
  while (i < length) {
    if (!IsLatinLetter(text[i])) {
      ++i;
      continue;
    }
    int end = i;
    while (end < length && IsLatinLetter(text[end])) ++end;
    int capitals = i;
    while (capitals < end && IsUpperLatin(text[capitals])) ++capitals;
    bool smallTail = end - capitals >= 2;
    for (int k = capitals; k < end && smallTail; ++k) smallTail = IsLowerLatin(text[k]);
    bool lookalikes = capitals - i >= 2;
    for (int k = i + 1; k < capitals && lookalikes; ++k) {
      lookalikes = std::strchr(kSizeCaseCapitals, static_cast<char>(text[k])) != nullptr;
    }
    if (smallTail && lookalikes) {
      for (int k = i + 1; k < capitals; ++k) text[k] = ToLowerLatin(text[k]);
    }
    i = end;
  }
}

/*
 * JoinSplitWords
 *   text, length   the text (200 units at most) and its length
 *   latinLexicon   the Latin word list (null: nothing changes)
 * Notes:
 *   1. Two runs of letters with one space between them join when together
 *      they are a word of the list and at least one of them alone is not:
 *      a gap a little wider than the others inside a word ("Japa n",
 *      "Gener al Man ager") is read as a space. Two known words stay apart.
 *   2. Runs beside a digit or a mark ("5F", "Co.") are left as they are, and
 *      only runs of at least two letters together count.
 */
void JoinSplitWords(uint16_t* text, int* length, const Lexicon* latinLexicon) {
  if (text == nullptr || length == nullptr || latinLexicon == nullptr) return;
  auto known = [&](int from, int to) {  // letters [from, to)
    TinyString w;
    for (int k = from; k < to; ++k) w.push_back(text[k]);
    return LexiconContainsUpper(*latinLexicon, w) > 0;
  };
  auto letterRunEnd = [&](int from) {
    int k = from;
    while (k < *length && IsLatinLetter(text[k])) ++k;
    return k;
  };
  int i = 0;
  while (i < *length) {
    // A run of letters starting a word: at the text start or after a space.
    if (!IsLatinLetter(text[i]) || (i > 0 && text[i - 1] != ' ')) {
      ++i;
      continue;
    }
    const int aEnd = letterRunEnd(i);
    if (aEnd >= *length || text[aEnd] != ' ' || aEnd + 1 >= *length || !IsLatinLetter(text[aEnd + 1])) {
      i = aEnd + 1;
      continue;
    }
    const int bEnd = letterRunEnd(aEnd + 1);
    const bool bEndsWord = bEnd >= *length || text[bEnd] == ' ';
    if (bEndsWord && (!known(i, aEnd) || !known(aEnd + 1, bEnd))) {
      TinyString joined;
      for (int k = i; k < bEnd; ++k) {
        if (k != aEnd) joined.push_back(text[k]);
      }
      if (joined.length <= 30 && LexiconContainsUpper(*latinLexicon, joined) > 0) {
        RemoveAt(text, length, aEnd);
        continue;  // the joined word may take the next run too
      }
    }
    i = aEnd + 1;
  }
}

/*
 * CloseUpHyphens
 *   text, length   the text (200 units at most) and its length
 * Notes:
 *   1. A hyphen with a space on one side only is joined to both neighbours:
 *      the space is a gap beside a narrow mark read as a word break ("3 -5
 *      -21" is 3-5-21, "Sakai -shi" Sakai-shi, "174- 0063" 174-0063). A dash
 *      with spaces on both sides ("Sales - Asia") is a separator and stays.
 */
void CloseUpHyphens(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return;
  for (int i = 0; i < *length; ++i) {
    if (text[i] != '-') continue;
    const bool before = i > 0 && text[i - 1] == ' ';
    const bool after = i + 1 < *length && text[i + 1] == ' ';
    const bool wordBefore = i > 1 && before && text[i - 2] != ' ';
    const bool wordAfter = i + 2 < *length && after && text[i + 2] != ' ';
    if (before && !after && i + 1 < *length && wordBefore) {
      RemoveAt(text, length, i - 1);
      --i;
    } else if (after && !before && i > 0 && wordAfter) {
      RemoveAt(text, length, i + 1);
    }
  }
}

/*
 * CheckLatinWords
 * Returns 1 when the text reads as words of the list, else -1.
 * Notes:
 *   1. A single known word is enough; a short text needs two known words; a
 *      text of one unknown word, or with no known word, is not text.
 */
int CheckLatinWords(const uint16_t* text, int length, const Lexicon* latinLexicon) {
  if (text == nullptr) return -1;
  int words = 0, found = 0;
  TinyString word;
  auto close = [&]() {
    if (word.length == 0) return;
    ++words;
    if (latinLexicon != nullptr && LexiconContains(*latinLexicon, word) == 1) ++found;
    word = TinyString();
  };
  for (int i = 0; i < length && i < kLineTextUnits; ++i) {
    const uint16_t c = text[i];
    if (IsLatinLetter(c)) {
      word.push_back(IsLowerLatin(c) ? static_cast<uint16_t>(c - 'a' + 'A') : c);
    } else {
      close();
    }
  }
  close();
  if (words == 1 && found == 1) return 1;
  if ((length <= 10 && found < 2) || words < 2 || found == 0) return -1;
  return 1;
}

bool CollapseSpaces(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return false;
  return CollapsePairs(text, length, ' ');
}

bool CollapseHyphens(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return false;
  return CollapsePairs(text, length, '-');
}

/*
 * FixCompanyTail
 * Notes:
 *   1. The last group of units (up to two spaces back) is compared, read
 *      backwards, with "DTLOC"; a near match is a misread "CO LTD" and is
 *      rewritten from the start of the group to the end of the text.
 */
void FixCompanyTail(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr || *length <= 5) return;
  static const uint16_t kTarget[] = {'D', 'T', 'L', 'O', 'C', 0};
  uint16_t gathered[11] = {};
  int g = 0, spaces = 0, first = -1;
  for (int i = *length - 1; i >= 0 && g < 10; --i) {
    if (text[i] == ' ') {
      if (i == *length - 1) continue;
      ++spaces;
      if (spaces == 2) break;
      continue;
    }
    gathered[g++] = text[i];
    first = i;
  }
  if (first < 0) return;
  const int d = TextEditDistance(gathered, kTarget);
  if (!((spaces == 1 && d <= 1) || (spaces == 2 && d <= 2))) return;
  static const uint16_t kTail[] = {'C', 'O', ' ', 'L', 'T', 'D'};
  if (first + 6 > kLineTextUnits) return;
  for (int k = 0; k < 6; ++k) text[first + k] = kTail[k];
  for (int k = first + 6; k < *length; ++k) text[k] = 0;
  *length = first + 6;
}

}  // namespace engine
