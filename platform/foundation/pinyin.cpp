#include "platform/foundation/pinyin.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

#include "platform/foundation/pinyin_table.inc"

// Longer texts (beyond the decoder's 32-bit offsets) are returned unchanged.
constexpr size_t kMaxPinyinText = size_t{1} << 30;

}  // namespace

std::string_view PinyinSyllable(char32_t c) {
  if (c >= kPinyinDenseFirst && c <= kPinyinDenseLast) return kPinyinSyllables[kPinyinDense[c - kPinyinDenseFirst]];
  const auto* end = kPinyinSparse + std::size(kPinyinSparse);
  const auto* it = std::lower_bound(kPinyinSparse, end, c,
                                    [](const uint32_t(&entry)[2], char32_t code) { return entry[0] < code; });
  return it != end && (*it)[0] == c ? kPinyinSyllables[(*it)[1]] : "";
}

std::string ToPinyin(std::string_view text, std::string_view separator) {
  if (text.size() > kMaxPinyinText) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  // Whether the last piece written was a syllable, and whether it was white
  // space or punctuation (or the start), which take no separator.
  bool lastWasSyllable = false;
  bool lastWasQuiet = true;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    const std::string_view syllable = c < 0 ? std::string_view() : PinyinSyllable(static_cast<char32_t>(c));
    const bool quiet = c >= 0 && (u_isUWhiteSpace(c) || u_ispunct(c));
    if (!syllable.empty()) {
      if (!lastWasQuiet) out += separator;
      out += syllable;
    } else {
      if (lastWasSyllable && !quiet) out += separator;
      out.append(text.substr(start, i - start));
    }
    lastWasSyllable = !syllable.empty();
    lastWasQuiet = quiet;
  }
  return out;
}

}  // namespace platform
