// web_note_reading.cpp: a note read once more as a web line.
//
//   bool  MayHoldWebAddress(), SpellsWebAddress(), OpensWithWebLabel()
//   int   ReadNoteAsWeb()

#include "engine/fields/second_pass/web_note_reading.h"

#include <cstring>
#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/web_address_text.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool StartsWith(const uint16_t* text, int n, const char* word) {
  int k = 0;
  for (; word[k] != 0; ++k) {
    if (k >= n || ToLowerLatin(text[k]) != static_cast<uint16_t>(word[k])) return false;
  }
  return true;
}

// Where the host name starts: after an "http://" or "https://".
int HostStart(const uint16_t* text, int n) {
  if (StartsWith(text, n, "http://")) return 7;
  if (StartsWith(text, n, "https://")) return 8;
  return 0;
}

// Units [from, end) of text: the host name, up to a '/' or the end.
int HostEnd(const uint16_t* text, int from, int n) {
  int k = from;
  while (k < n && text[k] != '/') ++k;
  return k;
}

// The letters of a label that opens the first-pass text ("W:", ") Web:"):
// one to five letters and a ':' after any marks or blanks. Returns how many
// (0 without a label); *first receives the index of the first.
int LabelLetters(const uint16_t* text, int* first) {
  int k = 0;
  while (k < kLineTextUnits && text[k] != 0 && !IsLatinLetter(text[k]) && text[k] < kFirstCjk) ++k;
  *first = k;
  int letters = 0;
  while (k < kLineTextUnits && IsLatinLetter(text[k])) ++k, ++letters;
  while (k < kLineTextUnits && text[k] == ' ') ++k;
  if (letters < 1 || letters > 5 || k >= kLineTextUnits || text[k] != ':') return 0;
  return letters;
}

// The letters of a web label that opens the first-pass text with a blank or
// a stop after it in place of a ':' ("W falcon.", "URL. www."): a label word
// of web lines, case aside. Returns how many (0 for none); *first receives the
// index of the first.
int BareWebLabelLetters(const uint16_t* text, int* first) {
  int k = 0;
  while (k < kLineTextUnits && text[k] != 0 && !IsLatinLetter(text[k]) && text[k] < kFirstCjk) ++k;
  *first = k;
  int letters = 0;
  while (k < kLineTextUnits && IsLatinLetter(text[k])) ++k, ++letters;
  if (k >= kLineTextUnits || (text[k] != ' ' && text[k] != '.')) return 0;
  for (const char* word : {"w", "web", "url", "website"}) {
    if (static_cast<int>(std::strlen(word)) == letters && StartsWith(text + *first, letters, word)) return letters;
  }
  return 0;
}

// A web reading that starts with the label's letters drops them and the
// unit after them, the label's ':' (read as a letter as often as not: "Wz"),
// unless that unit is the letter the first pass read after the ':' (the ':'
// read as a blank, which the web reading leaves out: "WAcme.cn").
// A reading starting "www", with a stop or hyphen after those letters, or
// with the first pass's first two letters after the label, starts with the
// host: the label was not read or was left out with its blank.
void DropLabel(const uint16_t* firstPass, uint16_t* text, int* n) {
  int first = 0;
  int letters = LabelLetters(firstPass, &first);
  const bool bare = letters == 0;  // no ':' after the label: a blank or a stop
  if (bare) letters = BareWebLabelLetters(firstPass, &first);
  if (letters == 0 || letters + 1 >= *n || StartsWith(text, *n, "www")) return;
  if (IsAddressMark(text[letters])) return;  // a host's first label, not a label ("hq.acme.cn")
  for (int k = 0; k < letters; ++k) {
    if (ToLowerLatin(text[k]) != ToLowerLatin(firstPass[first + k])) return;
  }
  int after = first + letters;  // the first pass's first unit after the ':'
  while (after < kLineTextUnits && firstPass[after] != 0 &&
         (firstPass[after] == ' ' || firstPass[after] == ':' || (bare && firstPass[after] == '.'))) {
    ++after;
  }
  // A reading that opens as the first pass's host does holds no label: the
  // reading left it out before its blank ("W: wantong.com" read "wantong.com").
  if (after + 1 < kLineTextUnits && ToLowerLatin(text[0]) == ToLowerLatin(firstPass[after]) &&
      ToLowerLatin(text[1]) == ToLowerLatin(firstPass[after + 1])) {
    return;
  }
  const bool colonLeftOut = after < kLineTextUnits && IsLatinLetter(firstPass[after]) &&
                            ToLowerLatin(firstPass[after]) == ToLowerLatin(text[letters]);
  const int cut = colonLeftOut ? letters : letters + 1;
  for (int i = cut; i < *n; ++i) text[i - cut] = text[i];
  *n -= cut;
}

// A host whose last '-' stands before a top-level name and which has no full
// stop after it lost that stop to the hyphen ("ruifeng-org").
void HyphenBeforeTopLevelToDot(uint16_t* text, int n) {
  const int end = HostEnd(text, HostStart(text, n), n);
  for (int k = end - 1; k > 0; --k) {
    if (text[k] == '.') return;
    if (text[k] != '-') continue;
    uint16_t label[4];
    const int m = end - k - 1;
    if (m > 4) return;  // longer than any top-level name
    for (int i = 0; i < m; ++i) label[i] = ToLowerLatin(text[k + 1 + i]);
    if (IsTopLevelName(label, m)) text[k] = '.';
    return;
  }
}

