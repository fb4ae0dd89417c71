/*
 * Drives the second reading of a field line over solid drawn blocks, with a scripted classifier in
 * place of the model, so that a test decides what a strip of ink is read as. A test draws a
 * LineImage, lays first-pass characters over it with MakeFieldLine, calls the reading and checks
 * its result, text, length and field code. In these cases 1 comes with a text, 0 is a vertical
 * line left unread and -1 a refusal. Script() is shared by the whole program, so a test sets it
 * before the reading and the fixture clears it afterwards.
 */
#include "engine/fields/second_pass/rerecognize_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::EvenChars;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::MakeFieldLine;
using testsupport::Script;
using testsupport::ScriptedClassify;

// A line of n solid glyphs, 12 columns wide, 4 apart, rows 5..24 of 30.
LineImage LineOfGlyphs(int n, int cols) {
  // The last glyph ends at column 16 * n - 3, so cols must be at least 16 * n - 2: seven glyphs
  // need 110 columns, and the tests give them 120.
  LineImage img(30, cols);
  for (int i = 0; i < n; ++i) img.Fill(2 + 16 * i, 5, 13 + 16 * i, 24);
  return img;
}

// The boxes lie exactly on the blocks of LineOfGlyphs: character 1 starts at column 18 and is 12
// wide, 20 high from row 5. Change the spacing in both functions together, or the first-pass cells
// no longer match the ink.
std::vector<FirstPassChar> GlyphChars(const std::u16string& text) {
  std::vector<FirstPassChar> out;
  for (size_t i = 0; i < text.size(); ++i) out.push_back({text[i], 2 + 16 * static_cast<int>(i), 5, 12, 20, 80});
  return out;
}

class RerecognizeLineTest : public ::testing::Test {
 protected:
  // Some scripts capture a test's locals by reference, so the script must not outlive the test;
  // clearing it here also covers a test that an ASSERT ended early.
  void TearDown() override { Script() = nullptr; }
  uint16_t text_[kLineTextUnits];
  // A length no reading can give, so a test can tell that the callee did not write it.
  int length_ = -7;
  // text_ starts uninitialised; the pattern makes units the callee left alone recognisable.
  void Fill() {
    for (uint16_t& u : text_) u = 0xABCD;
  }
  // Call it after a reading that returned 1: the starting length of -7 would convert to a huge
  // string size.
  std::u16string Text() const { return std::u16string(reinterpret_cast<const char16_t*>(text_), length_); }
};

// The image is 50 rows by 40 columns, taller than wide. The result is 0 rather than -1, and both
// start values must survive the call.
TEST_F(RerecognizeLineTest, VerticalLineIsNotReadAndBuffersStayUntouched) {
  LineImage img(50, 40);
  img.Fill(5, 5, 30, 40);
  auto line = MakeFieldLine(img, EvenChars(u"ab", 0, 10, 5, 20), 10);
  Fill();
  EXPECT_EQ(RerecognizeLineWith(line.get(), text_, &length_, nullptr, ScriptedClassify), 0);
  EXPECT_EQ(length_, -7);
  EXPECT_EQ(text_[0], 0xABCD);
}

// The first pass offers three boxes, but nothing is drawn under them, so its text alone does not
// earn a result.
TEST_F(RerecognizeLineTest, BlankLineIsRejected) {
  LineImage img(30, 200);
  auto line = MakeFieldLine(img, EvenChars(u"abc", 0, 10, 5, 20), 10);
  EXPECT_EQ(RerecognizeLineWith(line.get(), text_, &length_, nullptr, ScriptedClassify), -1);
}

TEST_F(RerecognizeLineTest, MissingArgumentsAreRefused) {
  LineImage img(30, 200);
  auto line = MakeFieldLine(img, EvenChars(u"abc", 0, 10, 5, 20), 10);
  EXPECT_EQ(RerecognizeLine(nullptr, text_, &length_, nullptr), -1);
  EXPECT_EQ(RerecognizeLine(line.get(), nullptr, &length_, nullptr), -1);
  EXPECT_EQ(RerecognizeLine(line.get(), text_, nullptr, nullptr), -1);
}

