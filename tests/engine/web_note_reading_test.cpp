#include "engine/fields/second_pass/web_note_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/fields/second_pass/rerecognize_line.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/rendered_line_oracle.h"
#include "tests/support/block_part_builder.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::Rendered;
using testsupport::Utf8;

const uint16_t* Units(const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.data()); }
int Length(const std::u16string& s) { return static_cast<int>(s.size()); }

TEST(SpellsWebAddress, SchemeHostAndPathPassOtherTextsDoNot) {
  const struct {
    std::u16string text;
    bool web;
  } kCases[] = {
      {u"voixon.cn/shop", true},
      {u"https://www.hx-consult.com/about", true},
      {u"jinqiaosoft.CC", true},             // case aside
      {u"hq.corp.jiaxin.com/en", true},
      {u"CindyMao", false},                  // one label
      {u"Guo.jiafang", false},               // no top-level name
      {u"sales@acme.com", false},            // an e-mail address
      {u"acme..com", false},                 // an empty label
      {u"-acme.com", false},
      {u"a.cn", false},                      // too few letters
      {u"W:acme.com", false},                // a label left in front
      {u"www.acme.com/en index", false},     // a blank in the path
  };
  for (const auto& c : kCases) EXPECT_EQ(SpellsWebAddress(Units(c.text), Length(c.text)), c.web) << Utf8(c.text);
}

TEST(MayHoldWebAddress, AStopOrAHyphenBeforeATopLevelNameIsWorthAWebReading) {
  const struct {
    std::u16string text;
    bool may;
  } kCases[] = {
      {u"voixon. crvshop", true},
      {u"W: hq. corp.jiaxin. com/en", true},
      {u"w: ruifeng - org", true},   // the last stop read as a hyphen
      {u"Cindy Mao", false},
      {u"Room 5-12", false},
      // An address line's list of places: its stops are abbreviations.
      {u"Harbour Bldg. 3F, 4-7-21, Minato-ku", false},
      {u"Unit 8, 12 Mill St. Leeds, UK", false},
      {u"W: hq, corp.jiaxin. com", true},  // one comma: a stop misread
      {u"W: acme, trad. ing, cn", true},   // after a web label commas are stops misread
      {u"Web: acme, trad. ing, cn", true},
      {u"Unit 8, 12 Mill St. Leeds, W: UK", false},  // a label not at the start
      // a scheme's marks make a web line whatever its stops and commas were read as
      {u"h(tps: /a,wiw., zhongtai. (om", true},
      {u"htp://acme", true},
      {u"Tel: 0571 / 8890", false},  // digits after the label's ':'
  };
  for (const auto& c : kCases) EXPECT_EQ(MayHoldWebAddress(Units(c.text), Length(c.text)), c.may) << Utf8(c.text);
}

// A note line of the rendered line's pixels, no text yet.
std::unique_ptr<FieldLine> BlankNoteLine(const Rendered& r) {
  auto line = std::make_unique<FieldLine>();
  std::memset(line.get(), 0, sizeof(FieldLine));
  line->pixels = r.line.grey.data();
  line->rows = r.line.rows;
  line->cols = r.line.cols;
  line->FieldCode = kNoteFieldCode;
  return line;
}

// A note line as the first step hands it over: the printed line rendered,
// the first-pass text (as long as the printed one, blanks where it has
// them) with the boxes of the printed characters; a blank's box fills the
// gap it stands in.
std::unique_ptr<FieldLine> NoteLine(const Rendered& r, const std::u16string& firstPass) {
  auto line = BlankNoteLine(r);
  size_t glyph = 0;
  for (size_t i = 0; i < firstPass.size() && i < r.truth.size(); ++i) {
    line->text[i] = firstPass[i];
    line->scores[i] = 60;
    if (r.truth[i] == u' ') {
      const int x0 = glyph > 0 ? r.line.chars[glyph - 1].x1 + 1 : 0;
      const int x1 = glyph < r.line.chars.size() ? r.line.chars[glyph].x0 - 1 : x0;
      line->boxes[i][0] = x0;
      line->boxes[i][2] = std::max(1, x1 - x0 + 1);
      line->boxes[i][3] = r.line.rows;
      continue;
    }
    const testsupport::CharBox& b = r.line.chars[glyph++];
    line->boxes[i][0] = b.x0;
    line->boxes[i][1] = b.y0;
    line->boxes[i][2] = b.x1 - b.x0 + 1;
    line->boxes[i][3] = b.y1 - b.y0 + 1;
  }
  return line;
}

