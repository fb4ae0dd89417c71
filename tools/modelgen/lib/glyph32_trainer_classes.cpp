// The classes of the 32 x 32 glyph classifier and its placeholder tables.
//
//   Classes
//     Glyph32ClassCodes(), Glyph32ClassOfChar(), Glyph32ClassChars()
//   Tables
//     Glyph32AttributeRecord(), PlaceholderGlyph32Tables(), ApplyGlyph32Tables()

#include "tools/modelgen/lib/glyph32_trainer.h"

#include "engine/recognition/char_model.h"

namespace modelgen {

namespace {

// Lower-case letters drawn as their capital's class: at 32 x 32, with the
// glyph's size normalised away, they have the capital's shape.
constexpr char kFoldedLower[] = "copsuvwxz";

bool IsFoldedLower(char32_t c) {
  for (const char* p = kFoldedLower; *p != 0; ++p) {
    if (static_cast<char32_t>(*p) == c) return true;
  }
  return false;
}

}  // namespace

std::vector<uint16_t> Glyph32ClassCodes() {
  // The reject class's code is never output first (a glyph nearest to the
  // reject class has no result) and, without fine prototypes, the class ranks
  // after every other candidate; a plain "?" where it still shows keeps later
  // candidates in the list (a code 0 would end it).
  std::vector<uint16_t> codes = {'?', '(', ')', '+', '/', '&'};
  for (char c = '0'; c <= '9'; ++c) codes.push_back(static_cast<uint16_t>(c));
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (c != 'O') codes.push_back(static_cast<uint16_t>(c));
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    if (!IsFoldedLower(static_cast<char32_t>(c))) codes.push_back(static_cast<uint16_t>(c));
  }
  codes.push_back('@');
  codes.push_back('#');
  return codes;
}

int Glyph32ClassOfChar(char32_t c) {
  if (c == 'O' || c == 'o') c = '0';
  if (IsFoldedLower(c)) c = c - 'a' + 'A';
  if (c == 0 || c == '?') return -1;
  const std::vector<uint16_t> codes = Glyph32ClassCodes();
  for (size_t i = 1; i < codes.size(); ++i) {
    if (codes[i] == c) return static_cast<int>(i);
  }
  return -1;
}

std::vector<char32_t> Glyph32ClassChars(int classIndex) {
  std::vector<char32_t> chars;
  const std::vector<uint16_t> codes = Glyph32ClassCodes();
  if (classIndex <= 0 || classIndex >= static_cast<int>(codes.size())) return chars;
  chars.push_back(codes[classIndex]);
  for (char32_t c = 0x21; c < 0x7F; ++c) {
    if (c != codes[classIndex] && Glyph32ClassOfChar(c) == classIndex) chars.push_back(c);
  }
  return chars;
}

std::array<uint8_t, 22> Glyph32AttributeRecord(const int least[4], const int greatest[4]) {
  // Digits at offsets 9/11 (top), 5/7 (bottom), 13/15 (left), 17/19 (right);
  // the other bytes are blanks.
  std::array<uint8_t, 22> r;
  r.fill(' ');
  auto digit = [](int v) { return static_cast<uint8_t>('0' + (v < 0 ? 0 : (v > 9 ? 9 : v))); };
  r[9] = digit(least[0]);
  r[11] = digit(greatest[0]);
  r[5] = digit(least[1]);
  r[7] = digit(greatest[1]);
  r[13] = digit(least[2]);
  r[15] = digit(greatest[2]);
  r[17] = digit(least[3]);
  r[19] = digit(greatest[3]);
  return r;
}

Glyph32Tables PlaceholderGlyph32Tables() {
  Glyph32Tables t;
  t.classCodes = Glyph32ClassCodes();
  const int least[4] = {0, 0, 0, 0};
  const int greatest[4] = {8, 8, 8, 8};
  t.attributeRecords.assign(engine::kGlyphClassCount, Glyph32AttributeRecord(least, greatest));
  for (int k = 0; k < engine::kCoarsePrototypesPerClass; ++k) {
    std::array<uint8_t, 20> p{};
    for (int z = 0; z < 16; ++z) p[3 + z] = 32;
    p[3 + 16] = 100;
    t.coarse[0].push_back(p);
    t.clusters.members[0].push_back(static_cast<uint16_t>(k));
  }
  for (int z = 0; z < 16; ++z) t.clusters.centres[0][z] = 32;
  // The other clusters stay empty with centres far from any glyph's vector.
  for (int j = 1; j < engine::kGlyphClusterCount; ++j) t.clusters.centres[j].fill(255);
  return t;
}

void ApplyGlyph32Tables(const Glyph32Tables& t, CharModelContents* contents) {
  contents->glyphClassCodes = t.classCodes;
  contents->attributeRecords = t.attributeRecords;
  contents->clustersA = t.clusters;
  contents->clustersB = t.clusters;
  contents->coarsePrototypes = t.coarse;
  contents->finePrototypes = t.fine;
}

}  // namespace modelgen
