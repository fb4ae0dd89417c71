// web_around_mail_host.cpp: a web address misread around the e-mail host.
//
//   bool WebReadsCleanly()
//   int  MendWebAroundMailHost()   (with ReadWebLead)

#include "engine/fields/second_pass/web_around_mail_host.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/web_note_around_mail_host.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

constexpr size_t kMostSchemeTail = 3;   // "y/", "yf/", "j/": a scheme's tail up to its slash
constexpr size_t kMostWwwUnits = 5;     // "wynv.", "try.": a "www" misread
constexpr size_t kMostLabelUnits = 6;   // a subdomain kept as read ("corp.", "hq.")

bool StartsWith(const Units& t, size_t at, const char* s) {
  const Units p = AsciiUnits(s);
  return t.size() - at >= p.size() && std::equal(p.begin(), p.end(), t.begin() + static_cast<long>(at));
}

bool IsLetters(const Units& t, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t k = from; k < to; ++k) {
    if (!IsLowerLatin(t[k])) return false;
  }
  return true;
}

// What the units before the host say: a scheme as written, or its tail up
// to the slash (the scheme's letters lost, read as "http://"); then nothing,
// "www.", a short label with a w, v or y before a stop (a "www" misread:
// "wynv.", "try."), or a label of letters before a stop (a subdomain, kept).
// Returns false when the units read as none of these.
bool ReadWebLead(const Units& p, Units* lead) {
  lead->clear();
  size_t at = WebSchemeUnits(p);
  if (at > 0) {
    lead->assign(p.begin(), p.begin() + static_cast<long>(at));
  } else {
    const auto slash = std::find(p.rbegin(), p.rend(), uint16_t{'/'});
    if (slash != p.rend()) {
      at = static_cast<size_t>(p.rend() - slash);  // just after the last slash
      if (at > kMostSchemeTail) return false;
      *lead = AsciiUnits("http://");
    }
  }
  if (at == p.size()) return true;
  if (p.back() != '.') return false;
  const size_t end = p.size() - 1;
  if (!IsLetters(p, at, end)) return false;
  const Units www = AsciiUnits("www.");
  const bool wide = std::any_of(p.begin() + static_cast<long>(at), p.begin() + static_cast<long>(end),
                                [](uint16_t c) { return c == 'w' || c == 'v' || c == 'y'; });
  if (StartsWith(p, at, "www.") || (wide && end - at <= kMostWwwUnits)) {
    lead->insert(lead->end(), www.begin(), www.end());
    return true;
  }
  if (end - at > kMostLabelUnits) return false;
  lead->insert(lead->end(), p.begin() + static_cast<long>(at), p.end());
  return true;
}

}  // namespace

bool WebReadsCleanly(const Units& t) {
  size_t at = WebSchemeUnits(t);
  if (StartsWith(t, at, "www.")) at += 4;
  const size_t slash = static_cast<size_t>(std::find(t.begin() + static_cast<long>(at), t.end(), uint16_t{'/'}) - t.begin());
  if (CountHostLabels(t.data(), static_cast<int>(at), static_cast<int>(slash), nullptr) < 2) return false;
  bool letter = false, digit = false;
  for (size_t k = at; k <= slash; ++k) {
    if (k == slash || t[k] == '.') {
      if (letter && digit) return false;  // "1ogistics": a letter read as a digit
      letter = digit = false;
    } else {
      letter = letter || IsLowerLatin(t[k]);
      digit = digit || IsDigit(t[k]);
    }
  }
  if (slash + 1 >= t.size()) return true;
  return IsCommonPage(Units(t.begin() + static_cast<long>(slash) + 1, t.end()));
}

/*
 * MendWebAroundMailHost
 *   result   the result record
 * Returns 1 when the web address was rebuilt, else 0.
 * Notes:
 *   1. A company's web site is most often on its e-mail host. A web line
 *      printed in a face the reader knows less well comes out with its
 *      host's letters off, a slash read inside it or its top-level name
 *      and page run together, while the e-mail host beside it reads well.
 *   2. Only a web text that does not spell a whole web address is touched:
 *      a clean web address beside a misread e-mail stays as read.
 *   3. The span must hold as many labels as the host, one fewer or one
 *      more, and what stands around it must read as an address's parts
 *      (ReadWebLead, ReadPage): a web address of another host is left.
 */
int MendWebAroundMailHost(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int web = FindWebSlot(result);
  int mail = -1, at = -1;
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, web);
  Units t;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = ToLowerLatin(result->text[web][k]);
    if (c != ' ') t.push_back(c);
  }
  if (t.empty() || WebReadsCleanly(t)) return 0;  // note 2
  const std::vector<Units> hosts = MailHostsForWeb(result, mail, at);
  size_t from = 0, to = 0;
  const Units* named = NearestHostInText(t, hosts, &from, &to);
  if (named == nullptr) return 0;
  // note 3
  const int labels = CountSpanLabels(t, from, to);
  if (labels < 2 || std::abs(labels - CountSpanLabels(*named, 0, named->size())) > 1) return 0;
  Units rebuilt, page;
  if (!ReadWebLead(Units(t.begin(), t.begin() + static_cast<long>(from)), &rebuilt)) return 0;
  const Units after(t.begin() + static_cast<long>(to), t.end());
  const bool asRead = after.size() > 1 && after[0] == '/' && IsCommonPage(Units(after.begin() + 1, after.end()));
  if (asRead) {
    page.assign(after.begin() + 1, after.end());
  } else if (!(after.size() == 1 && after[0] == '/') && !ReadPage(after, &page)) {
    return 0;
  }
  rebuilt.insert(rebuilt.end(), named->begin(), named->end());
  if (!page.empty() || (after.size() == 1 && after[0] == '/')) rebuilt.push_back('/');
  rebuilt.insert(rebuilt.end(), page.begin(), page.end());
  if (rebuilt == t || !WriteSlotText(result, web, n, rebuilt)) return 0;
  return 1;
}

}  // namespace engine
