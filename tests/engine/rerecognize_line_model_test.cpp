// The second reading of rendered field lines with the compiled-in model: the
// e-mail, web, phone and mobile lines come back at least as well as the
// first-pass text they were given, and most of its misread characters are
// mended. Runs only when the embedded classifier knows the Latin characters
// and digits (an early model of the word lists alone has no such classifier).
#include "engine/fields/second_pass/rerecognize_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/fold_latin_case.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/ngram.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// Classes the 404-feature classifier needs before Latin lines can be read.
constexpr int kFixedLatinClassCount = 77;

class EmbeddedModelLines : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint8_t* blockA = nullptr;
    const uint8_t* blockB = nullptr;
    int lengthA = 0, lengthB = 0;
    ASSERT_EQ(SplitModelRegion(ModelRegionData(), ModelRegionLength(), &blockA, &lengthA, &blockB, &lengthB), 1);
    arena_.reset(static_cast<uint8_t*>(std::aligned_alloc(16, kModelArenaBytes)));
    ASSERT_NE(arena_, nullptr);
    ASSERT_EQ(LoadLanguageModels(&holder_, arena_.get(), kModelArenaBytes, blockB, lengthB), 1);
    ASSERT_NE(holder_->models, nullptr);
    const CharClassifier* c = holder_->models->classifier;
    classes_ = c == nullptr ? 0 : c->fine.classCount;
  }
  // Skips a test that needs a classifier trained on the field characters.
  bool Untrained() const { return classes_ < kFixedLatinClassCount; }
  void TearDown() override {
    if (holder_ != nullptr) ReleaseLanguageModels(holder_);
    UnbindNgramModel();
    ClearWordScoreCache();
  }
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> arena_;
  ModelArena* holder_ = nullptr;
  int classes_ = 0;
};

struct RenderedField {
  testsupport::RenderedTextLine rendered;
  std::unique_ptr<FieldLine> line;
};

// A rendered line (as glyphs lie on the engine's page) with firstPass as its
// first-pass text over the rendered character boxes.
RenderedField Render(const std::u16string& truth, const std::u16string& firstPass, int field,
                     const std::string& font = std::string(), int pixelSize = 40) {
  RenderedField out;
  testsupport::TextLineOptions options;
  options.font = font;
  options.pixelSize = pixelSize;
  options.pageOrientation = true;
  out.rendered = testsupport::RenderTextLine(truth, options);
  out.line = std::make_unique<FieldLine>();
  std::memset(out.line.get(), 0, sizeof(FieldLine));
  out.line->pixels = out.rendered.grey.data();
  out.line->rows = out.rendered.rows;
  out.line->cols = out.rendered.cols;
  out.line->FieldCode = static_cast<int8_t>(field);
  for (size_t i = 0; i < firstPass.size() && i < out.rendered.chars.size(); ++i) {
    const testsupport::CharBox& b = out.rendered.chars[i];
    out.line->text[i] = firstPass[i];
    out.line->boxes[i][0] = b.x0;
    out.line->boxes[i][1] = b.y0;
    out.line->boxes[i][2] = b.x1 - b.x0 + 1;
    out.line->boxes[i][3] = b.y1 - b.y0 + 1;
    out.line->scores[i] = firstPass[i] == truth[i] ? 90 : 40;
  }
  return out;
}

struct Case {
  std::u16string truth;
  std::u16string firstPass;  // the truth with look-alike misreadings
  int field;
};
const Case kCases[] = {
    {u"wangli@example.com", u"wang1i@examp1e.c0m", 7},
    {u"www.example.com", u"www.examp1e.c0m", 8},
    {u"010-62345678", u"O1O-6234S678", 4},
    {u"13800138000", u"l38OO138OOO", 6},
    {u"wangli@example.com", u"wangli@example.com", 7},  // right first-pass texts stay right
    {u"www.example.com", u"www.example.com", 8},
    {u"010-62345678", u"010-62345678", 4},
    {u"13800138000", u"13800138000", 6},
    {u"北京市海淀区", u"北京市海淀区", 11},
};

int Distance(const std::u16string& a, const std::u16string& b) {
  std::vector<uint16_t> x(a.begin(), a.end()), y(b.begin(), b.end());
  x.push_back(0);
  y.push_back(0);
  return TextEditDistance(x.data(), y.data());
}

TEST_F(EmbeddedModelLines, RenderedLinesAreReadWithoutFault) {
  for (const Case& c : kCases) {
    RenderedField f = Render(c.truth, c.firstPass, c.field);
    ASSERT_EQ(f.rendered.chars.size(), c.truth.size());
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int result = RerecognizeLine(f.line.get(), text, &length, holder_);
    EXPECT_GE(result, -1);
    EXPECT_LE(result, 1);
    if (result == 1) {
      EXPECT_GE(length, 0);
      EXPECT_LT(length, kLineTextUnits);
    }
  }
}

