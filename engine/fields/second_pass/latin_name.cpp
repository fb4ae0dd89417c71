// latin_name.cpp: the person's name of a card printed in Latin letters.
//
//   Test
//     bool  HoldsChineseName()
//     bool  HoldsLatinPlaceWord()
//     bool  LooksLikeLatinPersonName()
//     bool  SpellsChineseSurname()
//   Choice
//     void  PreferLatinPersonName()
//     void  AddEnglishNameOfChineseName()   with its family name mended from the surname

#include "engine/fields/second_pass/latin_name.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/common_name_words.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/english_name_refused.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/fields/second_pass/english_name_joined.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_name_misplaced.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/surname_pinyin.h"
#include "engine/recognition/text_containers.h"

namespace engine {

namespace {

// Upper-case letters or a lower-case 'l' standing for an 'I' among them.
bool CapitalsRun(const uint16_t* w, int n) {
  int capitals = 0;
  for (int k = 0; k < n; ++k) {
    if (IsUpperLatin(w[k])) {
      ++capitals;
    } else if (w[k] != 'l') {
      return false;
    }
  }
  return capitals >= 2 || (n == 1 && capitals == 1);
}

}  // namespace

/*
 * HoldsChineseName
 *   t, n   the text and its length
 * Returns true when the text is two to four Chinese characters and blanks
 * alone.
 */
bool HoldsChineseName(const uint16_t* t, int n) {
  int chinese = 0;
  for (int k = 0; k < n; ++k) {
    if (IsCjk(t[k])) {
      ++chinese;
    } else if (t[k] != ' ') {
      return false;
    }
  }
  return chinese >= 2 && chinese <= 4;
}

/*
 * HoldsLatinPlaceWord
 *   t, n   the text and its length
 * Returns true when a word of the text is a word of places and premises in
 * Latin addresses.
 * Notes:
 *   1. A line holding one is an address or a place, never a person's name
 *      ("Haidian District", "Shanghai Branch", "Beijing China").
 */
bool HoldsLatinPlaceWord(const uint16_t* t, int n) {
  static const char* const kPlaceWords[] = {
      "district", "road",  "rd",     "street", "st",    "avenue", "ave",  "lane",     "building", "bldg",
      "tower",    "floor", "room",   "city",   "china", "zone",   "park", "plaza",    "center",   "centre",
      "square",   "town",  "county", "branch", "office", "province", "village", "industrial"};
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int start = k;
    while (k < n && t[k] != ' ') ++k;
    const int length = k - start;
    for (const char* word : kPlaceWords) {
      int m = 0;
      while (m < length && word[m] != 0) {
        const uint16_t c = t[start + m];
        const uint16_t lowered = c >= 'A' && c <= 'Z' ? static_cast<uint16_t>(c - 'A' + 'a') : c;
        if (lowered != static_cast<uint8_t>(word[m])) break;
        ++m;
      }
      if (m == length && word[m] == 0 && length > 0) return true;
    }
  }
  return false;
}

namespace {

// A capital, then lower-case letters or capitals (with a misread 'l').
bool NameWord(const uint16_t* w, int n) {
  if (n < 2 || !IsUpperLatin(w[0])) return false;
  bool lower = true;
  for (int k = 1; k < n; ++k) lower = lower && IsLowerLatin(w[k]);
  return lower || CapitalsRun(w, n);
}

bool KnownWord(const uint16_t* w, int n, const Lexicon* latinWords) {
  if (latinWords == nullptr) return false;
  TinyString s;
  for (int k = 0; k < n; ++k) s.push_back(w[k]);
  return LexiconContainsUpper(*latinWords, s) > 0;
}

// Letters and spaces making one word of two or more letters; a letter
// standing alone beside it is a speck or a mark read as a letter ("l Lumorra",
// "ORVIK l") and counts as no word.
bool OneLatinWord(const uint16_t* t, int n) {
  int words = 0;
  for (int k = 0; k < n;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && t[k] != ' ') {
      if (!IsLatinLetter(t[k])) return false;
      ++k;
    }
    if (k - start >= 2) ++words;
  }
  return words == 1;
}

