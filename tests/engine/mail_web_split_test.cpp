#include "engine/fields/second_pass/mail_web_split.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// One slot of the text, its units 20 wide with 3 between, and a blank of
// `gap` columns after unit `after` (none when negative); the slot 30 high.
std::unique_ptr<RecognitionResult> Slot(const std::u16string& text, int code, int after, int gap) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 4;
  int x = 10;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[3][k] = text[k];
    r->charRect[3][k] = SlotRect{x, 100, 20, 30};
    x += 23 + (static_cast<int>(k) == after ? gap : 0);
  }
  r->FieldCode[3] = code;
  r->rect[3] = SlotRect{10, 100, x - 10, 30};
  return r;
}

TEST(FindMailWebSplit, AWebAddressSetApartAfterAWholeEmailAddress) {
  struct Case {
    std::u16string text;
    int code;
    int after, gap;  // the blank after unit `after`
    int want;
  };
  const Case kCases[] = {
      {u"jane@acme.netw:acme.net/cn", kHintMail, 12, 60, 12},
      {u"jane@acme.comw:http://www.acme.cc", kHintWeb, 12, 45, 12},  // typed as the web line
      {u"jane@acme.netw:acme.net/cn", kHintMail, 12, 20, -1},        // a blank narrower than the line
      {u"jane@acme.netw:acmenet", kHintMail, 12, 60, -1},           // no host after it
      {u"jane@acme.netli@acme.net", kHintMail, 12, 60, -1},         // a second address
      {u"jane@acmenetwww.acme.net", kHintMail, 12, 60, -1},         // no whole address before it
      {u"jane@acme.netw:acme.net/cn", kNoteFieldCode, 12, 60, -1},
      {u"jane@acme.net", kHintMail, -1, 0, -1},
  };
  for (const Case& c : kCases) {
    const auto r = Slot(c.text, c.code, c.after, c.gap);
    EXPECT_EQ(FindMailWebSplit(r.get(), 3), c.want) << Utf8(c.text) << " gap " << c.gap;
  }
  const auto r = Slot(u"jane@acme.netw:acme.net/cn", kHintMail, 12, 60);
  EXPECT_EQ(FindMailWebSplit(r.get(), 4), -1);  // beyond the slots in use
  EXPECT_EQ(FindMailWebSplit(nullptr, 3), -1);
}

TEST(CopyWebAfterMail, TheWebAddressGetsASlotAndAWebTypedSlotKeepsTheEmail) {
  struct Case {
    std::u16string text;
    int code;
    const char* first;  // slot 3 afterwards
    int firstCode;
    const char* web;    // the new slot 4
  };
  const Case kCases[] = {
      {u"jane@acme.netw:acme.net/cn", kHintMail, "jane@acme.netw:acme.net/cn", kHintMail, "acme.net/cn"},
      {u"jane@acme.comhttp://www.acme.cc", kHintWeb, "jane@acme.com", kHintMail, "http://www.acme.cc"},
  };
  for (const Case& c : kCases) {
    const auto r = Slot(c.text, c.code, 12, 60);
    ASSERT_EQ(CopyWebAfterMail(r.get()), 1) << Utf8(c.text);
    ASSERT_EQ(r->count, 5);
    EXPECT_EQ(Utf8(testsupport::SlotText(r.get(), 3)), c.first);
    EXPECT_EQ(r->FieldCode[3], c.firstCode);
    EXPECT_EQ(Utf8(testsupport::SlotText(r.get(), 4)), c.web);
    EXPECT_EQ(r->FieldCode[4], kHintWeb);
    EXPECT_EQ(r->rect[4].x, r->charRect[4][0].x);
    EXPECT_EQ(r->rect[4].x + r->rect[4].w, r->rect[3].x + r->rect[3].w);
  }
  const auto single = Slot(u"jane@acme.net", kHintMail, -1, 0);
  EXPECT_EQ(CopyWebAfterMail(single.get()), 0);
  EXPECT_EQ(single->count, 4);
  EXPECT_EQ(CopyWebAfterMail(nullptr), 0);
}

}  // namespace
}  // namespace engine
