#include "engine/fields/second_pass/company_named_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::PutSlot;
using testsupport::SlotText;
using testsupport::Utf8;

// A record of the company (slot 3), e-mail (slot 4) and web address (slot
// 5, left out when empty).
std::unique_ptr<RecognitionResult> CompanyMailWebRecord(const std::u16string& company, const std::u16string& mail,
                                                        const std::u16string& web) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  PutSlot(r.get(), 3, company, kHintCompany);
  PutSlot(r.get(), 4, mail, kHintMail);
  if (!web.empty()) PutSlot(r.get(), 5, web, kHintWeb);
  r->count = 6;
  return r;
}

TEST(MendMailHostFromCompany, AHostALetterOrTwoOffTheCompanysNameIsThatName) {
  struct Case {
    std::u16string mail, company;
    int companyCode;
    const char* want;  // the e-mail address afterwards
    std::u16string web = u"";  // empty: no web address
  };
  const Case kCases[] = {
      {u"kim@acme-tradlng.com", u"Acme Trading Co., Ltd.", kHintCompany, "kim@acme-trading.com"},
      {u"jo@vertexharbovr.com", u"Vertex Harbour Trading Co.", kHintCompany, "jo@vertexharbour.com"},
      {u"jo@qulllbrok.co.jp", u"Quillbrook co., ltd.", kHintCompany, "jo@quillbrook.co.jp",
       u"www.quillbrook.co.jp"},  // two edits, the web host agreeing
      {u"jo@qulllbrok.co.jp", u"Quillbrook co., ltd.", kHintCompany, "jo@qulllbrok.co.jp"},  // no web host
      {u"jo@qulllbrok.co.jp", u"Quillbrook co., ltd.", kHintCompany, "jo@qulllbrok.co.jp",
       u"www.quilbrok.co.jp"},  // a web host of another spelling
      {u"jo@vertexharbour.com", u"VERTEX HARBOVR TRADING CO., LTD.", kHintCompany, "jo@vertexharbour.com",
       u"http://vertexharbour.com/en"},  // the web host holds the label: the company line is misread
      {u"jo@quillbrook.com", u"Quillbrook Ltd.", kHintCompany, "jo@quillbrook.com"},       // already the name
      {u"li@trading.com", u"Acme Trading Co.", kHintCompany, "li@trading.com"},            // one of its words
      {u"li@tradlng.com", u"Acme Trading Co.", kHintCompany, "li@tradlng.com"},            // a word not first
      {u"li@tacme.com", u"Acme Trading Co.", kHintCompany, "li@tacme.com"},                // an initial more
      {u"li@acm.com", u"Acme Trading Co.", kHintCompany, "li@acm.com"},                    // a letter less
      {u"vu@summt.com", u"Summit Trading Co.", kHintCompany, "vu@summit.com"},             // a thin letter lost
      {u"vu@sumit.com", u"Summit Trading Co.", kHintCompany, "vu@sumit.com"},              // a round letter lost
      {u"yu@kjtemaple-trading.co.uk", u"Kite Maple Trading Co.", kHintCompany,
       "yu@kitemaple-trading.co.uk"},  // two words together, the third after a hyphen
      {u"li@zcnto.com", u"Zenta Inc.", kHintCompany, "li@zcnto.com"},       // two edits in five letters
      {u"li@vex.com", u"Vox Co., Ltd.", kHintCompany, "li@vex.com"},        // three letters
      {u"li@gmail.com", u"Acme Trading Co.", kHintCompany, "li@gmail.com"},  // another host
      {u"kim@acme-tradlng.com", u"Acme Trading", kHintCompany, "kim@acme-tradlng.com"},  // no company word
      {u"kim@acme-tradlng.com", u"Acme Trading Co.", kNoteFieldCode, "kim@acme-tradlng.com"},  // a note
      {u"kim@acme-tradlng.com", u"艾克美贸易有限公司 Co.", kHintCompany, "kim@acme-tradlng.com"},  // Chinese
      {u"kim@acme@tradlng.com", u"Acme Trading Co.", kHintCompany, "kim@acme@tradlng.com"},  // two '@'
      // slips of letter shapes: touching letters read as one, a thin letter lost
      {u"jo@axw.biz", u"Axvi Design Co., Ltd.", kHintCompany, "jo@axvi.biz"},
      {u"jo@pacifcpnme.com", u"Pacific Prime Foods Co., Ltd.", kHintCompany, "jo@pacificprime.com"},
      {u"jo@pacifcpnme.com", u"Pacific Prime Foods Co., Ltd.", kHintCompany, "jo@pacifcpnme.com",
       u"www.pacifcpnme.com"},  // the web host holds the label
      {u"jo@pacifcpnmc.com", u"Pacific Prime Foods Co., Ltd.", kHintCompany, "jo@pacifcpnmc.com"},  // three slips
      {u"jo@vcfex.com", u"Vetex Ltd.", kHintCompany, "jo@vcfex.com"},  // two slips in five letters
      {u"jo@sasaxi.com", u"SASAXlr INC.", kHintCompany, "jo@sasaxi.com"},  // a company word misread
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 5;
    auto put = [&](int slot, const std::u16string& text, int code) { PutSlot(r.get(), slot, text, code); };
    put(3, c.company, c.companyCode);
    put(4, c.mail, kHintMail);
    if (!c.web.empty()) put(5, c.web, kHintWeb);
    r->count = 6;
    const bool changed = std::string(c.want) != Utf8(c.mail);
    EXPECT_EQ(MendMailHostFromCompany(r.get()), changed ? 1 : 0) << Utf8(c.mail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.want);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), Utf8(c.company));
  }
  EXPECT_EQ(MendMailHostFromCompany(nullptr), 0);
}

