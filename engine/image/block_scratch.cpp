// block_scratch.cpp: where the block pipeline's scratch begins.
//
//   BlockScratchStart   behind the first block's binary image

#include "engine/image/block_scratch.h"

#include "engine/core/work_buffer.h"
#include "engine/image/layout_records.h"

namespace engine {

uint8_t* BlockScratchStart(const RecognizerContext* context) {
  if (context == nullptr || context->blockCount < 1 || context->blocks[0] == nullptr ||
      context->blocks[0]->pixels == nullptr) {
    return nullptr;
  }
  const TextBlock* first = context->blocks[0];
  const int w = first->x1 - first->x0 - 1;
  const int h = first->y1 - first->y0 - 1;
  if (w < 1 || h < 1) return nullptr;
  return first->pixels + AlignUp4(w * h);
}

}  // namespace engine