// Whether a word starting with a capital follows text position k.
bool CapitalisedWordFollows(const uint16_t* t, int n, int k) {
  for (int m = k + 1; m < n; ++m) {
    if (t[m - 1] == ' ' && t[m] != ' ') return IsUpperLatin(t[m]);
  }
  return false;
}

// The letters a name's digits were misread for: a 1 or a 0 with a letter on
// either side is an l or an o ("He1en", "Zh0u"); other units stay.
void ReadDigitsAsLetters(const uint16_t* t, int n, uint16_t* out) {
  for (int k = 0; k < n; ++k) {
    out[k] = t[k];
    const bool between = k > 0 && k + 1 < n && IsLatinLetter(t[k - 1]) && IsLatinLetter(t[k + 1]);
    if (between && t[k] == '1') out[k] = 'l';
    if (between && t[k] == '0') out[k] = 'o';
  }
}

// Where a text of one word of letters (spaces at its ends aside) holds the
// space the reading lost between two capitalised words ("KevinJin"): the
// position of its one capital that follows two or more small letters and is
// followed by small letters only, the first letter a capital. -1 otherwise.
int LostSpaceAt(const uint16_t* t, int n) {
  int first = 0, end = n;
  while (first < end && t[first] == ' ') ++first;
  while (end > first && t[end - 1] == ' ') --end;
  if (end - first < 5 || !IsUpperLatin(t[first])) return -1;
  int at = -1;
  for (int k = first + 1; k < end; ++k) {
    if (!IsLatinLetter(t[k])) return -1;
    if (!IsUpperLatin(t[k])) continue;
    if (at >= 0 || k - first < 3) return -1;
    at = k;
  }
  if (at < 0 || end - at < 2) return -1;
  for (int k = first + 1; k < at; ++k) {
    if (!IsLowerLatin(t[k])) return -1;
  }
  return at;
}

// Whether units w[0 .. n) spell word (a zero-terminated ASCII string), case
// aside.
bool SpellsCaseAside(const uint16_t* w, int n, const char* word) {
  int k = 0;
  for (; k < n && word[k] != 0; ++k) {
    if (ToLowerLatin(w[k]) != ToLowerLatin(static_cast<uint16_t>(word[k]))) return false;
  }
  return k == n && word[k] == 0;
}

// Whether some word of text (n units) spells word, case aside.
bool HoldsWord(const uint16_t* t, int n, const char* word) {
  if (word == nullptr) return false;
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int start = k;
    while (k < n && t[k] != ' ') ++k;
    if (k > start && SpellsCaseAside(t + start, k - start, word)) return true;
  }
  return false;
}

bool IsThinLetter(uint16_t c) {
  const uint16_t l = ToLowerLatin(c);
  return l == 'i' || l == 'l' || l == 'j' || l == 't' || l == 'f';
}

// Whether units w[0 .. n) are word misread by one letter: one letter of it
// lost (two letters or more left), or one thin letter (i l j t f) read for
// another. Other letters differing are a spelling of its own ("Chan", "Wong"
// beside Chen, Wang), not a misreading.
bool MisreadByOneLetter(const uint16_t* w, int n, const char* word) {
  int m = 0;
  while (word[m] != 0) ++m;
  if (n == m) {
    int differ = 0;
    for (int k = 0; k < n; ++k) {
      const uint16_t a = ToLowerLatin(w[k]), b = ToLowerLatin(static_cast<uint16_t>(word[k]));
      if (a == b) continue;
      if (!IsThinLetter(a) || !IsThinLetter(b)) return false;
      ++differ;
    }
    return differ == 1;
  }
  if (n + 1 != m || n < 2) return false;
  int k = 0;
  while (k < n && ToLowerLatin(w[k]) == ToLowerLatin(static_cast<uint16_t>(word[k]))) ++k;
  for (int j = k; j < n; ++j) {
    if (ToLowerLatin(w[j]) != ToLowerLatin(static_cast<uint16_t>(word[j + 1]))) return false;
  }
  return true;
}

