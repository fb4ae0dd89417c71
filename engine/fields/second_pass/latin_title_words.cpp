// latin_title_words.cpp: a Latin job title's words spelled as title words.
//
//   const char*  NearestLatinTitleWord()
//   void         SpellLatinTitleWords()

#include "engine/fields/second_pass/latin_title_words.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/vocabulary_slot_words.h"

namespace engine {

namespace {

// The words of English job titles, small letters.
const char* const kTitleVocabulary[] = {
    "account",    "accountant", "administrator", "advisor",     "analyst",    "and",       "architect",
    "assistant",  "associate",  "board",         "business",    "chairman",   "chief",     "consultant", "consulting",
    "coordinator", "country",   "customer",      "department",  "deputy",     "designer",  "developer",
    "development", "director",  "engineer",      "executive",   "financial",  "founder",   "general",
    "head",       "junior",     "leader",        "managing",    "manager",    "marketing", "member",
    "officer",    "office",     "operating",     "operations",  "partner",    "president", "principal",
    "product",    "project",    "regional",      "representative", "research", "sales",    "secretary",
    "section",    "senior",     "service",       "software",    "specialist", "supervisor", "team",
    "technical",  "technology", "vice",
};

// The words naming a company's departments that no title uses, small
// letters; with the title words they spell a department line.
const char* const kDepartmentWords[] = {
    "accounting", "administration", "affairs",     "communications", "control",   "corporate",  "design",
    "division",   "engineering",    "finance",     "group",          "human",     "information", "international",
    "legal",      "logistics",      "management",  "overseas",       "personnel", "planning",   "production",
    "public",     "purchasing",     "quality",     "relations",      "resources", "strategy",   "support",
    "systems",    "unit",
};

// The chief officers' short titles, capitals.
const char* const kChiefOfficerTitles[] = {"CEO", "CFO", "COO", "CTO", "CIO", "CMO"};

}  // namespace

/*
 * LatinTitleVocabulary
 * See the header.
 */
const char* const* LatinTitleVocabulary(int* count) {
  *count = static_cast<int>(sizeof kTitleVocabulary / sizeof kTitleVocabulary[0]);
  return kTitleVocabulary;
}

/*
 * LatinCompanyUnitVocabulary
 * See the header.
 */
const char* const* LatinCompanyUnitVocabulary(int* count) {
  static const std::vector<const char*> words = [] {
    std::vector<const char*> all(std::begin(kTitleVocabulary), std::end(kTitleVocabulary));
    all.insert(all.end(), std::begin(kDepartmentWords), std::end(kDepartmentWords));
    return all;
  }();
  *count = static_cast<int>(words.size());
  return words.data();
}

namespace {

bool TitleUnitsOnly(const uint16_t* t, int n) {
  int letters = 0;
  for (int k = 0; k < n; ++k) {
    if (IsTitleWordUnit(t, n, k)) {
      ++letters;
    } else if (t[k] != ' ' && t[k] != '.' && t[k] != ',' && t[k] != '&' && t[k] != '/') {
      return false;
    }
  }
  return letters >= 4;
}

}  // namespace

/*
 * IsTitleWordUnit
 * See the header.
 */
bool IsTitleWordUnit(const uint16_t* t, int n, int k) {
  if (IsLatinLetter(t[k])) return true;
  return IsDigit(t[k]) && k > 0 && k + 1 < n && IsLatinLetter(t[k - 1]) && IsLatinLetter(t[k + 1]);
}

namespace {

// The nearest title word as NearestLatinTitleWord gives it; wide lets words
// of six letters be two letters off ("Geneol") and words of eight letters or
// more three ("Arcblect", "Execodve"), never more than three in eight.
const char* NearestTitleWordWithin(const uint16_t* w, int n, bool wide) {
  if (n < 4) return nullptr;
  int bestDistance = 0;
  const char* best = NearestVocabularyWord(w, n, kTitleVocabulary, static_cast<int>(std::size(kTitleVocabulary)),
                                           &bestDistance);
  if (best == nullptr || bestDistance == 0) return best;  // a title word already, its case settled
  if (wide && n >= 8 && bestDistance == 3 && 8 * bestDistance <= 3 * n) return best;
  if (wide && n == 6 && bestDistance == 2) return best;
  const int allowed = n >= 7 ? 2 : 1;
  if (bestDistance > allowed || 3 * bestDistance > n) return nullptr;
  return best;
}

}  // namespace

/*
 * NearestLatinTitleWord
 * See the header.
 */
const char* NearestLatinTitleWord(const uint16_t* w, int n) { return NearestTitleWordWithin(w, n, false); }

namespace {

// Whether the title has two words of four letters or more and all of them
// start with a capital but at most one.
bool OtherWordsCapitalised(const uint16_t* t, int n) {
  int words = 0, capitalised = 0;
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(t[k])) {
      ++k;
      continue;
    }
    int e = k;
    while (e < n && IsLatinLetter(t[e])) ++e;
    if (e - k >= 4) {
      ++words;
      capitalised += IsUpperLatin(t[k]) ? 1 : 0;
    }
    k = e;
  }
  return words >= 2 && capitalised == words - 1;
}

