#include "engine/fields/second_pass/web_around_mail_host.h"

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

// A web text spelling a whole address (scheme, "www", host, common page)
// reads cleanly; a slash inside the host, a top-level name run into letters,
// a digit among a label's letters, a page of no common name or a scheme's
// tail does not.
TEST(WebReadsCleanly, AWholeAddressReadsCleanly) {
  struct Case {
    const char* text;
    bool clean;
  };
  const Case kCases[] = {
      {"www.acmeline.net", true},
      {"https://www.acme-trade.co.uk/english/", true},
      {"http://acmeline.com/", true},
      {"acmeline.com.cn/home", true},
      {"www.acme123.com", false},
      {"www.acmew/ay.net", false},
      {"www.acmeline.co.vxk/english/", false},
      {"www.acmeline.net.ctvabout", false},
      {"y/corp.acmeline.net.cn", false},
      {"www.acmeline.com/hom", false},
      {"www.com", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(WebReadsCleanly(Units(c.text)), c.clean) << c.text;
}

// A web address that does not read cleanly, the e-mail host standing in it a
// few edits off, becomes the scheme, "www" or subdomain and page it shows
// around the e-mail host. A clean web address, another host, a host too far
// off, a page of no common name or a lead of other words stay as read.
TEST(MendWebAroundMailHost, AnUncleanWebIsRebuiltAroundTheMailHost) {
  struct Case {
    const char* name;
    std::u16string web, mail;
    bool mended;
    const char* want;  // the web slot afterwards
  };
  const Case kCases[] = {
      {"a slash read inside the host", u"www.acmew/ay.net", u"li@acmeway.net", true, "www.acmeway.net"},
      {"a scheme's tail and a digit for a letter", u"y/corp.acme-1ogistics.net.cn", u"li@corp.acme-logistics.net.cn",
       true, "http://corp.acme-logistics.net.cn"},
      {"a country code misread before a page", u"www.acmeline.co.vxk/english/", u"li@acmeline.co.uk", true,
       "www.acmeline.co.uk/english/"},
      {"a top-level name run into its page", u"www.acmeline.net.ctvabout", u"li@acmeline.net.cn", true,
       "www.acmeline.net.cn/about"},
      {"a misread www, the e-mail host less its label", u"wynv.acrne1ine.com", u"li@mail.acmeline.com", true,
       "www.acmeline.com"},
      {"a lost page letter", u"https://www.acmeline.com/hom", u"li@acmeline.com", true,
       "https://www.acmeline.com/home"},
      {"a clean web beside a misread e-mail", u"www.acmeline.net", u"li@acrneline.net", false, "www.acmeline.net"},
      {"a clean web, the e-mail a letter off", u"www.acme.com", u"li@acne.com", false, "www.acme.com"},
      {"a page of no common name", u"www.acmelime.net/produkts", u"li@acmeline.net", false,
       "www.acmelime.net/produkts"},
      {"a host too far off", u"www.qxzzlbdoak.ne", u"li@acmeline.net", false, "www.qxzzlbdoak.ne"},
      {"more labels after the host", u"www.acme1ine.com.cn", u"li@acmeline.com", false, "www.acme1ine.com.cn"},
      {"other words before the host", u"Sample Trading Street acme1ine.net", u"li@acmeline.net", false,
       "Sample Trading Street acme1ine.net"},
      {"no e-mail address", u"www.acmew/ay.net", u"", false, "www.acmew/ay.net"},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 6;
    PutSlot(r.get(), 3, c.web, kHintWeb);
    if (!c.mail.empty()) PutSlot(r.get(), 4, c.mail, kHintMail);
    EXPECT_EQ(MendWebAroundMailHost(r.get()), c.mended ? 1 : 0) << c.name;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want) << c.name;
  }
  EXPECT_EQ(MendWebAroundMailHost(nullptr), 0);
}

}  // namespace
}  // namespace engine
