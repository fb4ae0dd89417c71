#include "engine/fields/second_pass/mail_host_repairs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

// An e-mail and a web address, and the e-mail address after the mending.
struct WebCase {
  std::u16string mail, web;
  const char* want;
};

// Mends the record's e-mail host from its web host and checks the e-mail
// address afterwards (the web address untouched).
void ExpectMendedFromWeb(RecognitionResult* r, const std::u16string& mail, const std::u16string& web,
                         const char* want) {
  const bool changed = std::string(want) != Utf8(mail);
  EXPECT_EQ(MendMailHostFromWeb(r), changed ? 1 : 0) << Utf8(mail);
  EXPECT_EQ(Utf8(SlotText(r, 3)), want);
  EXPECT_EQ(Utf8(SlotText(r, 4)), Utf8(web));
}

// Each case's record (MailWebRecord) mended and checked.
template <size_t N>
void ExpectEachMendedFromWeb(const WebCase (&cases)[N]) {
  for (const WebCase& c : cases) {
    const auto r = MailWebRecord(c.mail, c.web);
    ExpectMendedFromWeb(r.get(), c.mail, c.web, c.want);
  }
}

TEST(MendMailHostFromWeb, ALetterOffInTheMailHostIsTakenFromTheWebHost) {
  const WebCase kCases[] = {
      {u"cli@vodexfen.cn", u"https://www.vodexlen.cn/cn", "cli@vodexlen.cn"},     // a letter misread
      {u"fhf910@xinshji-trade.org", u"www.xinshiji-trade.org", "fhf910@xinshiji-trade.org"},  // one lost
      {u"li@mail.acme-tex.com.cn", u"http://www.acme-tax.com.cn", "li@mail.acme-tax.com.cn"},  // the web's labels
      {u"qian@bj.sunrise.coo", u"https://bj.sunrise.com", "qian@bj.sunrise.com"},  // a common top-level domain
      {u"xjr42@kywlkj.en", u"www.kywlkj.cn/home", "xjr42@kywlkj.cn"},
      {u"li@acmebuild.co", u"www.acmebuild.com", "li@acmebuild.com"},  // a top-level domain cut short
      {u"li@acmebuild.c", u"www.acmebuild.cn", "li@acmebuild.cn"},
      {u"li@alpha.j", u"http://www.alpha.jp", "li@alpha.jp"},       // a country's code cut short
      {u"li@alpha.j ", u"www.alpha.jp", "li@alpha.jp"},              // trailing blanks aside
      {u"li@alpha.j", u"www.alpha.vn", "li@alpha.j"},                // not the start of the web's code
      {u"li@alpha.co.l", u"www.alpha.co.uk", "li@alpha.co.uk"},      // one letter: no top-level name
      {u"li@alpha.co.l", u"www.alpha.co.ltd", "li@alpha.co.l"},      // the web's no country's code
      {u"li@alpha.jp", u"www.alpha.uk", "li@alpha.jp"},              // a code of its own
      {u"hr@acmebuild.oc", u"acmebuild.org", "hr@acmebuild.org"},    // a top-level name of none
      {u"hr@acmebuild.de", u"acmebuild.org", "hr@acmebuild.org"},    // none of the common ones either
      {u"hr@acme.cn", u"www.acme.com", "hr@acme.cn"},                // a common one of its own
      {u"li@acme.com", u"www.acme.com", "li@acme.com"},                      // already one name
      {u"market@en.yunfan.org", u"zen.yunfan.org", "market@en.yunfan.org"},  // a short label stays
      {u"sales@tianyu-logistics.org", u"www.tylogistics.org", "sales@tianyu-logistics.org"},  // another name
      {u"vince@baichuan.net", u"www.baichtlan.net", "vince@baichuan.net"},   // two edits in one label
      {u"li@hq.acme.com", u"www.acme.com.cn", "li@hq.acme.com"},             // labels do not line up
      {u"li@acme..com", u"www.acme.com", "li@acme..com"},                    // an empty label
  };
  ExpectEachMendedFromWeb(kCases);
  EXPECT_EQ(MendMailHostFromWeb(nullptr), 0);
}

