#include "engine/fields/second_pass/field_text_finish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

// A context over a blank 20 x 600 line whose path reads text, each character
// 10 columns wide with one blank column between.
std::unique_ptr<LineFixture> PathLine(const std::u16string& text, int field, int isCjk, int score = 80) {
  auto f = std::make_unique<LineFixture>(LineImage(20, 600), EvenChars(u"ab", 0, 10, 2, 16), field, isCjk, 16);
  LineContext* ctx = f->ctx.get();
  ctx->path.count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    ch.startColumn = static_cast<int>(i) * 11;
    ch.endColumn = ch.startColumn + 9;
    ch.score = score;
    ctx->path.push_back(ch);
  }
  ctx->fieldCode = static_cast<uint8_t>(field);
  ctx->lineHeight = 16;
  return f;
}

std::u16string Result(const LineContext* ctx) {
  std::u16string s;
  for (int i = 0; i < kLineTextUnits && ctx->resultText[i] != 0; ++i) s.push_back(ctx->resultText[i]);
  return s;
}

TEST(FinishFieldText, UncertainChineseLinesAreRejectedUnlessNameOrTitle) {
  // Four Chinese characters all read uncertainly (score 800).
  struct Case {
    int field;
    int result;
  };
  const Case kCases[] = {{kHintName, 1}, {kHintTitle, 1}, {kHintCompany, -1}, {kHintAddress, -1}};
  for (const Case& c : kCases) {
    auto f = PathLine(u"\u603b\u88c1\u52a9\u7406", c.field, 1, 800);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), c.result) << "field " << c.field;
    if (c.result == 1) {
      EXPECT_EQ(Result(f->ctx.get()), u"\u603b\u88c1\u52a9\u7406") << "field " << c.field;
    }
  }
}

TEST(FinishFieldText, AnUncertainChineseLineThatReadsAsAnAddressIsKept) {
  // Every character read uncertainly (score 800), as a Kai face's are: an
  // address line that holds three kinds of place words stays; one without
  // them, a company line or a note is rejected.
  struct Case {
    std::u16string path;
    int field;
    int result;
  };
  const Case kCases[] = {
      {u"福建省厦门市思明区滨江大道67号", kHintAddress, 1},
      {u"南京市鼓楼区和平路37号", kHintAddress, 1},
      {u"鼓楼和平中心财富", kHintAddress, -1},            // no place words
      {u"和平路37号财富中心", kHintAddress, -1},          // two kinds only
      {u"南京市鼓楼区和平路37号", kHintCompany, -1},
      {u"南京市鼓楼区和平路37号", kHintUndecided, -1},
      {u"南京和平科技有限公司市区路", kHintAddress, -1},  // a company ending
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, c.field, 1, 800);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), c.result) << c.field << " " << c.path.size();
    if (c.result == 1) {
      EXPECT_EQ(Result(f->ctx.get()), c.path);
    }
  }
}

