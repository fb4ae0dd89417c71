// The Chinese-to-pinyin converter: Han characters become their toneless
// Mandarin reading (the first reading of the character data, "ü" written
// "v", lower case); everything else stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The reading of one character, "" when it has none (not Han, or a Han
// character without a Mandarin reading such as U+5159).
std::string_view PinyinSyllable(char32_t c);

// `text` (UTF-8) with every Han character that has a reading replaced by its
// syllable. A syllable is set apart from its neighbours by `separator`, except
// beside white space, punctuation and the ends: "王伟" -> "wang wei",
// "张A" -> "zhang A", "(王)" -> "(wang)".
// Other text, characters without a reading and bytes that are not UTF-8 are
// copied unchanged. A text over 1 GiB is returned unchanged.
std::string ToPinyin(std::string_view text, std::string_view separator = " ");

}  // namespace platform
