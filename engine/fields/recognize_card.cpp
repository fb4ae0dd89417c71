// recognize_card.cpp: the first step of a recognition.
//
//   InitRecognizer       alignment checks, keyword tables, character model
//   RecognizeCardImage   page stages, layout, block pipeline, classification;
//                        an upside-down card's page is turned and read again
//
// Work buffer during the first step:
//   0                    the preprocessed flag, read before anything else
//   0 ..                 the reduced page and its edge map, then (after
//                        layout) the block images and the block scratch
//   kFullPageOffset ..   the full-resolution page (cols x rows)
//   workEnd ..           layout's records behind the page

#include "engine/fields/recognize_card.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/block_pipeline.h"
#include "engine/fields/classify/classify_fields.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/page_stages.h"
#include "engine/image/layout_records.h"
#include "engine/image/line_records.h"
#include "engine/image/page_geometry.h"
#include "engine/image/page_polarity.h"
#include "engine/recognition/char_model.h"

namespace engine {

namespace {

const char kAlignmentMessage[] = "ERROR! pInputData->pGlobal Memory Start pos Error ";

bool IsAligned4(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 3u) == 0; }

// Copies the first blocks (at most kResultBlocks) of the block part into the
// result, with their boxes as left, top, width and height.
void CopyBlocksToResult(RecognizerContext* context, RecognitionResult* result) {
  int n = context->blockCount;
  if (n < 0) n = 0;
  if (n > kResultBlocks) n = kResultBlocks;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const TextBlock* b = context->blocks[i];
    if (b == nullptr) continue;
    ResultBlock* out = &result->block[kept++];
    out->x = b->x0;
    out->y = b->y0;
    out->w = b->x1 - b->x0 - 1;
    out->h = b->y1 - b->y0 - 1;
    out->pixels = b->pixels;
    if (out->w < 0) out->w = 0;
    if (out->h < 0) out->h = 0;
    context->curBlockWidth = out->w;
    context->curBlockHeight = out->h;
  }
  result->blockCount = kept;
  result->clearedMarks = context->clearedMarks;
}

// The page turned by 180 degrees in place: its bytes reversed end to end.
void TurnPageEndToEnd(uint8_t* page, int cols, int rows) {
  std::reverse(page, page + static_cast<size_t>(cols) * rows);
}

// True when more than half the page's blocks stand taller than wide: their
// lines run up the page, as on a card lying a quarter turned on it.
bool MostBlocksStand(const RecognizerContext* context) {
  int standing = 0, counted = 0;
  for (int i = 0; i < context->blockCount && i < kTextBlockSlots; ++i) {
    const TextBlock* b = context->blocks[i];
    if (b == nullptr) continue;
    ++counted;
    if (b->y1 - b->y0 > b->x1 - b->x0) ++standing;
  }
  return 2 * standing > counted;
}

// Page stages, layout, the block step up to line finding and the orientation
// vote on the page at work + kFullPageOffset. Returns the vote (0, 90, 180 or
// 270) or the failing stage's negative code.
int LayOutAndVote(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                  PageGeometry* geometry) {
  PageLayoutInput layoutInput{};
  context->clearedMarks.count = 0;  // the marks of a page laid out before
  context->blockCount = 0;          // and its blocks (note 7 of RecognizeCardImage reads them)
  int rc = RunPageLayoutStep(context, work, cols, rows, preprocessed, geometry, &layoutInput);
  if (rc < 0) return rc;
  rc = PrepareBlockLines(context, work + kFullPageOffset, geometry);
  if (rc < 0) return rc;
  return VoteBlockOrientation(context);
}

// LayOutAndVote, again keeping the stacks of lines it dropped as pictures
// when its words decided an orientation (note 8 of RecognizeCardImage).
int LayOutKeepingLineStacks(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                            PageGeometry* geometry) {
  context->layout.keepLineStacks = 0;
  const int vote = LayOutAndVote(context, work, cols, rows, preprocessed, geometry);
  if (vote < 0 || context->layout.droppedLineStacks == 0) return vote;
  context->layout.keepLineStacks = 1;
  const int kept = LayOutAndVote(context, work, cols, rows, preprocessed, geometry);
  context->layout.keepLineStacks = 0;
  if (kept >= 0) return kept;
  return LayOutAndVote(context, work, cols, rows, preprocessed, geometry);
}

}  // namespace

/*
 * InitRecognizer
 *   handle:     the engine handle with its context
 *   modelCopy:  the deciphered character-model image
 *   length:     its length in bytes
 * Return: LoadCharModel's result (1, or -1 for an image it refuses); -4 for
 *   a misaligned context or model copy (message on standard output); -5 for
 *   a missing handle or context.
 * Notes:
 *   1. The model binds pointers into the image and reads 32-bit fields in
 *      place, hence the alignment check before anything is read.
 */
int InitRecognizer(InputData* handle, const uint8_t* modelCopy, int length) {
  if (handle == nullptr || handle->pGlobal == nullptr) return -5;
  RecognizerContext* context = handle->pGlobal;
  if (!IsAligned4(context) || !IsAligned4(modelCopy)) {
    std::fputs(kAlignmentMessage, stdout);
    return -4;
  }
  context->charModelRef = &context->charModel;
  InitFieldKeywords(context);
  return LoadCharModel(&context->charModel, modelCopy, length);
}

