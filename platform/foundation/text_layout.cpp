// Text layout.
//
//   TextWidth, LayoutText, MeasureText, SizeWithFont
//   DrawText, DrawTextAtPoint, DrawTextLayout
//
// Notes:
//  1. Break opportunities come from ICU's line break iterator; text is held
//     as code points with their UTF-16 offsets to map ICU's positions.
//  2. Lines are filled greedily; spaces at a line's end hang past its width.
#include "platform/foundation/text_layout.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "platform/foundation/path.h"

namespace platform {

namespace {

// Turns UTF-8 text into measured lines and fills their glyph outlines. Text is decoded to code
// points, split at "\n" and, when a width is set, broken into index ranges using summed font
// advances; the kept ranges become UTF-8 lines with widths, the last one possibly shortened with
// an ellipsis. Measuring and drawing go through the same layout step, so both see the same breaks
// for the same limits. The break iterator is the one piece of state shared between calls, behind a
// mutex.
std::u32string ToUtf32(const std::string& utf8) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  std::u32string out;
  for (int32_t i = 0; i < u.length();) {
    UChar32 c = u.char32At(i);
    out.push_back(static_cast<char32_t>(c));
    i += U16_LENGTH(c);
  }
  return out;
}

std::string ToUtf8(const std::u32string& s, size_t begin, size_t end) {
  icu::UnicodeString u;
  for (size_t i = begin; i < end && i < s.size(); ++i) u.append(static_cast<UChar32>(s[i]));
  std::string out;
  u.toUTF8String(out);
  return out;
}

// A line break does not count as a space: paragraphs are split at "\n" before their ends are
// trimmed.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Where lines may break: allowed[i] is true when a line may start at code point i.
std::vector<bool> BreakOpportunities(const std::u32string& text) {
  std::vector<bool> allowed(text.size() + 1, false);
  icu::UnicodeString u;
  // Maps a UTF-16 offset to a code point index. A code point of two units fills its second slot
  // with the next index: "a", an emoji, "b" gives 0, 1, 2, 2, 3.
  std::vector<size_t> indexOfOffset;
  for (size_t i = 0; i < text.size(); ++i) {
    int32_t before = u.length();
    u.append(static_cast<UChar32>(text[i]));
    indexOfOffset.resize(static_cast<size_t>(u.length()) + 1, i + 1);
    indexOfOffset[static_cast<size_t>(before)] = i;
  }
  indexOfOffset.resize(static_cast<size_t>(u.length()) + 1, text.size());
  indexOfOffset[static_cast<size_t>(u.length())] = text.size();
  static std::mutex mutex;  // one shared iterator
  static std::unique_ptr<icu::BreakIterator> iterator;
  // The iterator keeps its text and position between calls, so the lock must cover the whole walk
  // below, not just the creation.
  std::lock_guard<std::mutex> lock(mutex);
  if (!iterator) {
    UErrorCode status = U_ZERO_ERROR;
    iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
    if (U_FAILURE(status)) iterator.reset();
  }
  // Without ICU's iterator a line may start only after a space; creation is tried again on the
  // next call.
  if (!iterator) {
    for (size_t i = 1; i < text.size(); ++i) allowed[i] = IsSpace(text[i - 1]);
    return allowed;
  }
  iterator->setText(u);
  for (int32_t b = iterator->first(); b != icu::BreakIterator::DONE; b = iterator->next()) {
    allowed[indexOfOffset[static_cast<size_t>(b)]] = true;
  }
  return allowed;
}

// Advances by code point index, parallel to the text, so a range's width is a plain sum with no
// kerning. It holds a reference to the font, which must outlive it.
struct Measurer {
  const FontRef& font;
  std::vector<double> advances;
  Measurer(const FontRef& f, const std::u32string& text) : font(f) {
    advances.reserve(text.size());
    for (char32_t c : text) advances.push_back(c == '\n' ? 0 : f->advance(c));
  }
  double width(size_t begin, size_t end) const {
    double w = 0;
    for (size_t i = begin; i < end; ++i) w += advances[i];
    return w;
  }
};

// [begin, end) without trailing spaces.
size_t TrimEnd(const std::u32string& text, size_t begin, size_t end) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  return end;
}

// Indices count code points of the whole text, not of the paragraph.
struct Span {
  size_t begin, end;  // end excludes the break and trailing spaces
  size_t next;        // where the next line starts
};

