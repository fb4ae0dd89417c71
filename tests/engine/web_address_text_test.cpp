#include "engine/fields/second_pass/web_address_text.h"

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

AddressUnits Units(const char* s) { return AddressUnits(s, s + std::strlen(s)); }

std::string Ascii(const AddressUnits& t) { return std::string(t.begin(), t.end()); }

struct Case {
  const char* read;
  const char* want;  // the text afterwards
};

void ExpectRule(bool (*rule)(AddressUnits*), const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    AddressUnits t = Units(cases[i].read);
    EXPECT_EQ(rule(&t), std::string(cases[i].read) != cases[i].want) << cases[i].read;
    EXPECT_EQ(Ascii(t), cases[i].want) << cases[i].read;
  }
  EXPECT_FALSE(rule(nullptr));
}

// A web host read, the e-mail's host beside it, and the web text wanted.
struct MailCase {
  const char* web;
  const char* mail;  // the e-mail's host
  const char* want;
};

void ExpectMailMends(const MailCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    AddressUnits t = Units(cases[i].web);
    EXPECT_EQ(MendWebHostFromMail(&t, Units(cases[i].mail)), std::string(cases[i].web) != cases[i].want) << cases[i].web;
    EXPECT_EQ(Ascii(t), cases[i].want) << cases[i].web;
  }
}

TEST(MendWebScheme, TheSchemeMarksReadAsLettersAreMarks) {
  const Case kCases[] = {
      {"httpyycn.acme.cn", "http://cn.acme.cn"},           // the slashes read as y
      {"httpsfafwww.acme.com", "https://www.acme.com"},    // marks before the www
      {"http:/www.acme.com", "http://www.acme.com"},       // a slash lost
      {"hrtpsjlwww.acme.com", "https://www.acme.com"},     // a t read as r
      {"httpsz1yvvww.acme.cn", "https://ww.acme.cn"},      // a w among the marks' readings
      {"http://www.acme.com", "http://www.acme.com"},      // whole
      {"httpacme", "httpacme"},                            // no host name after it
      {"hxxpyyacme.com", "hxxpyyacme.com"},                // no scheme
      {"httpsacme.com", "httpsacme.com"},                  // no mark read
  };
  ExpectRule(MendWebScheme, kCases, std::size(kCases));
}

TEST(MendSchemeBeforeMarks, LettersBeforeAWholeColonAndSlashesAreTheScheme) {
  const Case kCases[] = {
      {"hep://acme.co.uk", "http://acme.co.uk"},          // the t read with others
      {"htfps://www.acme.com", "https://www.acme.com"},
      {"http://acme.com", "http://acme.com"},            // whole
      {"hep:/acme.com", "hep:/acme.com"},                // the marks not read whole
      {"hep://acme", "hep://acme"},                      // no host name after them
      {"ftp://acme.com", "ftp://acme.com"},              // no h
      {"hexagonal://acme.com", "hexagonal://acme.com"},  // too many letters
  };
  ExpectRule(MendSchemeBeforeMarks, kCases, std::size(kCases));
}

TEST(MendWwwPrefix, APrefixReadShortLongOrAsWideLettersIsWww) {
  const Case kCases[] = {
      {"ww.acme.com", "www.acme.com"},
      {"https://w.acme.com.cn", "https://www.acme.com.cn"},
      {"wwww.acme.net", "www.acme.net"},
      {"wwwacme-tech.net", "www.acme-tech.net"},  // the stop lost
      {"wxvv.acme.com", "www.acme.com"},          // touching w read as others
      {"www.acme.com", "www.acme.com"},
      {"wx.acme.com", "wx.acme.com"},             // a short label of its own
      {"ww.com", "ww.com"},                       // no two labels after it
      {"vvw.cn/en", "vvw.cn/en"},
      {"https://vw.acme-tech.org", "https://www.acme-tech.org"},  // a w lost, one read as v
      {"wv.acme.com.cn", "www.acme.com.cn"},
      {"vv.acme.com", "vv.acme.com"},             // no w among them
      {"vw.com", "vw.com"},
      {"http://mw.acme.jp", "http://www.acme.jp"},  // a w cut with part of its neighbour read as m
      {"wm.acme.com.cn", "www.acme.com.cn"},
      {"mw.acme", "mw.acme"},                       // no two labels after it
      {"mm.acme.com", "mm.acme.com"},               // no w
      {"awvav-acme.com", "www.acme.com"},           // the stop read as a hyphen
      {"https://vwvwx-acme.com.cn/en", "https://www.acme.com.cn/en"},
      {"vava-acme.com", "vava-acme.com"},           // no w
      {"wvai-acme.com", "wvai-acme.com"},           // two w or v only
      {"awvav-acme", "awvav-acme"},                 // one label after it
      {"www.wwvv-acme.com", "www.wwvv-acme.com"},   // the prefix read already
      {"https://nwr.acme-elec.org", "https://www.acme-elec.org"},  // a w cut into n and r
      {"rwm.acme.com", "www.acme.com"},
      {"new.acme.com", "new.acme.com"},             // a name of its own
      {"nrm.acme.com", "nrm.acme.com"},             // no w
      {"nwr.com", "nwr.com"},                       // no two labels after it
  };
  ExpectRule(MendWwwPrefix, kCases, std::size(kCases));
}

