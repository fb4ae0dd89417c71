// mail_user_role_word.cpp: a role mailbox's user part read back.
//
//   int  MendMailUserRoleWord()

#include "engine/fields/second_pass/mail_user_role_word.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/mail_user_name.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

// The words a company's shared mailboxes are named by.
constexpr const char* kRoleWords[] = {"info",   "sales",   "support", "contact",   "office",
                                      "admin",  "service", "enquiry", "marketing", "hello"};
// The fewest letters of a user part that may differ from a word in two.
constexpr size_t kTwoLetterWord = 7;

// Whether user (small letters) is word but for one letter, or two apart
// from each other in a word of seven letters or more.
bool OneOrTwoLettersOff(const std::string& user, const char* word) {
  const size_t n = std::strlen(word);
  if (user.size() != n) return false;
  std::vector<size_t> off;
  for (size_t k = 0; k < n; ++k) {
    if (user[k] != word[k]) off.push_back(k);
  }
  if (off.size() == 1) return true;
  return off.size() == 2 && n >= kTwoLetterWord && off[1] > off[0] + 1;
}

// The letters of one narrow stroke, which small print runs into the letter
// beside them ("ffi" read as "ff"), so that the reading loses them.
constexpr char kNarrowLetters[] = "iljtfr";
// The fewest letters of a word that may be read with one of them lost.
constexpr size_t kLostLetterWord = 5;

// Whether user (small letters) is word with one narrow letter after its
// first lost, in a word of five letters or more.
bool NarrowLetterLost(const std::string& user, const char* word) {
  const size_t n = std::strlen(word);
  if (n < kLostLetterWord || user.size() + 1 != n) return false;
  size_t k = 0;
  while (k < user.size() && user[k] == word[k]) ++k;
  if (k == 0 || std::strchr(kNarrowLetters, word[k]) == nullptr) return false;
  return user.compare(k, std::string::npos, word + k + 1) == 0;
}

}  // namespace

/*
 * MendMailUserRoleWord
 * Notes:
 *   1. A company's shared mailbox is named by its role, from a short list of
 *      words, and the address is small print: "infb", "soppoft". A user
 *      part of no other letters that stands a letter off one of them (two
 *      apart in a long one) is that word; a person's name on the card that
 *      the user part spells is no role word and is left.
 *   2. Two letters side by side misread would be a pair of the word read
 *      as another pair: a real name's letters as likely as the word's.
 *   3. A letter of one narrow stroke touching its neighbour is read into
 *      it and lost ("offce" of "office", its "ffi" read as "ff"): a user
 *      part one such letter short of a word of five letters or more, the
 *      first letter kept, is that word; the letter put back takes the case
 *      of the one before it.
 */
int MendMailUserRoleWord(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  const uint16_t* t = result->text[mail];
  std::string user;
  for (int k = 0; k < at; ++k) {
    if (!IsLatinLetter(t[k])) return 0;
    user.push_back(static_cast<char>(ToLowerLatin(t[k])));
  }
  const char* pick = nullptr;
  for (const char* word : kRoleWords) {
    if (user == word) return 0;
    if (!OneOrTwoLettersOff(user, word) && !NarrowLetterLost(user, word)) continue;  // note 3
    if (pick != nullptr) return 0;
    pick = word;
  }
  if (pick == nullptr) return 0;
  CardNameWords words;
  CardNameWordsOf(result, &words);
  const std::vector<std::string> spellings = NameSpellings(&words);
  if (std::find(spellings.begin(), spellings.end(), user) != spellings.end()) return 0;
  // note 3: the lost letter put back at lostAt, in the case of the one before
  // it, the units after it keeping their own boxes and scores
  const size_t wordLength = std::strlen(pick);
  if (user.size() < wordLength) {
    size_t lostAt = 0;
    while (user[lostAt] == pick[lostAt]) ++lostAt;
    const uint16_t letter = static_cast<uint16_t>(pick[lostAt]);
    const bool upper = IsUpperLatin(t[lostAt - 1]);
    return InsertSlotUnit(result, mail, static_cast<int>(lostAt), upper ? ToUpperLatin(letter) : letter) ? 1 : 0;
  }
  const int n = SlotTextLength(result, mail);
  AddressUnits text(t, t + n);
  for (size_t k = 0; k < wordLength; ++k) {
    const uint16_t letter = static_cast<uint16_t>(pick[k]);
    text[k] = IsUpperLatin(t[k]) ? ToUpperLatin(letter) : letter;
  }
  return WriteSlotText(result, mail, n, text) ? 1 : 0;
}

}  // namespace engine
