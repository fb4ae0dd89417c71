// The text part of the model data: word lists, n-gram model and the text items
// of the character-model image, built from jieba, Unihan and wamerican.
//
// Products written to an output folder (WriteTextProducts):
//   chinese_words.bin, latin_words.bin, ngram.bin   sub-blocks 1 to 3 of block B
//   latin_dictionary.txt   words of the Latin dictionary trie, one a line
//   short_words.txt        the short words (pinyin syllables), one a line
//   char_pairs.txt         character pairs "ab" (UTF-8), one a line
//   variants.txt           "key replacement" (UTF-8), one a line
//   text_summary.txt       counts and sizes
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/modelgen/lib/char_model_writer.h"
#include "tools/modelgen/lib/text_char_pairs.h"
#include "tools/modelgen/lib/text_ngram.h"
#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {

struct TextOptions {
  TextSourcePaths paths;
  int stride = 1;                  // keep every stride-th line of jieba and wamerican
  int chineseWordTarget = 147000;  // size of the Chinese word list
  int latinWordTarget = 23900;     // size of the Latin word list
  CharPairOptions pairs;
  NgramOptions ngram;
};

// The small configuration for tests and CI: every 16th input line, smaller lists.
TextOptions SmallTextOptions();

// The text items of the character-model image.
struct TextItems {
  std::vector<std::string> latinDictionaryWords;  // lower-case, sorted
  std::vector<std::string> shortWords;            // at most 403, at most 6 letters
  std::vector<std::pair<uint16_t, uint16_t>> pairs;     // (first, second), sorted
  std::vector<std::pair<uint16_t, uint16_t>> variants;  // (key, replacement), sorted by key
};

struct TextProducts {
  std::vector<uint8_t> chineseWords;  // sub-block 1
  std::vector<uint8_t> latinWords;    // sub-block 2
  std::vector<uint8_t> ngram;         // sub-block 3
  TextItems items;
  std::string summary;  // counts and sizes, one "name value" a line
};

// Reads the sources and builds every product. Returns false (with *error set)
// when a source cannot be read or a writer refuses its input.
bool BuildTextProducts(const TextOptions& options, TextProducts* products, std::string* error);

// Writes the products into dir (created when missing). Returns false (with
// *error set) when a file cannot be written.
bool WriteTextProducts(const TextProducts& products, const std::string& dir, std::string* error);

// Reads the text items back from a folder WriteTextProducts wrote. Returns false
// (with *error set) on a missing file or a malformed line.
bool ReadTextItems(const std::string& dir, TextItems* items, std::string* error);

// Puts the text items into the character-model contents (dictionary, short
// words, pairs, variants). Returns false (with *error set) when the dictionary
// cannot be encoded.
bool ApplyTextItems(const TextItems& items, CharModelContents* contents, std::string* error);

}  // namespace modelgen
