// latin_title.cpp: the job title of a card printed in Latin letters.
//
//   Tests
//     bool  LooksLikeLatinTitle(), SpellsLatinTitle(), NamesCompanyUnit()
//   Choice
//     void  PreferLatinTitle()

#include "engine/fields/second_pass/latin_title.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_company_lines.h"
#include "engine/fields/second_pass/latin_title_squeezed.h"
#include "engine/fields/second_pass/latin_title_words.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/second_pass/word_score_cache.h"

namespace engine {

namespace {

bool HasDigit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsDigit(t[k])) return true;
  }
  return false;
}

// Head words of English titles the shared title table lacks.
constexpr const char* kMoreHeadWords[] = {"architect", "analyst", "partner", "chief", "founder", "accountant",
                                          "developer", "coordinator", "principal"};

// Whether word (n letters, any case) can end an English job title: a word of
// the shared title table or one of kMoreHeadWords.
bool IsTitleHeadWord(const uint16_t* word, int n) {
  if (IsLatinTitleKeyword(word, n)) return true;
  for (const char* entry : kMoreHeadWords) {
    int k = 0;
    while (k < n && entry[k] != 0 && ToLowerLatin(word[k]) == static_cast<uint16_t>(entry[k])) ++k;
    if (k == n && entry[k] == 0) return true;
  }
  return false;
}

// Last words that name a unit of a company, not a post ("Head Office",
// "Sales Department", "IT Solutions Division").
constexpr const char* kUnitWords[] = {"office", "department", "dept", "division", "branch", "section", "group"};

// Whether word (small letters) is entry.
bool SameWord(const char* entry, const std::vector<uint16_t>& word) {
  return word.size() == std::strlen(entry) && std::equal(word.begin(), word.end(), entry);
}

// Whether word is one of kUnitWords.
bool IsUnitWord(const char* word) {
  for (const char* entry : kUnitWords) {
    if (std::strcmp(entry, word) == 0) return true;
  }
  return false;
}

// Letters printed so close that small print reads them as one unit ("Ofnce",
// "Omce" for "Office").
constexpr const char* kLigatureLetters[] = {"fi", "ffi", "ff", "fl"};

// Whether word (small letters) is entry misread a little: one
// letter off when both have four letters or more ("Depl", "GJOUP",
// "Seclion"), or one unit read for a ligature's letters ("Ofnce").
bool MisreadUnitWord(const std::vector<uint16_t>& word, const char* entry) {
  const std::vector<uint16_t> want(entry, entry + std::strlen(entry));
  const int n = static_cast<int>(word.size()), m = static_cast<int>(want.size());
  if (n >= 4 && m >= 4 && TextEditDistance(word.data(), n, want.data(), m) <= 1) return true;
  for (int k = 0; k < n; ++k) {
    for (const char* letters : kLigatureLetters) {
      std::vector<uint16_t> w(word.begin(), word.begin() + k);
      w.insert(w.end(), letters, letters + std::strlen(letters));
      w.insert(w.end(), word.begin() + k + 1, word.end());
      if (w == want) return true;
    }
  }
  return false;
}

// Whether the text's last word (letters, any case) is one of kUnitWords, or
// one misread a little (MisreadUnitWord) that is no title word ("Officer").
bool EndsInUnitWord(const uint16_t* t, int n) {
  int e = n;
  while (e > 0 && !IsLatinLetter(t[e - 1])) --e;
  int b = e;
  while (b > 0 && IsLatinLetter(t[b - 1])) --b;
  if (e == b) return false;
  std::vector<uint16_t> word;
  for (int k = b; k < e; ++k) word.push_back(ToLowerLatin(t[k]));
  for (const char* entry : kUnitWords) {
    if (SameWord(entry, word)) return true;
  }
  // a word nearer another title word is that word ("Officer", "Offcer")
  const char* near = NearestLatinTitleWord(word.data(), e - b);
  if (IsTitleHeadWord(word.data(), e - b) || (near != nullptr && !IsUnitWord(near))) return false;
  for (const char* entry : kUnitWords) {
    if (MisreadUnitWord(word, entry)) return true;
  }
  return false;
}

