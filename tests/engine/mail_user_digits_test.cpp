/*
 * Checks that ReadUserPartLastDigit changes a letter closing an e-mail's user part to a digit only
 * when a digit precedes it and its own cell reads as the look-alike digit closely enough. Each
 * case edits a scripted path in place and clears the shared script afterwards.
 */
#include "engine/fields/second_pass/mail_user_digits.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cells_fixture.h"

namespace engine {
namespace {

using testsupport::PathText;
using testsupport::Script;
using testsupport::ScriptedAddressLine;
using testsupport::ScriptedLine;

TEST(ReadUserPartLastDigit, ALookAlikeLetterAfterTheUserPartsDigitsIsTheDigitItsReadingsHold) {
  struct Case {
    const char* name;
    ScriptedLine line;  // the decoded path and the further readings of its cells
    int field;
    const char16_t* want;
  };
  const Case kCases[] = {
      {"an s read for a 5", {u"jane8s@x.cn", {"", "", "", "", "", "5120"}, {}}, kHintMail, u"jane85@x.cn"},
      {"an l read for a 1", {u"jq589l@x.cn", {"", "", "", "", "", "I10 190"}, {}}, kHintMail, u"jq5891@x.cn"},
      {"the digit too far behind", {u"jane8s@x.cn", {"", "", "", "", "", "5300"}, {}}, kHintMail, u"jane8s@x.cn"},
      {"no digit before it", {u"janes@x.cn", {"", "", "", "", "5120"}, {}}, kHintMail, u"janes@x.cn"},
      {"a letter drawn like no digit", {u"jane8x@x.cn", {"", "", "", "", "", "5120"}, {}}, kHintMail, u"jane8x@x.cn"},
      {"a web line is left alone", {u"jane8s@x.cn", {"", "", "", "", "", "5120"}, {}}, kHintWeb, u"jane8s@x.cn"},
  };
  for (const Case& c : kCases) {
    auto f = ScriptedAddressLine(c.line, c.field);
    f->ctx->isCjk = 0;
    const bool changed = std::u16string(c.want) != c.line.read;
    EXPECT_EQ(ReadUserPartLastDigit(f->ctx.get()), changed ? 1 : 0) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
  EXPECT_EQ(ReadUserPartLastDigit(nullptr), 0);
}

}  // namespace
}  // namespace engine
