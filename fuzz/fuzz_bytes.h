// Helpers of the fuzz targets: reading a fuzzer's input as little-endian
// fields, and stretching a few bytes into an image of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

// Reads fields from the front of the input; bytes past its end read as 0.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next n (1..4) bytes as a little-endian number.
  uint32_t Take(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      const uint32_t b = pos_ < size_ ? data_[pos_] : 0;
      v |= b << (8 * i);
      ++pos_;
    }
    return v;
  }
  // The next 4 bytes as a float, bit for bit (NaN and infinities included).
  float TakeFloat() {
    const uint32_t bits = Take(4);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  const uint8_t* rest() const { return pos_ < size_ ? data_ + pos_ : data_ + size_; }
  size_t restSize() const { return pos_ < size_ ? size_ - pos_ : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Fills out (rows x cols pixels of `channels` bytes) with the pattern
// (patternCols pixels a row, as many whole rows as its bytes give) stretched
// by nearest neighbour; an empty pattern gives white.
inline void StretchPattern(const uint8_t* pattern, size_t patternBytes, int patternCols, int channels,
                           uint8_t* out, int rows, int cols) {
  const size_t rowBytes = static_cast<size_t>(patternCols) * channels;
  if (patternCols <= 0 || rowBytes == 0 || patternBytes < rowBytes) {
    std::memset(out, 255, static_cast<size_t>(rows) * cols * channels);
    return;
  }
  const int patternRows = static_cast<int>(patternBytes / rowBytes);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = pattern + static_cast<size_t>(static_cast<int64_t>(y) * patternRows / rows) * rowBytes;
    uint8_t* dst = out + static_cast<size_t>(y) * cols * channels;
    for (int x = 0; x < cols; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * patternCols / cols);
      std::memcpy(dst + static_cast<size_t>(x) * channels, src + static_cast<size_t>(sx) * channels, channels);
    }
  }
}

}  // namespace fuzz
