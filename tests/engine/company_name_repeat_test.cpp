// Tests of the company's first words printed again taken as a second company.
#include "engine/fields/second_pass/company_name_repeat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

// Both boxes share their left edge, width and height and lie 8 rows apart (100 + 30 against 138),
// so the cases differ by text and code, not by layout.
constexpr SlotRect kUpper{100, 138, 400, 30};
constexpr SlotRect kLower{100, 100, 400, 30};

// A line is judged through the list of company texts left afterwards: a repeat that became a note
// is missing from it, and lines kept as companies appear joined by " | ".
TEST(LeaveCompanyNameRepeatsAsNotesTest, TheNamesFirstWordsAgainAreANote) {
  struct Case {
    const char* name;
    std::vector<testsupport::BoxedSlot> lines;
    std::string companies;
  };
  // The shorter line must match from the name's first word, whatever the case of its letters or a
  // leading blank, and stop at a word's end: "Acme Cor" stops inside Coral and stays. The longer
  // line needs a company word such as Corp. or Inc.; without one, both stay companies.
  const Case kCases[] = {
      {"the first two words", {{u"Acme Coral Robotics Corp.", 10, kUpper}, {u" Acme Coral", 10, kLower}},
       "Acme Coral Robotics Corp."},
      {"in capitals", {{u"ACME CORAL", 10, kUpper}, {u"Acme Coral Robotics Inc.", 10, kLower}},
       "Acme Coral Robotics Inc."},
      {"part of a word", {{u"Acme Coral Robotics Corp.", 10, kUpper}, {u"Acme Cor", 10, kLower}},
       "Acme Coral Robotics Corp. | Acme Cor"},
      {"other words", {{u"Acme Coral Robotics Corp.", 10, kUpper}, {u"Coral Robotics", 10, kLower}},
       "Acme Coral Robotics Corp. | Coral Robotics"},
      {"the whole name lacks a company word", {{u"Acme Coral Robotics", 10, kUpper}, {u"Acme Coral", 10, kLower}},
       "Acme Coral Robotics | Acme Coral"},
      {"a repeat with a digit", {{u"Acme Coral Robotics Corp.", 10, kUpper}, {u"Acme 2", 10, kLower}},
       "Acme Coral Robotics Corp. | Acme 2"},
      {"a note beginning the name", {{u"Acme Coral Robotics Corp.", 10, kUpper}, {u"Acme Coral", 13, kLower}},
       "Acme Coral Robotics Corp."},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), c.lines);
    LeaveCompanyNameRepeatsAsNotes(r.get());
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 10), c.companies) << c.name;
  }
  // Nothing is returned to compare, so this passes if the call simply comes back.
  LeaveCompanyNameRepeatsAsNotes(nullptr);
}

}  // namespace
}  // namespace engine