TEST(FinishFieldText, WebsitePrefixRules) {
  struct Case {
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"ww.example.com", u"www.example.com"},     // two 'w' and a '.'
      {u"wwwexample.com", u"www.example.com"},     // three 'w' straight into the name
      {u"WW-example.com", u"www.example.com"},     // a '-' right after the prefix is dropped
      {u"example.com", u"example.com"},            // no pair of 'w': the plain text
      {u"abcdefghijklmnww.x", u"abcdefghijklmnww.x"},  // the pair lies past the first units
      {u"http://www.example.com", u"http://www.example.com"},  // a scheme read whole stays
      {u"https://ww.example.com/en", u"https://www.example.com/en"},
      // a scheme whose marks were misread before "www" is read back by its letters
      {u"httpst/www.example.com", u"https://www.example.com"},
      {u"httpst/f/www.example.com", u"https://www.example.com"},
      {u"http3.a/www.example.com", u"http://www.example.com"},
      {u"httpswww.example.com", u"www.example.com"},  // no mark at all: no scheme
      // without "www" the slashes end it (read as slashes here: the line is blank)
      {u"https//example.com", u"https://example.com"},
      {u"httpsz/z/example.com/en", u"https://example.com/en"},
      {u"http:/example.com", u"http://example.com"},
      {u"httpexample.com", u"httpexample.com"},
      // a fixed-pitch face's blank after the prefix, a stop after the address
      {u"https://www .example.com", u"https://www.example.com"},
      {u"www.example.com.", u"www.example.com"},
      // a generic end run into the country code, before a path or not
      {u"www.example.comcn/en", u"www.example.com.cn/en"},
      {u"example.netcn", u"example.net.cn"},
      {u"netcn.example.com", u"netcn.example.com"},
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, 8, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(f->ctx.get()), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, APrefixOfTouchingWReadAsOtherLettersIsWww) {
  // Every cell inked over its 10 columns; small letters 11 rows high.
  struct Case {
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"vwxv.example.cn", u"www.example.cn"},             // three w wide, read as v, w, x
      {u"https://xvwxv.example.cn", u"https://www.example.cn"},
      {u"wx.example.com", u"wx.example.com"},              // two letters: too narrow for three w
      {u"vwxv.cn", u"vwxv.cn"},                            // no host after it
      {u"mail.example.cn", u"mail.example.cn"},            // no v, w, x or y
  };
  for (const Case& c : kCases) {
    const int cols = static_cast<int>(c.path.size()) * 11;
    LineImage img(20, cols);
    for (int i = 0; i < static_cast<int>(c.path.size()); ++i) img.Fill(i * 11, 4, i * 11 + 9, 15);
    LineFixture f(std::move(img), EvenChars(c.path, 0, 10, 2, 16), 8, 0, 16);
    ASSERT_EQ(f.initResult, 1);
    LineContext* ctx = f.ctx.get();
    ctx->path.count = 0;
    for (size_t i = 0; i < c.path.size(); ++i) {
      S_Character ch{};
      ch.code = c.path[i];
      ch.startColumn = static_cast<int>(i) * 11;
      ch.endColumn = ch.startColumn + 9;
      ch.score = 80;
      ctx->path.push_back(ch);
    }
    ctx->baseLine = 4.0f;
    ctx->meanLine = 15.0f;
    ctx->lineSlope = 0.0f;
    ctx->lineHeight = 16;
    EXPECT_EQ(FinishFieldText(ctx), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(ctx), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, LatinLinesKeepStopsCommasAndLetterDigitRuns) {
  struct Case {
    std::u16string path;
    int isCjk;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"5F Hanamizu Bldg., 2-4-7 Kitayama,", 0, u"5F Hanamizu Bldg., 2-4-7 Kitayama,"},
      {u"Vertex Harbour Japan Co.", 0, u"Vertex Harbour Japan Co."},
      {u"Unit 1804, 18th Fl.", 0, u"Unit 1804, 18th Fl."},
      // Read in the CJK mode, a stop is a speck and a letter by a digit a misreading.
      {u"深圳市南山区.科技园5F", 1, u"深圳市南山区 科技园5 F"},
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, 13, c.isCjk);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << "case " << (&c - kCases);
    EXPECT_EQ(Result(f->ctx.get()), c.text) << "case " << (&c - kCases);
  }
}

TEST(FinishFieldText, ANumberOpensAtItsPlusAfterALabelReadAsDigits) {
  struct Case {
    std::u16string path;
    int field;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"070 +84(24)2521-1841", 3, u"+84 24 2521-1841"},  // "Office" read as digits
      {u"0/60+84 28-9215-3502", 3, u"+84 28-9215-3502"},
      {u"(+81)3 5555 0123", 5, u"+81-3 5555 0123"},
      // Digits enough before the '+' for a number of their own: nothing is cut.
      {u"03 5555 0123 +81 90 1234", 3, u"03 5555 0123  81 90 1234"},
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, c.field, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(f->ctx.get()), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, EmailHyphenNearTheEndBecomesADot) {
  auto f = PathLine(u"li@abc-com", 7, 0);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), 1);
  EXPECT_EQ(Result(f->ctx.get()), u"li@abc.com");
}

TEST(FinishFieldText, HyphensInsideHostNamesStay) {
  struct Case {
    int field;
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {7, u"li@hongda-ad.cn", u"li@hongda-ad.cn"},    // a '.' follows the hyphen
      {7, u"li@hongda.com-cn", u"li@hongda.com.cn"},  // the last part: a dot
      {7, u"li@-sina.com", u"li@sina.com"},           // no part starts with a hyphen
      {7, u"li-@sina-.com", u"li@sina.com"},          // nor ends with one
      {8, u"www.hongda-ad.cn", u"www.hongda-ad.cn"},
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, c.field, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << static_cast<int>(c.path.size());
    EXPECT_EQ(Result(f->ctx.get()), c.text);
  }
}

