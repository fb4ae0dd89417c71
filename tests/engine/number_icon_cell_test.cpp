// Tests of a pictogram before a number read as a 0.
#include "engine/fields/second_pass/number_icon_cell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// One slot of `text`, its characters 16 wide and 24 high side by side two
// apart, the first `gap` columns before the second.
std::u16string TextAfter(const std::u16string& text, int code, int gap, int width = 16, int firstHeight = 24) {
  // The characters are written without an end mark, so the loop that reads the text back relies on
  // the cells after them being 0 beforehand.
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 1;
  r->FieldCode[0] = code;
  int x = 100;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    // The first box is scaled in both directions: at width 16 and firstHeight 13 it becomes 16 *
    // 13 / 24 = 8 wide and 13 high. A width of 0 leaves every box without any width, which is the
    // row with no boxes.
    r->charRect[0][k] = SlotRect{x, 50, k == 0 && width > 0 ? width * firstHeight / 24 : width, k == 0 ? firstHeight : 24};
    // The step uses the full width even when the first box is scaled down. With width 16 and gap
    // 12 the second box starts at column 128.
    x += width + (k == 0 ? gap : 2);
  }
  DropIconCellBeforeNumber(r.get());
  std::u16string out;
  for (int k = 0; r->text[0][k] != 0; ++k) out += static_cast<char16_t>(r->text[0][k]);
  return out;
}

TEST(DropIconCellBeforeNumber, ALoneZeroStandingApartGoes) {
  struct Case {
    const char* what;
    std::u16string text;
    int code;
    int gap;
    int width;
    int firstHeight;
    std::u16string kept;
  };
  // The rows with gaps 9 and 10 stand on either side of the limit: two fifths of the height 24 is
  // 9.6, so 9 keeps the 0 and 10 lets it go.
  const Case kCases[] = {
      {"a handset before a mobile", u"0080-1234-5678", kHintMobile, 12, 16, 24, u"080-1234-5678"},
      {"before an eight-digit number", u"091234567", kHintLandline, 10, 16, 24, u"91234567"},
      {"a blank read after it", u"0 052-123-4567", kHintFax, 12, 16, 24, u"052-123-4567"},
      {"set close: a digit of the number", u"0521234567", kHintLandline, 2, 16, 24, u"0521234567"},
      {"a gap under two fifths of the height", u"0521234567", kHintLandline, 9, 16, 24, u"0521234567"},
      {"too few digits after it", u"0123456", kHintLandline, 12, 16, 24, u"0123456"},
      {"not a 0", u"1650-555-0100", kHintLandline, 12, 16, 24, u"1650-555-0100"},
      {"no boxes", u"0080-1234-5678", kHintMobile, 12, 0, 24, u"0080-1234-5678"},
      {"a box a colon's size (the boxes one place off)", u"0902-1234-5678", kHintMobile, 12, 16, 13,
       u"0902-1234-5678"},
      {"not a number slot", u"0080-1234-5678", kHintAddress, 12, 16, 24, u"0080-1234-5678"},
  };
  for (const Case& c : kCases) EXPECT_EQ(TextAfter(c.text, c.code, c.gap, c.width, c.firstHeight), c.kept) << c.what;
  // A null result has to be accepted and left alone.
  DropIconCellBeforeNumber(nullptr);
}

}  // namespace
}  // namespace engine
