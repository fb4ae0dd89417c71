// company_host_glyphs.cpp: a company's Chinese character put back by the
// pinyin of the card's host.
//
//   int   FitCompanyToHostSpelling()
//   bool  HostSpellsCompanyOneOff()

#include "engine/fields/second_pass/company_host_glyphs.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/pinyin_readings.h"

namespace engine {

namespace {

constexpr int kShortestRun = 2;
constexpr int kLongestRun = 6;
constexpr int kLongestSyllable = 6;
// The fewest letters of a label spelling a run by its initials: three
// initials one off are too often a chance.
constexpr int kShortestInitials = 4;
constexpr uint16_t kLastCjk = 0x9FFF;

using Readings = std::vector<std::string>;

Readings ReadingsOf(uint16_t code) {
  const char* r[kMaxPinyinReadings];
  const int n = PinyinReadings(code, r, kMaxPinyinReadings);
  return Readings(r, r + n);
}

// Where the host's spelling of one character differs: the run's position
// and the letters the label holds there (a syllable, or an initial).
struct OneOff {
  int position = -1;
  std::set<std::string> pieces;
  bool initials = false;
};

// Whether the readings of run (whole, or by initials) spell label, the
// whole spelling possibly followed by more letters (a trade word run in:
// "zhongkebio").
bool Spells(const std::vector<Readings>& run, const std::string& label, bool initials) {
  if (initials) {
    if (label.size() != run.size()) return false;
    for (size_t j = 0; j < run.size(); ++j) {
      if (std::none_of(run[j].begin(), run[j].end(), [&](const std::string& r) { return r[0] == label[j]; })) {
        return false;
      }
    }
    return true;
  }
  std::set<size_t> at{0};
  for (const Readings& rs : run) {
    std::set<size_t> next;
    for (const size_t p : at) {
      for (const std::string& r : rs) {
        if (label.compare(p, r.size(), r) == 0) next.insert(p + r.size());
      }
    }
    at.swap(next);
  }
  return !at.empty();
}

// The one character of run the label spells otherwise, whole (the spelling
// of the run opening the label) or by initials (the label the run's
// initials); position -1 when none or more than one.
OneOff OneOffSpelling(const std::vector<Readings>& run, const std::string& label, bool initials) {
  OneOff out;
  out.initials = initials;
  const int n = static_cast<int>(run.size());
  if (initials) {
    if (static_cast<int>(label.size()) != n || n < kShortestInitials) return out;
    for (int j = 0; j < n; ++j) {
      const bool fits = std::any_of(run[j].begin(), run[j].end(), [&](const std::string& r) { return r[0] == label[j]; });
      if (fits) continue;
      if (out.position >= 0) return OneOff{};
      out.position = j;
      out.pieces = {std::string(1, label[j])};
    }
    return out;
  }
  // forward[j]: where the spelling of run[0, j) may end; backward[j]: where
  // that of run[j, n) may start, the label's rest after it free.
  std::vector<std::set<size_t>> forward(n + 1), backward(n + 1);
  forward[0] = {0};
  for (int j = 0; j < n; ++j) {
    for (const size_t p : forward[j]) {
      for (const std::string& r : run[j]) {
        if (label.compare(p, r.size(), r) == 0) forward[j + 1].insert(p + r.size());
      }
    }
  }
  for (size_t q = 0; q <= label.size(); ++q) backward[n].insert(q);
  for (int j = n - 1; j >= 0; --j) {
    for (size_t q = 0; q <= label.size(); ++q) {
      for (const std::string& r : run[j]) {
        if (label.compare(q, r.size(), r) == 0 && backward[j + 1].count(q + r.size()) > 0) backward[j].insert(q);
      }
    }
  }
  for (int k = 0; k < n; ++k) {
    for (const size_t p : forward[k]) {
      for (const size_t q : backward[k + 1]) {
        if (q <= p || q - p > kLongestSyllable) continue;
        // the run's rest must reach the label's end or be the last character
        if (k == n - 1 && q != label.size()) continue;
        if (out.position >= 0 && out.position != k) return OneOff{};
        out.position = k;
        out.pieces.insert(label.substr(p, q - p));
      }
    }
  }
  return out;
}

// The common characters, other than code, that one of pieces spells.
std::vector<uint16_t> CharactersSpelt(const OneOff& off, uint16_t code) {
  std::vector<uint16_t> out;
  const char* r[kMaxPinyinReadings];
  for (uint32_t c = kFirstCjk; c <= kLastCjk; ++c) {
    if (c == code) continue;
    const int n = PinyinReadings(static_cast<uint16_t>(c), r, kMaxPinyinReadings);
    const bool spelt = std::any_of(r, r + n, [&](const char* s) {
      return off.initials ? off.pieces.count(std::string(1, s[0])) > 0 : off.pieces.count(s) > 0;
    });
    if (spelt && IsRareCjkChar(static_cast<uint16_t>(c)) == 0) out.push_back(static_cast<uint16_t>(c));
  }
  return out;
}

// Calls visit(i, off) for each character i of codes (a company's text) that
// a host label of words spells otherwise in a run of two to six Chinese
// characters (marks between them left out), whole or by initials, until
// visit returns true; none when a label is already a spelling of a run.
template <typename Visit>
void ForEachOneOff(const std::vector<uint16_t>& codes, const CardWords& words, Visit&& visit) {
  // the Chinese characters with readings, marks between them left out (a
  // comma the line may hold inside the name)
  std::vector<int> at;
  std::vector<Readings> readings;
  for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
    Readings r = codes[i] >= kFirstCjk ? ReadingsOf(codes[i]) : Readings{};
    if (r.empty()) continue;
    at.push_back(i);
    readings.push_back(std::move(r));
  }
  const int n = static_cast<int>(readings.size());
  // calls run(a, readings of [a, a + len)) for the runs of those characters,
  // until it returns true
  auto forEachRun = [&](auto&& run) {
    for (int a = 0; a < n; ++a) {
      for (int len = kShortestRun; len <= kLongestRun && a + len <= n; ++len) {
        if (run(a, std::vector<Readings>(readings.begin() + a, readings.begin() + a + len))) return true;
      }
    }
    return false;
  };
  for (int h = 0; h < words.hostLabelCount; ++h) {
    const std::string label = words.hostLabels[h];
    const bool spelt = forEachRun(
        [&](int, const std::vector<Readings>& run) { return Spells(run, label, false) || Spells(run, label, true); });
    if (spelt) return;
  }
  for (int h = 0; h < words.hostLabelCount; ++h) {
    const std::string label = words.hostLabels[h];
    const bool done = forEachRun([&](int a, const std::vector<Readings>& run) {
      for (const bool initials : {false, true}) {
        const OneOff off = OneOffSpelling(run, label, initials);
        if (off.position >= 0 && visit(at[a + off.position], off)) return true;
      }
      return false;
    });
    if (done) return;
  }
}

}  // namespace

