/*
 * Draws solid ink into a small synthetic block, runs the cell readers on boxes around it and
 * checks the codes, counts, confidences and boxes they write back. CellScene wires the block
 * image, the glyph buffer and a tiny model into one RecognizerStorage, so a test only has to add
 * ink and pass a cell. Cells start out holding stale values, which makes a refusal visible as
 * erased fields. The four-candidate and restricted readings also need the global
 * ActiveCharClassifier, set before the call and put back to null afterwards.
 */
#include "engine/recognition/char_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "engine/image/layout_records.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "tests/engine/classifier_fixture.h"
#include "tests/engine/glyph_model_fixture.h"

namespace engine {
namespace {

// Block coordinates are region coordinates minus this origin. As it is non-zero and differs
// between x and y, a reader that forgets the shift or swaps the axes looks at the wrong pixels.
constexpr int kBlockX0 = 100, kBlockY0 = 50;

// One text block (its box at (100, 50) in region coordinates) with a binary
// image, the shared glyph buffer, and a 32 x 32 model whose letter class 'X'
// and digit class '4' hold the features of a solid block.
struct CellScene {
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  // The context keeps raw pointers into block and glyph, so neither vector may be resized once the
  // constructor has run.
  std::vector<uint8_t> block;
  std::vector<uint8_t> glyph = std::vector<uint8_t>(kGlyphImageBytes, 255);
  testsupport::GlyphModelFixture model;
  // Width doubles as the row stride of block in Ink.
  int width, height;

  // noneToo: the no-character class 0 holds the solid block's features too.
  CellScene(int w, int h, bool noneToo = false) : width(w), height(h) {
    block.assign(static_cast<size_t>(h + 5) * w, 255);
    TextBlock& b = context->blockRecords[0];
    b.pixels = block.data();
    b.x0 = kBlockX0;
    // The far edges lie beyond the last pixel: with w = 100 the pixel columns are region 100 to
    // 199 and x1 is 201.
    b.x1 = static_cast<int16_t>(kBlockX0 + w + 1);
    b.y0 = kBlockY0;
    b.y1 = static_cast<int16_t>(kBlockY0 + h + 1);
    context->blocks[0] = &b;
    context->blockCount = 1;
    context->glyphImage = GlyphImage{glyph.data(), 0, 0};
    context->charModelRef = model.model.get();

    // Features are extracted through a separate CharModel, so the fixture's own model receives
    // only what is added below. The 20 x 30 sample is all zeros, which is solid ink; 255 is blank.
    auto scratch = std::make_unique<CharModel>();
    std::vector<uint8_t> px(20 * 30, 0);
    GlyphImage g{px.data(), 20, 30};
    std::array<uint8_t, 17> coarse{};
    std::array<uint8_t, 80> fine{};
    EXPECT_EQ(ExtractGlyph32Features(scratch.get(), &g, coarse.data(), fine.data()), 1);
    model.SetCoarse(16, 'X', coarse);
    model.AddFine(16, 60000, fine);
    if (noneToo) {
      model.SetCoarse(0, 0, coarse);
      model.AddFine(0, 60000, fine);
    }
    // The digit class gets the same features as 'X', so which of the two comes out depends on the
    // reader called and not on the picture.
    model.SetCoarse(6 + 4, '4', coarse);
    model.AddFine(6 + 4, 60000, fine);
    std::array<uint8_t, 16> centre{};
    // The cluster centre takes only the first 16 of the 17 coarse values.
    std::copy(coarse.begin(), coarse.begin() + 16, centre.begin());
    std::vector<uint16_t> members;
    // Members are numbered in twelves by class: class 16 owns 192 to 203, and class 0 owns 0 to
    // 11. The digit class 10 is not put in the cluster.
    for (int k = 0; k < 12; ++k) members.push_back(static_cast<uint16_t>(12 * 16 + k));
    for (int k = 0; noneToo && k < 12; ++k) members.push_back(static_cast<uint16_t>(k));
    model.AddCluster(centre, members);
    model.Bind();
  }

