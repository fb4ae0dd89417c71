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

#include "tests/support/card_drawing.h"
#include "tests/support/card_fonts.h"

namespace testsupport {
namespace {

using Rgb = CardRgb;
using Rect = CardRect;  // inclusive

enum FontRole { kRoleCjk, kRoleName, kRoleLatin };

struct RunSpec {
  std::u16string text, value;
  int field = 0;
  int size = 40;
  FontRole role = kRoleCjk;
  int letterSpacing = 0;  // as a share of the size, in percent
  bool accent = false;
  int lead = 0;           // room kept before the text (for a mark), pixels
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
  Rect mark{0, 0, -1, -1}; // the mark before the text; empty when x1 < x0
};

struct DrawStyle {
  int kind = 0;  // 0 left column, 1 centred, 2 two columns, 3 name left + contacts right,
                 // 4 name right + contacts left, 5 contacts in two columns (varied cards only)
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
  // Varied cards only.
  int markShape = -1;     // mark before the company: -1 none, 0 square, 1 disc, 2 rounded block,
                          // 3 diamond, 4 triangle, 5 block in two tones
  int markScale = 100;    // mark height, percent of the company's size
  Rgb markColour{150, 25, 30};
  int band = 0;           // coloured band: 0 none, 1 top, 2 bottom, 3 both
  int bandSize = 60;
  Rgb bandColour{20, 60, 130};
  bool columnRule = false;  // a thin vertical rule between the two columns (kind 2)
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

// Widens a classic style with draws from the varied cards' own stream.
void ApplyVariety(const CardFontChoice& fonts, CardRandom& v, DrawStyle* s) {
  if (v.Chance(0.35)) s->kind = v.Int(4, 5);
  if (s->kind == 1) s->logo = false;
  s->companySize = v.Int(38, 64);
  s->nameSize = v.Int(70, 130);
  s->titleSize = v.Int(32, 50);
  s->englishSize = v.Int(28, 44);
  s->contactSize = v.Int(28, 48);
  s->contactSpacing = v.Int(130, 170);
  const Rgb papers[] = {{248, 248, 246}, {250, 246, 225}, {232, 232, 232}, {230, 238, 248}, {246, 240, 230},
                        {255, 255, 255}};
  const Rgb inks[] = {{25, 25, 25}, {20, 30, 70}, {110, 20, 20}, {20, 70, 40}, {60, 40, 25}, {70, 70, 70}};
  const Rgb accents[] = {{150, 25, 30}, {20, 60, 130}, {20, 90, 60}, {30, 30, 30}, {200, 90, 20}, {90, 30, 110}};
  if (v.Chance(0.5)) s->paper = Jitter(v, v.Pick(papers), 3);
  if (v.Chance(0.5)) s->ink = Jitter(v, v.Pick(inks), 8);
  if (v.Chance(0.5)) s->accent = Jitter(v, v.Pick(accents), 10);
  if (v.Chance(0.45)) {
    s->markShape = v.Int(0, 5);
    s->markScale = v.Int(80, 160);
    s->markColour = v.Chance(0.5) ? s->accent : Jitter(v, v.Pick(accents), 10);
  }
  if (v.Chance(0.3)) {
    s->band = v.Int(1, 3);
    s->bandSize = v.Int(24, 110);
    s->bandColour = v.Chance(0.5) ? s->accent : Jitter(v, v.Pick(accents), 10);
    s->bar = 0;
    if (s->band != 2) s->marginTop += s->bandSize;
    if (s->band != 1) s->marginBottom += s->bandSize;
  }
  s->rule = v.Chance(0.35);
  s->columnRule = s->kind == 2 && v.Chance(0.5);
  if (!fonts.latin.empty() && v.Chance(0.25)) s->latinFont = s->cjkFont;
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
  if (s.markShape >= 0) company.lead = company.size * s.markScale / 100 + company.size * 2 / 5;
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
    case 5: {  // company and identity at the top, numbers and addresses in two columns, address below
      head.left = left;
      head.right = right - logoRoom;
      head.edge = top;
      head.rows.push_back(row({company}));
      for (const RowSpec& r : identity) head.rows.push_back(r);
      const int split = left + (right - left) * 45 / 100;
      BlockSpec numbers, addresses;
      numbers.left = left;
      numbers.right = split - 30;
      addresses.left = split;
      addresses.right = right;
      numbers.spacing = addresses.spacing = s.contactSpacing;
      numbers.anchorBottom = addresses.anchorBottom = true;
      numbers.edge = addresses.edge = bottom - cs * s.contactSpacing / 100;
      numbers.rows = {row({phone}), row({mobile}), row({fax})};
      addresses.rows = {row({email}), row({web})};
      body.left = left;
      body.right = right;
      body.anchorBottom = true;
      body.edge = bottom;
      body.rows.push_back(row({address}));
      blocks = {head, numbers, addresses, body};
      break;
    }
    default: {  // identity top left, company and contacts right-aligned at the bottom (kind 4: mirrored)
      const bool mirrored = s.kind == 4;
      head.left = mirrored ? left + logoRoom : left;
      head.right = mirrored ? right : right - logoRoom;
      head.align = mirrored ? kRight : kLeft;
      head.edge = top;
      head.rows = identity;
      body.left = left;
      body.right = right;
      body.align = mirrored ? kLeft : kRight;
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
  // Bounds start at (kCardCols, kCardRows, -1, -1), as the card's own box.
  const Rect b = RunInkBox(p.raster, p.x, p.baseline, threshold);
  return {std::min(b.x0, kCardCols), std::min(b.y0, kCardRows), std::max(b.x1, -1), std::max(b.y1, -1)};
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
          total += r.runs[i].lead + RasterizeText(r.runs[i].text, StyleOf(r.runs[i], s)).advance +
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
          total += p.runSpec.lead + p.raster.advance + (i > 0 ? RowSize(r) * r.gapPercent / 100 : 0);
          runs.push_back(std::move(p));
        }
        if (total <= width) break;
        for (RunSpec& run : r.runs) {
          const int size = std::max(14, run.size * width * 97 / 100 / total);
          run.lead = run.lead * size / std::max(1, run.size);
          run.size = size;
        }
      }
      // Horizontal placement.
      int x = block.left;
      if (block.align == kCentre) x = block.left + (width - total) / 2;
      if (block.align == kRight) x = block.right + 1 - total;
      for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) x += RowSize(r) * r.gapPercent / 100;
        x += runs[i].runSpec.lead;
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
  for (PlacedRun& p : placed) {
    p.box = InkBox(p, 128);
    if (p.runSpec.lead > 0 && p.box.x1 >= p.box.x0) {
      // The mark: square to the text's ink height scaled, centred on it,
      // ending a gap before the text.
      const int height = std::max(8, p.runSpec.lead - p.runSpec.size * 2 / 5);
      const int centre = (p.box.y0 + p.box.y1) / 2;
      const int x1 = p.box.x0 - p.runSpec.size * 2 / 5;
      p.mark = {x1 - height + 1, centre - height / 2, x1, centre - height / 2 + height - 1};
    }
  }
  return placed;
}

Rect LogoRect(const DrawStyle& s) {
  int x1 = s.kind == 2 || s.kind == 4 ? s.marginLeft + s.logoSize - 1 : kCardCols - 1 - s.marginRight;
  int x0 = x1 - s.logoSize + 1;
  return {x0, s.marginTop, x1, s.marginTop + s.logoSize - 1};
}

// The coloured bands of a varied card (the second one empty unless both).
Rect BandRect(const DrawStyle& s, int which) {
  const bool top = s.band == 1 || (s.band == 3 && which == 0);
  const bool bottom = s.band == 2 || (s.band == 3 && which == 1);
  if (which == 1 && s.band != 3) return {0, 0, -1, -1};
  if (top) return {0, 0, kCardCols - 1, s.bandSize - 1};
  if (bottom) return {0, kCardRows - s.bandSize, kCardCols - 1, kCardRows - 1};
  return {0, 0, -1, -1};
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
  auto covers = [](const PlacedRun& p) {
    Rect b = p.box;
    if (p.mark.x1 >= p.mark.x0) {
      b = {std::min(b.x0, p.mark.x0), std::min(b.y0, p.mark.y0), std::max(b.x1, p.mark.x1),
           std::max(b.y1, p.mark.y1)};
    }
    return b;
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].box.x1 < runs[i].box.x0) continue;
    const Rect b = covers(runs[i]);
    if (b.x0 < inner.x0 || b.y0 < inner.y0 || b.x1 > inner.x1 || b.y1 > inner.y1) return false;
    if (s.logo && b.Overlaps(LogoRect(s), 12)) return false;
    if (s.bar != 0 && b.Overlaps(BarRect(s), 12)) return false;
    for (int k = 0; k < 2; ++k) {
      const Rect band = BandRect(s, k);
      if (band.x1 >= band.x0 && b.Overlaps(band, 16)) return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (runs[j].box.x1 >= runs[j].box.x0 && b.Overlaps(covers(runs[j]), 6)) return false;
    }
  }
  return true;
}