/*
 * FitCompanyToHostSpelling
 *   ctx       a company line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A Chinese company's host is mostly its name in pinyin (see
 *      CompanyHostSpellings); a brand character read as a look-alike
 *      (卓 as 单, 朗 as 阴) leaves the name's spelling one syllable or
 *      initial off the host while every other character agrees. The host
 *      then says what the character is read as, and the glyph says which
 *      character so read it is.
 *   2. A label the line already spells, in a run of its own, tells that
 *      the line agrees with the host: nothing changes.
 *   3. The whole spelling may open a label with a trade word after it
 *      ("zhongkebio"); initials must be the label whole.
 */
int FitCompanyToHostSpelling(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintCompany || ctx->classifier == nullptr || ctx->cardWords == nullptr) {
    return 0;
  }
  const int n = static_cast<int>(ctx->path.count);
  std::vector<uint16_t> codes(n);
  for (int i = 0; i < n; ++i) codes[i] = ctx->path.items[i].code;
  int changed = 0;
  ForEachOneOff(codes, *ctx->cardWords, [&](int i, const OneOff& off) {
    const std::vector<uint16_t> spelt = CharactersSpelt(off, codes[i]);
    if (spelt.empty()) return false;
    std::vector<uint16_t> measured{codes[i]};
    measured.insert(measured.end(), spelt.begin(), spelt.end());
    const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, measured);
    if (d.size() != measured.size()) return false;
    const size_t best = static_cast<size_t>(std::min_element(d.begin() + 1, d.end()) - d.begin());
    if (d[best] > d[0] + kHostSpellingMargin) return false;
    ctx->path.items[i].code = measured[best];
    changed = 1;
    return true;
  });
  return changed;
}

bool HostSpellsCompanyOneOff(const uint16_t* text, int n, const CardWords* words) {
  if (text == nullptr || words == nullptr || n <= 0) return false;
  bool found = false;
  ForEachOneOff(std::vector<uint16_t>(text, text + n), *words, [&](int, const OneOff&) { return found = true; });
  return found;
}

}  // namespace engine
