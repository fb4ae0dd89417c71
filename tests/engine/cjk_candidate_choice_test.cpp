/*
 * Checks how PreferLikelyCjkCandidates picks between a cell's first reading and its second
 * candidate. Each test builds a one-line Block of cells, runs the function on its context and
 * compares the first candidates afterwards. The script of the block, the frequency of single
 * characters and known pairs with a neighbour are tried in separate tests. The n-gram model is a
 * global binding, so a test that depends on it holds BoundSmallModel or NoModel, which put the
 * previous binding back at scope end.
 */
#include "engine/recognition/cjk_candidate_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/ngram.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

// A character model: 号 团 固 有 集 at log10 frequency -3.0, 明 -3.0, 眀 -7.0,
// and the pair 集团 at -0.5.
std::vector<uint8_t> SmallModel() {
  // The header counts seven character records and one pair record, so a record added below needs
  // its count raised here. The characters stand in ascending code order.
  testsupport::Bytes b;
  b.I32(7).I32(1);
  for (int i = 0; i < 255; ++i) b.F32(-1.0f - 0.05f * static_cast<float>(i));  // level 40: -3, 120: -7
  for (int i = 0; i < 255; ++i) b.F32(0.0f);
  for (int i = 0; i < 255; ++i) b.F32(-0.5f);
  b.U16(0x53F7).U8(40).U8(255).I32(2147483647).I32(-1);   // 号
  b.U16(0x56E2).U8(40).U8(255).I32(2147483647).I32(-1);   // 团
  b.U16(0x56FA).U8(40).U8(255).I32(2147483647).I32(-1);   // 固
  b.U16(0x660E).U8(40).U8(255).I32(2147483647).I32(-1);   // 明
  b.U16(0x6709).U8(40).U8(255).I32(2147483647).I32(-1);   // 有
  b.U16(0x7720).U8(120).U8(255).I32(2147483647).I32(-1);  // 眀
  b.U16(0x96C6).U8(40).U8(255).I32(0).I32(0);             // 集, pair record 0
  // The pair record names only its second character, 团; the first is 集, whose own record refers to
  // pair record 0.
  b.U16(0x56E2).U8(0);                                    // 集团
  return b.v;
}

// Binds the small model for its lifetime and restores the binding it found.
struct BoundSmallModel {
  // Members are initialised before the constructor body runs, so saved holds the earlier binding
  // by the time the small model replaces it. The destructor body runs before bytes is freed, so
  // the model is unbound while its buffer still exists.
  NgramModel saved = BoundNgramModel;
  std::vector<uint8_t> bytes = SmallModel();
  BoundSmallModel() { EXPECT_EQ(BindNgramModel(bytes.data(), static_cast<int>(bytes.size())), 1); }
  ~BoundSmallModel() { BoundNgramModel = saved; }
};

// No model bound for its lifetime; restores the binding it found.
struct NoModel {
  NgramModel saved = BoundNgramModel;
  NoModel() { UnbindNgramModel(); }
  ~NoModel() { BoundNgramModel = saved; }
};