TEST(MendWebHostFromCompany, AHostPartALetterOffACompanyWordIsThatWord) {
  struct Case {
    std::u16string web, company;
    int companyCode;
    const char* want;          // the web address afterwards
    std::u16string mail = u"";  // empty: no e-mail address
  };
  const Case kCases[] = {
      {u"http://www.acne-trd.com", u"Acme Trading Co., Ltd.", kHintCompany, "http://www.acme-trd.com"},
      {u"www.quillbrock.co.jp/en", u"Quillbrook co., ltd.", kHintCompany, "www.quillbrook.co.jp/en"},
      {u"www.acme-tradlng.com", u"Acme Trading Co.", kHintCompany, "www.acme-trading.com"},  // the second word
      {u"WWW.ACNE-TRD.COM", u"Acme Trading Co.", kHintCompany, "WWW.ACME-TRD.COM"},          // in capitals
      {u"http://www.acne-trd.com", u"Acme Trading Co.", kHintCompany, "http://www.acne-trd.com",
       u"li@acne-trading.com"},  // the e-mail host holds the part: the company line is misread
      {u"http://www.acme-trd.com", u"Acme Trading Co.", kHintCompany, "http://www.acme-trd.com"},  // the name
      {u"www.vex-trd.com", u"Vox Trading Co.", kHintCompany, "www.vex-trd.com"},              // three letters
      {u"www.acrne-trd.com", u"Acme Trading Co.", kHintCompany, "www.acrne-trd.com"},         // a letter more
      {u"www.acnn-trd.com", u"Acme Trading Co.", kHintCompany, "www.acnn-trd.com"},           // two letters
      {u"www.crest6ak-ind.com", u"Crest Oak Co.", kHintCompany, "www.crestoak-ind.com",
       u"li@crest6ak-ind.com"},  // a digit for a letter, read alike on the e-mail line
      {u"www.acm3-trd.com", u"Acme Trading Co.", kHintCompany, "www.acme-trd.com"},
      {u"www.ac3n-trd.com", u"Acme Trading Co.", kHintCompany, "www.ac3n-trd.com"},           // and a letter
      {u"www.acme.com/acne", u"Acme Trading Co.", kHintCompany, "www.acme.com/acne"},         // the path
      {u"www.acne-trd.com", u"Acme Trading", kHintCompany, "www.acne-trd.com"},               // no company word
      {u"www.acne-trd.com", u"Acme Trading Co.", kNoteFieldCode, "www.acne-trd.com"},         // a note
      {u"qacme.com.sg", u"Acme Inc.", kHintCompany, "acme.com.sg", u"li@acme.com.sq"},  // a letter run in
      {u"www.xqacmetrade.com", u"Acme Trade Inc.", kHintCompany, "www.acmetrade.com", u"li@acmetrade.cn"},
      {u"qacme.com.sg", u"Acme Inc.", kHintCompany, "qacme.com.sg"},                       // no e-mail host
      {u"qacme.com.sg", u"Acme Inc.", kHintCompany, "qacme.com.sg", u"li@qacme.com.sg"},  // nor one without it
      {u"xyzacme.com", u"Acme Inc.", kHintCompany, "xyzacme.com", u"li@acme.com"},         // three letters
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    auto put = [&](int slot, const std::u16string& text, int code) { PutSlot(r.get(), slot, text, code); };
    put(3, c.company, c.companyCode);
    put(4, c.web, kHintWeb);
    if (!c.mail.empty()) put(5, c.mail, kHintMail);
    r->count = 6;
    const bool changed = std::string(c.want) != Utf8(c.web);
    EXPECT_EQ(MendWebHostFromCompany(r.get()), changed ? 1 : 0) << Utf8(c.web);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.want);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), Utf8(c.company));
  }
  EXPECT_EQ(MendWebHostFromCompany(nullptr), 0);
}

