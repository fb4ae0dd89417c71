// Synthetic business-card photographs with their ground truth.
//
// RenderCard draws a card (1600 x 960 pixels, the 5 : 3 shape of a business
// card and the size of the engine's page) with FreeType text in seeded
// layouts, places it on a table by a known plane projection (tilt, out-of-
// plane turn, lighting), degrades the 2048 x 1536 photo (blur, noise, JPEG)
// and derives what the capture kit hands the engine:
//  - the 960 x 720 colour preview, bytes blue, green, red, every row mirrored;
//  - the 2048 x 1536 grey image, every row mirrored;
// and the truth: the corners as the engine's corner search reports them (in
// the mirrored preview's pixels), the page as the engine's warp produces it
// (stored turned by 180 degrees, so with the row-mirrored input the card
// shows flipped top to bottom: row 0 holds the card's bottom edge, left stays
// left), every text line's box on that page, and the field texts.
//
// Geometry (pixel centres at whole coordinates):
//  - card pixel (x, y) lies on the photo at Hc(x, y); the card's corners are
//    the centres of its corner pixels (0, 0) .. (1599, 959);
//  - grey/preview column j holds photo column 2047 - j; a preview coordinate
//    p stands for the grey coordinate p * 2048 / 960 (the same factor as
//    1536 / 720 for rows);
//  - the warp maps the reported corners TL, TR, BR, BL to page destination
//    (0, 0), (1599, 0), (1599, 959), (0, 959) and stores destination (X, Y) at
//    row 959 - Y, column 1599 - X.
// The hand-over images follow the platform's drawing: the preview samples the
// photo bilinearly at its pixel centres; grey values are the rounded
// (299 R + 587 G + 114 B) / 1000.
//
// Output is byte-identical for the same options on the same machine.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

constexpr int kPhotoCols = 2048, kPhotoRows = 1536;
constexpr int kPreviewCols = 960, kPreviewRows = 720;
constexpr int kPageCols = 1600, kPageRows = 960;

// Field codes used by the card truth.
enum CardField {
  kFieldName = 0, kFieldLandline = 3, kFieldFax = 5, kFieldMobile = 6, kFieldEmail = 7,
  kFieldWeb = 8, kFieldTitle = 9, kFieldCompany = 10, kFieldAddress = 11, kFieldPostCode = 12,
};

// One rendered line. The box is on expectedPage, inclusive pixel bounds, in
// stored (page) rows and columns; it is the tight box of the line's ink
// (pixels of inkMask that the line covers).
struct TruthLine {
  std::u16string text;  // as printed, label included ("手机：13800138000")
  int fieldCode;
  int x0, y0, x1, y1;
};

struct CardRenderOptions {
  uint32_t seed = 1;
  std::vector<std::string> fonts;  // font files ("path" or "path#face"); empty = the default training-side set
  bool heldOutFont = false;        // true: only the held-out font, WenQuanYi Micro Hei (see card_fonts.h)
  double tiltDegrees = 0, perspective = 0;  // in-plane turn and out-of-plane turn in degrees (0 = chosen by
                                            // seed; a tiny value such as 1e-9 gives a square-on card)
  bool touchFrameEdge = false;     // the card runs up to or past one edge of the photo
  int background = -1;             // -1 seed-chosen; 0 dark table, 1 light table
  bool upsideDown = false;         // card photographed rotated 180 degrees
  bool noDegradation = false;      // no blur/noise/JPEG: for exact tests (lighting stays)
  // The varied cards: the Chinese and the Latin face each drawn from every
  // face of the card fonts (AllCjkFaces, AllLatinFaces, or the Chinese face's
  // own Latin), wider tables of names and companies, e-mail and web
  // addresses in many forms, marks before the company, bands and rules, two
  // more layouts, and a wider spread of sizes, poses, lighting and camera.
  // Off, a seed gives the card it always gave. `fonts` and `heldOutFont`
  // still narrow the faces.
  bool varied = false;
  // The English cards (card_content_english.h, card_layout_english.h): Latin
  // contents of Japanese, Vietnamese and Western companies in Latin faces
  // with bold and italic cuts, landscape and portrait layouts, photographed
  // as phones take them: the card a fifth to a half of a frame of 1 to 16
  // megapixels (square, 4:3 either way, 16:9) on a grey table, a small turn
  // (now and then a quarter turn or upside down) and tip, dim light, a
  // defocused lens. Drawn from streams of their own, so the classic and
  // varied cards stay as they were. Only `seed` and `noDegradation` apply.
  // The card's photo is then the whole frame (photoCols x photoRows); the
  // preview, the grey image and `corners` are left empty (the kit's framing
  // makes them); the page, ink mask and line boxes are those of the card's
  // face read upright (a portrait card's face holds it turned, see
  // card_layout_english.h); the fields are the truth of the real cards'
  // conventions (EnglishCardContent::Truth), one text per code.
  bool english = false;
  // The English card printed on coloured stock: 0xRRGGBB multiplies each
  // pixel of the drawn face (white paper takes the colour, black ink stays
  // black, as ink printed on a red or blue card); -1 leaves the face as drawn.
  int stockColour = -1;
};

