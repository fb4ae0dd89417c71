// Fonts of the glyph training data.
//
// A font is named by its file, optionally followed by "#N" for face N of a
// collection (.ttc). Without "#N" the Simplified Chinese face of a collection
// is taken (family name ending in " SC" or " CN"), else face 0.
//
// WenQuanYi Micro Hei is held out: it is never trained on, and the model
// report measures recognition on it.
#pragma once

#include <string>
#include <vector>

namespace modelgen {

// The held-out font (never in the training lists).
std::string GlyphHeldOutFont();
// Training fonts with Chinese glyphs (Noto Sans/Serif CJK SC regular and bold,
// WenQuanYi Zen Hei, AR PL UMing, AR PL UKai); they draw Latin glyphs too.
std::vector<std::string> GlyphCjkFonts();
// Training fonts for Latin letters, digits and punctuation only.
std::vector<std::string> GlyphLatinFonts();

}  // namespace modelgen
