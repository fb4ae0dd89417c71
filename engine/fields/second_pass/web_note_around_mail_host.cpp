// web_note_around_mail_host.cpp: a web note read around the e-mail host.
//
//   int  FindHostInText()
//   MailHostsForWeb(), ReadPage(), IsCommonPage(), CountSpanLabels()
//   NearestHostInText()
//   int  TakeWebNoteAroundMailHost()   (with ReadLead)

#include "engine/fields/second_pass/web_note_around_mail_host.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

constexpr size_t kMostLabelUnits = 4;    // a web label before the address ("URL:", "Web")
constexpr size_t kMostLeadUnits = 12;    // a label, a scheme and a "www" read as letters
constexpr size_t kFewestHostUnits = 6;   // "acme.cn"-like and longer
constexpr size_t kMostSlashUnits = 2;    // a page's slash read as letters ("jf", "V")

// The pages a card's web address most often names after its host, without
// their first slash.
constexpr const char* kPages[] = {"home",     "en",  "cn",           "about",   "shop",      "index.html",
                                  "english/", "en/", "cn/", "en/index.html", "contact", "index.htm"};

// The units a scheme's t is read as: thin strokes, or a round letter for the
// cross-bar.
bool IsSchemeT(uint16_t c) { return c < 128 && std::strchr("tlfij1cxdr", c) != nullptr; }

struct Lead {
  bool read = false;  // the units are a label, a scheme, a "www" or nothing
  bool secure = false;
  bool scheme = false;
  bool www = false;
};

// What the units before the host (lower case, blanks out) say: within the
// first kMostLabelUnits an h (or b, its look-alike), one or two t's, a p and
// an s or none is a scheme; what follows it (all, without one) is a "www"
// when it ends in a stop or comma with a w, v or y before it ("vrmrf.",
// "jajnw.") or holds two w's or v's; otherwise it is a label or marks of at
// most kMostLabelUnits units not ending in a stop ("URL", "W:", ":J"), or the
// lead is no web address's (a subdomain's label, "bj.", names another host).
Lead ReadLead(const Units& p) {
  Lead lead;
  if (p.size() > kMostLeadUnits) return lead;
  size_t after = 0;
  for (size_t s = 0; s <= kMostLabelUnits && s < p.size(); ++s) {
    if (p[s] != 'h' && p[s] != 'b') continue;
    size_t k = s + 1;
    while (k < p.size() && k < s + 3 && IsSchemeT(p[k])) ++k;
    if (k == s + 1 || k >= p.size() || p[k] != 'p') continue;
    lead.scheme = true;
    after = k + 1;
    lead.secure = after < p.size() && p[after] == 's';
    if (lead.secure) ++after;
    break;
  }
  int wide = 0, wideOrY = 0;
  for (size_t k = after; k < p.size(); ++k) {
    wide += p[k] == 'w' || p[k] == 'v' ? 1 : 0;
    wideOrY += p[k] == 'w' || p[k] == 'v' || p[k] == 'y' ? 1 : 0;
  }
  const bool stop = p.size() > after && (p.back() == '.' || p.back() == ',');
  lead.www = (stop && wideOrY >= 1) || wide >= 2;
  // a label of letters ending in a stop and no "www" is the host's own ("bj."): another host
  lead.read = lead.www || (!stop && p.size() - after <= kMostLabelUnits);
  return lead;
}

}  // namespace

// What the units after the host say: nothing, or a page of kPages with its
// slash read as up to kMostSlashUnits units or lost, its letters within a
// third of its length in edits, the nearest page alone so near. Returns false
// when the units are no page; *page is the page's units (empty for none).
bool ReadPage(const Units& s, Units* page) {
  page->clear();
  if (s.empty()) return true;
  if (s[0] == '.' || s[0] == ',') return false;  // more labels of a longer host ("acme.com" of "acme.com.cn")
  int best = std::numeric_limits<int>::max();
  int nearest = 0;  // pages as near as the best
  for (const char* name : kPages) {
    const Units p = AsciiUnits(name);
    int d = std::numeric_limits<int>::max();
    for (size_t k = 0; k <= kMostSlashUnits && k < s.size(); ++k) {
      d = std::min(d, TextEditDistance(s.data() + k, static_cast<int>(s.size() - k), p.data(),
                                       static_cast<int>(p.size())));
    }
    if (3 * d > static_cast<int>(p.size())) continue;
    if (d < best) {
      best = d;
      nearest = 1;
      *page = p;
    } else if (d == best) {
      ++nearest;
    }
  }
  if (nearest == 1) return true;
  page->clear();
  return false;
}

// The labels of t (units split at stops and commas), empty ones left out.
int CountSpanLabels(const Units& t, size_t from, size_t to) {
  int labels = 0;
  bool inLabel = false;
  for (size_t k = from; k < to; ++k) {
    const bool stop = t[k] == '.' || t[k] == ',';
    if (!stop && !inLabel) ++labels;
    inLabel = !stop;
  }
  return labels;
}

namespace {

// Whether host spells a host name of two labels or more (CountHostLabels) of
// kFewestHostUnits units or more: too short a host is found anywhere.
bool SpellsNamedHost(const Units& host) {
  return host.size() >= kFewestHostUnits && CountHostLabels(host.data(), 0, static_cast<int>(host.size()), nullptr) >= 2;
}

}  // namespace

