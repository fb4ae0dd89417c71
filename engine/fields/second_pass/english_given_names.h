// Common English given names, as holders of Chinese names print them before
// their family name's pinyin ("Jenny Tao", "Steven Wei").
//
//   EnglishGivenNames()   the list, lower case
#pragma once

#include <string>
#include <vector>

namespace engine {

// The common English given names (men's and women's, with their short forms:
// "Vince", "Andy"), lower-case letters a to z, each once. A static list.
const std::vector<std::string>& EnglishGivenNames();

}  // namespace engine
