/*
 * Turns marked-up text into styled runs, groups them into lines at each newline, then measures or
 * draws those lines. Measuring and drawing both go through ParseRichText and SplitLines, so a
 * measured size matches what is drawn. Nothing parsed is kept: each measurement or draw starts
 * again from the text. Lines are never wrapped to a width.
 */
#include "platform/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::ui {

namespace {

struct Style {
  FontRef font;
  Color color;
};

// Reads `name=value` attributes of a font tag; false when something is off.
bool ApplyFontTag(const std::string& attrs, Style* style) {
  // Each turn reads one pair and leaves `end` just past its value. In `size=10 color=red` the
  // first value is "10" and `end` is 7, the space that the next turn skips.
  size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && attrs[i] == ' ') ++i;
    if (i >= attrs.size()) break;
    size_t eq = attrs.find('=', i);
    if (eq == std::string::npos) return false;
    std::string name = attrs.substr(i, eq - i);
    size_t v = eq + 1, end;
    std::string value;
    if (v < attrs.size() && (attrs[v] == '"' || attrs[v] == '\'')) {
      end = attrs.find(attrs[v], v + 1);
      if (end == std::string::npos) return false;
      value = attrs.substr(v + 1, end - v - 1);
      ++end;
    } else {
      end = attrs.find(' ', v);
      if (end == std::string::npos) end = attrs.size();
      value = attrs.substr(v, end - v);
    }
    if (name == "size") {
      char* stop = nullptr;
      double size = std::strtod(value.c_str(), &stop);
      // Rejects a value with no number, trailing characters such as "12pt", zero, negatives, NaN
      // (hence the negated test) and sizes above 500.
      if (stop == value.c_str() || *stop || !(size > 0) || size > 500) return false;
      style->font = style->font->withSize(size);
    } else if (name == "color") {
      bool ok = false;
      Color c = ColorFromHex(value, &ok);
      if (!ok) c = NamedColor(value, &ok);
      if (!ok) return false;
      style->color = c;
    } else {
      return false;
    }
    i = end;
  }
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const FontRef& font, const Color& color) {
  std::vector<TextRun> runs;
  // The bottom entry is the base style. It is never popped, so stack.back() always exists.
  std::vector<Style> stack{{font ? font : Font::SystemFont(17), color}};
  std::string pending;
  // Must run before the stack changes, because pending text takes the style on top at that moment.
  auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({pending, stack.back().font, stack.back().color});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        // A copy, so a font tag that fails after changing one attribute leaves the stack as it
        // was.
        Style next = stack.back();
        bool handled = false;
        // Either closing tag pops the latest style, whichever tag opened it. With only the base
        // style left, the tag shows as text.
        if ((tag == "/font" || tag == "/b") && stack.size() > 1) {
          flush();
          stack.pop_back();
          handled = true;
        } else if (tag == "b") {
          flush();
          next.font = Font::BoldSystemFont(next.font->pointSize());
          stack.push_back(next);
          handled = true;
        } else if (tag.rfind("font ", 0) == 0 && ApplyFontTag(tag.substr(5), &next)) {
          flush();
          stack.push_back(next);
          handled = true;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, so a real tag after a stray "<" is still found: in "1 < 2
    // <b>x</b>" the first "<" becomes text and the bold still applies.
    pending += text[i++];
  }
  flush();
  return runs;
}

std::string PlainRichText(const std::string& text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Font::SystemFont(17), BlackColor())) out += r.text;
  return out;
}

namespace {

// Line height is ascender - descender, with descender zero or below.
struct RichLine {
  std::vector<TextRun> runs;
  double width = 0, ascender = 0, descender = 0;
};

std::vector<RichLine> SplitLines(const std::vector<TextRun>& runs, const FontRef& font) {
  // Starting with one line means that empty input still yields a line, and a trailing newline
  // yields a blank last one.
  std::vector<RichLine> lines(1);
  auto finish = [&](RichLine& l) {
    // A blank line takes the base font's metrics, otherwise it would have no height.
    if (l.runs.empty()) l.ascender = font->ascender(), l.descender = font->descender();
  };
  for (const TextRun& run : runs) {
    size_t start = 0;
    while (true) {
      size_t nl = run.text.find('\n', start);
      std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!part.empty()) {
        RichLine& l = lines.back();
        l.runs.push_back({part, run.font, run.color});
        l.width += TextWidth(part, run.font);
        l.ascender = std::max(l.ascender, run.font->ascender());
        l.descender = std::min(l.descender, run.font->descender());
      }
      if (nl == std::string::npos) break;
      finish(lines.back());
      lines.emplace_back();
      start = nl + 1;
    }
  }
  finish(lines.back());
  return lines;
}

}  // namespace

Size MeasureRichText(const std::string& text, const FontRef& font) {
  if (text.empty()) return {0, 0};
  auto lines = SplitLines(ParseRichText(text, font, BlackColor()), font);
  double w = 0, h = 0;
  for (const auto& l : lines) w = std::max(w, l.width), h += l.ascender - l.descender;
  // The small subtraction stops rounding noise such as 40.0000000001 from becoming 41.
  return {std::ceil(w - 1e-9), std::ceil(h - 1e-9)};
}

void DrawRichText(BitmapContext& ctx, const std::string& text, const Rect& rect, const FontRef& font, const Color& color,
                  TextAlignment alignment) {
  auto lines = SplitLines(ParseRichText(text, font, color), font);
  double total = 0;
  for (const auto& l : lines) total += l.ascender - l.descender;
  // Text taller than `rect` starts above its top edge, since the difference turns negative.
  double y = rect.origin.y + (rect.size.height - total) / 2;
  for (const auto& l : lines) {
    double x = rect.origin.x;
    if (alignment == TextAlignment::kCenter) x += (rect.size.width - l.width) / 2;
    if (alignment == TextAlignment::kRight) x += rect.size.width - l.width;
    // With y = 12 and ascenders 16 and 10, the baseline is 28 and the runs are drawn from 12 and
    // 18.
    double baseline = y + l.ascender;
    for (const TextRun& run : l.runs) {
      // Each run sits on the shared baseline.
      DrawTextAtPoint(ctx, run.text, {x, baseline - run.font->ascender()}, run.font, run.color);
      x += TextWidth(run.text, run.font);
    }
    y += l.ascender - l.descender;
  }
}

Size RichTextLabel::sizeThatFits(const Size& /*size*/) const {
  Size s = MeasureRichText(text(), font());
  EdgeInsets in = textInsets();
  return {s.width + in.left + in.right, s.height + in.top + in.bottom};
}

void RichTextLabel::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  if (text().empty()) return;
  Color color = isHighlighted() ? highlightedTextColor() : textColor();
  // Dimming, like highlighting, changes only the base colour; runs with their own color attribute
  // keep it.
  if (!isEnabled()) color = color.withAlpha(color.alpha * 0.44);
  DrawRichText(ctx, text(), InsetRect(bounds(), textInsets()), font(), color, textAlignment());
}

}  // namespace platform::ui
