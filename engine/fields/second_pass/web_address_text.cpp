// web_address_text.cpp: the web address's text mended by its letters and by
// the e-mail host.
//
//   bool  MendSchemeBeforeMarks(), MendWebScheme(), MendWwwPrefix(), MendTopLevelLookalike(),
//         MendPageExtension(), MendWebHostFromMail()
//   int   MendWebAddress(), TakePathReadAsMail()

#include "engine/fields/second_pass/web_address_text.h"

#include <algorithm>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/fields/second_pass/host_stops.h"
#include "engine/fields/second_pass/web_page_name.h"
#include "engine/fields/second_pass/web_path_en.h"
#include "engine/fields/second_pass/web_path_after_top_level.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

using Units = AddressUnits;

// Units between "http(s)" and a "ww" that may all be the scheme's marks read
// as letters ("://" read "z1yv" before "vww").
constexpr size_t kMaxSchemeMarkReadings = 6;

bool SpellsAt(const Units& t, size_t at, const char* word) {
  const size_t m = std::strlen(word);
  if (at + m > t.size()) return false;
  for (size_t i = 0; i < m; ++i) {
    if (t[at + i] != static_cast<uint16_t>(word[i])) return false;
  }
  return true;
}

// Length of a whole scheme ("http://", "https://") opening t, or 0.
size_t SchemeLength(const Units& t) {
  if (SpellsAt(t, 0, "http://")) return 7;
  if (SpellsAt(t, 0, "https://")) return 8;
  return 0;
}

// The host of t: from after a whole scheme (and "www." when withWww) up to
// the first '/' or the end.
void HostSpan(const Units& t, bool withWww, size_t* from, size_t* to) {
  *from = SchemeLength(t);
  if (!withWww && SpellsAt(t, *from, "www.")) *from += 4;
  *to = *from;
  while (*to < t.size() && t[*to] != '/') ++*to;
}

// The labels of t[from, to) split at full stops (empty ones kept).
std::vector<Units> Labels(const Units& t, size_t from, size_t to) {
  std::vector<Units> labels(1);
  for (size_t i = from; i < to; ++i) {
    if (t[i] == '.') {
      labels.emplace_back();
    } else {
      labels.back().push_back(t[i]);
    }
  }
  return labels;
}

void ReplaceRange(Units* t, size_t from, size_t to, const Units& with) {
  t->erase(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(to));
  t->insert(t->begin() + static_cast<long>(from), with.begin(), with.end());
}

bool IsOneOf(const Units& label, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (label == AsciiUnits(name)) return true;
  }
  return false;
}

bool IsGenericLabel(const Units& label) { return IsOneOf(label, {"com", "net", "org", "edu", "gov"}); }

// A unit a colon or slash of a scheme is read as.
bool IsSchemeMarkReading(uint16_t c) {
  return c == ':' || c == '/' || c == '.' || c == ';' || c == ',' || c == '\\' || c == '|' || c == '!' || c == 'l' ||
         c == 'i' || c == 'j' || c == 'f' || c == 't' || c == 'v' || c == 'y' || c == 'r' || c == '1';
}

bool IsWideLetter(uint16_t c) { return c == 'w' || c == 'v' || c == 'x' || c == 'y'; }

// Whether label is the www prefix with a w cut into pieces read as m, n or r:
// three letters, a w and such a piece among them and each other one wide or
// a piece too ("nwr", "mwr"; not "new").
bool ReadsAsCutWww(const Units& label) {
  if (label.size() != 3 || std::find(label.begin(), label.end(), uint16_t{'w'}) == label.end()) return false;
  bool piece = false;
  for (uint16_t c : label) {
    piece = piece || c == 'm' || c == 'n' || c == 'r';
    if (!IsWideLetter(c) && c != 'm' && c != 'n' && c != 'r') return false;
  }
  return piece;
}

// Whether label is the www prefix read as three letters of a w's strokes:
// each wide or an m or n (a w's arches), one wide at least ("mnv").
bool ReadsAsWwwStrokes(const Units& label) {
  if (label.size() != 3) return false;
  bool wide = false;
  for (uint16_t c : label) {
    wide = wide || IsWideLetter(c);
    if (!IsWideLetter(c) && c != 'm' && c != 'n') return false;
  }
  return wide;
}

// Whether name, three to six small letters, reads as the www prefix: two of
// them wide, or a w cut in pieces or read as its strokes.
bool ReadsAsWwwLetters(const Units& name) {
  if (name.size() < 3 || name.size() > 6) return false;
  int wide = 0;
  for (uint16_t c : name) {
    if (!IsLowerLatin(c)) return false;
    wide += IsWideLetter(c) ? 1 : 0;
  }
  return wide >= 2 || ReadsAsCutWww(name) || ReadsAsWwwStrokes(name);
}

// Letters the reading confuses in a top-level name (read, printed).
bool IsLookalikePair(uint16_t read, uint16_t printed, bool twoLetters) {
  if (twoLetters) return read == 'e' && printed == 'c';  // note 2 of MendTopLevelLookalike
  static constexpr char kPairs[][2] = {{'e', 'c'}, {'c', 'e'}, {'o', 'e'}, {'e', 'o'}, {'o', 'c'},
                                       {'c', 'o'}, {'0', 'o'}, {'n', 'm'}, {'q', 'g'}, {'9', 'g'}, {'t', 'r'},
                                       {'g', 'c'}, {'l', 'i'}};
  for (const auto& p : kPairs) {
    if (read == static_cast<uint16_t>(p[0]) && printed == static_cast<uint16_t>(p[1])) return true;
  }
  return false;
}