TEST(MendOneBetweenLetters, ASingleOneBetweenLettersOfTheHostIsL) {
  const Case kCases[] = {
      {"https://www.acme-e1ec.org", "https://www.acme-elec.org"},
      {"www.sample1ogistics.com/en", "www.samplelogistics.com/en"},
      {"www.51job.com", "www.51job.com"},         // a run of digits
      {"www.acme1.cn", "www.acme1.cn"},           // at the label's end
      {"www.acme.com/a1b", "www.acme.com/a1b"},   // the path is left
      {"www.a11b.com", "www.a11b.com"},
  };
  ExpectRule(MendOneBetweenLetters, kCases, std::size(kCases));
}

TEST(MendTopLevelLookalike, ALastLabelOfLookalikeLettersIsTheTopLevelName) {
  const Case kCases[] = {
      {"www.acme.corn", "www.acme.com"},
      {"www.acme.c0m/en", "www.acme.com/en"},
      {"acme.nct", "acme.net"},
      {"acme.con", "acme.com"},
      {"http://www.acme.ce", "http://www.acme.cc"},  // c read as e in a two-letter code
      {"www.acme.ee/index.html", "www.acme.cc/index.html"},
      {"www.acme.not.cn", "www.acme.net.cn"},        // the label before the country code
      {"www.acme.otg", "www.acme.org"},              // r read as t in a serif face
      {"acme.otg.cn", "acme.org.cn"},
      {"www.acme.com.m", "www.acme.com.cn"},         // the country code cut to a letter
      {"www.acme.co", "www.acme.co"},                // a code of its own
      {"www.acme.or", "www.acme.org"},               // "org" cut short: "or" is no code
      {"acme.or/en", "acme.org/en"},
      {"www.acme.de", "www.acme.de"},
      {"www.acme.cn", "www.acme.cn"},
      {"www.acme.info", "www.acme.info"},
      {"acme.xom", "acme.xom"},                      // a letter no look-alike
      {"acme.ftet", "acme.net"},                     // an n fallen apart in two strokes
      {"www.acme.tlet/en", "www.acme.net/en"},
      {"www.acme.com.cft", "www.acme.com.cn"},
      {"acme.rlet.cn", "acme.net.cn"},
      {"acme.fet", "acme.fet"},                      // one stroke is no n
      {"jo@acme.gom", "jo@acme.com"},                // a small c read with a descender's speck
      {"www.acme.gg", "www.acme.gg"},                // a code of its own
      {"acme.asla", "acme.asia"},                    // an i read as l, its dot lost
      {"www.acme.blz/en", "www.acme.biz/en"},
  };
  ExpectRule(MendTopLevelLookalike, kCases, std::size(kCases));
}

// The stop between a second-level "co" or "com" and a country's two letters
// lost at small sizes: the label is split; a "co" read with its c as e before
// a country code is "co".
TEST(MendTopLevelLookalike, AStopLostBeforeTheCountryCodeIsPutBack) {
  const Case kCases[] = {
      {"www.acme.cojp", "www.acme.co.jp"},
      {"acme.comvn/en", "acme.com.vn/en"},
      {"www.acmecojp", "www.acme.co.jp"},           // both stops lost
      {"sample-trading.couk", "sample-trading.co.uk"},
      {"www.acme.eo.jp", "www.acme.co.jp"},         // c read as e
      {"www.acme.co.jp", "www.acme.co.jp"},
      {"www.acme.asia", "www.acme.asia"},           // a top-level name of its own
      {"www.acme.info", "www.acme.info"},
      {"www.acme.corn", "www.acme.com"},            // "com" read with rn for m
      {"www.decojp", "www.decojp"},                 // too short a name before it
  };
  ExpectRule(MendTopLevelLookalike, kCases, std::size(kCases));
}

