// Rendered Latin card lines (labelled phone numbers, e-mail and web
// addresses, names and titles) read with the compiled-in model: every
// character box is read by the cell classifier as the first pass reads it,
// then the Latin repairs run (word characters by height, re-segmentation,
// label typing, phone and Latin entry corrections, e-mail and web rebuild).
// The characters right before and after the repairs are printed; the check is
// the floor the repairs must reach with a trained model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/latin_line_fix.h"
#include "engine/recognition/latin_resegment.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/phone_numbers.h"
#include "tests/support/card_fonts.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// Glyph prototypes a model needs before Latin lines can be read at all.
constexpr int kTrainedFinePrototypes = 60;

// Owns the model for the whole test. ok turns true only when each loading step has returned 1, so
// a failed step leaves the object half built but destructible. The loaders get pointers into
// image, arena and context, so these must live as long as any line is being read.
struct LoadedModel {
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  std::vector<uint32_t> image;
  // Held as 64-bit words so that the byte pointer later passed to LoadLanguageModels is aligned to
  // 8.
  std::vector<uint64_t> arena = std::vector<uint64_t>(kModelArenaBytes / 8);
  ModelArena* holder = nullptr;
  bool ok = false;
  LoadedModel() {
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int na = 0, nb = 0, n = 0;
    if (SplitModelRegion(ModelRegionData(), ModelRegionLength(), &a, &na, &b, &nb) != 1) return;
    // Rounds the byte count up to whole 32-bit words: na = 10 gives 3 words, room for 12 bytes.
    // The word type also gives the descrambled bytes an alignment of 4.
    image.resize((static_cast<size_t>(na) + 3) / 4);
    uint8_t* plain = reinterpret_cast<uint8_t*>(image.data());
    if (DescrambleModel(plain, a, na, &n, kModelCipherPeriod) != 1) return;
    if (LoadCharModel(&context->charModel, plain, n) != 1) return;
    context->charModelRef = &context->charModel;
    if (LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), kModelArenaBytes, b, nb) != 1) return;
    PublishCharModel(holder);
    InitFieldKeywords(context.get());
    ok = true;
  }
  // The body runs before the members are destroyed, so the holder is released while the arena
  // handed to its loader still exists. The null test covers a constructor that returned before
  // holder was set.
  ~LoadedModel() {
    if (holder != nullptr) ReleaseLanguageModels(holder);
  }
};

