// text_orientation.cpp: the orientation vote of a card's text.
//
//   The vote
//     void  DetectTextOrientation()
//     void  VoteLineOrientation()
//   Weights
//     void  AddLetterVote()
//     void  AddCjkVote()
//
// A card photographed turned by 90, 180 or 270 degrees still gives text
// lines, but its characters read badly. The four TextWords with the largest
// characters are read at every turn: letters with a clear up and down
// (OrientationLetters) vote by their confidence, other readings by how far
// their best turn stands above the second best. When the quick vote does
// not decide, doubtful readings are read again by the feature classifier at
// two opposite turns, and Chinese characters that read well at one turn and
// badly at the other vote as well.

#include "engine/recognition/text_orientation.h"

#include <algorithm>

#include "engine/core/char_cell.h"
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_box_cells.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

constexpr int kRetainedWords = 4;
constexpr int kMinBoxHeight = 20;
constexpr int kFlipConfidence = 30;
constexpr int kCloseOpposite = 12;

// Turn index K to angle, and the order in which the turns are read.
constexpr int kTurnAngle[4] = {0, 180, 90, 270};

int Opposite(int K) { return K ^ 1; }

bool IsOrientationLetter(uint16_t code) {
  static constexpr char kLetters[] = "34ACFGJKRTYacefkrty";
  for (const char* s = kLetters; *s != 0; ++s) {
    if (code == static_cast<uint8_t>(*s)) return true;
  }
  return false;
}

// Chinese characters that read the same turned by 180 degrees.
bool IsTurnSymmetric(uint16_t code) {
  static constexpr uint16_t kChars[] = {0x4E00, 0x4E09, 0x4E2D, 0x4E30, 0x4E8C, 0x5341, 0x5343, 0x535C, 0x53E3,
                                        0x5415, 0x5442, 0x56DE, 0x58EB, 0x5C71, 0x5DDD, 0x5DE5, 0x5DFE, 0x5E72,
                                        0x5F50, 0x65E5, 0x66F0, 0x738B, 0x7530, 0x76EE, 0x7C73};
  for (uint16_t c : kChars) {
    if (c == code) return true;
  }
  return false;
}

bool IsCjkVote(uint16_t code) { return IsCjkUpTo(code, kLastCjkShort) && !IsTurnSymmetric(code); }

// The vote's decision rule on a score top against i boxes examined.
bool Clear(int top, int i) { return (top > i && i > 3) || (i > 2 && top > (3 * i) / 2) || top > 2 * i; }