TEST(SettleHostsByCompanyLetters, TheCompanyTellsWhichHostHoldsEachDifferingLetter) {
  struct Case {
    std::u16string mail, web, company;
    const char* wantMail;
    const char* wantWeb;
  };
  const Case kCases[] = {
      {u"li@lumen.net", u"http://www.fumen.net", u"Lumen Inc.", "li@lumen.net", "http://www.lumen.net"},
      {u"jo@orbitfafcon.co.jp", u"www.ozbitfalcon.co.jp", u"Orbit Falcon Software co., ltd.",
       "jo@orbitfalcon.co.jp", "www.orbitfalcon.co.jp"},
      {u"e@acmeekecttonics.asia", u"http://www.acmee4eetronics.asia", u"Acme Electronics Ltd.",
       "e@acmeelectronics.asia", "http://www.acmeelectronics.asia"},  // one letter misread on both
      {u"li@acme-tradlng.com", u"WWW.ACME-TRADING.COM", u"Acme Trading Co.", "li@acme-trading.com",
       "WWW.ACME-TRADING.COM"},  // hyphened, the web in capitals
      {u"li@acmo.com", u"www.acmo.com", u"Acme Inc.", "li@acmo.com", "www.acmo.com"},  // the hosts agree
      {u"li@acno.com", u"www.acnu.com", u"Acme Inc.", "li@acno.com", "www.acnu.com"},  // both against it
      {u"li@lumen.net", u"www.fumcn.net", u"Lumen Inc.", "li@lumen.net", "www.fumcn.net"},  // two off in five
      {u"li@lumen.net", u"www.fumen.net", u"Lumen", "li@lumen.net", "www.fumen.net"},  // no company word
      {u"li@lumen.net", u"www.flumen.net", u"Lumen Inc.", "li@lumen.net", "www.flumen.net"},  // other lengths
      {u"li@ace.net", u"www.ice.net", u"Ace Inc.", "li@ace.net", "www.ice.net"},  // three letters
      // a small i's dot seen on the company line only: the hosts agree on an l
      {u"li@vovl.co.jp", u"www.vovl.co.jp", u"Vovi Corp.", "li@vovi.co.jp", "www.vovi.co.jp"},
      {u"li@nov1ta.net", u"www.nov1ta.net", u"Novita Inc.", "li@novita.net", "www.novita.net"},
      // a capital I among capitals: no small l stands there
      {u"li@vovl.co.jp", u"www.vovl.co.jp", u"VOVI CORP.", "li@vovi.co.jp", "www.vovi.co.jp"},
      {u"li@vovl.co.jp", u"www.vovl.co.jp", u"VoVI Corp.", "li@vovl.co.jp", "www.vovl.co.jp"},  // a word of mixed case
      {u"li@vovi.co.jp", u"www.vovi.co.jp", u"Vovl Corp.", "li@vovi.co.jp", "www.vovi.co.jp"},  // no dot to lose
      {u"li@vovl.co.jp", u"www.vovl.co.jp", u"Vivi Corp.", "li@vovl.co.jp", "www.vovl.co.jp"},  // an o too
      // a small i's dot seen on a host only: the company line lost it, so its l settles nothing
      {u"li@tavixa.net", u"www.javlxa.net", u"Tavlxa Ltd.", "li@tavixa.net", "www.javlxa.net"},
      {u"li@tavixa.net", u"www.tavlx.net", u"Tavlxa Ltd.", "li@tavixa.net", "www.tavlx.net"},  // other lengths
      {u"li@tavlxa.net", u"www.javixa.net", u"Tavlxa Ltd.", "li@tavlxa.net", "www.javixa.net"},  // the web's dot
      {u"li@tavlxa.net", u"www.javlxa.net", u"Tavlxa Ltd.", "li@tavlxa.net", "www.tavlxa.net"},  // no dot seen
      // labels of other lengths, each misread at letters the other holds
      {u"li@tavdu.net", u"www.tavob.net", u"Tavolu Ltd.", "li@tavolu.net", "www.tavolu.net"},
      {u"jo@siluenoak.com", u"http://lveroak.com", u"Silver Oak Inc.", "jo@silveroak.com", "http://silveroak.com"},
      {u"jo@silvroak.com", u"www.silvroac.com", u"Silver Oak Inc.", "jo@silvroak.com", "www.silvroac.com"},  // e lost on both
      {u"jo@silveroaks.com", u"www.silvenoaks.com", u"Silver Oak Inc.", "jo@silveroaks.com",
       "www.silvenoaks.com"},  // a name of its own
  };
  for (const Case& c : kCases) {
    const auto r = CompanyMailWebRecord(c.company, c.mail, c.web);
    const int changed =
        (std::string(c.wantMail) != Utf8(c.mail) ? 1 : 0) + (std::string(c.wantWeb) != Utf8(c.web) ? 1 : 0);
    EXPECT_EQ(SettleHostsByCompanyLetters(r.get()), changed) << Utf8(c.mail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.wantMail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 5)), c.wantWeb);
  }
  EXPECT_EQ(SettleHostsByCompanyLetters(nullptr), 0);
}

