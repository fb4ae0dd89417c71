// Writer of the engine's stored word lists.
//
//   bool            WriteLexicon()
//   std::u16string  Utf16()

#include "tools/modelgen/lib/lexicon_writer.h"

#include <algorithm>

#include "engine/recognition/text_containers.h"
#include "tools/modelgen/lib/byte_writer.h"

namespace modelgen {

// Serialises a word list into a binary table and converts UTF-8 text to the UTF-16 units such a
// list is made of. Each word is checked before the output is touched, so a refused list leaves
// *out as it was. The table is the word count, one offset per word, then the units of each word
// closed by a 0 unit, which is why a 0 inside a word is refused.
bool WriteLexicon(std::vector<std::u16string> words, std::vector<uint8_t>* out,
                  std::string* error) {
  for (const std::u16string& w : words) {
    if (w.empty() || w.size() > static_cast<size_t>(engine::kTinyCapacity) ||
        w.find(u'\0') != std::u16string::npos) {
      if (error != nullptr) *error = "word list: empty, over-long or zero-holding word";
      return false;
    }
  }
  // char16_t compares as unsigned and a proper prefix sorts first: the order of
  // the engine's TinyString.
  std::sort(words.begin(), words.end());
  // std::unique drops only adjacent repeats, so it relies on the sort above.
  words.erase(std::unique(words.begin(), words.end()), words.end());

  out->clear();
  ByteWriter w(out);
  const int32_t n = static_cast<int32_t>(words.size());
  w.I32(n);
  // Offsets count from the byte after the count, so the first word starts past the 4 * n offset
  // bytes. Words of 1 and 2 units give n = 2 and offsets 8 and 12.
  int64_t offset = 4 * static_cast<int64_t>(n);
  for (const std::u16string& word : words) {
    w.I32(static_cast<int32_t>(offset));
    offset += 2 * static_cast<int64_t>(word.size() + 1);
  }
  for (const std::u16string& word : words) {
    for (char16_t u : word) w.U16(u);
    w.U16(0);
  }
  return true;
}

std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    uint32_t cp;
    int n;
    if (b < 0x80) {
      cp = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else {
      cp = b & 0x07;
      n = 4;
    }
    // The bound on i + k stops a sequence cut off by the end of the string from reading past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // Surrogate pair: U+20000 leaves 0x10000, giving 0xD840 and 0xDC00.
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace modelgen