TEST(FinishFieldText, EmailHostGetsBackALostFullStopOrCountryLetter) {
  struct Case {
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"li@abcnet", u"li@abc.net"},          // no stop in the host: one before its generic end
      {u"li@abccomcn", u"li@abc.com.cn"},     // and before the country code after it
      {u"li@abccn", u"li@abc.cn"},            // the country code alone
      {u"li@abc.com.c", u"li@abc.com.cn"},    // a one-letter last part after a generic one
      {u"li@ABC.NET.C", u"li@ABC.NET.Cn"},    // case is left to the clean-up
      {u"li@abc.c", u"li@abc.c"},             // "cn" or "com": nothing is guessed
      {u"li@abconsult", u"li@abconsult"},     // no known end: left alone
      {u"li@com", u"li@com"},                 // no name before the end
      {u"li@abc.net", u"li@abc.net"},         // a whole host stays
      {u"li.net@abc.cn", u"li.net@abc.cn"},   // the name part is never touched
      {u"li@abc.netcn", u"li@abc.net.cn"},    // a generic end run into the country code
      {u"li@netcn.com", u"li@netcn.com"},     // only the last label
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, 7, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(f->ctx.get()), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, AnEmailAddressEndsInNoBlank) {
  struct Case {
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"jane@acme.com.", u"jane@acme.com"},   // a speck after the host read as a stop
      {u"jane@acme.com-", u"jane@acme.com"},   // or as a hyphen
      {u".jane@acme.com", u"jane@acme.com"},   // before the user name
      {u"jane@acme.com", u"jane@acme.com"},    // a whole address stays
      {u"j.ane@acme.com", u"j.ane@acme.com"},  // a stop inside stays
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, kHintMail, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(f->ctx.get()), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, EmailLettersAndDigitsThatLookAlike) {
  struct Case {
    std::u16string path;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"lca0@abc.net", u"lcao@abc.net"},      // a lone zero after letters
      {u"li@jinqia0.net", u"li@jinqiao.net"},  // in the host too
      {u"li@l63.com", u"li@163.com"},          // a digit host part with one 'l'
      {u"li@I26.com", u"li@126.com"},
      {u"li2008@abc.cn", u"li2008@abc.cn"},    // zeros in a digit run stay
      {u"li@ab0ut.cn", u"li@about.cn"},        // a zero between letters
      {u"li@lol.cn", u"li@lol.cn"},            // a word of letters only stays
      {u"li@51l.com", u"li@511.com"},          // the look-alike may stand last
      {u"li@l6l.com", u"li@l6l.com"},          // two look-alikes: not a number
      {u"ming12l9@abc.com", u"ming1219@abc.com"},  // a look-alike between digits
      {u"wang2O08@abc.cn", u"wang2008@abc.cn"},
      {u"li2lu@abc.cn", u"li2lu@abc.cn"},      // a digit on one side only
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, 7, 0);
    EXPECT_EQ(FinishFieldText(f->ctx.get()), 1) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(Result(f->ctx.get()), c.text) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(FinishFieldText, LabelledNumberStartsAfterTheColonAndIsALandline) {
  struct Case {
    std::u16string path;
    int field;
    int fieldAfter;
    std::u16string text;
  };
  const Case kCases[] = {
      {u"Tel:12345678", 10, 3, u"12345678"},
      {u"Tel:1234 5l78", 13, 3, u"1234 5178"},
      {u"Fax:12345678", 5, 5, u"12345678"},
      {u"Tel:123", 10, 10, u"Tel 123"},  // three digits: no label end
      // A tax number's label: the line stays as it was and keeps its label.
      {u"Tax code: 0312884905", 13, 13, u"Tax code: 0312884905"},
      {u"VAT No.: 0312884905", 13, 13, u"VAT No.: 0312884905"},
      {u"Taxi: 0312884905", 13, 3, u"0312884905"},
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, c.field, 0);
    const int r = FinishFieldText(f->ctx.get());
    EXPECT_EQ(f->ctx->fieldCode, c.fieldAfter) << std::string(c.path.begin(), c.path.end());
    if (c.fieldAfter != 10) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(Result(f->ctx.get()), c.text);
    }
  }
}

// A phone line's path laid out glyph by glyph: digits 10 columns wide, each
// unit after the blank columns given for it (default 2); '-' 14 wide.
std::unique_ptr<LineFixture> SpacedPhoneLine(const std::u16string& text, const std::vector<int>& blanks) {
  auto f = PathLine(u"", 3, 0);
  LineContext* ctx = f->ctx.get();
  int x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    x += i < blanks.size() ? blanks[i] : 2;
    ch.startColumn = x;
    x += text[i] == u'-' ? 14 : 10;
    ch.endColumn = x - 1;
    ch.score = 200;
    ctx->path.push_back(ch);
  }
  return f;
}