  // Ink over region columns x0..x1 and rows y0..y1 (inclusive).
  void Ink(int x0, int y0, int x1, int y1) {
    // Callers pass region coordinates inside the block; there is no bounds check. Region (121, 61)
    // in a block 100 wide becomes index 11 * 100 + 21 = 1121.
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) block[(y - kBlockY0) * width + (x - kBlockX0)] = 0;
    }
  }
};

// Edges are exclusive on both sides, so the inner width is x1 - x0 - 1. The codes, confidence and
// count are deliberately non-zero: a reader that returns without erasing them fails ExpectCleared.
CharCell CharCellBox(int x0, int x1, int y0, int y1) {
  CharCell c{};
  c.code[0] = 'q';
  c.code[3] = 'r';
  c.confidence = 99;
  c.count = 4;
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  c.y0 = static_cast<int16_t>(y0);
  c.y1 = static_cast<int16_t>(y1);
  return c;
}

// The box is not checked, because a refused cell may still have had its box tightened.
void ExpectCleared(const CharCell& c, const char* name) {
  for (int i = 0; i < kCellCandidates; ++i) EXPECT_EQ(c.code[i], 0) << name;
  EXPECT_EQ(c.confidence, 0) << name;
  EXPECT_EQ(c.count, 0) << name;
}

TEST(CropCellGlyph, TurnsTheCellClockwise) {
  // A 3 x 2 cell: row 0 = a b c, row 1 = d e f, with values 1..6.
  CellScene s(10, 10);
  const uint8_t values[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) s.block[(1 + y) * 10 + 1 + x] = values[y][x];
  }
  struct Case {
    int angle, w, h;
    std::vector<uint8_t> pixels;
  };
  // At 90 degrees each output row is an input column read from the bottom up: column 0 holds 1
  // over 4 and gives 4, 1. Width and height swap at 90 and 270.
  const Case kCases[] = {
      {0, 3, 2, {1, 2, 3, 4, 5, 6}},
      {90, 2, 3, {4, 1, 5, 2, 6, 3}},
      {180, 3, 2, {6, 5, 4, 3, 2, 1}},
      {270, 2, 3, {3, 6, 2, 5, 1, 4}},
  };
  const CharCell cell = CharCellBox(kBlockX0, kBlockX0 + 4, kBlockY0, kBlockY0 + 3);
  for (const Case& c : kCases) {
    // CropCellGlyph is called directly here, so the current block is filled in by hand.
    s.context->curBlockX0 = kBlockX0;
    s.context->curBlockY0 = kBlockY0;
    s.context->curBlockWidth = 10;
    s.context->curBlockHeight = 10;
    s.context->curBlockImage = s.block.data();
    GlyphImage& g = s.context->glyphImage;
    ASSERT_EQ(CropCellGlyph(s.context.get(), &cell, c.angle, &g), 1) << c.angle;
    EXPECT_EQ(g.width, c.w) << c.angle;
    EXPECT_EQ(g.height, c.h) << c.angle;
    EXPECT_EQ(std::vector<uint8_t>(g.pixels, g.pixels + 6), c.pixels) << c.angle;
  }
  EXPECT_EQ(CropCellGlyph(s.context.get(), &cell, 45, &s.context->glyphImage), -1);
}

