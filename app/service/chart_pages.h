// The statistics chart pages: a statistics reply of the card service (a JSON
// list of {"time", "value"} points) written as script data into the chart
// templates "Lines" and "Pie" (resources/charts/NAME.html), and the finished
// page loaded into a web view with the template's address as its base, so
// that the template finds the chart library beside it.
//
// Nothing from a reply reaches a page unescaped: every text is written as a
// single-quoted script string (ScriptStringLiteral) and every value as a
// plain decimal number; placeholders are filled in one pass, so text that
// was inserted is never searched again.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/geometry.h"

namespace platform::ui {
class WebView;
}

namespace app {

// One point of a reply: its label and its value as decimal text.
struct StatisticPoint {
  std::string time;
  std::string value;
};

// The points of a reply, in order. A reply that is not JSON or not a list
// has none. In an element: a "time" text is taken as it is, a numeric one
// as its decimal text, anything else as ""; a "value" that is a JSON
// number is its shortest decimal text (integers without a fraction),
// anything else "0". An element that is not an object is ("", "0").
std::vector<StatisticPoint> ReadStatisticPoints(const std::string& replyText);

// `text` as a script string in single quotes that can end neither the
// string nor the page's script element: backslash and both quotes
// backslash-escaped, line breaks (\n, \r, U+2028, U+2029) and every other
// control character as escapes, and "<", ">", "&" as \u003C, \u003E, \u0026.
std::string ScriptStringLiteral(std::string_view text);

// A size in points with six decimals ("320.000000").
std::string SizeText(double points);

// `templateText` with every occurrence of each placeholder replaced, in one
// pass from the start: replacement text is never searched again.
using Placeholders = std::vector<std::pair<std::string, std::string>>;
std::string FillPlaceholders(std::string_view templateText, const Placeholders& placeholders);

// The line page of a growth reply on a web view of `size`.
std::string BuildLinePage(std::string_view templateText, const std::string& replyText, const platform::Size& size);
// The pie page of a pie reply on a web view `width` wide.
std::string BuildPiePage(std::string_view templateText, const std::string& replyText, double width);

// The template NAME.html of the main bundle's charts folder and its file
// address; ok is false (and both texts empty) when it cannot be read.
struct ChartTemplate {
  bool ok = false;
  std::string text;
  std::string baseURL;
};
ChartTemplate ReadChartTemplate(const std::string& name);

// Builds the page of the reply from the template "Lines" / "Pie" and the
// web view's current size, and loads it into the web view with the
// template's address as base. The reply is logged; so is the pie page. A
// template that cannot be read gives an empty page.
void loadLinePage(const std::string& replyText, platform::ui::WebView& webView);
void loadPiePage(const std::string& replyText, platform::ui::WebView& webView);

}  // namespace app
