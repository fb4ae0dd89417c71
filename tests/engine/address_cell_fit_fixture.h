// Address lines for the glyph-fit tests: a decoded line of blocks of ink, one
// per character, and a scripted measuring call that answers each block's
// distances to the codes it is asked about.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace testsupport