// Whether unit k of t (n units) is a mark between two small letters: a
// speck read inside a word of a name.
bool IsSpeckInsideWord(const uint16_t* t, int n, int k) {
  const uint16_t c = t[k];
  if (c != '.' && c != ',' && c != '-' && c != '+') return false;
  return k > 0 && k + 1 < n && IsLowerLatin(t[k - 1]) && IsLowerLatin(t[k + 1]);
}

// The name's units as they read when repaired: out[j] is the text position
// unit j comes from, flip[j] whether its case is turned. Returns the length,
// or -1 when the text does not read as a name: two or three words of letters,
// each capitalised; a word starting
// lower-case continues the word before it (a space read inside a word), and
// in a word holding lower-case letters the capitals after the first are
// misread lower-case ones ("DaVid", "HaO"). The first word alone may start
// lower-case when a capitalised word follows: its capital was misread
// ("joyce Wang"). t is the text as ReadDigitsAsLetters and a lost space
// (LostSpaceAt, a space unit at `space` whose box is the next unit's) leave
// it; the caller maps positions back.
int RepairedEnglishName(const uint16_t* t, int n, int* out, bool* flip) {
  int length = 0;
  int words = 0, letters = 0;
  int wordStart = 0;
  auto finishWord = [&](int end) {
    bool anyLower = false;
    for (int j = wordStart + 1; j < end; ++j) anyLower = anyLower || IsLowerLatin(t[out[j]]);
    for (int j = wordStart + 1; j < end; ++j) flip[j] = anyLower && IsUpperLatin(t[out[j]]);
  };
  for (int k = 0; k < n; ++k) {
    const uint16_t c = t[k];
    if (c == ' ') continue;
    if (!IsLatinLetter(c)) return -1;
    const bool starts = k == 0 || t[k - 1] == ' ';
    if (starts && (IsUpperLatin(c) || words == 0)) {
      if (!IsUpperLatin(c) && !CapitalisedWordFollows(t, n, k)) return -1;
      if (words > 0) {
        finishWord(length);
        flip[length] = false;
        out[length++] = k - 1;
      }
      wordStart = length;
      ++words;
    }
    flip[length] = words == 1 && length == wordStart && !IsUpperLatin(c);  // the first word's misread capital
    out[length++] = k;
    ++letters;
  }
  if (words < 2 || words > 3 || letters < 4 || letters > 30) return -1;
  finishWord(length);
  return length;
}

void WriteWordAs(RecognitionResult* result, int slot, int start, int end, const char* spelling);

// Slot `slot` (a Latin name of words) with the word misread by one letter
// from family (MisreadByOneLetter) spelled as family, in capitals when it was
// set in capitals; nothing changes when a word spells family already, when
// none or two are such misreadings, or when family is null. An added letter
// takes the box and score of the letter before it.
void MendFamilyName(RecognitionResult* result, int slot, const char* family) {
  if (family == nullptr) return;
  uint16_t* t = result->text[slot];
  const int n = SlotTextLength(result, slot);
  if (HoldsWord(t, n, family)) return;
  int start = -1, end = -1;
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int s = k;
    while (k < n && t[k] != ' ') ++k;
    if (k == s || !MisreadByOneLetter(t + s, k - s, family)) continue;
    if (start >= 0) return;
    start = s;
    end = k;
  }
  if (start < 0) return;
  WriteWordAs(result, slot, start, end, family);
}