TEST(MendMailHostFromWeb, ASubLabelRunIntoTheWebsFirstLabelGetsItsStopBack) {
  const WebCase kCases[] = {
      {u"li@enacme.net.cn", u"www.acme.net.cn", "li@en.acme.net.cn"},        // two letters run in
      {u"li_x@bjsunrise.com", u"http://sunrise.com/en", "li_x@bj.sunrise.com"},
      {u"li@enacmo.net.cn", u"www.acme.net.cn", "li@enacmo.net.cn"},         // not the web's label
      {u"li@hqsacme.com", u"www.acme.com", "li@hqsacme.com"},                // three letters run in
      {u"li@e1acme.com", u"www.acme.com", "li@e1acme.com"},                  // a digit
      {u"li@cnabc.com", u"www.abc.com", "li@cnabc.com"},                     // a short name
      {u"li@enacme.net.cn", u"www.acme.com.cn", "li@enacme.net.cn"},         // other labels after
  };
  ExpectEachMendedFromWeb(kCases);
}

TEST(MendMailHostFromWeb, TheWebsTopLevelNameRunOnAfterTheLastLabelGetsItsStopBack) {
  const WebCase kCases[] = {
      {u"li@acmebuildcn", u"www.acmebuild.cn", "li@acmebuild.cn"},
      {u"li@acmecn", u"http://acme.cn/en", "li@acme.cn"},
      {u"li@hq.acmebuiidcn", u"hq.acmebuild.cn", "li@hq.acmebuild.cn"},  // and a letter off
      {u"li@abccn", u"www.abc.cn", "li@abccn"},                            // too short a name before it
      {u"li@acmebuildnet", u"www.acmebuild.cn", "li@acmebuildnet"},        // another ending
      {u"li@acmebuildcn", u"www.acmebuild.com.cn", "li@acmebuildcn"},      // two labels short
  };
  ExpectEachMendedFromWeb(kCases);
}

TEST(MendMailHostFromWeb, AGenericNameWithAUnitReadInIsTheWebs) {
  const WebCase kCases[] = {
      {u"li@os.czom.vn", u"https://www.os.com.vn", "li@os.com.vn"},  // a second-level name
      {u"li@acme.nets", u"www.acme.net", "li@acme.net"},             // the top-level name
      {u"li@os.com.vn", u"www.os.co.vn", "li@os.com.vn"},            // a common name itself
      {u"li@osx.com", u"www.os.com", "li@osx.com"},                  // no common name facing
  };
  ExpectEachMendedFromWeb(kCases);
}

TEST(MendMailHostFromWeb, ALabelTwoEditsOffIsTheWebsWhereTheWebWasReadSurer) {
  struct Case {
    std::u16string mail, web;
    int mailWeak, mailConfidence;  // a unit of the e-mail read with less confidence (-1: none)
    int webWeak, webConfidence;    // the same of the web address
    const char* want;              // the e-mail address afterwards
  };
  const Case kCases[] = {
      {u"yu@acme-btyild.cn", u"www.acme-build.cn", 9, 40, -1, 0, "yu@acme-build.cn"},  // the e-mail's t weak
      {u"li@sunrsie-tex.com", u"https://www.sunrise-tex.com/en", 7, 30, -1, 0, "li@sunrise-tex.com"},
      {u"yu@acme-btyild.cn", u"www.acme-build.cn", 9, 40, 10, 20, "yu@acme-btyild.cn"},  // the web's u weaker
      {u"yu@acme-btyild.cn", u"www.acme-build.cn", -1, 0, -1, 0, "yu@acme-btyild.cn"},   // as sure as each other
      {u"li@acmqq.cn", u"www.acmee.cn", 6, 30, -1, 0, "li@acmqq.cn"},                      // too short a label
      {u"li@sunxyz-tex.com", u"www.sunrise-tex.com", 6, 30, -1, 0, "li@sunxyz-tex.com"},  // three edits
      {u"li@acme.cotl.cn", u"www.acme.com.cn", 10, 40, -1, 0, "li@acme.com.cn"},  // a generic name, short
      {u"li@acme.cotl.cn", u"www.acme.com.cn", -1, 0, -1, 0, "li@acme.cotl.cn"},
  };
  for (const Case& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    for (int k = 0; k < kSlotTextMax; ++k) {
      r->charInfo[3][k] = 90;
      r->charInfo[4][k] = 90;
    }
    if (c.mailWeak >= 0) r->charInfo[3][c.mailWeak] = static_cast<uint8_t>(c.mailConfidence);
    if (c.webWeak >= 0) r->charInfo[4][c.webWeak] = static_cast<uint8_t>(c.webConfidence);
    ExpectMendedFromWeb(r.get(), c.mail, c.web, c.want);
  }
}

