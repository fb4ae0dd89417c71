// mail_host_repairs.cpp: the e-mail host mended from the web host or to a
// free mail service's host.

#include "engine/fields/second_pass/mail_host_repairs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/fields/second_pass/host_stops.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

using Units = AddressUnits;

uint16_t Lower(uint16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint16_t>(c + 32) : c; }

bool IsLabelUnit(uint16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

int EditDistance(const Units& a, const Units& b) {
  return TextEditDistance(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
}

// The labels of text split at full stops; false when a label is empty or
// holds anything but letters, digits and '-'.
bool SplitLabels(const Units& text, std::vector<Units>* labels) {
  labels->assign(1, Units{});
  for (uint16_t c : text) {
    if (c == '.') {
      labels->emplace_back();
    } else if (IsLabelUnit(c)) {
      labels->back().push_back(c);
    } else {
      return false;
    }
  }
  for (const Units& l : *labels) {
    if (l.empty()) return false;
  }
  return true;
}

// The fewest and most letters of a sub-label run into the web's first label.
constexpr size_t kSubLabelLetters = 2;
// The fewest units of the web's first label that a run-in sub-label may end in.
constexpr size_t kNamedLabelUnits = 4;

// Where the e-mail label facing the web's first label (the web's labels set
// at the end of the e-mail's) is that label with two letters run in before
// it ("enacme" beside "acme"), the two letters are a label of their own whose
// full stop the reading lost ("en.acme"); true when *m was split so.
bool SplitLostSubLabel(std::vector<Units>* m, const std::vector<Units>& w) {
  if (w.empty() || w.size() > m->size() || w[0].size() < kNamedLabelUnits) return false;
  const size_t k = m->size() - w.size();
  const Units& label = (*m)[k];
  if (label.size() != w[0].size() + kSubLabelLetters) return false;
  if (!std::equal(w[0].begin(), w[0].end(), label.end() - static_cast<long>(w[0].size()))) return false;
  const Units sub(label.begin(), label.begin() + static_cast<long>(kSubLabelLetters));
  for (uint16_t c : sub) {
    if (c < 'a' || c > 'z') return false;
  }
  (*m)[k] = w[0];
  m->insert(m->begin() + static_cast<long>(k), sub);
  return true;
}

// Where the e-mail host has one label fewer than the web's and its last label
// is a name of four units or more with the web's top-level name run on after
// it ("acmecn" beside "acme.cn"), the top-level name is a label of its own
// whose full stop the reading lost; true when *m was split so.
bool SplitLostTopLevel(std::vector<Units>* m, const std::vector<Units>& w) {
  if (m->empty() || w.size() != m->size() + 1) return false;
  const Units& top = w.back();
  const Units& last = m->back();
  if (last.size() < top.size() + kNamedLabelUnits) return false;
  if (!std::equal(top.begin(), top.end(), last.end() - static_cast<long>(top.size()))) return false;
  const Units name(last.begin(), last.end() - static_cast<long>(top.size()));
  m->back() = name;
  m->push_back(top);
  return true;
}

// Whether the web's last label is a country's code that the e-mail's, of
// fewer units and no country's code itself ("j" beside "jp"), starts: the
// code cut short at the line's end (MendMailHostFromWeb note 4).
bool IsForeignCountryEnd(const Units& mailTop, const Units& webTop) {
  if (!IsCountryCode(webTop.data(), static_cast<int>(webTop.size())) || mailTop.size() >= webTop.size()) return false;
  return IsCountryCode(mailTop.data(), static_cast<int>(mailTop.size())) ? false : std::equal(mailTop.begin(), mailTop.end(), webTop.begin());
}

// The fewest units of both labels for two edits in one label.
constexpr size_t kTwoEditLabelUnits = 6;

// The units of a and of b that a cheapest edit script of a into b changes:
// a's replaced or dropped units into *inA, b's replacing or added ones into
// *inB (indices).
void DifferingUnits(const Units& a, const Units& b, std::vector<int>* inA, std::vector<int>* inB) {
  const size_t n = a.size(), m = b.size();
  std::vector<int> d((n + 1) * (m + 1));
  auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
  for (size_t i = 0; i <= n; ++i) d[at(i, 0)] = static_cast<int>(i);
  for (size_t j = 0; j <= m; ++j) d[at(0, j)] = static_cast<int>(j);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const int same = d[at(i - 1, j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[at(i, j)] = std::min({same, d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1});
    }
  }
  for (size_t i = n, j = m; i > 0 || j > 0;) {
    if (i > 0 && j > 0 && d[at(i, j)] == d[at(i - 1, j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)) {
      if (a[i - 1] != b[j - 1]) {
        inA->push_back(static_cast<int>(i - 1));
        inB->push_back(static_cast<int>(j - 1));
      }
      --i;
      --j;
    } else if (i > 0 && d[at(i, j)] == d[at(i - 1, j)] + 1) {
      inA->push_back(static_cast<int>(--i));
    } else {
      inB->push_back(static_cast<int>(--j));
    }
  }
}

// The lowest confidence the slot's units from + k (k in ks) were read with;
// 256 for none.
int LowestConfidence(const RecognitionResult* r, int slot, int from, const std::vector<int>& ks) {
  int low = 256;
  for (const int k : ks) {
    const int i = from + k;
    if (i >= 0 && i < kSlotTextMax) low = std::min(low, static_cast<int>(r->charInfo[slot][i]));
  }
  return low;
}

// Where the lower-case host starts in the web slot's text, or -1.
int WebHostStart(const RecognitionResult* r, int web, const Units& host) {
  const int n = SlotTextLength(r, web);
  const int h = static_cast<int>(host.size());
  for (int s = 0; s + h <= n; ++s) {
    bool same = true;
    for (int k = 0; k < h && same; ++k) same = Lower(r->text[web][s + k]) == host[k];
    if (same) return s;
  }
  return -1;
}

// Whether the e-mail's label mk, two edits off the web's label wk and both
// kTwoEditLabelUnits long or more (or the web's a common top-level name the
// e-mail's is not: ".cotl.cn" beside ".com.cn"), was read less surely than
// the web's where they differ: the weakest unit the e-mail's edits touch below the weakest
// of the web's (MendMailHostFromWeb note 6).
bool WebLabelReadSurer(const RecognitionResult* r, int mail, int at, int web, const Units& webHost,
                       const std::vector<Units>& m, const std::vector<Units>& w, size_t mk, size_t wk) {
  const bool names = m[mk].size() >= kTwoEditLabelUnits && w[wk].size() >= kTwoEditLabelUnits;
  const bool topLevel = IsCommonTopLabel(w[wk]) && !IsCommonTopLabel(m[mk]);
  if (!names && !topLevel) return false;
  const int hostStart = WebHostStart(r, web, webHost);
  if (hostStart < 0) return false;
  int mailFrom = at + 1, webFrom = hostStart;
  for (size_t j = 0; j < mk; ++j) mailFrom += static_cast<int>(m[j].size()) + 1;
  for (size_t j = 0; j < wk; ++j) webFrom += static_cast<int>(w[j].size()) + 1;
  std::vector<int> inMail, inWeb;
  DifferingUnits(m[mk], w[wk], &inMail, &inWeb);
  if (inMail.empty() || inWeb.empty()) return false;
  return LowestConfidence(r, mail, mailFrom, inMail) < LowestConfidence(r, web, webFrom, inWeb);
}

// The fewest units of a name label settled by the lines' confidence.
constexpr size_t kSurenessLabelUnits = 5;

// Whether a and b are one name label read two ways: one length, at least
// kSurenessLabelUnits, letters and digits only, at most half their units
// differing.
bool IsOneLabelReadTwoWays(const Units& a, const Units& b) {
  if (a.size() != b.size() || a.size() < kSurenessLabelUnits) return false;
  auto alnum = [](uint16_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!alnum(a[i]) || !alnum(b[i])) return false;
    differ += a[i] != b[i] ? 1 : 0;
  }
  return 2 * differ <= a.size();
}

// The fewest differing units a label's lines' confidence settles: one
// letter alone is as often misread on the surer line (note 5).
constexpr size_t kSurenessDifferingUnits = 2;

// Whether label a holds a digit where b, of one length, holds the letter the
// digit is read for ("1tbio" beside "lrbio").
bool DigitForLetter(const Units& a, const Units& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] >= '0' && a[i] <= '9' && b[i] >= 'a' && b[i] <= 'z' && DigitAsLetter(a[i]) == b[i]) return true;
  }
  return false;
}

