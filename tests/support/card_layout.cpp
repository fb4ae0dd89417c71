// The face of a synthetic business card.
//
//   Style:    DrawStyle (everything drawn from the seed once: layout kind,
//             margins, sizes, colours, logo, decorations).
//   Layout:   rows of text runs in blocks (left, centred, right aligned,
//             anchored at the top or bottom), fitted to their width, and a
//             whole-card shrink until no two lines touch.
//   Drawing:  paper, decorations, logo, anti-aliased text; line boxes.

#include "tests/support/card_layout.h"

#include <algorithm>
#include <set>

#include "tests/support/card_fonts.h"

namespace testsupport {
namespace {

struct Rgb {
  int r, g, b;
};

struct Rect {
  int x0, y0, x1, y1;  // inclusive
  bool Overlaps(const Rect& o, int gap) const {
    return !(x1 + gap < o.x0 || o.x1 + gap < x0 || y1 + gap < o.y0 || o.y1 + gap < y0);
  }
};

enum FontRole { kRoleCjk, kRoleName, kRoleLatin };

struct RunSpec {
  std::u16string text, value;
  int field = 0;
  int size = 40;
  FontRole role = kRoleCjk;
  int letterSpacing = 0;  // as a share of the size, in percent
  bool accent = false;
};

struct RowSpec {
  std::vector<RunSpec> runs;
  int gapPercent = 0;      // gap between runs as a share of the row size
  int spaceBefore = 0;     // extra space above, percent of the row size
};

enum Align { kLeft, kCentre, kRight };

struct BlockSpec {
  int left = 0, right = kCardCols - 1;
  Align align = kLeft;
  bool anchorBottom = false;
  int edge = 0;           // top row (or bottom row when anchored at the bottom)
  int spacing = 145;      // row pitch, percent of the row size
  std::vector<RowSpec> rows;
};

struct PlacedRun {
  RunSpec runSpec;
  RasterText raster;
  int x = 0, baseline = 0;
  Rect box{0, 0, -1, -1};  // ink box; empty when x1 < x0
};

struct DrawStyle {
  int kind = 0;  // 0 left column, 1 centred, 2 two columns, 3 name left + contacts right
  int marginLeft = 100, marginRight = 100, marginTop = 80, marginBottom = 80;
  int companySize = 44, nameSize = 100, titleSize = 40, englishSize = 34, contactSize = 34;
  int contactSpacing = 145;
  bool companyFirst = true, titleInline = false, addressFirst = false;
  bool pairPhoneFax = false, pairMailWeb = false;
  int nameSpacing = 0;  // letter spacing of the name, percent of its size
  bool nameAccent = false, companyAccent = true;
  Rgb paper{248, 248, 246}, ink{30, 30, 30}, accent{150, 25, 30};
  bool logo = false;
  int logoSize = 130, logoShape = 0;
  int bar = 0;  // 0 none, 1 top, 2 bottom, 3 left strip
  int barSize = 18;
  bool rule = false;
  std::string cjkFont, nameFont, latinFont;
  bool nameEmbolden = false;
};

bool HasCjk(const std::u16string& s) {
  for (char16_t c : s) {
    if (c >= 0x2E80) return true;
  }
  return false;
}

Rgb Jitter(CardRandom& rng, Rgb c, int amount) {
  auto j = [&](int v) { return std::clamp(v + rng.Int(-amount, amount), 0, 255); };
  return {j(c.r), j(c.g), j(c.b)};
}

DrawStyle ChooseStyle(const CardFontChoice& fonts, CardRandom& rng) {
  DrawStyle s;
  s.kind = rng.Int(0, 3);
  s.marginLeft = rng.Int(80, 140);
  s.marginRight = rng.Int(80, 140);
  s.marginTop = rng.Int(70, 110);
  s.marginBottom = rng.Int(70, 100);
  s.companySize = rng.Int(44, 56);
  s.nameSize = rng.Int(84, 116);
  s.titleSize = rng.Int(38, 48);
  s.englishSize = rng.Int(32, 40);
  s.contactSize = rng.Int(34, 44);
  s.contactSpacing = rng.Int(138, 158);
  s.companyFirst = rng.Chance(0.6);
  s.titleInline = rng.Chance(0.4);
  s.addressFirst = rng.Chance(0.4);
  s.pairPhoneFax = rng.Chance(0.35);
  s.pairMailWeb = rng.Chance(0.25);
  s.nameSpacing = rng.Chance(0.4) ? rng.Int(15, 45) : 0;
  s.nameAccent = rng.Chance(0.25);
  s.companyAccent = rng.Chance(0.7);
  const Rgb papers[] = {{248, 248, 246}, {244, 242, 236}, {250, 250, 250}, {238, 242, 246}, {246, 240, 230}};
  const Rgb inks[] = {{25, 25, 25}, {40, 40, 45}, {20, 30, 70}, {50, 50, 50}};
  const Rgb accents[] = {{150, 25, 30}, {20, 60, 130}, {20, 90, 60}, {30, 30, 30}, {90, 50, 20}};
  s.paper = Jitter(rng, rng.Pick(papers), 3);
  s.ink = Jitter(rng, rng.Pick(inks), 8);
  s.accent = Jitter(rng, rng.Pick(accents), 10);
  s.logo = s.kind != 1 && rng.Chance(0.45);
  s.logoSize = rng.Int(110, 150);
  s.logoShape = rng.Int(0, 2);
  s.bar = rng.Chance(0.35) ? rng.Int(1, 3) : 0;
  s.barSize = rng.Int(12, 24);
  s.rule = rng.Chance(0.3);
  if (s.bar == 3) s.marginLeft += s.barSize + 20;

  s.cjkFont = rng.Pick(fonts.cjk);
  // The name is often set in a bold cut: a font of the list whose file name
  // says so, or the main font thickened.
  std::vector<std::string> bold;
  for (const std::string& f : fonts.cjk) {
    if (f.find("Bold") != std::string::npos) bold.push_back(f);
  }
  s.nameFont = s.cjkFont;
  if (rng.Chance(0.5)) {
    if (!bold.empty()) s.nameFont = rng.Pick(bold);
    else s.nameEmbolden = true;
  }
  s.latinFont = fonts.latin.empty() ? s.cjkFont : rng.Pick(fonts.latin);
  return s;
}

RunSpec MakeRun(const std::u16string& label, const std::u16string& value, int field, int size, FontRole role) {
  RunSpec r;
  r.text = label + value;
  r.value = value;
  r.field = field;
  r.size = size;
  r.role = role;
  if (role == kRoleLatin && HasCjk(r.text)) r.role = kRoleCjk;
  if (role == kRoleCjk && !HasCjk(r.text)) r.role = kRoleLatin;
  return r;
}

// The blocks of a card at the given size scale (percent).
std::vector<BlockSpec> BuildBlocks(const CardContent& c, const DrawStyle& s, int scale) {
  auto sz = [&](int v) { return std::max(18, v * scale / 100); };
  RunSpec company = MakeRun(u"", c.company, 10, sz(s.companySize), kRoleCjk);
  company.accent = s.companyAccent;
  RunSpec name = MakeRun(u"", c.name, 0, sz(s.nameSize), kRoleName);
  name.letterSpacing = s.nameSpacing;
  name.accent = s.nameAccent;
  RunSpec title = MakeRun(u"", c.title, 9, sz(s.titleSize), kRoleCjk);
  RunSpec english = MakeRun(u"", c.englishName, 0, sz(s.englishSize), kRoleLatin);
  int cs = sz(s.contactSize);
  RunSpec address = MakeRun(c.addressLabel, c.address, 11, cs, kRoleCjk);
  RunSpec phone = MakeRun(c.phoneLabel, c.phone, 3, cs, kRoleLatin);
  RunSpec mobile = MakeRun(c.mobileLabel, c.mobile, 6, cs, kRoleLatin);
  RunSpec fax = MakeRun(c.faxLabel, c.fax, 5, cs, kRoleLatin);
  RunSpec email = MakeRun(c.emailLabel, c.email, 7, cs, kRoleLatin);
  RunSpec web = MakeRun(c.webLabel, c.web, 8, cs, kRoleLatin);

  auto row = [](std::vector<RunSpec> runs, int gap = 0, int before = 0) {
    RowSpec r;
    r.runs = std::move(runs);
    r.gapPercent = gap;
    r.spaceBefore = before;
    return r;
  };
  std::vector<RowSpec> identity;  // name, title, English name
  if (s.titleInline) {
    identity.push_back(row({name, title}, 45));
  } else {
    identity.push_back(row({name}));
    identity.push_back(row({title}));
  }
  if (!c.englishName.empty()) identity.push_back(row({english}));

  std::vector<RowSpec> contacts;
  if (s.addressFirst) contacts.push_back(row({address}));
  if (s.pairPhoneFax) {
    contacts.push_back(row({phone, fax}, 180));
    contacts.push_back(row({mobile}));
  } else {
    contacts.push_back(row({phone}));
    contacts.push_back(row({mobile}));
    contacts.push_back(row({fax}));
  }
  if (s.pairMailWeb) {
    contacts.push_back(row({email, web}, 180));
  } else {
    contacts.push_back(row({email}));
    contacts.push_back(row({web}));
  }
  if (!s.addressFirst) contacts.push_back(row({address}));

  int left = s.marginLeft, right = kCardCols - 1 - s.marginRight;
  int top = s.marginTop, bottom = kCardRows - 1 - s.marginBottom;
  int logoRoom = s.logo ? s.logoSize + 30 : 0;
  std::vector<BlockSpec> blocks;
  BlockSpec head, body;
  head.spacing = 130;
  body.spacing = s.contactSpacing;
  switch (s.kind) {
    case 0:  // one left column: company and identity at the top, contacts at the bottom
    case 1:  // the same, centred
      head.left = left;
      head.right = right - (s.kind == 0 ? logoRoom : 0);
      head.align = s.kind == 0 ? kLeft : kCentre;
      head.edge = top;
      if (s.companyFirst) head.rows.push_back(row({company}));
      for (size_t i = 0; i < identity.size(); ++i) {
        RowSpec r = identity[i];
        if (i == 0 && s.companyFirst) r.spaceBefore = 25;
        head.rows.push_back(r);
      }
      if (!s.companyFirst) head.rows.push_back(row({company}, 0, 20));
      body.left = left;
      body.right = right;
      body.align = head.align;
      body.anchorBottom = true;
      body.edge = bottom;
      body.rows = contacts;
      blocks = {head, body};
      break;
    case 2: {  // two columns: identity and company left, numbers right, address below
      int split = kCardCols / 2 + 20;
      head.left = left;
      head.right = split - 40;
      head.edge = top + logoRoom;
      head.rows = identity;
      head.rows.push_back(row({company}, 0, 40));
      BlockSpec numbers;
      numbers.left = split;
      numbers.right = right;
      numbers.edge = top + 10;
      numbers.spacing = s.contactSpacing;
      for (const RowSpec& r : contacts) {
        if (r.runs[0].field == 11) continue;
        for (const RunSpec& run : r.runs) numbers.rows.push_back(row({run}));
      }
      body.left = left;
      body.right = right;
      body.anchorBottom = true;
      body.edge = bottom;
      body.rows.push_back(row({address}));
      blocks = {head, numbers, body};
      break;
    }
    default: {  // identity top left, company and contacts right-aligned at the bottom
      head.left = left;
      head.right = right - logoRoom;
      head.edge = top;
      head.rows = identity;
      body.left = left;
      body.right = right;
      body.align = kRight;
      body.anchorBottom = true;
      body.edge = bottom;
      body.rows.push_back(row({company}));
      for (const RowSpec& r : contacts) body.rows.push_back(r);
      blocks = {head, body};
      break;
    }
  }
  return blocks;
}

TextStyle StyleOf(const RunSpec& run, const DrawStyle& s) {
  TextStyle t;
  t.pixelSize = run.size;
  t.letterSpacing = run.size * run.letterSpacing / 100;
  switch (run.role) {
    case kRoleName:
      t.fonts = {s.nameFont, s.cjkFont};
      t.embolden = s.nameEmbolden;
      break;
    case kRoleLatin: t.fonts = {s.latinFont, s.cjkFont}; break;
    default: t.fonts = {s.cjkFont}; break;
  }
  return t;
}

int RowSize(const RowSpec& r) {
  int m = 0;
  for (const RunSpec& run : r.runs) m = std::max(m, run.size);
  return m;
}

Rect InkBox(const PlacedRun& p, int threshold) {
  Rect b{kCardCols, kCardRows, -1, -1};
  for (const PlacedGlyph& g : p.raster.glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.cols; ++c) {
        if (g.coverage[static_cast<size_t>(r) * g.cols + c] < threshold) continue;
        int x = p.x + g.x + c, y = p.baseline + g.y + r;
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

// Places every run of the blocks. A row of two runs too wide for its block
// is split into two rows; a single run too wide is set smaller.
std::vector<PlacedRun> PlaceBlocks(std::vector<BlockSpec> blocks, const DrawStyle& s) {
  std::vector<PlacedRun> placed;
  for (BlockSpec& block : blocks) {
    int width = block.right - block.left + 1;
    // Rows of two runs too wide for the block become two rows.
    std::vector<std::vector<PlacedRun>> rows;
    std::vector<RowSpec> expanded;
    for (const RowSpec& r : block.rows) {
      if (r.runs.size() > 1) {
        int total = 0;
        for (size_t i = 0; i < r.runs.size(); ++i) {
          total += RasterizeText(r.runs[i].text, StyleOf(r.runs[i], s)).advance +
                   (i > 0 ? RowSize(r) * r.gapPercent / 100 : 0);
        }
        if (total > width) {
          for (size_t i = 0; i < r.runs.size(); ++i) {
            RowSpec single;
            single.runs = {r.runs[i]};
            single.spaceBefore = i == 0 ? r.spaceBefore : 0;
            expanded.push_back(single);
          }
          continue;
        }
      }
      expanded.push_back(r);
    }
    for (RowSpec& r : expanded) {
      std::vector<PlacedRun> runs;
      int total = 0;
      for (int attempt = 0; attempt < 6; ++attempt) {
        runs.clear();
        total = 0;
        for (size_t i = 0; i < r.runs.size(); ++i) {
          PlacedRun p;
          p.runSpec = r.runs[i];
          p.raster = RasterizeText(p.runSpec.text, StyleOf(p.runSpec, s));
          total += p.raster.advance + (i > 0 ? RowSize(r) * r.gapPercent / 100 : 0);
          runs.push_back(std::move(p));
        }
        if (total <= width) break;
        for (RunSpec& run : r.runs) run.size = std::max(14, run.size * width * 97 / 100 / total);
      }
      // Horizontal placement.
      int x = block.left;
      if (block.align == kCentre) x = block.left + (width - total) / 2;
      if (block.align == kRight) x = block.right + 1 - total;
      for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) x += RowSize(r) * r.gapPercent / 100;
        runs[i].x = x;
        x += runs[i].raster.advance;
      }
      rows.push_back(std::move(runs));
    }
    // Vertical placement.
    int height = 0;
    for (size_t i = 0; i < expanded.size(); ++i) {
      int size = RowSize(expanded[i]);
      height += size * expanded[i].spaceBefore / 100 + (i + 1 < expanded.size() ? size * block.spacing / 100 : size);
    }
    int y = block.anchorBottom ? block.edge + 1 - height : block.edge;
    for (size_t i = 0; i < expanded.size(); ++i) {
      int size = RowSize(expanded[i]);
      y += size * expanded[i].spaceBefore / 100;
      int baseline = y + size * 86 / 100;
      for (PlacedRun& p : rows[i]) {
        p.baseline = baseline;
        placed.push_back(std::move(p));
      }
      y += size * block.spacing / 100;
    }
  }
  for (PlacedRun& p : placed) p.box = InkBox(p, 128);
  return placed;
}

Rect LogoRect(const DrawStyle& s) {
  int x1 = s.kind == 2 ? s.marginLeft + s.logoSize - 1 : kCardCols - 1 - s.marginRight;
  int x0 = x1 - s.logoSize + 1;
  return {x0, s.marginTop, x1, s.marginTop + s.logoSize - 1};
}

Rect BarRect(const DrawStyle& s) {
  switch (s.bar) {
    case 1: return {0, 0, kCardCols - 1, s.barSize - 1};
    case 2: return {0, kCardRows - s.barSize, kCardCols - 1, kCardRows - 1};
    case 3: return {0, 0, s.barSize - 1, kCardRows - 1};
    default: return {0, 0, -1, -1};
  }
}

// True when every line lies inside the card, clear of the others, of the logo
// and of the bar.
bool LayoutFits(const std::vector<PlacedRun>& runs, const DrawStyle& s) {
  const Rect inner{16, 16, kCardCols - 17, kCardRows - 17};
  for (size_t i = 0; i < runs.size(); ++i) {
    const Rect& b = runs[i].box;
    if (b.x1 < b.x0) continue;
    if (b.x0 < inner.x0 || b.y0 < inner.y0 || b.x1 > inner.x1 || b.y1 > inner.y1) return false;
    if (s.logo && b.Overlaps(LogoRect(s), 12)) return false;
    if (s.bar != 0 && b.Overlaps(BarRect(s), 12)) return false;
    for (size_t j = 0; j < i; ++j) {
      if (runs[j].box.x1 >= runs[j].box.x0 && b.Overlaps(runs[j].box, 6)) return false;
    }
  }
  return true;
}

void FillRect(CardFace* face, const Rect& r, Rgb c) {
  for (int y = std::max(0, r.y0); y <= std::min(kCardRows - 1, r.y1); ++y) {
    for (int x = std::max(0, r.x0); x <= std::min(kCardCols - 1, r.x1); ++x) {
      uint8_t* p = &face->rgb[(static_cast<size_t>(y) * kCardCols + x) * 3];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  }
}

void DrawLogo(CardFace* face, const DrawStyle& s) {
  Rect r = LogoRect(s);
  FillRect(face, r, s.accent);
  int n = s.logoSize;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      bool paper = false;
      int dx = 2 * x - n, dy = 2 * y - n, ring = std::max(std::abs(dx), std::abs(dy));
      switch (s.logoShape) {
        case 0: paper = dx * dx + dy * dy < n * n * 30 / 100 && dx * dx + dy * dy > n * n * 12 / 100; break;
        case 1: paper = ring < n * 2 / 3 && ring > n / 3; break;
        default: paper = std::abs(x - y) < n / 8; break;
      }
      if (paper) FillRect(face, {r.x0 + x, r.y0 + y, r.x0 + x, r.y0 + y}, s.paper);
    }
  }
}

void DrawRun(CardFace* face, const PlacedRun& p, Rgb colour) {
  for (const PlacedGlyph& g : p.raster.glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      int y = p.baseline + g.y + r;
      if (y < 0 || y >= kCardRows) continue;
      for (int c = 0; c < g.cols; ++c) {
        int x = p.x + g.x + c;
        if (x < 0 || x >= kCardCols) continue;
        int a = g.coverage[static_cast<size_t>(r) * g.cols + c];
        if (a == 0) continue;
        size_t i = static_cast<size_t>(y) * kCardCols + x;
        uint8_t* px = &face->rgb[i * 3];
        px[0] = static_cast<uint8_t>((px[0] * (255 - a) + colour.r * a + 127) / 255);
        px[1] = static_cast<uint8_t>((px[1] * (255 - a) + colour.g * a + 127) / 255);
        px[2] = static_cast<uint8_t>((px[2] * (255 - a) + colour.b * a + 127) / 255);
        face->coverage[i] = std::max<uint8_t>(face->coverage[i], static_cast<uint8_t>(a));
      }
    }
  }
}

}  // namespace