// A unit an n's stem or arch is read as when the n falls apart in two.
bool IsThinStroke(uint16_t c) {
  return c == 'f' || c == 't' || c == 'l' || c == 'i' || c == 'r' || c == 'j' || c == '1';
}

// Whether read is name with one or more look-alike letters (an "rn" or an
// 'n' and a thin stroke for an 'm' and two thin strokes for an 'n' count as
// one).
bool ReadsAsLookalike(const Units& read, const char* name) {
  const Units n = AsciiUnits(name);
  const bool two = n.size() == 2;
  size_t i = 0, j = 0;
  int edits = 0;
  while (i < read.size() && j < n.size()) {
    if (read[i] == n[j]) {
      ++i, ++j;
    } else if (!two && n[j] == 'm' && i + 1 < read.size() && read[i] == 'r' && read[i + 1] == 'n') {
      i += 2, ++j, ++edits;
    } else if (!two && n[j] == 'm' && i + 1 < read.size() && read[i] == 'n' && IsThinStroke(read[i + 1])) {
      i += 2, ++j, ++edits;  // note 7 of MendTopLevelLookalike
    } else if (n[j] == 'n' && i + 1 < read.size() && IsThinStroke(read[i]) && IsThinStroke(read[i + 1])) {
      i += 2, ++j, ++edits;  // note 6 of MendTopLevelLookalike
    } else if (IsLookalikePair(read[i], n[j], two)) {
      ++i, ++j, ++edits;
    } else {
      return false;
    }
  }
  return i == read.size() && j == n.size() && edits > 0;
}

// The one name of names that label reads as with look-alike letters, or null.
const char* LookalikeName(const Units& label, std::initializer_list<const char*> names) {
  const char* pick = nullptr;
  for (const char* name : names) {
    if (!ReadsAsLookalike(label, name)) continue;
    if (pick != nullptr) return nullptr;
    pick = name;
  }
  return pick;
}

int EditDistance(const Units& a, const Units& b) {
  return TextEditDistance(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
}

bool EndsWith(const Units& text, const Units& tail) {
  return tail.size() <= text.size() && std::equal(tail.begin(), tail.end(), text.end() - static_cast<long>(tail.size()));
}

bool AllLettersOrDigits(const Units& label) {
  if (label.empty()) return false;
  for (uint16_t c : label) {
    if (!IsHostUnit(c) || c == '.') return false;
  }
  return true;
}

// Whether text ends in host but for one letter read as another letter, not
// in the top-level name (where either line may hold a name of its own).
bool EndsOneLetterOff(const Units& text, const Units& host) {
  if (host.size() > text.size()) return false;
  const size_t off = text.size() - host.size();
  int differ = 0;
  bool stopAfter = false;
  for (size_t i = host.size(); i-- > 0;) {
    stopAfter = stopAfter || host[i] == '.';
    if (text[off + i] == host[i]) continue;
    if (!stopAfter || !IsLowerLatin(text[off + i]) || !IsLowerLatin(host[i])) return false;
    ++differ;
  }
  return differ == 1;
}

// The e-mail host ending the web host after units run into its first label
// (note 1 of MendWebHostFromMail). True when t changed.
bool DropJunkBeforeMailHost(Units* t, const Units& mail, size_t mailLabels) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const Units host(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(to));
  if (host.size() <= mail.size()) return false;
  // the rest a letter off the e-mail host: only a www prefix goes, and the
  // host is the e-mail's then, its line read without such junk
  const bool exact = EndsWith(host, mail);
  if (!exact && !EndsOneLetterOff(host, mail)) return false;
  const size_t hostEnd = exact ? from + host.size() - mail.size() : to;
  Units prefix = AsciiUnits("www.");
  if (!exact) prefix.insert(prefix.end(), mail.begin(), mail.end());
  const Units junk(host.begin(), host.end() - static_cast<long>(mail.size()));
  // a label of three to six letters, two of them wide or a w cut in pieces,
  // before a stop (or a hyphen read for it) is the www prefix; the line's
  // label "web" read into the prefix's letters is left out of them
  const size_t label = junk.size() >= 7 && SpellsAt(junk, 0, "web") ? 3 : 0;
  bool www = junk.size() - label >= 4 && junk.size() - label <= 8 && !(from >= 4 && SpellsAt(*t, from - 4, "www."));
  int letters = 0, wide = 0;
  for (size_t i = label; i + 1 < junk.size() && www; ++i) {
    const uint16_t c = junk[i];
    if (c == '.') continue;
    www = IsLowerLatin(c);
    ++letters;
    wide += IsWideLetter(c) ? 1 : 0;
  }
  const Units name(junk.begin() + static_cast<long>(label), junk.end() - 1);
  www = www && letters >= 3 && letters <= 6 && (wide >= 2 || ReadsAsCutWww(name) || ReadsAsWwwStrokes(name));
  // a label of one unit between the www prefix and the e-mail host is a
  // speck or stroke read as a letter ("www.y.acme.com")
  if (exact && junk.size() == 2 && junk.back() == '.' && from >= 4 && SpellsAt(*t, from - 4, "www.")) {
    t->erase(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(from + 2));
    return true;
  }
  if (junk.back() == '.' || (junk.back() == '-' && www)) {
    if (!www) return false;
    ReplaceRange(t, from, hostEnd, prefix);
    return true;
  }
  // the label "web" and a prefix run into the host, its stop lost
  // ("webwsaavlacme.com"): the units after the label are all the prefix's
  if (label > 0 && !(from >= 4 && SpellsAt(*t, from - 4, "www.")) &&
      ReadsAsWwwLetters(Units(junk.begin() + static_cast<long>(label), junk.end()))) {
    ReplaceRange(t, from, hostEnd, prefix);
    return true;
  }
  if (!exact) return false;
  bool mark = false;
  for (uint16_t c : junk) mark = mark || !IsLatinLetter(c);
  if (junk.size() > 6 || (mailLabels < 3 && !mark)) return false;
  t->erase(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(from + junk.size()));
  return true;
}

