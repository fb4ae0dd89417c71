// mail_user_spells_name.cpp: an e-mail user part that is the holder's name.
//
//   int  MailUserSpellsName()

#include "engine/fields/second_pass/mail_user_spells_name.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_user_name.h"

namespace engine {

int MailUserSpellsName(const RecognitionResult* card, const uint16_t* mail) {
  if (card == nullptr || mail == nullptr) return 0;
  std::string letters;
  int i = 0;
  for (; i < kSlotTextMax && mail[i] != 0 && mail[i] != '@'; ++i) {
    const uint16_t c = mail[i];
    if (c == '.' || c == '_' || c == '-' || IsDigit(c)) continue;
    // One other unit, such as a '+', rules the whole user part out instead of being skipped.
    if (!IsLatinLetter(c)) return 0;
    letters.push_back(static_cast<char>(ToLowerLatin(c)));
  }
  // The limit is tested before mail[i] is read. A user part of digits and marks alone leaves no
  // letters and ends here.
  if (i == kSlotTextMax || mail[i] != '@' || letters.empty()) return 0;
  CardNameWords words;
  CardNameWordsOf(card, &words);
  const std::vector<std::string> spellings = NameSpellings(&words);
  // The letters must match a spelling whole: "sato_jun7" is sought as "satojun".
  return std::find(spellings.begin(), spellings.end(), letters) != spellings.end() ? 1 : 0;
}

}  // namespace engine