// A reading that spells no web address as read, given the mends the web
// slot gets later (scheme marks, "www" prefix, a top-level name's look-alike
// letters, the page extension; MendWebAddress), spells one: the text takes
// them, lower case. True when it then spells a web address; otherwise the
// text is left as it came.
bool SpellsWebAddressWhenMended(uint16_t* text, int* n) {
  AddressUnits t;
  for (int k = 0; k < *n; ++k) t.push_back(ToLowerLatin(text[k]));
  const bool marks = MendSchemeBeforeMarks(&t);  // note 5: the scheme's "://" read whole
  MendWebScheme(&t);
  const bool www = MendWwwPrefix(&t);
  const bool top = MendTopLevelLookalike(&t);
  const bool page = MendPageExtension(&t);
  const bool path = MendVeeSlashAfterTopLevel(&t);
  if (!(marks || www || top || page || path) || t.size() >= static_cast<size_t>(kLineTextUnits)) return false;
  if (!SpellsWebAddress(t.data(), static_cast<int>(t.size()))) return false;
  for (size_t k = 0; k < t.size(); ++k) text[k] = t[k];
  *n = static_cast<int>(t.size());
  return true;
}

// Whether text (n units) holds a scheme's marks: a ':' with a '/' after it,
// blanks allowed between, after a letter ("http:/", "h(tps: /").
bool HoldsSchemeMarks(const uint16_t* text, int n) {
  for (int k = 1; k + 1 < n; ++k) {
    if (text[k] != ':' || !IsLatinLetter(text[k - 1])) continue;
    int after = k + 1;
    while (after < n && text[after] == ' ') ++after;
    if (after < n && text[after] == '/') return true;
  }
  return false;
}

}  // namespace

bool OpensWithWebLabel(const uint16_t* text) {
  if (text == nullptr) return false;
  int first = 0;
  return LabelLetters(text, &first) > 0 && ToLowerLatin(text[first]) == 'w';
}

bool MayHoldWebAddress(const uint16_t* text, int n) {
  if (text == nullptr) return false;
  if (HoldsSchemeMarks(text, n)) return true;
  int commas = 0;
  for (int k = 0; k < n; ++k) commas += text[k] == ',' ? 1 : 0;
  // Two commas or more make a list of places, as an address line prints
  // them ("Bldg. 3F, 4-7-21, Minato-ku"); one may be a stop misread, and
  // after a web label ("W: acme, trading. cn,") any may.
  if (commas >= 2 && !OpensWithWebLabel(text)) return false;
  for (int k = 1; k + 1 < n; ++k) {
    if (text[k] != '.' && text[k] != '-') continue;
    int before = k - 1, after = k + 1;
    while (before > 0 && text[before] == ' ') --before;
    while (after + 1 < n && text[after] == ' ') ++after;
    const uint16_t a = text[before], b = text[after];
    if (!(IsLatinLetter(a) || IsDigit(a)) || !IsLatinLetter(b)) continue;
    if (text[k] == '.') return true;
    // A hyphen read for the last stop: a top-level name ends the text.
    int end = n;
    while (end > after && text[end - 1] == ' ') --end;
    uint16_t label[4];
    const int m = end - after;
    if (m > 4) continue;  // longer than any top-level name
    for (int i = 0; i < m; ++i) label[i] = ToLowerLatin(text[after + i]);
    if (IsTopLevelName(label, m)) return true;
  }
  return false;
}

bool SpellsWebAddress(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  const int from = HostStart(text, n);
  const int end = HostEnd(text, from, n);
  int letters = 0;
  const int labels = CountHostLabels(text, from, end, &letters);
  if (labels < 2 || labels > 6 || letters < 4) return false;
  for (int k = end; k < n; ++k) {
    const uint16_t c = ToLowerLatin(text[k]);
    if (!IsHostUnit(c) && c != '/' && c != '_') return false;
  }
  return true;
}

/*
 * ReadNoteAsWeb
 * Notes:
 *   1. The reading is made on a copy: a reading that is no web address
 *      leaves the line for its own reading untouched.
 *   2. A label the first pass read before the address ("W:") is cut off
 *      with the unit after its letters: the web reading takes its ':' for a
 *      letter ("Wz"). So is a web label word printed with a blank or a stop
 *      after it ("W acme.asia", "URL. www.acme.com"), which the web reading
 *      runs into the host ("Wacme.asia").
 *   3. A hyphen before a top-level name, with no full stop after it, is
 *      that stop ("ruifeng-org").
 *   4. Host names are the same in any case; letters whose capitals are only
 *      larger ("CC", "COM") are the ones read in the wrong case, so the host
 *      is written in lower case.
 *   5. A reading that spells no address only for the "www" run into the
 *      host, a top-level name or a page extension read with look-alike
 *      letters is judged with the mends the web slot gets anyway
 *      (SpellsWebAddressWhenMended); the scheme's mend alone passes none, as
 *      it makes "http://" of any junk before a host, unless the scheme's
 *      marks were read whole ("hep://acme.com", MendSchemeBeforeMarks).
 */
int ReadNoteAsWeb(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, WebLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  auto web = std::make_unique<FieldLine>(*line);
  web->FieldCode = kHintWeb;
  int n = 0;
  if (reader(web.get(), text, &n, models) != 1 || web->FieldCode != kHintWeb) return 0;
  DropLabel(line->text, text, &n);
  HyphenBeforeTopLevelToDot(text, n);
  if (!SpellsWebAddress(text, n) && !SpellsWebAddressWhenMended(text, &n)) return 0;
  const int end = HostEnd(text, HostStart(text, n), n);
  for (int k = 0; k < end; ++k) text[k] = ToLowerLatin(text[k]);
  *line = *web;
  *length = n;
  return 1;
}

}  // namespace engine