// Whether labels end in "com" where other, with the same label before, ends
// in "co" and the code of a country that hands out no "com" ("acme.com"
// beside "acme.co.jp"): the stop and code read as an m or lost.
bool ComForCoOfCountry(const std::vector<Units>& labels, const std::vector<Units>& other) {
  const size_t n = labels.size(), o = other.size();
  if (n < 2 || o < 3 || labels[n - 1] != AsciiUnits("com") || other[o - 2] != AsciiUnits("co")) return false;
  return IsCoOnlyCountry(other[o - 1].data(), static_cast<int>(other[o - 1].size())) && labels[n - 2] == other[o - 3];
}

// The index of each label's first unit, the first label starting at from.
std::vector<int> LabelStarts(const std::vector<Units>& labels, int from) {
  std::vector<int> starts;
  for (const Units& l : labels) {
    starts.push_back(from);
    from += static_cast<int>(l.size()) + 1;
  }
  return starts;
}

}  // namespace

/*
 * MendMailHostFromWeb
 *   result   the result record
 * Notes:
 *   1. Labels are set against labels, so a web host that is only the end of
 *      the e-mail host ("acme.com" beside "mail.acme.com") mends that end, and
 *      a different name never lines up with one edit per label.
 *   2. Short labels ("en", "hq") are left as read, since one letter there
 *      makes another name; a common top-level domain read with one letter
 *      wrong ("coo", "en") is mended.
 *   3. The units written past the old length take the last unit's box.
 *   4. Where every label but the last is the web's, an e-mail top-level name
 *      of three units or fewer that is none of the common ones ("oc", "0")
 *      while the web's is one takes the web's; so does one that is the
 *      start of the web's country code, the code cut short ("acme.j" beside
 *      "acme.jp"); and one of a single letter, which no top-level name is,
 *      where the web's is a country's code after a second-level name
 *      ("acme.co.l" beside "acme.co.uk"): the labels alike before the code
 *      make one host, where a bare name and code ("acme.j" beside
 *      "acme.vn") may be the company's host in another country.
 *   5. A sub-label of two letters ("en", "bj") run into the label facing
 *      the web's first label ("enacme" beside "www.acme.net") lost its full
 *      stop; the split counts as one edit.
 *      Likewise the web's top-level name run on after the e-mail's last
 *      label ("acmecn" beside "acme.cn").
 *   6. A label of six units or more two edits off the web's is the web's
 *      when the weakest character its edits touch was read with less
 *      confidence than the weakest of the web's there: one of the two was
 *      misread twice, and the reading's confidence tells which
 *      ("acme-btyild" beside "acme-build"). So is a label facing a common
 *      top-level name of the web's that is none itself (".cotl.cn" beside
 *      ".com.cn"), however short.
 *   7. A label that is a common top-level name of the web's with a unit
 *      read in ("czom" beside "com"), and none itself, is that name however
 *      short: no company's label is a generic name and a letter.
 */