// An m cut before its last stroke reads as n and a thin stroke: "cont" is
// "com", never "co" and "nt" (no country's code); the split takes only a
// country's code.
TEST(MendTopLevelLookalike, AnMReadAsNAndAStrokeIsTheM) {
  const Case kCases[] = {
      {"jo@139.cont", "jo@139.com"},
      {"www.acme.conl/en", "www.acme.com/en"},
      {"acme.con1", "acme.com"},
      {"acme.cont.cn", "acme.com.cn"},              // the label before the country code
      {"www.acme.conx", "www.acme.conx"},           // x is no stroke of an m
      {"www.acme.cojp", "www.acme.co.jp"},          // a country's code is still split off
      {"www.acme.coqz", "www.acme.coqz"},           // "qz" names no country
  };
  ExpectRule(MendTopLevelLookalike, kCases, std::size(kCases));
}

TEST(MendPageExtension, APageExtensionReadWithThinLettersAmissIsHtml) {
  const Case kCases[] = {
      {"www.acme.com/en/index.htmt", "www.acme.com/en/index.html"},
      {"www.acme.net.cn/index.htotl", "www.acme.net.cn/index.html"},
      {"https://acme.cc/en/ind.htl", "https://acme.cc/en/ind.html"},
      {"www.acme.com/index.htm", "www.acme.com/index.htm"},   // a page name of its own
      {"www.acme.com/about.php", "www.acme.com/about.php"},   // another extension
      {"www.acme.com/docs.htx/en", "www.acme.com/docs.htx/en"},  // not the last part
      {"www.acme.html", "www.acme.html"},                     // no path
  };
  ExpectRule(MendPageExtension, kCases, std::size(kCases));
}

TEST(MendVeeSlashAfterTopLevel, AVOrYAfterTheTopLevelNameIsThePathSlash) {
  struct Case {
    const char* read;
    const char* want;
  };
  const Case kCases[] = {
      {"www.acme.comven", "www.acme.com/en"},                  // slash as v
      {"www.acme.conyen", "www.acme.com/en"},                  // slash as y, m as n
      {"http://www.acme.oomvabout", "http://www.acme.com/about"},  // c as o
      {"www.acme.netyenglish/", "www.acme.net/english/"},      // a path after it kept
      {"acme.co.jpven", "acme.co.jp/en"},                      // a country's code as printed
      {"www.acme.com", "www.acme.com"},                        // a top-level name
      {"www.acme.co", "www.acme.co"},
      {"www.acme.comv", "www.acme.comv"},                      // no path letters after it
      {"www.acme.comxen", "www.acme.comxen"},                  // x is no slash
      {"www.acme.ceyen", "www.acme.ceyen"},                    // look-alikes of two letters not taken
      {"www.conven.com", "www.conven.com"},                    // not the last label
      {"conven", "conven"},                                    // no host label before it
      {"www.acme.com/abcvde", "www.acme.com/abcvde"},          // in the path
  };
  for (const Case& c : kCases) {
    AddressUnits t = Units(c.read);
    EXPECT_EQ(MendVeeSlashAfterTopLevel(&t), std::string(c.read) != c.want) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want) << c.read;
  }
  EXPECT_FALSE(MendVeeSlashAfterTopLevel(nullptr));
}

