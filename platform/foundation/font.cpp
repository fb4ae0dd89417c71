// Fonts over FreeType faces.
//
// Notes:
//  1. A face is opened once per file and kept; glyph outlines are read in
//     design units and cached per face and glyph, so drawing at any scale or
//     transform gives the same shapes.
//  2. FreeType faces are not thread-safe: every use holds one lock.
//  3. The italic system font is the regular face sheared by 0.2.
#include "platform/foundation/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/foundation/debug_log.h"

namespace platform {

namespace {

// Turns characters into advances, metrics and outlines by way of one shared FreeType library. A
// Font holds only its family, style, size and name; each query takes the library's lock, builds a
// list of candidate faces with FacesFor, picks one with Find, and reads the glyph through the
// per-face cache in Glyph. Results stay in design units until the last step, where they are
// divided by the face's units per em and multiplied by the point size. The lock is not recursive,
// so the helpers that require it must be called with it held and must not take it again.
constexpr double kItalicShear = 0.2;

struct FaceFile {
  const char* path;
  // Null skips the search through the file and takes face 0.
  const char* family;  // the face's family name inside a collection
};

// Font files, in order of preference.
const FaceFile kCjkRegular = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"};
const FaceFile kCjkBold = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"};
const FaceFile kLatinRegular = {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", nullptr};
const FaceFile kLatinBold = {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", nullptr};
const FaceFile kLatinBoldItalic = {"/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf", nullptr};
const FaceFile kLatinItalic = {"/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf", nullptr};

// One glyph's outline in design units (y up) and its advance.
struct GlyphData {
  Path outline;
  double advance = 0;
};

struct Face {
  FT_Face face = nullptr;
  double unitsPerEm = 1000;
  // Entries are added on first use and not removed here. Map nodes do not move on insertion, so a
  // reference returned by Glyph survives later additions.
  std::map<FT_UInt, GlyphData> glyphs;
};

struct Library {
  std::mutex mutex;
  FT_Library ft = nullptr;
  std::map<std::string, std::unique_ptr<Face>> faces;  // by path
  // Unknown names already logged, so that each is reported once however often it is asked for.
  std::set<std::string> reportedNames;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// REQUIRES: the lock is held. nullptr when the file is missing.
Face* OpenFace(const FaceFile& file) {
  Library& lib = Lib();
  auto it = lib.faces.find(file.path);
  if (it != lib.faces.end()) return it->second.get();
  if (!lib.ft && FT_Init_FreeType(&lib.ft) != 0) return nullptr;
  auto face = std::make_unique<Face>();
  FT_Face probe = nullptr;
  if (FT_New_Face(lib.ft, file.path, 0, &probe) == 0) {
    long count = probe->num_faces;
    long chosen = 0;
    // A collection holds several faces under one path, so each is opened in turn to compare its
    // family name, then closed. If none matches, `chosen` stays 0 and the first face is used.
    if (file.family) {
      for (long i = 0; i < count; ++i) {
        FT_Face f = nullptr;
        if (FT_New_Face(lib.ft, file.path, i, &f) != 0) continue;
        bool match = f->family_name && std::string(f->family_name) == file.family;
        FT_Done_Face(f);
        if (match) {
          chosen = i;
          break;
        }
      }
    }
    // The probe is either kept as the result or released here. With a match at index 2, for
    // example, the probe for face 0 is closed and face 2 is opened in its place.
    if (chosen == 0) {
      face->face = probe;
    } else {
      FT_Done_Face(probe);
      FT_New_Face(lib.ft, file.path, chosen, &face->face);
    }
  }
  // A face that is not scalable can report 0 units per em; 1000 keeps later divisions valid.
  if (face->face) face->unitsPerEm = face->face->units_per_EM > 0 ? face->face->units_per_EM : 1000;
  Face* raw = face->face ? face.get() : nullptr;
  lib.faces[file.path] = std::move(face);
  return raw;
}

// Decomposition callbacks: outline points in design units.
struct Decompose {
  Path* path;
  static Point P(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }
  static int Move(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    // FreeType gives no signal at the end of a contour, so the start of the next one closes the
    // previous. The last contour is closed in Glyph after decomposition.
    if (!d->path->isEmpty()) d->path->closePath();
    d->path->moveTo(P(to));
    // Zero tells FreeType to go on; a non-zero return from a callback would stop the
    // decomposition.
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->lineTo(P(to));
    return 0;
  }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->quadTo(P(c), P(to));
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->curveTo(P(c1), P(c2), P(to));
    return 0;
  }
};

// REQUIRES: the lock is held.
const GlyphData& Glyph(Face& face, FT_UInt index) {
  auto it = face.glyphs.find(index);
  if (it != face.glyphs.end()) return it->second;
  GlyphData data;
  // FT_LOAD_NO_SCALE yields coordinates and advances in design units, so no size has to be set on
  // the face and one cached entry serves every point size.
  if (FT_Load_Glyph(face.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    data.advance = static_cast<double>(face.face->glyph->advance.x);
    if (face.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_Funcs funcs = {&Decompose::Move, &Decompose::Line, &Decompose::Conic, &Decompose::Cubic, 0, 0};
      Decompose d{&data.outline};
      FT_Outline_Decompose(&face.face->glyph->outline, &funcs, &d);
      if (!data.outline.isEmpty()) data.outline.closePath();
    }
  }
  // A glyph that failed to load is stored too, with an empty outline and zero advance, so it is
  // not tried again.
  return face.glyphs.emplace(index, std::move(data)).first->second;
}

// The faces to try for a font, first to last. REQUIRES: the lock is held.
std::vector<Face*> FacesFor(Font::Family family, bool bold, bool italic) {
  // Order decides which face wins. Bold Latin gives Liberation Bold, CJK Bold, CJK Regular, then
  // Liberation Regular. Without bold, CJK Regular is listed twice, which costs only a repeated
  // lookup.
  std::vector<const FaceFile*> files;
  if (family == Font::Family::kLatinSans) {
    files.push_back(bold && italic ? &kLatinBoldItalic : bold ? &kLatinBold : italic ? &kLatinItalic : &kLatinRegular);
  }
  files.push_back(bold ? &kCjkBold : &kCjkRegular);
  files.push_back(&kCjkRegular);
  files.push_back(&kLatinRegular);
  std::vector<Face*> faces;
  for (const FaceFile* f : files) {
    if (Face* face = OpenFace(*f)) faces.push_back(face);
  }
  return faces;
}

// The face holding `c` and the glyph index there (index 0 of the first face
// when none has it). REQUIRES: the lock is held.
std::pair<Face*, FT_UInt> Find(const std::vector<Face*>& faces, char32_t c) {
  for (Face* f : faces) {
    // FreeType returns index 0 when a face has no glyph for the character, so only a non-zero
    // index ends the search.
    if (FT_UInt i = FT_Get_Char_Index(f->face, c)) return {f, i};
  }
  return {faces.empty() ? nullptr : faces.front(), 0};
}

}  // namespace

// A zero, negative or NaN size becomes 12, which keeps `size_` positive for all later scaling.
Font::Font(Family family, bool bold, bool italic, double size, std::string name)
    : family_(family), bold_(bold), italic_(italic), size_(size > 0 ? size : 12), name_(std::move(name)) {}

FontRef Font::SystemFont(double size) { return std::make_shared<Font>(Family::kCjkSans, false, false, size, ".SystemFont"); }
FontRef Font::BoldSystemFont(double size) {
  return std::make_shared<Font>(Family::kCjkSans, true, false, size, ".BoldSystemFont");
}
FontRef Font::ItalicSystemFont(double size) {
  return std::make_shared<Font>(Family::kCjkSans, false, true, size, ".ItalicSystemFont");
}

FontRef Font::Named(const std::string& name, double size) {
  struct Known {
    const char* name;
    Family family;
    bool bold, italic;
  };
  static const Known kKnown[] = {
      {"Helvetica", Family::kLatinSans, false, false},
      {"Helvetica-Bold", Family::kLatinSans, true, false},
      {"Helvetica-Oblique", Family::kLatinSans, false, true},
      {"Helvetica-BoldOblique", Family::kLatinSans, true, true},
      {"HelveticaNeue", Family::kLatinSans, false, false},
      {"HelveticaNeue-Bold", Family::kLatinSans, true, false},
      {"Arial", Family::kLatinSans, false, false},
      {"Arial-BoldMT", Family::kLatinSans, true, false},
      {"STHeitiSC-Medium", Family::kCjkSans, false, false},
      {"STHeitiSC-Light", Family::kCjkSans, false, false},
      {".SystemFont", Family::kCjkSans, false, false},
      {".BoldSystemFont", Family::kCjkSans, true, false},
      {".ItalicSystemFont", Family::kCjkSans, false, true},
  };
  for (const Known& k : kKnown) {
    // The match is exact and case-sensitive; "helvetica" falls through to the system font.
    if (name == k.name) return std::make_shared<Font>(k.family, k.bold, k.italic, size, name);
  }
  {
    std::lock_guard<std::mutex> lock(Lib().mutex);
    if (Lib().reportedNames.insert(name).second) {
      DebugLogf("font \"%s\" is not available; using the system font", name.c_str());
    }
  }
  // The font keeps the requested name, so fontName() does not reveal that the system face was
  // substituted.
  return std::make_shared<Font>(Family::kCjkSans, false, false, size, name);
}

FontRef Font::withSize(double size) const { return std::make_shared<Font>(family_, bold_, italic_, size, name_); }

namespace {

struct Metrics {
  double ascender = 0.88, descender = -0.12, capHeight = 0.7;  // per em
};

// Takes the lock itself, so callers must not hold it. Only the first candidate face is measured;
// characters drawn from a later face do not change the line metrics.
Metrics MetricsOf(Font::Family family, bool bold, bool italic) {
  std::lock_guard<std::mutex> lock(Lib().mutex);
  auto faces = FacesFor(family, bold, italic);
  Metrics m;
  if (faces.empty()) return m;
  FT_Face f = faces.front()->face;
  double em = faces.front()->unitsPerEm;
  m.ascender = f->ascender / em;
  m.descender = f->descender / em;
  FT_UInt h = FT_Get_Char_Index(f, 'H');
  if (h) {
    const GlyphData& g = Glyph(*faces.front(), h);
    Rect box = g.outline.boundingBox();
    // Design units run upward, so the box's largest y is the top of 'H'. A face without 'H' keeps
    // the default 0.7.
    m.capHeight = RectMaxY(box) / em;
  }
  return m;
}

}  // namespace

double Font::ascender() const { return MetricsOf(family_, bold_, italic_).ascender * size_; }
double Font::descender() const { return MetricsOf(family_, bold_, italic_).descender * size_; }
double Font::lineHeight() const {
  Metrics m = MetricsOf(family_, bold_, italic_);
  // The descender is negative, so subtracting it adds the depth: with the defaults, 0.88 - (-0.12)
  // = 1.0, or 12 points at size 12.
  return (m.ascender - m.descender) * size_;
}
double Font::capHeight() const { return MetricsOf(family_, bold_, italic_).capHeight * size_; }

double Font::advance(char32_t c) const {
  std::lock_guard<std::mutex> lock(Lib().mutex);
  auto faces = FacesFor(family_, bold_, italic_);
  auto [face, index] = Find(faces, c);
  if (!face) return size_ / 2;
  // An advance of 600 in a face of 1000 units per em gives 600 / 1000 * 20 = 12 points at size 20.
  return Glyph(*face, index).advance / face->unitsPerEm * size_;
}

void Font::appendGlyph(char32_t c, const Point& origin, Path* path) const {
  if (!path) return;
  std::lock_guard<std::mutex> lock(Lib().mutex);
  auto faces = FacesFor(family_, bold_, italic_);
  auto [face, index] = Find(faces, c);
  if (!face) return;
  const GlyphData& g = Glyph(*face, index);
  double k = size_ / face->unitsPerEm;
  // Design units are y up: flip, shear for the slanted face, scale, place.
  double shear = italic_ && family_ == Family::kCjkSans ? kItalicShear : 0;
  // With size 20, 1000 units per em and origin (10, 50), k is 0.02. The design point (100, 700)
  // lands at y = 50 - 14 = 36 and x = 10 + 2 = 12, or 14.8 when sheared, since 0.2 * 0.02 * 700
  // adds 2.8. Points on the baseline do not shift, so the shear leaves the origin in place.
  AffineTransform t{k, 0, shear * k, -k, origin.x, origin.y};
  path->addPath(g.outline.transformed(t));
}

}  // namespace platform
