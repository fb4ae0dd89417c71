// The face of a synthetic English-language business card.
//
//   Style:     ChooseStyle (layout kind, canvas, faces and cuts, sizes,
//              colours, logo, stripe or band), from the seed once.
//   Rows:      NameRows, CompanyRows, OfficeRows, PersonalRows (the card's
//              items as rows of runs: labels or icons before the values).
//   Layout:    BuildBlocks (the kinds: logo left and text right, centred,
//              two columns of contacts, name left and contacts right,
//              offices side by side, office headings in a column of their
//              own, portrait; PushHeadOverBody ends the head-over-body
//              kinds), PlaceBlocks, Fits, and a whole-card shrink
//              until every line lies clear of the others.
//   Drawing:   paper, stripe or band, logo shape, icons, text; the portrait
//              canvas turned into the face; line boxes.

#include "tests/support/card_layout_english.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tests/support/card_drawing.h"
#include "tests/support/card_fonts.h"

namespace testsupport {
namespace {
// The file's own names, apart from those of card_layout.cpp in a batched
// build.
namespace english_face {

enum Align { kAlignLeft, kAlignCentre, kAlignRight };
enum Lead { kLeadNone, kLeadIcon, kLeadLogo };

struct Run {
  std::u16string text, value;  // printed text (label included) and the field value
  int field = 13;
  TextStyle style;
  CardRgb colour{30, 30, 30};
  Lead lead = kLeadNone;
  EnglishIcon icon = kIconNone;
  int leadShape = 0;  // logo shape
};

struct Row {
  std::vector<Run> runs;
  int gap = 0;      // blank between runs, pixels
  int before = 0;   // extra space above, pixels
  bool hasSide = false;
  Run side;         // a heading set right-aligned left of the block on this row
};

struct Block {
  int left = 0, right = 0;
  Align align = kAlignLeft;
  bool anchorBottom = false;
  int edge = 0;       // top row, or bottom row when anchored at the bottom
  int pitch = 140;    // row pitch, percent of the row's size
  int sideRight = 0;  // right end of side runs
  std::vector<Row> rows;
};

struct Placed {
  Run run;
  RasterText raster;
  int x = 0, baseline = 0;
  CardRect box{0, 0, -1, -1};   // the text's ink
  CardRect lead{0, 0, -1, -1};  // icon or logo shape before it
};

struct Style {
  int kind = 0;  // 0 logo left, text right; 1 centred; 2 contacts in two columns; 3 name left, contacts
                 // right; 4 offices side by side; 5 office headings in a column; 6 portrait
  int cols = kCardCols, rows = kCardRows;
  int marginLeft = 90, marginRight = 90, marginTop = 70, marginBottom = 70;
  LatinFamily body, display;
  bool nameBold = true, companyBold = true, titleItalic = false, addressItalic = false, headingBold = true;
  bool centredPortrait = false, titleFirst = false;
  int nameSize = 60, titleSize = 32, companySize = 40, contactSize = 28, deptSize = 26, headingSize = 28;
  int contactPitch = 135;
  CardRgb paper{250, 250, 250}, ink{30, 30, 30}, accent{20, 60, 170}, nameColour{30, 30, 30},
      companyColour{30, 30, 30}, titleColour{30, 30, 30}, stripeColour{140, 190, 40};
  bool phoneFaxRow = false, mailWebRow = false;
  int logo = 1;        // 0 none, 1 shape and word mark, 2 word mark, 3 shape
  int logoShape = 0;   // 0 ring, 1 square frame, 2 diamond, 3 block with a bar, 4 shield
  int logoSize = 70;   // the word mark's em size
  bool logoTop = true;  // kind 0 and 5: the logo at the top (else at mid height)
  int split = 600;      // kinds 0 and 5: where the text column starts
  int decoration = 0;   // 0 none, 1 stripe on the right, 2 stripe on the left, 3 band at the top, 4 band at the bottom
  int decorationSize = 30;
  std::string cjkFont;
};

CardRgb Jitter(CardRandom& rng, CardRgb c, int amount) {
  auto j = [&](int v) { return std::clamp(v + rng.Int(-amount, amount), 0, 255); };
  const int r = j(c.r);
  const int g = j(c.g);
  const int b = j(c.b);
  return {r, g, b};
}

std::vector<LatinFamily> InstalledFamilies() {
  std::vector<LatinFamily> out;
  for (const LatinFamily& f : EnglishLatinFamilies()) {
    if (FontAvailable(f.regular) && FontAvailable(f.bold) && FontAvailable(f.italic)) out.push_back(f);
  }
  if (out.empty()) throw std::runtime_error("no Latin font found (fonts-dejavu, fonts-liberation2, fonts-freefont)");
  return out;
}

Style ChooseStyle(const EnglishCardContent& c, CardRandom& rng) {
  Style s;
  const int k = rng.Int(0, 99);
  if (k < 12) s.kind = 6;
  else if (k < 36) s.kind = 0;
  else if (k < 50) s.kind = 1;
  else if (k < 64) s.kind = 2;
  else if (k < 76) s.kind = 3;
  else if (k < 88) s.kind = 4;
  else s.kind = 5;
  if (s.kind == 4 && c.offices.size() < 2) s.kind = 2;
  if (s.kind == 5 && c.offices.front().heading.empty()) s.kind = 0;
  if (s.kind == 6) {
    s.cols = kCardRows;
    s.rows = kCardCols;
  }
  s.marginLeft = rng.Int(60, 130);
  s.marginRight = rng.Int(60, 130);
  s.marginTop = rng.Int(55, 110);
  s.marginBottom = rng.Int(50, 100);
  const std::vector<LatinFamily> families = InstalledFamilies();
  s.body = rng.Pick(families);
  s.display = rng.Chance(0.6) ? s.body : rng.Pick(families);
  s.nameBold = rng.Chance(0.55);
  s.companyBold = rng.Chance(0.6);
  s.titleItalic = rng.Chance(0.25);
  s.addressItalic = rng.Chance(0.08);
  s.headingBold = rng.Chance(0.8);
  s.centredPortrait = rng.Chance(0.3);
  s.titleFirst = rng.Chance(0.3);
  // Sizes (em pixels on a 1600-pixel-wide card): small print is set at
  // 22 to 34, as 6- to 9-point type on a card 3.5 inches wide.
  s.nameSize = rng.Int(46, 84);
  s.titleSize = rng.Int(24, 40);
  s.companySize = rng.Int(28, 54);
  s.contactSize = rng.Int(22, 34);
  s.deptSize = std::min(s.titleSize, rng.Int(22, 32));
  s.headingSize = std::min(s.contactSize + 4, rng.Int(22, 32));
  s.contactPitch = rng.Int(122, 150);
  const CardRgb papers[] = {{252, 252, 250}, {248, 248, 246}, {255, 255, 255}, {250, 246, 235}, {240, 240, 240},
                            {238, 242, 248}};
  const CardRgb inks[] = {{20, 20, 20}, {35, 35, 40}, {25, 35, 80}, {60, 60, 60}};
  const CardRgb accents[] = {{20, 60, 170}, {190, 30, 40}, {140, 190, 40}, {235, 140, 20},
                             {0, 120, 130}, {90, 40, 130}, {20, 20, 20}, {200, 30, 60}};
  s.paper = Jitter(rng, rng.Pick(papers), 3);
  s.ink = Jitter(rng, rng.Pick(inks), 6);
  s.accent = Jitter(rng, rng.Pick(accents), 12);
  s.nameColour = rng.Chance(0.2) ? s.accent : s.ink;
  s.companyColour = rng.Chance(0.35) ? s.accent : s.ink;
  s.titleColour = rng.Chance(0.2) ? CardRgb{95, 95, 95} : s.ink;
  s.phoneFaxRow = rng.Chance(0.4);
  s.mailWebRow = rng.Chance(0.2);
  const int logo = rng.Int(0, 9);
  s.logo = logo < 2 ? 0 : logo < 6 ? 1 : logo < 9 ? 2 : 3;
  s.logoShape = rng.Int(0, 4);
  s.logoSize = rng.Int(48, 110);
  s.logoTop = rng.Chance(0.6);
  s.split = s.cols * rng.Int(34, 46) / 100;
  const int decoration = rng.Int(0, 9);
  s.decoration = decoration < 6 ? 0 : decoration - 5;
  s.decorationSize = rng.Int(16, 60);
  s.stripeColour = rng.Chance(0.6) ? s.accent : Jitter(rng, rng.Pick(accents), 12);
  if (s.decoration == 1) s.marginRight += s.decorationSize;
  if (s.decoration == 2) s.marginLeft += s.decorationSize;
  if (s.decoration == 3) s.marginTop += s.decorationSize;
  if (s.decoration == 4) s.marginBottom += s.decorationSize;
  s.cjkFont = TrainingCjkFonts().front();
  return s;
}

TextStyle Face(const std::string& font, int size) {
  TextStyle t;
  t.fonts = {font};
  t.pixelSize = std::max(14, size);
  return t;
}

Run TextRun(const std::u16string& label, const std::u16string& value, int field, const TextStyle& style,
            CardRgb colour) {
  Run r;
  r.text = label + value;
  r.value = value;
  r.field = field;
  r.style = style;
  r.colour = colour;
  return r;
}

Row OneRun(const Run& run, int before = 0) {
  Row row;
  row.runs = {run};
  row.before = before;
  return row;
}

// A size at a scale, never below 22 pixels (cards print nothing smaller
// than about 6 points).
int Scaled(int size, int scale) { return std::max(std::min(size, 22), size * scale / 100); }

// A labelled item (label or icon before the value).
Run ItemRun(const EnglishItem& item, int field, const Style& s, int scale) {
  Run r = TextRun(item.label, item.value, field, Face(s.body.regular, Scaled(s.contactSize, scale)), s.ink);
  if (item.icon != kIconNone) {
    r.lead = kLeadIcon;
    r.icon = item.icon;
  }
  return r;
}

// Name, title and department lines.
std::vector<Row> NameRows(const EnglishCardContent& c, const Style& s, int scale) {
  const Run name = TextRun(u"", c.name, 0, Face(s.nameBold ? s.display.bold : s.display.regular, Scaled(s.nameSize, scale)),
                           s.nameColour);
  const Run title = TextRun(u"", c.title, 9, Face(s.titleItalic ? s.body.italic : s.body.regular,
                                                  Scaled(s.titleSize, scale)), s.titleColour);
  std::vector<Row> rows;
  std::vector<Row> titleRows = {OneRun(title)};
  for (const std::u16string& d : c.departments) {
    titleRows.push_back(OneRun(TextRun(u"", d, 13, Face(s.body.regular, Scaled(s.deptSize, scale)), s.titleColour)));
  }
  if (s.titleFirst) {
    rows = titleRows;
    rows.push_back(OneRun(name, Scaled(s.nameSize, scale) / 5));
  } else {
    rows.push_back(OneRun(name));
    titleRows.front().before = Scaled(s.titleSize, scale) / 3;
    rows.insert(rows.end(), titleRows.begin(), titleRows.end());
  }
  return rows;
}

std::vector<Row> CompanyRows(const EnglishCardContent& c, const Style& s, int scale) {
  std::vector<Row> rows;
  const TextStyle face = Face(s.companyBold ? s.display.bold : s.display.regular, Scaled(s.companySize, scale));
  for (const std::u16string& line : c.companyLines) rows.push_back(OneRun(TextRun(u"", line, 10, face, s.companyColour)));
  if (!c.japaneseLine.empty()) {
    rows.push_back(OneRun(TextRun(u"", c.japaneseLine, 13, Face(s.cjkFont, Scaled(s.companySize * 4 / 5, scale)),
                                  s.companyColour)));
  }
  return rows;
}

// An office: its heading (a row of its own, or a side run of the first
// address row), address lines, telephone and fax.
std::vector<Row> OfficeRows(const EnglishCardContent& c, size_t k, const Style& s, int scale, bool sideHeading) {
  const EnglishOffice& o = c.offices[k];
  std::vector<Row> rows;
  const int size = Scaled(s.contactSize, scale);
  const Run heading = TextRun(u"", o.heading, 13, Face(s.headingBold ? s.body.bold : s.body.regular,
                                                       Scaled(s.headingSize, scale)), s.ink);
  if (!o.heading.empty() && !sideHeading) rows.push_back(OneRun(heading));
  const TextStyle addressFace = Face(s.addressItalic ? s.body.italic : s.body.regular, size);
  for (size_t i = 0; i < o.addressLines.size(); ++i) {
    const std::u16string label = i == 0 && k == 0 ? c.addressLabel : u"";
    rows.push_back(OneRun(TextRun(label, o.addressLines[i], 11, addressFace, s.ink)));
  }
  if (!o.heading.empty() && sideHeading && !rows.empty()) {
    rows.front().hasSide = true;
    rows.front().side = heading;
  }
  const Run phone = ItemRun(o.phone, 3, s, scale);
  if (!o.fax.empty() && s.phoneFaxRow) {
    Row row;
    row.runs = {phone, ItemRun(o.fax, 5, s, scale)};
    row.gap = size * 2;
    rows.push_back(row);
  } else {
    rows.push_back(OneRun(phone));
    if (!o.fax.empty()) rows.push_back(OneRun(ItemRun(o.fax, 5, s, scale)));
  }
  if (k > 0 && !rows.empty()) rows.front().before += size / 2;
  return rows;
}

std::vector<Row> PersonalRows(const EnglishCardContent& c, const Style& s, int scale) {
  std::vector<Row> rows;
  for (const EnglishItem& m : c.mobiles) rows.push_back(OneRun(ItemRun(m, 6, s, scale)));
  const Run email = ItemRun(c.email, 7, s, scale);
  if (!c.web.empty() && s.mailWebRow) {
    Row row;
    row.runs = {email, ItemRun(c.web, 8, s, scale)};
    row.gap = Scaled(s.contactSize, scale) * 2;
    rows.push_back(row);
  } else {
    rows.push_back(OneRun(email));
    if (!c.web.empty()) rows.push_back(OneRun(ItemRun(c.web, 8, s, scale)));
  }
  return rows;
}

void Append(std::vector<Row>* to, const std::vector<Row>& rows, int before = 0) {
  for (size_t i = 0; i < rows.size(); ++i) {
    to->push_back(rows[i]);
    if (i == 0) to->back().before += before;
  }
}

// The logo as a block of its own: the word mark with the shape before it,
// the word mark alone, or the shape alone (a run with no text).
Block LogoBlock(const EnglishCardContent& c, const Style& s, int scale, int left, int right, int top, Align align) {
  Block b;
  b.left = left;
  b.right = right;
  b.edge = top;
  b.align = align;
  Run mark = TextRun(u"", s.logo == 3 ? u"" : c.logoWord, 13, Face(s.display.bold, Scaled(s.logoSize, scale)),
                     s.accent);
  if (s.logo != 2) {
    mark.lead = kLeadLogo;
    mark.leadShape = s.logoShape;
  }
  b.rows.push_back(OneRun(mark));
  return b;
}

int LeadWidth(const Run& r) {
  if (r.lead == kLeadIcon) return r.style.pixelSize * 6 / 5;
  if (r.lead == kLeadLogo) return r.style.pixelSize * (r.text.empty() ? 3 : 2);
  return 0;
}

// Ends a card of a head over a body: the body, anchored at the card's bottom
// edge, holds the company, the offices half a contact line below it and the
// personal contacts; the head and then the body join the card's blocks.
void PushHeadOverBody(const EnglishCardContent& c, const Style& s, int scale, const std::vector<Row>& offices,
                      int bottom, const Block& head, Block body, std::vector<Block>* blocks) {
  body.anchorBottom = true;
  body.edge = bottom;
  body.rows = CompanyRows(c, s, scale);
  Append(&body.rows, offices, Scaled(s.contactSize, scale) / 2);
  Append(&body.rows, PersonalRows(c, s, scale));
  blocks->push_back(head);
  blocks->push_back(body);
}

// The blocks of a card at the given size scale (percent).
std::vector<Block> BuildBlocks(const EnglishCardContent& c, const Style& s, int scale) {
  const int left = s.marginLeft, right = s.cols - 1 - s.marginRight;
  const int top = s.marginTop, bottom = s.rows - 1 - s.marginBottom;
  const int size = Scaled(s.contactSize, scale);
  std::vector<Row> offices;
  for (size_t k = 0; k < c.offices.size(); ++k) Append(&offices, OfficeRows(c, k, s, scale, false));
  std::vector<Block> blocks;
  Block head, body;
  head.pitch = 128;
  body.pitch = s.contactPitch;
  switch (s.kind) {
    case 0:
    case 5: {  // logo left, text right (kind 5: office headings in the left column)
      if (s.logo != 0) {
        const int logoTop = s.logoTop ? top : s.rows / 2 - Scaled(s.logoSize, scale) / 2;
        blocks.push_back(LogoBlock(c, s, scale, left, s.split - 40, logoTop, kAlignLeft));
      }
      head.left = s.split;
      head.right = right;
      head.edge = top + (s.logo != 0 && s.logoTop ? 0 : 20);
      head.rows = NameRows(c, s, scale);
      body.left = s.split;
      body.right = right;
      body.anchorBottom = true;
      body.edge = bottom;
      body.sideRight = s.split - size;
      body.rows = CompanyRows(c, s, scale);
      for (size_t k = 0; k < c.offices.size(); ++k) {
        Append(&body.rows, OfficeRows(c, k, s, scale, s.kind == 5), k == 0 ? size / 2 : 0);
      }
      Append(&body.rows, PersonalRows(c, s, scale), size / 3);
      blocks.push_back(head);
      blocks.push_back(body);
      break;
    }
    case 2:
    case 4: {  // company, name and title at the top left; contacts in two columns (kind 4: an office a column)
      const int logoRoom = s.logo != 0 ? Scaled(s.logoSize, scale) * 4 : 0;
      if (s.logo != 0) blocks.push_back(LogoBlock(c, s, scale, right - logoRoom, right, top, kAlignRight));
      head.left = left;
      head.right = right - logoRoom - 30;
      head.edge = top;
      head.rows = CompanyRows(c, s, scale);
      Append(&head.rows, NameRows(c, s, scale), Scaled(s.nameSize, scale) / 3);
      const int middle = left + (right - left) * (s.kind == 4 ? 50 : 55) / 100;
      Block second = body;
      body.left = left;
      body.right = middle - 40;
      body.anchorBottom = second.anchorBottom = true;
      body.edge = second.edge = bottom;
      second.left = middle;
      second.right = right;
      if (s.kind == 4) {
        body.rows = OfficeRows(c, 0, s, scale, false);
        for (size_t k = 1; k < c.offices.size(); ++k) Append(&second.rows, OfficeRows(c, k, s, scale, false));
        // Mobiles, e-mail and web at the top right, under the logo.
        Block personal;
        personal.left = middle;
        personal.right = right;
        personal.align = kAlignRight;
        personal.pitch = s.contactPitch;
        personal.edge = top + (s.logo != 0 ? Scaled(s.logoSize, scale) * 3 / 2 : 0);
        personal.rows = PersonalRows(c, s, scale);
        blocks.push_back(personal);
      } else {
        body.rows = offices;
        second.rows = PersonalRows(c, s, scale);
      }
      blocks.push_back(head);
      blocks.push_back(body);
      blocks.push_back(second);
      break;
    }
    case 3: {  // name top left, company and contacts bottom right, right-aligned
      const int logoRoom = s.logo != 0 ? Scaled(s.logoSize, scale) * 4 : 0;
      if (s.logo != 0) blocks.push_back(LogoBlock(c, s, scale, right - logoRoom, right, top, kAlignRight));
      head.left = left;
      head.right = right - logoRoom - 30;
      head.edge = top;
      head.rows = NameRows(c, s, scale);
      body.left = left;
      body.right = right;
      body.align = kAlignRight;
      PushHeadOverBody(c, s, scale, offices, bottom, head, body, &blocks);
      break;
    }
    case 1:
    default: {  // centred (kind 1), or portrait (kind 6): the logo at the top, name and title, then company
                // and contacts at the bottom
      const bool portrait = s.kind == 6;
      const Align align = portrait && !s.centredPortrait ? kAlignLeft : kAlignCentre;
      int headTop = top;
      if (s.logo != 0) {
        blocks.push_back(LogoBlock(c, s, scale, left, right, top, align));
        headTop += Scaled(s.logoSize, scale) * (portrait ? 4 : 3) / 2;
      }
      head.left = left;
      head.right = right;
      head.align = align;
      head.edge = portrait ? std::max(headTop, s.rows * 22 / 100) : headTop;
      head.rows = NameRows(c, s, scale);
      body = head;
      body.pitch = s.contactPitch;
      PushHeadOverBody(c, s, scale, offices, bottom, head, body, &blocks);
      break;
    }
  }
  return blocks;
}

int RowSize(const Row& r) {
  int m = r.hasSide ? r.side.style.pixelSize : 0;
  for (const Run& run : r.runs) m = std::max(m, run.style.pixelSize);
  return m;
}

int RowWidth(const Row& r, std::vector<RasterText>* rasters) {
  int total = 0;
  rasters->clear();
  for (size_t i = 0; i < r.runs.size(); ++i) {
    rasters->push_back(RasterizeText(r.runs[i].text, r.runs[i].style));
    total += LeadWidth(r.runs[i]) + rasters->back().advance + (i > 0 ? r.gap : 0);
  }
  return total;
}

// Breaks an address row after the comma nearest its middle: *row keeps the
// first part with its comma (and label), *second the rest. The truth's
// joining of lines (", ", a comma ending a line not doubled) gives the same
// address. False when the line has no comma to break at.
bool SplitAddressRow(Row* row, Row* second) {
  Run& run = row->runs[0];
  const std::u16string& v = run.value;
  size_t best = std::u16string::npos;
  for (size_t at = v.find(u", "); at != std::u16string::npos; at = v.find(u", ", at + 1)) {
    const auto off = [&](size_t a) { return a > v.size() / 2 ? a - v.size() / 2 : v.size() / 2 - a; };
    if (best == std::u16string::npos || off(at) < off(best)) best = at;
  }
  if (best == std::u16string::npos) return false;
  const std::u16string label = run.text.substr(0, run.text.size() - v.size());
  *second = *row;
  second->hasSide = false;
  second->before = 0;
  second->runs[0].value = v.substr(best + 2);
  second->runs[0].text = second->runs[0].value;
  run.value = v.substr(0, best + 1);
  run.text = label + run.value;
  return true;
}

// Places every run of the blocks. A row of two runs too wide for its block
// becomes two rows; a single run too wide is set smaller.
std::vector<Placed> PlaceBlocks(const std::vector<Block>& blocks) {
  std::vector<Placed> placed;
  for (const Block& block : blocks) {
    const int width = block.right - block.left + 1;
    std::vector<Row> rows;
    for (const Row& r : block.rows) {
      std::vector<RasterText> rasters;
      if (r.runs.size() > 1 && RowWidth(r, &rasters) > width) {
        for (size_t i = 0; i < r.runs.size(); ++i) {
          Row single = OneRun(r.runs[i], i == 0 ? r.before : 0);
          if (i == 0) {
            single.hasSide = r.hasSide;
            single.side = r.side;
          }
          rows.push_back(single);
        }
      } else {
        rows.push_back(r);
      }
    }
    // An address line too wide is printed as two, broken after a comma.
    for (size_t i = 0; i < rows.size(); ++i) {
      std::vector<RasterText> rasters;
      if (rows[i].runs.size() != 1 || rows[i].runs[0].field != 11 || RowWidth(rows[i], &rasters) <= width) continue;
      Row second;
      if (!SplitAddressRow(&rows[i], &second)) continue;
      rows.insert(rows.begin() + static_cast<long>(i) + 1, second);
      --i;  // the first part may still be too wide
    }
    std::vector<std::vector<Placed>> placedRows;
    for (Row& r : rows) {
      std::vector<RasterText> rasters;
      int total = RowWidth(r, &rasters);
      for (int attempt = 0; attempt < 6 && total > width; ++attempt) {
        for (Run& run : r.runs) run.style.pixelSize = std::max(20, run.style.pixelSize * width * 97 / 100 / total);
        total = RowWidth(r, &rasters);
      }
      int x = block.left;
      if (block.align == kAlignCentre) x = block.left + (width - total) / 2;
      if (block.align == kAlignRight) x = block.right + 1 - total;
      std::vector<Placed> runs;
      for (size_t i = 0; i < r.runs.size(); ++i) {
        if (i > 0) x += r.gap;
        Placed p;
        p.run = r.runs[i];
        p.raster = rasters[i];
        x += LeadWidth(p.run);
        p.x = x;
        x += p.raster.advance;
        runs.push_back(std::move(p));
      }
      if (r.hasSide) {
        Placed p;
        p.run = r.side;
        p.raster = RasterizeText(p.run.text, p.run.style);
        p.x = block.sideRight - p.raster.advance;
        runs.push_back(std::move(p));
      }
      placedRows.push_back(std::move(runs));
    }
    int height = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int size = RowSize(rows[i]);
      height += rows[i].before + (i + 1 < rows.size() ? size * block.pitch / 100 : size);
    }
    int y = block.anchorBottom ? block.edge + 1 - height : block.edge;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int size = RowSize(rows[i]);
      y += rows[i].before;
      const int baseline = y + size * 80 / 100;
      for (Placed& p : placedRows[i]) {
        p.baseline = baseline;
        placed.push_back(std::move(p));
      }
      y += size * block.pitch / 100;
    }
  }
  for (Placed& p : placed) {
    p.box = RunInkBox(p.raster, p.x, p.baseline, 128);
    const int lead = LeadWidth(p.run);
    if (lead > 0) {
      // Icon: a square of about the capitals' height, a gap before the text.
      // Logo shape: a square of the word mark's em (or twice it alone).
      const int em = p.run.style.pixelSize;
      const int side = p.run.lead == kLeadIcon ? em * 7 / 10 : lead - em / 3;
      const int x1 = p.x - (p.run.lead == kLeadIcon ? em * 3 / 10 : em / 3);
      const int centre = p.box.Empty() ? p.baseline - em / 2 : (p.box.y0 + p.box.y1) / 2;
      p.lead = {x1 - side + 1, centre - side / 2, x1, centre - side / 2 + side - 1};
    }
  }
  return placed;
}

CardRect DecorationRect(const Style& s) {
  switch (s.decoration) {
    case 1: return {s.cols - s.decorationSize, 0, s.cols - 1, s.rows - 1};
    case 2: return {0, 0, s.decorationSize - 1, s.rows - 1};
    case 3: return {0, 0, s.cols - 1, s.decorationSize - 1};
    case 4: return {0, s.rows - s.decorationSize, s.cols - 1, s.rows - 1};
    default: return {0, 0, -1, -1};
  }
}

CardRect Covers(const Placed& p) {
  CardRect b = p.box;
  if (b.Empty()) b = p.lead;
  if (!p.lead.Empty()) {
    b = {std::min(b.x0, p.lead.x0), std::min(b.y0, p.lead.y0), std::max(b.x1, p.lead.x1), std::max(b.y1, p.lead.y1)};
  }
  return b;
}

// True when every run lies inside the card, clear of the others and of the
// stripe or band.
bool Fits(const std::vector<Placed>& runs, const Style& s) {
  const CardRect inner{20, 20, s.cols - 21, s.rows - 21};
  const CardRect decoration = DecorationRect(s);
  for (size_t i = 0; i < runs.size(); ++i) {
    const CardRect b = Covers(runs[i]);
    if (b.Empty()) continue;
    if (b.x0 < inner.x0 || b.y0 < inner.y0 || b.x1 > inner.x1 || b.y1 > inner.y1) return false;
    if (!decoration.Empty() && b.Overlaps(decoration, 16)) return false;
    for (size_t j = 0; j < i; ++j) {
      const CardRect o = Covers(runs[j]);
      if (!o.Empty() && b.Overlaps(o, 3)) return false;
    }
  }
  return true;
}

// A small pictogram in a square: handset, fax machine, phone, envelope or
// screen, drawn as filled and empty parts of the square.
void DrawIcon(std::vector<uint8_t>* rgb, int cols, int rows, const CardRect& r, EnglishIcon icon, CardRgb c) {
  const int n = r.x1 - r.x0 + 1, t = std::max(2, n / 8);
  auto fill = [&](int x0, int y0, int x1, int y1) { FillCanvasRect(rgb, cols, rows, {r.x0 + x0, r.y0 + y0, r.x0 + x1, r.y0 + y1}, c); };
  switch (icon) {
    case kIconPhone:  // a handset: two ear pieces joined by a bar
      fill(0, n / 2, n / 3, n - 1);
      fill(n - n / 3, n / 2, n - 1, n - 1);
      fill(0, n / 3, n - 1, n / 3 + t);
      break;
    case kIconFax:  // a machine with its paper
      fill(n / 4, 0, n - n / 4, n / 3);
      fill(0, n / 3, n - 1, n - 1);
      break;
    case kIconMobile:  // a phone standing up
      fill(n / 4, 0, n - n / 4, t);
      fill(n / 4, n - t, n - n / 4, n - 1);
      fill(n / 4, 0, n / 4 + t, n - 1);
      fill(n - n / 4 - t, 0, n - n / 4, n - 1);
      break;
    case kIconMail:  // an envelope
      fill(0, n / 5, n - 1, n / 5 + t);
      fill(0, n - n / 5 - t, n - 1, n - n / 5);
      fill(0, n / 5, t, n - n / 5);
      fill(n - 1 - t, n / 5, n - 1, n - n / 5);
      for (int x = 0; x < n; ++x) {
        const int y = n / 5 + std::min(x, n - 1 - x) * 3 / 5;
        fill(x, y, x, y + t - 1);
      }
      break;
    default:  // a screen on a stand
      fill(0, 0, n - 1, t);
      fill(0, n * 2 / 3 - t, n - 1, n * 2 / 3);
      fill(0, 0, t, n * 2 / 3);
      fill(n - 1 - t, 0, n - 1, n * 2 / 3);
      fill(n / 2 - t / 2, n * 2 / 3, n / 2 + t / 2, n - 1 - t);
      fill(n / 4, n - 1 - t, n - n / 4, n - 1);
      break;
  }
}

void DrawLogoShape(std::vector<uint8_t>* rgb, int cols, int rows, const CardRect& r, int shape, CardRgb accent,
                   CardRgb paper) {
  const int n = r.x1 - r.x0 + 1;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int dx = 2 * x + 1 - n, dy = 2 * y + 1 - n;  // doubled offsets from the centre
      const int ring = std::max(std::abs(dx), std::abs(dy));
      bool ink = false, hole = false;
      switch (shape) {
        case 0: ink = dx * dx + dy * dy <= n * n; hole = dx * dx + dy * dy < n * n * 36 / 100; break;
        case 1: ink = true; hole = ring < n * 6 / 10; break;
        case 2: ink = std::abs(dx) + std::abs(dy) <= n; break;
        case 3: ink = true; hole = std::abs(dy) < n / 8 && dx > -n / 2; break;
        default: ink = dy < n / 3 || dx * dx + (dy - n / 3) * (dy - n / 3) * 2 <= n * n; hole = std::abs(dx - dy) < n / 7; break;
      }
      if (ink) FillCanvasRect(rgb, cols, rows, {r.x0 + x, r.y0 + y, r.x0 + x, r.y0 + y}, hole ? paper : accent);
    }
  }
}

