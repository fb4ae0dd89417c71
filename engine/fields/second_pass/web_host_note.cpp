// web_host_note.cpp: a host name left among the notes as the web address.
//
//   int   ReadHostName(), JoinHostNoteToWebPrefix(), JoinSchemeNoteToWeb()
//   void  TakeHostNoteAsWeb()

#include "engine/fields/second_pass/web_host_note.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// The units of a web text that is only a scheme and "www" ("http://www",
// "www.", "https://") without a host, lower case; empty when it holds more.
std::u16string PrefixAlone(const uint16_t* text, int n) {
  std::u16string t;
  for (int k = 0; k < n; ++k) t.push_back(static_cast<char16_t>(ToLowerLatin(text[k])));
  while (!t.empty() && (t.back() == u' ' || t.back() == u'.')) t.pop_back();
  for (const char16_t* prefix : {u"https://www", u"http://www", u"https://", u"http://", u"www"}) {
    if (t == prefix) return t;
  }
  return std::u16string();
}

// Writes to out the note's text (n units) from its first unit after a label
// ("W:", "QAL:": one to five letters and a colon opening it), with a '-'
// before a closing top-level name made a stop ("acme-com"), and returns
// where that text starts in the note.
int HostTextOfNote(const uint16_t* text, int n, uint16_t* out) {
  int start = 0;
  while (start < n && start < 5 && IsLatinLetter(text[start])) ++start;
  start = start > 0 && start < n && text[start] == ':' ? start + 1 : 0;
  const int m = n - start;
  for (int k = 0; k < m; ++k) out[k] = text[start + k];
  int end = m;
  while (end > 0 && IsLatinLetter(out[end - 1])) --end;
  if (end > 1 && out[end - 1] == '-' && m - end <= 4) {
    uint16_t label[4];
    for (int k = end; k < m; ++k) label[k - end] = ToLowerLatin(out[k]);
    if (IsTopLevelName(label, m - end)) out[end - 1] = '.';
  }
  return start;
}

// Whether the label text[0, start) before a host names a web address by its
// letters ("URL:", "Web:", "W:"), case aside: the host after it is no e-mail
// address whose '@' was misread, whatever its count of labels.
bool NamesWebAddress(const uint16_t* text, int start) {
  std::u16string letters;
  for (int k = 0; k < start; ++k) {
    if (IsLatinLetter(text[k])) letters.push_back(static_cast<char16_t>(ToLowerLatin(text[k])));
  }
  return letters == u"url" || letters == u"web" || letters == u"w";
}

// The scheme ("http://", "https://") that the label text[0, start) before a
// host spells by its letters ("http:", "Https:"), or null.
const char* LabelScheme(const uint16_t* text, int start) {
  std::u16string letters;
  for (int k = 0; k < start; ++k) {
    if (IsLatinLetter(text[k])) letters.push_back(static_cast<char16_t>(ToLowerLatin(text[k])));
  }
  if (letters == u"http") return "http://";
  if (letters == u"https") return "https://";
  return nullptr;
}

// A note slot's units, kept while the slot is written over.
struct NoteUnits {
  uint16_t text[kSlotTextUnits];
  uint8_t info[kSlotTextUnits];
  SlotRect rect[kSlotTextUnits];
};

// Whether box `after` stands on the row of box `before`: they overlap by half
// the lower height or more, and after starts at most two line heights after
// before's end, not before it (by half the lower height at most when
// touching is allowed).
bool StandsAfterOnRow(const SlotRect& before, const SlotRect& after, bool touching) {
  const int64_t overlap =
      std::min<int64_t>(int64_t{before.y} + before.h, int64_t{after.y} + after.h) - std::max(before.y, after.y);
  const int64_t lower = std::min(before.h, after.h);
  const int64_t gap = int64_t{after.x} - (int64_t{before.x} + before.w);
  const int64_t least = touching ? -lower / 2 : 0;
  return lower > 0 && 2 * overlap >= lower && gap >= least && gap <= 2 * int64_t{std::max(before.h, after.h)};
}

// Whether c may be a scheme's colon or slash read in small print.
bool IsSchemeMarkUnit(uint16_t c) {
  return c == ':' || c == '/' || c == ';' || c == '.' || c == 't' || c == 'l' || c == 'i' || c == '1' || c == 'j' ||
         c == 'f' || c == 'I';
}

