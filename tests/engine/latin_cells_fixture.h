// Hand-built Latin line entries for the Latin repair tests: a context with a
// cell array, TextLines, TextWords and WordPieces whose cells are laid out
// from text, one cell per code unit, with the line table filled as the first
// pass leaves it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/recognizer_storage.h"

namespace testsupport {

class LatinCells {
 public:
  LatinCells() : context_(std::make_unique<engine::RecognizerStorage>()) {
    cells_.resize(engine::kMaxCharCells);
    words_.resize(engine::kTextWordSlots);
    pieces_.resize(engine::kWordPiecePool);
    lines_.resize(engine::kTextLineSlots);
    context_->cells = cells_.data();
    context_->lineSet.words = words_.data();
    for (int i = 0; i < engine::kTextBlockSlots; ++i) context_->blocks[i] = &context_->blockRecords[i];
    engine::InitFieldKeywords(context_.get());
  }

  engine::RecognizerContext* context() { return context_.get(); }
  engine::CharCell* cells() { return cells_.data(); }
  engine::CharCell& cell(int i) { return cells_[i]; }
  engine::TextWord* word(int n) { return &words_[n]; }

  // Starts a new TextLine.
  void Line() {
    const int n = context_->textLineCount;
    lines_[n] = engine::TextLine{};
    context_->textLines[n] = &lines_[n];
    context_->textLineCount = n + 1;
  }

  // Adds a TextWord (one line entry) to the current line: a piece per run of
  // units between spaces, each unit a cell w columns wide (gap columns apart,
  // pieceGap between pieces) with rows y0 .. y1, confidence conf. Returns the
  // entry index.
  int Word(const std::u16string& text, int x, int y0 = 100, int y1 = 130, int w = 20, int gap = 2,
           int pieceGap = 20, int conf = 90, int cjk = 0) {
    if (context_->textLineCount == 0) Line();
    engine::TextLine* line = context_->textLines[context_->textLineCount - 1];
    engine::TextWord* word = &words_[context_->lineSet.wordCount++];
    *word = engine::TextWord{};
    word->fieldHint = engine::kNoFieldHint;
    line->words[line->wordCount++] = word;
    engine::LineTable& table = context_->lineTable;
    const int entry = table.lineCount++;
    table.lineStart[entry] = context_->cellCount;
    table.lineCharHeight[entry] = y1 - y0 - 1;
    table.lineIsCjk[entry] = cjk;
    engine::WordPiece* piece = nullptr;
    int at = x;
    word->x0 = static_cast<int16_t>(x);
    word->y0 = static_cast<int16_t>(y0);
    word->y1 = static_cast<int16_t>(y1);
    for (size_t k = 0; k < text.size(); ++k) {
      if (text[k] == u' ') {
        piece = nullptr;
        at += pieceGap - gap;
        continue;
      }
      if (piece == nullptr) {
        piece = &pieces_[piecesUsed_++];
        *piece = engine::WordPiece{};
        piece->firstCell = context_->cellCount;
        piece->x0 = static_cast<int16_t>(at);
        piece->y0 = static_cast<int16_t>(y0);
        piece->y1 = static_cast<int16_t>(y1);
        word->pieces[word->pieceCount++] = piece;
      }
      engine::CharCell& c = cells_[context_->cellCount++];
      c = engine::CharCell{};
      c.code[0] = static_cast<uint16_t>(text[k]);
      c.count = 1;
      c.confidence = static_cast<uint16_t>(conf);
      c.x0 = static_cast<int16_t>(at);
      c.x1 = static_cast<int16_t>(at + w);
      c.y0 = static_cast<int16_t>(y0);
      c.y1 = static_cast<int16_t>(y1);
      ++piece->charCount;
      piece->x1 = c.x1;
      at += w + gap;
    }
    word->x1 = static_cast<int16_t>(at - gap);
    table.lineStart[entry + 1] = context_->cellCount;
    table.curLine = entry;
    return entry;
  }

  // The first codes of cells first .. end - 1 (deleted cells as '~').
  std::u16string Text(int first, int end) const {
    std::u16string s;
    for (int i = first; i < end; ++i) s += cells_[i].code[0] == 0 ? u'~' : static_cast<char16_t>(cells_[i].code[0]);
    return s;
  }
  std::u16string Text() const { return Text(0, context_->cellCount); }

 private:
  std::unique_ptr<engine::RecognizerStorage> context_;
  std::vector<engine::CharCell> cells_;
  std::vector<engine::TextWord> words_;
  std::vector<engine::WordPiece> pieces_;
  std::vector<engine::TextLine> lines_;
  int piecesUsed_ = 0;
};

// UTF-8 of a UTF-16 string for messages.
inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace testsupport