int MendMailHostFromWeb(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  const int web = FindWebSlot(result);
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, mail);
  Units mailHost;
  for (int i = at + 1; i < n; ++i) mailHost.push_back(Lower(result->text[mail][i]));
  while (!mailHost.empty() && mailHost.back() == ' ') mailHost.pop_back();
  std::vector<Units> m, w;
  const Units webHost = WebHostOf(result->text[web], SlotTextLength(result, web));
  if (!SplitLabels(mailHost, &m) || !SplitLabels(webHost, &w)) return 0;
  if (w.size() < 2) return 0;
  const bool stopPutBack = SplitLostSubLabel(&m, w) || SplitLostTopLevel(&m, w);
  if (w.size() > m.size()) return 0;
  const size_t offset = m.size() - w.size();
  // note 4: only the top-level name differs, and the e-mail's is none
  const bool sameName = std::equal(w.begin(), w.end() - 1, m.begin() + static_cast<long>(offset));
  const bool foreignTop = sameName && !IsCommonTopLabel(m.back()) && m.back().size() <= 3 &&
                          (IsCommonTopLabel(w.back()) || IsForeignCountryEnd(m.back(), w.back()) ||
                           (m.back().size() == 1 && w.size() >= 3 &&
                            IsCountryCode(w.back().data(), static_cast<int>(w.back().size()))));
  int edits = (foreignTop ? 1 : 0) + (stopPutBack ? 1 : 0);
  for (size_t k = 0; k < w.size() && !foreignTop; ++k) {
    const Units& a = m[offset + k];
    const Units& b = w[k];
    const int d = EditDistance(a, b);
    if (d == 0) continue;
    if (d == 2 && !stopPutBack && WebLabelReadSurer(result, mail, at, web, webHost, m, w, offset + k, k)) {
      edits += d;
      continue;
    }
    if (d > 1) return 0;
    const bool cutShort = a.size() < b.size() && std::equal(a.begin(), a.end(), b.begin());
    const bool topLevel = k + 1 == w.size() && (a.size() == b.size() || cutShort) && IsCommonTopLabel(b);
    // note 7: a unit read in a generic name ("czom" beside "com")
    const bool commonName = a.size() == b.size() + 1 && IsCommonTopLabel(b) && !IsCommonTopLabel(a);
    if (!topLevel && !commonName && (a.size() < 4 || b.size() < 4)) return 0;
    edits += d;
  }
  if (edits < 1 || edits > 2) return 0;

  Units mended(result->text[mail], result->text[mail] + at + 1);
  for (size_t k = 0; k < m.size(); ++k) {
    const Units& label = k < offset ? m[k] : w[k - offset];
    if (k > 0) mended.push_back('.');
    mended.insert(mended.end(), label.begin(), label.end());
  }
  return WriteSlotText(result, mail, n, mended) ? 1 : 0;
}

