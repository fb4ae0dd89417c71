// Hand-built block parts for the field classification tests.

#include "tests/support/block_part_builder.h"

#include <algorithm>
#include <cstring>

#include "engine/fields/recognizer_storage.h"

namespace testsupport {

BlockPartBuilder::BlockPartBuilder()
    : context_(std::make_unique<engine::RecognizerStorage>()),
      result_(std::make_unique<engine::RecognitionResult>()) {}

// A line that gets no words still counts: Build gives it a record with wordCount 0 and an all-zero
// box, and puts no newline in the block text for it.
BlockPartBuilder& BlockPartBuilder::Line() {
  lines_.emplace_back();
  return *this;
}

// The specs are only stored here. Boxes, pieces and text come into being in Build, so words added
// after a Build need another one to show up in the context.
BlockPartBuilder& BlockPartBuilder::Word(const WordSpec& word) {
  if (lines_.empty()) Line();
  lines_.back().push_back(word);
  return *this;
}

// Leaves cjk, size and score at their WordSpec defaults: the flag follows from the text, the
// character size from the box height, and the score is 90. Use the WordSpec overload to set them.
BlockPartBuilder& BlockPartBuilder::Word(const std::u16string& text, int x0, int y0, int x1, int y1, int hint) {
  WordSpec s;
  s.text = text;
  s.x0 = x0;
  s.y0 = y0;
  s.x1 = x1;
  s.y1 = y1;
  s.hint = hint;
  return Word(s);
}

// The arguments come corner by corner, while TextBox takes both x values before both y values,
// hence the changed order below. The region reaches the context at the next Build.
BlockPartBuilder& BlockPartBuilder::Region(int x0, int y0, int x1, int y1) {
  region_ = engine::TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                            static_cast<int16_t>(y1)};
  return *this;
}

BlockPartBuilder& BlockPartBuilder::MostlyChinese(bool on) {
  mostlyChinese_ = on;
  return *this;
}