TEST(AgreeHostLabelsBySureness, EachDifferingLabelIsTakenFromTheSurerLine) {
  struct Case {
    std::u16string mail, web;
    int mailWeak, webWeak;      // a unit read with confidence 20, the rest 90 (-1: none)
    const char *wantMail, *wantWeb;
  };
  const Case kCases[] = {
      {u"hr@verkalan.bet", u"www.verlqjan.net", -1, 8, "hr@verkalan.net", "www.verkalan.net"},  // the web's q weak
      {u"li@soyvise.net", u"www.sunrise.net", 5, -1, "li@sunrise.net", "www.sunrise.net"},      // the e-mail's y weak
      {u"li@mail.lrbio.com", u"1tbio.com", -1, -1, "li@mail.lrbio.com", "lrbio.com"},  // a digit for its letter
      {u"li@sunrise.net", u"www.soyvise.net", -1, -1, "li@sunrise.net", "www.soyvise.net"},  // as sure as each other
      {u"li@everbright.net", u"www.overbright.net", -1, 4, "li@everbright.net", "www.overbright.net"},  // one letter
      {u"li@abcdef.com", u"www.ghijkl.com", 4, -1, "li@abcdef.com", "www.ghijkl.com"},  // two names
      {u"li@hq.soyvise.net", u"bj.sunrise.net", 6, -1, "li@hq.soyvise.net", "bj.sunrise.net"},  // short labels differ
      {u"li@acme-tex.com", u"www.acme-tax.com.cn", 6, -1, "li@acme-tex.com", "www.acme-tax.com.cn"},  // other lengths
      {u"li@rd.co.jp", u"www.rd.com", -1, -1, "li@rd.co.jp", "www.rd.co.jp"},  // a country's code lost
      {u"li@acme.com", u"http://www.acme.co.uk/en", -1, -1, "li@acme.co.uk", "http://www.acme.co.uk/en"},
      {u"li@acme.com", u"www.acme.co.vn", -1, -1, "li@acme.com", "www.acme.co.vn"},  // "com" is handed out there
      {u"li@acme.com", u"www.acmi.co.jp", -1, -1, "li@acme.com", "www.acmi.co.jp"},  // another name before
  };
  for (const Case& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    for (int k = 0; k < kSlotTextMax; ++k) {
      r->charInfo[3][k] = 90;
      r->charInfo[4][k] = 90;
    }
    if (c.mailWeak >= 0) r->charInfo[3][c.mailWeak] = 20;
    if (c.webWeak >= 0) r->charInfo[4][c.webWeak] = 20;
    const int changed = (Utf8(c.mail) != c.wantMail ? 1 : 0) + (Utf8(c.web) != c.wantWeb ? 1 : 0);
    EXPECT_EQ(AgreeHostLabelsBySureness(r.get()), changed) << Utf8(c.mail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.wantMail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.wantWeb);
  }
  EXPECT_EQ(AgreeHostLabelsBySureness(nullptr), 0);
}

TEST(MendFreeMailHost, AHostALetterOffAFreeMailServiceIsThatService) {
  struct Case {
    std::u16string mail, web;  // web empty: no web slot
    const char* want;
  };
  const Case kCases[] = {
      {u"jin-mingfan@foxmait.com", u"", "jin-mingfan@foxmail.com"},
      {u"bffang@vip-163.com", u"www.acme.com", "bffang@vip.163.com"},
      {u"li@sohv.com", u"", "li@sohu.com"},
      {u"li@163.com", u"", "li@163.com"},                   // already the service
      {u"li@169.com", u"", "li@169.com"},                   // one edit from 163.com and 139.com
      {u"li@sinc.com", u"www.sinc.com", "li@sinc.com"},     // the company's own host
      {u"li@acme.com", u"", "li@acme.com"},                 // no service near
      {u"li@aliyun ", u"", "li@aliyun.com"},                // the top-level name lost
      {u"li@163", u"", "li@163.com"},
      {u"li@acme", u"", "li@acme"},                         // no service's name
  };
  for (const Case& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    const bool changed = std::string(c.want) != Utf8(c.mail);
    EXPECT_EQ(MendFreeMailHost(r.get()), changed ? 1 : 0) << Utf8(c.mail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendFreeMailHost(nullptr), 0);
}

}  // namespace
}  // namespace engine
