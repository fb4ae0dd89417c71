// The word lists of the plain model block and the Latin dictionary's words.
//
//   Chinese
//     std::vector<CjkWord>         SimplifiedWords()
//     std::vector<std::u16string>  ChineseWordList()
//   Latin
//     const std::vector<std::string>&  CardWords()
//     std::vector<std::u16string>  LatinWordList()
//     std::vector<std::string>     LatinDictionaryWords()

#include "tools/modelgen/lib/text_word_lists.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "tools/modelgen/lib/text_variants.h"

namespace modelgen {

namespace {

// Plain range tests keep the answer independent of the locale and refuse full-width letters and
// digits.
bool IsAsciiAlnum(char16_t u) {
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// An empty string is refused, and so is a line with an apostrophe, a capital or an accented
// letter, since the bytes of non-ASCII UTF-8 fall outside 'a'..'z'.
bool AllLower(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// "Paris": a capital, then lower-case letters.
bool IsCapitalised(const std::string& w) {
  return w.size() >= 2 && w[0] >= 'A' && w[0] <= 'Z' && AllLower(w.substr(1));
}

std::string Upper(std::string w) {
  for (char& c : w) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return w;
}

// Widens byte by byte without decoding UTF-8, so the input must be ASCII.
std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The stem w is a regular form of, when the list holds it; else empty.
std::string StemOf(const std::string& w, const std::unordered_set<std::string>& words) {
  struct Rule {
    const char* suffix;
    const char* replacement;
  };
  // Rules are tried in this order and the first whose stem is listed wins. For "cities", "s" gives
  // "citie" and "es" gives "citi"; when neither is listed, "ies" -> "y" finds "city".
  static constexpr Rule kRules[] = {
      {"s", ""},    {"es", ""},   {"ies", "y"}, {"ed", ""},    {"ed", "e"},   {"ied", "y"},
      {"ing", ""},  {"ing", "e"}, {"ly", ""},   {"ily", "y"},  {"er", ""},    {"er", "e"},
      {"ers", ""},  {"ers", "e"}, {"est", ""},  {"est", "e"},  {"ness", ""},  {"ment", ""},
      {"ments", ""}, {"ings", ""}, {"ings", "e"}, {"tion", "te"}, {"tions", "te"}, {"able", ""},
  };
  for (const Rule& r : kRules) {
    const std::string suffix = r.suffix;
    // At least two letters must remain before the suffix, so "sing" is not split into "s" and
    // "ing". The size test comes first because the position passed to compare would wrap around
    // for a word shorter than the suffix.
    if (w.size() < suffix.size() + 2 || w.compare(w.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string base = w.substr(0, w.size() - suffix.size());
    const std::string stem = base + r.replacement;
    if (stem != w && words.count(stem) > 0) return stem;
    // Doubled final consonant: "stopped", "running".
    if (r.replacement[0] == '\0' && base.size() >= 3 && base[base.size() - 1] == base[base.size() - 2] &&
        words.count(base.substr(0, base.size() - 1)) > 0) {
      // For "running" the base is "runn"; with one n dropped, "run" is found.
      return base.substr(0, base.size() - 1);
    }
  }
  return std::string();
}

}  // namespace

// A word holding a variant key is dropped whole, not rewritten to its simplified form, so its
// frequency is not credited to the simplified word.
std::vector<CjkWord> SimplifiedWords(const std::vector<WeightedWord>& jieba,
                                     const std::map<uint16_t, uint16_t>& variants) {
  // Position in out of each word kept so far. The sort below moves the entries, so merging has to
  // be finished before it.
  std::unordered_map<std::u16string, size_t> index;
  std::vector<CjkWord> out;
  for (const WeightedWord& w : jieba) {
    std::u16string units;
    bool ok = true;
    for (uint32_t cp : CodePoints(w.word)) {
      // The test against 0xFFFF has to precede the table lookup: narrowed to 16 bits, U+24E00
      // would be looked up as U+4E00. CodePoints gives U+FFFD for ill-formed bytes, so words with
      // broken UTF-8 go too.
      if (cp == 0 || cp > 0xFFFF || cp == 0xFFFD || (cp >= 0xD800 && cp <= 0xDFFF) ||
          variants.count(static_cast<uint16_t>(cp)) > 0) {
        ok = false;
        break;
      }
      units.push_back(static_cast<char16_t>(cp));
    }
    if (!ok || units.empty()) continue;
    const auto [it, added] = index.emplace(units, out.size());
    if (added) {
      out.push_back({units, w.frequency});
    } else {
      out[it->second].frequency += w.frequency;
    }
  }
  // Merging has left no two entries with the same units, so this order has no ties and the result
  // does not depend on the order of the input lines.
  std::sort(out.begin(), out.end(), [](const CjkWord& a, const CjkWord& b) {
    return a.frequency != b.frequency ? a.frequency > b.frequency : a.units < b.units;
  });
  return out;
}

// Takes words from the front until the target is reached, then sorts them by code unit, so the
// frequency ranking cannot be read from the result.
std::vector<std::u16string> ChineseWordList(const std::vector<CjkWord>& words, int target) {
  std::vector<std::u16string> out;
  for (const CjkWord& w : words) {
    if (target > 0 && out.size() >= static_cast<size_t>(target)) break;
    if (w.units.size() < 2 || w.units.size() > 12) continue;
    bool cjk = false, ok = true;
    for (char16_t u : w.units) {
      // One Chinese unit is enough for a mixed word: "卡拉OK" is kept, while "OK" alone leaves cjk
      // false and a punctuation mark clears ok.
      if (IsCjkUnit(u)) {
        cjk = true;
      } else if (!IsAsciiAlnum(u)) {
        ok = false;
      }
    }
    if (ok && cjk) out.push_back(w.units);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Built on the first call and then shared by reference. Entries must be upper-case ASCII, because
// LatinWordList merges them with upper-cased words and widens them byte by byte. Repeats across
// the groups (CORP, MOBILE) merge there in a set.
const std::vector<std::string>& CardWords() {
  static const std::vector<std::string> kWords = {
      // Mail and web.
      "WWW", "HTTP", "HTTPS", "COM", "NET", "ORG", "EDU", "GOV", "CN", "HK", "TW", "MO", "INFO", "BIZ",
      "MAIL", "EMAIL", "GMAIL", "HOTMAIL", "YAHOO", "OUTLOOK", "LIVE", "MSN", "AOL", "ICLOUD", "QQ",
      "FOXMAIL", "SINA", "SOHU", "NETEASE", "ALIYUN", "VIP", "YEAH", "TOM", "CHINA", "CORP", "EXMAIL",
      "126", "163", "139", "188", "189", "263", "21CN", "CNTV",
      // Contact labels.
      "TEL", "FAX", "MOB", "MOBILE", "PHONE", "CELL", "WEB", "WEBSITE", "ADD", "ADDR", "ADDRESS", "ZIP",
      "POSTCODE", "EXT", "HOTLINE", "WECHAT",
      // Company names.
      "CO", "LTD", "INC", "CORP", "LLC", "PLC", "GMBH", "AG", "SA", "BV", "PTE", "PVT", "INTL", "GROUP",
      "HOLDINGS", "LIMITED", "COMPANY", "CORPORATION", "INCORPORATED", "ENTERPRISE", "ENTERPRISES",
      "TECHNOLOGY", "TECHNOLOGIES", "TECH", "SERVICES", "SOLUTIONS", "SYSTEMS", "PRODUCTS",
      "INDUSTRIES", "INDUSTRIAL", "INTERNATIONAL", "TRADING", "PARTNERS", "ASSOCIATES", "CONSULTING",
      "COMMUNICATIONS", "ELECTRONICS", "LOGISTICS", "SCIENCES", "NETWORKS", "DEVELOPMENT",
      "MANUFACTURING", "INVESTMENT", "MANAGEMENT", "ENGINEERING", "SOFTWARE",
      // Titles.
      "CEO", "CFO", "CTO", "COO", "VP", "GM", "MGR", "DIRECTOR", "MANAGER", "ENGINEER", "PRESIDENT",
      "CHAIRMAN", "ASSISTANT", "SENIOR", "SR", "JR", "SALES", "MARKETING", "ACCOUNT", "EXECUTIVE",
      "DEPT", "DEPARTMENT", "REPRESENTATIVE", "CONSULTANT", "SPECIALIST", "SUPERVISOR", "OFFICER",
      // Addresses.
      "RD", "ST", "AVE", "BLVD", "DR", "LN", "HWY", "STE", "SUITE", "FL", "FLOOR", "RM", "ROOM",
      "BLDG", "BLD", "BUILDING", "TOWER", "PLAZA", "CENTER", "CENTRE", "DISTRICT", "DIST", "PROVINCE",
      "CITY", "ROAD", "STREET", "AVENUE", "ZONE", "PARK", "NO", "PRC", "USA", "UK",
      // Trades.
      "ELECTRIC", "ELECTRICAL", "MACHINERY", "AUTOMATION", "EQUIPMENT", "MATERIALS", "ENERGY",
      "CHEMICAL", "CHEMICALS", "PHARMACEUTICAL", "MEDICAL", "BIOTECH", "FINANCIAL", "FINANCE",
      "SECURITIES", "INSURANCE", "BANK", "REALTY", "PROPERTY", "PROPERTIES", "CONSTRUCTION", "DESIGN",
      "MEDIA", "ADVERTISING", "EDUCATION", "UNIVERSITY", "INSTITUTE", "ACADEMY", "HOSPITAL", "HOTEL",
      "TRAVEL", "IMPORT", "EXPORT", "MACHINE", "DIGITAL", "DATA", "CLOUD", "NETWORK", "MOBILE",
      // Places.
      "BEIJING", "SHANGHAI", "TIANJIN", "CHONGQING", "GUANGZHOU", "SHENZHEN", "HANGZHOU", "NANJING",
      "SUZHOU", "WUHAN", "CHENGDU", "XIAMEN", "QINGDAO", "DALIAN", "SHENYANG", "XIAN", "NINGBO",
      "DONGGUAN", "FOSHAN", "ZHUHAI", "HONG", "KONG", "MACAU", "MACAO", "TAIWAN", "TAIPEI", "ASIA",
      "PACIFIC", "SINGAPORE",
  };
  return kWords;
}

// Lines are split into stems and inflected forms, the stems are scored by their forms, and the
// best fill the room that the fixed words and syllables leave.
std::vector<std::u16string> LatinWordList(const std::vector<std::string>& wordListLines,
                                          const std::vector<std::string>& syllables, int target) {
  std::set<std::string> chosen;
  for (const std::string& w : CardWords()) chosen.insert(w);
  for (const std::string& s : syllables) {
    if (s.size() >= 2) chosen.insert(Upper(s));
  }

  // Filled in a pass of its own, because the next pass looks up stems and lower-case twins that
  // may stand later in the list.
  std::unordered_set<std::string> lower;
  for (const std::string& w : wordListLines) {
    if (AllLower(w)) lower.insert(w);
  }
  // Counts the lines that reduce directly to a stem. With "work" and "worker" listed, "workers"
  // counts for "worker", which is itself an inflected form and so no candidate.
  std::unordered_map<std::string, int> family;
  std::vector<std::string> candidates;
  for (const std::string& w : wordListLines) {
    if (AllLower(w)) {
      const std::string stem = StemOf(w, lower);
      if (stem.empty()) {
        candidates.push_back(w);
      } else {
        ++family[stem];
      }
    } else if (IsCapitalised(w)) {
      std::string l = w;
      l[0] = static_cast<char>(l[0] - 'A' + 'a');
      // "Turkey" beside "turkey" is skipped, since both would become "TURKEY".
      if (lower.count(l) == 0) candidates.push_back(w);
    }
  }
  // Score: a word with inflected forms in the list is a common word; a short
  // word is more likely common than a long one. Three forms count in full.
  struct Ranked {
    std::string upper;
    int score;
  };
  std::vector<Ranked> ranked;
  for (const std::string& w : candidates) {
    if (w.size() < 2 || w.size() > 19) continue;
    const auto it = family.find(w);
    const int forms = it == family.end() ? 0 : std::min(it->second, 3);
    // "work" with "works", "worked", "working" and "worker" has 4 forms, capped at 3, and scores
    // 12 - 4 = 8. "Paris" scores 0 - 5 = -5: the keys of family are lower case, so a capitalised
    // name has no forms.
    ranked.push_back({Upper(w), 4 * forms - static_cast<int>(w.size())});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.upper.size() != b.upper.size()) return a.upper.size() < b.upper.size();
    return a.upper < b.upper;
  });
  for (const Ranked& r : ranked) {
    // Card words and syllables count towards the target but stay even when they alone exceed it. A
    // ranked word already in the set uses up no room.
    if (target > 0 && chosen.size() >= static_cast<size_t>(target)) break;
    chosen.insert(r.upper);
  }
  std::vector<std::u16string> out;
  // The set iterates in byte order, so the score order is gone from the output.
  for (const std::string& w : chosen) out.push_back(Units(w));
  return out;
}

// Unlike LatinWordList, this keeps inflected forms and one-letter words, and leaves out
// capitalised names.
std::vector<std::string> LatinDictionaryWords(const std::vector<std::string>& wordListLines) {
  std::set<std::string> words;
  for (const std::string& w : wordListLines) {
    if (AllLower(w) && w.size() <= 29) words.insert(w);
  }
  return std::vector<std::string>(words.begin(), words.end());
}

}  // namespace modelgen
