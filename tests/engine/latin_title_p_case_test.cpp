// Tests of the case of a title word's first p told by its box on the line.
#include "engine/fields/second_pass/latin_title_p_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Rows of a unit's box: its low and high row.
struct Rows {
  int low;
  int high;
};

// Slot 3 holds text as code; small letters stand on rows small, tall ones
// (and any other letter) on rows tall, each first p on rows p; every box
// moves drift rows further per ten letters (a line photographed askew).
std::string Cased(const std::u16string& text, int code, Rows small, Rows tall, Rows p, int drift = 0) {
  auto r = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(r.get());
  r->count = 4;
  r->FieldCode[3] = code;
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    r->text[3][k] = c;
    const bool firstP = (c == u'p' || c == u'P') && (k == 0 || text[k - 1] == u' ');
    const bool isSmall = std::u16string(u"aemnorsuvwxz").find(c) != std::u16string::npos;
    const Rows rows = firstP ? p : (isSmall ? small : tall);
    const int moved = drift * static_cast<int>(k) / 10;
    r->charRect[3][k] = SlotRect{static_cast<int>(10 * k), rows.low + moved, 9, rows.high - rows.low};
  }
  ReadTitlePCaseByPosition(r.get());
  return Utf8(SlotText(r.get(), 3));
}

TEST(ReadTitlePCaseByPosition, TheFirstPTakesTheCaseItsBoxShows) {
  const Rows small{100, 116}, tall{100, 122};
  struct Case {
    const char* behaviour;
    std::u16string text;
    int code;
    Rows small, tall, p;
    const char* after;
  };
  const Case kCases[] = {
      {"a capital's height on the line", u"president", kHintTitle, small, tall, {100, 121}, "President"},
      {"hanging below the line", u"President", kHintTitle, small, tall, {94, 116}, "president"},
      {"the second word's p", u"Product planner", kHintTitle, small, tall, {100, 121}, "Product Planner"},
      {"a small letter's box tells nothing", u"president", kHintTitle, small, tall, {100, 116}, "president"},
      {"rows running down the card", u"president", kHintTitle, {100, 116}, {94, 116}, {95, 116}, "President"},
      {"rows running down, hanging", u"President", kHintTitle, {100, 116}, {94, 116}, {100, 122}, "president"},
      {"a company is left", u"president", kHintCompany, small, tall, {100, 121}, "president"},
      {"too few tall letters to tell the top", u"press", kHintTitle, small, tall, {100, 121}, "press"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Cased(c.text, c.code, c.small, c.tall, c.p), c.after) << c.behaviour;
  }
  ReadTitlePCaseByPosition(nullptr);
}

TEST(ReadTitlePCaseByPosition, AskewLinesAndShortBoxes) {
  const Rows small{100, 116}, tall{100, 122};
  // Far from the line's middle an askew line's rows stand well off their
  // median; the p's own word tells where they stand.
  EXPECT_EQ(Cased(u"president of sales and marketing", kHintTitle, small, tall, {100, 121}, 5),
            "President of sales and marketing");
  EXPECT_EQ(Cased(u"Project director of the sales team", kHintTitle, small, tall, {94, 116}, -5),
            "project director of the sales team");
  // A box no taller than the small letters, a little off their rows, shows
  // neither case.
  EXPECT_EQ(Cased(u"Senior Vice President", kHintTitle, small, tall, {98, 114}), "Senior Vice President");
}

}  // namespace
}  // namespace engine