TEST(MendWebHostFromMail, TheMailHostMendsTheWebHost) {
  const MailCase kCases[] = {
      {"l4jtlen.acme-net.com", "en.acme-net.com", "en.acme-net.com"},  // junk run into the host
      {"v.fwvz.acme.net", "acme.net", "www.acme.net"},                  // the www read as wide letters
      {"aaawv.acme.com", "acme.com", "www.acme.com"},
      {"vnanv-acme.com", "acme.com", "www.acme.com"},                   // its stop read as a hyphen
      {"vn-acme.com", "acme.com", "acme.com"},                          // two letters: junk, no prefix
      {"https://nwr.acme-elec.org", "acme-elec.org", "https://www.acme-elec.org"},  // a w cut into n and r
      {"mwr.acme.com", "acme.com", "www.acme.com"},
      {"new.acme.com", "acme.com", "new.acme.com"},                     // a name of its own
      {"nrr.acme.com", "acme.com", "nrr.acme.com"},                     // no w
      {"http://mnv.rc.co.jp", "rc.co.jp", "http://www.rc.co.jp"},        // a w's strokes, one wide
      {"mnn.acme.com", "acme.com", "mnn.acme.com"},                     // none wide
      {"webxaavw.acme.com", "acme.com", "www.acme.com"},                // the label "web" read in
      {"webmaster.acme.com", "acme.com", "webmaster.acme.com"},
      {"webwsaavlacme.com", "acme.com", "www.acme.com"},               // and the prefix's stop lost
      {"webinfoacme.com", "acme.com", "webinfoacme.com"},              // no wide letters
      {"webaavw.la.co.jp", "ta.co.jp", "www.ta.co.jp"},                // the rest a letter off: the e-mail's
      {"aaawv.acne.com", "acme.com", "www.acme.com"},
      {"shop.acne.com", "acme.com", "shop.acne.com"},                  // no prefix: a name of its own
      {"aaawv.acme.cn", "acme.co", "aaawv.acme.cn"},                   // either's top-level name may be right
      {"wvww.acme.com", "acme.com", "www.acme.com"},
      {"http://lq-acme.org/cn", "hq.acme.org", "http://hq.acme.org/cn"},  // '-' for the first stop
      {"m-acmekj.net", "m.acmekj.net", "m.acmekj.net"},
      {"www.acme.co", "acme.com", "www.acme.com"},                      // the top-level name cut short
      {"www.sunnse.com", "m.sunrise.com", "www.sunrise.com"},           // "ri" read as n
      {"acmeprime.net/en", "acmeprirne.net", "acmeprirne.net/en"},      // "rn" read as m
      {"www.sunrise.com", "sunnse.com", "www.sunrise.com"},             // never two letters for one
      {"www.cflrlew.com", "curlew.com", "www.curlew.com"},              // a u fallen apart into two strokes
      {"www.curlews.com", "curlew.com", "www.curlews.com"},             // a letter more: a name of its own
      {"www.acme.com", "acne.com", "www.acme.com"},                     // no r: another letter
      {"http://www.comer.cn", "cornerri.cn", "http://www.comer.cn"},    // more than a merged pair apart
      {"acme.oi/home", "acme.org", "acme.org/home"},                    // a short one of none
      {"www.acme.info", "acme.com", "www.acme.info"},                   // a common one of its own
      {"http://www.acmetech", "corp.acmetecb.com", "http://www.acmetech.com"},  // lost whole
      {"xacme.com", "acme.com", "xacme.com"},                           // a name of its own before it
      {"shop.acme.com", "acme.com", "shop.acme.com"},
      {"www.acme.cn", "acme.com", "www.acme.cn"},                       // a top-level name of its own
      {"cn-smartly.cc", "cn.smarty.cc", "cn.smartly.cc"},               // only the stop: a name differs
      {"cx-smartly.cc", "cn.smarty.cc", "cx-smartly.cc"},               // the first label differs too
      {"www.ab.gfoup.com.cn", "bj.ab-group.com.cn", "www.ab-group.com.cn"},  // a hyphen read as the first stop
      {"ab.group.com", "ab-group.com", "ab.group.com"},                    // no letter apart: no evidence
      {"www.ab.gfoup.com.cn", "bj.ab-gruup.com.cn", "www.ab.gfoup.com.cn"},  // two letters apart
      {"ab.group.net", "ab-group.com", "ab.group.net"},                    // the labels after differ
      {"www.acme.com", "mail.acme.com", "www.acme.com"},
      {"http://www.y.acme.co.jp/en", "acme.co.jp", "http://www.acme.co.jp/en"},  // a speck's letter after www
      {"www.y.acme.co.jp", "acme.com", "www.y.acme.co.jp"},             // the rest not the e-mail host
      {"y.acme.co.jp", "acme.co.jp", "y.acme.co.jp"},                   // no www before it
      {"www.cn.acme.com", "acme.com", "www.cn.acme.com"},               // a label of two letters
  };
  ExpectMailMends(kCases, std::size(kCases));
}

// A web host whose last label is no top-level name, its labels as many as
// the e-mail host's and each a letter off at most, is the e-mail host.
TEST(MendWebHostFromMail, AHostWithABrokenTopLevelNameTakesTheMailHost) {
  const MailCase kCases[] = {
      {"www.acmo.o.p", "acme.co.jp", "www.acme.co.jp"},        // a letter apart, two lost
      {"http://www.acme.c.j/en", "acme.co.jp", "http://www.acme.co.jp/en"},
      {"www.acmo.co.jp", "acme.co.jp", "www.acmo.co.jp"},      // a sound top-level name: its own
      {"www.acmo.o.p", "acme.jp", "www.acmo.o.p"},             // labels more than the e-mail's
      {"www.bcmo.o.p", "acme.co.jp", "www.bcmo.o.p"},          // two letters apart
      {"www.ab.o.p", "ac.co.jp", "www.ab.o.p"},                // labels too short to tell
  };
  ExpectMailMends(kCases, std::size(kCases));
  EXPECT_FALSE(MendWebHostFromMail(nullptr, Units("acme.com")));
}

