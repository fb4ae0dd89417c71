// Tests of the stop read inside a Latin word of a company, title or name.
#include "engine/fields/second_pass/word_inner_stops.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(DropStopsInsideWords, AStopBetweenLettersOfOneWordGoes) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Cora.l Co., Ltd.", 10, "Coral Co., Ltd."},
      {u"Vene Foo.ds Corporation", 10, "Vene Foods Corporation"},
      {u"SAMPLE TRA.DING CORPORATION", 10, "SAMPLE TRADING CORPORATION"},
      {u"Sample Mana.ger", 9, "Sample Manager"},
      {u"Sam.ple Person", 0, "Sample Person"},
      {u"Sample Co.Ltd.", 10, "Sample Co.Ltd."},       // before a capital
      {u"Sample K.K.", 10, "Sample K.K."},             // initials
      {u"SAMPLE CO.LTD", 10, "SAMPLE CO.LTD"},         // company words
      {u"Sample Co.ltd", 10, "Sample Co.ltd"},
      {u"Sample A.Person", 0, "Sample A.Person"},      // an initial
      {u"www.sample.com", 10, "www.sample.com"},       // a host name
      {u"Sample Room 3.5", 10, "Sample Room 3.5"},     // digits
      {u"Sample Foo.ds", 11, "Sample Foo.ds"},         // an address is left
      {u"样本 Foo.ds", 10, "样本 Foo.ds"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(DropStopsInsideWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  DropStopsInsideWords(nullptr);
}

}  // namespace
}  // namespace engine
