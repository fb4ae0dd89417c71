#include "engine/fields/second_pass/address_place_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;

// The distances of one cell's glyph: code to distance; a code left out is
// 900 from it.
using CellFit = std::map<char16_t, int>;

// The scripted measure answers by the width of the strip it is shown: cell i
// of a PlaceLine is 20 + i columns wide.
std::vector<CellFit>& PlaceCellFits() {
  static std::vector<CellFit> cells;
  return cells;
}

int MeasurePlaceCells(CharClassifier*, uint8_t*, int, int width, const uint16_t* codes, int count,
                    int32_t* distances) {
  const size_t cell = static_cast<size_t>(width - 20);
  for (int k = 0; k < count; ++k) {
    distances[k] = 900;
    if (cell >= PlaceCellFits().size()) continue;
    const auto it = PlaceCellFits()[cell].find(static_cast<char16_t>(codes[k]));
    if (it != PlaceCellFits()[cell].end()) distances[k] = it->second;
  }
  return count;
}

// A decoded line of text, character i a block of ink 20 + i columns wide, its
// own code 300 from it unless the cell's fit says otherwise.
std::unique_ptr<testsupport::LineFixture> PlaceNameLine(const std::u16string& text, std::map<int, CellFit> fits,
                                                        int field) {
  LineImage image(40, 30 * static_cast<int>(text.size()));
  std::vector<FirstPassChar> chars;
  PlaceCellFits().assign(text.size(), CellFit{});
  for (size_t i = 0; i < text.size(); ++i) {
    const int x = 30 * static_cast<int>(i);
    const int w = 20 + static_cast<int>(i);
    image.Fill(x, 10, x + w - 1, 29);
    chars.push_back({text[i], x, 10, w, 20, 80});
    PlaceCellFits()[i] = fits.count(static_cast<int>(i)) ? fits[static_cast<int>(i)] : CellFit{};
    PlaceCellFits()[i].emplace(text[i], 300);
  }
  auto line = DecodedLine(std::move(image), chars, field);
  // blank columns between the cells: each path cell is its block alone
  for (size_t i = 0; i < text.size(); ++i) {
    line->ctx->path.items[i].endColumn = 30 * static_cast<int>(i) + 19 + static_cast<int>(i);
  }
  return line;
}

TEST(FitAddressPlaceNames, AMisreadPlaceTakesTheNameItsGlyphsFit) {
  struct Case {
    const char* what;
    std::u16string text;
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a character the glyph fits better", u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress,
       u"宁波市鄞州区"},
      {"one fitting worse within the margin", u"宁波市郊州区", {{3, {{u'鄞', 700}}}}, kHintAddress,
       u"宁波市鄞州区"},
      {"one beyond the margin", u"宁波市郊州区", {{3, {{u'鄞', 800}}}}, kHintAddress, u"宁波市郊州区"},
      {"a slot opening after a letter", u"宁波市l郊州区", {{4, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress,
       u"宁波市l鄞州区"},
      {"a slot running through a digit", u"宁波市郊8州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}},
       kHintAddress, u"宁波市郊8州区"},
      {"a company line", u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintCompany, u"宁波市郊州区"},
      {"a place name read is kept", u"郑州市中原区", {{3, {{u'中', 700}, {u'巾', 300}}}}, kHintAddress,
       u"郑州市中原区"},
  };
  for (const Case& c : kCases) {
    auto line = PlaceNameLine(c.text, c.fits, c.field);
    FitAddressPlaceNames(line->ctx.get(), MeasurePlaceCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAddressPlaceNames, ALevelCharacterReadAsALookAlikeEndsTheSlot) {
  struct Case {
    const char* what;
    std::u16string text;
    int districtMark;  // the distance of 区 from the glyph read 医
    std::u16string want;
  };
  const Case kCases[] = {
      {"区 close to the reading", u"江苏省大武医", 500, u"江苏省玄武区"},
      {"区 far from it", u"江苏省大武医", 800, u"江苏省大武医"},
      {"only the level misread", u"江苏省玄武医", 500, u"江苏省玄武区"},
  };
  for (const Case& c : kCases) {
    const std::map<int, CellFit> fits = {{3, {{u'大', 600}, {u'玄', 400}}},
                                         {5, {{u'医', 400}, {u'区', c.districtMark}}}};
    auto line = PlaceNameLine(c.text, fits, kHintAddress);
    FitAddressPlaceNames(line->ctx.get(), MeasurePlaceCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAddressPlaceNames, NothingWithoutAContextOrClassifier) {
  EXPECT_EQ(FitAddressPlaceNames(nullptr), 0);
  auto line = PlaceNameLine(u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress);
  line->ctx->classifier = nullptr;
  EXPECT_EQ(FitAddressPlaceNames(line->ctx.get(), MeasurePlaceCells), 0);
  EXPECT_EQ(PathText(line->ctx.get()), u"宁波市郊州区");
}

}  // namespace
}  // namespace engine
