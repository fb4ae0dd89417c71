// The step trace of the repair tables on a rendered card: every table's steps
// come in table order, a whole pass at a time, and tracing changes nothing.
#include "engine/core/step_trace.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/fields/engine_api.h"
#include "engine/fields/second_pass/candidate_rescorers.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "engine/image/card_corners.h"
#include "engine/recognition/entry_repairs.h"
#include "tests/support/card_renderer.h"
#include "tests/support/quiet_stdout.h"

namespace engine {
namespace {

struct Event {
  std::string table, step;
  bool applied;
};

void Record(void* user, const char* table, const char* step, bool applied) {
  static_cast<std::vector<Event>*>(user)->push_back({table, step, applied});
}

template <typename Step>
std::vector<std::string> Names(std::span<const Step> steps) {
  std::vector<std::string> names;
  for (const Step& s : steps) names.push_back(s.name);
  return names;
}

// The passes a table's runner makes: the whole table, or (entry repairs) the
// steps of one phase.
std::map<std::string, std::vector<std::vector<std::string>>> TablePasses() {
  std::map<std::string, std::vector<std::vector<std::string>>> passes;
  for (EntryPhase phase : {EntryPhase::kChinese, EntryPhase::kLatin, EntryPhase::kTyped}) {
    std::vector<std::string> names;
    for (const EntryRepair& s : kEntryRepairs) {
      if (s.phase == phase) names.push_back(s.name);
    }
    passes["EntryRepairs"].push_back(names);
  }
  passes["CjkRescorers"] = {Names(kCjkRescorers)};
  passes["LatinRescorers"] = {Names(kLatinRescorers)};
  passes["CleanedCellRescorers"] = {Names(kCleanedCellRescorers)};
  passes["LatinFinishRescorers"] = {Names(kLatinFinishRescorers)};
  passes["LatinLineRepairs"] = {Names(kLatinLineRepairs)};
  return passes;
}

// The slots' field codes and texts.
std::vector<std::pair<int, std::u16string>> Slots(int count) {
  std::vector<std::pair<int, std::u16string>> slots;
  for (int i = 0; i < count; ++i) {
    EngineGetFieldText(i);
    slots.emplace_back(EngineGetFieldType(i), reinterpret_cast<const char16_t*>(recognizedFieldText));
  }
  return slots;
}

class StepTraceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetStepTraceSink(nullptr, nullptr);
    EngineRelease();
  }

  // Recognises the card; returns its slots.
  std::vector<std::pair<int, std::u16string>> Recognize(const testsupport::RenderedCard& card) {
    int rows = kPreviewRows, cols = kPreviewCols;
    cardCornerPoints corners{};
    EXPECT_EQ(DetectCardCorners(card.preview.data(), &rows, &cols, &corners), 1);
    std::vector<uint8_t> gray = card.grey;
    testsupport::QuietStdout quiet;
    return Slots(EngineRecognize(gray.data(), kPhotoRows, kPhotoCols));
  }
};

TEST_F(StepTraceTest, RenderedCardReportsEveryTablesStepsInTableOrder) {
  testsupport::CardRenderOptions options;
  options.seed = 3;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ASSERT_EQ(EngineInit(), 1);
  const auto untraced = Recognize(card);

  std::vector<Event> events;
  SetStepTraceSink(Record, &events);
  const auto traced = Recognize(card);
  SetStepTraceSink(nullptr, nullptr);
  EXPECT_EQ(traced, untraced);  // the trace only looks
  ASSERT_FALSE(events.empty());

  // Each table's events, in the order reported, are whole passes of it.
  const auto passes = TablePasses();
  std::map<std::string, const std::vector<std::string>*> current;  // the pass under way
  std::map<std::string, size_t> next;                              // its next step
  std::map<std::string, int> passCount;
  for (const Event& e : events) {
    const auto table = passes.find(e.table);
    ASSERT_NE(table, passes.end()) << e.table;
    if (current[e.table] == nullptr) {
      for (const auto& pass : table->second) {
        if (!pass.empty() && pass[0] == e.step) current[e.table] = &pass;
      }
      ASSERT_NE(current[e.table], nullptr) << e.table << " starts a pass with " << e.step;
      next[e.table] = 0;
    }
    const std::vector<std::string>& pass = *current[e.table];
    ASSERT_EQ(e.step, pass[next[e.table]]) << e.table << " step " << next[e.table];
    if (++next[e.table] == pass.size()) {
      current[e.table] = nullptr;
      ++passCount[e.table];
    }
  }
  for (const auto& [table, pass] : current) EXPECT_EQ(pass, nullptr) << table << " stopped inside a pass";
  // A Chinese card with Latin lines: all but the cleaned-cell chain are sure to run.
  for (const char* table :
       {"EntryRepairs", "CjkRescorers", "LatinRescorers", "LatinFinishRescorers", "LatinLineRepairs"}) {
    EXPECT_GT(passCount[table], 0) << table;
  }
}

TEST(StepTrace, NoSinkNoReport) {
  std::vector<Event> events;
  TraceStep("Table", "Step", true);  // no sink: nothing happens
  SetStepTraceSink(Record, &events);
  TraceStep("Table", "Step", false);
  SetStepTraceSink(nullptr, nullptr);
  TraceStep("Table", "Other", true);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].table, "Table");
  EXPECT_EQ(events[0].step, "Step");
  EXPECT_FALSE(events[0].applied);
  EXPECT_FALSE(StepTraceOn());
}

}  // namespace
}  // namespace engine
