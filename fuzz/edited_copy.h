// A heap copy of a large block of bytes that each fuzz run edits by a script
// and that is restored afterwards, so that a run costs its edits, not a copy.
//
// Script: a 4-byte length word, then 8-byte edits. Length word: with bit 31
// set the block is cut to (its low 31 bits) modulo (size + 1), else it keeps
// its size. Edit: a 4-byte offset word and a 4-byte value; with bit 31 of the
// offset set, one byte (the value's low byte) is written at (the offset's low
// 31 bits) modulo the length, else the value's 4 little-endian bytes at the
// offset modulo the length (cut at the end).
//
// The copy is allocated at exactly the original's size, and a cut poisons the
// bytes past the new length for AddressSanitizer, so a read past the edited
// block is always reported.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "fuzz/fuzz_bytes.h"

namespace fuzz {

class EditedCopy {
 public:
  explicit EditedCopy(const std::vector<uint8_t>& original)
      : size_(original.size()), bytes_(new uint8_t[original.empty() ? 1 : original.size()]) {
    if (size_ > 0) std::memcpy(bytes_.get(), original.data(), size_);
  }

  // Applies the script; returns the edited block's length.
  size_t Apply(const uint8_t* script, size_t scriptSize) {
    Restore();
    FuzzBytes in(script, scriptSize);
    const uint32_t lengthWord = in.Take(4);
    length_ = (lengthWord & 0x80000000u) ? (lengthWord & 0x7fffffffu) % (size_ + 1) : size_;
    if (length_ < size_) ASAN_POISON_MEMORY_REGION(bytes_.get() + length_, size_ - length_);
    while (in.restSize() > 0) {
      const uint32_t where = in.Take(4);
      const uint32_t value = in.Take(4);
      if (length_ == 0) continue;
      const size_t at = (where & 0x7fffffffu) % length_;
      const int n = (where & 0x80000000u) ? 1 : 4;
      for (int i = 0; i < n && at + i < length_; ++i) {
        undo_.emplace_back(at + i, bytes_[at + i]);
        bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
      }
    }
    return length_;
  }

  // Undoes the edits and the cut (newest first, so repeated edits unwind).
  void Restore() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) bytes_[it->first] = it->second;
    undo_.clear();
    ASAN_UNPOISON_MEMORY_REGION(bytes_.get(), size_);
    length_ = size_;
  }

  uint8_t* data() { return bytes_.get(); }

 private:
  size_t size_;
  std::unique_ptr<uint8_t[]> bytes_;
  size_t length_ = 0;
  std::vector<std::pair<size_t, uint8_t>> undo_;
};

}  // namespace fuzz
