// Tests of a unit of the company taken as a second company value.
#include "engine/fields/second_pass/company_unit_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

// The two boxes differ in their second value alone, so different outcomes for two-line cases come
// from the texts, not from the placing.
constexpr SlotRect kUpper{100, 138, 400, 30};
constexpr SlotRect kLower{100, 100, 400, 30};

TEST(LeaveCompanyUnitLinesAsNotesTest, AUnitLineBesideAWholeCompanyIsANote) {
  struct Case {
    const char* name;
    std::vector<testsupport::BoxedSlot> lines;
    std::string companies;
  };
  // A line leaves the companies only if it names a unit and a whole company stands beside it.
  // "Sample Office Inc." holds a unit word but is a whole company itself, so both lines stay.
  const Case kCases[] = {
      {"a division under the company", {{u"Acme Kite Solutions Corp.", 10, kUpper}, {u"International Division", 10, kLower}},
       "Acme Kite Solutions Corp."},
      {"a unit word read a letter off", {{u"Acme Kite Corp.", 10, kUpper}, {u"Sales Divisian", 10, kLower}},
       "Acme Kite Corp."},
      {"a line naming no unit stays", {{u"Acme Kite Corp.", 10, kUpper}, {u"Asia Pacific", 10, kLower}},
       "Acme Kite Corp. | Asia Pacific"},
      {"no whole company beside it", {{u"Acme Kite", 10, kUpper}, {u"Research Department", 10, kLower}},
       "Acme Kite | Research Department"},
      {"a unit line alone", {{u"Head Office", 10, kUpper}}, "Head Office"},
      {"two whole companies", {{u"Acme Kite Corp.", 10, kUpper}, {u"Sample Office Inc.", 10, kLower}},
       "Acme Kite Corp. | Sample Office Inc."},
  };
  // One result serves all cases, so each fill has to replace the slots the case before left.
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), c.lines);
    LeaveCompanyUnitLinesAsNotes(r.get());
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 10), c.companies) << c.name;
  }
  // There is no result to compare: the check is that a null record returns without a crash.
  LeaveCompanyUnitLinesAsNotes(nullptr);
}

}  // namespace
}  // namespace engine