// Slot's word at [start, end) written as spelling (small letters), in
// capitals when it was set in capitals, else capitalised. An added letter
// takes the box and score of the letter before it; nothing changes when the
// text would grow too long.
void WriteWordAs(RecognitionResult* result, int slot, int start, int end, const char* family) {
  uint16_t* t = result->text[slot];
  const int n = SlotTextLength(result, slot);
  int m = 0;
  while (family[m] != 0) ++m;
  if (n - (end - start) + m > kSlotTextMax) return;
  bool capitals = end - start >= 2;
  for (int k = start; k < end; ++k) capitals = capitals && IsUpperLatin(t[k]);
  uint16_t text[kSlotTextUnits];
  uint8_t info[kSlotTextUnits];
  SlotRect boxes[kSlotTextUnits];
  int length = 0;
  for (int k = 0; k < n; ++k) {
    if (k == start) {
      for (int j = 0; j < m; ++j) {
        const int from = start + (j < end - start ? j : end - start - 1);
        const uint16_t c = static_cast<uint16_t>(family[j]);
        text[length] = capitals || j == 0 ? ToUpperLatin(c) : ToLowerLatin(c);
        info[length] = result->charInfo[slot][from];
        boxes[length++] = result->charRect[slot][from];
      }
      k = end - 1;
      continue;
    }
    text[length] = t[k];
    info[length] = result->charInfo[slot][k];
    boxes[length++] = result->charRect[slot][k];
  }
  for (int k = 0; k < kSlotTextUnits; ++k) {
    t[k] = k < length ? text[k] : 0;
    result->charInfo[slot][k] = k < length ? info[k] : 0;
    result->charRect[slot][k] = k < length ? boxes[k] : SlotRect{};
  }
}

// The fewest letters of a given name read loosely as its pinyin: a shorter
// word may be an English name a letter or two off the pinyin ("Tina", "Ting").
constexpr int kFewestLooseGivenLetters = 5;
// A word whose letters' confidences are all this or more, and this on
// average, was read surely (as IsConfidentLatinReading judges a line).
constexpr int kFullConfidence = 100;
constexpr int kLeastSureLetter = 50;
constexpr int kSureWordMean = 80;

// Slot's Latin name of two words, one spelling family (the Chinese surname's
// pinyin), with the other written as the given name's pinyin when it loosely
// spells it (LooselySpelledOf), is no common name word or English given
// name of the lists and was not read surely: the given name of a Chinese
// holder, its letters misread past what each cell's readings hold ("Chen
// Huickne"). A sure reading stands against the Chinese name, whose own
// characters may be the ones misread.
void MendGivenNamePinyin(RecognitionResult* result, int slot, const char* family) {
  if (family == nullptr) return;
  const uint16_t* t = result->text[slot];
  const int n = SlotTextLength(result, slot);
  int starts[3], ends[3], words = 0;
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int s = k;
    while (k < n && t[k] != ' ') ++k;
    if (k == s) continue;
    if (words == 2) return;
    starts[words] = s;
    ends[words++] = k;
  }
  if (words != 2) return;
  int given = -1;
  for (int w = 0; w < 2; ++w) {
    if (HoldsWord(t + starts[w], ends[w] - starts[w], family)) given = 1 - w;
  }
  if (given < 0 || ends[given] - starts[given] < kFewestLooseGivenLetters) return;
  std::string read;
  int least = kFullConfidence, sum = 0;
  for (int k = starts[given]; k < ends[given]; ++k) {
    if (!IsLatinLetter(t[k])) return;
    read.push_back(static_cast<char>(ToLowerLatin(t[k])));
    least = std::min<int>(least, result->charInfo[slot][k]);
    sum += result->charInfo[slot][k];
  }
  // a word read surely is the pinyin as printed: the Chinese name may be the one misread
  if (least >= kLeastSureLetter && sum >= kSureWordMean * static_cast<int>(read.size())) return;
  const std::vector<std::string>& common = CommonNameWords();
  const std::vector<std::string>& english = EnglishGivenNames();
  if (std::find(common.begin(), common.end(), read) != common.end() ||
      std::find(english.begin(), english.end(), read) != english.end()) {
    return;
  }
  CardNameWords card;
  CardNameWordsOf(result, &card);
  std::vector<std::string> spellings;
  for (int w = 1; w < card.chineseCount; ++w) {
    for (int k = 0; k < card.spellingCount[w]; ++k) {
      spellings.push_back(SpellingLetters(card.spellings[w][k], SpellingForm::kWhole));
    }
  }
  const std::string* spelling = LooselySpelledOf(read, spellings);
  if (spelling == nullptr || *spelling == read) return;
  WriteWordAs(result, slot, starts[given], ends[given], spelling->c_str());
}

}  // namespace