TEST(MarkNumberSeparators, HyphensCloseToTheirDigitsStayInsideTheNumber) {
  struct Case {
    const char* name;
    std::u16string path;
    std::vector<int> blanks;
    std::u16string marked;
  };
  const Case kCases[] = {
      {"wide hyphens set close", u"+81-866-47-2350", {}, u"+81-866-47-2350"},
      {"a hyphen standing apart from the next number", u"0866472350-0866472370",
       {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 20}, u"0866472350%0866472370"},
      {"a wide blank between two numbers", u"0866472350 0866472370", {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 20},
       u"0866472350%0866472370"},
  };
  for (const Case& c : kCases) {
    auto f = SpacedPhoneLine(c.path, c.blanks);
    MarkNumberSeparators(f->ctx.get());
    std::u16string got;
    for (uint64_t i = 0; i < f->ctx->path.count; ++i) got.push_back(static_cast<char16_t>(f->ctx->path.items[i].code));
    EXPECT_EQ(got, c.marked) << c.name;
  }
}

TEST(FinishFieldText, PhoneLineWithFiveDigitsIsRejected) {
  auto f = PathLine(u"123-45", 4, 0);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), -1);
  auto g = PathLine(u"123-456", 4, 0);
  EXPECT_EQ(FinishFieldText(g->ctx.get()), 1);
  EXPECT_EQ(Result(g->ctx.get()), u"123-456");
}

TEST(FinishFieldText, UncertainPhoneLineIsLeftAsANote) {
  auto f = PathLine(u"abcdefg12", 4, 0, 700);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), 0);
  EXPECT_EQ(f->ctx->fieldCode, 13);
}

TEST(FinishFieldText, CjkAddressStartingWithALabelCharacterFails) {
  auto f = PathLine(u"电话号", 11, 1);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), -1);
  auto g = PathLine(u"北京市", 11, 1);
  EXPECT_EQ(FinishFieldText(g->ctx.get()), 1);
  EXPECT_EQ(Result(g->ctx.get()), u"北京市");
  auto h = PathLine(u"电话号码", 11, 1);  // four CJK characters pass
  EXPECT_EQ(FinishFieldText(h->ctx.get()), 1);
}

TEST(FinishFieldText, UncertainLatinLineIsRejected) {
  auto f = PathLine(u"Hello World", 13, 0, 720);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), -1);
  auto g = PathLine(u"Hello World", 13, 0, 200);  // first-pass characters do not count
  EXPECT_EQ(FinishFieldText(g->ctx.get()), 1);
}

// A path line finished as field and what FinishFieldText makes of it.
struct FinishCase {
  std::u16string path;
  int field;
  int result;
  std::u16string text;  // the text written when the result is 1
};

void ExpectFinish(LineContext* ctx, const FinishCase& c, long index) {
  EXPECT_EQ(FinishFieldText(ctx), c.result) << "case " << index;
  if (c.result == 1) {
    EXPECT_EQ(Result(ctx), c.text) << "case " << index;
  }
}

TEST(FinishFieldText, AnUnsureWebLineStandsOnlyWhenItSpellsAHost) {
  // Every letter read uncertainly (score 720): a web line is kept when its
  // text spells a host name, and rejected as before when it does not; other
  // fields are judged as before.
  const FinishCase kCases[] = {
      {u"www.example.com", 8, 1, u"www.example.com"},
      {u"sample-trading.com.cn/en", 8, 1, u"sample-trading.com.cn/en"},
      {u"https://acme.net", 8, 1, u"https://acme.net"},
      {u"Hello World", 8, -1, u""},        // no stop: no host
      {u"ab.c", 8, -1, u""},               // too few letters for a host
      {u"www.example.com", 13, -1, u""},   // a note is judged as before
  };
  for (const FinishCase& c : kCases) {
    auto f = PathLine(c.path, c.field, 0, 720);
    ExpectFinish(f->ctx.get(), c, &c - kCases);
  }
}

