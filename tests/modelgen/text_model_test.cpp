/*
 * Builds the text products of the small configuration once, then checks them through the engine's
 * own readers: repeatable bytes, word lists, n-gram scores and the items carried in a character
 * model. Set-up stores success and error text in one shared record instead of failing, and the
 * fixture's tests first assert its ok flag. Lookups use words drawn from the same jieba sample
 * that the build read. The n-gram model is bound to a global of the engine, so the test that binds
 * it also unbinds it. The usage test at the end stands apart and checks exit statuses.
 */
#include "tools/modelgen/lib/text_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "engine/recognition/char_model.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/ngram.h"
#include "tests/modelgen/model_fixtures.h"
#include "tools/modelgen/lib/lexicon_writer.h"
#include "tools/modelgen/lib/text_command.h"
#include "tools/modelgen/lib/text_variants.h"
#include "tools/modelgen/lib/text_word_lists.h"

namespace modelgen {
namespace {

// Binary mode keeps line ends untranslated, so the comparison is of the true bytes. A file that
// cannot be opened gives an empty string, which is why the caller also checks that its first file
// is not empty.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// char16_t and uint16_t are distinct types of the same width, hence the cast. No length is passed,
// only a pointer to zero-terminated units, so the word must not hold a zero unit itself.
engine::TinyString ModelWord(const std::u16string& s) {
  return engine::TinyString(reinterpret_cast<const uint16_t*>(s.c_str()));
}

// The small configuration, built once for the suite, with the sample of jieba
// it read (to pick the words the lookups are asked about).
class TextModelTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    built_ = std::make_unique<Built>();
    Built& b = *built_;
    // The outcome is kept, not asserted here, so that each test can stop with the build's own
    // error text.
    b.ok = BuildTextProducts(SmallTextOptions(), &b.products, &b.error);
    std::vector<std::string> lines;
    std::string error;
    // Reads with the same stride as the build, so the words picked for lookups come from lines the
    // build saw too. If the read fails, jieba stays empty and the tests stop at their check that a
    // common word was found.
    if (ReadTextLines(SmallTextOptions().paths.jiebaDict, SmallTextOptions().stride, &lines, &error)) {
      b.jieba = ParseJiebaLines(lines);
    }
    ReadUnihanFields(SmallTextOptions().paths.unihanDir, "Unihan_Variants", UnihanVariantFields(), &b.unihan,
                     &error);
    ReadUnihanFields(SmallTextOptions().paths.unihanDir, "Unihan_OtherMappings", UnihanMappingFields(),
                     &b.unihan, &error);
  }
  // Frees the products when the suite ends, not at static destruction.
  static void TearDownTestSuite() { built_.reset(); }

  struct Built {
    bool ok = false;
    std::string error;
    TextProducts products;
    std::vector<WeightedWord> jieba;
    UnihanFields unihan;
  };
  // Static because googletest makes a new fixture object for each test; a plain member would mean
  // a new build every time.
  static std::unique_ptr<Built> built_;

  // The most and the least frequent two-character Chinese word of the sample.
  static void CommonAndRareWords(std::u16string* common, std::u16string* rare) {
    // These starting values let the first word that qualifies set both results. Ties keep the
    // earlier word, since the comparisons are strict. If no word qualifies, both strings stay as
    // the caller passed them, that is, empty.
    int64_t best = -1, worst = INT64_MAX;
    for (const WeightedWord& w : built_->jieba) {
      const std::u16string u = Utf16(w.word);
      // The length is in UTF-16 units, so both units must pass the CJK test for the word to count
      // as two characters.
      if (u.size() != 2 || !IsCjkUnit(u[0]) || !IsCjkUnit(u[1])) continue;
      if (w.frequency > best) {
        best = w.frequency;
        *common = u;
      }
      if (w.frequency < worst) {
        worst = w.frequency;
        *rare = u;
      }
    }
  }
};
std::unique_ptr<TextModelTest::Built> TextModelTest::built_;

TEST_F(TextModelTest, RunsTwiceToTheSameBytes) {
  ASSERT_TRUE(built_->ok) << built_->error;
  TextProducts again;
  std::string error;
  ASSERT_TRUE(BuildTextProducts(SmallTextOptions(), &again, &error)) << error;

  // The process id keeps parallel runs apart. The folder is cleared first because leftovers under
  // a reused id would upset the file count below.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("modelgen_text_twice_" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  ASSERT_TRUE(WriteTextProducts(built_->products, (root / "a").string(), &error)) << error;
  ASSERT_TRUE(WriteTextProducts(again, (root / "b").string(), &error)) << error;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "a")) {
    const std::string a = ReadAll(entry.path());
    // A file missing from the second folder reads as empty and so differs from its non-empty
    // partner.
    const std::string b = ReadAll(root / "b" / entry.path().filename());
    EXPECT_FALSE(a.empty()) << entry.path();
    EXPECT_EQ(a, b) << entry.path().filename();
    ++files;
  }
  // Without a fixed count the loop would also pass on a folder with too few files, or none.
  EXPECT_EQ(files, 8);

  // The items read back from the folder are the items built.
  TextItems read;
  ASSERT_TRUE(ReadTextItems((root / "a").string(), &read, &error)) << error;
  EXPECT_EQ(read.latinDictionaryWords, built_->products.items.latinDictionaryWords);
  EXPECT_EQ(read.shortWords, built_->products.items.shortWords);
  EXPECT_EQ(read.pairs, built_->products.items.pairs);
  EXPECT_EQ(read.variants, built_->products.items.variants);
  std::filesystem::remove_all(root);
}

