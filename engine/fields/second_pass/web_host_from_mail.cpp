// web_host_from_mail.cpp: a web host whose "www" was misread, taken from the
// e-mail host it spells.
//
//   int  MendWebHostFromMailHost()
//   int  MendWebHostLettersFromMailHost()

#include "engine/fields/second_pass/web_host_from_mail.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/word_score_cache.h"

namespace engine {

namespace {

using Units = AddressUnits;

// Letters the three w of "www" are read as at small sizes or in thin faces:
// a w cut into strokes (v, u, y, n, m, r, i, l, t, j, f) or closed (c, x).
bool IsWwwReadAs(uint16_t c) { return c < 128 && std::strchr("wvuyxmnriltjfc", static_cast<char>(c)) != nullptr; }

// Splits text[from, end) at full stops; false when a label is empty or holds
// a unit other than a letter, digit or '-'.
bool SplitHost(const Units& text, size_t from, size_t end, std::vector<Units>* labels) {
  labels->assign(1, Units());
  for (size_t k = from; k < end; ++k) {
    const uint16_t c = text[k];
    if (c == '.') {
      if (labels->back().empty()) return false;
      labels->emplace_back();
    } else if (IsLowerLatin(c) || IsDigit(c) || c == '-') {
      labels->back().push_back(c);
    } else {
      return false;
    }
  }
  return !labels->back().empty();
}

// Edits between web label a and e-mail label b as this rule counts them, or
// -1 when the two are not one label read twice.
int LabelEdits(const Units& a, const Units& b) {
  if (a == b) return 0;
  if (IsCommonTopLabel(b) && !IsCommonTopLabel(a)) return 1;  // "ccxt" for "com"
  if (b.size() < 4) return -1;
  const int d = TextEditDistance(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
  if (d < 1 || d > 2 || (d == 2 && b.size() < 6)) return -1;
  return d;
}

}  // namespace

/*
 * MendWebHostFromMailHost
 *   result   the result record
 * Notes:
 *   1. The web line's anchors are its "www" and its top-level name; read in
 *      small or bold print, the three w touch and fall into strokes read as
 *      other narrow letters ("ticwt", "nt"), and the line that lost its
 *      anchor is the weaker reading of the host it shares with the e-mail
 *      ("overbright" beside "everbright"). Where the rest of the web host is
 *      the e-mail host but for a letter or two, the web is that host after
 *      a "www".
 *   2. A first label with a letter "www" is not read as ("hq", "bj", "en")
 *      is a sub-label of its own and is kept, and so is a host the e-mail
 *      host differs from more: another company's site or a reading too
 *      poor to judge by.
 */
int MendWebHostFromMailHost(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  const int web = FindWebSlot(result);
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  const int mailLength = SlotTextLength(result, mail), webLength = SlotTextLength(result, web);
  Units mailText, webText;
  for (int i = 0; i < mailLength; ++i) mailText.push_back(ToLowerLatin(result->text[mail][i]));
  for (int i = 0; i < webLength; ++i) webText.push_back(ToLowerLatin(result->text[web][i]));
  while (!mailText.empty() && mailText.back() == ' ') mailText.pop_back();
  std::vector<Units> mailLabels, webLabels;
  if (!SplitHost(mailText, static_cast<size_t>(at) + 1, mailText.size(), &mailLabels) || mailLabels.size() < 2) {
    return 0;
  }
  const Units& top = mailLabels.back();
  if (!IsCommonTopLabel(top) && !(top.size() == 2 && IsLowerLatin(top[0]) && IsLowerLatin(top[1]))) return 0;
  size_t start = WebSchemeUnits(webText);
  size_t end = start;
  while (end < webText.size() && webText[end] != '/') ++end;
  if (!SplitHost(webText, start, end, &webLabels) || webLabels.size() != mailLabels.size() + 1) return 0;
  const Units& prefix = webLabels[0];
  if (prefix.size() < 2 || prefix.size() > 6 || prefix == AsciiUnits("www")) return 0;  // note 2
  for (uint16_t c : prefix) {
    if (!IsWwwReadAs(c)) return 0;
  }
  int edits = 0;
  for (size_t k = 0; k < mailLabels.size(); ++k) {
    const int e = LabelEdits(webLabels[k + 1], mailLabels[k]);
    if (e < 0) return 0;
    edits += e;
  }
  if (edits == 0 || edits > 2) return 0;  // note 2
  Units text(webText.begin(), webText.begin() + static_cast<long>(start));
  const Units www = AsciiUnits("www.");
  text.insert(text.end(), www.begin(), www.end());
  text.insert(text.end(), mailText.begin() + at + 1, mailText.end());
  text.insert(text.end(), webText.begin() + static_cast<long>(end), webText.end());
  return WriteSlotText(result, web, webLength, text) ? 1 : 0;
}

/*
 * MendWebHostLettersFromMailHost
 *   result   the result record
 * Notes:
 *   1. Run after the e-mail and web hosts were set against each other: the
 *      e-mail host takes the web's where the web reads better
 *      (MendMailHostFromWeb), but a web host still a letter or two off an
 *      e-mail host of the same shape is the weaker reading, the web line
 *      being the one read in the smaller print or with its "www" and
 *      top-level name misread around it ("sjrver" beside "silver").
 *   2. Same shape: as long, stops and hyphens at the same places, every
 *      unit that differs a letter or digit on both lines. Two units may
 *      differ only in a label of six units or more.
 *   3. Every e-mail slot counts: the first may be a line misread as one.
 *   4. The top-level name, a second-level name before it ("co", "com") and
 *      a letter the e-mail reads as a digit are left as the web reads them:
 *      there the e-mail is as often the misread line ("cu.jp", "col.sg",
 *      "b1" for "bj"), and other repairs fit those names to their tables.
 */
int MendWebHostLettersFromMailHost(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int web = FindWebSlot(result);
  if (web < 0) return 0;
  const int webLength = SlotTextLength(result, web);
  Units webText;
  for (int i = 0; i < webLength; ++i) webText.push_back(ToLowerLatin(result->text[web][i]));
  size_t start = WebSchemeUnits(webText);
  const Units www = AsciiUnits("www.");
  if (webText.size() >= start + www.size() && std::equal(www.begin(), www.end(), webText.begin() + static_cast<long>(start))) {
    start += www.size();
  }
  size_t end = start;
  while (end < webText.size() && webText[end] != '/') ++end;
  std::vector<Units> webLabels;
  if (!SplitHost(webText, start, end, &webLabels) || webLabels.size() < 2) return 0;
  const int count = std::min(result->count, kResultSlots);
  for (int m = 0; m < count; ++m) {
    if (result->FieldCode[m] != kHintMail || result->text[m][0] == 0) continue;
    const int n = SlotTextLength(result, m);
    Units mailText;
    int at = -1, ats = 0;
    for (int i = 0; i < n; ++i) {
      const uint16_t c = ToLowerLatin(result->text[m][i]);
      if (c == '@') {
        at = i;
        ++ats;
      }
      mailText.push_back(c);
    }
    while (!mailText.empty() && mailText.back() == ' ') mailText.pop_back();
    if (ats != 1 || at < 1) continue;
    std::vector<Units> mailLabels;
    if (!SplitHost(mailText, static_cast<size_t>(at) + 1, mailText.size(), &mailLabels) ||
        mailLabels.size() != webLabels.size()) {
      continue;
    }
    const Units& top = mailLabels.back();
    if (!IsCommonTopLabel(top) && !(top.size() == 2 && IsLowerLatin(top[0]) && IsLowerLatin(top[1]))) continue;
    int differing = 0;
    bool sameShape = true;
    const size_t last = mailLabels.size() - 1;
    for (size_t k = 0; k < mailLabels.size() && sameShape; ++k) {  // note 2
      const Units& a = webLabels[k];
      const Units& b = mailLabels[k];
      if (a.size() != b.size()) {
        sameShape = false;
        break;
      }
      // note 4: the top-level name and a second-level one before it
      const bool suffix = k == last || (k + 1 == last && last >= 2 && (IsCommonTopLabel(a) || a.size() <= 3));
      int inLabel = 0;
      for (size_t j = 0; j < a.size(); ++j) {
        if (a[j] == b[j]) continue;
        if (a[j] == '-' || b[j] == '-' || suffix || (IsDigit(b[j]) && !IsDigit(a[j]))) sameShape = false;
        ++inLabel;
      }
      if (inLabel > 2 || (inLabel == 2 && a.size() < 6)) sameShape = false;
      differing += inLabel;
    }
    if (!sameShape || differing == 0 || differing > 2) continue;
    Units text(result->text[web], result->text[web] + start);  // the scheme and "www." as read
    text.insert(text.end(), mailText.begin() + at + 1, mailText.end());
    text.insert(text.end(), result->text[web] + end, result->text[web] + webLength);  // the path as read
    return WriteSlotText(result, web, webLength, text) ? 1 : 0;
  }
  return 0;
}

}  // namespace engine
