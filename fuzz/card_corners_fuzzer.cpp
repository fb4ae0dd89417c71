// Colour previews of any size and content through the corner search and the
// colour card enhancement, as the preview screen calls them.
//
// Input: u16 rows, u16 cols (each below 2048), u8 flags, eight f32 corners
// (bit for bit: NaN and infinities included), u16 pattern columns, then the
// pattern: 3-byte pixels stretched over the whole preview (fuzz_bytes.h).
// EnhanceCardImage is given the corners the search found when it found some,
// else (or when flags bit 0 is set) the corners of the input.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/image/card_corners.h"
#include "engine/image/colour_card.h"
#include "fuzz/fuzz_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzBytes in(data, size);
  int rows = static_cast<int>(in.Take(2) % 2048);
  int cols = static_cast<int>(in.Take(2) % 2048);
  const uint32_t flags = in.Take(1);
  engine::cardCornerPoints given{};
  for (float& v : given.v) v = in.TakeFloat();
  const int patternCols = static_cast<int>(in.Take(2));

  const size_t bytes = static_cast<size_t>(rows) * cols * 3;
  std::vector<uint8_t> preview(bytes == 0 ? 1 : bytes);
  fuzz::StretchPattern(in.rest(), in.restSize(), patternCols, 3, preview.data(), rows, cols);

  engine::cardCornerPoints found{};
  int r = rows;
  int c = cols;
  const int detected = engine::DetectCardCorners(preview.data(), &r, &c, &found);
  if (detected != 1 && detected != -1) std::abort();
  if (detected == 1) {
    for (float v : found.v) {
      if (!std::isfinite(v)) std::abort();
    }
  }
  const engine::cardCornerPoints& corners = detected == 1 && !(flags & 1) ? found : given;
  const int enhanced = engine::EnhanceCardImage(preview.data(), rows, cols, &corners);
  if (enhanced != 1 && enhanced != -1) std::abort();
  return 0;
}