TEST(FinishFieldText, AnUnsureMailLineStandsOnlyWhenItSpellsAnAddress) {
  // Every letter read uncertainly (score 720): an e-mail line is kept when
  // its text spells one address (a user part, one '@', a host ending in a
  // top-level name), and rejected as before when it does not.
  const FinishCase kCases[] = {
      {u"jane@example.com", 7, 1, u"jane@example.com"},
      {u"kato-t@vidi.co.uk", 7, 1, u"kato-t@vidi.co.uk"},
      {u"jane@example", 7, -1, u""},          // no top-level name
      {u"jane@exa@mple.com", 7, -1, u""},     // two '@'
      {u"Hello World", 7, -1, u""},           // no address at all
      {u"jane@example.com", 13, -1, u""},     // a note is judged as before
  };
  for (const FinishCase& c : kCases) {
    auto f = PathLine(c.path, c.field, 0, 720);
    ExpectFinish(f->ctx.get(), c, &c - kCases);
  }
}

TEST(FinishFieldText, BlanksInsideAnAddressAreNoUncertainCharacters) {
  // Letters at 600, one blank cell the decoder scored 6000: an address keeps
  // it out of the judgement (and out of its text), a note line does not.
  const FinishCase kCases[] = {
      {u"abcdefghijklmn@examp le.cn", 7, 1, u"abcdefghijklmn@example.cn"},
      {u"www.abcdefghijklmn.exa mple.cn", 8, 1, u"www.abcdefghijklmn.example.cn"},
      {u"abcdefghijklmn examp le cn", 13, -1, u""},
  };
  for (const FinishCase& c : kCases) {
    auto f = PathLine(c.path, c.field, 0, 600);
    for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
      if (f->ctx->path.items[i].code == ' ') f->ctx->path.items[i].score = 6000;
    }
    ExpectFinish(f->ctx.get(), c, &c - kCases);
  }
}

TEST(FinishFieldText, ACompanyLineToldByItsLegalFormStandsAsANote) {
  // No word list: a made-up name the word check refuses stands as a note
  // when a legal form ends it; an address, a name without a form, or one
  // with digits or other marks is refused as before.
  const FinishCase kCases[] = {
      {u"QirovaTrading K.K.", 10, 1, u"QirovaTrading K.K."},
      {u"Zelmoor Velto Inc.", 10, 1, u"Zelmoor Velto Inc."},
      {u"Zelmoor Velto Inc.", 11, -1, u""},
      {u"Zelmoor Velto", 10, -1, u""},
      {u"Zelmoor 12 Inc.", 10, -1, u""},
      {u"Zel#moor Inc.", 10, -1, u""},
      {u"Co., Ltd.", 10, -1, u""},  // a legal form alone is no name
  };
  for (const FinishCase& c : kCases) {
    auto f = PathLine(c.path, c.field, 0);
    ExpectFinish(f->ctx.get(), c, &c - kCases);
    if (c.result == 1) EXPECT_EQ(f->ctx->fieldCode, kNoteFieldCode) << "case " << (&c - kCases);
  }
}

TEST(FinishFieldText, EmptyPathIsAccepted) {
  auto f = PathLine(u"", 10, 0);
  EXPECT_EQ(FinishFieldText(f->ctx.get()), 1);
  EXPECT_EQ(Result(f->ctx.get()), u"");
}

TEST(CheckPhoneDigits, RepairsAndStart) {
  struct Case {
    std::u16string in;
    int result;
    std::u16string out;
  };
  const Case kCases[] = {
      {u"+86 l3S0O123456", 1, u"+86 13800123456"},
      {u"x13800138000", 1, u"13800138000"},
      {u"(010)1234567", 1, u"010-1234567"},
      {u"+1 (555) 010-6320", 1, u"+1  555- 010-6320"},
      {u"+1-555-010-6320", 1, u"+1-555-010-6320"},
      {u"12-345", -1, u"12-345"},
      {u"abcdef12", 0, u"abcdef12"},
  };
  for (const Case& c : kCases) {
    uint16_t text[kLineTextUnits] = {};
    for (size_t i = 0; i < c.in.size(); ++i) text[i] = c.in[i];
    int length = static_cast<int>(c.in.size());
    EXPECT_EQ(CheckPhoneDigits(text, &length, nullptr), c.result) << std::string(c.in.begin(), c.in.end());
    if (c.result != 0) {
      std::u16string s(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
      if (c.result == 1) { EXPECT_EQ(s, c.out); }
    }
  }
}

// A one-digit area code in brackets ahead of the number stays with it; one
// after the number's first pair of digits or a country code's lone digit
// changes nothing.
TEST(CheckPhoneDigits, KeepsALoneDigitAreaCodeInBrackets) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  const Case kCases[] = {
      {u"(6)53331925", u"6-53331925"},               // area code first, country code not read
      {u" (3) 4417-2208", u"3- 4417-2208"},          // blanks before it
      {u"+81(6)5333-5902", u"+81 6-5333-5902"},      // a country code before it: as it was
      {u"+1 (6) 555-0100", u"+1  6- 555-0100"},      // a lone-digit country code first
      {u"(52)7801116", u"52-7801116"},               // two digits in brackets: as it was
      {u"03 (5) 4417-2208", u"03  5- 4417-2208"},    // after a pair of digits: as it was
      {u"x(6)5333", u"x(6)5333"},                    // too few digits: refused below
  };
  for (const Case& c : kCases) {
    uint16_t text[kLineTextUnits] = {};
    for (size_t i = 0; i < c.in.size(); ++i) text[i] = c.in[i];
    int length = static_cast<int>(c.in.size());
    const int r = CheckPhoneDigits(text, &length, nullptr);
    if (c.out == c.in) {
      EXPECT_NE(r, 1) << std::string(c.in.begin(), c.in.end());
      continue;
    }
    EXPECT_EQ(r, 1) << std::string(c.in.begin(), c.in.end());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)), c.out)
        << std::string(c.in.begin(), c.in.end());
  }
}

