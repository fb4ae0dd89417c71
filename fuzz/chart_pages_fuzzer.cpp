// Statistics replies through the chart page builder (ReadStatisticPoints,
// the line and pie pages). Input: the reply text.
//
// Besides "never crash": whatever the reply holds, the axis text is a comma-
// separated list of single-quoted script strings that nothing in them can
// end early (no bare quote, line terminator, control character, "<", ">" or
// "&"), the data texts are plain numbers, and the pie pairs are
// [literal,number]; the parts of the template around them are untouched.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/service/chart_pages.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Reads one single-quoted literal at `at`; false when it could end early or
// never closes.
bool ReadLiteral(std::string_view s, size_t* at) {
  if (*at >= s.size() || s[*at] != '\'') return false;
  for (size_t i = *at + 1; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      if (++i >= s.size()) return false;
      continue;
    }
    if (c == '\'') {
      *at = i + 1;
      return true;
    }
    if (c < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '&') return false;
    if (s.substr(i, 3) == "\xE2\x80\xA8" || s.substr(i, 3) == "\xE2\x80\xA9") return false;
  }
  return false;
}

// Reads one number at `at` (JSON number characters only).
bool ReadNumber(std::string_view s, size_t* at) {
  size_t start = *at;
  while (*at < s.size() && std::string_view("0123456789-+.eE").find(s[*at]) != std::string_view::npos) ++*at;
  return *at > start;
}

// `s` is a comma-separated list of what `item` reads.
template <class Item>
bool IsList(std::string_view s, Item item) {
  size_t at = 0;
  while (at < s.size()) {
    if (!item(s, &at)) return false;
    if (at == s.size()) return true;
    if (s[at++] != ',') return false;
  }
  return true;
}

// The text between `open` and `close` of `page`, which must be its only
// opening and end it.
std::string_view Between(std::string_view page, std::string_view open, std::string_view close) {
  Check(page.substr(0, open.size()) == open);
  Check(page.size() >= open.size() + close.size() && page.substr(page.size() - close.size()) == close);
  return page.substr(open.size(), page.size() - open.size() - close.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);

  const std::string axis = app::BuildLinePage("X[##xAxis##]X", reply, {320, 400});
  Check(IsList(Between(axis, "X[", "]X"), ReadLiteral));
  const std::string values = app::BuildLinePage("D[##data##]D", reply, {320, 400});
  Check(IsList(Between(values, "D[", "]D"), ReadNumber));

  const std::string pie = app::BuildPiePage("P[##data##]P", reply, 320);
  Check(IsList(Between(pie, "P[", "]P"), [](std::string_view s, size_t* at) {
    if (*at >= s.size() || s[(*at)++] != '[') return false;
    if (!ReadLiteral(s, at) || *at >= s.size() || s[(*at)++] != ',') return false;
    if (!ReadNumber(s, at) || *at >= s.size() || s[(*at)++] != ']') return false;
    return true;
  }));
  return 0;
}