// Whether the letters just before t[k] are a whole title word (or "and").
bool EndsTitleWord(const uint16_t* t, int k) {
  int b = k;
  while (b > 0 && IsLatinLetter(t[b - 1])) --b;
  if (b > 0 && t[b - 1] != ' ') return false;
  const int m = k - b;
  if (m == 3 && ToLowerLatin(t[b]) == 'a' && ToLowerLatin(t[b + 1]) == 'n' && ToLowerLatin(t[b + 2]) == 'd') return true;
  return NearestLatinTitleWord(t + b, m) != nullptr;
}

// Whether w (m letters) are all capitals.
bool AllCapitals(const uint16_t* w, int m) {
  for (int q = 0; q < m; ++q) {
    if (!IsUpperLatin(w[q])) return false;
  }
  return m > 0;
}

// Where a piece of small letters ends that, joined to the word w (m letters,
// near no title word alone), spells a title word: a comma, stop or slash read
// inside the word, a blank maybe after it ("Seni, or", "Con. sulting"), or a
// blank alone where a thin letter was lost ("PRES DENT"), the piece then near
// no title word itself and in capitals after a word in capitals; returns -1
// when there is none. The piece starts at t[at], the mark.
int JoinedPieceEnd(const uint16_t* t, int end, int at, const uint16_t* w, int m) {
  const bool blankOnly = at < end && t[at] == ' ';
  if (at >= end || (t[at] != ',' && t[at] != '.' && t[at] != '/' && !blankOnly)) return -1;
  if (NearestTitleWordWithin(w, m, true) != nullptr) return -1;
  int b = at + 1;
  if (!blankOnly && b < end && t[b] == ' ') ++b;
  const bool capitals = blankOnly && AllCapitals(w, m);
  int e = b;
  while (e < end && (capitals ? IsUpperLatin(t[e]) : IsLowerLatin(t[e]))) ++e;
  if (e == b || (e < end && IsLatinLetter(t[e])) || m + e - b > kSlotTextMax) return -1;
  if (blankOnly && (m < 3 || e - b < 3 || NearestTitleWordWithin(t + b, e - b, true) != nullptr)) return -1;
  uint16_t joined[kSlotTextUnits];
  for (int q = 0; q < m; ++q) joined[q] = w[q];
  for (int q = b; q < e; ++q) joined[m + q - b] = t[q];
  return NearestLatinTitleWord(joined, m + e - b) != nullptr ? e : -1;
}