std::u16string Apply(void (*fn)(uint16_t*, int*), const std::u16string& in) {
  uint16_t text[kLineTextUnits + 1] = {};
  for (size_t i = 0; i < in.size(); ++i) text[i] = in[i];
  int length = static_cast<int>(in.size());
  fn(text, &length);
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
}

TEST(DropBracketedNote, ANoteAfterAWholeNumberGoesItsOwnBracketsStay) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  const Case kCases[] = {
      {u"+44-7700-900123(U*)", u"+44-7700-900123"},       // a country read as marks
      {u"+44-7700-900123 (4*p)0)", u"+44-7700-900123"},   // letters read as digits
      {u"(010)12345678", u"(010)12345678"},               // an area code in brackets
      {u"+44 (0) 20 7946 0000", u"+44 (0) 20 7946 0000"}, // a bracket inside the number
      {u"123-4567(2F)", u"123-4567(2F)"},                 // fewer than eight digits before
      {u"010-12345678 (13800138000)", u"010-12345678 (13800138000)"},  // a number of its own
      {u"010-12345678 (ext", u"010-12345678 (ext"},       // not closed at the end
  };
  for (const Case& c : kCases) {
    std::u16string s = Apply(DropBracketedNote, c.in);
    EXPECT_EQ(s, c.out) << std::string(c.in.begin(), c.in.end());
  }
}

TEST(TextRules, SplitJoinCollapseAndCompanyTail) {
  EXPECT_EQ(Apply(SplitLetterDigitRuns, u"abcDef12x"), u"abc Def 12 x");
  EXPECT_EQ(Apply(SplitLetterDigitRuns, u"ABCdef"), u"AB Cdef");
  EXPECT_EQ(Apply(JoinSingleLetters, u"A BETA"), u"ABETA");
  EXPECT_EQ(Apply(JoinSingleLetters, u"1 BETA"), u"1 BETA");
  EXPECT_EQ(Apply([](uint16_t* t, int* n) { CollapseSpaces(t, n); }, u"a    b"), u"a  b");
  EXPECT_EQ(Apply([](uint16_t* t, int* n) { CollapseHyphens(t, n); }, u"a--b"), u"a-b");
  EXPECT_EQ(Apply(FixCompanyTail, u"ABC CO LTO"), u"ABC CO LTD");
  EXPECT_EQ(Apply(FixCompanyTail, u"ABC CQ LT0"), u"ABC CO LTD");
  EXPECT_EQ(Apply(FixCompanyTail, u"ABC GROUP INC"), u"ABC GROUP INC");
}

TEST(TextRules, AHyphenSpacedOnOneSideJoinsItsNeighbours) {
  struct Case {
    std::u16string text;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"3 -5 -21, Tsuru -ku", u"3-5-21, Tsuru-ku"},
      {u"174- 0063", u"174-0063"},
      {u"Sales - Asia", u"Sales - Asia"},  // spaced both sides: a separator
      {u"- 12", u"- 12"},                  // nothing before the hyphen
      {u"12 -", u"12 -"},                  // nothing after it
  };
  for (const Case& c : kCases) EXPECT_EQ(Apply(CloseUpHyphens, c.text), c.after) << "case " << (&c - kCases);
}

