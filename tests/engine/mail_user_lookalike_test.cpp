#include "engine/fields/second_pass/mail_user_lookalike.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::NamedMailRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(MendMailUserLookalikeOfName, AUserRunALookalikeOffTheNameTakesItsLetters) {
  const struct {
    const char16_t* name;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Koji Hayashi", u"kcji@acme.co.jp", "koji@acme.co.jp"},           // a round letter
      {u"Yuki Saito", u"y.salto@acme.com", "y.saito@acme.com"},           // a stroke
      {u"Yuki Saito", u"ysalto@acme.com", "ysaito@acme.com"},             // a first letter and a word
      {u"Carla Bennett", u"carla.bemnelt@acme.com", "carla.bennett@acme.com"},  // two changes in a long run
      {u"Carla Bennett", u"carla.bemnelt.x@acme.com", "carla.bennett.x@acme.com"},
      {u"Nguyen Huu", u"ngtuyen-h@acme.com", "nguyen-h@acme.com"},        // a thin letter read in
      {u"Kaori Kato", u"kaon.kato@acme.com", "kaori.kato@acme.com"},      // ri read as n
      {u"Shirnizu Kazuo", u"shimizu@acme.com", "shimizu@acme.com"},       // the name's rn may be an m
      {u"Jun Sakamoto", u"sakamotoj@acme.com", "sakamotoj@acme.com"},     // a spelling: the name and an initial
      {u"Koji Hayashi", u"kaji@acme.co.jp", "kaji@acme.co.jp"},           // an a is no o's look-alike
      {u"Koji Hayashi", u"kcjl@acme.co.jp", "kcjl@acme.co.jp"},           // two changes in a short run
      {u"Koji Hayashi", u"info@acme.co.jp", "info@acme.co.jp"},           // another word
      {u"Yuki Saito", u"saito@acme.com", "saito@acme.com"},               // the name already
      {u"Jon Jen", u"jan@acme.com", "jan@acme.com"},                       // too short a run
      {u"Lena Tena", u"fena@acme.com", "fena@acme.com"},                   // two words equally near
  };
  for (const auto& c : kCases) {
    auto r = NamedMailRecord(c.name, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailUserLookalikeOfName(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailUserLookalikeOfName(nullptr), 0);
}

}  // namespace
}  // namespace engine