TEST_F(EmbeddedModelLines, SecondReadingMendsFirstPassErrors) {
  if (Untrained()) GTEST_SKIP() << "the embedded classifier holds " << classes_ << " classes";
  int firstErrors = 0, secondErrors = 0;
  for (const Case& c : kCases) {
    if (c.field == 11) continue;
    RenderedField f = Render(c.truth, c.firstPass, c.field);
    ASSERT_EQ(f.rendered.chars.size(), c.truth.size());
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int result = RerecognizeLine(f.line.get(), text, &length, holder_);
    const std::u16string second =
        result == 1 ? std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length))
                    : c.firstPass;
    const int before = Distance(c.firstPass, c.truth);
    const int after = Distance(second, c.truth);
    EXPECT_LE(after, before) << std::string(c.truth.begin(), c.truth.end());
    firstErrors += before;
    secondErrors += after;
  }
  EXPECT_LE(2 * secondErrors, firstErrors);
}

// A Chinese address the first pass cut and read as Latin letters (a bold Song
// face, or a line led by a Latin label), with a few Chinese characters left
// in its text and its last cell stopping inside the last glyph: the second
// reading reads it as Chinese to its end and it spells the place.
TEST_F(EmbeddedModelLines, LatinReadChineseAddressIsReadAsChinese) {
  if (Untrained()) GTEST_SKIP() << "the embedded classifier holds " << classes_ << " classes";
  const std::u16string truth = u"广东省深圳市南山区和平路618号";
  const std::u16string firstPass = u"f#ilz)ifE区ft(路6l8s";
  RenderedField f = Render(truth, firstPass, 11);
  ASSERT_EQ(f.rendered.chars.size(), truth.size());
  f.line->boxes[truth.size() - 1][2] /= 3;
  uint16_t text[kLineTextUnits] = {};
  int length = 0;
  ASSERT_EQ(RerecognizeLine(f.line.get(), text, &length, holder_), 1);
  const std::u16string second(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
  EXPECT_EQ(f.line->FieldCode, 11);
  EXPECT_LE(Distance(second, truth), 3) << std::string(second.begin(), second.end());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.back(), u'号');
}

// Wide letters (n h d m u) set in the bold sans face of the cards, at the
// size of a card's e-mail and web lines: the wide decoder runs over cuts
// added inside the letters it found weak, and a narrow piece of a wide letter
// often matches r, t, f or l better than the whole letter matches itself.
// The second reading must not trade the letters for such pieces: it never
// reads a line worse than its first-pass text.
TEST_F(EmbeddedModelLines, WideLettersAreNotSplitIntoNarrowPieces) {
  if (Untrained()) GTEST_SKIP() << "the embedded classifier holds " << classes_ << " classes";
  const std::string bold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
  struct WideCase {
    std::u16string truth;
    std::u16string firstPass;
    int field;
    int pixelSize;
  };
  const WideCase kWideCases[] = {
      {u"mwei@xingchentrade.net", u"mwei@xingchentrade.net", 7, 32},
      {u"mwei@xingchentrade.net", u"mwei@xingchenrade.nef", 7, 32},
      {u"www.xingchentrade.net", u"www.xingchentrade.nef", 8, 32},
      {u"houzeyu39@guangyuan.com.cn", u"houzeyti39@guang)uan.com.ct", 7, 32},
      {u"www.guangyuan.com.cn", u"www.guangyuan.com.cn", 8, 32},
      {u"mwei@xingchentrade.net", u"mwei@xingchentrade.net", 7, 40},
      {u"www.hongda-bio.net", u"www.hongda-bio.nef", 8, 40},
  };
  for (const WideCase& c : kWideCases) {
    RenderedField f = Render(c.truth, c.firstPass, c.field, bold, c.pixelSize);
    ASSERT_EQ(f.rendered.chars.size(), c.truth.size());
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int result = RerecognizeLine(f.line.get(), text, &length, holder_);
    const std::u16string second =
        result == 1 ? std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length))
                    : c.firstPass;
    // Compared without case: the field clean-up writes e-mail and web
    // addresses in small letters.
    std::u16string folded = second;
    for (char16_t& u : folded) u = static_cast<char16_t>(FoldLatinCase(u));
    EXPECT_LE(Distance(folded, c.truth), Distance(c.firstPass, c.truth))
        << std::string(c.truth.begin(), c.truth.end()) << " read as " << std::string(second.begin(), second.end());
  }
}

}  // namespace
}  // namespace engine