std::vector<Units> MailHostsForWeb(const RecognitionResult* result, int mail, int at) {
  const int mailLength = SlotTextLength(result, mail);
  Units host;
  for (int k = at + 1; k < mailLength; ++k) host.push_back(ToLowerLatin(result->text[mail][k]));
  std::vector<Units> hosts;
  if (SpellsNamedHost(host)) hosts.push_back(host);
  const auto firstStop = std::find(host.begin(), host.end(), uint16_t{'.'});
  if (firstStop != host.end() && SpellsNamedHost(Units(firstStop + 1, host.end()))) {
    hosts.push_back(Units(firstStop + 1, host.end()));
  }
  return hosts;
}

bool IsCommonPage(const Units& p) {
  for (const char* name : kPages) {
    if (p == AsciiUnits(name)) return true;
  }
  return false;
}

int FindHostInText(const Units& text, const Units& host, size_t* from, size_t* to) {
  const size_t n = text.size(), m = host.size();
  if (n == 0 || m == 0) return -1;
  // d[j]: edits of host[0, i) against the best span of text ending at j;
  // start[j]: where that span starts.
  std::vector<int> d(n + 1, 0), nd(n + 1, 0);
  std::vector<size_t> start(n + 1), ns(n + 1);
  for (size_t j = 0; j <= n; ++j) start[j] = j;
  for (size_t i = 1; i <= m; ++i) {
    nd[0] = static_cast<int>(i);
    ns[0] = 0;
    for (size_t j = 1; j <= n; ++j) {
      int best = d[j - 1] + (text[j - 1] == host[i - 1] ? 0 : 1);
      size_t s = start[j - 1];
      if (d[j] + 1 < best) {
        best = d[j] + 1;
        s = start[j];
      }
      if (nd[j - 1] + 1 < best) {
        best = nd[j - 1] + 1;
        s = ns[j - 1];
      }
      nd[j] = best;
      ns[j] = s;
    }
    std::swap(d, nd);
    std::swap(start, ns);
  }
  int best = std::numeric_limits<int>::max();
  for (size_t j = 1; j <= n; ++j) {
    if (d[j] < best || (d[j] == best && j - start[j] > *to - *from)) {
      best = d[j];
      *from = start[j];
      *to = j;
    }
  }
  return best;
}

/*
 * TakeWebNoteAroundMailHost
 *   result   the result record
 * Returns 1 when a note became the web address, else 0.
 * Notes:
 *   1. A company's web site is most often on its e-mail host. A web line
 *      whose scheme's marks, "www" and page slash were read as letters
 *      ("http:Jacme.comjfhome", "vrmrf.acme.net", "hllpf www.acme.vrVenglisN")
 *      spells no web address and stays a note, while the host inside it is
 *      read nearly right; the e-mail host found there says the line is the
 *      web address and which host it names.
 *   2. A "mail." or other first label of the e-mail host is often not the
 *      web's: the host less its first label is sought too, the nearer taken.
 *   3. What stands around the host must read as an address's parts: before
 *      it a label, a scheme or a "www" (ReadLead), after it a common page or
 *      nothing (ReadPage); a line of other words around a near host
 *      ("Acme Trading Co.") is no web address. The span must hold as many
 *      labels as the host, one fewer or one more: a company's name alone is
 *      one label.
 *   4. A card with a web address already typed is left alone, and a note
 *      holding an '@' is an e-mail line.
 */
const Units* NearestHostInText(const Units& text, const std::vector<Units>& hosts, size_t* from, size_t* to) {
  const Units* named = nullptr;
  int edits = 0;
  for (const Units& h : hosts) {
    size_t f = 0, e = 0;
    const int d = FindHostInText(text, h, &f, &e);
    if (d < 0 || 3 * d > static_cast<int>(h.size())) continue;
    if (named == nullptr || d < edits) {
      named = &h;
      edits = d;
      *from = f;
      *to = e;
    }
  }
  return named;
}

int TakeWebNoteAroundMailHost(RecognitionResult* result) {
  if (result == nullptr || FindWebSlot(result) >= 0) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  const std::vector<Units> hosts = MailHostsForWeb(result, mail, at);
  if (hosts.empty()) return 0;
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] != kNoteFieldCode || n == 0 || AnyCjkOrAbove(result->text[i], n)) continue;
    Units t;
    bool stop = false, atSign = false;
    for (int k = 0; k < n; ++k) {
      const uint16_t c = ToLowerLatin(result->text[i][k]);
      stop = stop || c == '.' || c == ',';
      atSign = atSign || c == '@';
      if (c != ' ') t.push_back(c);
    }
    if (!stop || atSign) continue;
    // note 2: the host and the host less its first label, the nearer taken
    size_t from = 0, to = 0;
    const Units* named = NearestHostInText(t, hosts, &from, &to);
    if (named == nullptr) continue;
    // note 3
    const int labels = CountSpanLabels(t, from, to);
    const int want = CountSpanLabels(*named, 0, named->size());
    if (labels < 2 || std::abs(labels - want) > 1) continue;
    const Lead lead = ReadLead(Units(t.begin(), t.begin() + static_cast<long>(from)));
    Units page;
    if (!lead.read || !ReadPage(Units(t.begin() + static_cast<long>(to), t.end()), &page)) continue;
    Units web = AsciiUnits(!lead.scheme ? "" : lead.secure ? "https://" : "http://");
    if (lead.www) {
      const Units www = AsciiUnits("www.");
      web.insert(web.end(), www.begin(), www.end());
    }
    web.insert(web.end(), named->begin(), named->end());
    if (!page.empty()) {
      web.push_back('/');
      web.insert(web.end(), page.begin(), page.end());
    }
    if (!WriteSlotText(result, i, n, web)) return 0;
    result->FieldCode[i] = kHintWeb;
    return 1;
  }
  return 0;
}

}  // namespace engine