// Whether the slot's text is Latin letters, blanks and marks only.
bool LatinOnly(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool NamesCompanyUnit(const uint16_t* text, int n) {
  return text != nullptr && n > 0 && LatinOnly(text, n) && EndsInUnitWord(text, n);
}

namespace {

// Whether c separates two words of a title.
bool TitleWordGap(uint16_t c) { return c == ' ' || c == ',' || c == '&' || c == '/'; }

}  // namespace

/*
 * SpellsLatinTitle
 *   text, n   the slot text and its length
 * Notes:
 *   1. A title misread a letter or two per word ("Country Man.ager", "Software
 *      Akhitect") fails LooksLikeLatinTitle; read word by word through the
 *      title words it is near, it still ends in a title's head word.
 *   2. Every word must be near a title word (or be "and"): a department or
 *      a company holds words of other kinds. A stop between two small
 *      letters is a speck inside a word; any other stop parts two words, and
 *      so does a capital after a small letter (a blank lost).
 */
bool SpellsLatinTitle(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int words = 0;
  const char* last = nullptr;
  for (int k = 0; k < n;) {
    if (TitleWordGap(text[k]) || text[k] == '.') {
      ++k;
      continue;
    }
    if (!IsLatinLetter(text[k])) return false;
    uint16_t w[kSlotTextUnits];
    int m = 0;
    for (; k < n && m < kSlotTextMax; ++k) {
      if (m > 0 && IsUpperLatin(text[k]) && IsLowerLatin(w[m - 1])) break;  // "ManagingDirector"
      if (IsTitleWordUnit(text, n, k)) {  // "Office M8nager"
        w[m++] = text[k];
      } else if (!(text[k] == '.' && IsLowerLatin(w[m - 1]) && k + 1 < n && IsLowerLatin(text[k + 1]))) {
        break;
      }
    }
    const bool isAnd = m == 3 && ToLowerLatin(w[0]) == 'a' && ToLowerLatin(w[1]) == 'n' && ToLowerLatin(w[2]) == 'd';
    last = isAnd ? nullptr : NearestLatinTitleWord(w, m);
    if (last == nullptr && !isAnd) return false;
    ++words;
  }
  if (words < 1 || words > 5 || last == nullptr) return false;
  uint16_t head[kSlotTextUnits];
  int h = 0;
  for (; last[h] != 0 && h < kSlotTextMax; ++h) head[h] = static_cast<uint16_t>(last[h]);
  return IsTitleHeadWord(head, h);
}

/*
 * LooksLikeLatinTitle
 *   text, n   the slot text and its length
 * Notes:
 *   1. The title's head word ends it in English ("Assistant Manager", "Board
 *      Director", "President and CEO"); a department names its unit last
 *      ("Finance Section") and is no title.
 *   2. Words hold letters only, with '&' or a comma between them at most; a
 *      digit, an '@' or a stop inside a word rules the text out.
 *   3. The head words are the shared title table's and a few English ones it
 *      lacks (Architect, Analyst, Partner, Chief, ...).
 */
bool LooksLikeLatinTitle(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int words = 0, lastStart = -1, lastEnd = -1;
  for (int k = 0; k < n;) {
    const uint16_t c = text[k];
    if (c == ' ' || c == ',' || c == '&') {
      ++k;
      continue;
    }
    if (!IsLatinLetter(c)) return false;
    const int start = k;
    while (k < n && IsLatinLetter(text[k])) ++k;
    ++words;
    lastStart = start;
    lastEnd = k;
  }
  return words >= 1 && words <= 5 && IsTitleHeadWord(text + lastStart, lastEnd - lastStart);
}

/*
 * PreferLatinTitle
 *   result   the result record
 * Notes:
 *   1. Set small near the name, a title is often left a note, or taken for
 *      a line of the address when it stands beside it; an address line has
 *      a number somewhere, a title none.
 *   2. Only the first such slot becomes the title; a card with a title keeps
 *      it.
 *   3. Failing an exact title, the first note spelled as a title a letter or
 *      two off (SpellsLatinTitle) is taken; SpellLatinTitleWords then mends
 *      its words.
 *      Failing that, the first note whose letters spell a title's words a
 *      few letters off, blanks lost or misplaced (ReadSqueezedLatinTitle),
 *      is taken, written as those words ("Chferrechnology Qffcer").
 *   4. A title slot of Latin text ending in a word that names a unit of the
 *      company ("Head Office", "Sales Department", "IT Solutions Division")
 *      holds no post: the first step took it by its title words (Head,
 *      Office, Sales). It becomes a note when another title slot or a note
 *      can be the title; otherwise the first such slot stays the title, the
 *      others notes. So does one holding
 *      a digit that does not spell a title ("chi. AlomaAnnex2OF", a piece of
 *      an address line with its floor); a digit misread inside a title word
 *      ("Office M8nager") still spells one. Such a slot is never taken back
 *      as the title from the notes, nor is a note naming a unit ("Quality
 *      Assurance Dept" ends in a word of the shared title table).
 *   5. A title set in the company's block may be typed as a second company
 *      line ("Sample Corp." and "COUNTRY MANAGER"). A company slot that looks
 *      like a title and does not end in a company word is taken as the title
 *      too, when another company slot ends in one and stays the company.
 *   6. A logo's brand set beside the name ("Acme Star" beside the company
 *      line "Acme Star Trading Co., Ltd.") may be typed as the title by its
 *      place. A title slot whose words open a longer company line
 *      (OpensLongerCompanyLine), and that does not look like a title, holds
 *      no post either and goes as note 4 says.
 */
namespace {

// Note 5: company slot i is a spare line of the company's block that another
// company slot, ending in a company word, can stand without.
bool IsSpareCompanySlot(const RecognitionResult* result, int count, int i) {
  if (result->FieldCode[i] != kHintCompany || EndsWithCompanyWord(result->text[i], SlotTextLength(result, i))) {
    return false;
  }
  for (int k = 0; k < count; ++k) {
    if (k != i && result->FieldCode[k] == kHintCompany &&
        EndsWithCompanyWord(result->text[k], SlotTextLength(result, k))) {
      return true;
    }
  }
  return false;
}

// The first note (or address without a digit) that looks like a title, else
// the first note spelled as one, becomes the title; returns whether one did.
bool TakeTitleFromNotes(RecognitionResult* result, int count, const bool* noPost) {
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    const int n = SlotTextLength(result, i);
    if (noPost[i] || NamesCompanyUnit(result->text[i], n)) continue;  // "Sales Dept": "dept" is in the title table
    if (code != kNoteFieldCode && !(code == kHintAddress && !HasDigit(result->text[i], n)) &&
        !IsSpareCompanySlot(result, count, i)) {
      continue;
    }
    if (LooksLikeLatinTitle(result->text[i], n)) {
      result->FieldCode[i] = kHintTitle;
      return true;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || noPost[i]) continue;
    if (SpellsLatinTitle(result->text[i], SlotTextLength(result, i))) {
      result->FieldCode[i] = kHintTitle;
      return true;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || noPost[i]) continue;
    if (WriteSqueezedLatinTitle(result, i)) return true;
  }
  return false;
}

}  // namespace

