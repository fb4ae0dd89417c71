// Tests of the engine's calling interface: life cycle, the input checks, the
// field calls on slots in and out of range, the thumbnail, the diagnostic
// lines and a recognition run on a rendered card photo.
#include "engine/fields/engine_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/engine_state.h"
#include "engine/image/card_corners.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// TearDown releases the engine after each test, also when an ASSERT has returned early, so no test
// inherits the process-wide engine or thumbnail of the one before. This relies on a release
// without an engine doing nothing, since some tests have already released theirs.
class EngineApiTest : public ::testing::Test {
 protected:
  void TearDown() override { EngineRelease(); }

  // Initialises the engine and gives the result record two slots.
  RecognitionResult* InitWithSlots() {
    // EXPECT rather than ASSERT: the ASSERT macros return without a value and compile only in
    // functions returning void.
    EXPECT_EQ(EngineInit(), 1);
    RecognitionResult* r = EngineResultRecord();
    ClearRecognitionResult(r);
    const std::u16string a = u"王伟";
    const std::u16string b = u"13800138000";
    // Neither copy writes a terminator; the zero that ends each text is left by the clearing
    // above, so that call must come first.
    for (size_t k = 0; k < a.size(); ++k) r->text[0][k] = a[k];
    for (size_t k = 0; k < b.size(); ++k) r->text[3][k] = b[k];
    r->FieldCode[0] = 0;
    r->FieldCode[3] = 6;
    r->rect[0] = SlotRect{10, 10, 40, 20};
    r->rect[3] = SlotRect{10, 40, 0, 20};  // no width
    // The count runs to one past the highest filled slot, not to the number of filled ones: slots
    // 1 and 2 are in range but empty, and 4 is the first index outside.
    r->count = 4;
    // With no blocks there is no image to cut a slot from; a test that needs pixels adds its own
    // block.
    r->blockCount = 0;
    return r;
  }

  // Reads up to the first zero unit, so it depends on the preceding EngineGetFieldText call having
  // terminated the buffer, also when that call returned 0.
  std::u16string FieldText() const { return std::u16string(reinterpret_cast<const char16_t*>(recognizedFieldText)); }
};

TEST_F(EngineApiTest, InitLoadsTheEmbeddedModelAndReleaseClearsEverything) {
  ASSERT_EQ(EngineInit(), 1);
  ASSERT_NE(EngineHandle(), nullptr);
  EXPECT_NE(EngineHandle()->pGlobal, nullptr);
  EXPECT_NE(EngineHandle()->work, nullptr);
  EXPECT_NE(FieldThumbnail.pixels, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(EngineHandle()->work) % 4, 0u);
  EngineRelease();
  EXPECT_EQ(EngineHandle(), nullptr);
  EXPECT_EQ(EngineResultRecord(), nullptr);
  EXPECT_EQ(FieldThumbnail.pixels, nullptr);
  EngineRelease();  // a second release does nothing
  ASSERT_EQ(EngineInit(), 1);  // and the engine can start again
  ASSERT_EQ(EngineInit(), 1);  // as can an init over a running engine
}

TEST_F(EngineApiTest, CallsWithoutAnEngineFailCleanly) {
  std::vector<uint8_t> gray(kPhotoCols * kPhotoRows, 128);
  for (int round = 0; round < 2; ++round) {  // never initialised, then released
    EXPECT_EQ(EngineRecognize(gray.data(), kPhotoRows, kPhotoCols), 0);
    // A stale character shows that a failing call empties the text buffer instead of leaving the
    // previous field's text to be read again.
    recognizedFieldText[0] = 'x';
    EXPECT_EQ(EngineGetFieldText(0), 0);
    EXPECT_EQ(recognizedFieldText[0], 0);
    EXPECT_EQ(EngineGetFieldType(0), -1);
    EngineGetFieldImage(0);
    EXPECT_EQ(FieldThumbnail.pixels, nullptr);
    EngineRelease();
    ASSERT_EQ(EngineInit(), 1);
    EngineRelease();
  }
}

