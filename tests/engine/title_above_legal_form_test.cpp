// Tests of a company's first line taken for the job title.
#include "engine/fields/second_pass/title_above_legal_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

// Boxes 30 rows high: the legal form line on rows 100..129, the line above
// it 8 rows higher (the page's rows counted upwards, as the engine keeps
// them), a line far above it.
constexpr SlotRect kFormLine{100, 100, 200, 30};
constexpr SlotRect kAbove{100, 138, 400, 30};
constexpr SlotRect kFarAbove{100, 400, 400, 30};

TEST(LeaveTitleAboveLegalFormAsNote, ABrandLineOverTheLegalFormIsNoTitle) {
  struct Case {
    const char* what;
    std::vector<testsupport::BoxedSlot> lines;
    std::string titles;
    std::string notes;
  };
  const Case kCases[] = {
      {"a brand line over Co., Ltd.", {{u"Qorbl Pacifle", 9, kAbove}, {u"Co., Ltd.", 10, kFormLine}}, "",
       "Qorbl Pacifle"},
      {"a title over Co., Ltd.", {{u"Sales Manager", 9, kAbove}, {u"Co., Ltd.", 10, kFormLine}}, "Sales Manager", ""},
      {"a title a letter off", {{u"Sales Manaqer", 9, kAbove}, {u"Co., Ltd.", 10, kFormLine}}, "Sales Manaqer", ""},
      {"set far above", {{u"Qorbl Pacifle", 9, kFarAbove}, {u"Co., Ltd.", 10, kFormLine}}, "Qorbl Pacifle", ""},
      {"over a whole company name", {{u"Qorbl Pacifle", 9, kAbove}, {u"Acme Sample Trading Co.", 10, kFormLine}},
       "Qorbl Pacifle", ""},
      {"over a note", {{u"Qorbl Pacifle", 9, kAbove}, {u"Co., Ltd.", 13, kFormLine}}, "Qorbl Pacifle", "Co., Ltd."},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    testsupport::FillBoxedSlots(r.get(), c.lines);
    LeaveTitleAboveLegalFormAsNote(r.get());
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 9), c.titles) << c.what;
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 13), c.notes) << c.what;
  }
  LeaveTitleAboveLegalFormAsNote(nullptr);
}

}  // namespace
}  // namespace engine
