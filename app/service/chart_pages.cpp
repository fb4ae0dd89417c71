/*
 * Turns a reply into chart points, writes them as script text into an HTML template and loads the
 * result into a web view. loadLinePage and loadPiePage drive the path: they read the template,
 * have the page built from the parsed points and the view's current size, and pass it on with the
 * template's address. Bad input does not stop a page from being built: an unusable reply gives a
 * chart without points, and an unusable element gives a default point. Only an unreadable template
 * leads to an empty page.
 */
#include "app/service/chart_pages.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/foundation/bundle.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/json.h"
#include "platform/ui/web_view.h"

namespace app {

namespace {

using nlohmann::json;

// The shortest decimal text that reads back as the same number.
std::string NumberText(const json& value) {
  // Must come before the signed test, which is also true for unsigned numbers:
  // 18446744073709551615 does not fit into int64_t.
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  char buffer[64];
  // The shortest form may have an exponent: 100000.0 is written as 1e+05, which a script reads as
  // the same number. 64 characters are ample for any double in this form.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
  return std::string(buffer, result.ptr);
}

StatisticPoint ReadPoint(const json& element) {
  // The defaults make every early return usable. An empty value would leave a hole between two
  // commas in the script data.
  StatisticPoint point{"", "0"};
  if (!element.is_object()) return point;
  auto time = element.find("time");
  if (time != element.end()) {
    if (time->is_string()) {
      point.time = time->get<std::string>();
    } else if (time->is_number()) {
      point.time = NumberText(*time);
    }
  }
  auto value = element.find("value");
  // Values are written into the script without quotes, so only a real JSON number is accepted; the
  // text "12" counts as 0.
  if (value != element.end() && value->is_number()) point.value = NumberText(*value);
  return point;
}

void AppendUnicodeEscape(std::string& out, unsigned code) {
  // Room for a backslash, the u, four digits and the closing zero, seven characters in all. The
  // callers pass nothing above 0x2029, so four digits are enough.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", code);
  out += escape;
}

template <class Piece>
std::string Join(const std::vector<StatisticPoint>& points, Piece piece) {
  std::string out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i) out += ',';
    out += piece(points[i]);
  }
  return out;
}

}  // namespace

std::vector<StatisticPoint> ReadStatisticPoints(const std::string& replyText) {
  std::vector<StatisticPoint> points;
  std::optional<json> reply = platform::ParseJson(replyText);
  if (!reply || !reply->is_array()) return points;
  // A malformed element still adds a point, so the number and order of points match the reply.
  for (const json& element : *reply) points.push_back(ReadPoint(element));
  return points;
}

std::string ScriptStringLiteral(std::string_view text) {
  std::string out = "'";
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\'': out += "\\'"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '<': case '>': case '&': AppendUnicodeEscape(out, c); continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      AppendUnicodeEscape(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // For these characters the second byte equals the code: U+0085 is stored as C2 85. The
      // increment skips that byte, so it is not written a second time.
      AppendUnicodeEscape(out, static_cast<unsigned char>(text[++i]));  // C1 control (U+0080..U+009F)
    } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      // Both are stored as E2 80 followed by A8 or A9, and older script engines end a line at them
      // even inside a string. A sequence cut short at the end of the text fails the length test
      // and is copied as it is.
      AppendUnicodeEscape(out, text[i + 2] == '\xA8' ? 0x2028 : 0x2029);  // line and paragraph separators
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\'';
  return out;
}

std::string SizeText(double points) {
  char buffer[64];
  // to_chars ignores the locale, so the decimal point is a dot everywhere. A number too long for
  // the buffer gives the zero text instead of a cut one.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return "0.000000";
  return std::string(buffer, result.ptr);
}

std::string FillPlaceholders(std::string_view templateText, const Placeholders& placeholders) {
  std::string out;
  size_t i = 0;
  while (i < templateText.size()) {
    const std::pair<std::string, std::string>* match = nullptr;
    for (const auto& p : placeholders) {
      // An empty name would match everywhere without moving `i`, and the loop would not end. The
      // first match in list order wins, so a name that begins with another name must be listed
      // before it.
      if (!p.first.empty() && templateText.substr(i, p.first.size()) == p.first) {
        match = &p;
        break;
      }
    }
    if (match) {
      out += match->second;
      i += match->first.size();
    } else {
      out += templateText[i++];
    }
  }
  return out;
}

// Labels and values go into two separate lists that belong together by position. Points ("05", 3)
// and ("06", 4) give '05','06' for the axis and 3,4 for the data.
std::string BuildLinePage(std::string_view templateText, const std::string& replyText, const platform::Size& size) {
  std::vector<StatisticPoint> points = ReadStatisticPoints(replyText);
  return FillPlaceholders(templateText, {
      {"##title##", ""},
      {"##width##", SizeText(size.width)},
      {"##height##", SizeText(size.height)},
      {"##xAxis##", Join(points, [](const StatisticPoint& p) { return ScriptStringLiteral(p.time); })},
      {"##data##", Join(points, [](const StatisticPoint& p) { return p.value; })},
      {"##dataLabel##", "名片数量"},
      {"##yAxisTitle##", ""},
  });
}

std::string BuildPiePage(std::string_view templateText, const std::string& replyText, double width) {
  std::vector<StatisticPoint> points = ReadStatisticPoints(replyText);
  // Each slice is a pair of label and number, with the number repeated in the label: the point
  // ("IT", 12) becomes ['IT 12',12].
  std::string data = Join(points, [](const StatisticPoint& p) {
    return "[" + ScriptStringLiteral(p.time + " " + p.value) + "," + p.value + "]";
  });
  return FillPlaceholders(templateText, {
      {"##title##", ""},
      {"##minWidth##", "310"},
      {"##maxWidth##", SizeText(width)},
      {"##height##", "300"},
      {"##data##", data},
      {"##dataLabel##", "hello test"},
  });
}

ChartTemplate ReadChartTemplate(const std::string& name) {
  ChartTemplate result;
  auto bundle = platform::Bundle::mainBundle();
  auto path = bundle ? bundle->pathForResource(name, "html", "charts") : std::nullopt;
  if (!path) return result;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return result;
  std::ostringstream text;
  text << in.rdbuf();
  // `ok` is set only after this check, so a read that breaks off does not pass as a complete
  // template.
  if (in.bad()) return result;
  result.ok = true;
  result.text = text.str();
  result.baseURL = platform::ui::FileURLForPath(std::filesystem::absolute(*path).lexically_normal());
  return result;
}

void loadLinePage(const std::string& replyText, platform::ui::WebView& webView) {
  platform::DebugLog(replyText);
  ChartTemplate lines = ReadChartTemplate("Lines");
  // Loading an empty page replaces the previous chart, which would otherwise stay on screen as if
  // it belonged to the new reply.
  if (!lines.ok) return webView.loadHTMLString("", "");
  // The size is fixed into the page at this moment, so a later change of the view's size shows
  // only after another load.
  webView.loadHTMLString(BuildLinePage(lines.text, replyText, webView.bounds().size), lines.baseURL);
}

void loadPiePage(const std::string& replyText, platform::ui::WebView& webView) {
  platform::DebugLog(replyText);
  ChartTemplate pie = ReadChartTemplate("Pie");
  if (!pie.ok) return webView.loadHTMLString("", "");
  // Only the width is taken from the view; the pie page has a fixed height.
  std::string page = BuildPiePage(pie.text, replyText, webView.bounds().size.width);
  platform::DebugLog(page);
  webView.loadHTMLString(page, pie.baseURL);
}

}  // namespace app
