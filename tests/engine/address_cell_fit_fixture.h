// Address lines for the glyph-fit tests: a decoded line of blocks of ink, one
// per character, and a scripted measuring call that answers each block's
// distances to the codes it is asked about.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"
#include "tests/engine/field_line_fixture.h"

namespace testsupport {

// The distances of one cell's glyph: code to distance; a code left out is
// 900 from it.
using CellFit = std::map<char16_t, int>;

// The cells' fits, by the width of their blocks (every block of a line has a
// width of its own).
inline std::map<int, CellFit>& ScriptedCellFits() {
  static std::map<int, CellFit> fits;
  return fits;
}

// A CodeDistanceFn that answers by the width of the strip it is shown.
inline int MeasureScriptedCells(engine::CharClassifier*, uint8_t*, int, int width, const uint16_t* codes, int count,
                                int32_t* distances) {
  const auto cell = ScriptedCellFits().find(width);
  for (int k = 0; k < count; ++k) {
    distances[k] = 900;
    if (cell == ScriptedCellFits().end()) continue;
    const auto it = cell->second.find(static_cast<char16_t>(codes[k]));
    if (it != cell->second.end()) distances[k] = it->second;
  }
  return count;
}

// A CodeDistanceFn that measures nothing (a classifier without its fine model).
inline int MeasureNothing(engine::CharClassifier*, uint8_t*, int, int, const uint16_t*, int, int32_t*) { return 0; }

// A decoded line of field's text: character i a block of ink 20 + i columns
// wide (4 + i for the indices in narrow), 30 columns apart; its own code 300
// from its glyph unless fits says otherwise. The line's pitch is 20.
inline std::unique_ptr<LineFixture> CellFitLine(const std::u16string& text, const std::map<int, CellFit>& fits,
                                                int field, const std::set<int>& narrow = {}) {
  LineImage image(40, 30 * static_cast<int>(text.size()));
  std::vector<FirstPassChar> chars;
  std::vector<int> widths;
  ScriptedCellFits().clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const int index = static_cast<int>(i);
    const int x = 30 * index;
    const int w = (narrow.count(index) ? 4 : 20) + index;
    image.Fill(x, 10, x + w - 1, 29);
    chars.push_back({text[i], x, 10, 30, 20, 80});
    widths.push_back(w);
    const auto fit = fits.find(index);
    CellFit& cell = ScriptedCellFits()[w];
    if (fit != fits.end()) cell = fit->second;
    cell.emplace(text[i], 300);
  }
  auto line = DecodedLine(std::move(image), chars, field);
  // each path cell holds its block alone
  for (size_t i = 0; i < text.size(); ++i) {
    line->ctx->path.items[i].endColumn = 30 * static_cast<int>(i) + widths[i] - 1;
  }
  line->ctx->charPitch = 20;
  return line;
}

// One cell of a decoded line drawn by hand: its reading, its columns and the
// column ranges of ink (rows 10..29) drawn in it.
struct DrawnCell {
  char16_t code;
  int start, end;
  std::vector<std::pair<int, int>> ink;
};

// A decoded line of the drawn cells (cols wide), its column ink counted, and
// fits as the scripted measure's answers by strip width.
inline std::unique_ptr<LineFixture> DrawnCellLine(const std::vector<DrawnCell>& cells, int cols,
                                                  const std::map<int, CellFit>& fits, int field) {
  LineImage image(40, cols);
  std::vector<FirstPassChar> chars;
  for (const DrawnCell& c : cells) {
    for (const auto& [x0, x1] : c.ink) image.Fill(x0, 10, x1, 29);
    chars.push_back({c.code, c.start, 10, c.end - c.start + 1, 20, 80});
  }
  auto line = DecodedLine(std::move(image), chars, field);
  engine::ComputeColumnInk(line->ctx.get());
  ScriptedCellFits() = fits;
  return line;
}

// One case of a glyph-fit rule: a line's text, its cells' fits, its field,
// the text wanted after the rule, the cells drawn narrow.
struct CellFitCase {
  const char* what;
  std::u16string text;
  std::map<int, CellFit> fits;
  int field;
  std::u16string want;
  std::set<int> narrow = {};
};

// A glyph-fit rule of the second reading (FitAddressPlaceNames and the like).
using CellFitRule = int (*)(engine::LineContext* ctx, engine::CodeDistanceFn measure);

// Runs rule with the scripted measure over each case's line and checks the
// path's text.
inline void ExpectCellFits(CellFitRule rule, std::span<const CellFitCase> cases) {
  for (const CellFitCase& c : cases) {
    auto line = CellFitLine(c.text, c.fits, c.field, c.narrow);
    rule(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

// Checks that rule, which would change the case's line, changes nothing
// without a context, without a classifier, or when no glyph can be measured.
inline void ExpectNoFitWithoutMeasures(CellFitRule rule, const CellFitCase& c) {
  EXPECT_EQ(rule(nullptr, MeasureScriptedCells), 0);
  auto unmeasured = CellFitLine(c.text, c.fits, c.field, c.narrow);
  EXPECT_EQ(rule(unmeasured->ctx.get(), MeasureNothing), 0);
  EXPECT_EQ(PathText(unmeasured->ctx.get()), c.text);
  auto unclassified = CellFitLine(c.text, c.fits, c.field, c.narrow);
  unclassified->ctx->classifier = nullptr;
  EXPECT_EQ(rule(unclassified->ctx.get(), MeasureScriptedCells), 0);
  EXPECT_EQ(PathText(unclassified->ctx.get()), c.text);
  auto measured = CellFitLine(c.text, c.fits, c.field, c.narrow);
  EXPECT_GT(rule(measured->ctx.get(), MeasureScriptedCells), 0) << "the case must be one the rule changes";
}

// Checks that rule, which rewrites c's line to c.want with words as its
// Chinese word list, changes nothing without a context, without a word list,
// when no glyph can be measured, or without a classifier.
inline void ExpectNoListFitWithoutMeasures(CellFitRule rule, const CellFitCase& c, const engine::Lexicon& words) {
  EXPECT_EQ(rule(nullptr, MeasureScriptedCells), 0);
  auto unlisted = CellFitLine(c.text, c.fits, c.field, c.narrow);
  EXPECT_EQ(rule(unlisted->ctx.get(), MeasureScriptedCells), 0);
  auto unmeasured = CellFitLine(c.text, c.fits, c.field, c.narrow);
  unmeasured->ctx->chineseLexicon = &words;
  EXPECT_EQ(rule(unmeasured->ctx.get(), MeasureNothing), 0);
  auto unclassified = CellFitLine(c.text, c.fits, c.field, c.narrow);
  unclassified->ctx->chineseLexicon = &words;
  unclassified->ctx->classifier = nullptr;
  EXPECT_EQ(rule(unclassified->ctx.get(), MeasureScriptedCells), 0);
  auto measured = CellFitLine(c.text, c.fits, c.field, c.narrow);
  measured->ctx->chineseLexicon = &words;
  EXPECT_GT(rule(measured->ctx.get(), MeasureScriptedCells), 0) << "the case must be one the rule changes";
  EXPECT_EQ(PathText(measured->ctx.get()), c.want);
}

}  // namespace testsupport
