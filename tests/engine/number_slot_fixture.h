// A result record of a few number slots for the tests of the rules that
// type telephone, fax and mobile slots.
//
//   NumberSlot         one slot: text, code, box and the kind its label named
//   CodesAfterRule()   the slots' codes after a rule ran over them
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

struct NumberSlot {
  std::u16string text;
  int code;
  SlotRect rect{};
  int8_t label = kNoNumberLabel;
};

// A record of `slots` in order.
inline std::unique_ptr<RecognitionResult> RecordOfSlots(const std::vector<NumberSlot>& slots) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = static_cast<int>(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    for (size_t k = 0; k < slots[i].text.size(); ++k) r->text[i][k] = slots[i].text[k];
    r->FieldCode[i] = slots[i].code;
    r->rect[i] = slots[i].rect;
    r->numberLabel[i] = slots[i].label;
  }
  return r;
}

// Builds a record of `slots` in order, runs `rule` over it and returns the
// slots' codes after it.
inline std::vector<int> CodesAfterRule(const std::vector<NumberSlot>& slots, void (*rule)(RecognitionResult*)) {
  const std::unique_ptr<RecognitionResult> r = RecordOfSlots(slots);
  rule(r.get());
  std::vector<int> codes;
  for (size_t i = 0; i < slots.size(); ++i) codes.push_back(r->FieldCode[i]);
  return codes;
}

}  // namespace engine