// Counts the fewest insertions, deletions and substitutions that turn a into b, keeping one row of
// the table instead of all of it. Reading "Te1" for "Tel" costs 1, and an empty a costs the length
// of b.
int EditDistance16(const std::u16string& a, const std::u16string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    // diag keeps the previous row's value at j - 1, which the loop is about to overwrite. Without
    // it a substitution would be priced from the current row.
    int diag = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// One rendered line set up as a block of one TextLine and TextWord whose
// pieces are the line's space-separated runs.
struct LineBlock {
  RecognizerContext* ctx;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> glyph = std::vector<uint8_t>(kGlyphImageBytes);
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCharCells);
  std::vector<TextWord> words = std::vector<TextWord>(kTextWordSlots);
  std::vector<WordPiece> pieces = std::vector<WordPiece>(kWordPiecePool);
  TextLine line{};
  std::u16string truth;  // the text without spaces

  // Builds by hand what the repairs expect from page layout: pixels, one cell per printed
  // character, pieces, and a line table with one line. The context receives pointers into this
  // object, its line member included, so the block must not be copied or moved while in use, and
  // the context's block data is valid only until it is destroyed.
  LineBlock(RecognizerContext* context, const std::u16string& text, const std::string& font) : ctx(context) {
    testsupport::TextLineOptions o;
    o.font = font;
    o.pixelSize = 40;
    o.pageOrientation = true;
    const testsupport::RenderedTextLine r = testsupport::RenderTextLine(text, o);
    // The sheet starts white and has five rows more than the rendering, which stay white below the
    // text. Grey values under 128 become 0 and the others 255, so the readers see two levels only.
    pixels.assign(static_cast<size_t>(r.cols) * (r.rows + 5), 255);
    for (int i = 0; i < r.cols * r.rows; ++i) pixels[i] = r.grey[i] < 128 ? 0 : 255;
    RecognizerContext& c = *ctx;
    for (int i = 0; i < kTextBlockSlots; ++i) c.blocks[i] = &c.blockRecords[i];
    TextBlock* b = c.blocks[0];
    b->pixels = pixels.data();
    b->x0 = 0;
    b->y0 = 0;
    b->x1 = static_cast<int16_t>(r.cols + 1);
    b->y1 = static_cast<int16_t>(r.rows + 1);
    b->angle = 0;
    c.blockCount = 1;
    c.cells = cells.data();
    c.cellCount = 0;
    c.glyphImage.pixels = glyph.data();
    c.lineSet.words = words.data();
    c.lineSet.wordCount = 1;
    c.textLines[0] = &line;
    c.textLineCount = 1;
    TextWord& w = words[0];
    w.fieldHint = kNoFieldHint;
    line.words[0] = &w;
    line.wordCount = 1;
    // k counts boxes, not characters of text, because blanks take no box. "Tel: +86 10 8888 6666"
    // gives 17 cells in pieces of 4, 3, 2, 4 and 4.
    size_t k = 0;
    WordPiece* piece = nullptr;
    int height = 0;
    // A start value beyond the line's coordinates, so that the first cell's left and top edges
    // replace it in the minimum.
    w.x0 = w.y0 = 32000;
    for (char16_t ch : text) {
      if (ch == u' ') {
        piece = nullptr;
        continue;
      }
      // When the boxes run out, the rest of the text is left out of truth as well, so the error
      // count covers only characters that have a cell.
      if (k >= r.chars.size()) break;
      const testsupport::CharBox& box = r.chars[k++];
      // Opened by the first character after a blank, not by the blank itself, so several blanks in
      // a row make no empty piece.
      if (piece == nullptr) {
        piece = &pieces[w.pieceCount];
        piece->firstCell = c.cellCount;
        piece->x0 = static_cast<int16_t>(box.x0 - 1);
        piece->y0 = 32000;
        w.pieces[w.pieceCount++] = piece;
      }
      CharCell& cell = cells[c.cellCount++];
      // Cell edges lie one pixel outside the box on each side. A box from row 10 to row 37 becomes
      // a cell from 9 to 38, and the height taken below, 38 - 9 - 1, is again its 28 rows.
      cell.x0 = static_cast<int16_t>(box.x0 - 1);
      cell.x1 = static_cast<int16_t>(box.x1 + 1);
      cell.y0 = static_cast<int16_t>(box.y0 - 1);
      cell.y1 = static_cast<int16_t>(box.y1 + 1);
      ++piece->charCount;
      piece->x1 = cell.x1;
      piece->y0 = std::min(piece->y0, cell.y0);
      piece->y1 = std::max(piece->y1, cell.y1);
      w.x0 = std::min(w.x0, cell.x0);
      w.x1 = std::max(w.x1, cell.x1);
      w.y0 = std::min(w.y0, cell.y0);
      w.y1 = std::max(w.y1, cell.y1);
      height = std::max(height, cell.y1 - cell.y0 - 1);
      truth += ch;
    }
    LineTable& t = c.lineTable;
    // Line starts are half-open: line g owns the cells from lineStart[g] up to but not including
    // lineStart[g + 1].
    t.lineStart[0] = 0;
    t.lineStart[1] = c.cellCount;
    t.lineCharHeight[0] = height;
    t.lineIsCjk[0] = 0;
    t.lineCount = 1;
    t.curLine = 0;
  }

  void FirstPass() {
    for (int i = 0; i < ctx->cellCount; ++i) ReadCell(ctx, &cells[i], 0);
  }

  // The repairs of a Latin block, in the order the block pass runs them.
  void Repairs() {
    // Both steps work on the whole block and come before the loop, which reads the word and piece
    // counts only afterwards. The cell ranges are then recounted from the pieces instead of being
    // taken from the constructor's line table.
    CorrectLatinWordChars(ctx);
    ResegmentLatinWords(ctx);
    LineTable& t = ctx->lineTable;
    int start = 0;
    for (int g = 0; g < line.wordCount; ++g) {
      TextWord* w = line.words[g];
      int end = start;
      for (int p = 0; p < w->pieceCount; ++p) end += w->pieces[p]->charCount;
      t.curLine = g;
      t.lineStart[g] = start;
      t.lineStart[g + 1] = end;
      if (w->fieldHint == kNoFieldHint) TypeLineByLabel(ctx, w, g);
      // Read after the label typing, so that a type just found there already steers the choice
      // below.
      const int hint = w->fieldHint;
      // Five hints go to the phone repair whatever the cells hold. A word with another hint, or
      // none, gets there only if its cells look like a number, and hint 11 rules even that out.
      const bool phone = hint == 3 || hint == 4 || hint == 5 || hint == 6 || hint == 12 ||
                         (hint != 11 && IsNumberLikeRun(ctx->cells, start, end, t.lineCharHeight[g]));
      if (phone) {
        FixPhoneLine(ctx, w, start, end);
      } else {
        LatinEntryFindings found{-1, -1, 0};
        CorrectLatinEntry(ctx, w, start, &found);
        // The positions are compared with this word's own cell range, and the initial -1 falls
        // outside every range. Hint 8 asks for the rebuild even when neither position was found.
        const bool inside = (found.atPos >= start && found.atPos < end) || (found.webPos >= start && found.webPos < end);
        if (inside || hint == 8) {
          RebuildMailWebText(ctx, start, &end, found.webPos, found.atPos);
        } else if (found.confident >= 3) {
          FixSlashAndCross(ctx, w, start);
        }
      }
      // The rebuild receives the address of end, so the next word starts from whatever end it
      // leaves, not from the count made above.
      start = end;
    }
  }

  // Joins the readings without blanks, to match truth. An unread cell adds nothing and so costs a
  // deletion in the edit distance.
  std::u16string Text() {
    std::u16string s;
    for (int i = 0; i < ctx->cellCount; ++i) {
      const CharCell& c = cells[i];
      if (c.code[0] == 0 || c.code[0] == u' ') continue;
      // A zero confidence drops a code below 256 unless it is a thin stroke; codes from 256 up are
      // kept at any confidence.
      if (c.confidence == 0 && c.code[0] < 256 && !IsThinStrokeChar(c.code[0])) continue;
      s += static_cast<char16_t>(c.code[0]);
    }
    return s;
  }
};

