// mail_user_name.cpp: the user part of an e-mail address spelt from the card
// holder's name.
//
//   void  CardNameWordsOf()
//   int   MendMailUserFromName()

#include "engine/fields/second_pass/mail_user_name.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/recognition/chinese_names.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// ---- The name's words ----

// Appends word (syllables one blank apart) with its spellings unless a word
// already there has a spelling that is the same letters.
void AddWord(CardNameWords* words, const std::vector<std::string>& spellings) {
  if (spellings.empty() || words->count >= kMaxNameWords) return;
  auto letters = [](const std::string& s) {
    std::string out;
    for (const char c : s) {
      if (c != ' ') out.push_back(c);
    }
    return out;
  };
  for (int w = 0; w < words->count; ++w) {
    for (int k = 0; k < words->spellingCount[w]; ++k) {
      for (const std::string& s : spellings) {
        if (letters(words->spellings[w][k]) == letters(s)) return;
      }
    }
  }
  const int w = words->count++;
  words->spellingCount[w] = 0;
  for (const std::string& s : spellings) {
    if (words->spellingCount[w] >= kMaxWordSpellings) break;
    if (s.size() + 1 > static_cast<size_t>(kNameSpellingUnits)) continue;
    std::memcpy(words->spellings[w][words->spellingCount[w]++], s.c_str(), s.size() + 1);
  }
  if (words->spellingCount[w] == 0) --words->count;
}

// The Chinese characters of a name slot: 2 to 4 of them, nothing else but blanks.
int ChineseNameChars(const RecognitionResult* r, int s, uint16_t* chars) {
  int n = 0;
  for (int k = 0; k < kSlotTextMax && r->text[s][k] != 0; ++k) {
    const uint16_t c = r->text[s][k];
    if (c == ' ') continue;
    if (c < kFirstCjk || n >= 4) return 0;
    chars[n++] = c;
  }
  return n >= 2 ? n : 0;
}

// The words of a Latin name slot: runs of two or more letters, lower case.
void AddLatinWords(const RecognitionResult* r, int s, CardNameWords* words) {
  std::string word;
  for (int k = 0; k <= kSlotTextMax; ++k) {
    const uint16_t c = k < kSlotTextMax ? r->text[s][k] : 0;
    if (IsLatinLetter(c)) {
      word.push_back(static_cast<char>(ToLowerLatin(c)));
      continue;
    }
    if (word.size() >= 2) AddWord(words, {word});
    word.clear();
    if (c == 0) break;
  }
}

// ---- Spellings built of the name's words ----

// Every spelling of one to three distinct words in any order, each in any
// form, of two letters or more (a lone letter is any initial), at most
// kMaxSpellings of them.
constexpr int kMaxSpellings = 4096;

void BuildSpellings(const CardNameWords* words, int depth, uint32_t used, const std::string& prefix,
                    std::vector<std::string>* out) {
  if (static_cast<int>(out->size()) >= kMaxSpellings) return;
  if (prefix.size() >= 2) out->push_back(prefix);
  if (depth == 3) return;
  for (int w = 0; w < words->count; ++w) {
    if ((used >> w) & 1u) continue;
    for (int k = 0; k < words->spellingCount[w]; ++k) {
      for (const SpellingForm form : {SpellingForm::kWhole, SpellingForm::kInitials, SpellingForm::kFirst}) {
        const std::string part = SpellingLetters(words->spellings[w][k], form);
        if (form != SpellingForm::kWhole && part == SpellingLetters(words->spellings[w][k], SpellingForm::kWhole)) continue;
        if (form == SpellingForm::kFirst && part == SpellingLetters(words->spellings[w][k], SpellingForm::kInitials)) continue;
        BuildSpellings(words, depth + 1, used | (1u << w), prefix + part, out);
      }
    }
  }
}

}  // namespace

std::vector<std::string> NameSpellings(const CardNameWords* words) {
  std::vector<std::string> out;
  if (words != nullptr) BuildSpellings(words, 0, 0, "", &out);
  return out;
}