// Note 2 of MendWebHostFromMail. True when t changed.
bool MendFirstStopFromMail(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  size_t dash = from;
  while (dash < to && (*t)[dash] != '-' && (*t)[dash] != '.') ++dash;
  if (dash >= to || (*t)[dash] != '-') return false;
  Units mended(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(to));
  mended[dash - from] = '.';
  const std::vector<Units> web = Labels(mended, 0, mended.size());
  if (web.size() < 3 || web.size() > mail.size()) return false;
  const size_t offset = mail.size() - web.size();
  bool rest = true;
  for (size_t k = 1; k < web.size(); ++k) rest = rest && web[k] == mail[offset + k];
  if (!rest) {
    // the labels round the stop are the e-mail's; the name between is left
    if (web[0] != mail[offset] || web.back() != mail.back()) return false;
    (*t)[dash] = '.';
    return true;
  }
  if (EditDistance(web[0], mail[offset]) > 1) return false;
  ReplaceRange(t, from, to, JoinHostLabels(mail, offset, mail.size()));
  return true;
}

// Note 7 of MendWebHostFromMail. True when t changed.
bool MendFirstHyphenFromMail(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const std::vector<Units> web = Labels(*t, from, to);
  if (web.size() < 3 || web.size() > mail.size() + 1) return false;
  const size_t offset = mail.size() + 1 - web.size();  // the e-mail label facing web[0] and web[1]
  const Units& name = mail[offset];
  const size_t hyphen = web[0].size();
  if (name.size() != hyphen + 1 + web[1].size() || name[hyphen] != '-') return false;
  Units joined = web[0];
  joined.push_back('-');
  joined.insert(joined.end(), web[1].begin(), web[1].end());
  for (size_t k = 2; k < web.size(); ++k) {
    if (web[k] != mail[offset + k - 1]) return false;
  }
  // With no letter apart nothing tells which line read its mark wrong.
  if (EditDistance(joined, name) != 1) return false;
  ReplaceRange(t, from, to, JoinHostLabels(mail, offset, mail.size()));
  return true;
}

// Whether label is host (two labels or more) with every full stop read as
// one other unit or every one lost, and nothing else apart (note 3 of
// MendWebHostFromMail).
bool SpellsHostWithoutStops(const Units& label, const Units& host) {
  const size_t stops = static_cast<size_t>(std::count(host.begin(), host.end(), static_cast<uint16_t>('.')));
  if (stops == 0) return false;
  const bool readAsUnits = label.size() == host.size();
  if (!readAsUnits && label.size() + stops != host.size()) return false;
  size_t i = 0;
  for (size_t j = 0; j < host.size(); ++j) {
    if (host[j] == '.') {
      if (readAsUnits) ++i;
      continue;
    }
    if (i >= label.size() || label[i] != host[j]) return false;
    ++i;
  }
  return i == label.size();
}

// The web host of one label that is the e-mail host but for its stops takes
// them (note 3 of MendWebHostFromMail). True when t changed.
bool MendLostStopsFromMail(Units* t, const Units& mailHost) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const std::vector<Units> web = Labels(*t, from, to);
  if (web.size() != 1 || !AllLettersOrDigits(web[0]) || !SpellsHostWithoutStops(web[0], mailHost)) return false;
  ReplaceRange(t, from, to, mailHost);
  return true;
}

// Note 3 of MendWebHostFromMail. True when t changed.
bool MendLastLabelFromMail(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const std::vector<Units> web = Labels(*t, from, to);
  const Units& top = mail.back();
  if (!IsCommonTopLabel(top)) return false;
  for (const Units& l : web) {
    if (!AllLettersOrDigits(l)) return false;
  }
  if (web.size() == 1) {
    // no stop: the label is the e-mail's before its top-level name
    if (mail.size() < 2 || web[0].size() < 4 || EditDistance(web[0], mail[mail.size() - 2]) > 1) return false;
    Units tail(1, '.');
    tail.insert(tail.end(), top.begin(), top.end());
    t->insert(t->begin() + static_cast<long>(to), tail.begin(), tail.end());
    return true;
  }
  const Units& last = web.back();
  if (web.size() > mail.size() || last == top || IsCommonTopLabel(last)) return false;
  const size_t offset = mail.size() - web.size();
  for (size_t k = 0; k + 1 < web.size(); ++k) {
    if (web[k] != mail[offset + k]) return false;
  }
  const bool cutShort = last.size() < top.size() && std::equal(last.begin(), last.end(), top.begin());
  if (!cutShort && EditDistance(last, top) > 1 && last.size() > 3) return false;
  size_t lastFrom = to - last.size();
  ReplaceRange(t, lastFrom, to, top);
  return true;
}

// A common top-level name or a country's code.
bool IsKnownTopLevel(const Units& label) {
  return IsCommonTopLabel(label) || IsCountryCode(label.data(), static_cast<int>(label.size()));
}