TEST_F(TextModelTest, WordListsLoadAndAnswerLookups) {
  ASSERT_TRUE(built_->ok) << built_->error;
  // Copies held for the whole test: the bytes given to BindLexicon outlast the lookups, and the
  // shared products stay untouched for the other tests.
  std::vector<uint8_t> chineseBytes = built_->products.chineseWords;
  std::vector<uint8_t> latinBytes = built_->products.latinWords;
  engine::Lexicon chinese{}, latin{};
  ASSERT_EQ(engine::BindLexicon(chineseBytes.data(), static_cast<int>(chineseBytes.size()), &chinese), 1);
  ASSERT_EQ(engine::BindLexicon(latinBytes.data(), static_cast<int>(latinBytes.size()), &latin), 1);

  std::u16string common, rare;
  CommonAndRareWords(&common, &rare);
  ASSERT_FALSE(common.empty());
  EXPECT_EQ(engine::LexiconContains(chinese, ModelWord(common)), 1);
  EXPECT_EQ(engine::LexiconContains(chinese, ModelWord(u"\u9FA5\u9FA5\u9FA5")), 0);
  // Three filler characters stand before a two-character word. The expected 2 is the length of the
  // matched suffix, not its position, which would be 3.
  EXPECT_EQ(engine::MatchLexiconSuffix(chinese, ModelWord(u"\u4E00\u4E00\u4E00" + common)), 2);

  for (const std::u16string w : {u"ZHANG", u"GMAIL", u"163", u"LTD"}) {
    EXPECT_EQ(engine::LexiconContains(latin, ModelWord(w)), 1) << std::string(w.begin(), w.end());
  }
  // Expected to accept lower case, and here a word one letter short of the GMAIL found above.
  EXPECT_EQ(engine::LexiconContainsLatinWord(latin, ModelWord(u"gmai")), 1);
  // The expected result is the number of letters in Zhang, not a plain 1 for found.
  EXPECT_EQ(engine::LexiconContainsUpper(latin, ModelWord(u"Zhang")), 5);
  EXPECT_EQ(engine::LexiconContains(latin, ModelWord(u"zhang")), 0);  // the list is upper case
}

TEST_F(TextModelTest, NgramModelLoadsAndOrdersBigrams) {
  ASSERT_TRUE(built_->ok) << built_->error;
  std::vector<uint8_t> bytes = built_->products.ngram;
  ASSERT_EQ(engine::BindNgramModel(bytes.data(), static_cast<int>(bytes.size())), 1);

  // Score of a two-character string as the second pass computes it.
  const auto score = [](const std::u16string& w, bool* bigramKnown) {
    const uint16_t codes[2] = {static_cast<uint16_t>(w[0]), static_cast<uint16_t>(w[1])};
    float p1 = 0, b1 = 0, p2 = 0, b2 = 0;
    // Here -99 stands for an unknown first character; the check on sRare below relies on real
    // scores lying above it.
    if (engine::NgramLookup(codes, 1, &p1, &b1) != 1) return -99.0f;
    *bigramKnown = engine::NgramLookup(codes, 2, &p2, &b2) == 1;
    // The values are logarithms, so adding them multiplies the first character's probability by
    // that of the second given the first.
    if (*bigramKnown) return p1 + p2;
    // A failed bigram lookup leaves the first character's own values in p2 and b2, as
    // UnseenBigramBacksOffToTheFirstCharacter shows, so p2 must be read again for the second
    // character.
    engine::NgramLookup(codes + 1, 1, &p2, &b2);
    // Back-off: the first character's weight b1 scales the plain score of the second, in place of
    // the bigram that is absent.
    return p1 + b1 + p2;
  };
  std::u16string common, rare;
  CommonAndRareWords(&common, &rare);
  ASSERT_FALSE(common.empty());
  ASSERT_FALSE(rare.empty());
  bool commonKnown = false, rareKnown = false;
  const float sCommon = score(common, &commonKnown);
  const float sRare = score(rare, &rareKnown);
  // Only the common word must have its bigram. The rare one may have been left out of the model
  // and be scored by back-off, so rareKnown is not checked.
  EXPECT_TRUE(commonKnown);
  EXPECT_GT(sCommon, sRare);
  EXPECT_LT(sCommon, 0.0f);
  EXPECT_GT(sRare, -99.0f);

  // Records 0 and 1: the sentence end, and the sentence start with its bigrams.
  float p = 0, b = 0;
  // The common word itself begins with this character, so the sentence start has been followed by
  // it in the sample.
  const uint16_t end = kSentenceEnd, start[2] = {kSentenceStart, static_cast<uint16_t>(common[0])};
  EXPECT_EQ(engine::NgramLookup(&end, 1, &p, &b), 1);
  EXPECT_EQ(engine::NgramLookup(start, 2, &p, &b), 1);
  EXPECT_LT(p, 0.0f);
  EXPECT_EQ(engine::BoundNgramModel.unigrams[0].code, kSentenceEnd);
  EXPECT_EQ(engine::BoundNgramModel.unigrams[1].code, kSentenceStart);
  // The model is global while its bytes are local to this test, so it is unbound before they are
  // destroyed.
  engine::UnbindNgramModel();
}

