#include "engine/fields/second_pass/title_beside_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

void Put(RecognitionResult* r, int i, const std::u16string& text, int code, SlotRect rect) {
  for (size_t k = 0; k < text.size(); ++k) r->text[i][k] = text[k];
  r->FieldCode[i] = code;
  r->rect[i] = rect;
  if (r->count <= i) r->count = i + 1;
}

// A card with the name, a line right under it in smaller print, and a title
// slot far up the card: whether that slot leaves the place beside the name
// free.
TEST(InTitlePlace, ATitleSlotHoldingACompanyOrAUnitLeavesThePlaceFree) {
  struct Case {
    std::u16string other;
    bool free;
  };
  const Case kCases[] = {
      {u"General Manager", false},           // a title: the card has one
      {u"Senior Direclor", false},           // a title misread a little is still one
      {u"Falcon Star Plastics Asia Co.", true},  // the company's line taken for the title
      {u"Acme Trading Co., Ltd.", true},
      {u"Sales Department", true},           // a department's line taken for the title
      {u"Overseas Sales Dept.", true},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    Put(r.get(), 0, u"Taro Sample", kHintName, {100, 600, 700, 60});
    r->count = 3;
    Put(r.get(), 3, c.other, kHintTitle, {100, 250, 460, 35});
    Put(r.get(), 4, u"Pa1rner", kHintCompany, {98, 700, 90, 24});
    EXPECT_EQ(InTitlePlace(r.get(), 4), c.free) << Utf8(c.other);
  }
}

}  // namespace
}  // namespace engine
