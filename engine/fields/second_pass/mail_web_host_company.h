// The host of an e-mail or web address spelt from the company's Chinese name.
// A Chinese company's host is mostly its name in pinyin: a word of it whole
// ("changcheng" of 长城) or the initials of a run of it ("dfhbkj" of
// 东方环保科技); where a letter of the host was misread ("chamgcheng",
// "dfhbki") the company's name on the card tells which it was.
//
//   CardWords               the card's own words an address is spelt from
//   CardWordsOf()           the words of a record: the holder's name, the company
//   CardHostLabelsOf()      the labels of a record's hosts
//   CompanyHostSpellings()  the spellings of a company's name a host label may be
//   MendHostFromCompany()   host labels read again as the company's spellings
//   AgreeHostsOnCompany()   the e-mail and web hosts agree on the company's spelling
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/second_pass/mail_user_name.h"

namespace engine {

inline constexpr int kMaxCompanyChars = 24;
inline constexpr int kMaxHostLabels = 6;
inline constexpr int kMaxHostLabelLetters = 24;
inline constexpr int kMaxCardNumbers = 8;
inline constexpr int kMaxCardNumberDigits = 20;

// The card's words an e-mail or web address is spelt from.
struct CardWords {
  CardNameWords name;                 // the holder's name
  uint16_t company[kMaxCompanyChars];  // the company's Chinese name, brackets left out
  int companyLength;
  // The labels of the e-mail and web hosts as read so far, a to z in lower
  // case, zero-terminated: for the company line, whose name they may spell.
  char hostLabels[kMaxHostLabels][kMaxHostLabelLetters + 1];
  int hostLabelCount;
  // The card's other telephone and fax numbers, digits with a leading '+'
  // kept (CardNumbersOf): for a number line one exchange digit off.
  char numbers[kMaxCardNumbers][kMaxCardNumberDigits + 2];
  int numberCount;
};

// Fills *words from the record: the name's words (CardNameWordsOf) and the
// Chinese characters of the first company slot (code 10) holding two or
// more, those inside brackets (a city: "（广州）") left out, at most
// kMaxCompanyChars; no host labels. A null record leaves no words.
// REQUIRES: words not null.
void CardWordsOf(const RecognitionResult* result, CardWords* words);

// Fills words' host labels from the record's first e-mail address (code 7,
// one '@') and first web address (code 8): the labels that may spell the
// company, three letters or more, all of a to z, none the top-level name, a
// generic top-level name or "www", each once, at most kMaxHostLabels.
// REQUIRES: result and words not null.
void CardHostLabelsOf(const RecognitionResult* result, CardWords* words);

// The spellings a host label may be of the company's n characters: for every
// run of two to six characters, its pinyin whole and its syllables'
// initials, each spelling once, in lower case.
// REQUIRES: chars holds n units.
std::vector<std::string> CompanyHostSpellings(const uint16_t* chars, int n);

// Mends the host labels of the address on ctx's decoded path (an e-mail
// line's labels after its '@', a web line's before its path), each label of
// three cells or more followed by a full stop, by the company's spellings:
// a label a few look-alike letters off one is given it where the cells'
// readings allow (ReadCellsAsSpelling). Returns the number of labels
// changed; 0 for a null argument or a line of another field.
int MendHostFromCompany(LineContext* ctx, const CardWords* words);

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): their hosts' labels are set against each other from
// the end, the last (a top-level name) left out; where two of three letters
// or more, their lengths at most one apart, differ by one or two edits and
// one of them is a spelling of the company's name (CompanyHostSpellings of
// CardWordsOf) and the other is not, the other takes it. Returns the number
// of labels changed; 0 for a null record.
int AgreeHostsOnCompany(RecognitionResult* result);

}  // namespace engine
