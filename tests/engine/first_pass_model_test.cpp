// The first recognition pass over rendered Chinese card lines (names, titles,
// companies, addresses, labelled numbers) with the compiled-in model: cards
// drawn in the training-side fonts and in the held-out font go through the
// front end, RecognizeBlockLines reads them, and every Chinese truth line is
// aligned by edit distance with the stretch of the pass's text it matches
// best. The share of characters read right, and a table of the errors (which
// character was read as which, and whether the cut of the cells or the
// reading of a well-cut cell was at fault), are printed on every run.
//
// The figures belong to one build of the model and are not pinned: the test
// holds only a floor that catches a broken pass, and the 95% target with
// CARD_TEXT_TARGETS=1 set (FIRST_PASS_LINES=1 also prints every line read
// wrongly, truth above reading, '-' for a character missed or read in excess;
// FIRST_PASS_CELLS=1 every entry's cells, =2 with their other candidates):
//   CARD_TEXT_TARGETS=1 build/default/tests/engine_tests --gtest_filter='FirstPassWithModel*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/first_pass_card_fixture.h"
#include "tests/support/text_alignment.h"

namespace engine {
namespace {

// A text as the comparison sees it: no spaces, full-width forms (colon,
// brackets, digits) as their ASCII characters, Latin letters small.
std::u16string Normalised(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) {
    if (c == u' ' || c == u'\n' || c == u'\u3000') continue;
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);  // full-width forms
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    out += c;
  }
  return out;
}