// Greedy lines of one paragraph [begin, end).
void BreakParagraph(const std::u32string& text, const std::vector<bool>& allowed, const Measurer& m, size_t begin,
                    size_t end, double maxWidth, bool byCharacter, std::vector<Span>* out) {
  size_t start = begin;
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (begin == end) {
    out->push_back({begin, end, end});
    return;
  }
  while (start < end) {
    double w = 0;
    size_t lastBreak = start;  // best break found so far (a line start)
    size_t i = start;
    for (; i < end; ++i) {
      // A break at the line's own start is ignored, as it would give an empty line. With
      // byCharacter the break follows i, so the cut lands on the character that overflowed.
      if (i > start && (byCharacter || allowed[i])) lastBreak = i;
      w += m.advances[i];
      // Only a visible character can overflow. At 10 points a character and a width of 50, "aaa
      // bbb" stops at index 5 and cuts at 4, giving "aaa" and "bbb".
      if (w > maxWidth && !IsSpace(text[i])) break;
    }
    if (i >= end) {
      out->push_back({start, TrimEnd(text, start, end), end});
      return;
    }
    // No break in the line so far: an over-wide word, cut by character.
    size_t cut = lastBreak > start ? lastBreak : std::max(i, start + 1);
    size_t lineEnd = TrimEnd(text, start, cut);
    // A piece of nothing but spaces, such as an indent before an over-wide word, keeps them
    // instead of becoming an empty range.
    if (lineEnd == start) lineEnd = cut;
    out->push_back({start, lineEnd, cut});
    start = cut;
    while (start < end && IsSpace(text[start])) ++start;
  }
}

// The text [begin, end) shortened with "…" to fit `maxWidth`.
std::u32string Truncate(const std::u32string& text, size_t begin, size_t end, const Measurer& m, double maxWidth,
                        LineBreakMode mode) {
  const char32_t ellipsis = 0x2026;
  double ew = m.font->advance(ellipsis);
  end = TrimEnd(text, begin, end);
  if (m.width(begin, end) <= maxWidth) return text.substr(begin, end - begin);
  // This goes negative when the ellipsis alone is too wide; the loops below then take nothing and
  // the ellipsis is returned by itself. With 10-point characters and ellipsis and a width of 50,
  // room is 40 and "abcdefgh" becomes "…efgh", "ab…gh" or "abcd…" by mode.
  double room = maxWidth - ew;
  if (mode == LineBreakMode::kTruncateHead) {
    size_t s = end;
    double w = 0;
    while (s > begin && w + m.advances[s - 1] <= room) w += m.advances[--s];
    return std::u32string(1, ellipsis) + text.substr(s, end - s);
  }
  // Takes characters from the front and back in turn, and stops at the first that does not fit,
  // even if one from the other side would.
  if (mode == LineBreakMode::kTruncateMiddle) {
    size_t a = begin, b = end;
    double w = 0;
    bool front = true;
    while (a < b) {
      double add = front ? m.advances[a] : m.advances[b - 1];
      if (w + add > room) break;
      w += add;
      if (front) ++a; else --b;
      front = !front;
    }
    return text.substr(begin, a - begin) + ellipsis + text.substr(b, end - b);
  }
  size_t e = begin;
  double w = 0;
  while (e < end && w + m.advances[e] <= room) w += m.advances[e++];
  // Drops spaces before the ellipsis, so "ab " becomes "ab…".
  e = TrimEnd(text, begin, e);
  return text.substr(begin, e - begin) + ellipsis;
}

double WidthOf(const std::u32string& s, const FontRef& font) {
  double w = 0;
  for (char32_t c : s) w += c == '\n' ? 0 : font->advance(c);
  return w;
}

}  // namespace

double TextWidth(const std::string& text, const FontRef& font) {
  if (!font) return 0;
  return WidthOf(ToUtf32(text), font);
}

// Works in two passes: first collect ranges for the whole text, then turn at most maxLines of them
// into lines. Knowing the full count is what tells whether text was left over.
TextLayout LayoutText(const std::string& utf8, const FontRef& font, double maxWidth, int maxLines, LineBreakMode mode) {
  TextLayout layout;
  if (!font) return layout;
  layout.lineHeight = font->lineHeight();
  if (utf8.empty()) return layout;
  std::u32string text = ToUtf32(utf8);
  Measurer m(font, text);
  bool limited = maxWidth > 0;
  bool truncating = mode == LineBreakMode::kTruncateHead || mode == LineBreakMode::kTruncateMiddle ||
                    mode == LineBreakMode::kTruncateTail;
  std::vector<bool> allowed = limited ? BreakOpportunities(text) : std::vector<bool>();
  std::vector<Span> spans;
  size_t p = 0;
  // The bound includes text.size() so that a trailing "\n" adds an empty last line: "a\n" gives
  // two ranges.
  while (p <= text.size()) {
    size_t nl = text.find(U'\n', p);
    size_t end = nl == std::u32string::npos ? text.size() : nl;
    if (!limited) {
      spans.push_back({p, TrimEnd(text, p, end), end});
    } else if (maxLines == 1 && (truncating || mode == LineBreakMode::kClip)) {
      spans.push_back({p, end, end});  // one line: shortened below, never broken
    } else {
      BreakParagraph(text, allowed, m, p, end, maxWidth, mode == LineBreakMode::kCharWrap, &spans);
    }
    if (nl == std::u32string::npos) break;
    p = nl + 1;
  }
  size_t count = spans.size();
  bool cut = maxLines > 0 && count > static_cast<size_t>(maxLines);
  if (cut) count = static_cast<size_t>(maxLines);
  for (size_t i = 0; i < count; ++i) {
    const Span& s = spans[i];
    std::u32string line;
    bool last = i + 1 == count;
    // Shortening needs a width limit; without one, surplus lines are simply dropped.
    if (last && truncating && limited && (cut || m.width(s.begin, s.end) > maxWidth)) {
      // The rest of the text on this one line, shortened.
      size_t restEnd = cut ? spans.back().end : s.end;
      std::u32string rest;
      for (size_t k = s.begin; k < restEnd; ++k) rest.push_back(text[k] == '\n' ? U' ' : text[k]);
      // The joined text needs its own advances: its indices start at 0 and its former line breaks
      // now have a space's width.
      Measurer rm(font, rest);
      line = Truncate(rest, 0, rest.size(), rm, maxWidth, mode);
    } else {
      line = text.substr(s.begin, s.end - s.begin);
    }
    TextLine tl;
    tl.text = ToUtf8(line, 0, line.size());
    tl.width = WidthOf(line, font);
    // Only the reported width is capped; the text stays whole. A 120-point line in a 100-point
    // rect counts as 100, so centring or right alignment starts it at the left edge.
    if (limited && mode == LineBreakMode::kClip) tl.width = std::min(tl.width, maxWidth);
    layout.size.width = std::max(layout.size.width, tl.width);
    layout.lines.push_back(std::move(tl));
  }
  layout.size.height = layout.lineHeight * static_cast<double>(layout.lines.size());
  return layout;
}

