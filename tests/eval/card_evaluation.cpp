// End-to-end evaluation of cardscan on rendered card photos.
//
//   Fields:    EvalFieldName, the truth items of a card and their codes.
//   Cards:     EvaluateCard (write the JPEG, run cardscan, compare).
//   Tallies:   Tally, EvalReport and its Markdown table.
//   Transfer:  OutcomeLine, ParseOutcomeLine.

#include "tests/eval/card_evaluation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/lib/cardscan_run.h"
#include "tests/support/card_content.h"
#include "tests/support/card_fonts.h"
#include "tests/support/image_files.h"

namespace cardeval {
namespace {

namespace fs = std::filesystem;

// Each mode works on text whose full-width forms Comparable has already folded, so the filters for
// spaces and digits only need to test ASCII characters.
enum Compare { kText, kNoSpaces, kDigits };

struct FieldSource {
  int code;       // the truth's field code, and the code whose texts are compared
  size_t index;   // which of the truth's texts of that code
  Compare compare;
};

// Indexed by EvalField, so the rows must stay in the order of that enum. The first two rows share
// one field code and differ only in the truth text they take, so both are searched for in the same
// list of texts.
const FieldSource kSources[kEvalFieldCount] = {
    {testsupport::kFieldName, 0, kText},     {testsupport::kFieldName, 1, kText},
    {testsupport::kFieldLandline, 0, kDigits}, {testsupport::kFieldMobile, 0, kNoSpaces},
    {testsupport::kFieldFax, 0, kDigits},    {testsupport::kFieldEmail, 0, kText},
    {testsupport::kFieldWeb, 0, kText},      {testsupport::kFieldTitle, 0, kText},
    {testsupport::kFieldCompany, 0, kText},  {testsupport::kFieldAddress, 0, kText},
    {testsupport::kFieldPostCode, 0, kText},
};

// Also indexed by EvalField. These names serve as table columns and as the prefix of each miss.
const char* const kNames[kEvalFieldCount] = {"name",  "English name", "telephone", "mobile",  "fax",      "e-mail",
                                             "web",   "title",        "company",   "address", "post code"};

// Full-width forms folded to ASCII; numbers without spaces, or only their
// digits and '+'.
std::string Comparable(std::u16string text, Compare compare) {
  for (char16_t& c : text) {
    // The full-width block runs parallel to ASCII at a fixed distance: U+FF08 less 0xFEE0 is 0x28,
    // "(". The ideographic space lies outside that block and needs its own branch.
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
    else if (c == 0x3000) c = u' ';
  }
  if (compare == kNoSpaces) std::erase(text, u' ');
  // Runs after the folding, so full-width digits and a full-width plus are kept as ASCII. "(010)
  // 6512-3456" becomes "01065123456".
  if (compare == kDigits) std::erase_if(text, [](char16_t c) { return c != u'+' && (c < u'0' || c > u'9'); });
  return testsupport::ToUtf8(text);
}

// Levenshtein distance of two texts, by UTF-16 unit.
int EditDistance(const std::u16string& a, const std::u16string& b) {
  // One row of the distance table is enough. After pass i, row[j] is the distance between the
  // first i units of a and the first j units of b; before the first pass that is j insertions.
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous pass's value at j - 1, which the loop is about to overwrite and the
    // substitution case still needs.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int up = row[j];
      // The cheapest of dropping a unit of a, adding a unit of b, or matching or replacing one.
      // For "ab" and "ac" the row goes from 0 1 2 to 1 0 1 to 2 1 1, so the distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string LowerAscii(std::string s) {
  // Bytes of multi-byte UTF-8 characters lie above 'Z' or are negative as char, so they pass
  // through unchanged.
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The comparison of a field on a card: the English cards compare a mobile
// by digits and '+', and e-mail and web addresses without regard to case.
Compare CompareOf(int field, bool english) {
  if (english && field == kEvalMobile) return kDigits;
  return kSources[field].compare;
}

bool SameText(const std::string& got, const std::string& want, int field, bool english) {
  // Both sides must already have been through Comparable; this adds only the case rule.
  if (english && (field == kEvalEmail || field == kEvalWeb)) return LowerAscii(got) == LowerAscii(want);
  return got == want;
}

// An address over several lines: the first texts joined as the truth joins
// printed lines (", ", one space after a text ending with a comma).
bool JoinedAddressMatches(const nlohmann::json& got, const std::string& want) {
  std::string joined;
  for (const auto& text : got) {
    if (!text.is_string()) return false;
    const std::string t = Comparable(testsupport::ToUtf16(text.get<std::string>()), kText);
    // "12 High St" and "Leeds" give "12 High St, Leeds", and so do "12 High St," and "Leeds". Each
    // text is folded before joining, so a full-width comma at its end counts as a comma too.
    joined = joined.empty() ? t : joined + (joined.back() == ',' ? " " : ", ") + t;
    // Tested after each text, so further texts behind the complete address do no harm.
    if (joined == want) return true;
  }
  return false;
}

}  // namespace

std::string PercentText(int a, int b) {
  if (b == 0) return "-";
  char text[32];
  // The leading 100.0 makes the whole expression floating point; with a / b first, 3 of 4 would be
  // an integer 0.
  std::snprintf(text, sizeof text, "%.1f", 100.0 * a / b);
  return text;
}

const char* EvalFieldName(int field) { return field >= 0 && field < kEvalFieldCount ? kNames[field] : "?"; }

bool CardOutcome::CoreRight() const {
  for (int f : {kEvalName, kEvalMobile, kEvalEmail, kEvalCompany}) {
    if (present[f] && !right[f]) return false;
  }
  // A nonzero status fails the card even when every field it carries matched.
  return status == 0;
}

bool CardOutcome::AllRight() const {
  for (int f = 0; f < kEvalFieldCount; ++f) {
    if (present[f] && !right[f]) return false;
  }
  return status == 0;
}

CardOutcome EvaluateCard(const testsupport::RenderedCard& card, const std::string& workDir,
                         const std::string& outputDir) {
  CardOutcome o;
  o.seed = card.seed;
  o.cjkFace = testsupport::FaceLabel(card.cjkFace);
  o.latinFace = testsupport::FaceLabel(card.latinFace);
  const std::string path = (fs::path(workDir) / ("card-" + std::to_string(card.seed) + ".jpg")).string();
  std::string error;
  // On failure no field is marked present, so the card counts in the card totals but not in the
  // field or character shares.
  if (!testsupport::WriteFileBytes(path, card.photoJpeg, &error)) {
    o.status = 2;
    o.misses.push_back("cannot write the photo: " + error);
    return o;
  }
  std::ostringstream out, err;
  o.status = cardscan::RunCardscan({path}, out, err);
  fs::remove(path);
  if (!outputDir.empty()) {
    const std::string kept = (fs::path(outputDir) / ("card-" + std::to_string(card.seed) + ".json")).string();
    const std::string text = out.str();
    // A failure here is only noted among the misses; the status and the comparison go on
    // unaffected.
    if (!testsupport::WriteFileBytes(kept, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
      o.misses.push_back("cannot keep the output: " + error);
    }
  }
  nlohmann::json json = nlohmann::json::object();
  // With exceptions turned off, parse returns a discarded value for bad text. That, or any other
  // status, ends as an empty object, so every field the card carries is scored as missed.
  if (o.status == 0 || o.status == 1) json = nlohmann::json::parse(out.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) json = nlohmann::json::object();

  for (int f = 0; f < kEvalFieldCount; ++f) {
    const FieldSource& src = kSources[f];
    auto truth = card.fields.find(src.code);
    // A card with a single name text thus has no English name to get wrong, rather than a missed
    // one.
    if (truth == card.fields.end() || truth->second.size() <= src.index) continue;
    o.present[f] = true;
    const Compare compare = CompareOf(f, card.english);
    const std::string want = Comparable(truth->second[src.index], compare);
    const std::string key = std::to_string(src.code);
    nlohmann::json got = nlohmann::json::array();
    if (json.contains("fields") && json["fields"].is_object() && json["fields"].contains(key)) got = json["fields"][key];
    for (const auto& text : got) {
      if (text.is_string() &&
          SameText(Comparable(testsupport::ToUtf16(text.get<std::string>()), compare), want, f, card.english)) {
        o.right[f] = true;
      }
    }
    if (!o.right[f] && card.english && f == kEvalAddress) o.right[f] = JoinedAddressMatches(got, want);
    // Characters right: the nearest text given (an address also as its
    // first texts joined), compared as the field is.
    const std::u16string want16 = testsupport::ToUtf16(want);
    const bool folded = card.english && (f == kEvalEmail || f == kEvalWeb);
    // The distance from an empty text, and so the worst score. Starting here keeps charsRight from
    // going below 0 when a given text is much longer than the truth.
    int best = static_cast<int>(want16.size());
    std::string joined;
    for (const auto& text : got) {
      if (!text.is_string()) continue;
      const std::string t = Comparable(testsupport::ToUtf16(text.get<std::string>()), compare);
      const std::string g = folded ? LowerAscii(t) : t;
      best = std::min(best, EditDistance(testsupport::ToUtf16(folded ? LowerAscii(want) : want), testsupport::ToUtf16(g)));
      // Tried on all cards, while the joined match above applies to English ones only. Another
      // card's address can therefore gain characters from joining and still count as a missed
      // field.
      if (f == kEvalAddress) {
        joined = joined.empty() ? t : joined + (joined.back() == ',' ? " " : ", ") + t;
        best = std::min(best, EditDistance(want16, testsupport::ToUtf16(joined)));
      }
    }
    o.charsPresent[f] = static_cast<int>(want16.size());
    // A truth of 11 units whose nearest text is 2 edits away scores 9.
    o.charsRight[f] = o.right[f] ? o.charsPresent[f] : o.charsPresent[f] - best;
    if (!o.right[f]) {
      // The wanted text is shown in its compared form but the given texts as cardscan wrote them,
      // so spaces or punctuation may differ without being the cause of the miss.
      o.misses.push_back(std::string(kNames[f]) + ": want \"" + want + "\" got " +
                         (got.empty() ? std::string("nothing") : got.dump()));
    }
  }
  return o;
}

void Tally::Add(const CardOutcome& o) {
  ++cards;
  recognised += o.status == 0 ? 1 : 0;
  coreRight += o.CoreRight() ? 1 : 0;
  allRight += o.AllRight() ? 1 : 0;
  for (int f = 0; f < kEvalFieldCount; ++f) {
    if (!o.present[f]) continue;
    ++present[f];
    ++fieldsPresent;
    charsPresent[f] += o.charsPresent[f];
    charsRight[f] += o.charsRight[f];
    if (o.right[f]) {
      ++right[f];
      ++fieldsRight;
    }
  }
}

// Gives 0 where no card carries the field, unlike PercentText, which gives "-".
double Tally::Share(int field) const { return present[field] ? 100.0 * right[field] / present[field] : 0; }
double Tally::FieldShare() const { return fieldsPresent ? 100.0 * fieldsRight / fieldsPresent : 0; }
double Tally::CoreShare() const { return cards ? 100.0 * coreRight / cards : 0; }

void EvalReport::Add(const CardOutcome& o) {
  overall.Add(o);
  // The map creates a zeroed tally at a face's first card. Cards without a Chinese face gather
  // under the empty key, which Table leaves out.
  byCjkFace[o.cjkFace].Add(o);
  byLatinFace[o.latinFace].Add(o);
}

std::string EvalReport::Table() const {
  std::ostringstream t;
  t << "| cards | photos | read | fields right | all fields | name, mobile, e-mail, company";
  for (int f = 0; f < kEvalFieldCount; ++f) t << " | " << kNames[f];
  // Six leading columns, which must agree with the header above and with the label and five
  // figures that row writes.
  t << " |\n|---|---|---|---|---|---";
  for (int f = 0; f < kEvalFieldCount; ++f) t << "|---";
  t << "|\n";
  auto row = [&](const std::string& label, const Tally& k) {
    t << "| " << label << " | " << k.cards << " | " << k.recognised << " | " << PercentText(k.fieldsRight, k.fieldsPresent)
      << " | " << PercentText(k.allRight, k.cards) << " | " << PercentText(k.coreRight, k.cards);
    for (int f = 0; f < kEvalFieldCount; ++f) t << " | " << PercentText(k.right[f], k.present[f]);
    t << " |\n";
  };
  row("all", overall);
  // The map is ordered by key, so face rows come out sorted by label.
  for (const auto& [face, k] : byCjkFace) {
    if (!face.empty()) row("Chinese face " + face, k);
  }
  for (const auto& [face, k] : byLatinFace) row("Latin face " + face, k);
  // Characters right, over all cards.
  int allPresent = 0, allRight = 0;
  for (int f = 0; f < kEvalFieldCount; ++f) {
    allPresent += overall.charsPresent[f];
    allRight += overall.charsRight[f];
  }
  t << "\n| characters right | all fields";
  for (int f = 0; f < kEvalFieldCount; ++f) t << " | " << kNames[f];
  t << " |\n|---|---";
  for (int f = 0; f < kEvalFieldCount; ++f) t << "|---";
  t << "|\n| all | " << PercentText(allRight, allPresent);
  for (int f = 0; f < kEvalFieldCount; ++f) t << " | " << PercentText(overall.charsRight[f], overall.charsPresent[f]);
  t << " |\n";
  return t.str();
}

std::string OutcomeLine(const CardOutcome& o) {
  nlohmann::json j;
  j["seed"] = o.seed;
  j["cjk"] = o.cjkFace;
  j["latin"] = o.latinFace;
  j["status"] = o.status;
  std::string present, right;
  for (int f = 0; f < kEvalFieldCount; ++f) {
    // One character per field in EvalField order: a card with only a name and a mobile gives
    // "10010000000".
    present += o.present[f] ? '1' : '0';
    right += o.right[f] ? '1' : '0';
  }
  j["present"] = present;
  j["right"] = right;
  j["misses"] = o.misses;
  j["charsPresent"] = std::vector<int>(o.charsPresent, o.charsPresent + kEvalFieldCount);
  j["charsRight"] = std::vector<int>(o.charsRight, o.charsRight + kEvalFieldCount);
  // Without an indent, dump writes no line breaks and escapes those inside strings, so an outcome
  // stays on one line for a reader that splits by lines.
  return j.dump();
}

// On false, *o may already be partly overwritten, so callers must use it only after true.
bool ParseOutcomeLine(const std::string& line, CardOutcome* o) {
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    o->seed = j.at("seed").get<uint32_t>();
    o->cjkFace = j.at("cjk").get<std::string>();
    o->latinFace = j.at("latin").get<std::string>();
    o->status = j.at("status").get<int>();
    const std::string present = j.at("present").get<std::string>(), right = j.at("right").get<std::string>();
    // Checked before the loop below indexes both strings up to kEvalFieldCount.
    if (present.size() != kEvalFieldCount || right.size() != kEvalFieldCount) return false;
    for (int f = 0; f < kEvalFieldCount; ++f) {
      o->present[f] = present[f] == '1';
      o->right[f] = right[f] == '1';
    }
    o->misses = j.at("misses").get<std::vector<std::string>>();
    const std::vector<int> charsPresent = j.at("charsPresent").get<std::vector<int>>();
    const std::vector<int> charsRight = j.at("charsRight").get<std::vector<int>>();
    // The copies go into fixed arrays, so a list of another length must be refused first.
    if (charsPresent.size() != kEvalFieldCount || charsRight.size() != kEvalFieldCount) return false;
    std::copy(charsPresent.begin(), charsPresent.end(), o->charsPresent);
    std::copy(charsRight.begin(), charsRight.end(), o->charsRight);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

}  // namespace cardeval
