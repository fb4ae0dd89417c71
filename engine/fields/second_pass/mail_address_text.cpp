// mail_address_text.cpp: the e-mail address's text mended by its letters.
//
//   bool  DropDoubledStops(), DropLabelInUser()
//   int   MendMailAddressText()

#include "engine/fields/second_pass/mail_address_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_stops.h"
#include "engine/fields/second_pass/web_address_text.h"

namespace engine {

/*
 * DropDoubledStops
 * Notes:
 *   1. No part of an address is empty: a second stop is a stray dot or the
 *      stop's own ink cut in two by the reading.
 *   2. Nor does a part open or end with a stop: one beside the '@'
 *      ("li@.acme.com") is a stray dot too.
 */
bool DropDoubledStops(AddressUnits* t) {
  if (t == nullptr) return false;
  AddressUnits out;
  for (uint16_t c : *t) {
    if (c == '.' && !out.empty() && (out.back() == '.' || out.back() == '@')) continue;
    if (c == '@' && !out.empty() && out.back() == '.') out.pop_back();  // note 2
    out.push_back(c);
  }
  if (out.size() == t->size()) return false;
  *t = out;
  return true;
}

namespace {

// Whether read is a reading of the label's unit printed: itself or a
// look-alike of small print.
bool ReadsAsLabelUnit(uint16_t read, char printed, bool* lookalike) {
  read = ToLowerLatin(read);
  *lookalike = false;
  if (read == static_cast<uint16_t>(printed)) return true;
  const char* alikes = "";
  switch (printed) {
    case 'e': alikes = "co"; break;
    case 'a': alikes = "oe"; break;
    case 'i': alikes = "l1jtf"; break;
    case 'l': alikes = "i1jtf"; break;
    default: break;
  }
  for (const char* p = alikes; *p != 0; ++p) {
    if (read == static_cast<uint16_t>(*p)) *lookalike = true;
  }
  return *lookalike;
}

// The units of the label form spelled at the start of t, or 0.
size_t LabelLength(const AddressUnits& t, size_t end, const char* form) {
  const size_t m = std::strlen(form);
  if (m > end) return 0;
  int lookalikes = 0;
  for (size_t k = 0; k < m; ++k) {
    bool alike = false;
    if (!ReadsAsLabelUnit(t[k], form[k], &alike)) return 0;
    lookalikes += alike ? 1 : 0;
  }
  return lookalikes <= 1 ? m : 0;
}

}  // namespace

/*
 * DropLabelInUser
 * Notes:
 *   1. A label set close to its address, its colon faint, is read with it
 *      into one word. "mail" alone opens real user names ("mailbox"), so
 *      only the longer forms count, and "-mail" whose hyphen no user part
 *      opens with.
 */
bool DropLabelInUser(AddressUnits* t) {
  if (t == nullptr) return false;
  size_t sign = 0;
  while (sign < t->size() && (*t)[sign] != '@') ++sign;
  if (sign == t->size()) return false;
  for (const char* form : {"e-mail", "email", "-mail"}) {
    size_t cut = LabelLength(*t, sign, form);
    if (cut == 0) continue;
    if (cut < sign && IsAddressPunct((*t)[cut])) ++cut;  // the colon
    if (cut + 2 > sign || !IsLatinOrDigit((*t)[cut])) return false;
    t->erase(t->begin(), t->begin() + static_cast<long>(cut));
    return true;
  }
  return false;
}

/*
 * LabelBeforeGap
 * Notes:
 *   1. A label set apart from its address ("E. jo@...", "E-mail. jo@...")
 *      is read into the user part when the blank after its mark is lost;
 *      the blank's width is still in the boxes. A user part's own units
 *      stand close, a stop among them too, so a blank three times the widest
 *      gap between the units after it (and a quarter of their height) parts
 *      a label from the address.
 */
int LabelBeforeGap(const RecognitionResult* result, int slot, int at) {
  if (result == nullptr || slot < 0 || slot >= kResultSlots || at < 4) return 0;
  const uint16_t* t = result->text[slot];
  const SlotRect* box = result->charRect[slot];
  if (ToLowerLatin(t[0]) != 'e') return 0;
  int mark = 1;
  while (mark < at && mark <= kMaxLabelUnits && t[mark] != '.' && t[mark] != ':') ++mark;
  if (mark > kMaxLabelUnits || mark + 3 > at) return 0;  // two units of the user part or more after it
  const int gap = box[mark + 1].x - (box[mark].x + box[mark].w);
  int widest = 1, height = 0;
  for (int k = mark + 1; k < at; ++k) {
    height = std::max(height, box[k].h);
    if (k + 1 < at) widest = std::max(widest, box[k + 1].x - (box[k].x + box[k].w));
  }
  return gap >= 3 * widest && 4 * gap >= height ? mark + 1 : 0;
}

int MendMailAddressText(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int slot = -1, at = -1;
  if (!FindMailAddress(result, &slot, &at)) return 0;
  const int n = SlotTextLength(result, slot);
  AddressUnits t(result->text[slot], result->text[slot] + n);
  const AddressUnits before = t;
  const int label = LabelBeforeGap(result, slot, at);
  t.erase(t.begin(), t.begin() + label);
  DropDoubledStops(&t);
  DropLabelInUser(&t);
  size_t sign = 0;
  while (sign < t.size() && t[sign] != '@') ++sign;
  AddressUnits host(t.begin() + static_cast<long>(sign) + 1, t.end());
  for (uint16_t& c : host) c = ToLowerLatin(c);
  const bool lookalike = MendTopLevelLookalike(&host);
  size_t end = host.size();
  while (end > 0 && host[end - 1] == ' ') --end;
  if (MendHostStops(&host, 0, end) || lookalike) {
    t.resize(sign + 1);
    t.insert(t.end(), host.begin(), host.end());
  }
  if (t == before) return 0;
  return WriteSlotText(result, slot, n, t) ? 1 : 0;
}

}  // namespace engine