/*
 * LooksLikeLatinPersonName
 *   text, n      the slot text and its length
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. A job title, a department or a place is set in words of the list
 *      ("General Manager", "Finance Section", "Head Office"); a name's
 *      words mostly are not, though one may be ("DOAN QUANG LONG": LONG is
 *      a word; "TAKESHI MURAI": MURAI read as MURAL, a word).
 *   2. Marks, digits and one-letter words rule a text out, so that initials
 *      with stops and lines of an address do not pass.
 */
bool LooksLikeLatinPersonName(const uint16_t* text, int n, const Lexicon* latinWords) {
  if (text == nullptr || n <= 0) return false;
  int words = 0, known = 0;
  int k = 0;
  while (k < n) {
    while (k < n && text[k] == ' ') ++k;
    if (k >= n) break;
    const int start = k;
    while (k < n && text[k] != ' ') ++k;
    if (!NameWord(text + start, k - start)) return false;
    ++words;
    if (KnownWord(text + start, k - start, latinWords)) ++known;
  }
  return words >= 2 && words <= 4 && 2 * known <= words;
}

/*
 * PreferLatinPersonName
 *   result       the result record
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. A one-word name is most often a logo's word mark or a company's short
 *      name set large ("Lumorra", "ORVIK"); where a note below reads as a
 *      person's name, that is the name. A name of two or more words, or one
 *      holding Chinese, is left alone.
 *   2. Of several such notes the tallest wins: the name is set largest.
 *   3. In a word set in capitals a lower-case 'l' is the capital I it was
 *      misread for ("MURAl").
 *   4. A person's name may carry a middle initial ("Jane Q. Sample"): its
 *      stop is no mark of a heading or an address, so the initials are set
 *      aside before the words are judged (ReadsAsPersonWithInitials).
 */
void PreferLatinPersonName(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] == kHintName && n > 0 && !OneLatinWord(result->text[i], n)) return;
  }
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    if (!ReadsAsPersonWithInitials(result->text[i], SlotTextLength(result, i), latinWords)) continue;  // note 4
    if (best < 0 || result->rect[i].h > result->rect[best].h) best = i;
  }
  if (best < 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && result->text[i][0] != 0) result->FieldCode[i] = kNoteFieldCode;
  }
  result->FieldCode[best] = kHintName;
  uint16_t* t = result->text[best];
  const int n = SlotTextLength(result, best);
  for (int k = 0; k < n;) {
    int e = k;
    while (e < n && t[e] != ' ') ++e;
    if (e - k >= 2 && IsUpperLatin(t[k]) && CapitalsRun(t + k, e - k)) {
      for (int q = k; q < e; ++q) {
        if (t[q] == 'l') t[q] = 'I';
      }
    }
    k = e + 1;
  }
  WriteLatinNameParts(result, best);
}

