#include "engine/fields/second_pass/web_host_note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

TEST(ReadHostName, BlanksAtStopsAndCaseAreMendedOtherTextsAreNoHost) {
  struct Case {
    std::u16string text;
    const char* host;  // "" when the text is no host name
  };
  const Case kCases[] = {
      {u"WWW. topway. COM", "www.topway.com"},
      {u"en. fOrtUne. cn", "en.fortune.cn"},
      {u"m. bj. lendex. com. cn", "m.bj.lendex.com.cn"},
      {u"hq.sinatech-x.org", "hq.sinatech-x.org"},
      {u"acme2 .net", "acme2.net"},
      {u"topway com", ""},             // a blank between letters parts words
      {u"Dr. Li", ""},                 // too few letters for a host
      {u"Acme Co. Ltd", ""},           // no top-level domain
      {u"sales@acme.com", ""},         // an e-mail address
      {u"acme.com.", ""},              // ends in a stop
      {u"acme..com", ""},              // an empty label
      {u"acme-.com", ""},
      {u"www.acme.com/en", ""},        // a path is more than a host
      {u"a.b.c.d.e.com", ""},          // six labels
      {u"Tel: 0571.8888", ""},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> out(c.text.size() + 1);
    const int n = ReadHostName(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size()),
                               out.data());
    const std::string want = c.host;
    if (want.empty()) {
      EXPECT_EQ(n, -1) << Utf8(c.text);
    } else {
      ASSERT_GT(n, 0) << Utf8(c.text);
      EXPECT_EQ(Utf8(std::u16string(out.begin(), out.begin() + n)), want);
    }
  }
  EXPECT_EQ(ReadHostName(nullptr, 3, nullptr), -1);
}

class TakeHostNoteAsWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
  }
  int Add(const std::u16string& text, int code) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) {
      r_->text[i][k] = text[k];
      r_->charRect[i][k].x = static_cast<int32_t>(k);
    }
    r_->FieldCode[i] = code;
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(TakeHostNoteAsWebTest, TheFirstHostNoteBecomesTheWebWhenNoneWasFound) {
  Add(u"sales@topway.com", kHintMail);
  const int words = Add(u"Sales Manager", 13);
  const int host = Add(u"WWW. topway. COM", 13);
  const int second = Add(u"en.acme.cn", 13);
  TakeHostNoteAsWeb(r_.get());
  EXPECT_EQ(r_->FieldCode[words], 13);
  EXPECT_EQ(r_->FieldCode[host], kHintWeb);
  EXPECT_EQ(Utf8(SlotText(r_.get(), host)), "www.topway.com");
  EXPECT_EQ(r_->charRect[host][4].x, 5);  // 't' kept its box as the blank before it went
  EXPECT_EQ(r_->FieldCode[second], 13);
  TakeHostNoteAsWeb(nullptr);
}

TEST_F(TakeHostNoteAsWebTest, WithoutAnEmailAHostOfTwoLabelsMayBeTheEmailAndStays) {
  const int lostAt = Add(u"infobacme.net", 13);  // info@acme.net with its '@' misread
  const int web = Add(u"m. bj. acme. net", 13);
  TakeHostNoteAsWeb(r_.get());
  EXPECT_EQ(r_->FieldCode[lostAt], 13);
  EXPECT_EQ(r_->FieldCode[web], kHintWeb);
  EXPECT_EQ(Utf8(SlotText(r_.get(), web)), "m.bj.acme.net");
}

// A label kept before the host and a '-' read for the stop before the
// top-level name are no part of the host.
TEST_F(TakeHostNoteAsWebTest, ALabelAndAHyphenForTheLastStopAreMended) {
  Add(u"sales@acme.com", kHintMail);
  const int host = Add(u"QAL:www.acme-com", 13);
  const int words = Add(u"Acme-Trading", 13);
  const int mail = Add(u"E: janeoacme.com", 13);  // a label and two labels: an e-mail misread
  TakeHostNoteAsWeb(r_.get());
  EXPECT_EQ(r_->FieldCode[mail], 13);
  EXPECT_EQ(r_->FieldCode[host], kHintWeb);
  EXPECT_EQ(Utf8(SlotText(r_.get(), host)), "www.acme.com");
  EXPECT_EQ(r_->charRect[host][0].x, 4);  // the host's first unit keeps its box
  EXPECT_EQ(r_->FieldCode[words], 13);
}

// A label naming a web address makes a host of two labels the web, with an
// e-mail found or not; other labels still leave it as a note.
TEST_F(TakeHostNoteAsWebTest, AWebLabelTakesAHostOfTwoLabels) {
  struct Case {
    std::u16string note;
    bool mail;
    std::string web;  // empty: the note stays
  };
  const Case kCases[] = {
      {u"URL: acme.asia", true, "acme.asia"},
      {u"Web:acme.net", false, "acme.net"},
      {u"W: acme.com", true, "acme.com"},
      {u"E: janeoacme.com", true, ""},
      {u"Tel: acme.com", false, ""},
  };
  for (const Case& c : kCases) {
    SetUp();
    if (c.mail) Add(u"ann@acme.com", kHintMail);
    const int note = Add(c.note, 13);
    TakeHostNoteAsWeb(r_.get());
    if (c.web.empty()) {
      EXPECT_EQ(r_->FieldCode[note], 13) << Utf8(c.note);
    } else {
      EXPECT_EQ(r_->FieldCode[note], kHintWeb) << Utf8(c.note);
      EXPECT_EQ(Utf8(SlotText(r_.get(), note)), c.web);
    }
  }
}