namespace {

// Words a shared mailbox is named by ("sales@", "contact.wang@"): a user
// part's run may be one of them as well as the holder's name.
constexpr const char* kMailboxWords[] = {"admin",   "contact", "info",   "market", "marketing", "office",
                                         "sales",   "service", "support"};

}  // namespace

/*
 * CardNameWordsOf
 *   result  the record after the second reading of its slots (or before)
 *   words   receives the words
 * Notes:
 *   1. A character read more than one way gives every spelling (曾 "ceng"
 *      and "zeng"): a surname is often read otherwise than the character's
 *      first reading, and the e-mail address shows which.
 *   2. The family and given name slots (1 and 2) hold parts of slot 0 and
 *      add nothing.
 */
void CardNameWordsOf(const RecognitionResult* result, CardNameWords* words) {
  std::memset(words, 0, sizeof *words);
  if (result == nullptr) return;
  const int count = std::clamp(result->count, 0, kResultSlots);
  bool chinese = false;
  for (int s = 0; s < count; ++s) {
    if (s == 1 || s == 2 || result->FieldCode[s] != kHintName) continue;
    uint16_t chars[4];
    const int n = ChineseNameChars(result, s, chars);
    if (n == 0 || chinese) continue;
    chinese = true;
    const int surname = n >= 3 && IsCompoundSurname(chars[0], chars[1]) ? 2 : 1;
    AddWord(words, PinyinSpellings(chars, surname, kMaxWordSpellings));
    AddWord(words, PinyinSpellings(chars + surname, n - surname, kMaxWordSpellings));
    words->chineseCount = words->count;
  }
  for (int s = 0; s < count; ++s) {
    if (s == 1 || s == 2 || result->FieldCode[s] != kHintName) continue;
    AddLatinWords(result, s, words);
  }
}

/*
 * MendMailUserFromName
 *   ctx    a decoded Latin line read as an e-mail address
 *   words  the card holder's name words (may be null: nothing is done)
 * Returns the number of runs of the user part changed.
 * Notes:
 *   1. The user part runs from the address's start (EmailStart) to the
 *      '@', blanks left out; it is taken run by run between its marks,
 *      since a name word and its separator ("wang.wei") or a role's word and
 *      a name ("sales-wwang") stand apart so.
 *   2. Each run is read as the likeliest spelling one to three of the
 *      words make, digits after it allowed (ReadCellsAsSpelling: only
 *      letters the cells' readings allow, a few edits by the spelling's
 *      length, no rival as likely).
 *   3. The words of shared mailboxes (kMailboxWords) are spellings beside
 *      the name's: a run misread from "sales" or "contact" ("sa1es",
 *      "contaet") is mended by the same letter evidence.
 */
int MendMailUserFromName(LineContext* ctx, const CardNameWords* words) {
  if (ctx == nullptr || words == nullptr || words->count == 0 || ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i) {
    if (ctx->path.items[i].code == '@') at = i;
  }
  if (at <= 0) return 0;
  std::vector<std::string> spellings = NameSpellings(words);
  spellings.insert(spellings.end(), std::begin(kMailboxWords), std::end(kMailboxWords));  // note 3
  int changed = 0;
  for (int i = std::min(EmailStart(ctx), at); i < at; ++i) {
    std::vector<int> run;
    for (; i < at && !IsAddressMark(ctx->path.items[i].code); ++i) {
      if (ctx->path.items[i].code != ' ') run.push_back(i);  // a blank is left out of the address
    }
    bool letters = false;
    for (const int k : run) letters = letters || IsLatinLetter(ctx->path.items[k].code);
    if (!letters) continue;
    const SpellingRead read = ReadCellsAsSpelling(ctx, run, spellings, true);
    if (!read.changed) continue;
    at -= read.removed;
    i -= read.removed;
    ++changed;
  }
  return changed;
}

}  // namespace engine