TEST_F(RerecognizeLineTest, FailedLatinInitialisationKeepsOrRejectsTheFirstPassText) {
  struct Case {
    std::u16string text;
    int result;
  };
  // The break lies between four and five characters: five are kept as they stand, four are
  // rejected. A slash or a backslash rejects the text even at five characters.
  const Case kCases[] = {{u"ab/cd", -1}, {u"ab\\cd", -1}, {u"abcde", 1}, {u"abcd", -1}};
  for (const Case& c : kCases) {
    auto chars = GlyphChars(c.text);
    chars[1].w = 0;  // a box narrower than a column: the path cannot be built
    LineImage img = LineOfGlyphs(5, 100);
    auto line = MakeFieldLine(img, chars, 10);
    Fill();
    // The message on stdout shows that the failing path was really taken. Each capture must be
    // closed before the next case, as gtest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    const int r = RerecognizeLineWith(line.get(), text_, &length_, nullptr, ScriptedClassify);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, c.result) << std::string(c.text.begin(), c.text.end());
    EXPECT_NE(out.find("error in initialine!"), std::string::npos);
    if (c.result == 1) { EXPECT_EQ(Text(), c.text); }
  }
}

TEST_F(RerecognizeLineTest, FailedCjkInitialisationKeepsALongLine) {
  struct Case {
    std::u16string text;
    int result;
  };
  // The same fallback on an address line (field 11): six Chinese characters are kept, four are
  // rejected.
  const Case kCases[] = {{u"北京市海淀区", 1}, {u"北京市区", -1}};
  for (const Case& c : kCases) {
    auto chars = GlyphChars(c.text);
    chars[0].w = 0;
    LineImage img = LineOfGlyphs(static_cast<int>(c.text.size()), 120);
    auto line = MakeFieldLine(img, chars, 11);
    Fill();
    testing::internal::CaptureStdout();
    const int r = RerecognizeLineWith(line.get(), text_, &length_, nullptr, ScriptedClassify);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, c.result);
    if (r == 1) { EXPECT_EQ(Text(), c.text); }
  }
}

// The first pass says 2345678 while the script answers 8 for whatever strip it gets, so seven 8s
// can come from the classifier but not from the old text.
TEST_F(RerecognizeLineTest, PhoneLineIsReadWithTheScriptedClassifier) {
  Script() = [](const uint8_t*, int, int, uint16_t* codes, int32_t* scores, int maxCount) {
    return Answer({{u'8', 50}, {u'B', 400}}, codes, scores, maxCount);
  };
  LineImage img = LineOfGlyphs(7, 120);
  auto line = MakeFieldLine(img, GlyphChars(u"2345678"), 4);
  Fill();
  ASSERT_EQ(RerecognizeLineWith(line.get(), text_, &length_, nullptr, ScriptedClassify), 1);
  EXPECT_EQ(Text(), u"8888888");
  EXPECT_EQ(line->FieldCode, 4);
  EXPECT_EQ(text_[length_], 0xABCD);  // the callee does not terminate
}