int ReadWithOracle(FieldLine* line, uint16_t* text, int* length, const ModelArena* models) {
  return RerecognizeLineWith(line, text, length, models, testsupport::ScriptedClassify);
}

// A web address whose label the first step did not read ("W:") stays a note,
// read with a note's rules; read as a web line it is the address, label cut
// off, a hyphen read for its last stop mended, host in lower case. A name
// line read as a web line spells no address and is left as it came.
TEST(ReadNoteAsWeb, ANoteSpellingAWebAddressIsReadAsOne) {
  const struct {
    std::u16string printed;
    std::u16string firstPass;
    const char* web;  // "" when the note stays a note
  } kCases[] = {
      {u"W: voixon.com/shop", u"W: voixon. corwshop", "voixon.com/shop"},
      {u"W: ruifeng-org", u"w: ruifeng - org", "ruifeng.org"},
      {u"zhongtai.NET", u"zhongtal. NET", "zhongtai.net"},
      {u"www.acme.com", u"wvw.acme.c0m", "www.acme.com"},
      {u"Dr. Cindy Mao", u"Dr. Cindy Mao", ""},
      // Where the first pass read the label's ':' the web reading found
      // only blanks and left them out ("Wzhongtai.cn"): the host's first
      // letter stays.
      {u"W\" zhongtai.cn", u"W: zhongtai.cn", "zhongtai.cn"},
  };
  for (const auto& c : kCases) {
    Rendered r;
    testsupport::RenderWithOracle(c.printed, &r);
    auto line = NoteLine(r, c.firstPass);
    const FieldLine before = *line;
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int got = ReadNoteAsWeb(line.get(), text, &length, nullptr, ReadWithOracle);
    const std::string want = c.web;
    if (want.empty()) {
      EXPECT_EQ(got, 0) << Utf8(c.printed);
      EXPECT_EQ(std::memcmp(&before, line.get(), sizeof(FieldLine)), 0) << Utf8(c.printed);
    } else {
      ASSERT_EQ(got, 1) << Utf8(c.printed);
      EXPECT_EQ(Utf8(std::u16string(text, text + length)), want);
      EXPECT_EQ(line->FieldCode, kHintWeb);
    }
  }
  testsupport::Script() = nullptr;
}

// A label standing apart from the address, the first pass's box of the
// address's first letter taking in the blank before it: the web reading
// starts after the label's blank, and the host's own first letter stays
// however it matches the label's.
TEST(ReadNoteAsWeb, ALabelStandingApartIsLeftOutWithItsBlank) {
  const struct {
    std::u16string printed;
    const char* web;
  } kCases[] = {
      {u"W:        wantong.com", "wantong.com"},
      {u"W:        acme.com", "acme.com"},
      {u"Web:        www.acme.com", "www.acme.com"},
  };
  for (const auto& c : kCases) {
    Rendered r;
    testsupport::RenderWithOracle(c.printed, &r);
    auto line = BlankNoteLine(r);
    int n = 0, previousEnd = -1;
    for (size_t i = 0, glyph = 0; i < c.printed.size(); ++i) {
      if (c.printed[i] == u' ') continue;
      const testsupport::CharBox& b = r.line.chars[glyph++];
      const int x0 = previousEnd >= 0 && c.printed[i - 1] == u' ' ? previousEnd + 1 : b.x0;
      line->text[n] = c.printed[i];
      line->scores[n] = 60;
      line->boxes[n][0] = x0;
      line->boxes[n][1] = b.y0;
      line->boxes[n][2] = b.x1 - x0 + 1;
      line->boxes[n][3] = b.y1 - b.y0 + 1;
      previousEnd = b.x1;
      ++n;
    }
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    ASSERT_EQ(ReadNoteAsWeb(line.get(), text, &length, nullptr, ReadWithOracle), 1) << Utf8(c.printed);
    EXPECT_EQ(Utf8(std::u16string(text, text + length)), c.web);
  }
  testsupport::Script() = nullptr;
}

TEST(OpensWithWebLabel, AShortLabelStartingWithWAndAColon) {
  const struct {
    std::u16string text;
    bool label;
  } kCases[] = {
      {u"w: acme. cc", true},
      {u"Web: acme.com", true},
      {u") W : acme.com", true},         // marks before it, a blank before the colon
      {u"T: 0571 1234 5678", false},     // another label
      {u"Acme Trading Co., Ltd.", false},
      {u"Website2: acme.com", false},    // no colon right after its letters
      {u"www.acme.com", false},          // no colon
  };
  for (const auto& c : kCases) {
    std::u16string t = c.text;
    t.push_back(u'\0');
    EXPECT_EQ(OpensWithWebLabel(Units(t)), c.label) << Utf8(c.text);
  }
  EXPECT_FALSE(OpensWithWebLabel(nullptr));
}

