// Readers of the text sources of the model data: jieba's word list, Unihan's
// property files and the wamerican word list (plain or bzip2-compressed).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace modelgen {

// Where the text sources live (the Debian packages' paths by default).
struct TextSourcePaths {
  std::string jiebaDict = "/usr/lib/python3/dist-packages/jieba/dict.txt";
  std::string unihanDir = "/usr/share/unicode";  // Unihan_*.txt or Unihan_*.txt.bz2
  std::string wordList = "/usr/share/dict/american-english";
};

// Reads the lines of a text file (decompressed when its name ends in ".bz2"),
// without their line ends. stride > 1 keeps every stride-th line only (lines 0,
// stride, 2 stride, ...). Returns false (with *error set) when the file cannot be
// read or is not valid bzip2 data.
bool ReadTextLines(const std::string& path, int stride, std::vector<std::string>* lines,
                   std::string* error);

// One entry of jieba's word list: the word (UTF-8) and its frequency.
struct WeightedWord {
  std::string word;
  int64_t frequency = 0;
};

// Parses lines "word frequency [tag]". Lines without a positive frequency are
// skipped. Order is kept.
std::vector<WeightedWord> ParseJiebaLines(const std::vector<std::string>& lines);

// Unihan properties: field name -> code point -> value text.
using UnihanFields = std::map<std::string, std::map<uint32_t, std::string>>;

// Reads the named fields from one Unihan file ("U+XXXX<TAB>field<TAB>value"
// lines; comments skipped) into *fields. The file is looked for as
// dir/name.txt, then dir/name.txt.bz2. Returns false (with *error set) when
// neither can be read.
bool ReadUnihanFields(const std::string& dir, const std::string& name,
                      const std::set<std::string>& wanted, UnihanFields* fields, std::string* error);

// The code points named in a Unihan value ("U+6C49 U+6F22<kSource"): every
// "U+" item, annotations after '<' dropped, in order.
std::vector<uint32_t> UnihanCodePoints(const std::string& value);

// Decodes UTF-8 into code points; ill-formed bytes become U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& utf8);

// Encodes one code point as UTF-8.
std::string Utf8(uint32_t cp);

}  // namespace modelgen
