#include "engine/fields/second_pass/mail_at_read_round.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

// A line typed as web (slot 4) or note (slot 2), the card's web address
// (slot 1, empty for none), the '@' cell's height (0: as tall as the rest),
// and slot and text after the rule ("" when nothing changes).
struct RoundAtCase {
  std::u16string line;
  bool asNote;
  std::u16string web;
  int atCell, atHeight;
  const char* want;
};

TEST(TakeRoundAtLineAsMail, ALineWhoseAtWasReadRoundBecomesTheMailAddress) {
  const RoundAtCase kCases[] = {
      {u"ydmingckeyuan.net", true, u"keyuan.net", -1, 0, "ydming@keyuan.net"},     // c before the web host
      {u"ydmingckeyuan.net", true, u"kevuan.net", -1, 0, "ydming@keyuan.net"},     // the web host a letter off
      {u"bob66oct-tone.cc", false, u"www.ct--tone.cc", -1, 0, "bob66@ct-tone.cc"},  // o before c: the nearer host
      {u"mike46olantu.net.cn", false, u"", 6, 20, "mike46@lantu.net.cn"},         // the taller cell
      {u"mike46olantu.net.cn", false, u"", -1, 0, ""},                            // no cell stands out
      {u"ydmingckeyuan.net", true, u"acme.net", -1, 0, ""},                      // another host
      {u"www.keyuan.net", false, u"keyuan.net", -1, 0, ""},                      // a web address
      {u"ydming@keyuan.net", true, u"keyuan.net", -1, 0, ""},                    // already an address
  };
  for (const RoundAtCase& c : kCases) {
    auto r = MailWebRecord(u"", c.asNote ? u"" : c.line);
    if (c.asNote) {
      for (size_t k = 0; k < c.line.size(); ++k) {
        r->text[2][k] = c.line[k];
        r->charRect[2][k] = SlotRect{static_cast<int32_t>(10 * k), 0, 8, 12};
      }
      r->FieldCode[2] = kNoteFieldCode;
    }
    for (size_t k = 0; k < c.web.size(); ++k) r->text[1][k] = c.web[k];
    if (!c.web.empty()) r->FieldCode[1] = kHintWeb;
    const int slot = c.asNote ? 2 : 4;
    if (c.atCell >= 0) r->charRect[slot][c.atCell].h = c.atHeight;
    const bool changed = std::string(c.want) != "";
    EXPECT_EQ(TakeRoundAtLineAsMail(r.get()), changed ? 1 : 0) << Utf8(c.line);
    EXPECT_EQ(Utf8(SlotText(r.get(), slot)), changed ? std::string(c.want) : Utf8(c.line));
    EXPECT_EQ(r->FieldCode[slot], changed ? kHintMail : (c.asNote ? kNoteFieldCode : kHintWeb));
  }
  EXPECT_EQ(TakeRoundAtLineAsMail(nullptr), 0);
}

}  // namespace
}  // namespace engine