CardFace DrawFace(const EnglishCardContent& content, CardRandom& rng, bool* portrait) {
  Style style = ChooseStyle(content, rng);
  const uint64_t grainSeed = rng.Next();
  std::vector<Placed> runs;
  bool fits = false;
  // A card that does not fit is set smaller, down to 70 percent; then laid
  // out again plainer: the department lines and the logo beside the text
  // dropped, then the offices after the first and the Japanese line, then
  // the kind with the most room (the truth never changes: it holds the head
  // office and no department).
  EnglishCardContent shown = content;
  for (int level = 0; level < 4 && !fits; ++level) {
    if (level == 1) {
      if (shown.departments.size() > 1) shown.departments.resize(1);
      style.titleFirst = false;
      if (style.kind == 2 || style.kind == 3 || style.kind == 4) style.logo = 0;
    } else if (level == 2) {
      shown.departments.clear();
      shown.offices.resize(1);
      shown.japaneseLine.clear();
      if (style.kind == 4) style.kind = 2;
    } else if (level == 3) {
      style.logo = 0;
      if (style.kind != 6) style.kind = 3;
    }
    for (int scale = 100; scale >= (level == 3 ? 58 : 70) && !fits; scale -= 6) {
      runs = PlaceBlocks(BuildBlocks(shown, style, scale));
      fits = Fits(runs, style);
    }
  }

  const int cols = style.cols, rows = style.rows;
  std::vector<uint8_t> rgb(static_cast<size_t>(cols) * rows * 3), coverage(static_cast<size_t>(cols) * rows, 0);
  CardRandom grain(grainSeed);
  for (size_t i = 0; i < static_cast<size_t>(cols) * rows; ++i) {
    const int n = static_cast<int>(grain.Next() & 3) - 1;
    rgb[i * 3] = static_cast<uint8_t>(std::clamp(style.paper.r + n, 0, 255));
    rgb[i * 3 + 1] = static_cast<uint8_t>(std::clamp(style.paper.g + n, 0, 255));
    rgb[i * 3 + 2] = static_cast<uint8_t>(std::clamp(style.paper.b + n, 0, 255));
  }
  FillCanvasRect(&rgb, cols, rows, DecorationRect(style), style.stripeColour);
  for (const Placed& p : runs) {
    if (p.lead.Empty()) continue;
    if (p.run.lead == kLeadIcon) DrawIcon(&rgb, cols, rows, p.lead, p.run.icon, p.run.colour);
    else DrawLogoShape(&rgb, cols, rows, p.lead, p.run.leadShape, style.accent, style.paper);
  }
  for (const Placed& p : runs) DrawRasterRun(&rgb, &coverage, cols, rows, p.raster, p.x, p.baseline, p.run.colour);

  // The face: the canvas as it is, or a portrait canvas turned a quarter
  // turn counter-clockwise (canvas (x, y) at face (y, 959 - x)).
  *portrait = style.kind == 6;
  CardFace face;
  face.rgb.resize(static_cast<size_t>(kCardCols) * kCardRows * 3);
  face.coverage.resize(static_cast<size_t>(kCardCols) * kCardRows);
  for (int y = 0; y < kCardRows; ++y) {
    for (int x = 0; x < kCardCols; ++x) {
      const int cx = *portrait ? kCardRows - 1 - y : x, cy = *portrait ? x : y;
      const size_t from = static_cast<size_t>(cy) * cols + cx, to = static_cast<size_t>(y) * kCardCols + x;
      std::copy_n(&rgb[from * 3], 3, &face.rgb[to * 3]);
      face.coverage[to] = coverage[from];
    }
  }
  std::set<std::string> used;
  for (const Placed& p : runs) {
    CardRect box = p.box;
    if (box.Empty()) box = RunInkBox(p.raster, p.x, p.baseline, 1);
    if (box.Empty()) continue;
    if (*portrait) box = {box.y0, kCardRows - 1 - box.x1, box.y1, kCardRows - 1 - box.x0};
    face.lines.push_back({p.run.text, p.run.field, p.run.value, box.x0, box.y0, box.x1, box.y1});
    used.insert(p.run.style.fonts.front());
  }
  face.fontsUsed.assign(used.begin(), used.end());
  face.latinFace = style.body.regular;
  return face;
}

}  // namespace english_face
}  // namespace

CardFace DrawEnglishCardFace(const EnglishCardContent& content, CardRandom& rng, bool* portrait) {
  return english_face::DrawFace(content, rng, portrait);
}

}  // namespace testsupport