TEST(MendCompanyBrandFromHosts, ACompanyWordTheTwoHostsSpellOtherwiseIsTheirSpelling) {
  struct Case {
    std::u16string company, mail, web;
    const char* want;  // the company afterwards
  };
  const Case kCases[] = {
      {u"Coral Hodzon Inc.", u"k@coralhorizon.co.jp", u"https://www.coralhorizon.co.jp", "Coral Horizon Inc."},
      {u"acifc Kite Inc.", u"j@pacifickite.asia", u"www.pacifickite.asia", "Pacific Kite Inc."},
      {u"Savoqtx Plastics Co.,Ltd.", u"t@savoqu.com.sg", u"www.savoqu.com.sg/en", "Savoqu Plastics Co.,Ltd."},
      {u"VERTEX HARBOIJR TRADING CO., LTD.", u"jo@vertex-harbour.com", u"vertex-harbour.com",
       "VERTEX HARBOUR TRADING CO., LTD."},  // capitals; hyphens aside; a U cut in two
      {u"Coral Hodzon Inc.", u"k@coralhorizon.co.jp", u"www.coralhorlzon.co.jp", "Coral Hodzon Inc."},  // hosts apart
      {u"Coral Hodzon Inc.", u"k@coralhorizon.co.jp", u"", "Coral Hodzon Inc."},      // no web host
      {u"Coral Horizon Inc.", u"k@coralhorizon.jp", u"www.coralhorizon.jp", "Coral Horizon Inc."},  // the name
      {u"Nonb Nova Co.", u"d@northnova.asia", u"northnova.asia", "Nonb Nova Co."},      // three edits
      {u"Zenta Inc.", u"d@zcnto.asia", u"zcnto.asia", "Zenta Inc."},                    // two edits in five
      {u"Lumen Inc.", u"d@fumen.net", u"fumen.net", "Lumen Inc."},                      // a letter for a letter
      {u"Coral Hodzon Inc.", u"k@cohz.jp", u"www.cohz.jp", "Coral Hodzon Inc."},        // initials
      {u"Acme Trading Co.", u"k@bcme-tradlng.jp", u"bcme-tradlng.jp", "Acme Trading Co."},  // two words off
      {u"Coral Hodzon", u"k@coralhorizon.jp", u"www.coralhorizon.jp", "Coral Hodzon"},  // no company word
  };
  for (const Case& c : kCases) {
    const auto r = CompanyMailWebRecord(c.company, c.mail, c.web);
    const bool changed = std::string(c.want) != Utf8(c.company);
    EXPECT_EQ(MendCompanyBrandFromHosts(r.get()), changed ? 1 : 0) << Utf8(c.company);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendCompanyBrandFromHosts(nullptr), 0);
}

