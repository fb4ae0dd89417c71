// Tests of a Latin card's company line taken over its Chinese one.
#include "engine/fields/second_pass/latin_card_company.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {


// The Latin company note replaces the Chinese company only on a card whose
// name, title and address are Latin.
TEST(PreferLatinCompanyOnLatinCard, TheLatinCompanyOfALatinCard) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    std::u16string address;
    std::u16string note;
    bool replaced;
  };
  const Case kCases[] = {
      {"a Latin card", u"Jane Sample", u"12 Sample Road, Portvale", u"Sample Trading Co., Ltd.", true},
      {"a Chinese name", u"\u5F20\u4F1F", u"12 Sample Road, Portvale", u"Sample Trading Co., Ltd.", false},
      {"a Chinese address", u"Jane Sample", u"\u6DF1\u5733\u5E02\u5357\u5C71\u533A", u"Sample Trading Co., Ltd.",
       false},
      {"no company word", u"Jane Sample", u"12 Sample Road, Portvale", u"Sales Department", false},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    auto add = [&](int slot, const std::u16string& text, int code) {
      for (size_t k = 0; k < text.size(); ++k) r->text[slot][k] = text[k];
      r->FieldCode[slot] = code;
      if (slot >= r->count) r->count = slot + 1;
    };
    add(0, c.name, kHintName);
    add(3, u"\u30BB\u30CA\u682A\u5F0F\u4F1A\u793E", kHintCompany);  // a Japanese company name
    add(4, c.address, kHintAddress);
    add(5, c.note, kNoteFieldCode);
    PreferLatinCompanyOnLatinCard(r.get());
    EXPECT_EQ(r->FieldCode[5], c.replaced ? kHintCompany : kNoteFieldCode) << c.behaviour;
    EXPECT_EQ(r->FieldCode[3], c.replaced ? kNoteFieldCode : kHintCompany) << c.behaviour;
  }
  PreferLatinCompanyOnLatinCard(nullptr);
}

}  // namespace
}  // namespace engine
