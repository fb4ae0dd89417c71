// mail_at_read_round.cpp: an e-mail line whose '@' was read as o, 0 or c.

#include "engine/fields/second_pass/mail_at_read_round.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/fields/second_pass/mail_host_whole_web.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

using Units = AddressUnits;

bool IsRoundCell(uint16_t c) { return c == 'o' || c == '0' || c == 'c'; }

bool IsUserUnit(uint16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool StartsWith(const Units& t, const char* s) {
  const Units p = AsciiUnits(s);
  return t.size() >= p.size() && std::equal(p.begin(), p.end(), t.begin());
}

// The fewest edits between host and the web host or one of its ends at a
// full stop of two labels or more; a large number when none.
int EditsToWebHost(const Units& host, const Units& web) {
  int best = 1 << 20;
  for (size_t s = 0; s < web.size(); ++s) {
    if (s > 0 && web[s - 1] != '.') continue;
    const Units end(web.begin() + static_cast<long>(s), web.end());
    if (std::count(end.begin(), end.end(), uint16_t{'.'}) < 1) break;
    best = std::min(best, TextEditDistance(host.data(), static_cast<int>(host.size()), end.data(),
                                           static_cast<int>(end.size())));
  }
  return best;
}

// Small letters of the x-height alone, whose boxes give the line's round
// cell height.
bool IsXHeightLetter(uint16_t c) {
  return c == 'a' || c == 'c' || c == 'e' || c == 'm' || c == 'n' || c == 'o' || c == 'r' || c == 's' ||
         c == 'u' || c == 'v' || c == 'w' || c == 'x' || c == 'z';
}

// An '@' stands at least this much taller than the line's x-height letters.
constexpr float kAtHeightRatio = 1.3f;

// Whether cell i of slot s is taller than the line's x-height letters by
// kAtHeightRatio (at least three of them measured).
bool TallerThanRoundLetters(const RecognitionResult* r, int s, int n, int i) {
  std::vector<int> heights;
  for (int k = 0; k < n; ++k) {
    if (k != i && IsXHeightLetter(ToLowerLatin(r->text[s][k])) && r->charRect[s][k].h > 0) {
      heights.push_back(r->charRect[s][k].h);
    }
  }
  if (heights.size() < 3) return false;
  std::nth_element(heights.begin(), heights.begin() + static_cast<long>(heights.size() / 2), heights.end());
  const int median = heights[heights.size() / 2];
  return r->charRect[s][i].h >= kAtHeightRatio * static_cast<float>(median);
}

// The fewest units of a user part.
constexpr int kFewestUserUnits = 2;

}  // namespace

/*
 * TakeRoundAtLineAsMail
 *   result   the result record
 * Notes:
 *   1. An '@' in a Latin face printed small, or in a Chinese face's Latin
 *      letters, reads as a round letter; the line then spells no address
 *      and is typed a web address ("alice66oacme.net") or a note. Which
 *      round cell was the '@' the text alone cannot tell ("alice66" or
 *      "alice660" before "ct-acme.cc"): the card's web host names the
 *      host, and where there is none the cell's height does, an '@' being
 *      as tall as a capital and more.
 *   2. A line opening with "www." or a scheme is a web address.
 */
int TakeRoundAtLineAsMail(RecognitionResult* result) {
  if (result == nullptr) return 0;
  for (int i = 0; i < result->count; ++i) {
    if (result->FieldCode[i] == kHintMail && result->text[i][0] != 0) return 0;
  }
  std::vector<std::pair<int, Units>> webHosts;  // the web slots with text and their hosts
  for (int w = 0; w < result->count; ++w) {
    if (result->FieldCode[w] == kHintWeb && result->text[w][0] != 0) {
      webHosts.emplace_back(w, WebHostOf(result->text[w], SlotTextLength(result, w)));
    }
  }
  for (int s = 0; s < result->count; ++s) {
    if (result->FieldCode[s] != kHintWeb && result->FieldCode[s] != kNoteFieldCode) continue;
    const int n = SlotTextLength(result, s);
    Units t;
    for (int i = 0; i < n; ++i) t.push_back(ToLowerLatin(result->text[s][i]));
    int lead = 0;
    while (lead < n && t[lead] == ' ') ++lead;
    int end = n;
    while (end > lead && t[end - 1] == ' ') --end;
    const Units word(t.begin() + lead, t.begin() + end);
    if (word.empty() || StartsWith(word, "www.") || StartsWith(word, "http")) continue;  // note 2
    if (std::find(word.begin(), word.end(), uint16_t{'@'}) != word.end()) continue;
    bool plain = true;
    for (uint16_t c : word) plain = plain && IsUserUnit(c);
    if (!plain) continue;
    int bestCell = -1, bestEdits = 1 << 20, tallCells = 0, tallCell = -1;
    for (int k = kFewestUserUnits; k + 1 < static_cast<int>(word.size()); ++k) {
      if (!IsRoundCell(word[k])) continue;
      const Units host(word.begin() + k + 1, word.end());
      const uint16_t first = word[0];
      if (!((first >= 'a' && first <= 'z') || (first >= '0' && first <= '9')) || !IsWellFormedHost(host)) continue;
      if (word[k - 1] == '.' || word[k - 1] == '-') continue;
      for (const auto& [w, webHost] : webHosts) {
        if (w == s) continue;
        const int d = EditsToWebHost(host, webHost);
        if (d <= 2 && 4 * d <= static_cast<int>(host.size()) && d < bestEdits) {
          bestEdits = d;
          bestCell = k;
        }
      }
      if (TallerThanRoundLetters(result, s, n, lead + k)) {
        ++tallCells;
        tallCell = k;
      }
    }
    if (bestCell < 0 && tallCells == 1) bestCell = tallCell;  // note 1
    if (bestCell < 0) continue;
    Units mended = word;
    mended[bestCell] = '@';
    if (!WriteSlotText(result, s, n, mended)) continue;
    result->FieldCode[s] = kHintMail;
    return 1;
  }
  return 0;
}

}  // namespace engine