// Note 6 of MendWebHostFromMail. True when t changed.
bool MendLabelsOneOffFromMail(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const std::vector<Units> web = Labels(*t, from, to);
  if (web.size() != mail.size() || !IsKnownTopLevel(mail.back()) || IsKnownTopLevel(web.back())) return false;
  size_t longest = 0;
  for (size_t k = 0; k < web.size(); ++k) {
    if (!AllLettersOrDigits(web[k]) || EditDistance(web[k], mail[k]) > 1) return false;
    longest = std::max(longest, mail[k].size());
  }
  if (longest < 4) return false;
  ReplaceRange(t, from, to, JoinHostLabels(mail, 0, mail.size()));
  return true;
}

// A unit a path's slash is read as: a lean stroke or a v-like pair of them.
bool IsSlashReading(uint16_t c) {
  return c == '/' || c == '\\' || c == '|' || c == 'v' || c == 'y' || c == 'z' || c == 'l' || c == 'i' || c == 'j' ||
         c == '1' || c == '7';
}

// Note 5 of MendWebHostFromMail. True when t changed.
bool MendPathRunIntoTopLevel(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  const std::vector<Units> web = Labels(*t, from, to);
  const Units& top = mail.back();
  if (web.size() < 2 || web.size() > mail.size() || !IsTopLevelName(top.data(), static_cast<int>(top.size()))) {
    return false;
  }
  const size_t offset = mail.size() - web.size();
  for (size_t k = 0; k + 1 < web.size(); ++k) {
    if (web[k] != mail[offset + k]) return false;
  }
  const Units& last = web.back();
  if (IsCommonTopLabel(last) || last.size() < top.size() + 2 || !AllLettersOrDigits(last)) return false;
  const Units head(last.begin(), last.begin() + static_cast<long>(top.size()));
  if (EditDistance(head, top) > 1 || !IsSlashReading(last[top.size()])) return false;
  Units mended = top;
  mended.push_back('/');
  mended.insert(mended.end(), last.begin() + static_cast<long>(top.size()) + 1, last.end());
  ReplaceRange(t, to - last.size(), to, mended);
  return true;
}

// Whether read is printed with one or more of its letter pairs read as one
// wider letter: "ri" as n or m, "rn" as m ("sunnse" for "sunrise"), and
// nothing else apart.
bool ReadsAsMergedPairs(const Units& read, const Units& printed) {
  size_t i = 0, j = 0;
  int merged = 0;
  while (i < read.size() && j < printed.size()) {
    if (read[i] == printed[j]) {
      ++i, ++j;
      continue;
    }
    if (j + 1 >= printed.size() || printed[j] != 'r') return false;
    const uint16_t second = printed[j + 1];
    const bool pair = (read[i] == 'n' && second == 'i') || (read[i] == 'm' && (second == 'i' || second == 'n'));
    if (!pair) return false;
    ++i, j += 2, ++merged;
  }
  return i == read.size() && j == printed.size() && merged > 0;
}

// Whether read is printed, a label of four letters or more, but for one n or
// u whose arch thinned out and fell apart into two thin strokes ("qflrino"
// of "qurino"; note 4 of MendWebHostFromMail).
bool ReadsAsFallenArch(const Units& read, const Units& printed) {
  auto thin = [](uint16_t c) { return c == 'i' || c == 'l' || c == 'j' || c == 't' || c == 'f' || c == 'r' || c == '1'; };
  if (printed.size() < 4 || read.size() != printed.size() + 1) return false;
  size_t p = 0;
  while (p < printed.size() && read[p] == printed[p]) ++p;
  if (p == printed.size() || (printed[p] != 'n' && printed[p] != 'u') || !thin(read[p]) || !thin(read[p + 1])) return false;
  // "ri" beside an n: the e-mail's n may be the "ri" merged (note 4 holds to that)
  if (printed[p] == 'n' && read[p] == 'r' && read[p + 1] == 'i') return false;
  return std::equal(printed.begin() + static_cast<long>(p) + 1, printed.end(), read.begin() + static_cast<long>(p) + 2);
}

// Note 4 of MendWebHostFromMail. True when t changed.
bool MendMergedPairsFromMail(Units* t, const std::vector<Units>& mail) {
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  std::vector<Units> web = Labels(*t, from, to);
  if (web.size() < 2 || web.size() > mail.size()) return false;
  const size_t offset = mail.size() - web.size();
  bool changed = false;
  for (size_t k = 0; k < web.size(); ++k) {
    const Units& printed = mail[offset + k];
    if (web[k] == printed) continue;
    if (!ReadsAsMergedPairs(web[k], printed) && !ReadsAsFallenArch(web[k], printed)) return false;
    web[k] = printed;
    changed = true;
  }
  if (!changed) return false;
  ReplaceRange(t, from, to, JoinHostLabels(web, 0, web.size()));
  return true;
}