/*
 * MendFreeMailHost
 *   result   the result record
 * Notes:
 *   1. The hosts are those of the large services in China and abroad; a host
 *      one edit from two of them ("125.com") is left as read.
 *   2. The web host is the company's own name: an address on it is kept.
 *   3. A host read without a stop and without its top-level name ("aliyun",
 *      the line's end lost) that spells the name of exactly one service is
 *      that service's host.
 */
int MendFreeMailHost(RecognitionResult* result) {
  if (result == nullptr) return 0;
  static const char* const kHosts[] = {"qq.com",      "163.com",     "126.com",    "vip.163.com", "yeah.net",
                                       "sina.com",    "sohu.com",    "aliyun.com", "foxmail.com", "139.com",
                                       "gmail.com",   "outlook.com", "hotmail.com"};
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, mail);
  Units host;
  for (int i = at + 1; i < n; ++i) host.push_back(Lower(result->text[mail][i]));
  while (!host.empty() && host.back() == ' ') host.pop_back();
  const int web = FindWebSlot(result);
  if (web >= 0 && WebHostOf(result->text[web], SlotTextLength(result, web)) == host) return 0;
  const bool stop = std::find(host.begin(), host.end(), uint16_t{'.'}) != host.end();
  int pick = -1;
  for (int k = 0; k < static_cast<int>(sizeof kHosts / sizeof kHosts[0]); ++k) {
    const Units service = AsciiUnits(kHosts[k]);
    if (!stop) {
      // note 3: the service's name without its top-level name
      const auto dot = std::find(service.begin(), service.end(), uint16_t{'.'});
      if (Units(service.begin(), dot) != host) continue;
      if (pick >= 0) return 0;
      pick = k;
      continue;
    }
    const int d = EditDistance(host, service);
    if (d == 0) return 0;
    if (d > 1) continue;
    if (pick >= 0) return 0;
    pick = k;
  }
  if (pick < 0) return 0;
  Units mended(result->text[mail], result->text[mail] + at + 1);
  const Units service = AsciiUnits(kHosts[pick]);
  mended.insert(mended.end(), service.begin(), service.end());
  return WriteSlotText(result, mail, n, mended) ? 1 : 0;
}

/*
 * AgreeHostLabelsBySureness
 *   result   the result record
 * Notes:
 *   1. One host read on two lines: where a label differs in a few units
 *      each line misread its own, and the classifier's confidence in the
 *      weakest differing unit tells which reading holds ("1tbio" beside
 *      "lrbio"); the repairs that take one line's whole label
 *      (MendMailHostFromWeb) allow two edits at most.
 *   2. Labels of other lengths or short ones ("hq" beside "bj") may be
 *      other names: any such difference leaves both hosts as read.
 *   3. A top-level name that is none of the common ones beside one that is
 *      ("bet" beside "net") is the common one, whichever line holds it.
 *   4. A digit in one line's label where the other holds the letter it is
 *      read for ("1" beside "l") marks that line as the misread one, its
 *      confidence aside: a company's name label is letters.
 *   5. A label differing in one unit alone is left to the repairs that
 *      weigh the lines by their anchors (MendMailHostFromWeb): the
 *      confidence of a single misread letter is as often the higher.
 *   6. A host ending in "com" beside one ending in "co" and a code of a
 *      country that hands out no "com" (IsCoOnlyCountry), the name before
 *      them one, lost the code ("acme.com" beside "acme.co.jp"): reading
 *      adds no labels, so the longer ending is the printed one.
 */
