// Colours: straight-alpha RGBA in 0..1, optionally a pattern image that tiles
// from the origin of the view or layer it fills.
#pragma once

#include <string>
#include <utility>

#include "platform/foundation/image.h"

namespace platform {

struct Color {
  Color() = default;
  Color(double r, double g, double b, double a = 1, ImageRef patternImage = nullptr)
      : red(r), green(g), blue(b), alpha(a), pattern(std::move(patternImage)) {}

  double red = 0, green = 0, blue = 0, alpha = 1;
  ImageRef pattern;  // when set, fills tile this image (alpha scales it)
  bool operator==(const Color&) const = default;

  bool isClear() const { return alpha <= 0; }
  // The same colour with another alpha.
  Color withAlpha(double a) const {
    Color c = *this;
    c.alpha = a;
    return c;
  }
};

inline Color MakeColor(double r, double g, double b, double a = 1) { return {r, g, b, a, nullptr}; }
inline Color MakeWhite(double white, double a = 1) { return {white, white, white, a, nullptr}; }
// A colour that tiles `image` (nullptr gives clear).
Color PatternColor(ImageRef image);

inline Color BlackColor() { return {0, 0, 0, 1, nullptr}; }
inline Color WhiteColor() { return {1, 1, 1, 1, nullptr}; }
inline Color ClearColor() { return {0, 0, 0, 0, nullptr}; }
Color DarkGrayColor();   // white 1/3
Color LightGrayColor();  // white 2/3
Color GrayColor();       // white 0.5
Color RedColor();
Color GreenColor();
Color BlueColor();
Color YellowColor();
Color OrangeColor();
Color CyanColor();
Color MagentaColor();
Color PurpleColor();
Color BrownColor();

// A named colour ("red", "lightGray", "clear"...); nullopt-like clear colour
// and *found = false for an unknown name.
Color NamedColor(const std::string& name, bool* found = nullptr);

// "#RRGGBB" or "#RRGGBBAA"; *ok = false (and black) for anything else.
Color ColorFromHex(const std::string& hex, bool* ok = nullptr);

}  // namespace platform