// The reading sets the charset on the classifier object it was handed, so the script, which sees
// the same object, records the value in force at each call.
TEST_F(RerecognizeLineTest, NumberLinesAreClassifiedAsDigitsAndTheCharsetIsRestored) {
  CharClassifier classifier{};
  classifier.charset = kCharsetAll;
  LanguageModels models{};
  models.classifier = &classifier;
  ModelArena holder{};
  holder.models = &models;
  std::vector<int> charsets;
  Script() = [&](const uint8_t*, int, int, uint16_t* codes, int32_t* scores, int maxCount) {
    charsets.push_back(classifier.charset);
    return Answer({{u'8', 50}}, codes, scores, maxCount);
  };
  LineImage img = LineOfGlyphs(7, 120);
  auto line = MakeFieldLine(img, GlyphChars(u"2345678"), 6);
  ASSERT_EQ(RerecognizeLineWith(line.get(), text_, &length_, &holder, ScriptedClassify), 1);
  EXPECT_EQ(Text(), u"8888888");
  // Without this check the loop below would pass even if the classifier had not been called.
  ASSERT_FALSE(charsets.empty());
  for (int c : charsets) EXPECT_TRUE(c == 12 || c == kCharsetPunct) << c;
  EXPECT_EQ(classifier.charset, kCharsetAll);
}

TEST_F(RerecognizeLineTest, LineOfDigitsReadAsTextIsReadAgainAsALandline) {
  // An e-mail line whose reading holds only digits and an '@': too few letters
  // for a text line, so it is decoded again with digits only.
  CharClassifier classifier{};
  LanguageModels models{};
  models.classifier = &classifier;
  ModelArena holder{};
  holder.models = &models;
  Script() = [&](const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    // The charset tells the two decodings apart: 8 is answered under digits alone, so a text of 8s
    // must come from the second one.
    if (classifier.charset == 12) return Answer({{u'8', 50}}, codes, scores, maxCount);
    // Counts the columns holding at least one ink pixel. The whole '@' block gives 14, a whole
    // digit block 12.
    int inkColumns = 0;
    for (int c = 0; c < width; ++c) {
      for (int r = 0; r < height; ++r) {
        if (pixels[static_cast<size_t>(r) * width + c] == 0) {
          ++inkColumns;
          break;
        }
      }
    }
    if (inkColumns == 14) return Answer({{u'@', -1000}}, codes, scores, maxCount);  // a sure reading
    return Answer({{u'2', 50}}, codes, scores, maxCount);
  };
  LineImage img(30, 160);
  std::vector<FirstPassChar> chars;
  for (int i = 0; i < 9; ++i) {
    const int x = 2 + 16 * i;
    // The wider block covers columns 18..31, leaving a gap of 2 before the next at 34 instead of
    // the usual 4.
    const int w = i == 1 ? 14 : 12;
    img.Fill(x, 5, x + w - 1, 24);
    chars.push_back({i == 1 ? u'@' : u'2', x, 5, w, 20, 80});
  }
  auto line = MakeFieldLine(img, chars, 7);
  Fill();
  ASSERT_EQ(RerecognizeLineWith(line.get(), text_, &length_, &holder, ScriptedClassify), 1);
  // The reading changes the field code on the line itself, here from 7 to 3.
  EXPECT_EQ(line->FieldCode, 3);
  EXPECT_GE(length_, 9);  // the cut added inside the '@' may split it in two digits
  EXPECT_EQ(Text(), std::u16string(static_cast<size_t>(length_), u'8'));
}

// Two leading Chinese characters are enough even before eleven digits, while one is not. The count
// is reported with a false result too, and a Chinese character behind a Latin label leaves it at
// 0.
TEST(IsMostlyCjk, CountsAndLeadingRuns) {
  struct Case {
    std::u16string text;
    bool result;
    int count;
  };
  const Case kCases[] = {
      {u"口口口", false, 0},                 // U+53E3 is not counted
      {u"中文 13800138000", true, 2},        // a leading run of two
      {u"中 13800138000", false, 1},
      {u"北京市", true, 3},
      {u"Tel 中", false, 0},
      {u"", false, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(20, 200);
    auto line = MakeFieldLine(img, EvenChars(c.text, 0, 10, 2, 16), 10);
    // Starts at -1 so that an expected count of 0 proves the callee wrote it.
    int n = -1;
    EXPECT_EQ(IsMostlyCjk(line.get(), &n), c.result) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(n, c.count);
  }
}

}  // namespace
}  // namespace engine
