#include "engine/fields/second_pass/web_value_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::FirstPassChar;
using testsupport::LineImage;

// A decoded web line of cells 10 columns wide, one column apart, each full
// of ink; the cells listed in gaps took in a blank of 16 columns before
// their ink.
std::unique_ptr<testsupport::LineFixture> WebLine(const std::u16string& text, const std::vector<int>& gaps) {
  std::vector<FirstPassChar> chars;
  std::vector<std::pair<int, int>> ink;
  int x = 0;
  for (int k = 0; k < static_cast<int>(text.size()); ++k) {
    const bool gap = std::find(gaps.begin(), gaps.end(), k) != gaps.end();
    const int blank = gap ? 16 : 0;
    chars.push_back({text[k], x, 0, 10 + blank, 30, 80});
    ink.push_back({x + blank, x + blank + 9});
    x += 11 + blank;
  }
  LineImage image(30, x + 5);
  for (const auto& [a, b] : ink) image.Fill(a, 5, b, 24);
  return testsupport::DecodedLine(std::move(image), chars, kHintWeb);
}

TEST(WebValueStart, ALabelStandingApartIsLeftOut) {
  struct Case {
    const char* why;
    std::u16string text;
    std::vector<int> gaps;
    int want;
  };
  const Case kCases[] = {
      {"a label read as two letters", u"Wzacme.cn", {2}, 2},
      {"a label of four cells", u"Web:www.acme.cn", {4}, 4},
      {"a label of five cells", u"URLzzacme.cn", {5}, 5},
      {"no blank", u"www.acme.cn", {}, 0},
      {"a blank too far in", u"abcdefacme.cn", {6}, 0},
      {"a second blank after it", u"Wzacme.cn", {2, 5}, 0},
      // a longer label word stands apart before "www" or a scheme only
      {"a label word before www", u"Websitewww.acme.cn", {7}, 7},
      {"a label word before a scheme", u"Homepagehttp://acme.cn", {8}, 8},
      {"a label word with letters read as digits", u"Yytb54tewww.acme.vn", {8}, 8},
      {"a label word before a host of its own", u"Websiteacme.cn", {7}, 0},
      {"digits before www", u"0312345www.acme.cn", {7}, 0},
      {"a run longer than a label word", u"Informationwww.acme.cn", {11}, 0},
  };
  for (const Case& c : kCases) {
    auto f = WebLine(c.text, c.gaps);
    EXPECT_EQ(WebValueStart(f->ctx.get()), c.want) << c.why;
  }
  EXPECT_EQ(WebValueStart(nullptr), 0);
}

// A first-pass web value opening with a stop lost its host's first label.
TEST(OpensWithStop, AStopBeforeTheHostsFirstLetter) {
  const struct {
    std::u16string text;
    bool stop;
  } kCases[] = {
      {u".acme.com", true},
      {u"  .acme-trading.net.cn", true},
      {u".9sample.cn", true},
      {u"www.acme.com", false},
      {u"..", false},
      {u". acme.com", false},  // a blank after the stop: no host follows it
      {u"", false},
  };
  for (const auto& c : kCases) {
    const uint16_t* t = reinterpret_cast<const uint16_t*>(c.text.data());
    EXPECT_EQ(OpensWithStop(t, static_cast<int>(c.text.size())), c.stop) << testsupport::Utf8(c.text);
  }
  EXPECT_FALSE(OpensWithStop(nullptr, 4));
}

// A first-pass web value opening with a blank saw ink before its host.
TEST(OpensWithBlankBeforeHost, ABlankBeforeTheHostsFirstLetter) {
  const struct {
    std::u16string text;
    bool blank;
  } kCases[] = {
      {u" acme. com. sg ", true},
      {u"  9sample.cn", true},
      {u"acme.com", false},    // the host read from its first letter
      {u" .acme.com", false},  // a stop first (OpensWithStop)
      {u" acmecom", false},    // no stop: no host
      {u" ", false},
      {u"", false},
  };
  for (const auto& c : kCases) {
    const uint16_t* t = reinterpret_cast<const uint16_t*>(c.text.data());
    EXPECT_EQ(OpensWithBlankBeforeHost(t, static_cast<int>(c.text.size())), c.blank) << testsupport::Utf8(c.text);
  }
  EXPECT_FALSE(OpensWithBlankBeforeHost(nullptr, 4));
}