TEST(RecognizeCell, InnerSizeLimitsOf255By192) {
  struct Case {
    const char* name;
    int w, h;
    bool classified;
  };
  const Case kCases[] = {
      {"255 x 192 is classified", 255, 192, true},
      {"256 wide is refused", 256, 192, false},
      {"193 high is refused", 255, 193, false},
  };
  for (const Case& c : kCases) {
    // A 300 x 200 block contains even the 256 and 193 cases, so those are refused for their size
    // and not for leaving the block.
    CellScene s(300, 200);
    // Ink inside the cell (a trimmed glyph of 255 columns is too wide for
    // the 32 x 32 normalisation, which takes sides up to 254).
    s.Ink(kBlockX0 + 11, kBlockY0 + 11, kBlockX0 + 210, kBlockY0 + 160);
    CharCell cell = CharCellBox(kBlockX0, kBlockX0 + c.w + 1, kBlockY0, kBlockY0 + c.h + 1);
    RecognizeCell(s.context.get(), &cell, 0);
    if (c.classified) {
      EXPECT_EQ(cell.code[0], 'X') << c.name;
      EXPECT_GE(cell.count, 1) << c.name;
    } else {
      ExpectCleared(cell, c.name);
    }
  }
}

TEST(RecognizeCell, FlatCellIsAMarkUprightAndAShapeTurned) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 11, kBlockY0 + 11, kBlockX0 + 50, kBlockY0 + 20);  // 40 x 10
  struct Case {
    int angle;
    uint16_t code;
  };
  const Case kCases[] = {{0, '-'}, {90, 'X'}, {180, '-'}, {270, 'X'}};
  for (const Case& c : kCases) {
    // The inner area is exactly the 40 x 10 ink. Turned by 90 or 270 it becomes 10 x 40, no longer
    // flat, and goes to the shape model. A new cell is made for each angle because reading
    // overwrites it.
    CharCell cell = CharCellBox(kBlockX0 + 10, kBlockX0 + 51, kBlockY0 + 10, kBlockY0 + 21);
    RecognizeCell(s.context.get(), &cell, c.angle);
    EXPECT_EQ(cell.code[0], c.code) << c.angle;
    EXPECT_EQ(cell.code[1], 0) << c.angle;
    EXPECT_GE(cell.count, 1) << c.angle;
  }
}

TEST(RecognizeCell, TightensTheBoxToItsInkAfterReading) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 40, kBlockY0 + 40);  // 20 x 30
  CharCell cell = CharCellBox(kBlockX0 + 15, kBlockX0 + 46, kBlockY0 + 5, kBlockY0 + 46);
  RecognizeCell(s.context.get(), &cell, 0);
  EXPECT_EQ(cell.code[0], 'X');
  // The tightened edges sit one pixel outside the ink: columns 21 to 40 give 20 and 41.
  EXPECT_EQ(cell.x0, kBlockX0 + 20);
  EXPECT_EQ(cell.x1, kBlockX0 + 41);
  EXPECT_EQ(cell.y0, kBlockY0 + 10);
  EXPECT_EQ(cell.y1, kBlockY0 + 41);
  EXPECT_EQ(s.context->glyphResult.codes[0], 'X');
}

// A glyph nearest the no-character class reads as nothing; the class ranked
// after it is handed back when the caller wants it. A glyph read as a letter
// hands back nothing.
TEST(RecognizeCellBesideNone, HandsBackTheWantedClassAfterNoCharacter) {
  struct Case {
    const char* name;
    bool noneToo;
    const char16_t* wanted;
    uint16_t expected;
    uint16_t read;  // the cell's own reading
  };
  const Case kCases[] = {
      {"nearest no character, X wanted", true, u"gX", 'X', 0},
      {"nearest no character, X not wanted", true, u"gjpqy", 0, 0},
      {"read as X", false, u"gX", 0, 'X'},
  };
  for (const Case& c : kCases) {
    // With noneToo, class 0 and 'X' have identical features, so 'X' is the class ranked right
    // behind no character. It is returned only if the wanted string contains it, and the cell
    // itself stays unread.
    CellScene s(100, 60, c.noneToo);
    s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 40, kBlockY0 + 40);  // 20 x 30
    CharCell cell = CharCellBox(kBlockX0 + 20, kBlockX0 + 41, kBlockY0 + 10, kBlockY0 + 41);
    EXPECT_EQ(RecognizeCellBesideNone(s.context.get(), &cell, c.wanted), c.expected) << c.name;
    EXPECT_EQ(cell.code[0], c.read) << c.name;
  }
}