// The chief officer's short title the three capitals w are one letter off,
// when they are off exactly one ("GEO" is "CEO"; "CSO" is one off several and
// stays), else null.
const char* NearestChiefOfficerTitle(const uint16_t* w, int m) {
  if (m != 3 || !AllCapitals(w, m)) return nullptr;
  const char* nearest = nullptr;
  for (const char* entry : kChiefOfficerTitles) {
    int off = 0;
    for (int q = 0; q < 3; ++q) off += w[q] == static_cast<uint16_t>(entry[q]) ? 0 : 1;
    if (off == 0) return nullptr;
    if (off > 1) continue;
    if (nearest != nullptr) return nullptr;
    nearest = entry;
  }
  return nearest;
}

// Where the small letters after a slash at t[at] end when the word w (m
// letters, ending in a small letter) spells a title word with the slash
// taken for a thin letter it was read for ("Consu/canc"), else -1.
int SlashedWordEnd(const uint16_t* t, int end, int at, const uint16_t* w, int m) {
  if (at >= end || t[at] != '/' || m == 0 || !IsLowerLatin(w[m - 1])) return -1;
  int e = at + 1;
  while (e < end && IsLowerLatin(t[e])) ++e;
  if (e == at + 1 || (e < end && IsLatinLetter(t[e])) || m + e - at > kSlotTextMax) return -1;
  uint16_t slashed[kSlotTextUnits];
  for (int q = 0; q < m; ++q) slashed[q] = w[q];
  for (int q = at; q < e; ++q) slashed[m + q - at] = t[q];
  return NearestTitleWordWithin(slashed, m + e - at, true) != nullptr ? e : -1;
}

// Whether a letter's capital and small forms differ in shape, not in size
// alone as c o s u v w x z do.
bool CaseHasOwnShape(uint16_t c) {
  const uint16_t l = ToLowerLatin(c);
  return IsLatinLetter(c) && l != 'c' && l != 'o' && l != 's' && l != 'u' && l != 'v' && l != 'w' && l != 'x' &&
         l != 'z';
}

