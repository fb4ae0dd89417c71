// Assembly of the engine's model data.
//
//   Parts
//     bool                   ClassifierTableCodes()
//     std::vector<uint16_t>  CharModelClassCodes()
//     std::vector<uint8_t>   PlaceholderClassifierTables()
//   Region
//     std::vector<uint8_t>   ModelRegionFile()
//     bool                   AssembleModel()
//     bool                   WriteModelFiles()
//
// Every step is a pure function of its inputs (the cipher's permutations come
// from a fixed seed), so the same parts give the same region on every run.

#include "tools/modelgen/lib/model_assembly.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/model_region.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"
#include "tools/modelgen/lib/block_b_writer.h"
#include "tools/modelgen/lib/byte_writer.h"
#include "tools/modelgen/lib/char_model_writer.h"
#include "tools/modelgen/lib/encipher.h"

namespace modelgen {

namespace {

// Combines the trained parts into one binary region and describes the result. AssembleModel drives
// the work: it reads the class codes back out of the classifier tables, merges them with the text
// items and glyph tables into an image, enciphers that as block A, then joins it to block B. Each
// step needs the product of an earlier one, and the first failure ends the run with *error set.
// The filled ModelProducts then feeds both WriteModelFiles and ModelRegionReportSection, which
// parses the summary text back into table rows.
int32_t ReadI32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  // Assembles the bytes little-endian whatever the host's order. The cast to unsigned comes before
  // the shift so that a high top byte never lands in a signed int's sign bit. The caller must
  // ensure that at + 4 bytes exist.
  for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(b[at + k]) << (8 * k);
  int32_t s;
  std::memcpy(&s, &v, 4);
  return s;
}

// 64-bit FNV-1a, to tell builds apart in the summary.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    // XOR before multiply is what makes this the 1a variant; the product wraps modulo 2^64.
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Writes no leading zeros, so a fingerprint can be shorter than 16 digits.
std::string Hex(uint64_t v) {
  std::ostringstream s;
  s << std::hex << v;
  return s.str();
}

bool WriteFile(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffered bytes, so the test below also catches a write that fails only at
  // that point.
  out.close();
  if (!out) {
    *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

// Trusts none of the header's numbers until they are checked against the buffer size, since they
// decide where the codes are read. *codes is emptied first, so a failed call leaves it empty.
bool ClassifierTableCodes(const std::vector<uint8_t>& tables, std::vector<uint16_t>* codes,
                          std::string* error) {
  codes->clear();
  // Sub-block 4: int32 length of the fine part, then its header of five
  // int32 (A, B, C, D, E), D codewords of A int32, E u16 codes.
  if (tables.size() < 24) {
    *error = "classifier tables: too short";
    return false;
  }
  const int64_t fineLength = ReadI32(tables, 0);
  const int64_t a = ReadI32(tables, 4), d = ReadI32(tables, 16), e = ReadI32(tables, 20);
  // The length excludes its own 4 bytes, hence the - 4, and must cover at least the 20-byte
  // header. The caps on A, D and E keep the position arithmetic below small.
  if (fineLength < 20 || fineLength > static_cast<int64_t>(tables.size()) - 4 || a <= 0 || a > 64 ||
      d <= 0 || d > 65536 || e <= 0 || e > 65535) {
    *error = "classifier tables: malformed fine part header";
    return false;
  }
  // Skips the length, the header and the codewords: A = 2 and D = 256 put the codes at 4 + 20 +
  // 2048 = 2072.
  const int64_t codesAt = 4 + 20 + 4 * a * d;
  // Together with the bound on fineLength this keeps each read in the loop inside tables. In the
  // example above, one code needs fineLength to be at least 2070.
  if (codesAt + 2 * e > 4 + fineLength) {
    *error = "classifier tables: class codes past the fine part";
    return false;
  }
  for (int64_t i = 0; i < e; ++i) {
    const size_t at = static_cast<size_t>(codesAt + 2 * i);
    codes->push_back(static_cast<uint16_t>(tables[at] | (tables[at + 1] << 8)));
  }
  return true;
}

std::vector<uint16_t> CharModelClassCodes(const std::vector<uint16_t>& classifierCodes,
                                          const TextItems& items) {
  // The set gives the ascending order and absorbs repeats, so a code offered by several sources
  // uses up one place.
  std::set<uint16_t> chosen;
  auto take = [&](uint16_t c) {
    // Once the table is full, further codes are dropped silently, so the order of the loops below
    // is the order of priority.
    if (chosen.size() < static_cast<size_t>(engine::kClassCodeCount)) chosen.insert(c);
  };
  for (uint16_t c : classifierCodes) take(c);
  for (const auto& [key, value] : items.variants) {
    take(key);
    take(value);
  }
  for (const auto& [a, b] : items.pairs) {
    take(a);
    take(b);
  }
  // The counter is 32-bit because a uint16_t would wrap after 0xFFFF and never end the loop. The
  // range offers 45,568 distinct codes, more than the 10,403 wanted, so the table is filled even
  // when the other sources are empty.
  for (uint32_t c = 0x4E00; c <= 0xFFFF && chosen.size() < static_cast<size_t>(engine::kClassCodeCount); ++c) {
    take(static_cast<uint16_t>(c));
  }
  return std::vector<uint16_t>(chosen.begin(), chosen.end());
}

std::vector<uint8_t> PlaceholderClassifierTables() {
  ClassifierTables t;
  t.fineCodebook.assign(2 * 256, 0);
  // The single class code is matched by one record, one cluster index (0) and one cluster of size
  // 1; the codebooks and the projection are all zero.
  t.classCodes = {'0'};
  ClassifierTables::ClassRecord r;
  std::memset(&r, 0, sizeof r);
  for (uint32_t& v : r.eigenvalues) v = 1;
  r.residualDivisor = 1;
  t.records = {r};
  t.projection.assign(60 * 404, 0);
  t.coarseMean.assign(60, 0);
  t.coarseScale.assign(60, 1024);
  t.coarseCodebook.assign(2 * 256, 0);
  t.clusterCodes.assign(30, 0);
  t.classCluster = {0};
  t.clusterSizes = {1};
  t.classMeanCodes.assign(30, 0);
  std::vector<uint8_t> out;
  std::string error;
  WriteClassifierTables(t, &out, &error);  // fixed sizes: cannot fail
  return out;
}

std::vector<uint8_t> ModelRegionFile(const std::vector<uint8_t>& blockA,
                                     const std::vector<uint8_t>& blockB) {
  std::vector<uint8_t> region;
  // The 8 extra bytes are the two int32 lengths. Blocks of 8 and 12 bytes give a 28-byte region,
  // with B's length at 12 and its data at 16; lengths that are multiples of 4 keep both positions
  // aligned.
  region.reserve(8 + blockA.size() + blockB.size());
  ByteWriter w(&region);
  w.I32(static_cast<int32_t>(blockA.size()));
  w.Bytes(blockA);
  w.I32(static_cast<int32_t>(blockB.size()));
  w.Bytes(blockB);
  return region;
}

bool AssembleModel(const ModelInputs& in, ModelProducts* out, std::string* error) {
  std::vector<uint16_t> classifierCodes;
  // Done first, so malformed tables are refused before the image is built or enciphered.
  if (!ClassifierTableCodes(in.classifierTables, &classifierCodes, error)) return false;

  CharModelContents contents;
  if (!ApplyTextItems(in.textItems, &contents, error)) return false;
  ApplyGlyph32Tables(in.glyph32, &contents);
  contents.classCodes = CharModelClassCodes(classifierCodes, in.textItems);
  if (!WriteCharModelImage(contents, &out->image, error)) return false;
  if (!EncipherModel(out->image, engine::kModelCipherPeriod, in.seed, &out->blockA, error)) return false;
  out->blockB = WriteBlockB(in.chineseWords, in.latinWords, in.ngram, in.classifierTables);
  // Enforces the precondition of ModelRegionFile. The size cap leaves room for the two length
  // fields, so the whole region still fits a positive int32.
  if (out->blockA.size() % 4 != 0 || out->blockB.size() % 4 != 0 ||
      out->blockA.size() + out->blockB.size() > 0x7FFFFFF0u) {
    *error = "model region: block lengths not multiples of 4 or too large";
    return false;
  }
  out->region = ModelRegionFile(out->blockA, out->blockB);

  size_t coarse = 0, fine = 0, members = 0;
  for (const auto& list : in.glyph32.coarse) coarse += list.size();
  for (const auto& list : in.glyph32.fine) fine += list.size();
  for (const auto& list : in.glyph32.clusters.members) members += list.size();
  std::ostringstream s;
  // Each line is a name without spaces, one space, then the value; the report section depends on
  // this form when it splits the lines.
  s << "image_bytes " << out->image.size() << "\n"
    << "block_a_bytes " << out->blockA.size() << "\n"
    << "block_b_bytes " << out->blockB.size() << "\n"
    << "region_bytes " << out->region.size() << "\n"
    << "chinese_words_bytes " << in.chineseWords.size() << "\n"
    << "latin_words_bytes " << in.latinWords.size() << "\n"
    << "ngram_bytes " << in.ngram.size() << "\n"
    << "classifier_tables_bytes " << in.classifierTables.size() << "\n"
    << "classifier_classes " << classifierCodes.size() << "\n"
    << "classifier_tables_fnv1a " << Hex(Fnv1a(in.classifierTables)) << "\n"
    << "glyph32_coarse_prototypes " << coarse << "\n"
    << "glyph32_fine_prototypes " << fine << "\n"
    << "glyph32_cluster_members " << members << "\n"
    << "cipher_period " << engine::kModelCipherPeriod << "\n"
    << "image_fnv1a " << Hex(Fnv1a(out->image)) << "\n"
    << "region_fnv1a " << Hex(Fnv1a(out->region)) << "\n";
  out->summary = s.str();
  return true;
}

std::string ModelRegionReportSection(const ModelProducts& products) {
  std::ostringstream r;
  r << "<!-- modelgen model: begin -->\n"
    << "## Model region (`resources/model/model_region.bin`)\n\n"
    << "Written by `modelgen model` (`scripts/build-model` runs every step) and embedded into the engine "
       "library at build time by engine/core/model_region.S (an `.incbin`, 4-byte aligned). Layout: int32 "
       "length of block A, block A (the 1,428,916-byte character-model image enciphered with a seeded "
       "permutation renewed every "
    << engine::kModelCipherPeriod
    << " bytes), int32 length of block B, block B (Chinese and Latin word lists, n-gram model, 404-feature "
       "classifier tables). The build is byte-identical on every run; the initialisation steps "
       "(`DescrambleModel`, `LoadCharModel`, `LoadLanguageModels`, `PublishCharModel`) load it "
       "(tests/engine/embedded_model_test.cpp). The region embeds the 404-feature tables whose fingerprint "
       "is given below; the 404-feature section of this report describes the latest `modelgen glyphs` run, "
       "which is embedded only once the region is rebuilt with it.\n\n"
    << "| item | value |\n|---|---|\n";
  std::istringstream lines(products.summary);
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first space: "cipher_period 64" would become the row "| cipher_period | 64 |".
    // A line without a space is left out.
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    r << "| " << line.substr(0, space) << " | " << line.substr(space + 1) << " |\n";
  }
  r << "<!-- modelgen model: end -->\n";
  return r.str();
}

bool WriteModelFiles(const ModelProducts& products, const std::string& dir, std::string* error) {
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir;
    return false;
  }
  const std::filesystem::path base(dir);
  // The && means the summary is written only after the region succeeded; if the summary then
  // fails, the new region file stays on disk.
  return WriteFile(base / "model_region.bin", products.region.data(), products.region.size(), error) &&
         WriteFile(base / "model_summary.txt", products.summary.data(), products.summary.size(), error);
}

}  // namespace modelgen
