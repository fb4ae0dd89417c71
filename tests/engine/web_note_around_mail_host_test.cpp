#include "engine/fields/second_pass/web_note_around_mail_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::PutSlot;
using testsupport::SlotText;
using testsupport::Utf8;

std::vector<uint16_t> Units(const char* s) { return std::vector<uint16_t>(s, s + std::strlen(s)); }

// The host is found where it stands with fewest edits, the span of the text
// it covers given back; an empty host or text finds nothing.
TEST(FindHostInText, FindsTheSpanNearestTheHost) {
  struct Case {
    const char* text;
    const char* host;
    int edits;
    size_t from, to;
  };
  const Case kCases[] = {
      {"http:jacme.comjfhome", "acme.com", 0, 6, 14},
      {"vrmrf.acnie.net", "acme.net", 2, 6, 15},
      {"acme.com", "acme.com", 0, 0, 8},
      {"wyvw.acrne-trade.co", "acme-trade.com", 3, 5, 19},
  };
  for (const Case& c : kCases) {
    size_t from = 0, to = 0;
    EXPECT_EQ(FindHostInText(Units(c.text), Units(c.host), &from, &to), c.edits) << c.text;
    EXPECT_EQ(from, c.from) << c.text;
    EXPECT_EQ(to, c.to) << c.text;
  }
  size_t from = 0, to = 0;
  EXPECT_EQ(FindHostInText({}, Units("acme.com"), &from, &to), -1);
  EXPECT_EQ(FindHostInText(Units("acme.com"), {}, &from, &to), -1);
}

// A note holding the e-mail host a few letters off, its scheme, "www" and
// page read as letters around it, is the web address on that host with the
// scheme, "www" and page it shows. Other words around the host, a subdomain
// label, a page of no common name, a host too far off, a web address
// already typed or no e-mail address keep the note as read.
TEST(TakeWebNoteAroundMailHost, ANoteAroundTheMailHostIsTheWebAddressOnIt) {
  struct Case {
    const char* name;
    std::u16string note, mail, web;  // web empty: no such slot
    bool taken;
    const char* want;  // the note's slot afterwards
  };
  const Case kCases[] = {
      {"a scheme's marks and a page's slash read as letters", u"http:Jacme-trade.comjfhome", u"li@acme-trade.com",
       u"", true, "http://acme-trade.com/home"},
      {"a misread www and index page", u"ywwv.sample.net-cnlndex-hlml", u"li@sample.net.cn", u"", true,
       "www.sample.net.cn/index.html"},
      {"a secure scheme after a label, a blank for a hyphen", u"Wt hctpst quill brook.com", u"li@quill-brook.com", u"",
       true, "https://quill-brook.com"},
      {"a scheme and a www read as letters", u"hllpf www.acmeline.vrVenglisN", u"li@acmeline.vn", u"", true,
       "http://www.acmeline.vn/english/"},
      {"the host less the e-mail's first label", u"hXtpsz acmeline.netrndex.html", u"li@mail.acmeline.net", u"",
       true, "https://acmeline.net/index.html"},
      {"a page of no common name", u"ywwv.acmeline.net/products", u"li@acmeline.net", u"", false,
       "ywwv.acmeline.net/products"},
      {"more labels after the host", u"ywwv.acmeline.com.cn", u"li@acmeline.com", u"", false, "ywwv.acmeline.com.cn"},
      {"a subdomain label before the host", u"bj.acmeline.net", u"li@acmeline.net", u"", false, "bj.acmeline.net"},
      {"other words before the host", u"Sample Trading Street acmeline.net", u"li@acmeline.net", u"", false,
       "Sample Trading Street acmeline.net"},
      {"a company name alone", u"Acmeline Co.", u"li@acmeline.co.jp", u"", false, "Acmeline Co."},
      {"a host too far off", u"ywwv.qxzzlbdoak.net", u"li@acmeline.net", u"", false, "ywwv.qxzzlbdoak.net"},
      {"a second e-mail line", u"sales@acmeline.net", u"li@acmeline.net", u"", false, "sales@acmeline.net"},
      {"a web address already typed", u"ywwv.acmeline.net", u"li@acmeline.net", u"www.acmeline.net", false,
       "ywwv.acmeline.net"},
      {"no e-mail address", u"ywwv.acmeline.net", u"", u"", false, "ywwv.acmeline.net"},
      {"too short an e-mail host", u"OTW.C", u"a@e.c", u"", false, "OTW.C"},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 6;
    PutSlot(r.get(), 3, c.note, kNoteFieldCode);
    if (!c.mail.empty()) PutSlot(r.get(), 4, c.mail, kHintMail);
    if (!c.web.empty()) PutSlot(r.get(), 5, c.web, kHintWeb);
    EXPECT_EQ(TakeWebNoteAroundMailHost(r.get()), c.taken ? 1 : 0) << c.name;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.taken ? kHintWeb : kNoteFieldCode) << c.name;
  }
  EXPECT_EQ(TakeWebNoteAroundMailHost(nullptr), 0);
}

}  // namespace
}  // namespace engine
