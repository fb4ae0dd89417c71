/*
 * Checks that MendMailSubLabel turns a first host label one letter off "mail" into it only where
 * that cell's further readings hold the missing letter. Each scripted line becomes a line context,
 * is mended in place, then judged by return value and path text; the shared script is cleared
 * before the next case.
 */
#include "engine/fields/second_pass/mail_host_sub_label.h"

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

TEST(MendMailSubLabel, AHostsFirstSubLabelIsReadAsMailWhereItsCellsAllow) {
  struct Case {
    const char* name;
    ScriptedLine line;  // the decoded path and the further readings of its cells
    int field;
    const char16_t* want;
  };
  // Further readings are listed by cell index, a letter followed by its score: in wang@mai1 the 1
  // is cell 8, so eight empty entries precede l40.
  const Case kCases[] = {
      {"a 1 for the l", {u"wang@mai1.acme.cn", {"", "", "", "", "", "", "", "", "l40"}, {}}, kHintMail,
       u"wang@mail.acme.cn"},
      {"an l for the i", {u"wang@mall.acme.cn", {"", "", "", "", "", "", "", "i40"}, {}}, kHintMail,
       u"wang@mail.acme.cn"},
      {"no reading holds the i", {u"wang@mall.acme.cn", {}, {}}, kHintMail, u"wang@mall.acme.cn"},
      {"the company's own label", {u"wang@mall.cn", {"", "", "", "", "", "", "", "i40"}, {}}, kHintMail,
       u"wang@mall.cn"},
      {"a web line is left alone", {u"www.mai1.acme.cn", {"", "", "", "", "", "", "", "l40"}, {}}, kHintWeb,
       u"www.mai1.acme.cn"},
  };
  for (const Case& c : kCases) {
    auto f = ScriptedAddressLine(c.line, c.field);
    f->ctx->isCjk = 0;
    const bool changed = std::u16string(c.want) != c.line.read;
    EXPECT_EQ(MendMailSubLabel(f->ctx.get()), changed ? 1 : 0) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
  EXPECT_EQ(MendMailSubLabel(nullptr), 0);
}

}  // namespace
}  // namespace engine
