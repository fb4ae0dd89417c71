#include "app/local/hanzi_initial_letter.h"

namespace app {

namespace {

// kHanziInitials: one letter per code point from U+4E00 to U+9FA5.
#include "app/local/hanzi_initial_letter_table.inc"

static_assert(sizeof(kHanziInitials) - 1 == kLastTableHanzi - kFirstTableHanzi + 1, "one letter per character");

}  // namespace

char hanziInitialLetter(char16_t unit) {
  if (unit < kFirstTableHanzi || unit > kLastTableHanzi) return '#';
  return kHanziInitials[unit - kFirstTableHanzi];
}

}  // namespace app