// Where the scheme a note's text (n units) ends in starts: "http" or "https"
// (any case) opening the text or after a blank or a label's colon, then at
// most two units of the scheme's marks and blanks only; *secure tells
// "https". -1 when the text ends in no scheme.
int SchemeAtNoteEnd(const uint16_t* text, int n, bool* secure) {
  while (n > 0 && text[n - 1] == ' ') --n;
  for (int start = n - 4; start >= 0 && start >= n - 7; --start) {
    if (start > 0 && text[start - 1] != ' ' && text[start - 1] != ':') continue;
    const char* letters = "http";
    int k = 0;
    while (k < 4 && ToLowerLatin(text[start + k]) == static_cast<uint16_t>(letters[k])) ++k;
    if (k < 4) continue;
    int end = start + 4;
    *secure = end < n && ToLowerLatin(text[end]) == 's';
    if (*secure) ++end;
    if (n - end > 2) continue;
    bool marks = true;
    for (int q = end; q < n; ++q) marks = marks && IsSchemeMarkUnit(text[q]);
    if (marks) return start;
  }
  return -1;
}

}  // namespace

/*
 * ReadHostName
 *   text, n   the note's text and its length
 *   out       receives the host name
 * Notes:
 *   1. A blank is allowed only next to a full stop: the reading opens a gap
 *      after the narrow stop, while a blank between two letters parts words
 *      of a sentence, which is no host name.
 *   2. Host names are the same in any case, and a card prints them in one;
 *      letters whose capitals are only larger ("WWW", "COM", "fOrtUne") are
 *      the ones read in the wrong case, so the whole host is made lower-case.
 */
int ReadHostName(const uint16_t* text, int n, uint16_t* out) {
  if (text == nullptr || out == nullptr || n <= 0) return -1;
  int length = 0, labels = 0, letters = 0, labelStart = 0;
  bool stopBefore = false;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = ToLowerLatin(text[k]);
    if (c == ' ') {
      const bool nextToStop = stopBefore || (k + 1 < n && text[k + 1] == '.') || (k + 1 < n && text[k + 1] == ' ');
      if (!nextToStop && length > 0) return -1;
      continue;
    }
    stopBefore = false;
    if (c == '.') {
      if (length == labelStart || out[length - 1] == '-') return -1;  // an empty label or one ending in '-'
      out[length++] = c;
      ++labels;
      labelStart = length;
      stopBefore = true;
      continue;
    }
    if (c == '-') {
      if (length == labelStart) return -1;
    } else if (IsLowerLatin(c)) {
      ++letters;
    } else if (!IsDigit(c)) {
      return -1;
    }
    out[length++] = c;
  }
  if (length == labelStart) return -1;  // ends in a full stop
  ++labels;
  if (labels < 2 || labels > 5 || letters < 5) return -1;
  if (!IsTopLevelName(out + labelStart, length - labelStart)) return -1;
  return length;
}

/*
 * TakeHostNoteAsWeb
 *   result   the result record
 * Notes:
 *   1. The note's character boxes are kept for the units that stay; the
 *      blanks dropped take their boxes with them.
 *   2. An e-mail address whose '@' was read as a letter or digit spells a
 *      host of two labels too ("info@acme.net" read "infobacme.net"). When
 *      no e-mail address was found, the note may be it, and only a host of
 *      three or more labels is taken.
 *   3. A label the reading kept before the host ("W:" read "QAL:") is no
 *      part of it, and a '-' before the top-level name at the end is its
 *      stop ("xvxwv.acme-com"); the host's first label is mended later
 *      (MendWebAddress). After a label only a host of three or more labels
 *      is taken: "E: janeoacme.com" is an e-mail address whose '@' was
 *      misread.
 *   4. A label that spells a scheme ("http:", "https:": its slashes read as
 *      other marks or lost) is kept as that scheme before the host.
 *   5. A label that names a web address ("URL:", "Web:", "W:") settles the
 *      kind: a host of two labels after it is taken, e-mail or none. Small
 *      print often reads the stop between the two as a comma, which keeps
 *      the note from being read as a web line at all, while its own reading
 *      puts the stop back ("URL: acme.asia").
 */
void TakeHostNoteAsWeb(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintWeb && result->text[i][0] != 0) return;
  }
  bool email = false;
  for (int i = 0; i < count; ++i) email = email || (result->FieldCode[i] == kHintMail && result->text[i][0] != 0);
  uint16_t host[kSlotTextUnits];
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    const int n = SlotTextLength(result, i);
    uint16_t text[kSlotTextUnits];
    const int start = HostTextOfNote(result->text[i], n, text);
    const int length = ReadHostName(text, n - start, host);
    if (length < 0) continue;
    int stops = 0;
    for (int k = 0; k < length; ++k) stops += host[k] == '.' ? 1 : 0;
    const bool webLabel = NamesWebAddress(result->text[i], start);  // note 5
    if (!webLabel && (!email || start > 0) && stops < 2) continue;  // notes 2 and 3
    const char* scheme = LabelScheme(result->text[i], start);  // note 4
    const int schemeLength = scheme != nullptr ? static_cast<int>(std::strlen(scheme)) : 0;
    if (schemeLength + length > kSlotTextMax) continue;
    const auto note = std::make_unique<NoteUnits>();
    std::copy(result->text[i], result->text[i] + n, note->text);
    std::copy(result->charInfo[i], result->charInfo[i] + n, note->info);
    std::copy(result->charRect[i], result->charRect[i] + n, note->rect);
    for (int k = 0; k < schemeLength; ++k) {
      result->text[i][k] = static_cast<uint16_t>(scheme[k]);
      result->charInfo[i][k] = note->info[k < start ? k : start - 1];
      result->charRect[i][k] = note->rect[k < start ? k : start - 1];
    }
    int j = schemeLength;
    for (int k = start; k < n; ++k) {
      if (note->text[k] == ' ') continue;
      result->text[i][j] = host[j - schemeLength];
      result->charInfo[i][j] = note->info[k];
      result->charRect[i][j] = note->rect[k];
      ++j;
    }
    for (int k = j; k < kSlotTextUnits; ++k) {
      result->text[i][k] = 0;
      result->charInfo[i][k] = 0;
      result->charRect[i][k] = SlotRect{};
    }
    result->FieldCode[i] = kHintWeb;
    return;
  }
}