TEST(RecognizeDigitCell, ReadsDigitsWhateverTheHeight) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 28, kBlockY0 + 20);  // 8 x 10
  CharCell cell = CharCellBox(kBlockX0 + 20, kBlockX0 + 29, kBlockY0 + 10, kBlockY0 + 21);
  RecognizeDigitCell(s.context.get(), &cell, 0);
  EXPECT_EQ(cell.code[0], '4');
  EXPECT_EQ(cell.count, 1);
}

TEST(CellEntryPoints, RefuseACellWithoutInnerColumn) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 1, kBlockY0 + 1, kBlockX0 + 50, kBlockY0 + 50);
  // Inner width is 11 - 10 - 1 = 0. The ink covers this spot, so the refusal comes from the box
  // and not from an empty picture.
  const CharCell narrow = CharCellBox(kBlockX0 + 10, kBlockX0 + 11, kBlockY0 + 10, kBlockY0 + 30);
  CharCell c = narrow;
  RecognizeCell(s.context.get(), &c, 0);
  ExpectCleared(c, "RecognizeCell");
  c = narrow;
  RecognizeDigitCell(s.context.get(), &c, 0);
  ExpectCleared(c, "RecognizeDigitCell");
  c = narrow;
  RecognizeCellFull(s.context.get(), &c, 0);
  ExpectCleared(c, "RecognizeCellFull");
  c = narrow;
  RecognizeMarkCell(s.context.get(), &c, kBlockY0, 5);
  ExpectCleared(c, "RecognizeMarkCell");
  const uint16_t allowed[1] = {1};
  EXPECT_EQ(RecognizeCellRestricted(s.context.get(), &narrow, allowed, 1), 0);
}

TEST(CellEntryPoints, RefuseBadAnglesAndCellsOutsideEveryBlock) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 11, kBlockY0 + 11, kBlockX0 + 30, kBlockY0 + 40);
  CharCell c = CharCellBox(kBlockX0 + 10, kBlockX0 + 31, kBlockY0 + 10, kBlockY0 + 41);
  RecognizeCell(s.context.get(), &c, 45);
  ExpectCleared(c, "angle 45");
  // The cell is rebuilt before each call; one already cleared would pass the check whatever the
  // reader did.
  c = CharCellBox(kBlockX0 + 10, kBlockX0 + 31, kBlockY0 + 10, kBlockY0 + 41);
  RecognizeCellFull(s.context.get(), &c, 45);
  ExpectCleared(c, "full, angle 45");
  // The inner columns run from 81 to 100, while the block's pixels end at column 99.
  c = CharCellBox(kBlockX0 + 80, kBlockX0 + 101, kBlockY0 + 10, kBlockY0 + 41);  // reaches past the block
  RecognizeCell(s.context.get(), &c, 0);
  ExpectCleared(c, "outside");
  // A failed block search must not leave an earlier block current.
  EXPECT_EQ(s.context->curBlockImage, nullptr);
}

TEST(RecognizeCellFull, TallCellIsRefusedAfterItsBoxIsTightened) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 30, kBlockY0 + 40);  // 10 x 30
  CharCell c = CharCellBox(kBlockX0 + 17, kBlockX0 + 34, kBlockY0 + 8, kBlockY0 + 44);
  RecognizeCellFull(s.context.get(), &c, 0);
  ExpectCleared(c, "10 x 30");
  // The refusal erases the reading but keeps the new box, whose inner size now equals the ink.
  EXPECT_EQ(c.x1 - c.x0 - 1, 10);
  EXPECT_EQ(c.y1 - c.y0 - 1, 30);
}