// One cell per character of readings; alternatives[i] is cell i's second
// candidate (u'-' for none), confidence 50 unless given.
struct Block {
  // The context keeps raw pointers to piece, word and line below, so a Block must stay where it
  // was built; a moved one would still point at the old members.
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCharCells);
  WordPiece piece{};
  TextWord word{};
  TextLine line{};
  // Both strings must have the same length, since alternatives is indexed by the positions of
  // readings. The one confidence is given to all cells, so cases keep a cell out of play by
  // offering it no alternative.
  Block(const std::u16string& readings, const std::u16string& alternatives, int confidence = 50) {
    context->cells = cells.data();
    context->cellCount = static_cast<int>(readings.size());
    piece.charCount = context->cellCount;
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.fieldHint = kNoFieldHint;
    line.words[0] = &word;
    line.wordCount = 1;
    context->textLines[0] = &line;
    context->textLineCount = 1;
    for (size_t i = 0; i < readings.size(); ++i) {
      CharCell& c = cells[i];
      c.code[0] = readings[i];
      c.count = 1;
      if (alternatives[i] != u'-') {
        c.code[1] = alternatives[i];
        c.count = 2;
      }
      c.confidence = static_cast<uint16_t>(confidence);
      // Cells are 41 by 41 squares set 40 apart, like closely printed Chinese characters.
      c.x0 = static_cast<int16_t>(40 * i);
      c.x1 = static_cast<int16_t>(40 * i + 41);
      c.y0 = 0;
      c.y1 = 41;
    }
  }
  std::u16string Text() const {
    std::u16string s;
    for (int i = 0; i < context->cellCount; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// Makes failure messages readable. Anything from 0x80 up is written as three bytes, which is right
// from U+0800 on outside the surrogates: 门, U+95E8, gives E9 97 A8.
std::string Utf8Text(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(IsSimplifiedOnlyChar, SimplifiedFormsOnly) {
  EXPECT_EQ(IsSimplifiedOnlyChar(u'门'), 1);
  EXPECT_EQ(IsSimplifiedOnlyChar(u'厦'), 1);
  EXPECT_EQ(IsSimplifiedOnlyChar(u'門'), 0);  // traditional
  EXPECT_EQ(IsSimplifiedOnlyChar(u'明'), 0);  // the same in both scripts
  EXPECT_EQ(IsSimplifiedOnlyChar(u'A'), 0);
}

TEST(PreferLikelyCjkCandidates, TraditionalReadingsInSimplifiedBlocks) {
  struct Case {
    const char* behaviour;
    std::u16string readings, alternatives, expected;
  };
  // The neighbours decide the script: 门汇 marks the block as simplified, 門匯 as traditional. The
  // change also needs the simplified form among the cell's candidates, so 區 stays when 匡 is all
  // that is offered.
  const Case kCases[] = {
      {"traditional look-alike in a simplified block", u"廈门汇智", u"厦---", u"厦门汇智"},
      {"traditional block keeps its forms", u"廈門匯智", u"厦---", u"廈門匯智"},
      {"simplified form not offered by the classifier", u"區门汇资", u"匡---", u"區门汇资"},
      {"Latin and digits untouched", u"A1门汇", u"B7--", u"A1门汇"},
  };
  NoModel noModel;
  for (const Case& c : kCases) {
    Block b(c.readings, c.alternatives);
    PreferLikelyCjkCandidates(b.context.get());
    EXPECT_EQ(Utf8Text(b.Text()), Utf8Text(c.expected)) << c.behaviour;
  }
}

TEST(PreferLikelyCjkCandidates, RareReadingsGiveWayToCommonLookAlikes) {
  struct Case {
    const char* behaviour;
    int confidence;
    std::u16string expected;
  };
  // 明 at -3.0 is ten thousand times as frequent as 眀 at -7.0, yet that counts only while the shape
  // is unsure: confidence 57 gives way, 90 does not.
  const Case kCases[] = {
      {"rare variant with an unsure shape", 57, u"斌明"},
      {"a sure shape decides alone", 90, u"斌眀"},
  };
  BoundSmallModel model;
  for (const Case& c : kCases) {
    Block b(u"斌眀", u"-明", c.confidence);
    PreferLikelyCjkCandidates(b.context.get());
    EXPECT_EQ(Utf8Text(b.Text()), Utf8Text(c.expected)) << c.behaviour;
    if (c.expected[1] == u'明') {
      // The two readings trade places, so a later step can still find 眀.
      EXPECT_EQ(b.cells[1].code[1], u'眀') << "the rare reading stays a candidate";
    }
  }
}

TEST(PreferLikelyCjkCandidates, NeighboursSettleUnsureReadingsOfLongWords) {
  struct Case {
    const char* behaviour;
    std::u16string readings, alternatives;
    int confidence;
    std::u16string expected;
  };
  // 固 and 团 are equally frequent in the small model, so only the pair 集团 can favour 团. It does so
  // at confidence 40 but not at 60, and in a word of six characters but not in one of three. 号
  // after 8 stays although 集 would form the same pair with 团.
  const Case kCases[] = {
      {"a known pair with the neighbour wins", u"科技集固有限", u"---团--", 40, u"科技集团有限"},
      {"a sure shape keeps its reading", u"科技集固有限", u"---团--", 60, u"科技集固有限"},
      {"a short word (a name) keeps its reading", u"集固有", u"-团-", 40, u"集固有"},
      {"an unsure reading before a known pair gives way", u"科技号团有限", u"--集---", 40, u"科技集团有限"},
      {"a number unit after a digit stays", u"科技8号团有限", u"---集---", 40, u"科技8号团有限"},
  };
  BoundSmallModel model;
  for (const Case& c : kCases) {
    Block b(c.readings, c.alternatives, c.confidence);
    PreferLikelyCjkCandidates(b.context.get());
    EXPECT_EQ(Utf8Text(b.Text()), Utf8Text(c.expected)) << c.behaviour;
  }
}

TEST(PreferLikelyCjkCandidates, WithoutModelOnlyTheScriptDecides) {
  NoModel noModel;
  // The default confidence of 50 is below the 57 that gave way with the model bound, so it is the
  // lack of frequencies that keeps 眀 here.
  Block rare(u"斌眀", u"-明");
  PreferLikelyCjkCandidates(rare.context.get());
  EXPECT_EQ(Utf8Text(rare.Text()), Utf8Text(u"斌眀"));
  Block script(u"廈门汇智", u"厦---");
  EXPECT_EQ(PreferLikelyCjkCandidates(script.context.get()), 1);
  EXPECT_EQ(Utf8Text(script.Text()), Utf8Text(u"厦门汇智"));
  EXPECT_EQ(PreferLikelyCjkCandidates(nullptr), -1);
}

}  // namespace
}  // namespace engine