TEST(TakeWebNoteOfMailHost, AWwwNoteNearTheMailHostIsTheWebAddressOnIt) {
  struct Case {
    const char* name;
    std::u16string note, mail, web;  // mail, web empty: no such slot
    bool taken;                      // the note becomes the web address
    const char* want;                // the note's slot afterwards
  };
  const Case kCases[] = {
      {"an icon and misread letters", u"Q WWW.qulllbrook. )p", u"li@quillbrook.jp", u"", true, "www.quillbrook.jp"},
      {"read as printed", u"www.acme-trading.com", u"kim@acme-trading.com", u"", true, "www.acme-trading.com"},
      {"a web address already typed", u"Q WWW.qulllbrook. )p", u"li@quillbrook.jp", u"www.quillbrook.jp", false,
       "Q WWW.qulllbrook. )p"},
      {"no www", u"Quillbrook House 3F", u"li@quillbrook.jp", u"", false, "Quillbrook House 3F"},
      {"www after more than an icon", u"Web site: www.quillbrook.jp", u"li@quillbrook.jp", u"", false,
       "Web site: www.quillbrook.jp"},
      {"another host", u"www.acme-trading.com", u"kim.acme@gmail.com", u"", false, "www.acme-trading.com"},
      {"other labels", u"www.quillbrook.co.jp", u"li@quillbrook.jp", u"", false, "www.quillbrook.co.jp"},
      {"no e-mail address", u"Q WWW.qulllbrook. )p", u"", u"", false, "Q WWW.qulllbrook. )p"},
      // a scheme whose colon and slashes were read as letters, the host as read
      {"a scheme read as letters", u"htpf acme.cn", u"sales@acme.cn", u"", true, "http://acme.cn"},
      {"a secure scheme so read", u"htps/ acme.cn", u"sales@acme.cn", u"", true, "https://acme.cn"},
      {"no p in the scheme", u"htff acme.cn", u"sales@acme.cn", u"", false, "htff acme.cn"},
      {"the host misread", u"htpf acne.cn", u"sales@acme.cn", u"", false, "htpf acne.cn"},
      {"too much before the host", u"hotpot shop acme.cn", u"sales@acme.cn", u"", false, "hotpot shop acme.cn"},
      // a scheme read with look-alikes and its marks, the host's stops misread
      {"a scheme's h read as b", u"bttp: acmeecom-cn", u"li@acme.com.cn", u"", true, "http://acme.com.cn"},
      {"stops lost", u"hllps://acmecomcn", u"li@acme.com.cn", u"", true, "https://acme.com.cn"},
      {"no mark after the scheme", u"bttp acmeecom-cn", u"li@acme.com.cn", u"", false, "bttp acmeecom-cn"},
      {"a letter apart beside the stops", u"bttp: acneecom-cn", u"li@acme.com.cn", u"", false,
       "bttp: acneecom-cn"},
      // a web label read as a short word, the host after it a few letters off
      {"a web label read as a word", u"Wt hq.Tlx.acme-trading.cc", u"li@hq.m.acme-trading.cc", u"", true,
       "hq.m.acme-trading.cc"},
      {"a web label and its colon", u"W: acme.cn", u"sales@acme.cn", u"", true, "acme.cn"},
      {"a name opening with W", u"Wu Sample", u"sales@acme.cn", u"", false, "Wu Sample"},
      {"a label before other labels", u"W: acme.com.cn", u"sales@acme.cn", u"", false, "W: acme.com.cn"},
      // the host by itself, one word near the e-mail host
      {"a bare host, a letter misread", u"acme.neI", u"jo@acme.net", u"", true, "acme.net"},
      {"a bare host as printed", u"acme-trading.com ", u"kim@acme-trading.com", u"", true, "acme-trading.com"},
      {"a bare host of other labels", u"acme.com.cn", u"sales@acme.cn", u"", false, "acme.com.cn"},
      {"a bare host far from the e-mail host", u"orbit.com", u"sales@acme.cn", u"", false, "orbit.com"},
      {"a host after a stop", u".acme.net", u"jo@acme.net", u"", false, ".acme.net"},
      {"two words", u"Acme Net", u"jo@acme.net", u"", false, "Acme Net"},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 6;
    auto put = [&](int slot, const std::u16string& text, int code) { PutSlot(r.get(), slot, text, code); };
    put(3, c.note, kNoteFieldCode);
    if (!c.mail.empty()) put(4, c.mail, kHintMail);
    if (!c.web.empty()) put(5, c.web, kHintWeb);
    EXPECT_EQ(TakeWebNoteOfMailHost(r.get()), c.taken ? 1 : 0) << c.name;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.taken ? kHintWeb : kNoteFieldCode) << c.name;
  }
  EXPECT_EQ(TakeWebNoteOfMailHost(nullptr), 0);
}

