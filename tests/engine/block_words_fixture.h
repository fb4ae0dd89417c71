// Hand-built block parts for the regrouping, line-correction, block-text and
// orientation tests: TextLines, TextWords and WordPieces taken from the
// LineSet's piece pool as line finding leaves them, one cell and one
// character box per code unit, the line table as the first pass leaves it,
// and optionally a binary block image to cut cells from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/layout_records.h"

namespace testsupport {

// The layout of one TextWord: cells of width w, gap columns apart inside a
// piece; pieceGaps[k] columns between piece k and k + 1 (pieceGap when not
// given).
struct WordLayout {
  int x = 0;
  int y0 = 100;
  int y1 = 130;
  int w = 20;
  int gap = 2;
  int pieceGap = 20;
  std::vector<int> pieceGaps = {};
  int conf = 90;
  int cjk = 0;
  int hint = 13;
  int height = -1;  // lineCharHeight; -1: y1 - y0
};

class BlockWords {
 public:
  BlockWords() : context_(std::make_unique<engine::RecognizerStorage>()) {
    cells_.resize(engine::kMaxCharCells);
    words_.resize(engine::kTextWordSlots);
    pool_.resize(engine::kWordPiecePool);
    lines_.resize(engine::kTextLineSlots);
    boxes_.resize(engine::kLineBoxSlots);
    context_->cells = cells_.data();
    context_->lineSet.words = words_.data();
    context_->lineSet.piecePool = pool_.data();
    context_->lineSet.nextPiece = pool_.data();
    context_->lineSet.acceptedBoxes = boxes_.data();
    for (int i = 0; i < engine::kTextBlockSlots; ++i) context_->blocks[i] = &context_->blockRecords[i];
    engine::InitFieldKeywords(context_.get());
  }

  engine::RecognizerContext* context() { return context_.get(); }
  engine::CharCell* cells() { return cells_.data(); }
  engine::CharCell& cell(int i) { return cells_[i]; }
  engine::TextWord* word(int n) { return &words_[n]; }
  engine::TextLine* line(int n) { return &lines_[n]; }
  engine::WordPiece* pool() { return pool_.data(); }

  // Starts a new TextLine.
  void Line() {
    const int n = context_->textLineCount;
    lines_[n] = engine::TextLine{};
    context_->textLines[n] = &lines_[n];
    context_->textLineCount = n + 1;
  }

  // Adds a TextWord to the current line (one piece per run of units between
  // spaces) and returns its entry index.
  int Word(const std::u16string& text, const WordLayout& at) {
    if (context_->textLineCount == 0) Line();
    engine::TextLine* line = context_->textLines[context_->textLineCount - 1];
    engine::LineSet& set = context_->lineSet;
    engine::TextWord* word = &words_[set.wordCount++];
    *word = engine::TextWord{};
    word->fieldHint = at.hint;
    line->words[line->wordCount++] = word;
    engine::LineTable& table = context_->lineTable;
    const int entry = table.lineCount++;
    table.lineStart[entry] = context_->cellCount;
    table.lineCharHeight[entry] = at.height >= 0 ? at.height : at.y1 - at.y0;
    table.lineIsCjk[entry] = at.cjk;
    engine::WordPiece* piece = nullptr;
    int x = at.x;
    int boundary = 0;
    for (char16_t u : text) {
      if (u == u' ') {
        if (piece != nullptr) {
          const int g = boundary < static_cast<int>(at.pieceGaps.size()) ? at.pieceGaps[boundary] : at.pieceGap;
          x += g - at.gap;
          ++boundary;
        }
        piece = nullptr;
        continue;
      }
      if (piece == nullptr) {
        if (set.piecesUsed >= engine::kWordPiecePool) break;  // the pool is full
        piece = set.nextPiece++;
        ++set.piecesUsed;
        *piece = engine::WordPiece{};
        piece->firstCell = context_->cellCount;
        piece->x0 = static_cast<int16_t>(x);
        piece->y0 = static_cast<int16_t>(at.y0);
        piece->y1 = static_cast<int16_t>(at.y1);
        word->pieces[word->pieceCount++] = piece;
      }
      if (context_->cellCount >= engine::kMaxCharCells || boxCount_ >= engine::kLineBoxSlots) break;
      engine::CharCell& c = cells_[context_->cellCount++];
      c = engine::CharCell{};
      c.code[0] = static_cast<uint16_t>(u);
      c.count = 1;
      c.confidence = static_cast<uint16_t>(at.conf);
      c.x0 = static_cast<int16_t>(x);
      c.x1 = static_cast<int16_t>(x + at.w);
      c.y0 = static_cast<int16_t>(at.y0);
      c.y1 = static_cast<int16_t>(at.y1);
      engine::TextBox& box = boxes_[boxCount_++];
      box = engine::TextBox{c.x0, c.x1, c.y0, c.y1};
      if (piece->charCount < engine::kBoxesPerPiece) piece->charBoxes[piece->charCount] = &box;
      ++piece->charCount;
      piece->x1 = c.x1;
      x += at.w + at.gap;
    }
    word->x0 = static_cast<int16_t>(at.x);
    word->x1 = static_cast<int16_t>(x - at.gap);
    word->y0 = static_cast<int16_t>(at.y0);
    word->y1 = static_cast<int16_t>(at.y1);
    if (line->wordCount == 1) {
      line->x0 = word->x0;
      line->x1 = word->x1;
      line->y0 = word->y0;
      line->y1 = word->y1;
    } else {
      line->x0 = std::min(line->x0, word->x0);
      line->x1 = std::max(line->x1, word->x1);
      line->y0 = std::min(line->y0, word->y0);
      line->y1 = std::max(line->y1, word->y1);
    }
    table.lineStart[entry + 1] = context_->cellCount;
    return entry;
  }

