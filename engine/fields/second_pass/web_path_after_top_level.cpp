// web_path_after_top_level.cpp: a path's '/' read as a letter after the
// host's top-level name.
//
//   bool  IsPageExtension(), MendPathSlashAfterTopLevel()

#include "engine/fields/second_pass/web_path_after_top_level.h"

#include <cstring>
#include <vector>

#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

using Units = AddressUnits;

// Words a card's web path is mostly made of: a page's name before its
// extension, or a bare path.
constexpr const char* kPathWords[] = {"index", "home", "about", "default", "main", "contact", "en", "cn"};

// Words shorter than this are taken only as printed: their look-alikes
// name other words ("en", "cn").
constexpr size_t kShortestMendedWord = 4;

// A unit a path's slash is read as: a lean stroke or a v-like pair of them.
bool IsSlashReading(uint16_t c) {
  return c == '/' || c == '\\' || c == '|' || c == 'z' || c == 'y' || c == 'v' || c == 'l' || c == 'i' || c == 'j' ||
         c == 'f' || c == '1' || c == '7';
}

// Letters small print confuses (read, printed).
bool IsLookalike(uint16_t read, uint16_t printed) {
  static constexpr char kPairs[][2] = {{'l', 'i'}, {'1', 'i'}, {'j', 'i'}, {'r', 'i'}, {'t', 'i'}, {'i', 'l'},
                                       {'1', 'l'}, {'c', 'e'}, {'o', 'e'}, {'e', 'o'}, {'c', 'o'}, {'0', 'o'},
                                       {'a', 'o'}, {'o', 'a'}, {'h', 'n'}, {'b', 'h'}, {'n', 'h'}, {'v', 'u'},
                                       {'e', 'c'}, {'o', 'c'}, {'f', 't'}};
  for (const auto& p : kPairs) {
    if (read == static_cast<uint16_t>(p[0]) && printed == static_cast<uint16_t>(p[1])) return true;
  }
  return false;
}

// Whether read is word, or word with look-alike letters where the word is
// long enough, fewer than half of them changed.
bool ReadsAsWord(const Units& read, const char* word) {
  const size_t m = std::strlen(word);
  if (read.size() != m) return false;
  size_t changed = 0;
  for (size_t k = 0; k < m; ++k) {
    const uint16_t printed = static_cast<uint16_t>(word[k]);
    if (read[k] == printed) continue;
    if (m < kShortestMendedWord || !IsLookalike(read[k], printed)) return false;
    ++changed;
  }
  return 2 * changed < m;
}

// The one path word read reads as, or null.
const char* PathWord(const Units& read) {
  const char* pick = nullptr;
  for (const char* word : kPathWords) {
    if (!ReadsAsWord(read, word)) continue;
    if (pick != nullptr) return nullptr;
    pick = word;
  }
  return pick;
}

}  // namespace

bool IsPageExtension(const Units& label) {
  static constexpr const char* kPageExtensions[] = {"html", "htm", "shtml", "php", "asp", "aspx", "jsp"};
  for (const char* ext : kPageExtensions) {
    if (label == AsciiUnits(ext)) return true;
  }
  return false;
}

/*
 * MendPathSlashAfterTopLevel
 * Notes:
 *   1. A host never ends in a page's extension, and no top-level name runs
 *      on into more letters: such a run holds the path's '/' read as a lean
 *      letter (z, l, y, f...) after the name.
 *   2. The word after the slash must be a common path word read with
 *      look-alike letters, so the cut is where the name really ends; the
 *      longer name is tried first, a country's code only after another
 *      label ("com.cn", "acme.cn").
 */
bool MendPathSlashAfterTopLevel(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0;
  if (t->size() >= 3) {
    for (size_t i = 0; i + 2 < t->size(); ++i) {
      if ((*t)[i] == ':' && (*t)[i + 1] == '/' && (*t)[i + 2] == '/') from = i + 3;
    }
  }
  for (size_t i = from; i < t->size(); ++i) {
    if ((*t)[i] == '/') return false;
  }
  std::vector<size_t> stops;  // the full stops after from
  for (size_t i = from; i < t->size(); ++i) {
    if ((*t)[i] == '.') stops.push_back(i);
  }
  if (stops.empty()) return false;
  const Units tail(t->begin() + static_cast<long>(stops.back()) + 1, t->end());
  const bool page = IsPageExtension(tail);
  if (page && stops.size() < 2) return false;
  const size_t runStart = (page ? stops[stops.size() - 2] : stops.back()) + 1;
  const size_t runEnd = page ? stops.back() : t->size();
  const Units run(t->begin() + static_cast<long>(runStart), t->begin() + static_cast<long>(runEnd));
  for (size_t m = 3; m >= 2; --m) {
    if (run.size() < m + 3) continue;
    const bool top = m == 3 ? IsCommonTopLevel(run.data(), 3) : IsCountryCode(run.data(), 2);
    if (!top || !IsSlashReading(run[m])) continue;
    const Units rest(run.begin() + static_cast<long>(m) + 1, run.end());
    const char* word = PathWord(rest);
    if (word == nullptr) continue;
    Units mended(run.begin(), run.begin() + static_cast<long>(m));
    mended.push_back('/');
    const Units spelt = AsciiUnits(word);
    mended.insert(mended.end(), spelt.begin(), spelt.end());
    t->erase(t->begin() + static_cast<long>(runStart), t->begin() + static_cast<long>(runEnd));
    t->insert(t->begin() + static_cast<long>(runStart), mended.begin(), mended.end());
    return true;
  }
  return false;
}

}  // namespace engine