// The limit of one line means that only the text before the first "\n" is measured.
Size MeasureText(const std::string& text, const FontRef& font) {
  if (text.empty() || !font) return {0, 0};
  TextLayout l = LayoutText(text, font, 0, 1, LineBreakMode::kClip);
  return {std::ceil(l.size.width), std::ceil(font->lineHeight())};
}

Size SizeWithFont(const std::string& text, const FontRef& font, const Size& constraint, LineBreakMode mode,
                  int maxLines) {
  if (text.empty() || !font) return {0, 0};
  int lines = maxLines;
  if (constraint.height > 0) {
    // At least one line is allowed, however low the height. The small term keeps a quotient such
    // as 2.9999999999 from losing a line: with a line height of 20, 60 gives 3 and 59 gives 2.
    int fit = std::max(1, static_cast<int>(std::floor(constraint.height / font->lineHeight() + 1e-9)));
    lines = lines > 0 ? std::min(lines, fit) : fit;
  }
  TextLayout l = LayoutText(text, font, constraint.width, lines, mode);
  // The subtraction stops rounding noise such as 40.0000000001 from becoming 41.
  return {std::ceil(l.size.width - 1e-9), std::ceil(l.size.height - 1e-9)};
}

// Collects the glyphs of the whole layout in one path and fills it once. Pens move by the same
// advances that measured the lines, so the font must be the one used for the layout. Justified and
// natural alignment draw as left.
void DrawTextLayout(BitmapContext& ctx, const TextLayout& layout, const Rect& rect, const FontRef& font,
                    const Color& color, TextAlignment alignment) {
  if (!font || color.alpha <= 0) return;
  double y = RectMinY(rect);
  Path path;
  for (const TextLine& line : layout.lines) {
    double x = RectMinX(rect);
    // With a rect 100 wide and a line of 60, centring adds 20 and right alignment 40.
    if (alignment == TextAlignment::kCenter) x += (rect.size.width - line.width) / 2;
    if (alignment == TextAlignment::kRight) x += rect.size.width - line.width;
    // y is the top of the line box; in y-down space the baseline lies below it by the ascender.
    double baseline = y + font->ascender();
    for (char32_t c : ToUtf32(line.text)) {
      font->appendGlyph(c, {x, baseline}, &path);
      x += font->advance(c);
    }
    y += layout.lineHeight;
  }
  FillPath(ctx, path, color);
}

// A rect height of zero or less still draws one line, whereas SizeWithFont takes it as unlimited.
// The returned size is not rounded.
Size DrawText(BitmapContext& ctx, const std::string& text, const Rect& rect, const FontRef& font, const Color& color,
              LineBreakMode mode, TextAlignment alignment, int maxLines) {
  if (!font || text.empty()) return {0, 0};
  int fit = std::max(1, static_cast<int>(std::floor(rect.size.height / font->lineHeight() + 1e-9)));
  int lines = maxLines > 0 ? std::min(maxLines, fit) : fit;
  TextLayout layout = LayoutText(text, font, rect.size.width, lines, mode);
  DrawTextLayout(ctx, layout, rect, font, color, alignment);
  return layout.size;
}

// No width or line limit applies, so text holding "\n" continues on further lines below the point.
void DrawTextAtPoint(BitmapContext& ctx, const std::string& text, const Point& point, const FontRef& font,
                     const Color& color) {
  if (!font || text.empty()) return;
  TextLayout layout = LayoutText(text, font, 0, 0, LineBreakMode::kClip);
  DrawTextLayout(ctx, layout, MakeRect(point.x, point.y, layout.size.width, layout.size.height), font, color,
                 TextAlignment::kLeft);
}

}  // namespace platform
