// mail_host_near_company.cpp: an e-mail host's first label a few edits off
// the company's name.
//
//   std::vector<std::string>  CompanyHostLabels()
//   int                       MendMailHostNearCompany()

#include "engine/fields/second_pass/mail_host_near_company.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_user_glyph_edits.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// The most edits a label may stand off the company's.
constexpr int kMostEdits = 3;
// The most words of the company a label is made of.
constexpr size_t kMostWords = 3;

// The first label of a host (units up to its first stop), lower case.
std::string FirstLabel(const AddressUnits& host) {
  std::string label;
  for (const uint16_t c : host) {
    if (c == '.') break;
    label.push_back(c <= 0x7F ? static_cast<char>(ToLowerLatin(c)) : '?');
  }
  return label;
}

}  // namespace

std::vector<CompanyHostLabel> CompanyHostLabels(const RecognitionResult* result) {
  std::vector<CompanyHostLabel> out;
  if (result == nullptr) return out;
  const int count = std::min(result->count, kResultSlots);
  int company = -1;
  for (int s = 0; s < count && company < 0; ++s) {
    if (result->FieldCode[s] == kHintCompany && result->text[s][0] != 0) company = s;
  }
  if (company < 0) return out;
  std::vector<std::string> words;
  std::string word;
  for (int k = 0; k <= kSlotTextMax; ++k) {
    const uint16_t c = k < kSlotTextMax ? result->text[company][k] : 0;
    if (IsLatinLetter(c)) {
      word.push_back(static_cast<char>(ToLowerLatin(c)));
      continue;
    }
    if (word.size() >= 2) words.push_back(word);
    word.clear();
    if (c == 0) break;
  }
  auto add = [&](const std::string& s, size_t first, size_t end, bool initials) {
    for (const CompanyHostLabel& l : out) {
      if (l.label == s) return;
    }
    out.push_back({s, std::vector<std::string>(words.begin() + static_cast<long>(first), words.begin() + static_cast<long>(end)),
                   initials});
  };
  for (size_t first = 0; first < words.size(); ++first) {
    std::string initials(1, words[first][0]);  // note 3 of MendMailHostNearCompany
    for (size_t k = first + 1; k < words.size() && k < first + kMostWords; ++k) {
      initials.push_back(words[k][0]);
      add(initials, first, k + 1, true);
    }
  }
  for (size_t first = 0; first < words.size(); ++first) {
    std::string joined = words[first], hyphened = words[first];
    add(joined, first, first + 1, false);
    for (size_t k = first + 1; k < words.size() && k < first + kMostWords; ++k) {
      joined += words[k];
      hyphened += "-" + words[k];
      add(joined, first, k + 1, false);
      add(hyphened, first, k + 1, false);
    }
  }
  return out;
}

namespace {

// Whether letters split wholly into count words of the lists, each of two
// letters or more.
bool SplitsIntoKnownWords(const std::string& letters, size_t count, const Lexicon& latinWords) {
  if (count == 0) return letters.empty();
  for (size_t end = 2; end <= letters.size(); ++end) {
    TinyString key;
    for (size_t k = 0; k < end; ++k) key.push_back(static_cast<uint16_t>(letters[k]));
    if (LexiconContainsUpper(latinWords, key) != 0 && SplitsIntoKnownWords(letters.substr(end), count - 1, latinWords)) {
      return true;
    }
  }
  return false;
}

// Whether label is the first letters of a run's first words and the rest
// whole ("onorth" of "Orbit North", "okitetrade" of "Orbit Kite Trade").
bool SpellsWithInitials(const std::string& label, const std::vector<std::string>& words) {
  for (size_t whole = 1; whole < words.size(); ++whole) {
    std::string form;
    for (size_t k = 0; k < whole; ++k) form.push_back(words[k][0]);
    for (size_t k = whole; k < words.size(); ++k) form += words[k];
    if (form == label) return true;
  }
  return false;
}

// The one initials label of labels that label is but for one digit standing
// where the initials hold a letter (note 7), or null.
const CompanyHostLabel* InitialsButForADigit(const std::string& label, const std::vector<CompanyHostLabel>& labels) {
  const CompanyHostLabel* found = nullptr;
  for (const CompanyHostLabel& l : labels) {
    if (!l.initials || l.label.size() != label.size()) continue;
    int digits = 0, others = 0;
    for (size_t k = 0; k < label.size(); ++k) {
      if (label[k] == l.label[k]) continue;
      if (IsDigit(static_cast<uint8_t>(label[k]))) {
        ++digits;
      } else {
        ++others;
      }
    }
    if (digits != 1 || others != 0) continue;
    if (found != nullptr) return nullptr;
    found = &l;
  }
  return found;
}

}  // namespace