TEST_F(EngineApiTest, RecognizeRefusesInputTheBuffersCannotHold) {
  ASSERT_EQ(EngineInit(), 1);
  std::vector<uint8_t> gray(kPhotoCols * kPhotoRows + 16, 128);
  struct Case {
    const char* name;
    bool null;
    int rows, cols;
  };
  // Each case passes or fails on a different bound. 2400 x 2048 is 4,915,200, above the 4,608,000
  // limit and also more than gray holds, so the refusal must come before any pixel is read. 65536
  // x 65536 is 2^32, which wraps to 0 in 32 bits; -1536 x -2048 gives the valid-looking 3,145,728,
  // so the signs need checking apart from the product. 100 x 100 is below the 1,536,000 bytes
  // written back into the caller's buffer.
  const Case kCases[] = {
      {"missing image", true, kPhotoRows, kPhotoCols},
      {"zero rows", false, 0, kPhotoCols},
      {"negative columns", false, kPhotoRows, -2048},
      {"both negative (positive product)", false, -1536, -2048},
      {"more pixels than the work buffer holds", false, 2400, 2048},
      {"product overflowing 32 bits", false, 65536, 65536},
      {"fewer pixels than the page written back", false, 100, 100},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(EngineRecognize(c.null ? nullptr : gray.data(), c.rows, c.cols), 0) << c.name;
  }
  // The largest input accepted: 4,608,000 pixels.
  std::vector<uint8_t> largest(4608000, 200);
  EXPECT_EQ(EngineRecognize(largest.data(), 2250, 2048), 0);  // a blank image fails, but runs
}

TEST_F(EngineApiTest, SlotIndexesOutsideTheSlotsGiveNothing) {
  InitWithSlots();
  const int kOutside[] = {-1, -28, 4, 28, 1000, INT32_MIN};
  for (int i : kOutside) {
    recognizedFieldText[0] = 'x';
    EXPECT_EQ(EngineGetFieldText(i), 0) << i;
    EXPECT_EQ(recognizedFieldText[0], 0) << i;
    EXPECT_EQ(EngineGetFieldType(i), -1) << i;
    // Marker sizes: an index outside the slots must leave the thumbnail as it was, whereas a slot
    // in range without area sets both sizes to 0.
    FieldThumbnail.rows = 7;
    FieldThumbnail.cols = 9;
    EngineGetFieldImage(i);
    EXPECT_EQ(FieldThumbnail.rows, 7) << i;
    EXPECT_EQ(FieldThumbnail.cols, 9) << i;
  }
}

TEST_F(EngineApiTest, FieldCallsReadTheSlots) {
  InitWithSlots();
  EXPECT_EQ(EngineGetFieldText(0), 1);
  EXPECT_EQ(FieldText(), u"王伟");
  EXPECT_EQ(EngineGetFieldType(0), 0);
  EXPECT_EQ(EngineGetFieldText(1), 0);  // empty slot
  EXPECT_EQ(FieldText(), u"");
  // 13 is the type an in-range slot reports when it has no text, distinct from the -1 of an index
  // outside.
  EXPECT_EQ(EngineGetFieldType(1), 13);
  EXPECT_EQ(EngineGetFieldText(3), 1);
  EXPECT_EQ(FieldText(), u"13800138000");
  EXPECT_EQ(EngineGetFieldType(3), 6);
}

TEST_F(EngineApiTest, SlotTextOfFullLengthFitsTheOutputBuffer) {
  RecognitionResult* r = InitWithSlots();
  for (int k = 0; k < kSlotTextUnits; ++k) r->text[0][k] = 'a';  // no terminator at all
  EXPECT_EQ(EngineGetFieldText(0), 1);
  // The text is cut to 199 units so that the terminator still fits at index 199.
  EXPECT_EQ(FieldText().size(), 199u);
  EXPECT_EQ(recognizedFieldText[199], 0);
}

TEST_F(EngineApiTest, SlotWithoutAreaGivesAnEmptyThumbnail) {
  RecognitionResult* r = InitWithSlots();
  // The last rectangle's area is 10^10, beyond 32 bits, so its size cannot be judged from an int
  // product.
  const SlotRect kRects[] = {{10, 40, 0, 20},  {10, 40, 20, 0},          {10, 40, -5, 20},
                             {10, 40, 20, -7}, {0, 0, 100000, 100000}};  // the last larger than any page
  for (const SlotRect& rect : kRects) {
    r->rect[3] = rect;
    FieldThumbnail.rows = 7;
    FieldThumbnail.cols = 9;
    EngineGetFieldImage(3);
    EXPECT_EQ(FieldThumbnail.rows, 0);
    EXPECT_EQ(FieldThumbnail.cols, 0);
  }
}