/*
 * JoinHostNoteToWebPrefix
 *   result   the result record
 * Notes:
 *   1. Line finding parts an address at a wide blank after its prefix
 *      ("http://www.  acme.com" set with a wide stop), and the host,
 *      without a "www" or a label, stays a note while the web slot holds
 *      the prefix alone.
 *   2. The note stands on the prefix's row: their boxes overlap by half
 *      the lower height or more, and it starts after the prefix's end.
 */
int JoinHostNoteToWebPrefix(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int web = -1;
  std::u16string prefix;
  for (int i = 0; i < count && web < 0; ++i) {
    if (result->FieldCode[i] != kHintWeb || result->text[i][0] == 0) continue;
    prefix = PrefixAlone(result->text[i], SlotTextLength(result, i));
    if (prefix.empty()) return 0;
    web = i;
  }
  if (web < 0) return 0;
  const SlotRect& w = result->rect[web];
  uint16_t host[kSlotTextUnits];
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || result->text[i][0] == 0) continue;
    const SlotRect& r = result->rect[i];
    if (!StandsAfterOnRow(w, r, false)) continue;
    const int length = ReadHostName(result->text[i], SlotTextLength(result, i), host);
    if (length < 0) continue;
    std::u16string joined = prefix.size() >= 3 && prefix.compare(prefix.size() - 3, 3, u"www") == 0
                                ? prefix + u"."
                                : prefix + u"www.";
    joined.append(host, host + length);
    if (static_cast<int>(joined.size()) > kSlotTextMax) return 0;
    const int n = SlotTextLength(result, web);
    for (size_t k = 0; k < joined.size(); ++k) {
      result->text[web][k] = joined[k];
      if (static_cast<int>(k) >= n) {
        result->charInfo[web][k] = 0;
        result->charRect[web][k] = result->charRect[i][std::min<int>(static_cast<int>(k) - n, length - 1)];
      }
    }
    for (int k = static_cast<int>(joined.size()); k < kSlotTextUnits; ++k) result->text[web][k] = 0;
    result->rect[web].w = static_cast<int32_t>(int64_t{r.x} + r.w - w.x);
    for (int k = 0; k < kSlotTextUnits; ++k) result->text[i][k] = 0;
    return 1;
  }
  return 0;
}

/*
 * JoinSchemeNoteToWeb
 *   result   the result record
 * Notes:
 *   1. Line finding may part an address after its scheme, where the marks
 *      of "://" leave a wide light gap: the scheme (its marks lost or read
 *      as letters, "httpt") stays at the end of the note that holds the
 *      line's label, the rest becomes the web address. The web slot then
 *      holds no scheme while the note just left of it on its row ends in
 *      one.
 *   2. Same row as in JoinHostNoteToWebPrefix: the boxes overlap by half
 *      the lower height or more; the web slot starts at most two line
 *      heights after the note's end.
 */
int JoinSchemeNoteToWeb(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int web = FindWebSlot(result);
  if (web < 0) return 0;
  const int n = SlotTextLength(result, web);
  AddressUnits text(result->text[web], result->text[web] + n);
  if (n < 4 || ToLowerLatin(text[0]) == 'h' || text[0] == '/' || text[0] == ':') return 0;
  const SlotRect& w = result->rect[web];
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || result->text[i][0] == 0) continue;
    if (!StandsAfterOnRow(result->rect[i], w, true)) continue;
    bool secure = false;
    const int start = SchemeAtNoteEnd(result->text[i], SlotTextLength(result, i), &secure);
    if (start < 0) continue;
    AddressUnits joined = AsciiUnits(secure ? "https://" : "http://");
    joined.insert(joined.end(), text.begin(), text.end());
    if (!WriteSlotText(result, web, n, joined)) return 0;
    for (int k = start; k < kSlotTextUnits; ++k) result->text[i][k] = 0;
    return 1;
  }
  return 0;
}

}  // namespace engine