struct RenderedCard {
  std::vector<uint8_t> photoRgb;  int photoCols = kPhotoCols, photoRows = kPhotoRows;  // R,G,B bytes
  std::vector<uint8_t> photoJpeg;    // the JPEG photoRgb was decoded from (empty with noDegradation)
  std::vector<uint8_t> preview;      // 960 x 720, bytes B,G,R, every row mirrored
  std::vector<uint8_t> grey;         // 2048 x 1536 grey, every row mirrored
  std::vector<uint8_t> expectedPage; // 1600 cols x 960 rows grey page as the engine's warp must produce it
  float corners[8] = {};             // TL, TR, BR, BL (x, y each) in mirrored-preview pixels
  double photoCorners[8] = {};       // the card's own TL, TR, BR, BL corners in photo pixels
  std::vector<TruthLine> lines;      // every rendered text line
  std::map<int, std::vector<std::u16string>> fields;  // FieldCode -> texts without labels; fields[0]
                                                      // holds the Chinese name first, then any English one
  std::vector<uint8_t> inkMask;      // 1600 x 960, 0 text ink / 255 paper, aligned with expectedPage
  uint32_t seed = 0;
  bool upsideDown = false;
  std::vector<std::string> fontsUsed;
  std::string cjkFace, latinFace;    // the card's main Chinese face and its Latin face
  bool english = false;              // an English card (CardRenderOptions::english)
};

// REQUIRES: fonts named in options exist (std::runtime_error otherwise).
RenderedCard RenderCard(const CardRenderOptions& options);

// The card of RenderCard(options) photographed from farther away: its face,
// pose, table and camera on a cols x rows photo the table fills, the card
// where the 2048 x 1536 photo has it moved by ((cols - 2048) / 2, (rows -
// 1536) / 2), the light spread over the whole frame.
struct WideFramePhoto {
  std::vector<uint8_t> rgb;   // R, G, B bytes, cols x rows
  std::vector<uint8_t> jpeg;  // the JPEG rgb was decoded from (empty with noDegradation)
  int cols = 0, rows = 0;
  double photoCorners[8] = {};  // the card's TL, TR, BR, BL corners in frame pixels
};

// REQUIRES: cols >= 2048, rows >= 1536, options.english false
// (std::invalid_argument otherwise).
WideFramePhoto RenderCardInWideFrame(const CardRenderOptions& options, int cols, int rows);

// A single line of text on a clean grey strip, for classifier tests.
struct TextLineOptions {
  std::string font;          // empty = Noto Sans CJK SC
  int pixelSize = 48;        // em size
  int margin = 8;            // paper around the ink on every side
  int paper = 255, ink = 0;  // grey levels
  bool pageOrientation = false;  // flipped top to bottom, as glyphs appear on the engine's page
};

struct CharBox {
  char32_t codePoint;
  int x0, y0, x1, y1;  // inclusive ink bounds on the strip
};

struct RenderedTextLine {
  std::vector<uint8_t> grey;  // cols x rows
  int cols = 0, rows = 0;
  std::vector<CharBox> chars;  // characters with ink, in text order
};

RenderedTextLine RenderTextLine(const std::u16string& text, const TextLineOptions& options);

// The truth of a card as JSON text: seed, photo size, upsideDown, corners
// (mirrored preview pixels), photoCorners, lines (text, field, box
// [x0, y0, x1, y1] on the page), fields ({"6": ["13800138000"]}), fonts.
std::string CardTruthJson(const RenderedCard& card);
bool WriteCardTruthJson(const std::string& path, const RenderedCard& card, std::string* error = nullptr);

// Grey value of one R, G, B pixel as the platform's grey drawing gives it.
inline uint8_t GreyOf(int r, int g, int b) { return static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000); }

}  // namespace testsupport