namespace {

// Cuts at U+0020 alone and drops empty pieces, so leading, trailing and doubled spaces add
// nothing: "A  B " gives "A" and "B". Build calls it once to count the pieces and once to fill
// them, and both passes must agree.
std::vector<std::u16string> SplitPieces(const std::u16string& text) {
  std::vector<std::u16string> out;
  std::u16string cur;
  for (char16_t c : text) {
    if (c == u' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

// Turns the stored lines into records the context points to. The records stay owned by this
// builder, so the returned context is good only as long as the builder lives, and word() has
// nothing to index before the first call.
engine::RecognizerContext* BlockPartBuilder::Build() {
  engine::RecognizerContext* ctx = context_.get();
  engine::RecognitionResult* r = result_.get();
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // Zeroing would leave code 0 in each slot; 13 is the undecided code, the same value WordSpec
  // uses as its default hint.
  for (int i = 0; i < engine::kResultSlots; ++i) r->FieldCode[i] = 13;
  ctx->result = r;
  ctx->region = region_;
  ctx->blockHasCjk = mostlyChinese_ ? 1 : 0;

  // The totals are taken first because the loop below hands out pointers into the three vectors.
  // Growing a vector while filling it could move its elements and leave those pointers dangling.
  size_t wordTotal = 0, pieceTotal = 0;
  for (const auto& l : lines_) {
    wordTotal += l.size();
    for (const auto& w : l) pieceTotal += SplitPieces(w.text).size();
  }
  lineRecords_.assign(lines_.size(), engine::TextLine{});
  words_.assign(wordTotal, engine::TextWord{});
  pieces_.assign(pieceTotal, engine::WordPiece{});

  std::memset(ctx->blockText, 0, sizeof ctx->blockText);
  std::memset(ctx->blockCharInfo, 0, sizeof ctx->blockCharInfo);
  for (auto& b : ctx->blockCharBox) b = engine::TextBox{-1, -1, -1, -1};

  // Three running positions over the whole block: p counts text units, k words and pi pieces. None
  // restarts at a new line, unlike j, which is the word's place in its line.
  int p = 0, k = 0, pi = 0;
  auto put = [&](char16_t c, uint8_t score, engine::TextBox box) {
    // Keeps the last unit free for the terminating 0 written at the end. Once the text is full,
    // further units are dropped and p stands still, so later words get the same start.
    if (p >= engine::kBlockTextUnits - 1) return;
    ctx->blockText[p] = static_cast<uint16_t>(c);
    ctx->blockCharInfo[p] = score;
    ctx->blockCharBox[p] = box;
    ++p;
  };
  for (size_t l = 0; l < lines_.size(); ++l) {
    engine::TextLine& line = lineRecords_[l];
    ctx->textLines[l] = &line;
    line.wordCount = static_cast<int>(lines_[l].size());
    for (size_t j = 0; j < lines_[l].size(); ++j, ++k) {
      const WordSpec& s = lines_[l][j];
      engine::TextWord& w = words_[k];
      line.words[j] = &w;
      w.x0 = static_cast<int16_t>(s.x0);
      w.x1 = static_cast<int16_t>(s.x1);
      w.y0 = static_cast<int16_t>(s.y0);
      w.y1 = static_cast<int16_t>(s.y1);
      w.fieldHint = s.hint;
      if (j == 0) {
        // The first word sets the line's box. Starting the min and max from the zeroed record
        // would stretch each line to the origin.
        line.x0 = w.x0, line.x1 = w.x1, line.y0 = w.y0, line.y1 = w.y1;
      } else {
        line.x0 = std::min(line.x0, w.x0), line.x1 = std::max(line.x1, w.x1);
        line.y0 = std::min(line.y0, w.y0), line.y1 = std::max(line.y1, w.y1);
      }
      bool cjk = false;
      // The test has no upper bound, so full-width forms count too: a word holding just "："
      // (U+FF1A) is flagged. A cjk of 0 or 1 in the spec overrules the text.
      for (char16_t c : s.text) cjk = cjk || c >= 0x4E00;
      if (s.cjk >= 0) cjk = s.cjk != 0;
      // The line table holds one entry per word, not per text line, so it is indexed by k.
      ctx->lineTable.lineStart[k] = p;
      ctx->lineTable.lineCharHeight[k] = s.size >= 0 ? s.size : s.y1 - s.y0;
      ctx->lineTable.lineIsCjk[k] = cjk ? 1 : 0;
      const auto parts = SplitPieces(s.text);
      int units = 0;
      for (const auto& part : parts) units += static_cast<int>(part.size());
      // Splits the box evenly over the units without the spaces, rounding down and at least 1
      // wide. A box from 0 to 100 with "AB CD" gives 4 units of 25: the pieces span 0 to 51 and 50
      // to 101, each ending where its last unit's box ends.
      const int cw = units > 0 ? std::max(1, (s.x1 - s.x0) / units) : 1;
      int u = 0;
      w.pieceCount = static_cast<int>(parts.size());
      for (size_t q = 0; q < parts.size(); ++q) {
        engine::WordPiece& piece = pieces_[pi++];
        w.pieces[q] = &piece;
        piece.charCount = static_cast<int>(parts[q].size());
        piece.x0 = static_cast<int16_t>(s.x0 + u * cw);
        for (char16_t c : parts[q]) {
          const int x0 = s.x0 + u * cw;
          put(c, s.score,
              engine::TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x0 + cw + 1), static_cast<int16_t>(s.y0),
                              static_cast<int16_t>(s.y1)});
          ++u;
        }
        piece.x1 = static_cast<int16_t>(s.x0 + u * cw + 1);
        piece.y0 = w.y0;
        piece.y1 = w.y1;
        // Each piece is followed by a space, the last one too, and the line's last word by a
        // newline as well. A one-word line "AB C" thus takes six units: A, B, space, C, space,
        // newline.
        put(u' ', 0, engine::TextBox{-1, -1, -1, -1});
      }
      if (j + 1 == lines_[l].size()) put(u'\n', 0, engine::TextBox{-1, -1, -1, -1});
    }
  }
  // One entry past the last word, holding the end of the text, so that word k runs from
  // lineStart[k] to lineStart[k + 1] for the last word as well.
  ctx->lineTable.lineStart[k] = p;
  ctx->lineTable.curLine = k;
  ctx->lineTable.lineCount = k;
  ctx->textLineCount = static_cast<int>(lines_.size());
  ctx->blockTextLength = p;
  ctx->blockText[p] = 0;
  return ctx;
}

std::u16string SlotText(const engine::RecognitionResult* r, int i) {
  std::u16string s;
  for (int k = 0; k < engine::kSlotTextUnits && r->text[i][k] != 0; ++k) s.push_back(static_cast<char16_t>(r->text[i][k]));
  return s;
}

// Writes no terminator and sets just the x of each unit's box. Units past the new text keep their
// old content, so start from a cleared slot.
void PutSlot(engine::RecognitionResult* r, int slot, const std::u16string& text, int code) {
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[slot][k] = text[k];
    r->charRect[slot][k].x = static_cast<int32_t>(10 * k);
  }
  r->FieldCode[slot] = code;
}

void FillBoxedSlots(engine::RecognitionResult* r, const std::vector<BoxedSlot>& lines) {
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  engine::ClearRecognitionResult(r);
  r->count = 3;  // slots 0 .. 2 are the name's
  for (const BoxedSlot& l : lines) {
    // The first entry lands in slot 3, which ApplyWithUnitBox relies on.
    const int i = r->count++;
    for (size_t k = 0; k < l.text.size(); ++k) {
      r->text[i][k] = l.text[k];
      r->charRect[i][k] = engine::SlotRect{l.rect.x + 10 * static_cast<int>(k), l.rect.y, 9, l.rect.h};
    }
    r->FieldCode[i] = l.code;
    r->rect[i] = l.rect;
  }
}

std::string TextsOfCode(const engine::RecognitionResult* r, int code) {
  std::string out;
  for (int i = 0; i < r->count; ++i) {
    if (r->FieldCode[i] != code || r->text[i][0] == 0) continue;
    out += (out.empty() ? "" : " | ") + Utf8(SlotText(r, i));
  }
  return out;
}

int AddStackedSlot(engine::RecognitionResult* r, const std::u16string& text, int code, int height) {
  const int i = r->count++;
  for (size_t k = 0; k < text.size(); ++k) r->text[i][k] = text[k];
  r->FieldCode[i] = code;
  r->rect[i] = engine::SlotRect{100, 100 * i, 400, height};
  return i;
}

std::string ApplyToFourthSlot(void (*rule)(engine::RecognitionResult*), const std::u16string& text, int code) {
  auto r = std::make_unique<engine::RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  engine::ClearRecognitionResult(r.get());
  r->count = 4;
  for (size_t k = 0; k < text.size(); ++k) r->text[3][k] = text[k];
  r->FieldCode[3] = code;
  rule(r.get());
  return Utf8(SlotText(r.get(), 3));
}

std::string ApplyWithUnitBox(void (*rule)(engine::RecognitionResult*), const std::u16string& text, int code,
                             engine::SlotRect slotBox, int unit, engine::SlotRect box) {
  auto r = std::make_unique<engine::RecognitionResult>();
  FillBoxedSlots(r.get(), {BoxedSlot{text, code, slotBox}});
  // Keeps the column FillBoxedSlots gave the unit, whatever x the caller passed: unit 2 of a slot
  // at x 100 stays at 120.
  box.x = r->charRect[3][unit].x;
  r->charRect[3][unit] = box;
  rule(r.get());
  return Utf8(SlotText(r.get(), 3));
}

// Encodes each UTF-16 unit by itself, without joining surrogate pairs. U+4E2D becomes E4 B8 AD.
std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    const unsigned u = c;
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

}  // namespace testsupport