// A label that spells a scheme stays before the host as that scheme; other
// labels go.
TEST_F(TakeHostNoteAsWebTest, ALabelSpellingASchemeIsKeptAsTheScheme) {
  struct Case {
    std::u16string note;
    std::string web;
  };
  const Case kCases[] = {
      {u"http:xwwv.acme.com", "http://xwwv.acme.com"},
      {u"Https:wvw.acme. com", "https://wvw.acme.com"},
      {u"hltp:www.acme.com", "www.acme.com"},
  };
  for (const Case& c : kCases) {
    SetUp();
    Add(u"ann@acme.com", kHintMail);
    const int host = Add(c.note, 13);
    TakeHostNoteAsWeb(r_.get());
    EXPECT_EQ(r_->FieldCode[host], kHintWeb) << c.web;
    EXPECT_EQ(Utf8(SlotText(r_.get(), host)), c.web);
  }
}

TEST_F(TakeHostNoteAsWebTest, AWebSlotAlreadyReadKeepsTheNotes) {
  Add(u"www.acme.com", kHintWeb);
  const int note = Add(u"en. acme. cn", 13);
  TakeHostNoteAsWeb(r_.get());
  EXPECT_EQ(r_->FieldCode[note], 13);
  EXPECT_EQ(Utf8(SlotText(r_.get(), note)), "en. acme. cn");
}

// A web slot holding only its prefix and a host note on its row just right of
// it are one address; a note on another row or far off is not joined.
TEST_F(TakeHostNoteAsWebTest, APrefixAloneIsJoinedByTheHostNoteBesideIt) {
  struct Case {
    std::u16string web, note;
    SlotRect webBox, noteBox;
    const char* want;  // the web text afterwards
  };
  const Case kCases[] = {
      {u"http://www", u"acmebuild. cOM", {700, 470, 350, 50}, {1060, 480, 290, 36}, "http://www.acmebuild.com"},
      {u"www.", u"acme. net", {100, 200, 80, 40}, {200, 205, 150, 36}, "www.acme.net"},
      {u"https://", u"acme.cn", {100, 200, 160, 40}, {270, 205, 150, 36}, "https://www.acme.cn"},
      {u"http://www", u"acmebuild. cOM", {700, 470, 350, 50}, {1060, 560, 290, 36}, "http://www"},  // next row
      {u"http://www", u"acmebuild. cOM", {700, 470, 350, 50}, {1400, 480, 290, 36}, "http://www"},  // far off
      {u"http://www", u"Sales Manager", {700, 470, 350, 50}, {1060, 480, 290, 36}, "http://www"},   // no host
      {u"www.acme.com", u"acme. net", {100, 200, 80, 40}, {200, 205, 150, 36}, "www.acme.com"},   // a host of its own
  };
  for (const Case& c : kCases) {
    SetUp();
    const int web = Add(c.web, kHintWeb);
    const int note = Add(c.note, kNoteFieldCode);
    r_->rect[web] = c.webBox;
    r_->rect[note] = c.noteBox;
    const bool joined = Utf8(c.web) != c.want;
    EXPECT_EQ(JoinHostNoteToWebPrefix(r_.get()), joined ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r_.get(), web)), c.want);
    EXPECT_EQ(SlotText(r_.get(), note).empty(), joined);
  }
  EXPECT_EQ(JoinHostNoteToWebPrefix(nullptr), 0);
}

// A note ending in a scheme (its marks lost or read as letters) just left of
// a web slot on its row lends the web address its scheme.
TEST_F(TakeHostNoteAsWebTest, ASchemeLeftInTheNoteBesideTheWebSlotIsJoined) {
  struct Case {
    std::u16string note, web;
    SlotRect noteBox;
    const char* want;  // the web text afterwards
    const char* rest;  // the note afterwards
  };
  const SlotRect webBox{400, 200, 300, 40};
  const Case kCases[] = {
      {u"URL: httpt ", u"www.acme.net", {200, 205, 190, 36}, "http://www.acme.net", "URL: "},
      {u"Web:Https:/", u"acme.cn", {200, 205, 190, 36}, "https://acme.cn", "Web:"},
      {u"http", u"www.acme.com", {300, 205, 90, 36}, "http://www.acme.com", ""},
      {u"URL: httpt ", u"www.acme.net", {200, 300, 190, 36}, "www.acme.net", "URL: "},     // next row
      {u"URL: httpt ", u"www.acme.net", {20, 205, 190, 36}, "www.acme.net", "URL: "},      // far off
      {u"URL: httpt ", u"http://acme.net", {200, 205, 190, 36}, "http://acme.net", "URL: "},  // a scheme already
      {u"URL: httpdocs", u"www.acme.net", {200, 205, 190, 36}, "www.acme.net", "URL: httpdocs"},  // a word
      {u"Xhttp", u"www.acme.net", {200, 205, 190, 36}, "www.acme.net", "Xhttp"},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int note = Add(c.note, kNoteFieldCode);
    const int web = Add(c.web, kHintWeb);
    r_->rect[web] = webBox;
    r_->rect[note] = c.noteBox;
    const bool joined = Utf8(c.web) != c.want;
    EXPECT_EQ(JoinSchemeNoteToWeb(r_.get()), joined ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r_.get(), web)), c.want);
    EXPECT_EQ(Utf8(SlotText(r_.get(), note)), joined ? c.rest : Utf8(c.note));
  }
  EXPECT_EQ(JoinSchemeNoteToWeb(nullptr), 0);
}

}  // namespace
}  // namespace engine