  // A white binary block image covering the region x0 .. x1, y0 .. y1
  // (exclusive box), made block 0 of the block list.
  void Block(int x0, int x1, int y0, int y1) {
    const int w = x1 - x0 - 1;
    const int h = y1 - y0 - 1;
    image_.assign(static_cast<size_t>(w) * h, 255);
    engine::TextBlock& b = context_->blockRecords[0];
    b = engine::TextBlock{};
    b.pixels = image_.data();
    b.x0 = static_cast<int16_t>(x0);
    b.x1 = static_cast<int16_t>(x1);
    b.y0 = static_cast<int16_t>(y0);
    b.y1 = static_cast<int16_t>(y1);
    context_->blocks[0] = &b;
    context_->blockCount = 1;
  }
  // Ink in the block image at region columns x0 .. x1 - 1, rows y0 .. y1 - 1.
  void Ink(int x0, int x1, int y0, int y1) {
    const engine::TextBlock& b = context_->blockRecords[0];
    const int w = b.x1 - b.x0 - 1;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) image_[static_cast<size_t>(y - b.y0) * w + (x - b.x0)] = 0;
    }
  }

  // The first codes of cells first .. end - 1 (deleted cells as '~').
  std::u16string Text(int first, int end) const {
    std::u16string s;
    for (int i = first; i < end; ++i) s += cells_[i].code[0] == 0 ? u'~' : static_cast<char16_t>(cells_[i].code[0]);
    return s;
  }
  // The texts of word's pieces.
  std::vector<std::u16string> Pieces(const engine::TextWord* word) const {
    std::vector<std::u16string> out;
    for (int p = 0; p < word->pieceCount; ++p) {
      const engine::WordPiece* piece = word->pieces[p];
      out.push_back(Text(piece->firstCell, piece->firstCell + piece->charCount));
    }
    return out;
  }
  // The block text as a string.
  std::u16string BlockText() const {
    return std::u16string(reinterpret_cast<const char16_t*>(context_->blockText),
                          static_cast<size_t>(context_->blockTextLength));
  }

 private:
  std::unique_ptr<engine::RecognizerStorage> context_;
  std::vector<engine::CharCell> cells_;
  std::vector<engine::TextWord> words_;
  std::vector<engine::WordPiece> pool_;
  std::vector<engine::TextLine> lines_;
  std::vector<engine::TextBox> boxes_;
  std::vector<uint8_t> image_;
  int boxCount_ = 0;
};

}  // namespace testsupport
