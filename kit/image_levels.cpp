#include "kit/image_levels.h"

#include <array>
#include <vector>

#include "platform/foundation/debug_log.h"

namespace kit {

uint8_t getByte(uint32_t pixel, int index) {
  if (index < 0 || index > 2) return 255;
  return static_cast<uint8_t>(pixel >> (8 * index));
}

void setByte(uint32_t* pixel, int index, uint8_t value) {
  if (pixel == nullptr || index < 0 || index > 2) return;
  const int shift = 8 * index;
  *pixel = (*pixel & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
}

void singleChanneldata(uint8_t* values, int n) {
  if (values == nullptr || n <= 0) return;
  std::array<int64_t, 256> histogram{};
  for (int i = 0; i < n; ++i) ++histogram[values[i]];
  // lo, hi, med: the first bins where the running sum passes 0.5 %, 99.5 %
  // and half of the values.
  int lo = -1, hi = -1, med = -1;
  int64_t sum = 0;
  for (int b = 0; b < 256; ++b) {
    sum += histogram[b];
    if (lo < 0 && sum > 0.005 * n) lo = b;
    if (hi < 0 && sum > 0.995 * n) hi = b;
    if (med < 0 && sum > 0.5 * n) med = b;
  }
  if (med < 50) {
    // A dark channel: the low end at 1 % when that lies below 50.
    sum = 0;
    for (int b = 0; b < 50; ++b) {
      sum += histogram[b];
      if (sum > 0.01 * n) {
        lo = b;
        break;
      }
    }
  } else if (med > 190) {
    // A bright channel: the high end where the top 30 % begins.
    sum = 0;
    for (int b = 255; b >= 191; --b) {
      sum += histogram[b];
      if (sum > 0.3 * n) {
        hi = b;
        lo = std::max(lo, b / 4);
        break;
      }
    }
  }
  if (hi <= lo) return;  // all values equal: nothing to stretch
  for (int i = 0; i < n; ++i) {
    const int v = values[i];
    values[i] = v < lo ? 0 : v > hi ? 255 : static_cast<uint8_t>((v - lo) * 255 / (hi - lo));
  }
}

void adjustChannel(uint32_t* pixels, int n) {
  if (pixels == nullptr || n <= 0) return;
  std::vector<uint8_t> channel(static_cast<size_t>(n));
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < n; ++i) channel[i] = getByte(pixels[i], j);
    platform::DebugLogf("j = %d, value = %x", j, channel[0]);
    singleChanneldata(channel.data(), n);
    platform::DebugLogf("j = %d, value = %x", j, channel[0]);
    for (int i = 0; i < n; ++i) setByte(&pixels[i], j, channel[i]);
  }
}

}  // namespace kit