int AgreeHostLabelsBySureness(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  const int web = FindWebSlot(result);
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  const int mailLength = SlotTextLength(result, mail), webLength = SlotTextLength(result, web);
  Units mailHost;
  for (int i = at + 1; i < mailLength; ++i) mailHost.push_back(Lower(result->text[mail][i]));
  while (!mailHost.empty() && mailHost.back() == ' ') mailHost.pop_back();
  const Units webHost = WebHostOf(result->text[web], webLength);
  std::vector<Units> readMail, readWeb;
  if (!SplitLabels(mailHost, &readMail) || !SplitLabels(webHost, &readWeb) || readMail.size() < 2 ||
      readWeb.size() < 2) {
    return 0;
  }
  const int webStart = WebHostStart(result, web, webHost);
  if (webStart < 0) return 0;
  std::vector<Units> m = readMail, w = readWeb;
  // note 6
  for (auto [com, co] : {std::pair{&m, &w}, std::pair{&w, &m}}) {
    if (!ComForCoOfCountry(*com, *co)) continue;
    com->back() = co->at(co->size() - 2);
    com->push_back(co->back());
  }
  // the labels moved by note 6 are the co-country's own, never weighed
  const std::vector<int> mailStarts = LabelStarts(m, at + 1), webStarts = LabelStarts(w, webStart);
  std::vector<Units> mendedMail = m, mendedWeb = w;
  for (size_t k = 1; k <= std::min(m.size(), w.size()); ++k) {
    const size_t mk = m.size() - k, wk = w.size() - k;
    const Units& a = m[mk];
    const Units& b = w[wk];
    if (a == b) continue;
    if (k == 1 && a.size() == b.size() && IsCommonTopLabel(a) != IsCommonTopLabel(b)) {
      // note 3
      (IsCommonTopLabel(a) ? mendedWeb[wk] : mendedMail[mk]) = IsCommonTopLabel(a) ? a : b;
      continue;
    }
    if (!IsOneLabelReadTwoWays(a, b)) return 0;  // note 2
    std::vector<int> differ;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) differ.push_back(static_cast<int>(i));
    }
    const bool mailDigitForLetter = DigitForLetter(a, b), webDigitForLetter = DigitForLetter(b, a);
    if (mailDigitForLetter != webDigitForLetter) {
      // note 4
      (mailDigitForLetter ? mendedMail[mk] : mendedWeb[wk]) = mailDigitForLetter ? b : a;
      continue;
    }
    if (differ.size() < kSurenessDifferingUnits) return 0;  // note 5
    const int mailSure = LowestConfidence(result, mail, mailStarts[mk], differ);
    const int webSure = LowestConfidence(result, web, webStarts[wk], differ);
    if (mailSure > webSure) mendedWeb[wk] = a;
    if (webSure > mailSure) mendedMail[mk] = b;
  }
  int changed = 0;
  if (mendedMail != readMail) {
    Units text(result->text[mail], result->text[mail] + at + 1);
    const Units host = JoinHostLabels(mendedMail, 0, mendedMail.size());
    text.insert(text.end(), host.begin(), host.end());
    changed += WriteSlotText(result, mail, mailLength, text) ? 1 : 0;
  }
  if (mendedWeb != readWeb) {
    Units text(result->text[web], result->text[web] + webStart);
    const Units host = JoinHostLabels(mendedWeb, 0, mendedWeb.size());
    text.insert(text.end(), host.begin(), host.end());
    text.insert(text.end(), result->text[web] + webStart + webHost.size(), result->text[web] + webLength);
    changed += WriteSlotText(result, web, webLength, text) ? 1 : 0;
  }
  return changed;
}

}  // namespace engine
