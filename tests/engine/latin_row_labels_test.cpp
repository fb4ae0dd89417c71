/*
 * Checks how a site label such as "Harbour Branch" is merged with a note on the same row. Record
 * builds a result whose test slots start at index 3, JoinRowLabels edits it in place, and the slot
 * texts are then read back by position. A join puts the combined text in the label's slot and
 * leaves the value's slot empty, so later slots keep their index. The cases that must not join
 * vary the gap, the row, the order, the wording, the field code or the script.
 */
#include "engine/fields/second_pass/latin_row_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// One slot: its text, code and box (left, top row upward, width; 30 high).
struct Slot {
  std::u16string text;
  int code;
  int x, y, w;
};

// Slots land in list order from index 3, which is why want[k] is compared with slot 3 + k. Nothing
// here checks lengths, so a text must fit its slot's row.
std::unique_ptr<RecognitionResult> Record(const std::vector<Slot>& slots) {
  auto r = std::make_unique<RecognitionResult>();
  // The loop below copies characters only and writes no terminator, so what follows a text in its
  // row comes from this clearing.
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  int s = 3;  // slots 0 .. 2 hold the name
  for (const Slot& slot : slots) {
    for (size_t k = 0; k < slot.text.size(); ++k) {
      r->text[s][k] = slot.text[k];
      // Characters stand 10 apart and 9 wide whatever the slot's w says: the 14 of "Harbour
      // Branch" end at 139 in a slot 200 wide.
      r->charRect[s][k] = SlotRect{slot.x + static_cast<int32_t>(10 * k), slot.y, 9, 30};
    }
    r->FieldCode[s] = slot.code;
    r->rect[s] = SlotRect{slot.x, slot.y, slot.w, 30};
    ++s;
  }
  // One past the last slot filled, name slots included: two test slots give 5.
  r->count = s;
  return r;
}

TEST(JoinRowLabels, ALabelJoinsTheNoteBesideItAndLeavesAnAddress) {
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    std::vector<const char*> want;  // the slots' texts afterwards, from slot 3
  };
  const Case kCases[] = {
      {"a site's label and its address line",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"Bay 3, 12 Pier Road", 13, 230, 302, 470}},
       {"Harbour Branch Bay 3, 12 Pier Road", ""}},
      {"a label with a colon",
       {{u"Factory:", 13, 0, 300, 120}, {u"8 Kiln Lane, Ashbury", 13, 200, 300, 400}},
       {"Factory 8 Kiln Lane, Ashbury", ""}},
      {"a label misread with a stop",
       {{u"Coastal. Branch", 13, 0, 300, 200}, {u"4 Quay St", 13, 230, 300, 200}},
       {"Coastal. Branch 4 Quay St", ""}},
      {"beside the address the label goes",
       {{u"Main Branch:", 13, 0, 300, 160}, {u"2-4-7 Mill Road, Ashbury", 11, 200, 300, 500}},
       {"", "2-4-7 Mill Road, Ashbury"}},
      {"the nearer of two values",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"Far note", 13, 600, 300, 200}, {u"Bay 3", 13, 230, 300, 100}},
       {"Harbour Branch Bay 3", "Far note", ""}},
      {"a blank three lines wide parts them",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"Bay 3", 13, 290, 300, 100}},
       {"Harbour Branch", "Bay 3"}},
      {"another row",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"Bay 3", 13, 230, 250, 100}},
       {"Harbour Branch", "Bay 3"}},
      {"no site word",
       {{u"Sales Planner", 13, 0, 300, 200}, {u"Bay 3", 13, 230, 300, 100}},
       {"Sales Planner", "Bay 3"}},
      {"four words are no label",
       {{u"North Harbour Sales Branch", 13, 0, 300, 300}, {u"Bay 3", 13, 330, 300, 100}},
       {"North Harbour Sales Branch", "Bay 3"}},
      {"a value left of it",
       {{u"Bay 3", 13, 0, 300, 100}, {u"Harbour Branch", 13, 130, 300, 200}},
       {"Bay 3", "Harbour Branch"}},
      {"a title beside it",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"Curator", 9, 230, 300, 100}},
       {"Harbour Branch", "Curator"}},
      {"a Chinese note beside it",
       {{u"Harbour Branch", 13, 0, 300, 200}, {u"港口路3号", 13, 230, 300, 100}},
       {"Harbour Branch", "港口路3号"}},
  };
  for (const Case& c : kCases) {
    auto r = Record(c.slots);
    JoinRowLabels(r.get());
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_EQ(Utf8(SlotText(r.get(), static_cast<int>(3 + k))), c.want[k]) << c.name << ", slot " << 3 + k;
    }
  }
  // A null record must be accepted; the check passes when the call returns.
  JoinRowLabels(nullptr);
}

// The label's box grows to the union of both: its right edge becomes 230 + 100 = 330, and the span
// from 300 to 302 + 30 = 332 gives height 32.
TEST(JoinRowLabels, TheJoinedNoteSpansTheRow) {
  auto r = Record({{u"Harbour Branch", 13, 0, 300, 200}, {u"Bay 3", 13, 230, 302, 100}});
  JoinRowLabels(r.get());
  EXPECT_EQ(r->rect[3].x, 0);
  EXPECT_EQ(r->rect[3].w, 330);
  EXPECT_EQ(r->rect[3].y, 300);
  EXPECT_EQ(r->rect[3].h, 32);
}

}  // namespace
}  // namespace engine