// A host's last label that runs a second-level "co" or "com" into a country's
// two letters ("acme.cojp", "acmecojp", "acme.comvn": note 5 of
// MendTopLevelLookalike) is split at the lost stops. True when labels changed.
bool SplitLostCountryStop(std::vector<Units>* labels) {
  Units& last = labels->back();
  // a generic name read with look-alike letters ("corn") is mended as one
  if (last.size() < 4 || IsCommonTopLabel(last) || LookalikeName(last, {"com", "net", "org"}) != nullptr) return false;
  for (const char* second : {"com", "co"}) {
    const Units name = AsciiUnits(second);
    const size_t at = last.size() - 2 - name.size();  // where the second-level name starts
    if (last.size() < name.size() + 2 || !IsLowerLatin(last[last.size() - 1]) || !IsLowerLatin(last[last.size() - 2]) ||
        !std::equal(name.begin(), name.end(), last.begin() + static_cast<long>(at))) {
      continue;
    }
    // a whole label "cojp" after a host name, or a name of three units or
    // more before it in one label ("acmecojp")
    if (at == 0 ? labels->size() < 2 : at < 3) return false;
    const Units country(last.end() - 2, last.end());
    if (!IsCountryCode(country.data(), 2)) return false;  // "cont": an m read as "nt", no code
    const Units before(last.begin(), last.begin() + static_cast<long>(at));
    labels->pop_back();
    if (!before.empty()) labels->push_back(before);
    labels->push_back(name);
    labels->push_back(country);
    return true;
  }
  return false;
}

}  // namespace

// The fewest and most letters of a scheme read before its "://" ("hep",
// "https").
constexpr size_t kFewestSchemeLetters = 3;
constexpr size_t kMostSchemeLetters = 5;

/*
 * MendWebScheme
 * Notes:
 *   1. The letters of "http" are read well, its colon and slashes are not
 *      ("httpyycn.acme.cn", "httpsfafwww.acme.com"); the line's own reading
 *      mends them from their ink where it can, this is what is left.
 *   2. A host may start with a letter a slash is read as, so without a "ww"
 *      at most three units (the colon and two slashes) are taken, and only
 *      the run of such readings.
 */
bool MendSchemeBeforeMarks(Units* t) {
  if (t == nullptr || SchemeLength(*t) != 0 || t->empty() || (*t)[0] != 'h') return false;
  size_t m = 1;
  while (m < t->size() && m <= kMostSchemeLetters && IsLowerLatin((*t)[m])) ++m;
  if (m < kFewestSchemeLetters || m > kMostSchemeLetters || m + 3 >= t->size() || !SpellsAt(*t, m, "://")) return false;
  if (!IsLatinOrDigit((*t)[m + 3])) return false;
  bool stop = false;
  for (size_t j = m + 3; j < t->size() && (*t)[j] != '/'; ++j) stop = stop || (*t)[j] == '.';
  if (!stop) return false;
  const bool secure = m == kMostSchemeLetters && (*t)[m - 1] == 's';
  ReplaceRange(t, 0, m + 3, AsciiUnits(secure ? "https://" : "http://"));
  return true;
}

bool MendWebScheme(Units* t) {
  if (MendSchemeBeforeMarks(t)) return true;
  if (t == nullptr || t->size() < 8 || SchemeLength(*t) != 0 || (*t)[0] != 'h') return false;
  int slips = 0;
  for (size_t i = 1; i < 4; ++i) {
    const uint16_t want = i == 3 ? 'p' : 't';
    const uint16_t c = (*t)[i];
    if (c == want) continue;
    const bool tLike = want == 't' && (c == 'r' || c == 'f' || c == 'l' || c == 'i' || c == '1');
    if (!tLike) return false;
    ++slips;
  }
  if (slips > 1) return false;
  size_t k = 4;
  const bool secure = (*t)[k] == 's' || (*t)[k] == '5';
  if (secure) ++k;
  size_t host = k;
  bool www = false;
  for (size_t j = k; j + 1 < t->size() && j <= k + kMaxSchemeMarkReadings; ++j) {
    if ((*t)[j] == 'w' && (*t)[j + 1] == 'w') {
      host = j;
      www = true;
      break;
    }
    if ((*t)[j] == '.') break;
  }
  if (!www) {
    while (host < t->size() && host < k + 3 && IsSchemeMarkReading((*t)[host])) ++host;
  }
  if (host == k && !www) return false;
  bool stop = false;
  for (size_t j = host; j < t->size() && (*t)[j] != '/'; ++j) stop = stop || (*t)[j] == '.';
  if (!stop || host >= t->size() || !IsLatinOrDigit((*t)[host])) return false;
  ReplaceRange(t, 0, host, AsciiUnits(secure ? "https://" : "http://"));
  return true;
}

// Note 4 of MendWwwPrefix on the host t[from, to). True when t changed.
bool WwwBeforeHyphen(Units* t, size_t from, size_t to) {
  size_t end = from;
  while (end < to && (*t)[end] != '-' && (*t)[end] != '.') ++end;
  const size_t length = end - from;
  if (end >= to || (*t)[end] != '-' || length < 4 || length > 6) return false;
  size_t w = 0, wv = 0;
  for (size_t i = from; i < end; ++i) {
    if (!IsLowerLatin((*t)[i])) return false;
    w += (*t)[i] == 'w' ? 1 : 0;
    wv += (*t)[i] == 'w' || (*t)[i] == 'v' ? 1 : 0;
  }
  if (w == 0 || wv < 3) return false;
  const std::vector<Units> after = Labels(*t, end + 1, to);
  if (after.size() < 2 || after[0].empty() || after.back().empty()) return false;
  ReplaceRange(t, from, end + 1, AsciiUnits("www."));
  return true;
}