CardFace DrawCardFace(const CardContent& content, const CardFontChoice& fonts, CardRandom& rng) {
  DrawStyle style = ChooseStyle(fonts, rng);
  uint64_t textureSeed = rng.Next();

  std::vector<PlacedRun> runs;
  for (int scale = 100; scale >= 40; scale -= 8) {
    runs = PlaceBlocks(BuildBlocks(content, style, scale), style);
    if (LayoutFits(runs, style)) break;
  }

  CardFace face;
  face.rgb.resize(static_cast<size_t>(kCardCols) * kCardRows * 3);
  face.coverage.assign(static_cast<size_t>(kCardCols) * kCardRows, 0);
  // Paper with a faint grain.
  CardRandom grain(textureSeed);
  for (size_t i = 0; i < static_cast<size_t>(kCardCols) * kCardRows; ++i) {
    int n = static_cast<int>(grain.Next() & 3) - 1;
    face.rgb[i * 3] = static_cast<uint8_t>(std::clamp(style.paper.r + n, 0, 255));
    face.rgb[i * 3 + 1] = static_cast<uint8_t>(std::clamp(style.paper.g + n, 0, 255));
    face.rgb[i * 3 + 2] = static_cast<uint8_t>(std::clamp(style.paper.b + n, 0, 255));
  }
  if (style.bar != 0) FillRect(&face, BarRect(style), style.accent);
  if (style.logo) DrawLogo(&face, style);
  if (style.rule && style.kind == 0 && runs.size() > 1) {
    // A thin rule in the widest gap between consecutive lines of the left column.
    int bestGap = 0, bestY = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
      int gap = runs[i].box.y0 - runs[i - 1].box.y1;
      if (gap > bestGap) {
        bestGap = gap;
        bestY = (runs[i].box.y0 + runs[i - 1].box.y1) / 2;
      }
    }
    if (bestGap > 60) {
      FillRect(&face, {style.marginLeft, bestY - 1, kCardCols - 1 - style.marginRight, bestY}, style.accent);
    }
  }

  std::set<std::string> used;
  for (const PlacedRun& p : runs) {
    DrawRun(&face, p, p.runSpec.accent ? style.accent : style.ink);
    Rect box = p.box;
    if (box.x1 < box.x0) box = InkBox(p, 1);
    if (box.x1 < box.x0) continue;  // nothing visible
    face.lines.push_back({p.runSpec.text, p.runSpec.field, p.runSpec.value, box.x0, box.y0, box.x1, box.y1});
    TextStyle t = StyleOf(p.runSpec, style);
    used.insert(t.fonts.front());
  }
  face.fontsUsed.assign(used.begin(), used.end());
  return face;
}

}  // namespace testsupport
