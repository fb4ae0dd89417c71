// Fixed-capacity text containers and small text helpers of the recognition passes.
//
//   Containers
//     Xiao_Shuzu<T>      200 elements and a 64-bit count; appends past 200 dropped
//     TinyString         200 UTF-16 units and a 64-bit length, ordered unit-wise
//     Reverse()          reverses a Xiao_Shuzu in place
//     S_Character        one character of a second-pass path
//
// Nothing here allocates; every object lives inside a larger record or on the
// caller's stack and is copied freely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace engine {

// Capacity of a Xiao_Shuzu and of a TinyString.
inline constexpr int kTinyCapacity = 200;

// A fixed array of 200 elements followed by the element count.
template <typename T>
struct Xiao_Shuzu {
  T items[kTinyCapacity];
  uint64_t count;

  // Appends at position count; an append to a full array is silently dropped.
  void push_back(const T& value) {
    if (count < static_cast<uint64_t>(kTinyCapacity)) items[count++] = value;
  }
  // The element at i when i < count, else the last element. An empty array
  // gives its first storage slot (callers never read an empty array).
  T& operator[](uint64_t i) { return items[Clamp(i)]; }
  const T& operator[](uint64_t i) const { return items[Clamp(i)]; }
  uint64_t size() const { return count; }
  void clear() { count = 0; }

 private:
  uint64_t Clamp(uint64_t i) const {
    if (i < count) return i;
    return count == 0 ? 0 : count - 1;
  }
};

// 200 UTF-16 code units followed by the length; the append and access rules of
// Xiao_Shuzu<unsigned short>.
class TinyString {
 public:
  uint16_t units[kTinyCapacity];
  uint64_t length;

  // The empty string; every unit is zero.
  TinyString() : units{}, length(0) {}
  // Units of a zero-terminated UTF-16 word up to its terminator; units past the
  // 200th are dropped. A null word gives the empty string.
  explicit TinyString(const uint16_t* word);

  void push_back(uint16_t unit) {
    if (length < static_cast<uint64_t>(kTinyCapacity)) units[length++] = unit;
  }
  uint16_t& operator[](uint64_t i) { return units[Clamp(i)]; }
  const uint16_t& operator[](uint64_t i) const { return units[Clamp(i)]; }
  uint64_t size() const { return length; }

  // A new string of n units copied from positions pos .. pos + n - 1 of the unit
  // array, whatever this string's length.
  // REQUIRES: pos >= 0, n >= 0 and pos + n <= 200; anything else aborts.
  TinyString substr(int pos, int n) const;

  // Unit-wise unsigned order; a proper prefix sorts first.
  bool operator<(const TinyString& other) const { return Compare(other) < 0; }
  bool operator>(const TinyString& other) const { return Compare(other) > 0; }
  bool operator==(const TinyString& other) const { return Compare(other) == 0; }
  // -1, 0 or 1 by the order above.
  int Compare(const TinyString& other) const;

 private:
  uint64_t Clamp(uint64_t i) const {
    if (i < length) return i;
    return length == 0 ? 0 : length - 1;
  }
};

// Reverses the elements of a in place; fewer than 2 elements stay as they are.
template <typename T>
void Reverse(Xiao_Shuzu<T>& a) {
  if (a.count < 2) return;
  for (uint64_t i = 0, j = a.count - 1; i < j; ++i, --j) {
    T t = a.items[i];
    a.items[i] = a.items[j];
    a.items[j] = t;
  }
}

// One character of a second-pass path; moved only as a whole.
struct S_Character {
  uint16_t code;
  int startColumn;
  int endColumn;
  int status;
  int score;
};

}  // namespace engine