// The second reading of such a value left a blank for the lost label: the
// label is "www". A reading that read a label, a scheme or "www" of its own,
// or that is no host, is left.
TEST(RestoreLostWww, ABlankForTheLostLabelIsWww) {
  const struct {
    std::u16string reading;
    bool unreadInk;  // the first pass opened with a blank before its host
    const char* want;
  } kCases[] = {
      {u" acme.con", false, "www.acme.con"},
      {u"  sample-trading.net.cn/en", false, "www.sample-trading.net.cn/en"},
      {u" Acme.COM", false, "www.Acme.COM"},
      {u"acme.com", false, "acme.com"},            // no blank: the reading found its first label
      {u" www.acme.com", false, " www.acme.com"},  // its own "www"
      {u" http://acme.com", false, " http://acme.com"},
      {u" acmecom", false, " acmecom"},            // one label
      {u" 12.com", false, " 12.com"},              // no letter first
      // with unread ink before the first pass's host, a reading of the host
      // from its first letter lost the "www" too
      {u"acme.com.sg", true, "www.acme.com.sg"},
      {u" acme.com", true, "www.acme.com"},
      {u"www.acme.com", true, "www.acme.com"},
      {u"http://acme.com", true, "http://acme.com"},
      {u"acmecom", true, "acmecom"},
  };
  for (const auto& c : kCases) {
    auto r = testsupport::MailWebRecord(u"", c.reading);
    RestoreLostWww(r.get(), 4, c.unreadInk);
    const int n = SlotTextLength(r.get(), 4);
    EXPECT_EQ(testsupport::Utf8(std::u16string(r->text[4], r->text[4] + n)), c.want) << testsupport::Utf8(c.reading);
  }
  auto mail = testsupport::MailWebRecord(u" acme.com", u"");
  EXPECT_EQ(RestoreLostWww(mail.get(), 3), 0);  // an e-mail slot
  EXPECT_EQ(RestoreLostWww(nullptr, 4), 0);
  EXPECT_EQ(RestoreLostWww(mail.get(), kResultSlots), 0);
}

// The scheme a first-pass web text shows: whole, anywhere, or only its
// slashes before "www.".
TEST(FirstPassScheme, TheSchemeOrItsSlashesBeforeWww) {
  const struct {
    std::u16string text;
    int want;
  } kCases[] = {
      {u"http://www..acme-trdng.c", 1},
      {u"W: HTTPS://www.acme.cn", 2},
      {u"//www.acme.net.cn", 1},
      {u"  //www.acme.net.cn", 1},
      {u"//acme.net/en", 0},  // no "www." after the slashes
      {u"www.acme.com/en//", 0},
      {u"htp:/www.acme.com", 0},
      {u"", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FirstPassScheme(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())), c.want)
        << testsupport::Utf8(c.text);
  }
  EXPECT_EQ(FirstPassScheme(nullptr, 4), 0);
}

// A second reading that lost the scheme the first pass read gets it back
// before its "www."; one that shows a scheme, or no "www.", is left.
TEST(RestoreLostScheme, TheFirstPassSchemeBeforeTheSecondReadingsWww) {
  const struct {
    std::u16string reading;
    int scheme;
    const char* want;
  } kCases[] = {
      {u"www.acme-trading.cc", 1, "http://www.acme-trading.cc"},
      {u" www.acme.net.cn/en", 2, "https://www.acme.net.cn/en"},
      {u"www.acme.cc", 0, "www.acme.cc"},                  // the first pass showed none
      {u"http://www.acme.cc", 2, "http://www.acme.cc"},    // its own scheme
      {u"www.http://acme.cc", 1, "www.http://acme.cc"},    // marks of one
      {u"acme.cc", 1, "acme.cc"},                          // no "www."
      {u"www.", 1, "www."},                                // nothing after it
  };
  for (const auto& c : kCases) {
    auto r = testsupport::MailWebRecord(u"", c.reading);
    EXPECT_EQ(RestoreLostScheme(r.get(), 4, c.scheme), testsupport::Utf8(c.reading) == c.want ? 0 : 1);
    const int n = SlotTextLength(r.get(), 4);
    EXPECT_EQ(testsupport::Utf8(std::u16string(r->text[4], r->text[4] + n)), c.want) << testsupport::Utf8(c.reading);
  }
  auto mail = testsupport::MailWebRecord(u"www.acme.com", u"");
  EXPECT_EQ(RestoreLostScheme(mail.get(), 3, 1), 0);  // an e-mail slot
  EXPECT_EQ(RestoreLostScheme(nullptr, 4, 1), 0);
  EXPECT_EQ(RestoreLostScheme(mail.get(), kResultSlots, 1), 0);
}

}  // namespace
}  // namespace engine
