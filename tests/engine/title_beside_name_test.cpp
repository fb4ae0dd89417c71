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

// A record holding only the name, in large print across the card.
std::unique_ptr<RecognitionResult> CardWithName() {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  Put(r.get(), 0, u"Taro Sample", kHintName, {100, 600, 700, 60});
  r->count = 3;
  return r;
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
      {u"Representative Ofnce", true},       // a unit word with one unit read for a ligature
      {u"Quality Assurance Depl", true},     // a unit word a letter off
      {u"Chief Executive Officer", false},   // a title word a letter off a unit word is the title word
  };
  for (const Case& c : kCases) {
    auto r = CardWithName();
    Put(r.get(), 3, c.other, kHintTitle, {100, 250, 460, 35});
    Put(r.get(), 4, u"Pa1rner", kHintCompany, {98, 700, 90, 24});
    EXPECT_EQ(InTitlePlace(r.get(), 4), c.free) << Utf8(c.other);
  }
}

TEST(TitleNamesCompanyUnit, AnOfficesHeadingTakenForTheTitle) {
  struct Case {
    std::u16string title;  // empty: no title slot
    bool unit;
  };
  const Case kCases[] = {
      {u"Osaka Office", true},
      {u"Overseas Branch", true},
      {u"General Manager", false},
      {u"", false},
  };
  for (const Case& c : kCases) {
    auto r = CardWithName();
    Put(r.get(), 3, u"Pa1rner", kNoteFieldCode, {98, 700, 90, 24});
    if (!c.title.empty()) Put(r.get(), 4, c.title, kHintTitle, {100, 250, 460, 35});
    EXPECT_EQ(TitleNamesCompanyUnit(r.get()), c.unit) << Utf8(c.title);
  }
  EXPECT_FALSE(TitleNamesCompanyUnit(nullptr));
}

// A card with the name, a line set under it, and a refused line under that
// one: whether the refused line still lies where the title stands.
TEST(InTitlePlace, OnlyAUnitsLineMayStandBetweenTheNameAndTheTitle) {
  struct Case {
    std::u16string between;
    int code;
    int height;
    int x;
    bool place;
  };
  const Case kCases[] = {
      {u"Sales Department", kHintTitle, 30, 100, true},     // a department's line
      {u"Product Planning Group", kNoteFieldCode, 30, 100, true},
      {u"Quality Assurance Dept.", kHintTitle, 30, 100, true},
      {u"Acme Trading Co., Ltd.", kHintCompany, 30, 100, false},  // any other line
      {u"Sample Street 12", kNoteFieldCode, 30, 100, false},
      {u"Sales Department", kHintTitle, 70, 100, false},   // a unit printed larger than the name
      {u"Sales Department", kHintTitle, 30, 300, false},    // a unit not level with the name
  };
  for (const Case& c : kCases) {
    auto r = CardWithName();
    Put(r.get(), 3, c.between, c.code, {c.x, 680, 400, c.height});
    Put(r.get(), 4, u"Pa1rner", kHintCompany, {98, 680 + c.height + 25, 300, 24});
    EXPECT_EQ(InTitlePlace(r.get(), 4), c.place) << Utf8(c.between) << " " << c.height << " " << c.x;
  }
}

// The lines between the name and the title stand close together: a refused
// line far under the unit's is not beside the name.
TEST(InTitlePlace, ALineFarUnderTheUnitsIsNotInThePlace) {
  auto r = CardWithName();
  Put(r.get(), 3, u"Sales Department", kHintTitle, {100, 680, 400, 30});
  Put(r.get(), 4, u"Pa1rner", kHintCompany, {98, 800, 300, 24});
  EXPECT_FALSE(InTitlePlace(r.get(), 4));
}

}  // namespace
}  // namespace engine
