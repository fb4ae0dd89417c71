// Toneless pinyin syllables.
//
//   std::string               TonelessSyllable()
//   std::vector<std::string>  PinyinSyllables()

#include "tools/modelgen/lib/text_pinyin.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "tools/modelgen/lib/text_variants.h"

namespace modelgen {

namespace {

// The base letter of a pinyin letter with a tone or diaeresis mark, else 0.
char BaseLetter(uint32_t cp) {
  struct Mark {
    uint32_t cp;
    char base;
  };
  // Holds precomposed letters only, since TonelessSyllable skips combining marks before asking.
  // The ü forms map to u, so "lǚ" and "lù" give the same syllable.
  static constexpr Mark kMarks[] = {
      {0x00E0, 'a'}, {0x00E1, 'a'}, {0x0101, 'a'}, {0x01CE, 'a'}, {0x00E8, 'e'}, {0x00E9, 'e'},
      {0x0113, 'e'}, {0x011B, 'e'}, {0x00EA, 'e'}, {0x1EBF, 'e'}, {0x1EC1, 'e'}, {0x00EC, 'i'},
      {0x00ED, 'i'}, {0x012B, 'i'}, {0x01D0, 'i'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x014D, 'o'},
      {0x01D2, 'o'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x016B, 'u'}, {0x01D4, 'u'}, {0x00FC, 'u'},
      {0x01D6, 'u'}, {0x01D8, 'u'}, {0x01DA, 'u'}, {0x01DC, 'u'}, {0x0144, 'n'}, {0x0148, 'n'},
      {0x01F9, 'n'}, {0x1E3F, 'm'},
  };
  for (const Mark& m : kMarks) {
    if (m.cp == cp) return m.base;
  }
  return 0;
}

}  // namespace

std::string TonelessSyllable(const std::string& reading) {
  std::string out;
  for (uint32_t cp : CodePoints(reading)) {
    if (cp >= 0x0300 && cp <= 0x036F) continue;  // a combining mark
    char c = 0;
    if (cp >= 'a' && cp <= 'z') {
      c = static_cast<char>(cp);
    } else if (cp >= 'A' && cp <= 'Z') {
      c = static_cast<char>(cp - 'A' + 'a');
    } else {
      c = BaseLetter(cp);
    }
    // One character that maps to no letter discards the whole reading, so a cut-off syllable never
    // gets into the list.
    if (c == 0) return std::string();
    out += c;
  }
  return out;
}

std::vector<std::string> PinyinSyllables(const UnihanFields& unihan, int max) {
  const std::set<uint32_t> standard = StandardCharacters(unihan);
  std::map<std::string, int> readers;
  const auto field = unihan.find("kMandarin");
  if (field != unihan.end()) {
    for (const auto& [cp, value] : field->second) {
      // When the standard set has entries it alone decides; the code range is only the fallback
      // for an empty set.
      if (standard.empty() ? (cp < 0x4E00 || cp > 0x9FA5) : standard.count(cp) == 0) continue;
      std::istringstream in(value);
      std::string reading;
      std::set<std::string> syllables;  // wáng and wàng are one syllable
      while (in >> reading) {
        const std::string s = TonelessSyllable(reading);
        if (!s.empty() && s.size() <= 6) syllables.insert(s);
      }
      // The set has merged readings that differ only in tone, so each character adds at most 1 to
      // a syllable and the count is of characters, not readings.
      for (const std::string& s : syllables) ++readers[s];
    }
  }
  std::vector<std::pair<std::string, int>> ranked(readers.begin(), readers.end());
  // The map supplies the syllables alphabetically and the stable sort keeps that order among equal
  // counts, so the cut is repeatable. With an 5, ba 3, bo 3 and a max of 2, an and ba stay.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // A negative max would turn into a huge size_t in the cast and switch the limit off.
  if (max < 0) max = 0;
  if (ranked.size() > static_cast<size_t>(max)) ranked.resize(static_cast<size_t>(max));
  std::vector<std::string> out;
  for (const auto& [s, n] : ranked) out.push_back(s);
  // Restores alphabetical order, which the ranking by count had broken.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace modelgen