TEST_F(EngineApiTest, FieldImageComesFromTheHoldingBlock) {
  RecognitionResult* r = InitWithSlots();
  std::vector<uint8_t> block(100 * 50, 255);
  for (int y = 15; y < 25; ++y) block[y * 100 + 20] = 0;  // a stroke at column 20
  r->block[0] = ResultBlock{0, 0, 100, 50, block.data()};
  r->blockCount = 1;
  r->rect[0] = SlotRect{10, 10, 40, 20};
  EngineGetFieldImage(0);
  ASSERT_EQ(FieldThumbnail.rows, 20);
  ASSERT_EQ(FieldThumbnail.cols, 40);
  // Thumbnail row 5, column 10 is block row 15, column 20 once the slot's offset of 10, 10 is
  // added: the top of the stroke. The next column is paper. At 40 x 20 the slot is small enough
  // not to be shrunk.
  EXPECT_EQ(FieldThumbnail.pixels[5 * 40 + 10], 0);
  EXPECT_EQ(FieldThumbnail.pixels[5 * 40 + 11], 255);
}

TEST_F(EngineApiTest, ThumbnailShrinksByTheSmallestFactorKeepingTheDarkestPixel) {
  ASSERT_EQ(EngineInit(), 1);
  struct Case {
    const char* name;
    int w, h;
    int rows, cols;
  };
  // The factor is the smallest whole number that brings the area below 180,000, and each side is
  // divided by it, dropping the remainder. 1400 x 200 by 2 leaves 70,000. 600 x 300 is exactly at
  // the limit and so still halves. 1201 x 600 by 2 would leave about 180,150, so it takes 3 and
  // becomes 400 x 200. 200000 x 1 needs 2, which leaves 1 / 2 = 0 rows, and then both sizes are 0.
  const Case kCases[] = {
      {"280,000 pixels halve", 1400, 200, 100, 700},
      {"120,000 pixels keep their size", 400, 300, 300, 400},
      {"exactly 180,000 pixels halve", 600, 300, 150, 300},
      {"720,001 pixels shrink by 3", 1201, 600, 200, 400},
      {"a line too thin for its factor is empty", 200000, 1, 0, 0},
      {"no width", 0, 10, 0, 0},
      {"negative height", 10, -3, 0, 0},
  };
  for (const Case& c : kCases) {
    // Sizes without area still get one pixel, so that image[0] below exists.
    std::vector<uint8_t> image(c.w > 0 && c.h > 0 ? static_cast<size_t>(c.w) * c.h : 1, 200);
    image[0] = 3;  // darkest pixel of the first square
    MakeFieldThumbnail(image.data(), c.w, c.h);
    EXPECT_EQ(FieldThumbnail.rows, c.rows) << c.name;
    EXPECT_EQ(FieldThumbnail.cols, c.cols) << c.name;
    if (c.rows > 0) {
      // Averaging a 2 x 2 square of 3, 200, 200, 200 would give about 150; the 3 survives only if
      // the minimum is taken, which keeps thin strokes visible.
      EXPECT_EQ(FieldThumbnail.pixels[0], 3) << c.name;
      EXPECT_EQ(FieldThumbnail.pixels[1], 200) << c.name;
    }
  }
  FieldThumbnail.rows = 5;
  MakeFieldThumbnail(nullptr, 10, 10);  // a missing image changes nothing
  EXPECT_EQ(FieldThumbnail.rows, 5);
}

TEST(EngineDebugLines, LabelsArePrintedAsTheyStand) {
  testing::internal::CaptureStdout();
  DebugPrintInt("input_height is %d \n", 1536);
  DebugPrint("first step finished!");
  // Used as a printf format this label would read missing arguments and write through one, so it
  // has to be output as plain text. The value follows as ": -9", after any line break the label
  // itself contains, which explains the split lines expected here and in the card tests.
  DebugPrintInt("%s%s%n", -9);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "input_height is %d \n: 1536\nfirst step finished!\n%s%s%n: -9\n");
}

// A rendered card through the calling order the kit uses.
class EngineRecognizeCardTest : public ::testing::Test {
 protected:
  void TearDown() override { EngineRelease(); }
  static testsupport::RenderedCard Render(uint32_t seed, double tilt = 0) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    options.tiltDegrees = tilt;
    return testsupport::RenderCard(options);
  }
  // Averages over the length of b, so a must hold at least that many bytes and b must not be
  // empty.
  static double MeanDifference(const uint8_t* a, const std::vector<uint8_t>& b) {
    double sum = 0;
    for (size_t i = 0; i < b.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / b.size();
  }
};

