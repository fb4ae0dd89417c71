/*
 * Builds colours from fixed components, from an image and from text. NamedColor looks up one of
 * the factory functions and calls it, while ColorFromHex decodes pairs of hex digits into
 * components. Both text forms return a usable fallback colour on bad input, so the optional flag
 * is what tells failure from a real colour.
 */
#include "platform/foundation/color.h"

#include <cctype>
#include <map>
#include <string>

namespace platform {

Color PatternColor(ImageRef image) {
  if (!image) return ClearColor();
  Color c = WhiteColor();
  c.pattern = std::move(image);
  return c;
}

Color DarkGrayColor() { return MakeWhite(1.0 / 3); }
Color LightGrayColor() { return MakeWhite(2.0 / 3); }
Color GrayColor() { return MakeWhite(0.5); }
Color RedColor() { return MakeColor(1, 0, 0); }
Color GreenColor() { return MakeColor(0, 1, 0); }
Color BlueColor() { return MakeColor(0, 0, 1); }
Color YellowColor() { return MakeColor(1, 1, 0); }
Color OrangeColor() { return MakeColor(1, 0.5, 0); }
Color CyanColor() { return MakeColor(0, 1, 1); }
Color MagentaColor() { return MakeColor(1, 0, 1); }
Color PurpleColor() { return MakeColor(0.5, 0, 0.5); }
Color BrownColor() { return MakeColor(0.6, 0.4, 0.2); }

Color NamedColor(const std::string& name, bool* found) {
  // Holds functions rather than colours, so the chosen colour is made at lookup. Matching is
  // case-sensitive.
  static const std::map<std::string, Color (*)()> kNames = {
      {"black", BlackColor},   {"white", WhiteColor},         {"clear", ClearColor},
      {"darkGray", DarkGrayColor}, {"lightGray", LightGrayColor}, {"gray", GrayColor},
      {"red", RedColor},       {"green", GreenColor},         {"blue", BlueColor},
      {"yellow", YellowColor}, {"orange", OrangeColor},       {"cyan", CyanColor},
      {"magenta", MagentaColor}, {"purple", PurpleColor},     {"brown", BrownColor},
  };
  auto it = kNames.find(name);
  // "clear" and an unknown name return the same colour; only this flag differs.
  if (found) *found = it != kNames.end();
  return it == kNames.end() ? ClearColor() : it->second();
}

Color ColorFromHex(const std::string& hex, bool* ok) {
  auto fail = [&] {
    if (ok) *ok = false;
    return BlackColor();
  };
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return fail();
  // Alpha starts at 255, so the seven-character form is opaque. "#FF8000" gives 255, 128, 0, 255,
  // that is 1, about 0.502, 0 and 1.
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
    if (!std::isxdigit(static_cast<unsigned char>(hex[i])) || !std::isxdigit(static_cast<unsigned char>(hex[i + 1])))
      return fail();
    v[k] = std::stoi(hex.substr(i, 2), nullptr, 16);
  }
  if (ok) *ok = true;
  return MakeColor(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0);
}

}  // namespace platform