// Folds A to Z only. Comparing folded texts leaves out mistakes of case alone, such as "o" read
// for "O", so the two totals show how many errors are of that kind.
std::u16string Lower(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return s;
}

// Gives one byte per UTF-16 unit, so the padded columns of the printed table stay aligned when a
// reading holds other characters.
std::string AsciiOrQuery(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(LatinLinesWithModel, RepairsReadRenderedCardLines) {
  LoadedModel m;
  ASSERT_TRUE(m.ok);
  // A model that fails to load is a failure, but one that loads with fewer than 60 prototypes
  // skips the test, since its readings would say nothing about the repairs.
  if (m.context->charModel.finePrototypeTotal < kTrainedFinePrototypes) GTEST_SKIP() << "no trained glyph classifier";
  const std::u16string lines[] = {
      u"Tel: +86 10 8888 6666",   u"Fax: 010-6543 2100",      u"Mobile: +1 617 555 0199",
      u"wang.wei@example.com",    u"www.example.com",         u"E-mail: info@company.net",
      u"John Smith",              u"Sales Manager",           u"Phone: (021) 5566 7788",
      u"Web: www.cardscan.org",   u"Senior Software Engineer", u"Robert Brown",
  };
  std::vector<std::string> fonts = testsupport::TrainingLatinFonts();
  // At most two training fonts are kept and the held-out one goes last, which the printed heading
  // relies on.
  if (fonts.size() > 2) fonts.resize(2);
  fonts.push_back(testsupport::HeldOutFont());
  int total = 0, errorsBefore = 0, errorsAfter = 0, foldedBefore = 0, foldedAfter = 0;
  for (const std::string& font : fonts) {
    int fontTotal = 0, fontErrors = 0;
    for (const std::u16string& text : lines) {
      std::memset(static_cast<void*>(&m.context->cellCount), 0, sizeof m.context->cellCount);
      LineBlock block(m.context.get(), text, font);
      block.FirstPass();
      // Must be taken before Repairs, which works on the same cells and leaves no copy of the
      // first reading.
      const std::u16string before = block.Text();
      block.Repairs();
      const std::u16string after = block.Text();
      total += static_cast<int>(block.truth.size());
      errorsBefore += EditDistance16(before, block.truth);
      errorsAfter += EditDistance16(after, block.truth);
      foldedBefore += EditDistance16(Lower(before), Lower(block.truth));
      foldedAfter += EditDistance16(Lower(after), Lower(block.truth));
      fontTotal += static_cast<int>(block.truth.size());
      fontErrors += EditDistance16(after, block.truth);
      std::printf("%-30s | %-30s | %s\n", AsciiOrQuery(block.truth).c_str(), AsciiOrQuery(before).c_str(), AsciiOrQuery(after).c_str());
    }
    std::printf("font %s: %.1f%% right after the repairs\n", font.c_str(), 100.0 * (fontTotal - fontErrors) / fontTotal);
  }
  // Captures total by value, so it has to be defined after the loops. With 200 characters, 10
  // errors give 95.0; extra characters count as errors too, so the result can fall below 0.
  const auto percent = [total](int errors) { return 100.0 * (total - errors) / total; };
  std::printf("characters right (%d characters, %zu fonts, the last held out of training):\n", total, fonts.size());
  std::printf("  exact:        first reading %.1f%%, after the Latin repairs %.1f%%\n", percent(errorsBefore),
              percent(errorsAfter));
  std::printf("  case folded:  first reading %.1f%%, after the Latin repairs %.1f%%\n", percent(foldedBefore),
              percent(foldedAfter));
  // The repairs must not make a trained model's readings worse.
  EXPECT_LE(errorsAfter, errorsBefore);
  EXPECT_LE(foldedAfter, foldedBefore);
}

}  // namespace
}  // namespace engine