// Writes slot's words into out, spelled as title words; returns whether a
// unit changed.
bool RebuildTitle(const RecognitionResult* r, int slot, int n, RebuiltSlot* out) {
  const uint16_t* t = r->text[slot];
  int end = n;
  while (end > 0 && t[end - 1] == ' ') --end;
  const bool capitalisedElsewhere = OtherWordsCapitalised(t, end);
  bool changed = end != n;
  for (int k = 0; k < end;) {
    if (t[k] == '.' && k > 0 && k + 1 < end && IsLatinLetter(t[k - 1]) && IsLatinLetter(t[k + 1])) {
      if (IsUpperLatin(t[k + 1])) out->Push(r, slot, k, ' ');  // "Team.Leader"
      changed = true;
      ++k;
      continue;
    }
    if (t[k] == '.' && k + 1 == end && EndsTitleWord(out->text, out->length)) {
      changed = true;  // "Sales Manager.": a speck after the last word, spelled whole
      ++k;
      continue;
    }
    if ((t[k] == '.' || t[k] == '/') && k + 1 < end && t[k + 1] == ' ' && EndsTitleWord(t, k)) {
      changed = true;  // "General/ Manager", "President and. CEO": a speck after a word
      ++k;
      continue;
    }
    if (t[k] == '&' && k > 0 && t[k - 1] == ' ' && k + 1 < end && IsLatinLetter(t[k + 1])) {
      changed = true;  // "COUNTRY &MANAGER": a speck before a word, an ampersand stands apart
      ++k;
      continue;
    }
    if (!IsLatinLetter(t[k])) {
      out->Push(r, slot, k, t[k]);
      ++k;
      continue;
    }
    // A word, a stop between small letters inside it passed over.
    uint16_t w[kSlotTextUnits];
    int from[kSlotTextUnits];
    int m = 0;
    int e = k;
    bool joined = false;
    while (e < end && (IsTitleWordUnit(t, end, e) || (t[e] == '.' && e + 1 < end && IsLowerLatin(t[e + 1]) && e > k && IsLowerLatin(t[e - 1])))) {
      if (m >= 4 && IsUpperLatin(t[e]) && IsLowerLatin(t[e - 1]) && NearestLatinTitleWord(w, m) != nullptr) {
        joined = true;  // "ManagingDirector": two title words with the blank lost
        break;
      }
      if (t[e] != '.') {
        w[m] = t[e];
        from[m++] = e;
      } else {
        changed = true;
      }
      ++e;
    }
    const int pieceEnd = joined ? -1 : JoinedPieceEnd(t, end, e, w, m);
    for (int q = e + 1; q < pieceEnd; ++q) {
      if (t[q] == ' ') continue;
      w[m] = t[q];
      from[m++] = q;
    }
    if (pieceEnd > 0) {
      changed = true;
      e = pieceEnd;
    }
    const char* spelled = NearestTitleWordWithin(w, m, true);
    if (const int slashed = SlashedWordEnd(t, end, e, w, m); spelled == nullptr && pieceEnd < 0 && slashed > 0) {
      for (int q = e; q < slashed; ++q) {
        w[m] = t[q];
        from[m++] = q;
      }
      e = slashed;
      spelled = NearestTitleWordWithin(w, m, true);
    }
    if (const char* chief = NearestChiefOfficerTitle(w, m); spelled == nullptr && chief != nullptr) {
      for (int q = 0; q < m; ++q) out->Push(r, slot, from[q], static_cast<uint16_t>(chief[q]));
      changed = true;
    } else if (spelled == nullptr) {
      for (int q = 0; q < m; ++q) out->Push(r, slot, from[q], w[q]);
    } else {
      int capitals = 0, shapeCapitals = 0, shapeSmall = 0;
      for (int q = 0; q < m; ++q) {
        capitals += IsUpperLatin(w[q]) ? 1 : 0;
        // a letter read as another is no witness of the word's case ("ACCOUlff")
        if (q == 0 || !CaseHasOwnShape(w[q]) || q >= static_cast<int>(std::strlen(spelled)) ||
            ToLowerLatin(w[q]) != static_cast<uint16_t>(spelled[q])) {
          continue;
        }
        shapeCapitals += IsUpperLatin(w[q]) ? 1 : 0;
        shapeSmall += IsLowerLatin(w[q]) ? 1 : 0;
      }
      // the letters after the first whose cases differ in shape, read as the word's own, say whether
      // the word is in capitals ("ASSOCiate": its S, O and C told by their size alone); on a tie, all
      // its letters do
      const bool allCapitals =
          shapeCapitals != shapeSmall ? shapeCapitals > shapeSmall : 2 * capitals > m;
      const bool capitalised = IsUpperLatin(w[0]) || (capitalisedElsewhere && std::strlen(spelled) > 3);
      const int length = static_cast<int>(std::strlen(spelled));
      for (int q = 0; q < length; ++q) {
        uint16_t c = static_cast<uint16_t>(spelled[q]);
        if (allCapitals || (q == 0 && capitalised)) c = static_cast<uint16_t>(c - 'a' + 'A');
        out->Push(r, slot, from[q < m ? q : m - 1], c);
        changed = changed || q >= m || c != w[q];
      }
      changed = changed || length != m;
    }
    if (joined) {
      out->Push(r, slot, e, ' ');
      changed = true;
    }
    k = e;
  }
  return changed;
}

}  // namespace

/*
 * SpellLatinTitleWords
 * See the header, notes 1 and 2.
 */
void SpellLatinTitleWords(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle) continue;
    const int n = SlotTextLength(result, i);
    if (!TitleUnitsOnly(result->text[i], n)) continue;
    RebuiltSlot out;
    if (!RebuildTitle(result, i, n, &out)) continue;
    out.WriteTo(result, i);
  }
}

}  // namespace engine
