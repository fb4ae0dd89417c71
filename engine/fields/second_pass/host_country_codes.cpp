// host_country_codes.cpp: a host's country code read with look-alike letters.
//
//   bool  IsCountryCode()
//   bool  MendCountryCodeLookalike()
//   int   MendAddressCountryCodes()

#include "engine/fields/second_pass/host_country_codes.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

// The two-letter top-level domains of countries and territories, each pair
// of letters one after the other.
constexpr char kCountryCodes[] =
    "acadaeafagaialamaoaqarasatauawaxazbabbbdbebfbgbhbibjbmbnbobrbsbtbvbwbybzcacccdcfcgchcickclcmcncocrcucvcwcxcycz"
    "dedjdkdmdodzeceeegereseteufifjfkfmfofrgagbgdgegfggghgiglgmgngpgqgrgsgtgugwgyhkhmhnhrhthuidieiliminioiqiris"
    "itjejmjojpkekgkhkikmknkpkrkwkykzlalblclilklrlsltlulvlymamcmdmemfmgmhmkmlmmmnmompmqmrmsmtmumvmwmxmymzna"
    "ncnenfngninlnonpnrnunzompapepfpgphpkplpmpnprpsptpwpyqarerorsrurwsasbscsdsesgshsisjskslsmsnsosrssstsvsxsysz"
    "tctdtftgthtjtktltmtntotrtttvtwtzuaugukusuyuzvavcvevgvivnvuwfwsyeytzazmzw";

// The letter choices for one unit of the label: itself first, then its
// look-alikes.
int LetterChoices(uint16_t c, uint16_t* out) {
  out[0] = c;
  int n = 1;
  for (const char* p = SmallPrintLookalikes(c); *p != 0; ++p) out[n++] = static_cast<uint16_t>(*p);
  return n;
}

// A last label of three letters that is no top-level name but the first
// three of exactly one four-letter generic name ("asi" of "asia") lost its
// last letter at the line's end: it gets it back.
bool MendCutTopLevel(AddressUnits* t, size_t from, size_t to) {
  if (to - from < 5 || (*t)[to - 4] != '.') return false;
  const uint16_t* label = t->data() + (to - 3);
  if (IsTopLevelName(label, 3)) return false;
  const char* whole = nullptr;
  for (const char* g : kGenericTopLevels) {
    if (std::strlen(g) != 4 || label[0] != g[0] || label[1] != g[1] || label[2] != g[2]) continue;
    if (whole != nullptr) return false;
    whole = g;
  }
  if (whole == nullptr) return false;
  t->insert(t->begin() + static_cast<long>(to), static_cast<uint16_t>(whole[3]));
  return true;
}

// Where the host of the first e-mail address or web slot ends: the first
// '/' from start on, or the text's end less trailing blanks.
size_t HostEnd(const AddressUnits& t, size_t start) {
  size_t end = start;
  while (end < t.size() && t[end] != '/') ++end;
  while (end > start && t[end - 1] == ' ') --end;
  return end;
}

// Mends slot s's host starting at unit start; true when the slot changed.
bool MendSlotHost(RecognitionResult* result, int s, size_t start) {
  const int n = SlotTextLength(result, s);
  AddressUnits t(result->text[s], result->text[s] + n);
  if (start > t.size()) return false;
  AddressUnits lower = t;
  for (uint16_t& c : lower) c = ToLowerLatin(c);
  if (!MendCountryCodeLookalike(&lower, start, HostEnd(lower, start))) return false;
  // the host in lower case, the units before it as read
  t.resize(start);
  t.insert(t.end(), lower.begin() + static_cast<long>(start), lower.end());
  return WriteSlotText(result, s, n, t);
}

}  // namespace

bool IsCountryCode(const uint16_t* label, int n) {
  if (label == nullptr || n != 2 || !IsLowerLatin(label[0]) || !IsLowerLatin(label[1])) return false;
  for (size_t k = 0; k + 1 < sizeof kCountryCodes; k += 2) {
    if (label[0] == static_cast<uint16_t>(kCountryCodes[k]) && label[1] == static_cast<uint16_t>(kCountryCodes[k + 1])) {
      return true;
    }
  }
  return false;
}

/*
 * MendCountryCodeLookalike
 * Notes:
 *   1. Letters of one stroke (l j f i t), of a bowl with a tail (q g), of
 *      two slanted strokes (v y x u), of arches (m n), of a round bowl (c e
 *      o) and of a stem with a bowl (h b) are what small print turns into
 *      one another; a last label of two letters read so is mostly no
 *      country's code at all ("lp", "sq", "xm").
 *   2. A code one change away beats one two changes away; two codes equally
 *      near ("lb" and "li" both one change off "ll") leave the label as read.
 *   3. The host needs a label before the code: a lone code names nothing.
 */
bool MendCountryCodeLookalike(AddressUnits* t, size_t from, size_t to) {
  if (t == nullptr || to <= from || to > t->size() || to - from < 4) return false;
  if (MendCutTopLevel(t, from, to)) return true;
  if ((*t)[to - 3] != '.' || !IsLowerLatin((*t)[to - 2]) || !IsLowerLatin((*t)[to - 1])) return false;
  const uint16_t* label = t->data() + (to - 2);
  if (IsCountryCode(label, 2)) return false;
  uint16_t first[8], second[8];
  const int nf = LetterChoices(label[0], first), ns = LetterChoices(label[1], second);
  int bestChanges = 3, ties = 0;
  uint16_t best[2] = {0, 0};
  for (int a = 0; a < nf; ++a) {
    for (int b = 0; b < ns; ++b) {
      const uint16_t pick[2] = {first[a], second[b]};
      if (!IsCountryCode(pick, 2)) continue;
      const int changes = (a > 0 ? 1 : 0) + (b > 0 ? 1 : 0);
      if (changes < bestChanges) {
        bestChanges = changes;
        ties = 1;
        best[0] = pick[0];
        best[1] = pick[1];
      } else if (changes == bestChanges) {
        ++ties;
      }
    }
  }
  if (ties != 1) return false;
  (*t)[to - 2] = best[0];
  (*t)[to - 1] = best[1];
  return true;
}

int MendAddressCountryCodes(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int changed = 0;
  int mail = -1, at = -1;
  if (FindMailAddress(result, &mail, &at) && MendSlotHost(result, mail, static_cast<size_t>(at) + 1)) ++changed;
  const int web = FindWebSlot(result);
  if (web >= 0) {
    const int start = WebHostStart(result->text[web], SlotTextLength(result, web));
    if (start >= 0 && MendSlotHost(result, web, static_cast<size_t>(start))) ++changed;
  }
  return changed;
}

}  // namespace engine
