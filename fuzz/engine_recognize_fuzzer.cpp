// Grey images of any size and content through the engine's calling interface,
// in its calling order: EngineInit, EngineRecognize, then the text, code and
// image of every slot (and of slots outside the count), EngineRelease.
//
// Input: u16 rows, u16 cols (each below 4096), u8 flags, eight i16 corners
// in 1/8 pixels and u16 preview rows (the quadrilateral a corner search would
// have kept, used when flags bit 0 is set), u16 pattern columns, then the
// pattern: grey bytes stretched over the whole image (fuzz_bytes.h).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/fields/engine_api.h"
#include "fuzz/fuzz_bytes.h"

namespace {

void CheckSlot(int32_t i, int32_t count) {
  const int32_t hasText = engine::EngineGetFieldText(i);
  const bool inside = i >= 0 && i < count;
  if (!inside && (hasText != 0 || engine::EngineGetFieldType(i) != -1)) std::abort();
  bool terminated = false;
  for (int n = 0; n < ENGINE_FIELD_TEXT_UNITS; ++n) terminated = terminated || engine::recognizedFieldText[n] == 0;
  if (!terminated) std::abort();
  engine::EngineGetFieldImage(i);
  const engine::FieldThumbnailImage& t = engine::FieldThumbnail;
  if (t.rows < 0 || t.cols < 0 || static_cast<int64_t>(t.rows) * t.cols > ENGINE_THUMBNAIL_BYTES) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The engine reports its progress on standard output.
  const int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzBytes in(data, size);
  const int rows = static_cast<int>(in.Take(2) % 4096);
  const int cols = static_cast<int>(in.Take(2) % 4096);
  const uint32_t flags = in.Take(1);
  engine::cardCornerPoints quad{};
  for (float& v : quad.v) v = static_cast<int16_t>(in.Take(2)) / 8.0f;
  const int previewRows = static_cast<int>(in.Take(2));
  const int patternCols = static_cast<int>(in.Take(2));

  const size_t pixels = static_cast<size_t>(rows) * cols;
  std::vector<uint8_t> grey(std::max<size_t>(pixels, ENGINE_MIN_GRAY_BYTES), 255);
  fuzz::StretchPattern(in.rest(), in.restSize(), patternCols, 1, grey.data(), rows, cols);

  engine::ResetStoredCardQuad();
  if (flags & 1) {
    engine::StoredCardQuad = quad;
    engine::PreviewRows = previewRows;
  }
  if (engine::EngineInit() != 1) std::abort();
  const int32_t count = engine::EngineRecognize(grey.data(), rows, cols);
  if (count < 0) std::abort();
  const int32_t orientation = engine::EngineGetTextOrientation();
  if (orientation != 0 && orientation != 90 && orientation != 180 && orientation != 270) std::abort();
  for (int32_t i = -1; i <= count; ++i) CheckSlot(i, count);
  engine::EngineRelease();
  return 0;
}
