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
  };
  for (const auto& c : kCases) ExpectHost(MendCoOfCountry, c.read, c.want);
}

TEST(MendHostStops, TheRulesOnAHostSpanOfAnAddress) {
  const char* read = "http://www.acme-com.sg/en";
  AddressUnits t(read, read + std::strlen(read));
  EXPECT_TRUE(MendHostStops(&t, 11, 22));
  EXPECT_EQ(std::string(t.begin(), t.end()), "http://www.acme.com.sg/en");
  EXPECT_FALSE(MendHostStops(&t, 11, 22));
  EXPECT_FALSE(MendHostStops(nullptr, 0, 0));
}

}  // namespace
}  // namespace engine