// Capitals told from small letters by size alone are made small inside a
// capitalised word; initialisms, camel case and words in capitals stay.
TEST(TextRules, LookalikeCapitalsInsideACapitalisedWordAreSmall) {
  struct Case {
    std::u16string text;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"COVentry, SOUth Park", u"Coventry, South Park"},
      {u"12 WOOdside Lane", u"12 Woodside Lane"},
      {u"CDs, CEOs", u"CDs, CEOs"},          // one small letter, or a capital that is no look-alike
      {u"ABCdef", u"ABCdef"},                // B is no look-alike
      {u"McKenzie", u"McKenzie"},            // a capital after a small letter
      {u"WEST PARK", u"WEST PARK"},          // capitals only
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Apply([](uint16_t* t, int* n) { LowerLookalikeCapitalRuns(t, *n); }, c.text), c.after)
        << "case " << (&c - kCases);
  }
}

TEST(CheckLatinWords, KnownWordsDecide) {
  testsupport::WordList words({u"BEIJING", u"CHINA", u"COMPANY", u"TRADING"});
  struct Case {
    std::u16string text;
    int result;
  };
  const Case kCases[] = {
      {u"China", 1},                        // one word, found
      {u"Xyzzy", -1},                       // one word, unknown
      {u"Beijing Trading", 1},              // short, two found
      {u"China Xyz", -1},                   // short, one found
      {u"Beijing Xyzzy Plover Co", 1},      // long, one found
      {u"Abcdef Xyzzy Plover", -1},         // none found
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(CheckLatinWords(t.data(), static_cast<int>(t.size()), &words.lexicon), c.result)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(JoinSplitWords, RunsJoinWhenTogetherTheyAreAListedWord) {
  testsupport::WordList words({u"AGE", u"CENTER", u"CO", u"GENERAL", u"JAPAN", u"MAN", u"MANAGER", u"TEN"});  // sorted
  struct Case {
    std::u16string text;
    std::u16string joined;
  };
  const Case kCases[] = {
      {u"Vertex Harbour Japa n Co.", u"Vertex Harbour Japan Co."},  // "n" alone is no word
      {u"Gener al Man ager", u"General Manager"},                   // "ager" is none either
      {u"Man age", u"Man age"},                                     // two listed words stay apart
      {u"Trade Cen ter", u"Trade Center"},
      {u"MANA GER", u"MANAGER"},                                    // any case
      {u"Japa n5", u"Japa n5"},                                     // a run beside a digit is left
      {u"Ja pan.", u"Ja pan."},                                     // or beside a mark
      {u"Xyz abc", u"Xyz abc"},                                     // together no word
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    t.resize(kLineTextUnits + 1, 0);
    int n = static_cast<int>(c.text.size());
    JoinSplitWords(t.data(), &n, &words.lexicon);
    EXPECT_EQ(std::u16string(t.begin(), t.begin() + n), c.joined) << "case " << (&c - kCases);
  }
  std::vector<uint16_t> t = {'J', 'a', 'p', 'a', ' ', 'n'};
  int n = 6;
  JoinSplitWords(t.data(), &n, nullptr);
  EXPECT_EQ(n, 6);
}

TEST(FirstGapAfterStart, AStartBeforeThePathReadsFromItsFirstCharacter) {
  // A narrow glyph's wide cell is no gap; nothing before the path is read.
  auto f = PathLine(u".www.acme.cn", 8, 0);
  for (int start : {-5, -2, 0}) {
    EXPECT_EQ(FirstGapAfterStart(f->ctx.get(), start), -1) << start;
    EXPECT_TRUE(NoGapAfterStart(f->ctx.get(), start)) << start;
  }
}

TEST(EmailStart, LabelEndsAtAMarkInTheLeftThird) {
  auto f = PathLine(u"E/li@abc.com", 7, 0);
  f->ctx->cols = 600;
  EXPECT_EQ(EmailStart(f->ctx.get()), 2);
  auto g = PathLine(u"li@abc.com", 7, 0);
  EXPECT_EQ(EmailStart(g->ctx.get()), 0);
}

TEST(EmailStart, OnlyABlankMakesAWideGap) {
  struct Case {
    std::u16string path;
    int start;
  };
  // With a line height of 8, any two neighbouring path characters span the
  // 2.5 line heights of a wide gap.
  const Case kCases[] = {
      {u"Mail li@abc.com", 4},  // the blank after the label
      {u"emma@abc.com", 0},     // wide letters side by side are no gap
  };
  for (const Case& c : kCases) {
    auto f = PathLine(c.path, 7, 0);
    f->ctx->cols = 600;
    f->ctx->lineHeight = 8;
    EXPECT_EQ(EmailStart(f->ctx.get()), c.start) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(EmailStart, ACellThatTookTheLabelGapInStartsTheAddress) {
  // Cells 11 columns apart, inked over their 10 columns; the late cell's ink
  // starts 8 columns into it (the gap after a label read as letters).
  struct Case {
    const char* name;
    std::u16string path;
    int late;   // index of the cell whose ink starts late, -1 none
    int start;  // EmailStart
    int finish;
    std::u16string text;
  };
  const Case kCases[] = {
      {"a gap after a label read as letters", u"5vvivi@ab.cn", 2, 2, 1, u"vivi@ab.cn"},
      {"no gap", u"5vvivi@ab.cn", -1, 0, 1, u"5vvivi@ab.cn"},
      {"a gap right of the left third", u"abcdefghijklmnopqrst@ab.cn", 15, 0, -1, u""},
      {"a gap after a narrow space cell", u"at vivi@ab.cn", 3, 3, 1, u"vivi@ab.cn"},
      {"a whole address ends at a gap before another entry", u"li@ab.cnwww.ab.cn", 8, 0, 1, u"li@ab.cn"},
      {"a gap inside an unfinished address rejects the line", u"li@abcnwww.ab.cn", 7, 0, -1, u""},
  };
  for (const Case& c : kCases) {
    const int cols = static_cast<int>(c.path.size()) * 11;
    LineImage img(20, cols);
    for (int i = 0; i < static_cast<int>(c.path.size()); ++i) img.Fill(i * 11 + (i == c.late ? 8 : 0), 4, i * 11 + 9, 15);
    LineFixture f(std::move(img), EvenChars(c.path, 0, 10, 2, 16), 7, 0, 16);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ctx->lineHeight = 16;
    for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].score = 80;
    EXPECT_EQ(EmailStart(ctx), c.start) << c.name;
    EXPECT_EQ(FinishFieldText(ctx), c.finish) << c.name;
    if (c.finish == 1) {
      EXPECT_EQ(Result(ctx), c.text) << c.name;
    }
  }
}

TEST(EmailStart, AnInklessSpaceInTheLeftPartEndsTheLabel) {
  // Cells 11 columns apart, inked over their 10 columns except the blank ones.
  struct Case {
    const char* name;
    std::u16string path;
    std::vector<int> blank;  // indices of cells without ink
    int start;
    std::u16string text;
  };
  const Case kCases[] = {
      {"a label whose colon reads as a space", u"E  li@ab.cn", {2}, 3, u"li@ab.cn"},
      {"a glyph read as a space lies inside the address", u"shi ei5@ab.cn", {}, 0, u"shiei5@ab.cn"},
      {"a blank after a full stop is inside the address", u"li. wang@ab.cn", {3}, 0, u"li.wang@ab.cn"},
      {"a blank right before the at sign starts nothing", u"li @ab.cn", {2}, 0, u"li@ab.cn"},
      {"a blank before an underscore is inside the address", u"emma _situ@ab.cn", {4}, 0, u"emma_situ@ab.cn"},
  };
  for (const Case& c : kCases) {
    const int cols = static_cast<int>(c.path.size()) * 11;
    LineImage img(20, cols);
    for (int i = 0; i < static_cast<int>(c.path.size()); ++i) {
      if (std::find(c.blank.begin(), c.blank.end(), i) == c.blank.end()) img.Fill(i * 11, 4, i * 11 + 9, 15);
    }
    LineFixture f(std::move(img), EvenChars(c.path, 0, 10, 2, 16), 7, 0, 16);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ASSERT_EQ(ctx->cols, cols) << c.name;
    ctx->path.count = 0;  // one decoded cell per unit, spaces included
    for (size_t i = 0; i < c.path.size(); ++i) {
      S_Character ch{};
      ch.code = c.path[i];
      ch.startColumn = static_cast<int>(i) * 11;
      ch.endColumn = ch.startColumn + 9;
      ch.score = 80;
      ctx->path.push_back(ch);
    }
    ctx->lineHeight = 16;
    EXPECT_EQ(EmailStart(ctx), c.start) << c.name;
    EXPECT_EQ(FinishFieldText(ctx), 1) << c.name;
    EXPECT_EQ(Result(ctx), c.text) << c.name;
  }
}

}  // namespace
}  // namespace engine
