// The block step of the recognition driver.
//
//   PrepareBlockLines      map, lay out the scratch, extract, binarise, find lines
//   VoteBlockOrientation   the orientation vote on the lines found
//   FinishBlocks           blocks turned to the vote, the block text
//   RecognizeBlocks        the three above in turn
//
// After binarisation RecognizeBlocks finds the lines, settles the text
// orientation (turning the blocks and finding the lines again when the card
// is turned) and runs the first recognition pass, which leaves the block text.
#include "engine/fields/block_pipeline.h"

#include <cstring>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/line_finding_step.h"
#include "engine/image/block_binarize.h"
#include "engine/image/block_extract.h"
#include "engine/image/block_mapping.h"
#include "engine/image/layout_records.h"
#include "engine/recognition/block_text_assembly.h"
#include "engine/recognition/text_orientation.h"

namespace engine {

/*
 * PrepareBlockLines
 *   context   block part after layout (region, blocks, work)
 *   page      the full-resolution grey page
 *   geometry  the driver's page record
 * Returns 1; the negative result of MapBlocksToFullResolution, BinarizeBlocks
 * or the line finding; -1 when the scratch would reach the page; -5 for a
 * missing argument.
 * Notes:
 *   1. The scratch follows the first block's binary image (w x h bytes), so it
 *      shares that block's last five grey rows until binarisation; nothing in
 *      it is written before then but the cell array, far behind them.
 *   2. Block mapping lays the block images and the scratch either in front of
 *      the page at kFullPageOffset or behind it, never over it: extraction
 *      reads the page after both are laid out. The scratch is checked here
 *      once more; a scratch that would reach the page or the buffer's end
 *      fails with -1.
 */
int PrepareBlockLines(RecognizerContext* context, const uint8_t* page, PageGeometry* geometry) {
  if (context == nullptr || page == nullptr || geometry == nullptr || context->work == nullptr) {
    return -5;
  }
  const int mapped = MapBlocksToFullResolution(context, geometry);
  if (mapped < 0) return mapped;
  context->blocksMapped = 1;

  const TextBlock* first = context->blocks[0];
  context->curBlockWidth = first->x1 - first->x0 - 1;
  context->curBlockHeight = first->y1 - first->y0 - 1;
  uint8_t* scratch = BlockScratchStart(context);
  if (scratch == nullptr) return -1;
  uint8_t* const page0 = context->work + kFullPageOffset;
  uint8_t* const limit = scratch < page0 ? page0 : context->work + kWorkBufferBytes;
  if (kBlockScratchBytes > limit - scratch) return -1;

  uint8_t* cells = scratch + kScratchCellsOffset;
  std::memset(cells, 0, kScratchCellsBytes);
  context->cells = reinterpret_cast<CharCell*>(cells);
  context->cellCount = 0;

  ExtractRotatedBlocks(context, page, geometry);
  const int binarized = BinarizeBlocks(context);
  if (binarized < 0) return binarized;
  return RunLineFinding(context);
}

/*
 * VoteBlockOrientation
 *   context   block part after PrepareBlockLines
 * Returns the vote (0, 90, 180 or 270); -9 when no text orientation is found;
 * -5 for a missing context.
 * Notes:
 *   1. The vote uses the cell array as scratch: the orientation is set to 0
 *      and the cell count cleared before it, and the count again after it.
 */
int VoteBlockOrientation(RecognizerContext* context) {
  if (context == nullptr) return -5;
  context->orientationResult = 0;
  context->cellCount = 0;
  DetectTextOrientation(context);
  context->cellCount = 0;
  const int vote = context->orientationResult;
  if (vote != 0 && vote != 90 && vote != 180 && vote != 270) return -9;
  TextOrientation = vote;
  return vote;
}

/*
 * FinishBlocks
 *   context   block part after PrepareBlockLines and the vote
 *   geometry  the driver's page record
 *   vote      the orientation vote
 * Returns 1; the negative result of RotateBlocksToOrientation, the second line
 * finding or RecognizeBlockText; -9 for a vote that is no orientation.
 * Notes:
 *   1. A turned card has its blocks turned and its lines found again. Line
 *      finding leaves the orientation at 0, so the vote is put back after it.
 */
int FinishBlocks(RecognizerContext* context, PageGeometry* geometry, int vote) {
  if (context == nullptr || geometry == nullptr) return -5;
  if (vote != 0 && vote != 90 && vote != 180 && vote != 270) return -9;
  context->orientationResult = vote;
  TextOrientation = vote;
  if (vote != 0) {
    const int turned = RotateBlocksToOrientation(context, geometry);
    if (turned < 0) return turned;
    const int again = RunLineFinding(context);
    if (again < 0) return again;
    context->orientationResult = vote;
    TextOrientation = vote;
  }

  // The first recognition pass and the block text.
  context->cellCount = 0;
  const int text = RecognizeBlockText(context);
  if (text < 0) return text;
  return 1;
}

/*
 * RecognizeBlocks
 *   context   block part after layout (region, blocks, work)
 *   page      the full-resolution grey page
 *   geometry  the driver's page record
 * Returns 1; the negative result of PrepareBlockLines or FinishBlocks; -9 when
 * no text orientation is found.
 */
int RecognizeBlocks(RecognizerContext* context, const uint8_t* page, PageGeometry* geometry) {
  const int lines = PrepareBlockLines(context, page, geometry);
  if (lines < 0) return lines;
  const int vote = VoteBlockOrientation(context);
  if (vote < 0) return vote;
  return FinishBlocks(context, geometry, vote);
}

}  // namespace engine