// Steps 3 and 5: the retained readings read again at turns Ka and Kb.
// Returns 1 when one of them decided.
int VoteTurnPair(RecognizerContext* context, int retained, int Ka, int Kb, int* score, int* strong) {
  for (int r = 0; r < retained; ++r) {
    const CharCell& kept = context->cells[r];
    if (IsCellBoxPlausible(&kept, kept.x1 - kept.x0 - 1, kept.y1 - kept.y0 - 1) != 1) continue;
    CharCell a = kept;
    CharCell b = kept;
    ReadCellFull(context, &a, kTurnAngle[Ka]);
    ReadCellFull(context, &b, kTurnAngle[Kb]);
    if (!(a.confidence < kFlipConfidence || b.confidence < kFlipConfidence)) continue;
    if (IsCjkVote(a.code[0])) {
      AddCjkVote(a.confidence, score, strong, Ka);
      if (strong[Ka] >= 3) {
        context->orientationResult = kTurnAngle[Ka];
        return 1;
      }
    }
    if (IsCjkVote(b.code[0])) {
      AddCjkVote(b.confidence, score, strong, Kb);
      if (strong[Kb] >= 3) {
        context->orientationResult = kTurnAngle[Kb];
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

/*
 * AddLetterVote
 *   c       the reading's confidence
 *   score   the scores of the four turns
 *   strong  the strong counts of the four turns
 *   K       the turn index
 */
void AddLetterVote(int c, int* score, int* strong, int K) {
  if (score == nullptr || strong == nullptr || K < 0 || K > 3 || c < 26) return;
  if (c >= 76) {
    score[K] += 6;
    strong[K] += 2;
  } else if (c >= 51) {
    score[K] += 4;
    strong[K] += 1;
  } else {
    score[K] += 2;
  }
}

/*
 * AddCjkVote
 *   c, score, strong, K   as AddLetterVote
 */
void AddCjkVote(int c, int* score, int* strong, int K) {
  if (score == nullptr || strong == nullptr || K < 0 || K > 3 || c < 25) return;
  int add = 1;
  if (c >= 87) {
    add = 8;
  } else if (c >= 75) {
    add = 7;
  } else if (c >= 62) {
    add = 5;
  } else if (c >= 50) {
    add = 4;
  } else if (c >= 37) {
    add = 3;
  } else if (c >= 30) {
    add = 2;
  }
  score[K] += add;
  if (c >= 75) {
    strong[K] += 3;
  } else if (c >= 50) {
    strong[K] += 2;
  }
}

/*
 * VoteLineOrientation
 *   context  the block part; its cell array holds the retained readings
 *   word     the TextWord
 *   decided  receives 1 when orientationResult was set, else 0
 * Notes:
 *   1. Boxes below 20 rows, or not taller than a quarter of the word's
 *      smaller side, are too small to read at all four turns.
 *   2. A ':' is retained without a vote: it reads alike at every turn.
 *   3. A letter whose second-best turn also reads well is weakened ('a'
 *      turned reads as 'e' and the reverse).
 *   4. The later decisions weigh the upright and upside-down readings first,
 *      then the sideways ones.
 */
void VoteLineOrientation(RecognizerContext* context, const TextWord* word, int* decided) {
  if (decided != nullptr) *decided = 0;
  if (context == nullptr || context->cells == nullptr || word == nullptr || decided == nullptr) return;
  int score[4] = {0, 0, 0, 0};
  int strong[4] = {0, 0, 0, 0};
  int i = 0;
  int j = 0;
  const int m = std::min(word->x1 - word->x0, word->y1 - word->y0) / 4;

  // 1. Readings at four turns.
  for (int p = 0; p < std::clamp(word->pieceCount, 0, kPiecesPerWord); ++p) {
    const WordPiece* piece = word->pieces[p];
    if (piece == nullptr) continue;
    for (int k = 0; k < std::clamp(piece->charCount, 0, kBoxesPerPiece); ++k) {
      const TextBox* B = piece->charBoxes[k];
      if (B == nullptr) continue;
      const int h = B->y1 - B->y0;
      if (h < kMinBoxHeight || h - 1 <= m) continue;
      ++i;
      CharCell best{};
      int K = -1;
      int c = 0;
      int confidences[4];
      for (int t = 0; t < 4; ++t) {
        CharCell cell{};
        cell.x0 = B->x0;
        cell.x1 = B->x1;
        cell.y0 = B->y0;
        cell.y1 = B->y1;
        ReadCell(context, &cell, kTurnAngle[t]);
        confidences[t] = cell.confidence;
        if (K < 0 || cell.confidence > c) {
          K = t;
          c = cell.confidence;
          best = cell;
        }
      }
      int s = -1;
      for (int t = 0; t < 4; ++t) {
        if (t != K) s = std::max(s, confidences[t]);
      }
      const uint16_t N = best.code[0];
      CharCell* slot = j < kMaxCharCells ? &context->cells[j] : nullptr;
      if (N == ':') {
        if (slot != nullptr) {
          *slot = best;
          ++j;
        }
        continue;
      }
      if (IsOrientationLetter(N)) {
        if (N == 'a' && s >= 26) {
          c -= 25;
        } else if (s >= 38) {
          c -= 12;
        }
        // A letter whose opposite turn reads almost as well (in some faces
        // 'e' and 'a' turned by 180 degrees are nearly themselves) shows no
        // clear up and down: it votes weakly, never strongly.
        if (confidences[Opposite(K)] >= c - kCloseOpposite) c = std::min(c, 50);
        c = std::max(c, 0);
        best.confidence = static_cast<uint16_t>(c);
        AddLetterVote(c, score, strong, K);
        if (slot != nullptr) {
          *slot = best;
          ++j;
        }
        if (strong[K] >= 3 && strong[Opposite(K)] <= 1) {
          context->orientationResult = kTurnAngle[K];
          *decided = 1;
          return;
        }
        continue;
      }
      if (c > s + 75) {
        score[K] += 3;
      } else if (c > s + 50) {
        score[K] += 2;
      } else if (c > s + 25) {
        score[K] += 1;
      }
      if (IsUncertainCode(static_cast<unsigned>(c), N) && slot != nullptr) {
        *slot = best;
        ++j;
      }
    }
  }

  // 2. First decision.
  int top = 0, winner = 0;
  for (int t = 0; t < 4; ++t) {
    if (t == 0 || score[t] > top) {
      top = score[t];
      winner = t;
    }
  }
  if ((top > i && i > 3) || top > 2 * i) {
    context->orientationResult = kTurnAngle[winner];
    *decided = 1;
    return;
  }

  // 3. Upright or upside down.
  if (VoteTurnPair(context, j, 0, 1, score, strong) == 1) {
    *decided = 1;
    return;
  }
  // 4. Second decision.
  const int top2 = std::max(score[0], score[1]);
  const int winner2 = score[0] < score[1] ? 180 : 0;
  if (Clear(top2, i)) {
    context->orientationResult = winner2;
    *decided = 1;
    return;
  }
  // 5. Sideways.
  if (VoteTurnPair(context, j, 2, 3, score, strong) == 1) {
    *decided = 1;
    return;
  }
  // 6. Last decision.
  const int top3 = std::max(std::max(score[0], score[1]), std::max(score[2], score[3]));
  if (Clear(top3, i)) {
    if (score[3] > score[0] && score[3] > score[1] && score[3] > score[2]) {
      context->orientationResult = 270;
    } else if (score[2] > score[0] && score[2] > score[1]) {
      context->orientationResult = 90;
    } else {
      context->orientationResult = winner2;
    }
    *decided = 1;
  }
}

/*
 * DetectTextOrientation
 *   context  the block part after line finding
 * Notes:
 *   1. Only elongated TextWords of two or more characters are asked: a
 *      single character or a square word gives no reading direction.
 *   2. The character size of a word is the largest piece width of a vertical
 *      word, else the largest piece height; the four largest are asked from
 *      the largest down, a later word displacing an earlier only when
 *      strictly larger.
 */
void DetectTextOrientation(RecognizerContext* context) {
  if (context == nullptr) return;
  context->lineTable.curLine = 0;
  context->orientationResult = kOrientationUndecided;
  if (context->textLineCount <= 0) return;
  const TextWord* kept[kRetainedWords] = {};
  int size[kRetainedWords] = {-1, -1, -1, -1};
  for (int l = 0; l < std::min(context->textLineCount, kTextLineSlots); ++l) {
    const TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < std::min(line->wordCount, kWordsPerLine); ++g) {
      const TextWord* word = line->words[g];
      if (word == nullptr || word->pieceCount < 1 || word->pieces[0] == nullptr) continue;
      if (word->pieceCount == 1 && word->pieces[0]->charCount < 2) continue;
      const int w = word->x1 - word->x0;
      const int h = word->y1 - word->y0;
      if (!(w >= 2 * h || h >= 2 * w)) continue;
      int v = 0;
      for (int p = 0; p < std::min(word->pieceCount, kPiecesPerWord); ++p) {
        const WordPiece* piece = word->pieces[p];
        if (piece == nullptr) continue;
        v = std::max(v, h >= w ? piece->x1 - piece->x0 : piece->y1 - piece->y0);
      }
      for (int r = 0; r < kRetainedWords; ++r) {
        if (kept[r] == nullptr || v > size[r]) {
          for (int q = kRetainedWords - 1; q > r; --q) {
            kept[q] = kept[q - 1];
            size[q] = size[q - 1];
          }
          kept[r] = word;
          size[r] = v;
          break;
        }
      }
    }
  }
  context->orientationResult = kOrientationUndecided;
  for (int r = 0; r < kRetainedWords && kept[r] != nullptr; ++r) {
    int decided = 0;
    VoteLineOrientation(context, kept[r], &decided);
    if (decided == 1) return;
  }
}

}  // namespace engine