TEST(RecognizeCellFull, CopiesFourCandidatesAndCountFour) {
  testsupport::ClassifierFixture f;
  f.Add(0x4E2D, 0, 100);
  f.Add(0x5C71, 1, 200);
  ActiveCharClassifier = f.Build(kCharsetAll);
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 40, kBlockY0 + 30);
  CharCell c = CharCellBox(kBlockX0 + 20, kBlockX0 + 41, kBlockY0 + 10, kBlockY0 + 31);
  RecognizeCellFull(s.context.get(), &c, 90);
  // Reset before the checks, since the classifier belongs to this test's fixture and the global
  // would otherwise outlive it.
  ActiveCharClassifier = nullptr;
  EXPECT_EQ(c.code[0], 0x4E2D);
  EXPECT_EQ(c.code[1], 0x5C71);
  EXPECT_EQ(c.code[2], 0);
  EXPECT_EQ(c.code[3], 0);
  // The count is 4 although only two classes exist; the unused candidates are zero.
  EXPECT_EQ(c.count, 4);
  EXPECT_EQ(c.confidence, 100);
}

TEST(RecognizeCellRestricted, NeverWritesTheCell) {
  testsupport::ClassifierFixture f;
  f.Add(0x4E2D, 0, 100);
  ActiveCharClassifier = f.Build(kCharsetAll);
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 11, kBlockX0 + 40, kBlockY0 + 30);
  // The box is looser than the ink, so any tightening would show up in the byte comparison below.
  const CharCell c = CharCellBox(kBlockX0 + 15, kBlockX0 + 45, kBlockY0 + 5, kBlockY0 + 35);
  CharCell copy = c;
  const uint16_t allowed[2] = {3, 4};
  EXPECT_EQ(RecognizeCellRestricted(s.context.get(), &copy, allowed, 2), 0x4E2D);
  ActiveCharClassifier = nullptr;
  EXPECT_EQ(std::memcmp(&copy, &c, sizeof c), 0);
}

TEST(RecognizeMarkCell, FlatMarkPlacedAgainstTheReferenceTop) {
  struct Case {
    const char* name;
    int below;  // t: how far the cell's top lies below the reference top
    uint16_t code;
  };
  const Case kCases[] = {{"level: underscore", 2, '_'}, {"higher: dash", 10, '-'}, {"far: nothing", 20, 0}};
  for (const Case& k : kCases) {
    CellScene s(100, 60);
    s.Ink(kBlockX0 + 21, kBlockY0 + 21, kBlockX0 + 32, kBlockY0 + 23);  // 12 x 3
    CharCell c = CharCellBox(kBlockX0 + 18, kBlockX0 + 35, kBlockY0 + 19, kBlockY0 + 26);
    // The third argument is the reference top, so subtracting below makes the cell's top lie
    // exactly that many rows under it.
    RecognizeMarkCell(s.context.get(), &c, c.y0 - k.below, 5);
    EXPECT_EQ(c.code[0], k.code) << k.name;
    EXPECT_EQ(c.count, k.code ? 1 : 0) << k.name;
    EXPECT_EQ(c.confidence, k.code ? 100 : 0) << k.name;
  }
}

TEST(RecognizeMarkCell, RoundMarkIsReadByItsShape) {
  CellScene s(100, 60);
  s.Ink(kBlockX0 + 21, kBlockY0 + 21, kBlockX0 + 24, kBlockY0 + 24);  // 4 x 4 dot
  CharCell c = CharCellBox(kBlockX0 + 18, kBlockX0 + 27, kBlockY0 + 19, kBlockY0 + 26);
  // The top lies 30 rows below the reference, farther than the 20 at which the flat mark reads as
  // nothing, yet the dot is still read.
  RecognizeMarkCell(s.context.get(), &c, c.y0 - 30, 5);
  EXPECT_EQ(c.code[0], '.');
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(c.confidence, 100);
}

}  // namespace
}  // namespace engine
