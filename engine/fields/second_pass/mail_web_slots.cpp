// mail_web_slots.cpp: the e-mail and web slots found, read and rewritten.
//
//   bool          FindMailAddress(), WriteSlotText()
//   int           FindWebSlot()
//   AddressUnits  WebHostOf(), AsciiUnits()

#include "engine/fields/second_pass/mail_web_slots.h"

#include <algorithm>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

bool StartsWithAscii(const AddressUnits& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != 0; ++i) {
    // The size test comes first, so a text shorter than the prefix is never read past its end.
    // Case counts here.
    if (i >= text.size() || text[i] != static_cast<uint16_t>(prefix[i])) return false;
  }
  return true;
}

}  // namespace

AddressUnits AsciiUnits(const char* s) { return AddressUnits(s, s + std::char_traits<char>::length(s)); }

bool FindMailAddress(const RecognitionResult* result, int* slot, int* at) {
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    if (result->text[i][0] == 0 || result->FieldCode[i] != kHintMail) continue;
    const int n = SlotTextLength(result, i);
    int a = -1;
    for (int k = 0; k < n; ++k) {
      if (result->text[i][k] != '@') continue;
      // A second '@' ends the whole search; later e-mail slots are not tried.
      if (a >= 0) return false;
      a = k;
    }
    // Catches both no '@' (a is still -1) and one at the start (0). The outputs are written only
    // after this.
    if (a < 1) return false;
    *slot = i;
    *at = a;
    return true;
  }
  return false;
}

// Only *n leaves the closing blanks out; the slot's text keeps them. The count stops just after
// the '@': "a@" and two blanks give *at 1 and *n 2.
bool FindTrimmedMailAddress(const RecognitionResult* result, int* slot, int* at, int* n) {
  if (result == nullptr || !FindMailAddress(result, slot, at)) return false;
  const uint16_t* t = result->text[*slot];
  *n = SlotTextLength(result, *slot);
  while (*n > *at + 1 && t[*n - 1] == ' ') --*n;
  return true;
}

AddressUnits JoinHostLabels(const std::vector<AddressUnits>& labels, size_t first, size_t end) {
  AddressUnits out;
  for (size_t k = first; k < end; ++k) {
    if (k > first) out.push_back('.');
    out.insert(out.end(), labels[k].begin(), labels[k].end());
  }
  return out;
}

int FindWebSlot(const RecognitionResult* result) {
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    if (result->text[i][0] != 0 && result->FieldCode[i] == kHintWeb) return i;
  }
  return -1;
}

size_t WebSchemeUnits(const AddressUnits& text) {
  for (const char* scheme : {"https://", "http://"}) {
    if (StartsWithAscii(text, scheme)) return std::char_traits<char>::length(scheme);
  }
  return 0;
}

AddressUnits WebHostOf(const uint16_t* text, int n) {
  AddressUnits t;
  for (int i = 0; i < n; ++i) t.push_back(ToLowerLatin(text[i]));
  t.erase(t.begin(), t.begin() + static_cast<long>(WebSchemeUnits(t)));
  const auto slash = std::find(t.begin(), t.end(), uint16_t{'/'});
  t.erase(slash, t.end());
  if (StartsWithAscii(t, "www.")) t.erase(t.begin(), t.begin() + 4);
  return t;
}

bool WriteSlotText(RecognitionResult* result, int s, int n, const AddressUnits& text) {
  const int length = static_cast<int>(text.size());
  // Tested before anything is written. With n below 1 there is no old last unit to copy a box
  // from.
  if (length > kSlotTextMax || n < 1) return false;
  for (int i = 0; i < length; ++i) {
    result->text[s][i] = text[static_cast<size_t>(i)];
    // From 5 units to 7, units 5 and 6 take the score and box of unit 4, which this loop leaves as
    // it was.
    if (i >= n) {
      result->charInfo[s][i] = result->charInfo[s][n - 1];
      result->charRect[s][i] = result->charRect[s][n - 1];
    }
  }
  // Clears to the end of the slot, so a shorter text leaves no old units, scores or boxes behind
  // it.
  for (int i = length; i < kSlotTextUnits; ++i) {
    result->text[s][i] = 0;
    result->charInfo[s][i] = 0;
    result->charRect[s][i] = SlotRect{};
  }
  return true;
}

}  // namespace engine
