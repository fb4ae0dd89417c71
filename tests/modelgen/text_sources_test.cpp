/*
 * Checks the readers of the text sources: line files, plain or packed with bzip2, jieba word
 * lines, Unihan tables and UTF-8 decoding. Tests of the file readers write small inputs to the
 * temporary folder, under names holding the process id, and remove them at the end; the parsers
 * get their strings directly. A reader that cannot do its work is expected to return false.
 */
#include "tools/modelgen/lib/text_sources.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace modelgen {
namespace {

// A file in the temporary folder, named apart for this process.
std::filesystem::path TempFile(const char* name, const std::string& bytes) {
  // The id goes in front so that the name keeps its .txt or .bz2 ending.
  const std::filesystem::path p = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before its path is returned.
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

std::string Bzip2(const std::string& text) {
  // The bzip2 library asks for room of the input size plus one per cent plus 600 bytes; 15 bytes
  // of text get 615.
  std::vector<char> out(text.size() + text.size() / 100 + 600);
  unsigned int n = static_cast<unsigned int>(out.size());
  // n goes in as the capacity and comes out as the packed size. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  EXPECT_EQ(BZ2_bzBuffToBuffCompress(out.data(), &n, const_cast<char*>(text.data()),
                                     static_cast<unsigned int>(text.size()), 9, 0, 0),
            BZ_OK);
  return std::string(out.data(), n);
}

TEST(ReadTextLines, ReadsPlainAndBzip2FilesWithAStride) {
  // One line ends in a carriage return and newline, and the last has no line end; both must come
  // out bare.
  const std::string text = "l0\nl1\r\nl2\nl3\nl4";
  const auto plain = TempFile("modelgen_lines.txt", text);
  const auto packed = TempFile("modelgen_lines.txt.bz2", Bzip2(text));
  struct Case {
    std::filesystem::path path;
    int stride;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      {plain, 1, {"l0", "l1", "l2", "l3", "l4"}},
      {plain, 2, {"l0", "l2", "l4"}},
      {packed, 1, {"l0", "l1", "l2", "l3", "l4"}},
      {packed, 3, {"l0", "l3"}},
      {plain, 0, {"l0", "l1", "l2", "l3", "l4"}},  // a stride below 1 keeps every line
  };
  for (const Case& c : kCases) {
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(ReadTextLines(c.path.string(), c.stride, &lines, &error)) << error;
    EXPECT_EQ(lines, c.want) << c.path << " stride " << c.stride;
  }
  std::filesystem::remove(plain);
  std::filesystem::remove(packed);
}

TEST(ReadTextLines, ReportsMissingAndDamagedFiles) {
  // The text begins with a valid bzip2 signature, so the failure has to come from unpacking what
  // follows.
  const auto damaged = TempFile("modelgen_damaged.txt.bz2", "BZh9 not really bzip2");
  for (const std::string& path : {std::string("/nonexistent/file.txt"), damaged.string()}) {
    std::vector<std::string> lines;
    std::string error;
    EXPECT_FALSE(ReadTextLines(path, 1, &lines, &error)) << path;
    EXPECT_FALSE(error.empty());
  }
  std::filesystem::remove(damaged);
}

TEST(ParseJiebaLines, KeepsWordsWithPositiveFrequencies) {
  // The tag after the frequency may be absent, as for 公司. The others fall out for a frequency that
  // is no number, a zero, an empty line and a missing frequency.
  const auto words = ParseJiebaLines({"中国 129470 ns", "公司 45604", "坏 x n", "零 0", "", "单"});
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].word, "中国");
  EXPECT_EQ(words[0].frequency, 129470);
  EXPECT_EQ(words[1].word, "公司");
}

TEST(ReadUnihanFields, ReadsTheWantedFieldsOnly) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("modelgen_unihan_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Besides wanted fields, the input has a comment, a field not asked for and a line without tabs,
  // none of which may stop the reading.
  std::ofstream(dir / "Unihan_Test.txt")
      << "# comment\nU+8D99\tkSimplifiedVariant\tU+8D75\nU+8D99\tkDefinition\tsurname\n"
      << "U+92FC\tkSemanticVariant\tU+92FC<kMatthews U+9322<kLau\nbroken line\n";
  UnihanFields f;
  std::string error;
  ASSERT_TRUE(ReadUnihanFields(dir.string(), "Unihan_Test", {"kSimplifiedVariant", "kSemanticVariant"}, &f,
                               &error))
      << error;
  EXPECT_EQ(f["kSimplifiedVariant"][0x8D99], "U+8D75");
  EXPECT_EQ(f.count("kDefinition"), 0u);
  // The source names after each < are cut off, and the character's own code stays in the list.
  EXPECT_EQ(UnihanCodePoints(f["kSemanticVariant"][0x92FC]), (std::vector<uint32_t>{0x92FC, 0x9322}));
  EXPECT_FALSE(ReadUnihanFields(dir.string(), "Unihan_Missing", {"kTGH"}, &f, &error));
  std::filesystem::remove_all(dir);
}

TEST(CodePoints, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(CodePoints("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::vector<uint32_t>{'a', 0xE9, 0x4E2D, 0x1F600}));
  // A sequence cut short yields one U+FFFD for each byte, not one for the whole.
  EXPECT_EQ(CodePoints("\xE4\xB8"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
  // The four code points take one, two, three and four bytes, so each encoded length makes the
  // round trip.
  for (uint32_t cp : {0x41u, 0xE9u, 0x4E2Du, 0x1F600u}) EXPECT_EQ(CodePoints(Utf8(cp)), std::vector<uint32_t>{cp});
}

}  // namespace
}  // namespace modelgen