/*
 * MendWwwPrefix
 * Notes:
 *   1. The three w of the prefix touch in many faces and the reading cuts
 *      them into two, four or other wide letters; a host name's own first
 *      label of w, v, x and y only is rare, and a short one ("wx") is left.
 *   2. With the prefix two labels or more follow it: "ww.acme.com".
 *   3. Of the short ones, a w beside a v ("vw.acme.com") is the prefix with
 *      a w lost and one read as v: no host's own first label is so spelt;
 *      nor is a w beside an m ("mw.acme.jp"), a w cut with part of its
 *      neighbour being read as m.
 *   4. The prefix read as four to six letters, three of them w or v and one
 *      a w at least, before a hyphen (its stop read as one: "awvav-acme.com")
 *      with a host of two labels after it, is the prefix and its stop.
 *   5. A w cut in two reads as m, n or r beside what is left of it; a first
 *      label of three such letters with a w among them ("nwr") is the
 *      prefix, as no host's own name is so spelt.
 */
bool MendWwwPrefix(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0, to = 0;
  HostSpan(*t, true, &from, &to);
  const std::vector<Units> labels = Labels(*t, from, to);
  const Units& first = labels[0];
  if (first.empty()) return false;
  size_t w = 0, wide = 0, wv = 0;
  for (uint16_t c : first) {
    w += c == 'w' ? 1 : 0;
    wide += IsWideLetter(c) ? 1 : 0;
    wv += c == 'w' || c == 'v' ? 1 : 0;
  }
  if (first.size() > 3 && SpellsAt(first, 0, "www") && first[3] != 'w' && labels.size() >= 2) {
    t->insert(t->begin() + static_cast<long>(from + 3), '.');  // "wwwacme.com"
    return true;
  }
  if (WwwBeforeHyphen(t, from, to)) return true;  // note 4
  if (labels.size() < 3) return false;
  const bool allW = w == first.size() && first.size() <= 5 && first.size() != 3;
  const bool pairM = first.size() == 2 && w == 1 && (first[0] == 'm' || first[1] == 'm');  // "mw", "wm": note 3
  const bool pairWv = (first.size() == 2 && wv == 2 && w == 1) || pairM;  // "vw", "wv": note 3
  const bool wideRun = wide == first.size() && first.size() >= 3 && first.size() <= 5 && wv >= 2 && w < 3;
  if (!allW && !wideRun && !pairWv && !ReadsAsCutWww(first)) return false;  // note 5
  ReplaceRange(t, from, from + first.size(), AsciiUnits("www"));
  return true;
}

/*
 * MendTopLevelLookalike
 * Notes:
 *   1. Top-level names are few, and c, e and o, n and m, rn and m, g and q
 *      are what the reading confuses, a serif r whose arm ends in a drop is
 *      read as t ("otg"), and an i whose dot was lost as l ("asla"); a label
 *      that is itself a common name is never changed.
 *   2. Two-letter labels are country codes, any of which may be printed; only
 *      c read as e ("ce", "ee" for "cc") is mended there, since no common
 *      code is spelt with e alone and c.
 *   3. A host ends in one letter only when its country code was cut short;
 *      the country code of the cards read here follows a generic name.
 *   4. A generic name cut to its first two letters is mostly a country's
 *      code ("co", "ne"), but "or" is no country's: it is "org" with its g
 *      lost at the line's end.
 *   5. The small stop between a second-level "co" or "com" and a country's
 *      code is lost at small sizes ("acme.cojp"); no top-level name is so
 *      spelt, so the label is split. "co" before a country code takes its
 *      c read as e back ("eo.jp"), as a top-level name does (note 2).
 *   6. An n whose arch thins out at small sizes falls apart into two thin
 *      strokes, each read as f, t, l, i, r, j or 1 ("ftet", "tlet" for
 *      "net", "cft" for "cn"); no top-level name holds two such strokes
 *      where one of the names holds its n, so the pair is the n.
 *   7. An m cut before its last stroke reads as an n and a thin stroke
 *      ("cont", "conl" for "com"); the two letters are its look-alike as
 *      "rn" is. The split of note 5 takes only a country's code after "co"
 *      or "com", so "cont" is never cut into "co" and "nt".
 */
bool MendTopLevelLookalike(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  std::vector<Units> labels = Labels(*t, from, to);
  for (const Units& l : labels) {
    if (l.empty()) return false;
  }
  bool changed = SplitLostCountryStop(&labels);
  if (labels.size() < 2) return false;
  Units& last = labels.back();
  if (last.size() == 1 && IsGenericLabel(labels[labels.size() - 2])) {
    last = AsciiUnits(kCountryTopLevel);
    changed = true;
  } else if (last == AsciiUnits("or")) {
    last = AsciiUnits("org");  // note 4
    changed = true;
  } else if (!IsCommonTopLabel(last)) {
    const char* name = LookalikeName(last, {"com", "net", "org", "cc", "cn", "asia", "biz", "info"});
    if (name != nullptr) {
      last = AsciiUnits(name);
      changed = true;
    }
  }
  if (labels.size() >= 3 && last.size() == 2) {
    Units& before = labels[labels.size() - 2];
    const char* name = IsCommonTopLabel(before) ? nullptr : LookalikeName(before, {"com", "net", "org", "co"});
    if (name != nullptr) {
      before = AsciiUnits(name);
      changed = true;
    }
  }
  if (!changed) return false;
  ReplaceRange(t, from, to, JoinHostLabels(labels, 0, labels.size()));
  return true;
}

/*
 * MendVeeSlashAfterTopLevel
 * Notes:
 *   1. A path's '/' leans like one stroke of a v: set tight after the
 *      top-level name at small sizes it is read as a v or y, and the host's
 *      last label runs on into the path ("acme.conven" for "acme.com/en").
 *   2. Only a last label that is no top-level name itself is cut, where its
 *      first two or three letters are one (as printed, or a generic name
 *      read with look-alike letters) and the cut letters with the unit after
 *      them are none: the longer name is tried first, so "www.acme.co" and
 *      "www.acme.com" are never touched. At least two letters must follow,
 *      as a path word holds.
 *   3. A country's code is taken only after another label, and only as
 *      printed: two letters read with look-alikes name too many codes.
 */
