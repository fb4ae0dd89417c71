// Readers of the text sources of the model data.
//
//   Files
//     bool  ReadTextLines()        lines of a plain or bzip2 file, optionally sampled
//   jieba
//     std::vector<WeightedWord>  ParseJiebaLines()
//   Unihan
//     bool  ReadUnihanFields()     chosen fields of one Unihan file
//     std::vector<uint32_t>  UnihanCodePoints()
//   UTF-8
//     CodePoints(), Utf8()

#include "tools/modelgen/lib/text_sources.h"

#include <bzlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace modelgen {

namespace {

// Loads source files whole and cuts them into lines, weighted words, Unihan field values or code
// points. ReadTextLines chooses the bzip2 or the plain reader by the file ending, and
// ReadUnihanFields is built on it; ParseJiebaLines works on lines already read. A file that cannot
// be read returns false with a message, while a malformed entry inside a readable file is skipped
// and parsing goes on. CodePoints and Utf8 convert between UTF-8 text and code point numbers.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool ReadPlain(const std::string& path, std::string* text, std::string* error) {
  // Binary mode leaves line ends as they are in the file; ReadTextLines strips a carriage return
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

bool ReadBzip2(const std::string& path, std::string* text, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *error = "cannot read " + path;
    return false;
  }
  int status = BZ_OK;
  BZFILE* bz = BZ2_bzReadOpen(&status, f, 0, 0, nullptr, 0);
  bool ok = status == BZ_OK;
  char buffer[1 << 16];
  text->clear();
  while (ok) {
    const int n = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
    // BZ_STREAM_END arrives together with the last bytes, so it counts as success here and the
    // loop ends only after they are appended.
    if (status != BZ_OK && status != BZ_STREAM_END) {
      ok = false;
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
    if (status == BZ_STREAM_END) break;
  }
  int closeStatus = BZ_OK;
  // Closing the bzip2 handle does not close the FILE, hence the separate fclose. The close has its
  // own status variable, so it cannot disturb the result already held in ok.
  if (bz != nullptr) BZ2_bzReadClose(&closeStatus, bz);
  std::fclose(f);
  if (!ok) *error = "not valid bzip2 data: " + path;
  return ok;
}

}  // namespace

bool ReadTextLines(const std::string& path, int stride, std::vector<std::string>* lines,
                   std::string* error) {
  std::string text;
  if (!(EndsWith(path, ".bz2") ? ReadBzip2(path, &text, error) : ReadPlain(path, &text, error))) {
    return false;
  }
  // Also prevents a modulo by zero in the sampling test below.
  if (stride < 1) stride = 1;
  lines->clear();
  size_t index = 0;
  // A newline at the very end adds no empty line, and a last line without one is still returned.
  // "a\n\nb" gives "a", "" and "b".
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    // The test against start keeps an empty line from looking at a character of the line before.
    if (stop > start && text[stop - 1] == '\r') --stop;
    if (index % static_cast<size_t>(stride) == 0) lines->push_back(text.substr(start, stop - start));
    // Counts empty and skipped lines too, so sampling depends only on the position in the file.
    ++index;
    start = end + 1;
  }
  return true;
}

std::vector<WeightedWord> ParseJiebaLines(const std::vector<std::string>& lines) {
  std::vector<WeightedWord> out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    WeightedWord w;
    std::string freq;
    // Only the first two columns are read; whatever follows the frequency is ignored.
    if (!(in >> w.word >> freq)) continue;
    char* end = nullptr;
    const long long f = std::strtoll(freq.c_str(), &end, 10);
    // The whole token has to be a number, so "12x" is refused, as are zero and negative
    // frequencies. Every word returned therefore has a positive weight.
    if (end == freq.c_str() || *end != '\0' || f <= 0) continue;
    w.frequency = f;
    out.push_back(std::move(w));
  }
  return out;
}

bool ReadUnihanFields(const std::string& dir, const std::string& name,
                      const std::set<std::string>& wanted, UnihanFields* fields, std::string* error) {
  std::vector<std::string> lines;
  std::string plainError;
  // The plain file is tried first. Its message goes to a local string because its absence is no
  // failure yet; if both attempts fail, the caller sees the message about the .bz2 path.
  if (!ReadTextLines(dir + "/" + name + ".txt", 1, &lines, &plainError) &&
      !ReadTextLines(dir + "/" + name + ".txt.bz2", 1, &lines, error)) {
    return false;
  }
  for (const std::string& line : lines) {
    // Passes over comment lines and blank lines, as only data lines begin with "U+".
    if (line.size() < 3 || line[0] != 'U' || line[1] != '+') continue;
    const size_t tab1 = line.find('\t');
    if (tab1 == std::string::npos) continue;
    const size_t tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    const std::string field = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (wanted.count(field) == 0) continue;
    // strtoul stops at the tab after the hex digits, so the code needs no substring of its own. A
    // later line with the same field and code point overwrites the earlier value.
    const uint32_t cp = static_cast<uint32_t>(std::strtoul(line.c_str() + 2, nullptr, 16));
    (*fields)[field][cp] = line.substr(tab2 + 1);
  }
  return true;
}

std::vector<uint32_t> UnihanCodePoints(const std::string& value) {
  std::vector<uint32_t> out;
  std::istringstream in(value);
  std::string item;
  while (in >> item) {
    if (item.size() < 3 || item[0] != 'U' || item[1] != '+') continue;
    char* end = nullptr;
    // Parsing stops at the first character that is not a hex digit, so an item such as
    // "U+4E00<kName" still yields 4E00.
    const unsigned long cp = std::strtoul(item.c_str() + 2, &end, 16);
    if (end != item.c_str() + 2 && cp <= 0x10FFFF) out.push_back(static_cast<uint32_t>(cp));
  }
  return out;
}

std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    int n = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      cp = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      n = 4;
    }
    // n stays 0 for a byte that cannot start a sequence, and the length test catches one cut off
    // by the end of the string before any byte beyond it is read.
    bool ok = n > 0 && i + static_cast<size_t>(n) <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      const uint8_t c = static_cast<uint8_t>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E4 B8 80 goes 0x4, 0x138, 0x4E00.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Moves on by a single byte, so decoding picks up again at the next valid lead byte and the
      // loop always advances.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

// The inverse of the decoding above, with the length chosen by the size of the code: 0x4E00 is
// below 0x10000 and becomes the three bytes E4 B8 80.
std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace modelgen
