// Tests of "Chief ... Office" read for a chief officer's title.
#include "engine/fields/second_pass/latin_title_officer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// Checks the rule that ends a title line reading "Chief ... Office" in "Officer", first through
// the rewrite of a result's slot, then through the predicate on bare text. Both tests walk a
// table, so a new spelling is one more row. Rewrite rows carry a field code too, since a note of
// the same pattern must stay as it is.
TEST(WriteChiefOfficeAsOfficer, AChiefsTitleEndsInOfficer) {
  struct Case {
    std::u16string text;
    int code;
    std::string after;
  };
  // The added letter follows the word's case: OFFICE gains R, office gains r. The blank ending the
  // third text is dropped, so its 23 units stay 23. Words before Chief or after Office leave the
  // line alone.
  const Case kCases[] = {
      {u"Chief Operating Office", kHintTitle, "Chief Operating Officer"},
      {u"CHIEF TECHNOLOGY OFFICE", kHintTitle, "CHIEF TECHNOLOGY OFFICER"},
      {u"chief executive office ", kHintTitle, "chief executive officer"},
      {u"Chief Information Security Office", kHintTitle, "Chief Information Security Officer"},
      {u"Chief Operating Officer", kHintTitle, "Chief Operating Officer"},  // whole already
      {u"Chief Office", kHintTitle, "Chief Office"},                        // no word between
      {u"Head Office", kHintTitle, "Head Office"},                          // a unit
      {u"Chief Sales Office", kNoteFieldCode, "Chief Sales Office"},        // a note is left
      {u"Chief Sales Office 5F", kHintTitle, "Chief Sales Office 5F"},
      {u"Deputy Chief Operating Office", kHintTitle, "Deputy Chief Operating Office"},
  };
  for (const Case& c : kCases) {
    const std::string after = testsupport::ApplyToFourthSlot(WriteChiefOfficeAsOfficer, c.text, c.code);
    EXPECT_EQ(after, c.after) << Utf8(c.text);
  }
  // A null result has to be tolerated: nothing is compared, the call just has to return.
  WriteChiefOfficeAsOfficer(nullptr);
}

TEST(ReadsAsChiefOfficeTitle, ChiefFirstOfficeLast) {
  struct Case {
    std::u16string text;
    bool chief;
  };
  // Case and a doubled blank don't matter, but Office must be spelled in full: one f short is
  // refused.
  const Case kCases[] = {
      {u"Chief Financial Office", true},
      {u"CHIEF  MARKETING OFFICE", true},
      {u"Chief Office", false},
      {u"Chief Financial Officer", false},
      {u"Chief Financial Ofice", false},
      {u"Chief. Financial Office", false},  // a mark: left to the spelling rules
      {u"", false},
  };
  for (const Case& c : kCases) {
    // For the empty row the length is 0 and data() may be null.
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(ReadsAsChiefOfficeTitle(t.data(), static_cast<int>(t.size())), c.chief) << Utf8(c.text);
  }
}

}  // namespace
}  // namespace engine
