// The text part of the model data.
//
//   Configuration
//     TextOptions  SmallTextOptions()
//   Building
//     bool  BuildTextProducts()
//   Output folder
//     bool  WriteTextProducts()
//     bool  ReadTextItems()
//   Assembly
//     bool  ApplyTextItems()
//
// Every step is a pure function of the sources and the options: lists are
// sorted with complete tie-breaks and no hash-table order reaches the output,
// so the same sources give the same bytes on every run.

#include "tools/modelgen/lib/text_model.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/recognition/latin_dictionary.h"
#include "tools/modelgen/lib/lexicon_writer.h"
#include "tools/modelgen/lib/text_pinyin.h"
#include "tools/modelgen/lib/text_variants.h"
#include "tools/modelgen/lib/text_word_lists.h"
#include "tools/modelgen/lib/trie_encoder.h"

namespace modelgen {

namespace {

// Builds the text products in memory, writes them to a folder and loads the textual ones back for
// the character model. BuildTextProducts derives the variant table first, because the simplified
// words and the character pairs depend on it, and then passes the finished lists to the binary
// writers. WriteTextProducts and ReadTextItems share file names and line formats, so a change to
// one needs the matching change in the other. ApplyTextItems moves the loaded items into the model
// contents. Failures travel as false with a message in *error.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, because buffered bytes may fail to reach the disk only at the final flush.
  // A failed open shows up here too, as it leaves the stream in a failed state.
  if (!out) {
    *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A line of one or two CJK characters separated as the file format says.
bool ParseCodes(const std::string& line, size_t want, std::vector<uint16_t>* codes) {
  codes->clear();
  for (uint32_t cp : CodePoints(line)) {
    // Spaces are skipped wherever they stand, so one parser takes both the "ab" lines of the pairs
    // and the "a b" lines of the variants.
    if (cp == ' ') continue;
    // The upper bound keeps the cast to 16 bits below from losing bits.
    if (cp < 0x4E00 || cp > 0xFFFF) return false;
    codes->push_back(static_cast<uint16_t>(cp));
  }
  return codes->size() == want;
}

}  // namespace

// Paths, pair limits and n-gram options keep their defaults, so the caller still has to set the
// paths.
TextOptions SmallTextOptions() {
  TextOptions o;
  o.stride = 16;
  o.chineseWordTarget = 0;
  o.latinWordTarget = 0;
  return o;
}

bool BuildTextProducts(const TextOptions& options, TextProducts* products, std::string* error) {
  std::string ignored;
  // Callers may pass null; from here on each step can write through error without testing it.
  if (error == nullptr) error = &ignored;
  *products = TextProducts();

  std::vector<std::string> jiebaLines, wordLines;
  // The stride thins only these two sources. ReadUnihanFields reads its files whole, so the small
  // configuration still has the full character data.
  if (!ReadTextLines(options.paths.jiebaDict, options.stride, &jiebaLines, error) ||
      !ReadTextLines(options.paths.wordList, options.stride, &wordLines, error)) {
    return false;
  }
  UnihanFields unihan;
  // The three calls add to the same map, each under its own field names, so later steps look
  // fields up without knowing which file held them.
  if (!ReadUnihanFields(options.paths.unihanDir, "Unihan_Variants", UnihanVariantFields(), &unihan, error) ||
      !ReadUnihanFields(options.paths.unihanDir, "Unihan_OtherMappings", UnihanMappingFields(), &unihan,
                        error) ||
      !ReadUnihanFields(options.paths.unihanDir, "Unihan_Readings", UnihanReadingFields(), &unihan, error)) {
    return false;
  }

  const std::map<uint16_t, uint16_t> variants = BuildVariantTable(unihan);
  const std::vector<WeightedWord> jieba = ParseJiebaLines(jiebaLines);
  // The word list and the n-gram model both start from these words, while BuildCharPairs gets the
  // raw jieba words and does its own variant mapping.
  const std::vector<CjkWord> simplified = SimplifiedWords(jieba, variants);

  TextItems& items = products->items;
  items.variants.assign(variants.begin(), variants.end());
  // Must be filled before LatinWordList runs, which takes the short words as an input.
  items.shortWords = PinyinSyllables(unihan, engine::kShortWordCount);
  items.latinDictionaryWords = LatinDictionaryWords(wordLines);
  const std::vector<WeightedPair> pairs = BuildCharPairs(jieba, variants, options.pairs);
  // The weights served only to choose the pairs and are dropped here; the order by first, then
  // second code carries over.
  for (const WeightedPair& p : pairs) items.pairs.emplace_back(p.first, p.second);

  const std::vector<std::u16string> chinese = ChineseWordList(simplified, options.chineseWordTarget);
  const std::vector<std::u16string> latin = LatinWordList(wordLines, items.shortWords, options.latinWordTarget);
  if (!WriteLexicon(chinese, &products->chineseWords, error) ||
      !WriteLexicon(latin, &products->latinWords, error)) {
    return false;
  }
  const NgramTables tables = BuildNgramTables(simplified, options.ngram);
  if (!WriteNgramModel(tables, &products->ngram, error)) return false;

  size_t bigrams = 0;
  // Bigrams are stored under their first character, so their number is a sum over the unigram
  // records.
  for (const auto& u : tables.unigrams) bigrams += u.bigrams.size();
  LatinDictionaryImage dictionary;
  // The image is used here only for its size in the summary, but encoding it now also makes a word
  // list the encoder refuses fail the build, before ApplyTextItems meets it.
  if (!EncodeLatinDictionary(items.latinDictionaryWords, &dictionary, error)) return false;

  std::ostringstream s;
  s << "chinese_words " << chinese.size() << "\n"
    << "chinese_words_bytes " << products->chineseWords.size() << "\n"
    << "latin_words " << latin.size() << "\n"
    << "latin_words_bytes " << products->latinWords.size() << "\n"
    << "ngram_unigrams " << tables.unigrams.size() << "\n"
    << "ngram_bigrams " << bigrams << "\n"
    << "ngram_bytes " << products->ngram.size() << "\n"
    << "latin_dictionary_words " << items.latinDictionaryWords.size() << "\n"
    << "latin_dictionary_node_bytes " << dictionary.nodeArea.size() << "\n"
    << "short_words " << items.shortWords.size() << "\n"
    << "char_pairs " << items.pairs.size() << "\n"
    << "variants " << items.variants.size() << "\n";
  products->summary = s.str();
  return true;
}

bool WriteTextProducts(const TextProducts& p, const std::string& dir, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code is tested rather than the return value, since create_directories also returns
  // false when the folder already exists.
  if (ec) {
    *error = "cannot create " + dir;
    return false;
  }
  const std::filesystem::path d(dir);
  std::vector<std::string> pairLines, variantLines;
  for (const auto& [a, b] : p.items.pairs) pairLines.push_back(Utf8(a) + Utf8(b));
  for (const auto& [k, v] : p.items.variants) variantLines.push_back(Utf8(k) + " " + Utf8(v));
  // The chain stops at the first file that fails; files written before it stay in the folder.
  return WriteFile(d / "chinese_words.bin", Bytes(p.chineseWords), error) &&
         WriteFile(d / "latin_words.bin", Bytes(p.latinWords), error) &&
         WriteFile(d / "ngram.bin", Bytes(p.ngram), error) &&
         WriteFile(d / "latin_dictionary.txt", Lines(p.items.latinDictionaryWords), error) &&
         WriteFile(d / "short_words.txt", Lines(p.items.shortWords), error) &&
         WriteFile(d / "char_pairs.txt", Lines(pairLines), error) &&
         WriteFile(d / "variants.txt", Lines(variantLines), error) &&
         WriteFile(d / "text_summary.txt", p.summary, error);
}

bool ReadTextItems(const std::string& dir, TextItems* items, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  *items = TextItems();
  std::vector<std::string> lines;
  // A stride of 1 keeps each line, as these files were already thinned when they were built.
  if (!ReadTextLines(dir + "/latin_dictionary.txt", 1, &items->latinDictionaryWords, error) ||
      !ReadTextLines(dir + "/short_words.txt", 1, &items->shortWords, error)) {
    return false;
  }
  for (const std::string& w : items->shortWords) {
    // The size is in bytes, which equals the letter count for the a to z syllables PinyinSyllables
    // produces.
    if (w.size() > static_cast<size_t>(engine::kMaxShortWordLength)) {
      *error = "short word over 6 letters: " + w;
      return false;
    }
  }
  std::vector<uint16_t> codes;
  if (!ReadTextLines(dir + "/char_pairs.txt", 1, &lines, error)) return false;
  for (const std::string& line : lines) {
    if (!ParseCodes(line, 2, &codes)) {
      *error = "malformed character pair: " + line;
      return false;
    }
    items->pairs.emplace_back(codes[0], codes[1]);
  }
  // The buffer can be reused because ReadTextLines clears it before filling it.
  if (!ReadTextLines(dir + "/variants.txt", 1, &lines, error)) return false;
  for (const std::string& line : lines) {
    if (!ParseCodes(line, 2, &codes)) {
      *error = "malformed variant: " + line;
      return false;
    }
    items->variants.emplace_back(codes[0], codes[1]);
  }
  return true;
}

bool ApplyTextItems(const TextItems& items, CharModelContents* contents, std::string* error) {
  // Encoded first, so that on failure the short words, pairs and variants in contents are still
  // untouched.
  if (!EncodeLatinDictionary(items.latinDictionaryWords, &contents->dictionary, error)) return false;
  contents->shortWords = items.shortWords;
  contents->pairs = items.pairs;
  contents->variants = items.variants;
  return true;
}

}  // namespace modelgen