TEST_F(EngineRecognizeCardTest, PageIsWrittenBackAndTheRunEndsWithItsCode) {
  const testsupport::RenderedCard card = Render(3);
  int rows = kPreviewRows, cols = kPreviewCols;
  cardCornerPoints corners{};
  // Corners are found on the preview before recognition. EngineRecognize takes no corner argument;
  // the quad reaches it through stored process state.
  ASSERT_EQ(DetectCardCorners(card.preview.data(), &rows, &cols, &corners), 1);
  ASSERT_EQ(EngineInit(), 1);
  std::vector<uint8_t> gray = card.grey;
  // A leftover orientation must not steer this run: the page is still expected upright and no
  // "reverse!" may be logged.
  TextOrientation = 270;  // left by an earlier card
  testing::internal::CaptureStdout();
  const int n = EngineRecognize(gray.data(), kPhotoRows, kPhotoCols);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("input_height is %d \n: 1536\ninput_width is %d \n: 2048\n"), std::string::npos) << out;
  EXPECT_NE(out.find("successful_Preprocess!\n"), std::string::npos) << out;
  EXPECT_NE(out.find("first step finished!\n"), std::string::npos) << out;
  EXPECT_NE(out.find("second step finished!\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("reverse!"), std::string::npos) << out;
  EXPECT_EQ(EngineHandle()->pGlobal->preprocessed, 1);
  // Either outcome is accepted, but each must be consistent: 0 comes with a negative code in the
  // log and no readable fields, anything else with a typed slot 0.
  if (n == 0) {
    EXPECT_NE(out.find("recognize failed, errorno: %d\n: -"), std::string::npos) << out;
    EXPECT_EQ(EngineGetFieldType(0), -1);
  } else {
    EXPECT_GE(EngineGetFieldType(0), 0);
  }
  // The first 1,536,000 bytes hold the normalised page.
  EXPECT_LT(MeanDifference(gray.data(), card.expectedPage), 10.0);
}

TEST_F(EngineRecognizeCardTest, QuarterTurnedPageIsRetriedTurnedKeepingThePreprocessedFlag) {
  // A card held upright before the camera: its page stands turned by a
  // quarter in the middle of the frame, paper around it, and no corners are
  // stored, so the warp takes the default inset and the text runs down the
  // page. The first attempt fails on the turned text and the page is turned.
  testsupport::CardRenderOptions options;
  options.seed = 7;
  options.noDegradation = true;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  std::vector<uint8_t> gray(static_cast<size_t>(kPhotoCols) * kPhotoRows, 200);
  // The page keeps its proportions at full photo height: 960 * 1536 / 1600 gives 921 columns,
  // starting at column 563.
  const int w = kPageRows * kPhotoRows / kPageCols, x0 = (kPhotoCols - w) / 2;
  for (int y = 0; y < kPhotoRows; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      // Photo columns run down the page's rows, and photo rows run backwards through its columns:
      // the top row shows page column 1599, the bottom row column 1. Multiplying before dividing
      // keeps the integer scaling accurate.
      const int r = (x - x0) * kPageRows / w, c = kPageCols - 1 - y * kPageCols / kPhotoRows;
      gray[static_cast<size_t>(y) * kPhotoCols + x] = card.expectedPage[static_cast<size_t>(r) * kPageCols + c];
    }
  }
  // A quad stored by an earlier test in the same process would otherwise be used instead of the
  // default inset.
  ResetStoredCardQuad();
  ASSERT_EQ(EngineInit(), 1);
  testing::internal::CaptureStdout();
  // The return value is left unchecked, since only the retry and the state it leaves matter here.
  EngineRecognize(gray.data(), kPhotoRows, kPhotoCols);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(out.find("reverse!\n\n"), std::string::npos) << out;
  // Rows and columns are swapped against the upright 960 x 1600 page, which shows that the turned
  // page is the one last worked on.
  EXPECT_EQ(EngineHandle()->rows, 1600);
  EXPECT_EQ(EngineHandle()->cols, 960);
  EXPECT_EQ(EngineHandle()->pGlobal->preprocessed, 0);  // the default inset's flag, kept for the retry
}

}  // namespace
}  // namespace engine
