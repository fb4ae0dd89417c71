// line_finding_step.cpp: the line-finding step of the block pipeline.
//
//   RunLineFinding   scratch set-up, rules erased, line finding, word and
//                    line grouping
//
// The orientation vote does not exist yet: the step fixes the orientation at
// 0, as the pipeline does before the vote, and finds the lines once.

#include "engine/fields/line_finding_step.h"

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/image/block_scratch.h"
#include "engine/image/layout_records.h"
#include "engine/image/line_records.h"
#include "engine/image/text_lines.h"
#include "engine/image/upright_rules.h"
#include "engine/image/word_grouping.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

static_assert(sizeof(TextBox) * kLineBoxSlots <= kScratchBoxAliveOffset - kScratchBoxesOffset);
static_assert(sizeof(int) * kLineBoxSlots <= kScratchAcceptedBoxesOffset - kScratchBoxAliveOffset);
static_assert(sizeof(TextBox) * kLineBoxSlots <= kScratchGroupBoxesOffset - kScratchAcceptedBoxesOffset);
static_assert(sizeof(TextBox) * kGroupBoxSlots <= kScratchWordsOffset - kScratchGroupBoxesOffset);
static_assert(sizeof(TextWord) * kTextWordSlots <= kScratchGlyphImageOffset - kScratchWordsOffset);
static_assert(kGlyphImageBytes <= kScratchWordPiecesOffset - kScratchGlyphImageOffset);
static_assert(sizeof(WordPiece) * kWordPiecePool <= kScratchCellsOffset - kScratchWordPiecesOffset);
static_assert(sizeof(CharCell) * kMaxCharCells <= kScratchCellsBytes);
static_assert(sizeof(TextLine) <= kTextLineRecordBytes);
static_assert(kScratchWordsOffset % alignof(TextWord) == 0 && kScratchWordPiecesOffset % alignof(WordPiece) == 0);

namespace {

// Thin upright rules erased from every block image (note 4 of RunLineFinding).
void EraseBlockRules(RecognizerContext* context) {
  const int n = context->blockCount < kTextBlockSlots ? context->blockCount : kTextBlockSlots;
  for (int i = 0; i < n; ++i) {
    TextBlock* block = context->blocks[i];
    if (block == nullptr || block->pixels == nullptr) continue;
    EraseUprightRules(block->pixels, block->x1 - block->x0 - 1, block->y1 - block->y0 - 1);
  }
  EraseRuleStubs(context->blocks, n);
}

}  // namespace

/*
 * RunLineFinding
 *   context  block part after binarisation
 * Returns 1; the negative result of FindTextLines or GroupWordsIntoLines; -1
 * without scratch or with a scratch start not aligned for the word records;
 * -5 for a missing context.
 * Notes:
 *   1. The scratch starts behind the first block's binary image; the word and
 *      piece records hold pointers, so their start must be aligned for them.
 *      Block widths are multiples of 8, which keeps it so; a start that is
 *      not is refused rather than written through misaligned pointers.
 *   2. The text line records are those layout pointed textLines at (behind
 *      the full-resolution page); when layout did not set them they are set
 *      at the same place.
 *   3. Nothing here keeps state between calls: running the step again on the
 *      same blocks gives the same lines.
 *   4. A thin upright rule printed between two columns leaves no row of its
 *      block free of ink, and the block could not be cut into lines: every
 *      block's rules are made paper first (EraseUprightRules). Where layout
 *      cut the column into a block a line, the rule's pieces at the lines'
 *      ends, in line from block to block, are made paper too (EraseRuleStubs).
 */
int RunLineFinding(RecognizerContext* context) {
  if (context == nullptr) return -5;
  uint8_t* scratch = BlockScratchStart(context);
  if (scratch == nullptr) return -1;
  if (reinterpret_cast<uintptr_t>(scratch) % alignof(TextWord) != 0) return -1;

  LineSet* set = &context->lineSet;
  set->boxes = reinterpret_cast<TextBox*>(scratch + kScratchBoxesOffset);
  set->boxAlive = reinterpret_cast<int*>(scratch + kScratchBoxAliveOffset);
  set->acceptedBoxes = reinterpret_cast<TextBox*>(scratch + kScratchAcceptedBoxesOffset);
  set->groupBoxes = reinterpret_cast<TextBox*>(scratch + kScratchGroupBoxesOffset);
  set->words = reinterpret_cast<TextWord*>(scratch + kScratchWordsOffset);
  set->piecePool = reinterpret_cast<WordPiece*>(scratch + kScratchWordPiecesOffset);
  context->glyphImage.pixels = scratch + kScratchGlyphImageOffset;
  context->glyphImage.width = 0;
  context->glyphImage.height = 0;

  // Line records: those layout pointed textLines at; a caller that skipped
  // layout gets them at their place behind the full-resolution page.
  if (context->textLines[0] == nullptr) {
    const int64_t offset = (static_cast<int64_t>(context->workEnd) + 7) & ~int64_t{7};
    if (context->work == nullptr || context->workEnd < 0 ||
        offset + static_cast<int64_t>(kTextLineSlots) * kTextLineRecordBytes > kWorkBufferBytes) {
      return -1;
    }
    for (int i = 0; i < kTextLineSlots; ++i) {
      context->textLines[i] = reinterpret_cast<TextLine*>(context->work + offset + i * kTextLineRecordBytes);
    }
  }
  ResetLineSet(set);
  context->textLineCount = 0;
  EraseBlockRules(context);
  const int found = FindTextLines(context, set);
  if (found < 0) return found;
  const int grouped = GroupWordsIntoLines(context, set->words, set->wordCount);
  if (grouped < 0) return grouped;

  // The first block is left current, as binarisation leaves it.
  const TextBlock* first = context->blocks[0];
  context->curBlockX0 = first->x0;
  context->curBlockY0 = first->y0;
  context->curBlockWidth = first->x1 - first->x0 - 1;
  context->curBlockHeight = first->y1 - first->y0 - 1;
  context->curBlockImage = first->pixels;
  context->curBlockBinary = first->pixels;

  context->orientationResult = 0;
  context->cellCount = 0;
  TextOrientation = context->orientationResult;
  return 1;
}

}  // namespace engine