/*
 * WriteSqueezedLatinTitle
 * See the header.
 */
bool WriteSqueezedLatinTitle(RecognitionResult* result, int i) {
  if (result == nullptr || i < 0 || i >= kResultSlots) return false;
  uint16_t title[2 * kSqueezedTitleMaxUnits + 5];
  int length = 0;
  const int n = SlotTextLength(result, i);
  if (n <= 0 || !ReadSqueezedLatinTitle(result->text[i], n, title, &length) || length > kSlotTextMax) return false;
  for (int k = 0; k < length; ++k) {
    const int from = k < n ? k : n - 1;  // an added unit takes the last unit's box
    result->charRect[i][k] = result->charRect[i][from];
    result->charInfo[i][k] = result->charInfo[i][from];
    result->text[i][k] = title[k];
  }
  for (int k = length; k < kSlotTextUnits; ++k) result->text[i][k] = 0;
  result->FieldCode[i] = kHintTitle;
  return true;
}

void PreferLatinTitle(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  bool unit[kResultSlots] = {};
  bool anyUnit = false;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle || result->text[i][0] == 0) continue;
    const int n = SlotTextLength(result, i);
    const uint16_t* t = result->text[i];
    unit[i] = NamesCompanyUnit(t, n) || (LatinOnly(t, n) && HasDigit(t, n) && !SpellsLatinTitle(t, n)) ||  // note 4
              (!LooksLikeLatinTitle(t, n) && OpensLongerCompanyLine(result, i));  // note 6
    anyUnit = anyUnit || unit[i];
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintTitle && result->text[i][0] != 0 && !unit[i]) {
      for (int k = 0; k < count; ++k) {
        if (unit[k]) result->FieldCode[k] = kNoteFieldCode;
      }
      return;
    }
  }
  for (int k = 0; k < count; ++k) {
    if (unit[k]) result->FieldCode[k] = kNoteFieldCode;
  }
  if (TakeTitleFromNotes(result, count, unit) || !anyUnit) return;
  for (int k = 0; k < count; ++k) {
    if (!unit[k]) continue;
    result->FieldCode[k] = kHintTitle;  // no post found: the first unit stays, the others stay notes
    return;
  }
}

}  // namespace engine
