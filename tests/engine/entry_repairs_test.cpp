/*
 * Checks the table of repair steps that RunEntryRepairs works through, first its order and then
 * some typed steps one at a time. A span of a single table entry stands in for the whole table,
 * LatinCells supplies a scripted word, and a trace sink counts the steps applied. Each typed case
 * thus shows both the text left and whether the step ran for the word's field.
 */
#include "engine/recognition/entry_repairs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/step_trace.h"
#include "engine/core/text_vocabulary.h"
#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

// The table's step of that name, alone.
std::span<const EntryRepair> OneStep(const std::string& name) {
  for (size_t i = 0; i < kEntryRepairs.size(); ++i) {
    if (name == kEntryRepairs[i].name) return kEntryRepairs.subspan(i, 1);
  }
  // The failure does not stop the caller, which gets an empty span; indexing the result needs a
  // name that is in the table.
  ADD_FAILURE() << "no step " << name;
  return {};
}

void CountApplied(void* user, const char*, const char*, bool applied) {
  if (applied) ++*static_cast<int*>(user);
}

TEST(EntryRepairs, EveryStepHasAUniqueNameAndTheTablePutsChineseThenLatinThenTypedSteps) {
  std::set<std::string> names;
  EntryPhase last = EntryPhase::kChinese;
  for (const EntryRepair& step : kEntryRepairs) {
    // Stops here on a null name, because the set below would build a std::string from it.
    ASSERT_NE(step.name, nullptr);
    EXPECT_TRUE(names.insert(step.name).second) << step.name;
    EXPECT_NE(step.run, nullptr) << step.name;
    // Equal phases may follow each other, but a phase may not drop back, so the enum's values have
    // to rise in the table's order.
    EXPECT_GE(static_cast<int>(step.phase), static_cast<int>(last)) << step.name;
    last = step.phase;
  }
}

TEST(EntryRepairs, TypedStepsRunOneAtATimeOnTheFieldsTheyName) {
  struct Case {
    const char* step;
    int field;
    std::u16string text;
    int lowCell;  // a cell drawn as short as a small letter, or -1
    std::u16string want;
  };
  // A Chinese character is cleared only after the @: the first 王 stays and the second becomes '~'.
  const Case kCases[] = {
      {"TakeDigitsAmongDigits", kHintTelephone, u"Tel:138l0", -1, u"Tel:13810"},
      {"TakeDigitsAmongDigits", kHintMail, u"Tel:138l0", -1, u"Tel:138l0"},  // not a number field
      {"ReadLowZeroAsO", kHintMail, u"ab0c@x.cn", 2, u"aboc@x.cn"},
      {"ReadLowZeroAsO", kHintWeb, u"www.ab0c.cn", 6, u"www.aboc.cn"},
      {"ReadLowZeroAsO", kHintMail, u"ab0c@x.cn", -1, u"ab0c@x.cn"},        // a 0 as tall as the rest
      {"ReadLowZeroAsO", kHintTelephone, u"ab0c@x.cn", 2, u"ab0c@x.cn"},  // not an address field
      {"ClearChineseAfterAt", kHintMail, u"王ab@x王.cn", -1, u"王ab@x~.cn"},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    f.word(0)->fieldHint = static_cast<uint8_t>(c.field);
    // Moves the top edge of the cell down, which makes the 0 lower than its neighbours.
    if (c.lowCell >= 0) f.cell(c.lowCell).y0 = 115;
    const int end = f.context()->cellCount;
    int applied = 0;
    SetStepTraceSink(CountApplied, &applied);
    RunEntryRepairs(EntryPhase::kTyped, {f.context(), f.word(0), 0, end, 0}, -1, OneStep(c.step));
    // The sink holds a pointer to the local counter, so it is taken out before the counter goes
    // out of scope.
    SetStepTraceSink(nullptr, nullptr);
    EXPECT_EQ(Narrow(f.Text()), Narrow(c.want)) << c.step << " " << Narrow(c.text);
    // A step counts as applied when its field set holds the field, even if it changes nothing, as
    // with the tall 0 in a mail line.
    EXPECT_EQ(applied, InFieldSet(OneStep(c.step)[0].fields, c.field) ? 1 : 0) << c.step;
  }
}

TEST(EntryRepairs, AStepOfAnotherPhaseIsPassedOver) {
  LatinCells f;
  f.Word(u"Tel:138l0", 10);
  f.word(0)->fieldHint = kHintTelephone;
  // The line and field are those of the first typed case, where the l becomes a 1; only the phase
  // passed differs.
  RunEntryRepairs(EntryPhase::kLatin, {f.context(), f.word(0), 0, f.context()->cellCount, 0}, -1,
                  OneStep("TakeDigitsAmongDigits"));
  EXPECT_EQ(Narrow(f.Text()), "Tel:138l0");
}

}  // namespace
}  // namespace engine
