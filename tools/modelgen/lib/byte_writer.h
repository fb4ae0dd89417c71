// Little-endian byte output shared by the model data writers.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace modelgen {

// Appends little-endian values to a byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>* out) : out_(out) {}
  size_t size() const { return out_->size(); }
  void U8(uint8_t v) { out_->push_back(v); }
  void U16(uint16_t v) {
    out_->push_back(static_cast<uint8_t>(v));
    out_->push_back(static_cast<uint8_t>(v >> 8));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    for (int k = 0; k < 4; ++k) out_->push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
  }
  void Bytes(const uint8_t* p, size_t n) { out_->insert(out_->end(), p, p + n); }
  void Bytes(const std::vector<uint8_t>& v) { Bytes(v.data(), v.size()); }
  void Zeros(size_t n) { out_->insert(out_->end(), n, 0); }
  // Zero bytes up to the next multiple of 4 of the vector's size.
  void Pad4() {
    while (out_->size() % 4 != 0) out_->push_back(0);
  }
  // Overwrites an int32 at byte offset at.
  void PatchI32(size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) (*out_)[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
  }

 private:
  std::vector<uint8_t>* out_;
};

}  // namespace modelgen