TEST_F(TextModelTest, CharModelItemsLoadAndAnswerLookups) {
  ASSERT_TRUE(built_->ok) << built_->error;
  const TextItems& items = built_->products.items;
  CharModelContents contents = testsupport::MinimalContents();
  std::string error;
  ASSERT_TRUE(ApplyTextItems(items, &contents, &error)) << error;
  testsupport::LoadedModel loaded = testsupport::WriteAndLoad(contents);
  ASSERT_EQ(loaded.result, 1) << loaded.error;
  engine::CharModel* m = loaded.model.get();

  // Latin dictionary: a word of the list, two pinyin syllables joined, nonsense.
  ASSERT_FALSE(items.latinDictionaryWords.empty());
  // Half the size is a valid index for any non-empty list; a list of one gives index 0.
  const std::string word = items.latinDictionaryWords[items.latinDictionaryWords.size() / 2];
  EXPECT_GE(loaded.Lookup(word), 3) << word;
  EXPECT_EQ(loaded.Lookup("zhangwei"), 30);
  EXPECT_EQ(loaded.Lookup("xqzvkj"), -1);

  // A pair, and the same pair with its first character in a variant form.
  ASSERT_FALSE(items.pairs.empty());
  for (const auto& [a, b] : items.pairs) EXPECT_EQ(engine::IsKnownCharPair(m, a, b), 1);
  bool variantPairSeen = false;
  // Looks for one variant whose standard form begins a known pair, then asks for the pair with the
  // variant in its place. One hit is enough, but the flag must be set, or the test would pass
  // without having checked anything.
  for (const auto& [key, value] : items.variants) {
    for (const auto& [a, b] : items.pairs) {
      if (a != value) continue;
      EXPECT_EQ(engine::IsKnownCharPair(m, key, b), 1);
      variantPairSeen = true;
      break;
    }
    if (variantPairSeen) break;
  }
  EXPECT_TRUE(variantPairSeen);

  // Variants: every traditional form of a surname character maps to it.
  EXPECT_EQ(engine::MapCharVariant(m, u'趙'), u'赵');
  // A character already in standard form comes back unchanged.
  EXPECT_EQ(engine::MapCharVariant(m, u'赵'), u'赵');
  const auto& traditional = built_->unihan["kTraditionalVariant"];
  for (uint32_t s : SurnameCharacters()) {
    const auto it = traditional.find(s);
    if (it == traditional.end()) continue;
    for (uint32_t t : UnihanCodePoints(it->second)) {
      // Unihan may list a character as its own traditional form, which proves nothing here. The
      // range check also keeps the cast to 16 bits below from cutting a code point.
      if (t == s || t < 0x4E00 || t > 0x9FFF) continue;
      EXPECT_EQ(engine::MapCharVariant(m, static_cast<uint16_t>(t)), s) << Utf8(t) << " " << Utf8(s);
    }
  }
}

TEST(RunTextCommand, RejectsBadUsage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
  };
  // Status 2 marks arguments that cannot be used; 1 marks well-formed arguments whose source
  // cannot be read.
  const Case kCases[] = {
      {"no output folder", {"--small"}, 2},
      {"unknown flag", {"--out", "/tmp/x", "--fast"}, 2},
      {"flag without value", {"--out"}, 2},
      {"missing source", {"--out", "/tmp/modelgen_text_missing", "--jieba", "/nonexistent/dict.txt"}, 1},
  };
  for (const Case& c : kCases) EXPECT_EQ(RunTextCommand(c.args), c.status) << c.name;
}

}  // namespace
}  // namespace modelgen
