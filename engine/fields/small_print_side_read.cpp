// small_print_side_read.cpp: the side page of small print read by a
// recogniser of its own.

#include "engine/fields/small_print_side_read.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/recognize_card.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/fields/second_pass/refine_fields.h"
#include "engine/fields/small_print_reread.h"

namespace engine {

namespace {

// The side page is as wide as the card's page and half as high: room for the
// enlarged lines spread far enough apart for layout to take them as a text
// region, at half the cost of a whole page.
constexpr int kSidePageRows = 480;

// A recogniser of its own: handle, context and work buffer, freed at the end.
struct SideRecogniser {
  InputData handle{};
  RecognizerStorage* storage = nullptr;
  ~SideRecogniser() {
    if (storage != nullptr) {
      storage->~RecognizerStorage();
      std::free(storage);
    }
    std::free(handle.work);
  }
};

// The process state the side reading changes, put back when it ends.
struct KeptProcessState {
  int orientation = TextOrientation;
  int progress = RecognitionProgress;
  ~KeptProcessState() {
    TextOrientation = orientation;
    RecognitionProgress = progress;
  }
};

}  // namespace

/*
 * ReadSmallPrintAgain
 * Notes:
 *   1. Nothing is read again unless the card's e-mail and web values could be
 *      replaced (NeedsSideReading) and a small line would be placed
 *      (HasSmallPrintLine): the side reading costs about half a card's first
 *      step, and its work buffer is not even allocated otherwise.
 *   2. The side recogniser has its own context and work buffer, so the
 *      card's blocks (which the result's crops point into) stay as they are.
 *   3. The side page is marked straightened, as the card's page is: it gets
 *      the same enhancement before layout. A side page read turned is not
 *      used: its boxes would not lead back to the card's lines.
 *   4. Only the side reading's e-mail and web slots go through the second
 *      step, which re-reads each line from its own image.
 */
int ReadSmallPrintAgain(const RecognizerContext* context, RecognitionResult* result, const uint8_t* page,
                        int cols, int rows, const uint8_t* modelCopy, int length, const ModelArena* models) {
  if (context == nullptr || result == nullptr || page == nullptr || modelCopy == nullptr || cols <= 0 ||
      rows <= 0 || context->pageSkew != 0) {
    return 0;
  }
  if (static_cast<int64_t>(cols) * rows > kWorkBufferBytes - kFullPageOffset) return 0;
  if (NeedsSideReading(result) == 0 ||
      HasSmallPrintLine(result, cols, rows, context->region.x0, context->region.y0) == 0) {
    return 0;
  }
  KeptProcessState kept;
  SideRecogniser side;
  side.handle.work = static_cast<uint8_t*>(std::calloc(1, kWorkBufferBytes));
  if (side.handle.work == nullptr) return 0;
  SideLine lines[kSideLineSlots];
  const int sideRows = std::min(rows, kSidePageRows);
  const int n = ComposeSmallPrintPage(page, cols, rows, context->region.x0, context->region.y0, result,
                                      side.handle.work + kFullPageOffset, sideRows, lines);
  if (n == 0) return 0;

  const size_t bytes = std::max(sizeof(RecognizerStorage), static_cast<size_t>(kContextBytes));
  void* memory = std::calloc(1, bytes);
  if (memory == nullptr) return 0;
  side.storage = new (memory) RecognizerStorage();
  side.handle.pGlobal = side.storage;
  if (InitRecognizer(&side.handle, modelCopy, length) < 0) return 0;
  side.handle.cols = cols;
  side.handle.rows = sideRows;
  side.handle.work[kPreprocessedFlagOffset] = 1;
  auto sideResult = std::make_unique<RecognitionResult>();
  TextOrientation = 0;
  if (RecognizeCardImage(&side.handle, sideResult.get()) < 0 || TextOrientation != 0) return 0;
  if (KeepContactSlots(sideResult.get()) == 0) return 0;
  if (RefineFields(sideResult.get(), models) <= 0) return 0;
  return TakeSideReadings(result, sideResult.get(), lines, n);
}

}  // namespace engine