void FillRect(CardFace* face, const Rect& r, Rgb c) { FillCanvasRect(&face->rgb, kCardCols, kCardRows, r, c); }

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

// The mark before a company name: a plain shape with no inner structure.
void DrawMark(CardFace* face, const Rect& r, const DrawStyle& s) {
  const int n = r.x1 - r.x0 + 1;
  const Rgb second{std::min(255, s.markColour.r + 90), std::min(255, s.markColour.g + 90),
                   std::min(255, s.markColour.b + 90)};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int dx = 2 * x + 1 - n, dy = 2 * y + 1 - n;  // doubled offsets from the centre
      bool ink = true;
      Rgb colour = s.markColour;
      switch (s.markShape) {
        case 1: ink = dx * dx + dy * dy <= n * n; break;
        case 2: {
          const int corner = n / 4, cx = std::max(0, std::abs(dx) - (n - 2 * corner)),
                    cy = std::max(0, std::abs(dy) - (n - 2 * corner));
          ink = cx * cx + cy * cy <= 4 * corner * corner;
          break;
        }
        case 3: ink = std::abs(dx) + std::abs(dy) <= n; break;
        case 4: ink = 2 * std::abs(dx) <= dy + n; break;
        case 5: colour = x + y < n ? s.markColour : second; break;
        default: break;
      }
      if (ink) FillRect(face, {r.x0 + x, r.y0 + y, r.x0 + x, r.y0 + y}, colour);
    }
  }
}

