// A line of small print merged into one smooth bar on the reduced page is told
// from a printed rule by the letter strokes of the full-resolution page under
// it (ShowsLetterStrokes), and the edge clean-up keeps its outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/image/edges.h"
#include "engine/image/letter_strokes.h"

namespace engine {
namespace {

constexpr int kFactor = 5;
constexpr int kPageCols = 1600, kPageRows = 960;
constexpr int kMapCols = kPageCols / kFactor, kMapRows = kPageRows / kFactor;

// A full-resolution grey page of light paper.
struct DrawnPage {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kPageCols * kPageRows, 200);
  void Fill(int x0, int y0, int x1, int y1, uint8_t grey) {  // inclusive
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) pixels[y * kPageCols + x] = grey;
  }
  SourcePage Source() const { return SourcePage{pixels.data(), kPageCols, kPageRows, kFactor}; }
};

// What is printed under the reduced box of the cases below.
enum class Print { kLetters, kColumnOfLetters, kRule, kFaintLetters, kFewLetters, kRuleBesideLetters, kPaper };

// Draws print over the full-resolution band x0 .. x1, y0 .. y1: letters are
// upright strokes 2 pixels wide every 7 columns (a line of small "l" and "n"
// stems), a rule is one solid bar; a column of letters lies turned.
void Draw(DrawnPage* page, Print print, int x0, int y0, int x1, int y1) {
  const uint8_t ink = print == Print::kFaintLetters ? 175 : 40;
  switch (print) {
    case Print::kLetters:
    case Print::kFaintLetters:
      for (int x = x0 + 2; x + 1 <= x1 - 2; x += 7) page->Fill(x, y0 + 3, x + 1, y1 - 3, ink);
      break;
    case Print::kFewLetters:
      for (int k = 0; k < 3; ++k) page->Fill(x0 + 2 + 7 * k, y0 + 3, x0 + 3 + 7 * k, y1 - 3, ink);
      break;
    case Print::kColumnOfLetters:
      for (int y = y0 + 2; y + 1 <= y1 - 2; y += 7) page->Fill(x0 + 3, y, x1 - 3, y + 1, ink);
      break;
    case Print::kRule:
      page->Fill(x0 + 2, y0 + 8, x1 - 2, y1 - 8, ink);
      break;
    case Print::kRuleBesideLetters:  // an upright rule, the letters of a column touching its box
      page->Fill((x0 + x1) / 2, y0, (x0 + x1) / 2 + 1, y1, ink);
      for (int y = y0 + 2; y + 1 <= y1 - 2; y += 7) page->Fill(x0, y, x0 + 11, y + 1, ink);
      break;
    case Print::kPaper:
      break;
  }
}

TEST(ShowsLetterStrokes, LettersUnderABarAreToldFromARule) {
  struct Case {
    const char* name;
    Print print;
    int x0, x1, y0, y1;  // reduced box, inclusive
    bool strokes;
  };
  const Case kCases[] = {
      {"a line of small letters", Print::kLetters, 100, 140, 60, 64, true},
      {"a column of small letters", Print::kColumnOfLetters, 100, 104, 60, 100, true},
      {"a printed rule", Print::kRule, 100, 140, 60, 64, false},
      {"letters too faint to be ink", Print::kFaintLetters, 100, 140, 60, 64, false},
      {"three strokes along a long bar", Print::kFewLetters, 100, 140, 60, 64, false},
      {"an upright rule with letters beside it", Print::kRuleBesideLetters, 100, 104, 60, 100, false},
      {"bare paper", Print::kPaper, 100, 140, 60, 64, false},
  };
  for (const Case& c : kCases) {
    DrawnPage page;
    Draw(&page, c.print, c.x0 * kFactor, c.y0 * kFactor, (c.x1 + 1) * kFactor - 1, (c.y1 + 1) * kFactor - 1);
    EXPECT_EQ(ShowsLetterStrokes(page.Source(), c.x0, c.x1, c.y0, c.y1), c.strokes) << c.name;
  }
}

TEST(ShowsLetterStrokes, RefusesAMissingPage) {
  const SourcePage none{nullptr, kPageCols, kPageRows, kFactor};
  EXPECT_FALSE(ShowsLetterStrokes(none, 100, 140, 60, 64));
  DrawnPage page;
  SourcePage noFactor = page.Source();
  noFactor.factor = 0;
  EXPECT_FALSE(ShowsLetterStrokes(noFactor, 100, 140, 60, 64));
}

TEST(CleanEdgeMap, KeepsASmoothBarOverLettersOfThePage) {
  // The reduced edge map holds the smooth outline of a bar 41 columns long and
  // 5 rows high, as thin as a rule by its box and with no stroke across it: a
  // line of small print merged by the reduction looks so. It stays when the
  // page under it shows letters, and goes over a printed rule or without the
  // page.
  struct Case {
    const char* name;
    Print print;
    bool withPage;
    bool kept;
  };
  const Case kCases[] = {
      {"bar over letters stays", Print::kLetters, true, true},
      {"bar over a printed rule goes", Print::kRule, true, false},
      {"bar without the page goes", Print::kLetters, false, false},
  };
  constexpr int x0 = 100, x1 = 140, y0 = 20, y1 = 24;  // near the page's edge, as a card's last line
  for (const Case& c : kCases) {
    std::vector<uint8_t> map(6 * kMapCols * kMapRows, 255);
    auto set = [&](int x, int y) { map[y * kMapCols + x] = 0; };
    for (int x = x0; x <= x1; ++x) set(x, y0), set(x, y1);
    for (int y = y0; y <= y1; ++y) set(x0, y), set(x1, y);
    const int before = static_cast<int>(std::count(map.begin(), map.begin() + kMapCols * kMapRows, 0));
    DrawnPage page;
    Draw(&page, c.print, x0 * kFactor, y0 * kFactor, (x1 + 1) * kFactor - 1, (y1 + 1) * kFactor - 1);
    const SourcePage source = page.Source();
    ASSERT_EQ(CleanEdgeMap(map.data(), kMapCols, kMapRows, c.withPage ? &source : nullptr), 1) << c.name;
    const int after = static_cast<int>(std::count(map.begin(), map.begin() + kMapCols * kMapRows, 0));
    EXPECT_EQ(after, c.kept ? before : 0) << c.name;
  }
}

}  // namespace
}  // namespace engine
