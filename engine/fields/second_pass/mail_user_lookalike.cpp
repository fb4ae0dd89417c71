// mail_user_lookalike.cpp: user-part runs taken as the name's words.
//
//   int  MendMailUserLookalikeOfName()

#include "engine/fields/second_pass/mail_user_lookalike.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_user_name.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

constexpr size_t kShortestRun = 4;
constexpr size_t kLongestOneChangeRun = 6;

bool IsUserMark(uint16_t c) { return c == '.' || c == '_' || c == '-'; }

// The letters of run (lower case) that differ from spelling, or -1 when the
// lengths differ or a differing letter is no look-alike of the spelling's.
int LookalikeChanges(const std::string& run, const std::string& spelling) {
  if (run.size() != spelling.size()) return -1;
  int changes = 0;
  for (size_t k = 0; k < run.size(); ++k) {
    if (run[k] == spelling[k]) continue;
    if (!IsSmallPrintLookalike(static_cast<uint16_t>(run[k]), static_cast<uint16_t>(spelling[k]))) return -1;
    ++changes;
  }
  return changes;
}

// Whether run is spelling with one thin letter the cuts split off a
// neighbour read in ("ngtuyen" of "nguyen").
bool ThinLetterReadIn(const std::string& run, const std::string& spelling) {
  if (run.size() != spelling.size() + 1) return false;
  for (size_t k = 0; k < run.size(); ++k) {
    if (std::strchr("iljtf", run[k]) == nullptr) continue;
    if (run.compare(0, k, spelling, 0, k) == 0 && run.compare(k + 1, std::string::npos, spelling, k) == 0) return true;
  }
  return false;
}

// Whether run is spelling with its "ri" read as the n their joined ink looks
// like ("kaon" of "kaori"). Only so: the i's dot on the name's line is ink an
// n has not, where an m read as "rn" on the name's line ("Shirnizu") is as
// likely as the other way round.
bool PairReadAsOne(const std::string& run, const std::string& spelling) {
  if (run.size() + 1 != spelling.size()) return false;
  for (size_t k = 0; k < run.size(); ++k) {
    if (run.compare(0, k, spelling, 0, k) != 0) return false;
    if (run[k] == 'n' && spelling.compare(k, 2, "ri") == 0 && run.compare(k + 1, std::string::npos, spelling, k + 2) == 0) {
      return true;
    }
  }
  return false;
}

// How many changes make run of spelling (see the header), or -1.
int RunChanges(const std::string& run, const std::string& spelling) {
  if (ThinLetterReadIn(run, spelling) || PairReadAsOne(run, spelling)) return 1;
  return LookalikeChanges(run, spelling);
}

// The one spelling run is read off (see the header), or null.
const std::string* LookalikeSpelling(const std::string& run, const std::vector<std::string>& spellings) {
  const int allowed = run.size() <= kLongestOneChangeRun ? 1 : 2;
  const std::string* best = nullptr;
  int bestChanges = allowed + 1, ties = 0;
  for (const std::string& s : spellings) {
    const int changes = RunChanges(run, s);
    if (changes == 0) return nullptr;  // the run spells the name already
    if (changes < 0 || changes > allowed || changes > bestChanges) continue;
    if (changes < bestChanges) {
      bestChanges = changes;
      best = &s;
      ties = 1;
    } else if (*best != s) {
      ++ties;
    }
  }
  return ties == 1 ? best : nullptr;
}

}  // namespace

int MendMailUserLookalikeOfName(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  CardNameWords words;
  CardNameWordsOf(result, &words);
  if (words.count == 0) return 0;
  const std::vector<std::string> spellings = NameSpellings(&words);
  const int n = SlotTextLength(result, mail);
  AddressUnits t(result->text[mail], result->text[mail] + n);
  int start = at;
  while (start > 0 && t[start - 1] != ' ') --start;
  int changed = 0;
  for (int i = start; i < at;) {
    int end = i;
    std::string run;
    bool letters = true;
    for (; end < at && !IsUserMark(t[end]); ++end) {
      letters = letters && IsLatinLetter(t[end]);
      run.push_back(static_cast<char>(ToLowerLatin(t[end])));
    }
    if (letters && run.size() >= kShortestRun) {
      if (const std::string* s = LookalikeSpelling(run, spellings); s != nullptr) {
        t.erase(t.begin() + i, t.begin() + end);
        t.insert(t.begin() + i, s->begin(), s->end());
        const int grown = static_cast<int>(s->size()) - static_cast<int>(run.size());
        at += grown;
        end += grown;
        ++changed;
      }
    }
    i = end + 1;
  }
  if (changed > 0 && !WriteSlotText(result, mail, n, t)) return 0;
  return changed;
}

}  // namespace engine