/*
 * RecognizeCardImage
 *   handle:  the engine handle; its cols x rows page is at work + kFullPageOffset
 *   result:  the result record, cleared and filled here
 * Return: 1; -4 misaligned work buffer; -5 missing handle, context, work
 *   buffer or result (and the stages' own -5: nothing to work on); -1 a page
 *   the work buffer cannot hold, a skew asking for a quarter turn
 *   (TextOrientation 90) or a failing stage.
 * Notes:
 *   1. The preprocessed flag lives in work byte 0, where the reduced page is
 *      written: it is read first and kept in the context, so the page stages
 *      choose their enhancement from the flag, never from page pixels.
 *   2. The slot boxes are clamped to the page after the classification, so
 *      that every later crop and thumbnail stays inside it.
 *   3. Only the first 28 blocks reach the result; the crops of the second
 *      step look for a slot's pixels among them.
 *   4. A card voted upside down is not read from its turned block images: the
 *      blocks were cut, binarised and split into lines upside down, and
 *      turning those binary images loses lines and characters. The page
 *      (still untouched by then) is turned end to end and every stage runs
 *      again on it, so the card reads as an upright one; the orientation
 *      kept is 180 plus the new vote. When the turned page fails a stage, it
 *      is turned back and read as before, its blocks turned by 180 degrees.
 *   5. A page whose lines were found but whose words decide no orientation
 *      (large logo letters, few long words) is read as it lies, upright:
 *      most photos are, and a card read that way beats no card at all.
 *   6. A card printed light on a dark ground is inverted first: the page
 *      stages reduce the page keeping each block's darkest pixel, which
 *      erased its print whole (no lines found, or a few read).
 *   7. Blocks that mostly stand taller than wide, with words that decide no
 *      orientation or a layout that failed (its blocks left too much ink
 *      out), are lines running up the page: a standing card warped onto the
 *      page on its side. Read as they lie they gave junk or nothing, so the
 *      step fails with TextOrientation 90 and the caller reads the page
 *      turned by a quarter. So are standing blocks that voted a quarter turn,
 *      however many words were found: layout cut the lines running up the
 *      page into blocks fitted to its large print and dropped or merged the
 *      small lines beside them (a standing card's contact stack), so turning
 *      the blocks alone read the name and title and lost the numbers, e-mail
 *      and address; the whole page laid out again turned finds them all.
 *      Only a lying page is sent back so: the caller turns a page once.
 *   8. A stack of lines the layout dropped as a picture (a standing card's
 *      contact lines at its side) is read again when the words decided an
 *      orientation: the page is laid out once more keeping the stack, and
 *      that layout wins when its words decide too. A layout that decided
 *      nothing keeps its turn by a quarter (note 7), which reads the stack.
 *   9. orientationUndecided tells the caller that no word decided the
 *      orientation (note 5); with readUndecidedTurned set, such a page is read
 *      turned by 180 degrees, as an upside-down card (note 4).
 */
int RecognizeCardImage(InputData* handle, RecognitionResult* result) {
  if (handle == nullptr) return -5;
  uint8_t* work = handle->work;
  if (!IsAligned4(work)) {
    std::fputs(kAlignmentMessage, stdout);
    return -4;
  }
  RecognizerContext* context = handle->pGlobal;
  if (context == nullptr || work == nullptr || result == nullptr) return -5;

  const int preprocessed = ReadPreprocessedFlag(work);
  context->preprocessed = preprocessed;
  const int cols = handle->cols;
  const int rows = handle->rows;
  if (cols <= 0 || rows <= 0 ||
      static_cast<int64_t>(cols) * rows > kWorkBufferBytes - kFullPageOffset) {
    return -1;
  }
  context->work = work;
  context->workEnd = kFullPageOffset + cols * rows;
  context->orientationResult = -180;
  context->orientationUndecided = 0;
  // Light print on a dark card is read as dark print on light paper (note 6).
  if (PageIsLightOnDark(work + kFullPageOffset, cols, rows)) InvertPage(work + kFullPageOffset, cols, rows);
  context->result = result;

  ClearRecognitionResult(result);
  result->blockCount = 0;

  PageGeometry geometry{};
  int vote = LayOutKeepingLineStacks(context, work, cols, rows, preprocessed, &geometry);
  // A quarter turn voted on standing blocks reads the page turned too
  // (note 7), once: a page already turned (standing, the caller's second
  // attempt) is read as its blocks vote.
  const bool quarterVote = (vote == 90 || vote == 270) && cols > rows;
  if ((vote == -9 || vote == -1 || quarterVote) && MostBlocksStand(context)) {  // lines running up the page (note 7)
    TextOrientation = 90;
    return -1;
  }
  // No word decides: the page is read as it lies (note 5), or turned when the
  // caller asks so (note 9).
  context->orientationUndecided = vote == -9 ? 1 : 0;
  if (vote == -9) vote = context->readUndecidedTurned ? 180 : 0;
  if (vote < 0) return vote;
  int turnedPage = 0;
  if (vote == 180) {
    // An upside-down card: the page is turned and read from the start (note 4).
    TurnPageEndToEnd(work + kFullPageOffset, cols, rows);
    const int again = LayOutKeepingLineStacks(context, work, cols, rows, preprocessed, &geometry);
    if (again >= 0) {
      vote = again;
      turnedPage = 180;
    } else {
      TurnPageEndToEnd(work + kFullPageOffset, cols, rows);
      vote = LayOutKeepingLineStacks(context, work, cols, rows, preprocessed, &geometry);
      if (vote < 0) return vote;
    }
  }
  int rc = FinishBlocks(context, &geometry, vote);
  if (rc < 0) return rc;
  context->orientationResult = (turnedPage + vote) % 360;
  TextOrientation = context->orientationResult;
  RecognitionProgress = 70;

  rc = ClassifyFields(context);
  if (rc < 0) return rc;
  ClampSlotRectsToTextFrame(result, cols, rows, context->orientationResult);

  CopyBlocksToResult(context, result);
  return 1;
}

}  // namespace engine
