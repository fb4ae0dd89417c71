#include "engine/fields/second_pass/host_stops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

// Runs rule on the whole of read as a host; checks the text and the answer.
template <typename Rule>
void ExpectHost(Rule rule, const char* read, const char* want) {
  AddressUnits t(read, read + std::strlen(read));
  EXPECT_EQ(rule(&t, 0, t.size()), std::strcmp(read, want) != 0) << read;
  EXPECT_EQ(std::string(t.begin(), t.end()), want) << read;
}

TEST(SplitStoplessHost, AHostWithoutAStopGetsOneBeforeItsTopLevelName) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"acmecom", "acme.com"},    // a generic name before the code it ends in ("om")
      {"acmenet", "acme.net"},
      {"alphajp", "alpha.jp"},    // a country's code
      {"acmeasia", "acme.asia"},
      {"acme.com", "acme.com"},   // a stop already
      {"abcjp", "abc.jp"},        // three units of name
      {"abjp", "abjp"},           // too short a name before the code
      {"acmexq", "acmexq"},       // no country's code
      {"acme-jp", "acme-jp"},     // a hyphen before it
      {"acme2", "acme2"},
  };
  for (const auto& c : kCases) ExpectHost(SplitStoplessHost, c.read, c.want);
  EXPECT_FALSE(SplitStoplessHost(nullptr, 0, 0));
}

TEST(MendHyphenBeforeSecond, AHyphenBeforeAGenericNameAndACountryCodeIsAStop) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"acme-holdings-com.sg", "acme-holdings.com.sg"},
      {"river-net.vn", "river.net.vn"},
      {"acme-com.xq", "acme-com.xq"},    // no country's code after it
      {"acme-com", "acme-com"},          // nothing after it
      {"acme-comx.sg", "acme-comx.sg"},  // no generic name before the code
      {"acme--com.sg", "acme--com.sg"},  // a hyphen before the hyphen
      {"acme.com.sg", "acme.com.sg"},
  };
  for (const auto& c : kCases) ExpectHost(MendHyphenBeforeSecond, c.read, c.want);
}

TEST(MendCoOfCountry, AComBelowACountryOfCoIsCo) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"falcon.com.jp", "falcon.co.jp"},
      {"mail.acme.com.uk", "mail.acme.co.uk"},
      {"acme.com.sg", "acme.com.sg"},  // that country hands out "com"
      {"acme.com.vn", "acme.com.vn"},
      {"acme.co.jp", "acme.co.jp"},
      {"com.jp", "com.jp"},            // no name before it
      {"acme.00.jp", "acme.co.jp"},    // "co" read as two round units
      {"acme.oo.uk", "acme.co.uk"},
      {"acme.c0.jp", "acme.co.jp"},
      {"acme.00.sg", "acme.00.sg"},    // that country hands out other names
      {"acme.ab.jp", "acme.ab.jp"},    // no round units
      {"00.jp", "00.jp"},              // no name before it
  };
  for (const auto& c : kCases) ExpectHost(MendCoOfCountry, c.read, c.want);
}

TEST(DropDoubledHyphens, AHyphenReadTwiceInAHostIsOne) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"acme--elec.cn", "acme-elec.cn"},
      {"acme---elec.com.cn", "acme-elec.com.cn"},
      {"a--b.c--d.net", "a-b.c-d.net"},
      {"acme-elec.cn", "acme-elec.cn"},
      {"xn--acme.cn", "xn--acme.cn"},  // an encoded label
  };
  const auto drops = [](AddressUnits* t, size_t from, size_t to) { return DropDoubledHyphens(t, from, to) > 0; };
  for (const auto& c : kCases) ExpectHost(drops, c.read, c.want);
  AddressUnits t = AsciiUnits("a---b.cn");
  EXPECT_EQ(DropDoubledHyphens(&t, 0, t.size()), 2u);
}

TEST(MendHostStops, TheRulesOnAHostSpanOfAnAddress) {
  const char* read = "http://www.acme-com.sg/en";
  AddressUnits t(read, read + std::strlen(read));
  EXPECT_TRUE(MendHostStops(&t, 11, 22));
  EXPECT_EQ(std::string(t.begin(), t.end()), "http://www.acme.com.sg/en");
  EXPECT_FALSE(MendHostStops(&t, 11, 22));
  EXPECT_FALSE(MendHostStops(nullptr, 0, 0));
  const char* doubled = "www.acme--com.sg/en";
  AddressUnits d(doubled, doubled + std::strlen(doubled));
  EXPECT_TRUE(MendHostStops(&d, 4, 16));
  EXPECT_EQ(std::string(d.begin(), d.end()), "www.acme.com.sg/en");
}

}  // namespace
}  // namespace engine
