// mail_user_near_name.cpp: an e-mail user part a few edits off the holder's
// name.
//
//   std::vector<std::string>  NameMailUsers()
//   int                       MendMailUserNearName()

#include "engine/fields/second_pass/mail_user_near_name.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/mail_user_glyph_edits.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/pinyin_readings.h"

namespace engine {

namespace {

// The most edits a user part may stand off the name's address.
constexpr int kMostEdits = 3;
// The words of shared mailboxes: a user part nearer one of them is no
// misread name.
constexpr const char* kRoleWords[] = {"info",   "sales",   "support", "contact",   "office", "admin",
                                      "service", "enquiry", "marketing", "hello",   "market"};
// The marks set between two words of a user part.
constexpr const char* kJoins[] = {"", ".", "_", "-"};

}  // namespace

std::vector<std::string> NameMailUsers(const CardNameWords* words) {
  std::vector<std::string> out;
  if (words == nullptr) return out;
  auto add = [&](const std::string& s) {
    if (s.size() >= 2 && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  for (int w = 0; w < words->count; ++w) {
    for (int k = 0; k < words->spellingCount[w]; ++k) add(SpellingLetters(words->spellings[w][k], SpellingForm::kWhole));
  }
  for (int a = 0; a < words->count; ++a) {
    for (int b = 0; b < words->count; ++b) {
      if (a == b) continue;
      for (int ka = 0; ka < words->spellingCount[a]; ++ka) {
        for (int kb = 0; kb < words->spellingCount[b]; ++kb) {
          const std::string wholeA = SpellingLetters(words->spellings[a][ka], SpellingForm::kWhole);
          const std::string wholeB = SpellingLetters(words->spellings[b][kb], SpellingForm::kWhole);
          const std::string firstA = SpellingLetters(words->spellings[a][ka], SpellingForm::kFirst);
          const std::string firstB = SpellingLetters(words->spellings[b][kb], SpellingForm::kFirst);
          for (const char* join : kJoins) {
            add(wholeA + join + wholeB);
            add(wholeA + join + firstB);
            add(firstA + join + wholeB);
          }
        }
      }
    }
  }
  return out;
}

namespace {

// The one user of users whose weighted edits off user (GlyphEditCost) are
// fewest and few enough (note 6), or null.
const std::string* NearestNameUserByGlyphs(const std::string& user, const std::vector<std::string>& users) {
  const int i = NearestByGlyphEdits(user, users, kMostEdits,
                                    [](const std::string& u) -> const std::string& { return u; });
  return i < 0 ? nullptr : &users[static_cast<size_t>(i)];
}

// The one user of users nearest user and near enough (notes 2, 3), or
// null; *spelt is set when user is one of them or a role word (note 1).
const std::string* NearestNameUser(const std::string& user, const std::vector<std::string>& users, bool* spelt) {
  *spelt = false;
  for (const char* role : kRoleWords) {
    if (TextEditDistance(user, role) <= 1) *spelt = true;
  }
  const std::string* best = nullptr;
  int bestEdits = kMostEdits + 1, ties = 0;
  for (const std::string& u : users) {
    const int edits = TextEditDistance(user, u);
    if (edits == 0) *spelt = true;
    if (edits < bestEdits) {
      bestEdits = edits;
      best = &u;
      ties = 1;
    } else if (edits == bestEdits) {
      ++ties;
    }
  }
  if (*spelt || best == nullptr || ties != 1 || 3 * bestEdits > static_cast<int>(best->size())) return nullptr;
  return best;
}

// The words of a user part, split at its marks and digits.
std::vector<std::string> UserWords(const std::string& user) {
  std::vector<std::string> words(1);
  for (const char c : user) {
    if (c >= 'a' && c <= 'z') {
      words.back().push_back(c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// True when the user part holds a common given name, read whole, that the
// name's address drops: the holder's English name printed apart from the
// name line ("linda" beside a pinyin name), or the name line itself misread.
bool DropsGivenName(const std::string& user, const std::string& named) {
  const std::vector<std::string> kept = UserWords(named);
  for (const std::string& word : UserWords(user)) {
    const std::vector<std::string>& given = EnglishGivenNames();
    if (std::find(given.begin(), given.end(), word) == given.end()) continue;
    if (std::find(kept.begin(), kept.end(), word) == kept.end()) return true;
  }
  return false;
}

// Every toneless pinyin syllable, built once from the readings table.
const std::set<std::string>& PinyinSyllables() {
  static const std::set<std::string> syllables = [] {
    std::set<std::string> out;
    const char* readings[kMaxPinyinReadings];
    for (uint32_t code = 0x4E00; code <= 0x9FFF; ++code) {
      const int n = PinyinReadings(static_cast<uint16_t>(code), readings, kMaxPinyinReadings);
      for (int k = 0; k < n; ++k) out.insert(readings[k]);
    }
    return out;
  }();
  return syllables;
}

// The number of pinyin syllables s splits into wholly, or 0.
int SyllableCount(const std::string& s) {
  const std::set<std::string>& syllables = PinyinSyllables();
  std::vector<int> least(s.size() + 1, 0);  // least[i]: fewest syllables making s[0, i), 0 for none
  for (size_t e = 1; e <= s.size(); ++e) {
    for (size_t b = e >= 6 ? e - 6 : 0; b < e; ++b) {
      if ((b == 0 || least[b] > 0) && syllables.count(s.substr(b, e - b)) > 0) {
        const int count = (b == 0 ? 0 : least[b]) + 1;
        if (least[e] == 0 || count < least[e]) least[e] = count;
      }
    }
  }
  return least[s.size()];
}

// True when user is the address named with one Chinese word of the name
// spelt as other syllables as many ("linachun" for "linachong"): the name's
// character read as another of its shape, the address then the surer text.
bool SpellsAnotherReading(const std::string& user, const std::string& named, const CardNameWords& words) {
  for (int w = 0; w < words.chineseCount && w < words.count; ++w) {
    for (int k = 0; k < words.spellingCount[w]; ++k) {
      const std::string word = SpellingLetters(words.spellings[w][k], SpellingForm::kWhole);
      const int wordSyllables = SyllableCount(word);
      if (word.empty() || wordSyllables == 0) continue;
      for (size_t p = named.find(word); p != std::string::npos; p = named.find(word, p + 1)) {
        const size_t rest = named.size() - p - word.size();
        if (user.size() <= p + rest || user.compare(0, p, named, 0, p) != 0 ||
            user.compare(user.size() - rest, rest, named, p + word.size(), rest) != 0) {
          continue;
        }
        const std::string other = user.substr(p, user.size() - p - rest);
        if (other != word && SyllableCount(other) == wordSyllables) return true;
      }
    }
  }
  return false;
}

// Whether c is one of the marks set between two words of a user part.
bool IsJoinMark(char c) { return c == '.' || c == '_' || c == '-'; }

// The one user of users that user is by letters read as others alone, its
// one mark where user has it, each side of it as long as user's and keeping
// one of its letters at least, at most half the letters misread (note 7),
// or null.
const std::string* SameShapeNameUser(const std::string& user, const std::vector<std::string>& users) {
  const size_t mark = user.find_first_of("._-");
  if (mark == std::string::npos || mark == 0 || mark + 1 == user.size()) return nullptr;
  for (size_t k = 0; k < user.size(); ++k) {
    if (k != mark && (user[k] < 'a' || user[k] > 'z')) return nullptr;
  }
  const std::string* found = nullptr;
  for (const std::string& u : users) {
    if (u.size() != user.size() || u[mark] != user[mark]) continue;
    int misread = 0, keptBefore = 0, keptAfter = 0;
    for (size_t k = 0; k < u.size(); ++k) {
      if (k == mark) continue;
      if (IsJoinMark(u[k])) misread = static_cast<int>(u.size());  // another mark inside
      if (u[k] != user[k]) {
        ++misread;
      } else {
        ++(k < mark ? keptBefore : keptAfter);
      }
    }
    const int letters = static_cast<int>(user.size()) - 1;
    if (misread == 0 || 2 * misread > letters || keptBefore == 0 || keptAfter == 0) continue;
    if (found != nullptr) return nullptr;
    found = &u;
  }
  return found;
}

}  // namespace

/*
 * MendMailUserNearName
 * Notes:
 *   1. The name's words come from the name slot, read large; a user part
 *      that is one of their addresses, or a role mailbox's word, is left as
 *      read.
 *   2. Only one address of the name may stand nearest: two as near (a mark
 *      between the words read as neither mark) leave the user part as read.
 *   3. A third of the units is the most that may be edits: a user part of
 *      other words that shares a name's letters stands further off.
 *   4. Digits closing a user part that spells the name without them are the
 *      mailbox's own ("wang8"); two or more closing one that does not may be
 *      the name's letters misread ("sakamo30") or its own ("wang88"): the
 *      whole part is matched first, else the part before them, the digits
 *      then kept after it.
 *   5. A common given name read whole in the user part is the mailbox's own
 *      even where the name line shows another: the card may print the
 *      holder's English name apart, or the name line be the one misread.
 *      So is a user part that spells the name's address with one Chinese
 *      word read as other syllables as many: the name's character misread.
 *   6. Where plain edits find no one address (two as near, or too many
 *      edits), edits are weighed by how easily small print makes them: a
 *      look-alike letter half an edit, a letter read as two or two as one
 *      one edit, a mark lost, read in or read for a letter one and a half
 *      ("chihim_o" is nearer "chihiro_o" than "chihiroo"). The same bounds
 *      hold on the weighed edits. Not for a Chinese name: its mailbox is
 *      often its syllables' initials and digits ("wy667"), addresses the
 *      name's list does not make, which the looser edits would overwrite.
 *   7. A user part of two words and one mark between them, letters only,
 *      that notes 3 and 6 leave may still be one address of the name with
 *      that mark at that place, each word as long as the name's: letters
 *      read as others alone, up to half of them, each word keeping one
 *      ("wti-nti" of "wei-rui"). Two short pinyin words misread a letter or
 *      two each, more than a third of the part; the mark and the two
 *      lengths in place are what a user part of other words seldom shares.
 */
int MendMailUserNearName(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  CardNameWords words;
  CardNameWordsOf(result, &words);
  if (words.count == 0) return 0;
  const int n = SlotTextLength(result, mail);
  const uint16_t* t = result->text[mail];
  int start = at;
  while (start > 0 && t[start - 1] != ' ') --start;
  int digits = at;
  while (digits > start && IsDigit(t[digits - 1])) --digits;
  std::string user;
  for (int k = start; k < at; ++k) {
    if (t[k] > 0x7F) return 0;
    user.push_back(static_cast<char>(ToLowerLatin(t[k])));
  }
  if (user.empty()) return 0;
  const std::vector<std::string> users = NameMailUsers(&words);
  const bool byGlyphs = words.chineseCount == 0;  // note 6
  bool spelt = false;
  const std::string named = user.substr(0, static_cast<size_t>(digits - start));
  if (digits < at && (named.empty() || (NearestNameUser(named, users, &spelt), spelt))) return 0;  // note 4
  int end = at;
  const std::string* best = NearestNameUser(user, users, &spelt);
  if (best == nullptr && !spelt && at - digits >= 2) {  // note 4
    end = digits;
    best = NearestNameUser(named, users, &spelt);
  }
  if (best == nullptr && !spelt && byGlyphs && at - digits < 2) {  // note 6
    end = at;
    best = NearestNameUserByGlyphs(user, users);
  }
  if (best == nullptr && !spelt && digits == at) {  // note 7
    end = at;
    best = SameShapeNameUser(user, users);
  }
  const std::string replaced = user.substr(0, static_cast<size_t>(end - start));
  if (best == nullptr || DropsGivenName(replaced, *best) || SpellsAnotherReading(replaced, *best, words)) {
    return 0;  // note 5
  }
  AddressUnits text(t, t + start);
  for (const char c : *best) text.push_back(static_cast<uint16_t>(c));
  text.insert(text.end(), t + end, t + n);
  return WriteSlotText(result, mail, n, text) ? 1 : 0;
}

}  // namespace engine
