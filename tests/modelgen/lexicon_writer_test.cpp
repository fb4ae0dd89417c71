/*
 * Writes small word lists into lexicon bytes and looks them up with the engine's own functions, so
 * that writer and reader are held to one format. The bytes must be bound to a lexicon before any
 * lookup, and they stay in scope while it is used. Words the format cannot hold and the conversion
 * from UTF-8 are tested apart.
 */
#include "tools/modelgen/lib/lexicon_writer.h"

#include <gtest/gtest.h>

#include "engine/recognition/lexicon.h"

namespace modelgen {
namespace {

engine::TinyString LexiconWord(const std::u16string& s) {
  return engine::TinyString(reinterpret_cast<const uint16_t*>(s.c_str()));
}

TEST(WriteLexicon, RoundTripsThroughTheEngineLookups) {
  // Eleven entries with CHINA twice, so ten distinct words are stored.
  const std::vector<std::u16string> words = {
      Utf16("有限公司"), Utf16("公司"), Utf16("科技"), u"STREET", u"CHINA", u"126", u"CHINA",
      Utf16("北京"),     u"ROAD",      u"\uFFFE\u4E00",  u"A1"};
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(WriteLexicon(words, &bytes, &error)) << error;
  engine::Lexicon lex{};
  ASSERT_EQ(engine::BindLexicon(bytes.data(), static_cast<int>(bytes.size()), &lex), 1);
  EXPECT_EQ(lex.wordCount, 10);  // the duplicate is dropped
  for (const auto& w : words) EXPECT_EQ(engine::LexiconContains(lex, LexiconWord(w)), 1);
  // Near misses: a stored word cut short or lengthened must not be found, so a lookup has to
  // compare whole words.
  for (const std::u16string& w : std::vector<std::u16string>{u"CHIN", u"CHINAS", Utf16("有限"), u"", u"\uFFFF"}) {
    EXPECT_EQ(engine::LexiconContains(lex, LexiconWord(w)), 0);
  }
  EXPECT_EQ(engine::LexiconContainsLatinWord(lex, LexiconWord(u"stree")), 1);
  EXPECT_EQ(engine::LexiconContainsLatinWord(lex, LexiconWord(u"roads")), 0);
  // Both 公司 and 有限公司 end this text; 4 is the length of the longer one.
  EXPECT_EQ(engine::MatchLexiconSuffix(lex, LexiconWord(Utf16("北京某某有限公司"))), 4);
  EXPECT_EQ(engine::LexiconContainsUpper(lex, LexiconWord(u"Road")), 4);
}

TEST(WriteLexicon, RejectsWordsTheEngineCannotStore) {
  struct Case {
    const char* name;
    std::u16string word;
  };
  const Case kCases[] = {
      {"empty", u""},
      {"201 units", std::u16string(201, u'A')},
      {"zero unit", std::u16string(u"A\0B", 3)},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes;
    std::string error;
    // The valid word beside the bad one shows that a single bad word fails the whole list.
    EXPECT_FALSE(WriteLexicon({u"OK", c.word}, &bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Utf16, ConvertsBmpAndSupplementaryCharacters) {
  EXPECT_EQ(Utf16("a名"), u"a名");
  // U+20000 lies beyond 16 bits and becomes the two units D840 DC00.
  EXPECT_EQ(Utf16("\xF0\xA0\x80\x80"), u"\U00020000");
}

}  // namespace
}  // namespace modelgen