// A "www" read as other letters (two of them a w or a v), after at most a
// label word, its host's stops lost: near the e-mail host, the note is the
// web address "www." and that host. A host too far, a run without a w or v,
// or too much before the run keeps the note as read.
TEST(TakeWebNoteOfMailHost, AMisreadWwwBeforeTheMailHostLettersIsTheWebAddress) {
  struct Case {
    const char* name;
    std::u16string note, mail;
    bool taken;
    const char* want;
  };
  const Case kCases[] = {
      {"a misread www, the stops lost", u"wyvw.quillbrookjp", u"li@quillbrook.jp", true, "www.quillbrook.jp"},
      {"after a misread label word", u"webste wYVW.qulllbrookjp", u"li@quillbrook.jp", true, "www.quillbrook.jp"},
      {"after a stray mark", u"x.Avpw.qulllbrook,co,jp", u"li@quillbrook.co.jp", true, "www.quillbrook.co.jp"},
      {"a host too far off", u"wyvw.qxzzlbdoakjp", u"li@quillbrook.jp", false, "wyvw.qxzzlbdoakjp"},
      {"no w or v in the run", u"abcd.quillbrookjp", u"li@quillbrook.jp", false, "abcd.quillbrookjp"},
      {"too much before the run", u"Sample Street wyvw.quillbrookjp", u"li@quillbrook.jp", false,
       "Sample Street wyvw.quillbrookjp"},
      {"a mark inside the host", u"wyvw.quill#brookjp", u"li@quillbrook.jp", false, "wyvw.quill#brookjp"},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 5;
    PutSlot(r.get(), 3, c.note, kNoteFieldCode);
    PutSlot(r.get(), 4, c.mail, kHintMail);
    EXPECT_EQ(TakeWebNoteOfMailHost(r.get()), c.taken ? 1 : 0) << c.name;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.taken ? kHintWeb : kNoteFieldCode) << c.name;
  }
}

}  // namespace
}  // namespace engine