/*
 * SpellsChineseSurname
 *   result  the result record
 *   slot    a slot of it
 * Returns true when the record's name (code 0) is Chinese and a word of the
 * slot's text spells the pinyin of its surname (SurnamePinyin), case aside,
 * or that pinyin misread by one letter (one lost, or one thin letter for
 * another): the slot is the English name beside the Chinese one.
 * Notes:
 *   1. The second reading refuses a name it reads with too many uncertain
 *      letters (its words are in no list) and the slot was emptied; the
 *      first step's reading of it ("Chen Hanfan" beside 程涵帆) is still the
 *      English name, once its family name is mended.
 */
bool SpellsChineseSurname(const RecognitionResult* result, int slot) {
  if (result == nullptr || slot < 0 || slot >= kResultSlots) return false;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  const char* family = nullptr;
  for (int i = 0; i < count && family == nullptr; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] == kHintName && HoldsChineseName(result->text[i], n)) {
      family = SurnamePinyin(result->text[i], n, nullptr);
    }
  }
  if (family == nullptr) return false;
  const uint16_t* t = result->text[slot];
  const int n = SlotTextLength(result, slot);
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int start = k;
    while (k < n && t[k] != ' ') ++k;
    if (k == start) continue;
    if (SpellsCaseAside(t + start, k - start, family) || MisreadByOneLetter(t + start, k - start, family)) return true;
  }
  return false;
}

/*
 * AddEnglishNameOfChineseName
 *   result       the result record
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. Cards in China print the holder's English name (an English given
 *      name or the pinyin, with the family name) in a line of its own near
 *      the Chinese name: just below it, or after the title below it.
 *   2. Only a note within three name heights of the name's box is taken,
 *      the nearest first; a job title or a company in Latin letters reads
 *      as words too and stays a note, and a line holding a word of places
 *      stays what it is, so no address is lost.
 *   3. The first step may have typed the English name as a title or a
 *      company (a Latin line next to the name, where a title stands): such a
 *      slot is taken too when it reads as a person's name
 *      (LooksLikeLatinPersonName: not mostly words of the list, as "Sales
 *      Manager" or "Acme Trading" are).
 *   4. The text is read as a name first: a 1 or a 0 between letters is the l
 *      or o it was misread for ("He1en Xiao"), and a one-word text with a
 *      capital inside it after two or more small letters lost the space
 *      before that capital ("KevinJin"); the space takes the capital's box.
 *   5. The family name of the English name is the pinyin of the Chinese
 *      surname (SurnamePinyin: 肖 Xiao, 欧阳 Ouyang). A title or company
 *      slot holding that word is taken even when its words are listed
 *      ("Helen Xiao": both are words of the list), and a word of the name
 *      misread by one letter from it is spelled so ("Leo Jln", "Zhao Xa");
 *      another spelling ("Chan" beside 陈) is no misreading and stays.
 *   6. A one-word text all small after its first letter may be the name
 *      with the space between its words lost and the second word's capital
 *      read small: it is cut where the surname's pinyin starts or ends when
 *      the other part is a common given name or the given name's pinyin
 *      (JoinedEnglishNameSpaceAt: "Alicejiang", "Simajunwei").
 *   7. A stop, comma, hyphen or plus between two small letters is a speck
 *      read inside a word ("Joy.ce Xie", "Joy-ce Xie" once the marks are
 *      made hyphens): it is read as nothing, the words of a name being
 *      letters alone.
 *   8. Of a name of two words, one the surname's pinyin, the other of five
 *      letters or more read doubtfully is written as the given name's
 *      pinyin when it keeps its first letter and half its letters
 *      (MendGivenNamePinyin: "Chen Huickne"); a sure reading stands, the
 *      Chinese name's characters being as likely misread.
 */
