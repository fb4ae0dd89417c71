/*
 * Checks that neighbouring title pieces on one row are merged into the slot of the left piece.
 * Join turns a list of pieces into a recognition result, runs the merge on it and reads the slots
 * back as plain texts. The merge leaves the slot count as it was, so a piece that was taken over
 * shows up as an empty text in its old place.
 */
#include "engine/fields/second_pass/title_pieces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Piece {
  int code;
  std::u16string text;
  SlotRect rect;
};

// The texts of slots 3 on after JoinTitlePiecesOnOneRow, each piece a slot
// of its own with one box per unit.
std::vector<std::u16string> Join(const std::vector<Piece>& pieces) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t p = 0; p < pieces.size(); ++p) {
    const int i = static_cast<int>(p) + 3;
    const Piece& piece = pieces[p];
    for (size_t k = 0; k < piece.text.size(); ++k) {
      result->text[i][k] = piece.text[k];
      // Integer division spreads the piece evenly over its units: "Chai", 40 wide at x 100, gets
      // boxes 10 wide at 100, 110, 120 and 130. An empty text never enters this loop, so the
      // divisor is not zero.
      const int w = piece.rect.w / static_cast<int>(piece.text.size());
      result->charRect[i][k] = SlotRect{piece.rect.x + static_cast<int>(k) * w, piece.rect.y, w, piece.rect.h};
    }
    result->FieldCode[i] = piece.code;
    result->rect[i] = piece.rect;
    result->count = i + 1;
  }
  JoinTitlePiecesOnOneRow(result.get());
  std::vector<std::u16string> texts;
  for (int i = 3; i < result->count; ++i) {
    texts.emplace_back(reinterpret_cast<const char16_t*>(result->text[i]), static_cast<size_t>(SlotTextLength(result.get(), i)));
  }
  return texts;
}

TEST(JoinTitlePiecesOnOneRow, PiecesCloseOnOneRowJoin) {
  struct Case {
    const char* why;
    std::vector<Piece> pieces;
    std::vector<std::u16string> want;
  };
  // The joined pairs have a gap of 30 columns (140 to 170), the refused one 160 (140 to 300). The
  // two-row pair is only 10 apart, so its rows alone keep it split, and the Chinese title is 10
  // from its neighbour and still stays alone.
  const std::vector<Case> kCases = {
      {"two pieces a gap apart",
       {{kHintTitle, u"Chai", {100, 50, 40, 20}}, {kHintTitle, u"an", {170, 52, 20, 16}}},
       {u"Chaian", u""}},
      {"the right piece first in the slots",
       {{kHintTitle, u"an", {170, 52, 20, 16}}, {kHintTitle, u"Chai", {100, 50, 40, 20}}},
       {u"", u"Chaian"}},
      {"too far apart",
       {{kHintTitle, u"Chai", {100, 50, 40, 20}}, {kHintTitle, u"an", {300, 52, 20, 16}}},
       {u"Chai", u"an"}},
      {"on two rows",
       {{kHintTitle, u"Sales", {100, 50, 50, 20}}, {kHintTitle, u"Manager", {160, 80, 70, 20}}},
       {u"Sales", u"Manager"}},
      {"a title and a note",
       {{kHintTitle, u"Chai", {100, 50, 40, 20}}, {kNoteFieldCode, u"an", {170, 52, 20, 16}}},
       {u"Chai", u"an"}},
      {"a Chinese title",
       {{kHintTitle, u"总经理", {100, 50, 60, 20}}, {kHintTitle, u"an", {170, 52, 20, 16}}},
       {u"总经理", u"an"}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Join(c.pieces), c.want) << c.why;
}

}  // namespace
}  // namespace engine
