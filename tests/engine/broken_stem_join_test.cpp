// A letter of several stems cut at its thin arch by the character boxes (two
// narrow cells read as strokes) is joined again by JoinBrokenStemLetters; two
// letters of their own side by side stay apart. Words are rendered in serif
// faces and read with the compiled-in model.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/broken_stem_join.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/glyph_records.h"
#include "tests/support/card_fonts.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// With fewer fine prototypes than this in the loaded model the tests are skipped, because their
// outcome depends on how letters are read.
constexpr int kTrainedFinePrototypes = 60;

// Loads the compiled-in character model into a recognizer context of its own: the region is split
// in two, the first part descrambled into image, and the plain bytes loaded. A failing step
// returns early and leaves ok false, so a test must check ok before it reads a cell.
struct Model {
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  std::vector<uint32_t> image;
  bool ok = false;
  Model() {
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int na = 0, nb = 0, n = 0;
    if (SplitModelRegion(ModelRegionData(), ModelRegionLength(), &a, &na, &b, &nb) != 1) return;
    // Rounds the byte count up to whole 32-bit words, so 10 bytes take 3 words; storage in words
    // also gives the byte buffer four-byte alignment.
    image.resize((static_cast<size_t>(na) + 3) / 4);
    uint8_t* plain = reinterpret_cast<uint8_t*>(image.data());
    if (DescrambleModel(plain, a, na, &n, kModelCipherPeriod) != 1) return;
    if (LoadCharModel(&context->charModel, plain, n) != 1) return;
    context->charModelRef = &context->charModel;
    ok = true;
  }
};

// One rendered word as one block, a cell per letter, every cell read.
struct Word {
  // The context isn't owned, but it is made to point into the three vectors below. The Word must
  // therefore outlive all reading done through that context, and the vectors must not be resized
  // meanwhile; the next Word built on the same context replaces the pointers.
  RecognizerContext* ctx;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> glyph = std::vector<uint8_t>(kGlyphImageBytes);
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCharCells);

  Word(RecognizerContext* context, const std::u16string& text, const std::string& font, int size) : ctx(context) {
    testsupport::TextLineOptions o;
    o.font = font;
    o.pixelSize = size;
    o.pageOrientation = true;
    const testsupport::RenderedTextLine r = testsupport::RenderTextLine(text, o);
    // Starts as paper with five rows more than the rendered picture; the loop after it fills just
    // the picture's own rows.
    pixels.assign(static_cast<size_t>(r.cols) * (r.rows + 5), 255);
    // Grey below 128 becomes ink: 127 gives 0, 128 gives 255.
    for (int i = 0; i < r.cols * r.rows; ++i) pixels[i] = r.grey[i] < 128 ? 0 : 255;
    RecognizerContext& c = *ctx;
    for (int i = 0; i < kTextBlockSlots; ++i) c.blocks[i] = &c.blockRecords[i];
    TextBlock* b = c.blocks[0];
    b->pixels = pixels.data();
    b->x0 = 0;
    b->y0 = 0;
    // Block edges lie one past the image size, as a block of 100 columns placed at 10 ends at 111.
    b->x1 = static_cast<int16_t>(r.cols + 1);
    b->y1 = static_cast<int16_t>(r.rows + 1);
    b->angle = 0;
    c.blockCount = 1;
    c.cells = cells.data();
    c.cellCount = 0;
    c.glyphImage.pixels = glyph.data();
    for (const testsupport::CharBox& box : r.chars) {
      CharCell& cell = cells[c.cellCount++];
      // Cell edges lie one pixel outside the letter on each side, so the ink is strictly between
      // them.
      cell.x0 = static_cast<int16_t>(box.x0 - 1);
      cell.x1 = static_cast<int16_t>(box.x1 + 1);
      cell.y0 = static_cast<int16_t>(box.y0 - 1);
      cell.y1 = static_cast<int16_t>(box.y1 + 1);
    }
    // Reading starts once the block, the glyph buffer and all the cells are in place, since
    // ReadCell gets them through the context.
    for (int i = 0; i < c.cellCount; ++i) ReadCell(ctx, &cells[i], 0);
  }

  // Cell i cut into two touching cells at its column cut, both read.
  void Cut(int i, int cut) {
    // Moves the later cells up from the end so that none is overwritten before it is copied: with
    // 5 cells and i = 1, cell 4 goes to 5, then 3 to 4, then 2 to 3. There must be room for one
    // more cell in the array.
    for (int k = ctx->cellCount; k > i + 1; --k) cells[k] = cells[k - 1];
    ++ctx->cellCount;
    // The right half starts as a copy to keep the row limits; both halves then share the column
    // cut as an edge, and the copied reading is replaced by the two reads below.
    cells[i + 1] = cells[i];
    cells[i].x1 = static_cast<int16_t>(cut);
    cells[i + 1].x0 = static_cast<int16_t>(cut);
    ReadCell(ctx, &cells[i], 0);
    ReadCell(ctx, &cells[i + 1], 0);
  }

  // Joins the best reading of each cell, leaving out empty codes and blanks, so the text can be
  // shorter than the cell count. Codes beyond ASCII all become '?', and two such readings can't be
  // told apart.
  std::string Text() const {
    std::string s;
    for (int i = 0; i < ctx->cellCount; ++i) {
      const uint16_t code = cells[i].code[0];
      if (code != 0 && code != u' ') s += code < 0x80 ? static_cast<char>(code) : '?';
    }
    return s;
  }
};

