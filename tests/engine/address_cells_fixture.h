// Address lines for the tests of the spelling repairs: a decoded e-mail or
// web line of scripted cells whose classifier readings a test writes out,
// and a record of name and company slots to spell from.
//
// Cells are 10 columns wide, one column apart; cell k's ink fills rows 2 ..
// 2 + k of its columns, so that the scripted classifier tells the cell by
// the ink of the strip's first column: a strip of 10 columns is one cell,
// one of 21 the cell and the next read together.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_user_name.h"
#include "tests/engine/field_line_fixture.h"

namespace testsupport {

// A record whose name slots (code 0) hold names (slot 0 the first, slots 1
// and 2 empty, the others from slot 3 on) and a company slot (code 10) the
// company when it is not empty.
inline std::unique_ptr<engine::RecognitionResult> NameCompanyRecord(const std::vector<std::u16string>& names,
                                                                   const std::u16string& company = u"") {
  auto r = std::make_unique<engine::RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  engine::ClearRecognitionResult(r.get());
  r->count = 3;
  auto put = [&](int slot, const std::u16string& text, int code) {
    for (size_t k = 0; k < text.size(); ++k) r->text[slot][k] = text[k];
    r->FieldCode[slot] = code;
  };
  for (size_t i = 0; i < names.size(); ++i) put(i == 0 ? 0 : r->count++, names[i], engine::kHintName);
  if (!company.empty()) put(r->count++, company, engine::kHintCompany);
  return r;
}

// The decoded path of a line and its cells' further readings.
struct ScriptedLine {
  std::u16string read;                // the decoded path, one cell a unit
  std::vector<std::string> readings;  // per cell: further readings "i80 e120" (code, distance behind)
  std::vector<std::string> pairs;     // per cell: readings of it and the next together, "w" or "w 0 m40"
};

// The readings of a cell read first as first, then as text lists them.
inline std::vector<std::pair<char16_t, int>> ParseReadings(char16_t first, const std::string& text) {
  std::vector<std::pair<char16_t, int>> out{{first, 300}};
  for (size_t k = 0; k < text.size();) {
    const char16_t code = static_cast<char16_t>(text[k]);
    size_t end = text.find(' ', k);
    if (end == std::string::npos) end = text.size();
    out.push_back({code, 300 + std::stoi(text.substr(k + 1, end - k - 1))});
    k = end + 1;
  }
  return out;
}

// The line decoded, with the scripted classifier answering by line's
// readings (a pair without readings reads '#'). Reset Script() when done.
inline std::unique_ptr<LineFixture> ScriptedAddressLine(const ScriptedLine& line, int field) {
  const int n = static_cast<int>(line.read.size());
  const int rows = n + 6;
  LineImage image(rows, 11 * n + 2);
  std::vector<FirstPassChar> chars;
  for (int k = 0; k < n; ++k) {
    image.Fill(11 * k, 2, 11 * k + 9, 2 + k);
    chars.push_back({line.read[k], 11 * k, 0, 10, rows, 80});
  }
  auto f = DecodedLine(std::move(image), chars, field);
  Script() = [line, n, rows](const uint8_t* pixels, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    int ink = 0;
    for (int r = 0; r < rows; ++r) ink += pixels[static_cast<size_t>(r) * width] == 0 ? 1 : 0;
    const int k = ink - 1;
    if (k < 0 || k >= n) return 0;
    if (width == 21) {
      const std::string pair = k < static_cast<int>(line.pairs.size()) ? line.pairs[k] : "";
      if (pair.empty()) return Answer({{u'#', 300}}, codes, scores, maxCount);
      return Answer(ParseReadings(static_cast<char16_t>(pair[0]), pair.substr(std::min<size_t>(2, pair.size()))),
                    codes, scores, maxCount);
    }
    const std::string more = k < static_cast<int>(line.readings.size()) ? line.readings[k] : "";
    return Answer(ParseReadings(line.read[k], more), codes, scores, maxCount);
  };
  return f;
}

// A repair by the card holder's name run on line decoded as a line of field:
// mend gets the context and the name words of a record of names
// (CardNameWordsOf) and its count goes to *changed; *scores (when not null)
// receives the path's distances after. Returns the path's text after.
template <typename Mend>
std::u16string MendByNameWords(const ScriptedLine& line, int field, const std::vector<std::u16string>& names,
                               Mend mend, int* changed, std::vector<int>* scores = nullptr) {
  auto f = ScriptedAddressLine(line, field);
  engine::CardNameWords words;
  const auto r = NameCompanyRecord(names);
  engine::CardNameWordsOf(r.get(), &words);
  *changed = mend(f->ctx.get(), &words);
  Script() = nullptr;
  if (scores != nullptr) {
    scores->clear();
    for (uint64_t k = 0; k < f->ctx->path.count; ++k) scores->push_back(f->ctx->path.items[k].score);
  }
  return PathText(f->ctx.get());
}

}  // namespace testsupport
