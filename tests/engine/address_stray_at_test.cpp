/*
 * Covers an '@' that stands in a postal address by misreading. AtLeadsNoHost and
 * LetterAtBeforePostCode judge a plain array of UTF-16 units and the index of the sign.
 * ReadStrayAtAgain works on a line's context: it puts the sign's next scripted reading in its
 * place and returns the index changed, or -1 when the line stays. A line typed as mail can also
 * have its fieldCode turned into an address. The scripted readings sit in state shared between
 * lines, so the loops clear Script() after each one.
 */
#include "engine/fields/second_pass/address_stray_at.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cells_fixture.h"

namespace engine {
namespace {

using testsupport::PathText;
using testsupport::Script;
using testsupport::ScriptedAddressLine;
using testsupport::ScriptedLine;

// Each text in the tables holds one '@', so the search succeeds. The index serves both as an
// argument and as the expected return value.
int AtOf(const std::u16string& text) { return static_cast<int>(text.find(u'@')); }

TEST(AtLeadsNoHost, WhatFollowsTheSignIsNoHostUnlessItIsDottedLettersAndDigits) {
  struct Case {
    const char16_t* text;
    bool noHost;
  };
  // Digits alone do not decide: 163.com and mail12.example.net are hosts, while MA87132 after a
  // stop is not. A blank after the stop is tolerated when letters follow, as in "mailbox. cn".
  const Case kCases[] = {
      {u"mika@north-bay.co.jp", false},
      {u"sales@163.com", false},
      {u"ken@mail12.example.net", false},
      {u"E: ken@mailbox. cn", false},            // a blank after the stop
      {u"Rivertown@, OH 45120", true},        // a stop or comma right after it
      {u"5@ftgtfd.MA87132.USa", true},         // a post code's digits
      {u"r@amhiBldg.10F.8-5-15Smalc", true},   // a house number's digits
      {u"Sb@poft26", true},                    // no stop at all
      {u"Ann@Pines 4410", true},               // no stop, a house number
      {u"Tower@ 7F Kita", true},               // no stop before a letter
  };
  for (const Case& c : kCases) {
    const std::u16string text(c.text);
    // The functions take uint16_t units, and char16_t is a distinct type, so the text is copied
    // rather than its pointer passed.
    std::vector<uint16_t> units(text.begin(), text.end());
    EXPECT_EQ(AtLeadsNoHost(units.data(), static_cast<int>(units.size()), AtOf(text)), c.noHost)
        << std::string(text.begin(), text.end());
  }
}

TEST(ReadStrayAtAgain, AnAddressLinesAtBeforeNoHostTakesItsNextReading) {
  struct Case {
    const char* name;
    ScriptedLine line;
    int firstStep;
    const char16_t* want;
  };
  // The strings after the text are the other readings by position. '@' is unit 4 of "Lake@", so
  // the fifth string, "860", belongs to it and its first character, 8, is taken.
  const Case kCases[] = {
      {"an 8 read as '@' before a post code", {u"Lake@, MA 02139", {"", "", "", "", "860"}, {}}, kHintAddress,
       u"Lake8, MA 02139"},
      {"a '&' read as '@'", {u"Gray@Sons 1204", {"", "", "", "", "&50"}, {}}, kHintAddress, u"Gray&Sons 1204"},
      {"an e-mail host is left alone", {u"ann@acme.com", {"", "", "", "&50"}, {}}, kHintAddress, u"ann@acme.com"},
      {"a line typed otherwise is left alone", {u"Lake@, MA 02139", {"", "", "", "", "860"}, {}}, kHintMail,
       u"Lake@, MA 02139"},
  };
  for (const Case& c : kCases) {
    auto f = ScriptedAddressLine(c.line, kHintAddress);
    f->ctx->isCjk = 0;
    // Each line is built as an address and then given the row's code here. The first and last rows
    // share text and readings, so firstStepCode alone makes the last one stay.
    f->ctx->firstStepCode = static_cast<uint8_t>(c.firstStep);
    const bool changed = std::u16string(c.want) != c.line.read;
    EXPECT_EQ(ReadStrayAtAgain(f->ctx.get()), changed ? AtOf(c.line.read) : -1) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    Script() = nullptr;
  }
}

TEST(LetterAtBeforePostCode, AnAtInsideAPlaceWordBeforeAPostCodeOnly) {
  struct Case {
    const char16_t* text;
    bool place;
  };
  // The sign must stand between letters and a post code must follow. 663-3268 and 5410228 count as
  // codes, 663-32 and 2024 do not. "Lake@," has a code after it but fails on the comma.
  const Case kCases[] = {
      {u"Parkt@wn, Oda 663-3268, Nowhere", true},  // a letter read as '@', a code after it
      {u"Vale Hilk@u 5410228", true},              // five digits or more
      {u"ann@acme.com", false},                    // an e-mail address: no blank
      {u"Ben@k17044.com", false},                  // digits in a host, no blank
      {u"Lake@, MA 02139", false},                 // a comma after it: a mark, not a letter
      {u"Tel 5@ftgtfd MA 87132", false},           // a digit before it
      {u"Parkt@wn, Oda 663-32", false},            // no post code
      {u"E-mail: ann@acme. com 2024", false},      // four digits alone
  };
  for (const Case& c : kCases) {
    const std::u16string text(c.text);
    std::vector<uint16_t> units(text.begin(), text.end());
    EXPECT_EQ(LetterAtBeforePostCode(units.data(), static_cast<int>(units.size()), AtOf(text)), c.place)
        << std::string(text.begin(), text.end());
  }
}

TEST(ReadStrayAtAgain, ALineTypedOtherwiseWithAPlacesWordAndPostCodeBecomesAnAddress) {
  struct Case {
    const char* name;
    ScriptedLine line;
    const char16_t* want;
    int wantCode;
  };
  // '@' is unit 5 of "Parkt@wn", so the o of "o60" replaces it. Unlike 663-32 above, the unbroken
  // 66332 counts as a post code, and the line becomes an address.
  const Case kCases[] = {
      {"a letter read as '@' before a post code", {u"Parkt@wn, Oda 66332", {"", "", "", "", "", "o60"}, {}},
       u"Parktown, Oda 66332", kHintAddress},
      {"an e-mail address stays", {u"ann@acme.com", {"", "", "", "&50"}, {}}, u"ann@acme.com", kHintMail},
      {"no post code: stays", {u"Parkt@wn, Oda", {"", "", "", "", "", "o60"}, {}}, u"Parkt@wn, Oda", kHintMail},
  };
  for (const Case& c : kCases) {
    auto f = ScriptedAddressLine(c.line, kHintMail);
    f->ctx->isCjk = 0;
    f->ctx->firstStepCode = static_cast<uint8_t>(kHintMail);
    // Both codes start as mail, so finding kHintAddress in fieldCode afterwards shows that the
    // call itself changed it.
    f->ctx->fieldCode = static_cast<uint8_t>(kHintMail);
    const bool changed = std::u16string(c.want) != c.line.read;
    EXPECT_EQ(ReadStrayAtAgain(f->ctx.get()), changed ? AtOf(c.line.read) : -1) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(c.want)) << c.name;
    EXPECT_EQ(f->ctx->fieldCode, c.wantCode) << c.name;
    Script() = nullptr;
  }
}

}  // namespace
}  // namespace engine