bool MendVeeSlashAfterTopLevel(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0, to = 0;
  HostSpan(*t, false, &from, &to);
  size_t start = to;
  while (start > from && (*t)[start - 1] != '.') --start;
  if (start <= from + 1) return false;  // a host label and its stop stand before (note 3)
  const Units last(t->begin() + static_cast<long>(start), t->begin() + static_cast<long>(to));
  if (last.size() < 5 || IsCommonTopLabel(last) || IsCountryCode(last.data(), static_cast<int>(last.size()))) {
    return false;
  }
  for (uint16_t c : last) {
    if (!IsLowerLatin(c)) return false;
  }
  for (size_t m = 3; m >= 2; --m) {
    if (last.size() < m + 3) continue;
    const uint16_t cut = last[m];
    if (cut != 'v' && cut != 'y') continue;
    const Units read(last.begin(), last.begin() + static_cast<long>(m));
    const Units longer(last.begin(), last.begin() + static_cast<long>(m) + 1);
    if (IsCommonTopLabel(longer)) continue;  // note 2: the letter is the name's own
    const char* name = nullptr;
    Units printed = read;
    if (m == 3) {
      if (!IsCommonTopLabel(read)) {
        name = LookalikeName(read, {"com", "net", "org", "biz"});
        if (name == nullptr) continue;
        printed = AsciiUnits(name);
      }
    } else if (!IsCountryCode(read.data(), 2)) {
      continue;
    }
    Units mended = printed;
    mended.push_back('/');
    mended.insert(mended.end(), last.begin() + static_cast<long>(m) + 1, last.end());
    ReplaceRange(t, start, to, mended);
    return true;
  }
  return false;
}

/*
 * MendOneBetweenLetters
 * Notes:
 *   1. A thin l with a serif foot or a flag reads as the digit 1; a host's
 *      digits stand in runs ("51job", "163"), beside other digits or at a
 *      label's end, so a single 1 with a letter on either side inside the
 *      host ("acme-e1ec") is the letter. The path is left.
 */
bool MendOneBetweenLetters(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0, to = 0;
  HostSpan(*t, true, &from, &to);
  bool changed = false;
  for (size_t k = from + 1; k + 1 < to; ++k) {
    if ((*t)[k] == '1' && IsLowerLatin((*t)[k - 1]) && IsLowerLatin((*t)[k + 1])) {
      (*t)[k] = 'l';
      changed = true;
    }
  }
  return changed;
}

/*
 * MendPageExtension
 * Notes:
 *   1. A web page's path ends in ".html" or ".htm"; the reading splits or
 *      merges its thin letters ("htotl", "htl"). An extension of other
 *      letters is left as read.
 */
bool MendPageExtension(Units* t) {
  if (t == nullptr) return false;
  size_t from = 0, to = 0;
  HostSpan(*t, true, &from, &to);
  if (to >= t->size()) return false;  // no path
  size_t stop = t->size();
  for (size_t k = t->size(); k > to; --k) {
    const uint16_t c = (*t)[k - 1];
    if (c == '/') return false;
    if (c == '.') {
      stop = k - 1;
      break;
    }
  }
  if (stop >= t->size()) return false;
  const Units extension(t->begin() + static_cast<long>(stop) + 1, t->end());
  const Units html = AsciiUnits("html");
  if (extension.size() < 3 || extension.size() > 5 || !SpellsAt(extension, 0, "ht") || extension == html ||
      extension == AsciiUnits("htm") || EditDistance(extension, html) > 2) {
    return false;
  }
  ReplaceRange(t, stop + 1, t->size(), html);
  return true;
}

/*
 * MendWebHostFromMail
 * Notes:
 *   1. A company's e-mail host is mostly its web host or a name under it.
 *      Units before the web host's copy of the e-mail host that run into
 *      its first label are a label's or a scheme's ink read as letters; a
 *      web host may add a name of its own before the company's, so run-in
 *      letters alone are dropped only before a host of three labels or more
 *      ("en.acme.com"), and a label before it only becomes "www" when it
 *      reads as its wide letters or a w cut in pieces ("nwr"), after the
 *      line's label "web" where that ran into it ("webxaavw"). A label of
      one unit between a "www." and the e-mail host ("www.y.acme.com") is a
      speck or a stroke read as a letter: no name is one letter under www.
 *   2. A web host whose first '-' made a stop spells the e-mail's last
 *      labels but for a letter of its first label takes those labels; the
 *      web and e-mail readings that differ by more are left as read. Where
 *      the first and last labels are the e-mail's and a name between them
 *      differs, only the stop is mended.
 *   3. A top-level name read short, a letter off, or of three units or
 *      fewer and none of the common ones ("oi") is the e-mail's when the
 *      labels before it are the e-mail's; a web host without a stop whose
 *      label is a letter off the e-mail's name before its top-level name
 *      takes that name's top-level name. A web host without a stop that is
 *      the e-mail host letter for letter but for its stops, each read as
 *      one unit (a small stop's ink joined to a blot: "acmeecom") or each
 *      lost, is the e-mail host: the stops are the only units apart.
 *   4. An r and the thin letter after it touch in many faces and read as
 *      one wider letter ("ri" as n or m, "rn" as m); the reverse, one letter
 *      read as two, is rarer. A web host whose labels are the e-mail host's
 *      last ones but for such pairs ("sunnse.com" beside "m.sunrise.com")
 *      takes the e-mail's letters; any other difference leaves it.
 *   5. A path's first slash leans like a v's stroke and runs into the
 *      top-level name before it, which then spells no host's end
 *      ("acme.com.vrven/" for "acme.com.vn/en/"). Where the labels before
 *      it are the e-mail's and the label opens with the e-mail's top-level
 *      name (a letter off at most) and a slash's reading, the name is the
 *      e-mail's and the rest of the label the path's first part.
 *   6. A web host whose last label is no top-level name (a common one or
 *      a country's code) shows a misread; when it holds as many labels as
 *      the e-mail host, each a letter off the e-mail's at most ("acmo.o.p"
 *      beside "acme.co.jp"), and the e-mail's ends in a top-level name, the
 *      host is the e-mail's; not where no label is four letters or more
 *      (a short name is another name a letter apart).
 *   7. The reverse of note 2: a web host whose first stop stands where the
 *      e-mail's label facing it holds a hyphen, the rest its last labels,
 *      is that label read with its hyphen as a stop when one letter more
 *      is apart ("qs.gfoup.com.cn" beside "bj.qs-group.com.cn"): the web
 *      line read worse. With no letter apart the web keeps its stop, as
 *      either line may have read its mark wrong.
 */