// A web host of one label that is the e-mail host letter for letter but for
// its stops (each read as one unit, or each lost) takes the e-mail host; one
// letter more or apart besides leaves it.
TEST(MendWebHostFromMail, StopsReadAsLettersOrLostComeFromTheMailHost) {
  const MailCase kCases[] = {
      {"www.acmetradeejp", "acmetrade.jp", "www.acmetrade.jp"},          // the stop read as e
      {"www.acmetradejp", "acmetrade.jp", "www.acmetrade.jp"},           // the stop lost
      {"http://sampleicoejp/en", "sample.co.jp", "http://sample.co.jp/en"},  // both stops read
      {"www.acmetradeejpx", "acmetrade.jp", "www.acmetradeejpx"},        // a unit more
      {"www.acmetrodeejp", "acmetrade.jp", "www.acmetrodeejp"},          // a letter apart too
      {"www.samplecoejp", "sample.co.jp", "www.samplecoejp"},            // one stop read, one lost
  };
  ExpectMailMends(kCases, std::size(kCases));
}

TEST(MendWebHostFromMail, APathRunIntoTheTopLevelNameIsSplitOff) {
  const MailCase kCases[] = {
      {"https://www.acme.com.vrven/", "acme.com.vn", "https://www.acme.com.vn/en/"},  // n read r, the slash v
      {"www.acme.netyabout", "acme.net", "www.acme.net/about"},
      {"www.acme.cnlen/", "sh.acme.cn", "www.acme.cn/en/"},
      {"www.acme.comven", "acme.cn", "www.acme.comven"},        // not the e-mail's top-level name
      {"www.acne.cnven", "acme.cn", "www.acne.cnven"},          // a label apart before it
      {"www.acme.cnxen", "acme.cn", "www.acme.cnxen"},          // no slash's reading
  };
  ExpectMailMends(kCases, std::size(kCases));
}

TEST(MendWebAddress, TheWebSlotIsMendedWithTheMailHost) {
  struct SlotCase {
    std::u16string mail, web;  // mail empty: no e-mail slot
    const char* want;
  };
  const SlotCase kCases[] = {
      {u"li@en.acme.com", u"httpyyzen.acme.com", "http://en.acme.com"},
      {u"", u"wxvv.acme.con", "www.acme.com"},
      {u"li@acme.com", u"www.acme.com", "www.acme.com"},
      {u"", u"https://www.acmetrade.com.jp/en", "https://www.acmetrade.co.jp/en"},  // the host's second level
      {u"", u"www.acme-holdings-com.sg", "www.acme-holdings.com.sg"},                    // a stop read as a hyphen
      {u"", u"http://www.acme..co.jp/en", "http://www.acme.co.jp/en"},                   // a stop read twice
      {u"", u"www..acme.com", "www.acme.com"},
      {u"", u"www.acme.com/a..b", "www.acme.com/a..b"},                                  // the path's own
  };
  for (const SlotCase& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    EXPECT_EQ(MendWebAddress(r.get()), std::string(c.want) != Utf8(c.web) ? 1 : 0) << Utf8(c.web);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.want);
    const int n = SlotTextLength(r.get(), 4);
    EXPECT_GT(r->charRect[4][n - 1].w, 0) << "units past the old text take the last box";
  }
  EXPECT_EQ(MendWebAddress(nullptr), 0);
}

TEST(TakePathReadAsMail, AHostWithAPathReadAsAnEmailIsTheWebAddress) {
  struct Case {
    std::u16string mail;
    const char* want;  // the slot's text afterwards
    int code;          // and its code
  };
  const Case kCases[] = {
      {u"acme.org@home", "acme.org/home", kHintWeb},
      {u"www.acme.com@en/index", "www.acme.com/en/index", kHintWeb},
      {u"jane@acme.com", "jane@acme.com", kHintMail},     // a host after the '@'
      {u"jane.lee@home", "jane.lee@home", kHintMail},     // no host before it ("lee" is no top-level name)
      {u"acme.org@home.cn", "acme.org@home.cn", kHintMail},
  };
  for (const Case& c : kCases) {
    const auto r = MailWebRecord(c.mail, u"");
    EXPECT_EQ(TakePathReadAsMail(r.get()), c.code == kHintWeb ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
    EXPECT_EQ(r->FieldCode[3], c.code);
  }
  const auto withWeb = MailWebRecord(u"acme.org@home", u"www.acme.org");
  EXPECT_EQ(TakePathReadAsMail(withWeb.get()), 0);  // a web address was read
  EXPECT_EQ(TakePathReadAsMail(nullptr), 0);
}

}  // namespace
}  // namespace engine
