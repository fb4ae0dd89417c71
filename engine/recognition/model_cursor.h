// Bounded reading cursor over a part of a model image.
//
// Every read refuses to move past the part's end, so a damaged or short model
// is refused while it is bound instead of being read past its end later.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

class ModelCursor {
 public:
  // REQUIRES: base holds length bytes.
  ModelCursor(const uint8_t* base, int64_t length) : base_(base), length_(length) {}
  // Offset of the next byte from base.
  int64_t pos() const { return pos_; }
  // Moves to the next multiple of 4 bytes; false past the end.
  bool Pad() {
    const int64_t p = (pos_ + 3) & ~int64_t{3};
    if (p > length_) return false;
    pos_ = p;
    return true;
  }
  // Moves over n bytes; where (if not null) receives their start. False (and
  // no move) for a negative n or one past the end.
  bool Take(int64_t n, const uint8_t** where) {
    if (n < 0 || n > length_ - pos_) return false;
    if (where != nullptr) *where = base_ + pos_;
    pos_ += n;
    return true;
  }
  bool I32(int32_t* v) { return Read(v, 4); }
  bool I16(int16_t* v) { return Read(v, 2); }
  bool U16(uint16_t* v) { return Read(v, 2); }
  bool U8(uint8_t* v) { return Read(v, 1); }
  // Binds a table of count values of T in place; false for a negative count or
  // one that runs past the end.
  template <typename T>
  bool Table(int64_t count, const T** where) {
    const uint8_t* p;
    if (count < 0 || !Take(count * static_cast<int64_t>(sizeof(T)), &p)) return false;
    *where = reinterpret_cast<const T*>(p);
    return true;
  }

 private:
  bool Read(void* v, int n) {
    const uint8_t* p;
    if (!Take(n, &p)) return false;
    std::memcpy(v, p, n);
    return true;
  }
  const uint8_t* base_;
  int64_t length_;
  int64_t pos_ = 0;
};

}  // namespace engine
