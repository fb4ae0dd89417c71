// Fonts: faces from the machine's font files (FreeType), by platform name.
//
//   system and bold system fonts     Noto Sans CJK SC Regular / Bold
//   italic system font               Noto Sans CJK SC Regular, slanted
//   "Helvetica", "Helvetica-Bold",   Liberation Sans Regular / Bold /
//   "Helvetica-BoldOblique"...       Bold Italic, Noto Sans CJK SC for
//                                    characters Liberation lacks
//   "STHeitiSC-Medium", "STHeitiSC-Light"  Noto Sans CJK SC Regular
//   any other name                   the system font, and one debug line
//
// Sizes are in points; metrics scale from the faces' design units, so they
// do not depend on the drawing scale. Glyph outlines come in points, y down,
// origin on the baseline. Thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/path.h"

namespace platform {

class Font;
using FontRef = std::shared_ptr<const Font>;

class Font {
 public:
  static FontRef SystemFont(double pointSize);
  static FontRef BoldSystemFont(double pointSize);
  static FontRef ItalicSystemFont(double pointSize);
  // The font of a platform name; see above.
  static FontRef Named(const std::string& name, double pointSize);
  // The same face at another size.
  FontRef withSize(double pointSize) const;

  const std::string& fontName() const { return name_; }
  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }

  double ascender() const;   // above the baseline, positive
  double descender() const;  // below the baseline, negative
  double lineHeight() const;  // ascender - descender
  double capHeight() const;

  // The advance of one character (a code point); characters no face has get
  // the missing-glyph advance.
  double advance(char32_t c) const;
  // The outline of one character placed with its origin at `origin`
  // (points, y down), appended to `path`.
  void appendGlyph(char32_t c, const Point& origin, Path* path) const;

  enum class Family { kCjkSans, kLatinSans };
  Font(Family family, bool bold, bool italic, double size, std::string name);

 private:
  Family family_;
  bool bold_;
  bool italic_;
  double size_;
  std::string name_;
};

}  // namespace platform
