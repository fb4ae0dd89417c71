#include "engine/fields/second_pass/web_label_gap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/slot_record_fixture.h"

namespace engine {
namespace {

// Ink on the made-up page: columns [gInkFrom, gInkTo) of every row.
int gInkFrom = 0, gInkTo = 0;
int InkAt(int x, int, const RecognitionResult*) { return x >= gInkFrom && x < gInkTo ? 1 : 0; }

using WebLabelGapTest = testsupport::SlotRecordTest;

// The label ends at column 60 and the host starts at 130 on a row 20 high:
// "www." goes before the host only with ink in the gap, a web label, a bare
// host, and the two on one row.
TEST_F(WebLabelGapTest, AnInkedGapAfterAWebLabelHeldTheWww) {
  struct Case {
    const char* label;
    const char* host;
    int hostY;     // the host's row
    int inkFrom;   // ink columns in the gap
    int inkTo;
    const char* want;
  };
  const Case kCases[] = {
      {"Web :", "acme.com", 10, 70, 120, "www.acme.com"},
      {"URL:", "acme.co.jp/en", 12, 70, 120, "www.acme.co.jp/en"},
      {"Web :", "acme.com", 10, 70, 75, "acme.com"},        // a speck, no word
      {"Tel :", "acme.com", 10, 70, 120, "acme.com"},       // no web label
      {"Web :", "www.acme.com", 10, 70, 120, "www.acme.com"},
      {"Web :", "http://acme.com", 10, 70, 120, "http://acme.com"},
      {"Web :", "acme.com", 40, 70, 120, "acme.com"},       // another row
  };
  for (const Case& c : kCases) {
    SetUp();
    gInkFrom = c.inkFrom;
    gInkTo = c.inkTo;
    Add(c.label, 13, {10, 10, 50, 20});
    const int web = Add(c.host, kHintWeb, {130, c.hostY, 150, 20});
    const bool changed = std::string(c.host) != c.want;
    EXPECT_EQ(RestoreWwwInLabelGap(r_.get(), InkAt), changed ? 1 : 0) << c.label << " " << c.host;
    EXPECT_EQ(Text(web), c.want);
  }
  EXPECT_EQ(RestoreWwwInLabelGap(nullptr, InkAt), 0);
}

}  // namespace
}  // namespace engine