/*
 * MendMailHostNearCompany
 * Notes:
 *   1. Only one label of the company may stand nearest, and a third of its
 *      letters is the most that may be edits: a host of other words that
 *      shares a few of the company's letters stands further off.
 *   2. The company line may be the one misread: a made-up brand word the
 *      word lists lack is trusted only where the host spells it as the
 *      company line does ("xixi" of "xixisofnvate"); the host's edits must
 *      fall in words the lists know ("software").
 *   3. A host may be the initials of a run of the company's words ("sba" of
 *      "Sun Blue Asia"); initials are the first letters of words printed
 *      large, and stand as labels without the word lists' say.
 *   4. A host read as known words as many as the company's run ("brightkite")
 *      is kept: the company line may be misread into another known word
 *      ("Bight Kite").
 *   5. So is a host that spells a run of the company's words with its first
 *      words by their initials ("onorth" of "Orbit North"): it is the
 *      company's own label, however near a word of it stands.
 *   6. Where plain edits find no one label (two as near, or too many edits),
 *      edits are weighed by how easily small print makes them
 *      (GlyphEditCost: a look-alike letter half an edit, a letter read as
 *      two or two as one one edit, "zaidlstar" of "zenithstar"); the same
 *      bounds hold on the weighed edits, and notes 2 to 5 as before.
 *   7. A label of the company's initials but for one digit where an initial
 *      letter stands ("7p" beside "Zeta Peak Co.") is those initials: the
 *      initials are letters only, and a short label's one misread letter
 *      is more than the third of its letters note 1 allows.
 */
namespace {

// The one label of labels whose weighted edits off label (GlyphEditCost) are
// fewest and few enough (note 6), or null.
const CompanyHostLabel* NearestLabelByGlyphs(const std::string& label, const std::vector<CompanyHostLabel>& labels) {
  const int i = NearestByGlyphEdits(label, labels, kMostEdits,
                                    [](const CompanyHostLabel& l) -> const std::string& { return l.label; });
  return i < 0 ? nullptr : &labels[static_cast<size_t>(i)];
}

}  // namespace

int MendMailHostNearCompany(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, mail);
  const uint16_t* t = result->text[mail];
  const AddressUnits host(t + at + 1, t + n);
  const std::string label = FirstLabel(host);
  if (label.empty() || label.size() == host.size()) return 0;  // a host of one label: its stops unsure
  const std::vector<CompanyHostLabel> labels = CompanyHostLabels(result);
  if (const CompanyHostLabel* initials = InitialsButForADigit(label, labels)) {  // note 7
    AddressUnits text(t, t + at + 1);
    for (const char c : initials->label) text.push_back(static_cast<uint16_t>(c));
    text.insert(text.end(), t + at + 1 + label.size(), t + n);
    return WriteSlotText(result, mail, n, text) ? 1 : 0;
  }
  const CompanyHostLabel* best = nullptr;
  int bestEdits = kMostEdits + 1, ties = 0;
  for (const CompanyHostLabel& l : labels) {
    if (!l.initials && SpellsWithInitials(label, l.words)) return 0;  // note 5
    const int edits = TextEditDistance(label, l.label);
    if (edits == 0) return 0;
    if (edits < bestEdits) {
      bestEdits = edits;
      best = &l;
      ties = 1;
    } else if (edits == bestEdits) {
      ++ties;
    }
  }
  if (best == nullptr || ties != 1 || 3 * bestEdits > static_cast<int>(best->label.size())) {
    best = NearestLabelByGlyphs(label, labels);  // note 6
  }
  if (best == nullptr) return 0;  // note 1
  for (const std::string& word : best->words) {  // note 2
    if (best->initials) break;
    if (label.find(word) != std::string::npos) continue;
    TinyString key;
    for (const char c : word) key.push_back(static_cast<uint16_t>(c));
    if (latinWords == nullptr || LexiconContainsUpper(*latinWords, key) == 0) return 0;
  }
  if (!best->initials && latinWords != nullptr && best->words.size() <= 3) {  // note 4
    std::string letters;
    for (const char c : label) {
      if (c != '-') letters.push_back(c);
    }
    if (SplitsIntoKnownWords(letters, best->words.size(), *latinWords)) return 0;
  }
  AddressUnits text(t, t + at + 1);
  for (const char c : best->label) text.push_back(static_cast<uint16_t>(c));
  text.insert(text.end(), t + at + 1 + label.size(), t + n);
  return WriteSlotText(result, mail, n, text) ? 1 : 0;
}

}  // namespace engine
