// web_stray_label.cpp: a short label read between "www." and a web
// address's name.
//
//   int  DropStrayLabelAfterWww()

#include "engine/fields/second_pass/web_stray_label.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

using Units = AddressUnits;

// Whether label is a second-level word a country code follows ("co.jp",
// "com.vn"): a host's name is never one.
bool IsSecondLevelWord(const Units& label) {
  for (const char* word : {"co", "com", "ne", "net", "or", "org", "ac", "edu", "go", "gov"}) {
    if (label == AsciiUnits(word)) return true;
  }
  return false;
}

}  // namespace

/*
 * DropStrayLabelAfterWww
 *   result   the result record
 * Returns 1 when the web address changed, else 0.
 * Notes:
 *   1. A blurred or small "www" is read with a stroke or two left over, and
 *      the reader cuts them off as a label of their own after the stop
 *      ("www.vt.acme.net", "www.aaw.acme.co.uk/en/"): a w's strokes read as
 *      v, a and t. Real addresses put no label between "www." and the name.
 *   2. The label must hold a w or a v (a piece of a w), and the name after
 *      it must be a name: two labels at least, the first no second-level
 *      word, so "www.rf.co.jp" (a name of two letters before "co.jp") and
 *      "www.sc.asia" stay as read.
 */
int DropStrayLabelAfterWww(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int web = FindWebSlot(result);
  if (web < 0) return 0;
  const int n = SlotTextLength(result, web);
  Units text;
  for (int k = 0; k < n; ++k) text.push_back(ToLowerLatin(result->text[web][k]));
  const size_t start = WebSchemeUnits(text);
  size_t end = start;
  while (end < text.size() && text[end] != '/') ++end;
  const Units www = AsciiUnits("www.");
  if (end - start < www.size() || !std::equal(www.begin(), www.end(), text.begin() + static_cast<long>(start))) {
    return 0;
  }
  const size_t first = start + www.size();  // the stray label: first .. stop - 1
  size_t stop = first;
  bool wide = false;
  while (stop < end && IsLowerLatin(text[stop])) {
    wide = wide || text[stop] == 'w' || text[stop] == 'v';
    ++stop;
  }
  if (stop == first || stop - first > 3 || stop >= end || text[stop] != '.' || !wide) return 0;
  // note 2: a name and at least one more label after it
  size_t nameEnd = stop + 1;
  while (nameEnd < end && text[nameEnd] != '.') ++nameEnd;
  if (nameEnd >= end || nameEnd == stop + 1) return 0;
  if (IsSecondLevelWord(Units(text.begin() + static_cast<long>(stop) + 1, text.begin() + static_cast<long>(nameEnd)))) {
    return 0;
  }
  Units mended;
  for (int k = 0; k < n; ++k) {
    if (k >= static_cast<int>(first) && k <= static_cast<int>(stop)) continue;
    mended.push_back(result->text[web][k]);
  }
  return WriteSlotText(result, web, n, mended) ? 1 : 0;
}

}  // namespace engine