// Returns the first installed Latin face whose path contains the given text, or an empty string,
// which the callers take as a reason to skip the case.
std::string Face(const char* file) {
  for (const std::string& f : testsupport::AllLatinFaces()) {
    if (f.find(file) != std::string::npos) return f;
  }
  return "";
}

TEST(JoinBrokenStemLetters, LetterCutAtItsArchIsJoined) {
  Model m;
  ASSERT_TRUE(m.ok);
  if (m.context->charModel.finePrototypeTotal < kTrainedFinePrototypes) GTEST_SKIP() << "no trained glyph classifier";
  struct Case {
    const char16_t* text;
    const char* face;
    int letter;  // the cell cut
  };
  const Case cases[] = {
      {u"Thorn", "LiberationSerif-Regular", 1}, {u"Thorn", "FreeSerif.ttf", 1},
      {u"Dunes", "LiberationSerif-Regular", 1}, {u"Dunes", "FreeSerif.ttf", 1},
      {u"Bench", "LiberationSerif-Regular", 4}, {u"Omen", "FreeSerif.ttf", 3},
  };
  int joined = 0;
  for (const Case& c : cases) {
    const std::string font = Face(c.face);
    if (font.empty() || !testsupport::FontAvailable(font)) continue;
    for (int size : {20, 28}) {
      Word w(m.context.get(), c.text, font, size);
      // Copied by value, because Cut overwrites this cell and the cut column is worked out from
      // the whole letter.
      const CharCell whole = w.cells[c.letter];
      const std::string read = w.Text();
      // Cuts two fifths of the way across: a cell from 20 to 40 is cut at column 28.
      w.Cut(c.letter, whole.x0 + (whole.x1 - whole.x0) * 2 / 5);
      const std::string cut = w.Text();
      const int joins = JoinBrokenStemLetters(m.context.get(), 0, m.context->cellCount);
      std::printf("%s %d: read %s, cut %s, joined %s\n", c.face, size, read.c_str(), cut.c_str(), w.Text().c_str());
      // A join gives back the letter read before the cut, and nothing else moves.
      if (joins > 0) {
        // A cut that isn't joined is accepted for a single face and size, but a join that is made
        // has to restore the exact reading.
        EXPECT_EQ(w.Text(), read) << c.face << " " << size;
      }
      joined += joins;
    }
  }
  // One join over all faces and sizes is enough, which needs at least one of the listed faces to
  // be present.
  EXPECT_GE(joined, 1);
}

TEST(JoinBrokenStemLetters, TouchingLettersOfTheirOwnStayApart) {
  Model m;
  ASSERT_TRUE(m.ok);
  if (m.context->charModel.finePrototypeTotal < kTrainedFinePrototypes) GTEST_SKIP() << "no trained glyph classifier";
  struct Case {
    const char16_t* text;
    const char* face;
    int left;  // the cell whose right neighbour is moved to touch it
  };
  const Case cases[] = {
      {u"Hills", "LiberationSerif-Regular", 2}, {u"Hills", "FreeSerif.ttf", 2},
      {u"Bright", "LiberationSerif-Regular", 1}, {u"Bright", "FreeSerif.ttf", 1},
      {u"Little", "LiberationSerif-Regular", 2}, {u"Little", "FreeSerif.ttf", 2},
      {u"Rift", "DejaVuSerif.ttf", 2}, {u"Ellis", "DejaVuSerif.ttf", 1},
  };
  for (const Case& c : cases) {
    const std::string font = Face(c.face);
    if (font.empty() || !testsupport::FontAvailable(font)) continue;
    for (int size : {20, 28}) {
      Word w(m.context.get(), c.text, font, size);
      CharCell& a = w.cells[c.left];
      CharCell& b = w.cells[c.left + 1];
      // Both cells meet in the middle of the gap: edges 24 and 27 give 25. They touch as cut
      // halves do, although each holds a letter of its own.
      const int16_t mid = static_cast<int16_t>((a.x1 + b.x0) / 2);
      a.x1 = mid;
      b.x0 = mid;
      ReadCell(m.context.get(), &a, 0);
      ReadCell(m.context.get(), &b, 0);
      // Taken after the edges have moved, as the new cells may read differently from the rendered
      // word; the comparison is about what the join changes.
      const std::string read = w.Text();
      EXPECT_EQ(JoinBrokenStemLetters(m.context.get(), 0, m.context->cellCount), 0) << c.face << " " << size;
      EXPECT_EQ(w.Text(), read);
    }
  }
}

}  // namespace
}  // namespace engine