bool HasCjk(const std::u16string& s) {
  return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

// The pass's text of the whole card: every cell's best code, in cell order.
std::u16string PassText(const RecognizerContext* c) {
  std::u16string s;
  for (int i = 0; i < c->cellCount; ++i) {
    const uint16_t u = c->cells[i].code[0];
    if (u == 0) continue;
    s += static_cast<char16_t>(u);
  }
  return Normalised(s);
}

using Edit = testsupport::StretchEdit;
using testsupport::AlignToStretch;

// A character as the printouts show it; a missing one as '-'.
std::string Utf8(char16_t c) { return c == 0 ? "-" : testsupport::Utf8Char(c); }

// Error tally: characters of the truth in runs of edits, by cause.
struct Tally {
  int chars = 0, right = 0, lines = 0;
  int cjkChars = 0, cjkRight = 0;  // Chinese characters of the truth and those matched
  int classified = 0;  // substitutions only: a well-cut cell read wrong
  int merged = 0;      // fewer cells read than characters: cells joined or lost
  int split = 0;       // more cells read than characters: a character cut apart
  int extra = 0;       // read characters beyond the truth with no truth character missed
  int cjkClassified = 0, cjkCut = 0;  // Chinese truth characters of the runs: well-cut cell / merged or split
  std::map<std::pair<char16_t, char16_t>, int> confusions;
};

void CountLine(const std::u16string& truth, const std::u16string& text, Tally* t) {
  std::vector<Edit> edits;
  const int d = AlignToStretch(truth, text, &edits);
  ++t->lines;
  t->chars += static_cast<int>(truth.size());
  t->right += std::max(0, static_cast<int>(truth.size()) - d);
  for (const Edit& e : edits) {
    if (e.truth < 0x4E00 || e.truth > 0x9FFF) continue;
    ++t->cjkChars;
    if (e.read == e.truth) ++t->cjkRight;
  }
  if (d > 0 && std::getenv("FIRST_PASS_LINES") != nullptr) {
    std::string a, b;
    for (const Edit& e : edits) {
      a += Utf8(e.truth);
      b += Utf8(e.read);
    }
    std::printf("  truth %s\n  read  %s\n", a.c_str(), b.c_str());
  }
  size_t k = 0;
  while (k < edits.size()) {
    if (edits[k].truth != 0 && edits[k].truth == edits[k].read) {
      ++k;
      continue;
    }
    int subs = 0, missed = 0, excess = 0, chinese = 0;
    size_t e = k;
    for (; e < edits.size() && !(edits[e].truth != 0 && edits[e].truth == edits[e].read); ++e) {
      if (edits[e].truth == 0) {
        ++excess;
      } else if (edits[e].read == 0) {
        ++missed;
      } else {
        ++subs;
      }
      if (edits[e].truth >= 0x4E00 && edits[e].truth <= 0x9FFF) ++chinese;
      ++t->confusions[{edits[e].truth, edits[e].read}];
    }
    if (missed == 0 && excess == 0) {
      t->cjkClassified += chinese;
    } else {
      t->cjkCut += chinese;
    }
    const int truthChars = subs + missed;
    if (missed == 0 && excess == 0) {
      t->classified += truthChars;
    } else if (missed > excess) {
      t->merged += truthChars;
    } else if (truthChars > 0) {
      t->split += truthChars;
    } else {
      t->extra += excess;
    }
    k = e;
  }
}

void AddTally(const Tally& t, Tally* all) {
  all->chars += t.chars;
  all->right += t.right;
  all->lines += t.lines;
  all->cjkChars += t.cjkChars;
  all->cjkRight += t.cjkRight;
  all->classified += t.classified;
  all->merged += t.merged;
  all->split += t.split;
  all->extra += t.extra;
  all->cjkClassified += t.cjkClassified;
  all->cjkCut += t.cjkCut;
  for (const auto& [pair, count] : t.confusions) all->confusions[pair] += count;
}

// Every entry of the pass with its cells (reading, columns, rows and
// confidence), for FIRST_PASS_CELLS=1; FIRST_PASS_CELLS=2 adds every cell's
// other candidates in braces.
void PrintEntries(const RecognizerContext* c, bool candidates) {
  const LineTable& t = c->lineTable;
  for (int e = 0; e < t.lineCount && e < kLineEntrySlots; ++e) {
    std::printf("  entry %d height %d cjk %d:", e, t.lineCharHeight[e], t.lineIsCjk[e]);
    for (int i = t.lineStart[e]; i < t.lineStart[e + 1] && i < c->cellCount; ++i) {
      const CharCell& cell = c->cells[i];
      std::printf(" %s[%d..%d,%d..%d,c%d]", Utf8(static_cast<char16_t>(cell.code[0])).c_str(), cell.x0, cell.x1,
                  cell.y0, cell.y1, cell.confidence);
      if (candidates) {
        std::printf("{");
        for (int k = 1; k < cell.count && k < kCellCandidates; ++k) {
          std::printf("%s", Utf8(static_cast<char16_t>(cell.code[k])).c_str());
        }
        std::printf("}");
      }
    }
    std::printf("\n");
  }
}

struct CardSet {
  const char* name;
  bool heldOut;
  std::vector<uint32_t> seeds;
};

TEST(FirstPassWithModel, ReadsRenderedChineseCardLines) {
  testsupport::FirstPassCard f;
  ASSERT_TRUE(f.Loaded());
  if (!f.Trained()) {
    GTEST_SKIP() << "the embedded feature classifier holds " << f.Classes()
                 << " classes: placeholder classifiers read no card text";
  }
  const CardSet sets[] = {{"training-side fonts", false, {1, 2, 3, 4, 5, 6}},
                          {"held-out font", true, {1, 2, 3, 4}}};
  Tally all;
  for (const CardSet& set : sets) {
    Tally t;
    for (uint32_t seed : set.seeds) {
      testsupport::CardRenderOptions options;
      options.seed = seed;
      options.heldOutFont = set.heldOut;
      const testsupport::RenderedCard card = testsupport::RenderCard(options);
      ASSERT_EQ(f.Prepare(card), 1) << set.name << " seed " << seed;
      ASSERT_EQ(f.FirstPass(), 1) << set.name << " seed " << seed;
      const std::u16string text = PassText(f.Context());
      if (std::getenv("FIRST_PASS_CELLS") != nullptr) {
        std::printf("%s seed %u\n", set.name, seed);
        PrintEntries(f.Context(), std::string(std::getenv("FIRST_PASS_CELLS")) == "2");
      }
      for (const testsupport::TruthLine& line : card.lines) {
        if (!HasCjk(line.text)) continue;
        const std::u16string truth = Normalised(line.text);
        CountLine(truth, text, &t);
      }
    }
    ASSERT_GT(t.chars, 0) << set.name;
    AddTally(t, &all);
    std::printf("first pass, %s: %d lines, %.1f%% of %d characters right\n", set.name, t.lines,
                100.0 * t.right / t.chars, t.chars);
  }
  const double share = 100.0 * all.right / all.chars;
  const int wrong = all.chars - all.right;
  std::printf("first pass, all: %.1f%% of %d characters right (%d wrong); Chinese characters %.1f%% of %d\n", share,
              all.chars, wrong, 100.0 * all.cjkRight / std::max(all.cjkChars, 1), all.cjkChars);
  std::printf("errors by cause (truth characters): classification of a well-cut cell %d, merged or lost cells %d, "
              "split characters %d; excess reads %d\n",
              all.classified, all.merged, all.split, all.extra);
  std::printf("Chinese characters wrong: %d in well-cut cells, %d in merged or split cells\n", all.cjkClassified,
              all.cjkCut);
  std::vector<std::pair<int, std::pair<char16_t, char16_t>>> top;
  for (const auto& [pair, count] : all.confusions) top.push_back({count, pair});
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("most frequent errors (truth -> read, '-' none):");
  for (size_t i = 0; i < top.size() && i < 20; ++i) {
    std::printf(" %s->%s x%d", Utf8(top[i].second.first).c_str(), Utf8(top[i].second.second).c_str(), top[i].first);
  }
  std::printf("\n");

  // A working pass reads most characters; the target is held on request.
  EXPECT_GT(share, 50.0);
  if (std::getenv("CARD_TEXT_TARGETS") == nullptr) return;
  EXPECT_GE(share, 95.0);
}

}  // namespace
}  // namespace engine
