/*
 * Decodes an X window dump into RGB8 pixels and finds one picture inside another. DecodeXwd()
 * checks the header's version, format, sizes and total length before it reads a pixel, and on
 * failure returns an empty buffer with the reason in error. FindPixels() then compares RGB8 rows
 * byte for byte.
 */
#include "tests/platform_window/xwd_image.h"

#include <bit>
#include <cstring>

namespace testsupport {
namespace {

using platform::PixelBuffer;
using platform::PixelFormat;

uint32_t Big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The 8-bit channel that `mask` selects from `pixel`.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // Without this, countr_zero would give 32, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t top = mask >> shift;
  // Scales the channel to 0..255: for mask 0xF800 top is 31, so 31 gives 255 and 16 gives 131.
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

PixelBuffer DecodeXwd(const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const char* why) {
    *error = why;
    return PixelBuffer{};
  };
  if (bytes.size() < 100) return fail("too short for a window dump");
  uint32_t h[25];
  for (int i = 0; i < 25; ++i) h[i] = Big32(bytes.data() + 4 * i);
  const uint32_t headerSize = h[0], version = h[1], format = h[2], width = h[4], height = h[5];
  const uint32_t byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12], visualClass = h[13];
  const uint32_t ncolors = h[19];
  if (version != 7 || format != 2) return fail("not a version 7 pixel-map dump");
  if (visualClass != 4 && visualClass != 5) return fail("not a true-colour dump");
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return fail("not 24 or 32 bits a pixel");
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return fail("bad size");
  // A colour table of 12-byte entries lies between header and pixels. The sums use 64 bits so that
  // large header values cannot wrap past the length check.
  const uint64_t pixelsAt = uint64_t{headerSize} + uint64_t{ncolors} * 12;
  const uint64_t bytesPerPixel = bitsPerPixel / 8;
  if (bytesPerLine < width * bytesPerPixel) return fail("rows too short");
  if (pixelsAt + uint64_t{bytesPerLine} * height > bytes.size()) return fail("truncated");
  PixelBuffer out = PixelBuffer::Make(static_cast<int>(width), static_cast<int>(height), PixelFormat::kRGB8);
  for (uint32_t y = 0; y < height; ++y) {
    // Steps by bytesPerLine, since rows may be padded beyond their pixels.
    const uint8_t* row = bytes.data() + pixelsAt + uint64_t{bytesPerLine} * y;
    uint8_t* dst = out.row(static_cast<int>(y));
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + x * bytesPerPixel;
      uint32_t pixel = 0;
      for (uint64_t b = 0; b < bytesPerPixel; ++b) {
        // Order 0 puts the lowest byte first: 99 66 33 00 reads as 0x00336699. Otherwise the first
        // byte gets the highest shift.
        const uint64_t shift = byteOrder == 0 ? 8 * b : 8 * (bytesPerPixel - 1 - b);
        pixel |= uint32_t{p[b]} << shift;
      }
      dst[3 * x] = Channel(pixel, h[14]);
      dst[3 * x + 1] = Channel(pixel, h[15]);
      dst[3 * x + 2] = Channel(pixel, h[16]);
    }
  }
  return out;
}

// Scans from the top row down and left to right, so the topmost, then leftmost match wins. Both
// pictures must have 3 bytes a pixel, and x and y stay untouched when nothing matches.
bool FindPixels(const PixelBuffer& whole, const PixelBuffer& part, int* x, int* y) {
  if (part.empty() || part.width > whole.width || part.height > whole.height) return false;
  const size_t rowBytes = static_cast<size_t>(part.width) * 3;
  for (int oy = 0; oy + part.height <= whole.height; ++oy) {
    for (int ox = 0; ox + part.width <= whole.width; ++ox) {
      // Comparing the first row alone rejects most places before the other rows are read.
      if (std::memcmp(whole.row(oy) + ox * 3, part.row(0), rowBytes) != 0) continue;
      bool all = true;
      for (int r = 1; r < part.height && all; ++r) {
        all = std::memcmp(whole.row(oy + r) + ox * 3, part.row(r), rowBytes) == 0;
      }
      if (all) {
        *x = ox;
        *y = oy;
        return true;
      }
    }
  }
  return false;
}

}  // namespace testsupport