void DrawRun(CardFace* face, const PlacedRun& p, Rgb colour) {
  DrawRasterRun(&face->rgb, &face->coverage, kCardCols, kCardRows, p.raster, p.x, p.baseline, colour);
}

}  // namespace

CardFace DrawCardFace(const CardContent& content, const CardFontChoice& fonts, CardRandom& rng,
                      CardRandom* variety) {
  DrawStyle style = ChooseStyle(fonts, rng);
  uint64_t textureSeed = rng.Next();
  if (variety != nullptr) ApplyVariety(fonts, *variety, &style);

  std::vector<PlacedRun> runs;
  bool fits = false;
  // A varied card that only fits set small drops its mark, bands and wide
  // spacing and is laid out again.
  for (int scale = 100; scale >= (variety != nullptr ? 68 : 40) && !fits; scale -= 8) {
    runs = PlaceBlocks(BuildBlocks(content, style, scale), style);
    fits = LayoutFits(runs, style);
  }
  if (!fits && variety != nullptr) {
    style.markShape = -1;
    if (style.band != 0 && style.band != 2) style.marginTop -= style.bandSize;
    if (style.band != 0 && style.band != 1) style.marginBottom -= style.bandSize;
    style.band = 0;
    style.contactSpacing = std::min(style.contactSpacing, 145);
    for (int scale = 100; scale >= 40 && !fits; scale -= 8) {
      runs = PlaceBlocks(BuildBlocks(content, style, scale), style);
      fits = LayoutFits(runs, style);
    }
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
  for (int k = 0; k < 2; ++k) FillRect(&face, BandRect(style, k), style.bandColour);
  if (style.logo) DrawLogo(&face, style);
  for (const PlacedRun& p : runs) {
    if (p.mark.x1 >= p.mark.x0) DrawMark(&face, p.mark, style);
  }
  if (style.columnRule) {
    const int x = kCardCols / 2 - 8;
    FillRect(&face, {x, style.marginTop, x + 2, kCardRows * 55 / 100}, style.accent);
  }
  const bool stacked = style.kind == 0 || (variety != nullptr && style.kind != 2 && style.kind != 5);
  if (style.rule && stacked && runs.size() > 1) {
    // A thin rule in the widest gap between consecutive lines of the left column.
    int bestGap = 0, bestY = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
      int gap = runs[i].box.y0 - runs[i - 1].box.y1;
      if (gap > bestGap) {
        bestGap = gap;
        bestY = (runs[i].box.y0 + runs[i - 1].box.y1) / 2;
      }
    }
    bool clear = true;  // a varied card's rule never crosses a line or a mark
    for (const PlacedRun& p : runs) {
      if (variety == nullptr) break;
      const int top = std::min(p.box.y0, p.mark.x1 >= p.mark.x0 ? p.mark.y0 : p.box.y0);
      const int bottom = std::max(p.box.y1, p.mark.x1 >= p.mark.x0 ? p.mark.y1 : p.box.y1);
      if (bestY >= top - 6 && bestY - 1 <= bottom + 6) clear = false;
    }
    if (bestGap > 60 && clear) {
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
  face.cjkFace = style.cjkFont;
  face.latinFace = style.latinFont;
  return face;
}

}  // namespace testsupport