// The web reading of a note as a stub reader gives it (an invented misread
// text), so that what a test sees is what ReadNoteAsWeb makes of it.
const char* gStubReading = "";

int ReadAsStub(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  int n = 0;
  for (; gStubReading[n] != 0; ++n) text[n] = static_cast<uint16_t>(gStubReading[n]);
  *length = n;
  line->FieldCode = kHintWeb;
  return 1;
}

// A web reading that spells no address as read but does with the mends the
// web slot gets later (the "www" run into the host, a top-level name's
// look-alike letters, the page extension, a path's '/' read as a v after the
// top-level name) is the web address; one that the
// scheme's mend alone would pass, or that no mend makes an address, is not.
TEST(ReadNoteAsWeb, AReadingTheWebMendsMakeAnAddressIsOne) {
  const struct {
    const char* reading;
    const char* web;  // "" when the note stays a note
  } kCases[] = {
      {"https://wwwacme-tech.otg/en/index.html", "https://www.acme-tech.org/en/index.html"},
      {"wwwsample.corn", "www.sample.com"},
      {"acme-trading.nct/index.htmt", "acme-trading.net/index.html"},
      {"Sample.OTG", "sample.org"},
      {"www.sample.oomyen", "www.sample.com/en"},
      {"http://www.acme.netvenglish/", "http://www.acme.net/english/"},
      {"www.sample.xyzven", ""},  // no top-level name before the v
      {"httpjayww.acme.xyz", ""},  // only the scheme's mend: no address
      {"Jane Q. Sample", ""},
      {"acme.tradin", ""},
  };
  for (const auto& c : kCases) {
    gStubReading = c.reading;
    FieldLine line{};
    line.FieldCode = kNoteFieldCode;
    const char* firstPass = "acme. trading";
    for (int k = 0; firstPass[k] != 0; ++k) line.text[k] = static_cast<uint16_t>(firstPass[k]);
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int got = ReadNoteAsWeb(&line, text, &length, nullptr, ReadAsStub);
    const std::string want = c.web;
    if (want.empty()) {
      EXPECT_EQ(got, 0) << c.reading;
      EXPECT_EQ(line.FieldCode, kNoteFieldCode) << c.reading;
    } else {
      ASSERT_EQ(got, 1) << c.reading;
      EXPECT_EQ(Utf8(std::u16string(text, text + length)), want);
    }
  }
}

// A web label the first pass read with a blank or a stop after it, no ':'
// ("W acme. asia", "URL. www. acme"): a web reading run together with it
// drops the label's letters; a first word that is no web label stays.
TEST(ReadNoteAsWeb, AWebLabelWithABlankOrAStopIsLeftOut) {
  const struct {
    const char* firstPass;
    const char* reading;
    const char* web;
  } kCases[] = {
      {"W acme. asia", "Wacme.asia", "acme.asia"},
      {"URL. www. acme. co. uk", "URLwww.acme.co.uk", "www.acme.co.uk"},
      {"Web www. sample. com", "Webwww.sample.com", "www.sample.com"},
      {"Website. acme. net", "Websiteacme.net", "acme.net"},
      {"Wang. acme. com", "Wangacme.com", "wangacme.com"},  // no label word
      {"W: acme. com", "Wzacme.com", "acme.com"},           // a label with its ':' as before
  };
  for (const auto& c : kCases) {
    gStubReading = c.reading;
    FieldLine line{};
    line.FieldCode = kNoteFieldCode;
    for (int k = 0; c.firstPass[k] != 0; ++k) line.text[k] = static_cast<uint16_t>(c.firstPass[k]);
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    ASSERT_EQ(ReadNoteAsWeb(&line, text, &length, nullptr, ReadAsStub), 1) << c.firstPass;
    EXPECT_EQ(Utf8(std::u16string(text, text + length)), c.web) << c.firstPass;
  }
}

TEST(ReadNoteAsWeb, MissingArgumentsReadNothing) {
  FieldLine line{};
  uint16_t text[4] = {};
  int length = 0;
  EXPECT_EQ(ReadNoteAsWeb(nullptr, text, &length, nullptr, ReadWithOracle), 0);
  EXPECT_EQ(ReadNoteAsWeb(&line, text, &length, nullptr, nullptr), 0);
  EXPECT_FALSE(SpellsWebAddress(nullptr, 3));
  EXPECT_FALSE(MayHoldWebAddress(nullptr, 3));
}

}  // namespace
}  // namespace engine