void AddEnglishNameOfChineseName(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int name = -1;
  for (int i = 0; i < count && name < 0; ++i) {
    if (result->FieldCode[i] == kHintName && HoldsChineseName(result->text[i], SlotTextLength(result, i))) name = i;
  }
  if (name < 0) return;
  const SlotRect a = result->rect[name];
  const int reach = 3 * a.h;
  const char* family = SurnamePinyin(result->text[name], SlotTextLength(result, name), nullptr);  // note 5
  int best = -1, bestGap = 0;
  int from[kSlotTextUnits + 1];
  bool flip[kSlotTextUnits + 1];
  uint16_t read[kSlotTextUnits + 1];  // the text as read (note 4)
  int source[kSlotTextUnits + 1];     // the slot position of each unit of read
  // Slot i's text with its digits read as letters and a lost space put back;
  // returns its length.
  auto readName = [&](int i) {
    const int n = SlotTextLength(result, i);
    uint16_t mapped[kSlotTextUnits];
    ReadDigitsAsLetters(result->text[i], n, mapped);
    int space = LostSpaceAt(mapped, n);
    bool capital = false;  // the joined name's second word read small (note 6)
    if (space < 0) {
      space = JoinedEnglishNameSpaceAt(mapped, n, result->text[name], SlotTextLength(result, name));
      capital = space >= 0;
    }
    int m = 0;
    for (int k = 0; k < n; ++k) {
      // a mark between two small letters is a speck inside a word ("Joy.ce"; note 7)
      if (IsSpeckInsideWord(mapped, n, k)) continue;
      if (k == space) {
        source[m] = k;
        read[m++] = ' ';
      }
      source[m] = k;
      read[m++] = k == space && capital ? ToUpperLatin(mapped[k]) : mapped[k];
    }
    return m;
  };
  for (int i = 0; i < count; ++i) {
    // A line of letters alone is no address: the first step takes a line
    // below the title's for one.
    const int code = result->FieldCode[i];
    const bool typed = code == kHintTitle || code == kHintCompany;  // note 3
    if (code != kNoteFieldCode && code != kHintAddress && !typed) continue;
    const int n = SlotTextLength(result, i);
    if (n <= 0 || LooksLikeLatinTitle(result->text[i], n) || EndsWithCompanyWord(result->text[i], n)) continue;
    const int m = readName(i);
    if (typed && !LooksLikeLatinPersonName(read, m, latinWords) && !HoldsWord(read, m, family)) continue;
    if (HoldsLatinPlaceWord(result->text[i], n)) continue;
    if (RepairedEnglishName(read, m, from, flip) < 0) continue;
    const SlotRect b = result->rect[i];
    const int below = b.y - (a.y + a.h), above = a.y - (b.y + b.h);
    const int gap = below > above ? below : above;
    const int apart = b.x > a.x + a.w ? b.x - (a.x + a.w) : (a.x > b.x + b.w ? a.x - (b.x + b.w) : 0);
    if (gap > reach || apart > reach) continue;
    if (best < 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  if (best < 0) return;
  const int length = RepairedEnglishName(read, readName(best), from, flip);
  uint8_t info[kSlotTextUnits];
  SlotRect boxes[kSlotTextUnits];
  for (int k = 0; k < kSlotTextUnits; ++k) {
    info[k] = result->charInfo[best][k];
    boxes[k] = result->charRect[best][k];
  }
  for (int j = 0; j < length && j < kSlotTextMax; ++j) {
    const int k = source[from[j]];
    uint16_t c = read[from[j]];
    if (flip[j]) c = IsUpperLatin(c) ? static_cast<uint16_t>(c - 'A' + 'a') : static_cast<uint16_t>(c - 'a' + 'A');
    result->text[best][j] = c;
    result->charInfo[best][j] = info[k];
    result->charRect[best][j] = boxes[k];
  }
  for (int j = length < kSlotTextMax ? length : kSlotTextMax; j < kSlotTextUnits; ++j) {
    result->text[best][j] = 0;
    result->charInfo[best][j] = 0;
    result->charRect[best][j] = SlotRect{};
  }
  result->FieldCode[best] = kHintName;
  MendFamilyName(result, best, family);
  MendGivenNamePinyin(result, best, family);
}

}  // namespace engine