bool MendWebHostFromMail(Units* t, const Units& mailHost) {
  if (t == nullptr) return false;
  const std::vector<Units> mail = Labels(mailHost, 0, mailHost.size());
  if (mail.size() < 2) return false;
  for (const Units& l : mail) {
    if (!AllLettersOrDigits(l)) return false;
  }
  if (MendLostStopsFromMail(t, mailHost) || MendPathRunIntoTopLevel(t, mail)) return true;
  bool changed = DropJunkBeforeMailHost(t, mailHost, mail.size());
  if (!changed) changed = MendFirstStopFromMail(t, mail) || MendFirstHyphenFromMail(t, mail);
  if (MendLastLabelFromMail(t, mail) || MendLabelsOneOffFromMail(t, mail)) changed = true;
  if (MendMergedPairsFromMail(t, mail)) changed = true;
  return changed;
}

namespace {

// A run of stops in the host (after a scheme, before a path) is one stop: no
// label is empty, and a stop's ink read twice or a speck beside it is read
// as a second one ("acme..com"). True when t changed.
bool DropDoubledHostStops(Units* t) {
  size_t start = 0;
  for (size_t j = 0; j + 2 < t->size(); ++j) {
    if ((*t)[j] == ':' && (*t)[j + 1] == '/' && (*t)[j + 2] == '/') {
      start = j + 3;
      break;
    }
  }
  bool changed = false;
  for (size_t k = start + 1; k < t->size() && (*t)[k] != '/';) {
    if ((*t)[k] == '.' && (*t)[k - 1] == '.') {
      t->erase(t->begin() + static_cast<long>(k));
      changed = true;
    } else {
      ++k;
    }
  }
  return changed;
}

}  // namespace

int MendWebAddress(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int web = FindWebSlot(result);
  if (web < 0) return 0;
  const int n = SlotTextLength(result, web);
  Units t;
  for (int i = 0; i < n; ++i) t.push_back(ToLowerLatin(result->text[web][i]));
  const Units before = t;
  MendWebScheme(&t);
  DropDoubledHostStops(&t);
  MendWwwPrefix(&t);
  MendTopLevelLookalike(&t);
  size_t from = 0, to = 0;
  HostSpan(t, false, &from, &to);
  MendHostStops(&t, from, to);
  MendOneBetweenLetters(&t);
  MendPageExtension(&t);
  MendIndexPageName(&t);
  MendPathSlashAfterTopLevel(&t);
  MendVeeSlashAfterTopLevel(&t);
  MendEnPathReadWithVee(&t);  // after the top-level name's own v-slash: "acme.conven"
  int mail = -1, at = -1;
  if (FindMailAddress(result, &mail, &at)) {
    Units host;
    const int m = SlotTextLength(result, mail);
    for (int i = at + 1; i < m; ++i) host.push_back(ToLowerLatin(result->text[mail][i]));
    MendWebHostFromMail(&t, host);
  }
  if (t == before) return 0;
  return WriteSlotText(result, web, n, t) ? 1 : 0;
}

/*
 * TakePathReadAsMail
 * Notes:
 *   1. An e-mail host always holds a stop; a text whose part after its '@'
 *      holds none while the part before spells a host is a web address whose
 *      path's slash took the '@' shape ("acme.org@home").
 */
int TakePathReadAsMail(RecognitionResult* result) {
  if (result == nullptr || FindWebSlot(result) >= 0) return 0;
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintMail || result->text[i][0] == 0) continue;
    const int n = SlotTextLength(result, i);
    uint16_t* t = result->text[i];
    int at = -1;
    bool after = true;
    for (int k = 0; k < n; ++k) {
      if (t[k] == '@') {
        if (at >= 0) return 0;
        at = k;
      } else if (at >= 0) {
        after = after && (IsLatinOrDigit(t[k]) || t[k] == '/');
      }
    }
    if (at < 0 || at + 1 >= n || !after || CountHostLabels(t, 0, at, nullptr) < 2) continue;
    t[at] = '/';
    result->FieldCode[i] = kHintWeb;
    return 1;
  }
  return 0;
}

}  // namespace engine
