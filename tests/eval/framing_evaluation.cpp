// How cardscan frames rendered card photos for the engine.
//
//   Cards:     EvaluateFraming, EvaluateFramingOfFile (load and frame the
//              photo as cardscan does, map the corners back to it, widths,
//              the page and the preview with its corners).
//   Tallies:   FramingTable, FramingSummary.
//   Transfer:  FramingLine, ParseFramingLine.

#include "tests/eval/framing_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/photo_input.h"
#include "engine/image/card_corners.h"
#include "engine/image/warp.h"
#include "kit/image_conversions.h"
#include "kit/kit_resources.h"
#include "platform/foundation/debug_log.h"
#include "tests/eval/card_evaluation.h"
#include "tests/support/image_files.h"
#include "tests/support/quiet_stdout.h"

namespace cardeval {
namespace {

namespace fs = std::filesystem;

struct Point {
  double x, y;
};

// A point of a w x h image after the image is turned a quarter turn clockwise.
Point TurnedClockwise(Point p, double h) { return {h - 1 - p.y, p.x}; }

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A corner of the framing's preview (rows mirrored) in the pixels of the
// framing's source image.
Point PreviewToSource(const cardscan::CardFraming& f, double px, double py) {
  const double w = f.source->pixelWidth(), h = f.source->pixelHeight();
  if (f.whole) {
    const double s = std::min(kit::kEnginePreviewCols / w, kit::kEnginePreviewRows / h);
    const double x0 = (kit::kEnginePreviewCols - w * s) / 2, y0 = (kit::kEnginePreviewRows - h * s) / 2;
    return {(kit::kEnginePreviewCols - px - x0) / s, (py - y0) / s};
  }
  const double s = kit::kEnginePreviewCols / f.region.size.width;
  return {f.region.origin.x + (kit::kEnginePreviewCols - px) / s, f.region.origin.y + py / s};
}

// The framing's preview as it shows (rows put back), the found corners
// marked red and the card's own green, as DIR/preview-<seed>.png.
void WritePreview(const cardscan::CardFraming& f, const Point* truth, bool hasTruth, const std::string& dir,
                  uint32_t seed) {
  const int cols = kit::kEnginePreviewCols, rows = kit::kEnginePreviewRows;
  if (f.preview.size() != static_cast<size_t>(cols) * rows * 3) return;
  std::vector<uint8_t> view(f.preview.size());
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      for (int c = 0; c < 3; ++c) {
        view[(static_cast<size_t>(y) * cols + x) * 3 + c] = f.preview[(static_cast<size_t>(y) * cols + cols - 1 - x) * 3 + 2 - c];
      }
    }
  }
  auto mark = [&](double px, double py, uint8_t r, uint8_t g) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = static_cast<int>(px) + dx, y = static_cast<int>(py) + dy;
        if (x < 0 || y < 0 || x >= cols || y >= rows) continue;
        uint8_t* p = &view[(static_cast<size_t>(y) * cols + x) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = 0;
      }
    }
  };
  for (int i = 0; i < 4; ++i) mark(cols - 1 - f.corners.v[2 * i], f.corners.v[2 * i + 1], 255, 0);
  if (hasTruth) {
    // Source pixels to preview pixels (unmirrored).
    const double w = f.source->pixelWidth(), h = f.source->pixelHeight();
    const double s = f.whole ? std::min(cols / w, rows / h) : cols / f.region.size.width;
    const double x0 = f.whole ? (cols - w * s) / 2 : -f.region.origin.x * s;
    const double y0 = f.whole ? (rows - h * s) / 2 : -f.region.origin.y * s;
    for (int i = 0; i < 4; ++i) mark(x0 + truth[i].x * s, y0 + truth[i].y * s, 0, 255);
  }
  testsupport::WritePng((fs::path(dir) / ("preview-" + std::to_string(seed) + ".png")).string(), view.data(), cols, rows,
                        3);
}

// The value at share q (0..1) of the sorted values, or 0 for none.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * (v.size() - 1) + 0.5)];
}

}  // namespace

FramingOutcome EvaluateFraming(const testsupport::RenderedCard& card, const std::string& workDir,
                               const std::string& pageDir) {
  // The process id keeps test runs side by side on one machine, sharing one
  // temporary folder, from writing and removing each other's photo.
  const std::string name = "frame-" + std::to_string(getpid()) + "-" + std::to_string(card.seed) + ".jpg";
  const std::string path = (fs::path(workDir) / name).string();
  FramingOutcome o;
  o.seed = card.seed;
  if (!testsupport::WriteFileBytes(path, card.photoJpeg, nullptr)) return o;
  o = EvaluateFramingOfFile(path, card.photoCorners, card.seed, pageDir);
  fs::remove(path);
  return o;
}

FramingOutcome EvaluateFramingOfFile(const std::string& path, const double* photoCorners, uint32_t seed,
                                     const std::string& pageDir) {
  FramingOutcome o;
  o.seed = seed;
  std::vector<uint8_t> rgb;
  std::string error;
  if (!testsupport::ReadImage(path, &rgb, &o.frameCols, &o.frameRows, &error)) return o;
  const platform::ImageRef loaded = cardscan::LoadCardPhoto(path, &error);
  if (loaded == nullptr) return o;
  const testsupport::QuietStdout quiet;  // the engine's diagnostic lines
  Point truth[4] = {};
  if (photoCorners != nullptr) {
    for (int i = 0; i < 4; ++i) truth[i] = {photoCorners[2 * i], photoCorners[2 * i + 1]};
    // The card's area (the shoelace formula) and its long side.
    double area = 0;
    for (int i = 0; i < 4; ++i) area += truth[i].x * truth[(i + 1) % 4].y - truth[(i + 1) % 4].x * truth[i].y;
    o.areaShare = std::fabs(area) / 2 / (static_cast<double>(o.frameCols) * o.frameRows);
    o.photoWidth = (Distance(truth[0], truth[1]) + Distance(truth[3], truth[2])) / 2;
  }
  // The truth follows the turns cardscan gives the photo: a portrait photo
  // is turned to landscape as it is loaded, and the framing may turn it.
  if (o.frameRows > o.frameCols) {
    for (Point& p : truth) p = TurnedClockwise(p, o.frameRows);
  }
  const bool echo = platform::DebugLogEcho();
  platform::SetDebugLogEcho(false);
  const platform::ImageRef photo = kit::globalFunction::CreateRotateImage(loaded);
  const cardscan::CardFraming f = cardscan::FrameCardPhoto(photo);
  platform::SetDebugLogEcho(echo);
  o.found = f.found == cardscan::Corners::kCard ? 2 : f.found == cardscan::Corners::kFrame ? 1 : 0;
  o.turned = f.source != photo;
  if (o.turned) {
    for (Point& p : truth) p = TurnedClockwise(p, photo->pixelHeight());
  }
  if (o.found != 2) return o;
  Point found[4];
  for (int i = 0; i < 4; ++i) found[i] = PreviewToSource(f, f.corners.v[2 * i], f.corners.v[2 * i + 1]);
  // The warp takes the found top side across the page: a card found
  // standing on its short side comes out squeezed.
  o.standing = Distance(found[0], found[3]) + Distance(found[1], found[2]) >
               1.2 * (Distance(found[0], found[1]) + Distance(found[3], found[2]));
  if (photoCorners == nullptr) {
    // No truth: the found card's own long side stands for it.
    o.photoWidth = std::max(Distance(found[0], found[1]), Distance(found[1], found[2]));
  } else {
    o.cornerError = 0;
    for (const Point& p : found) {
      double nearest = 1e18;
      for (const Point& t : truth) nearest = std::min(nearest, Distance(p, t));
      o.cornerError = std::max(o.cornerError, nearest / o.photoWidth);
    }
  }
  const double sourceW = f.source->pixelWidth();
  o.greyWidth = o.photoWidth * kit::kEngineGreyCols / (f.whole ? sourceW : f.region.size.width);

  if (!pageDir.empty()) WritePreview(f, truth, photoCorners != nullptr, pageDir, seed);
  if (!pageDir.empty()) {
    // The engine's page from the framing: the corner search again on the
    // framing's preview (the warp reads the search's last answer), the warp
    // of the grey image, shown upright (the page is stored flipped top to
    // bottom).
    int rows = kit::kEnginePreviewRows, cols = kit::kEnginePreviewCols;
    engine::cardCornerPoints corners{};
    engine::DetectCardCorners(f.preview.data(), &rows, &cols, &corners);
    std::vector<uint8_t> grey = cardscan::MakeFramedGreyImage(f);
    rows = kit::kEngineGreyRows;
    cols = kit::kEngineGreyCols;
    if (!grey.empty() && engine::NormalizeCardImage(grey.data(), &rows, &cols) >= 0) {
      std::vector<uint8_t> page(static_cast<size_t>(rows) * cols);
      for (int r = 0; r < rows; ++r) {
        std::copy_n(&grey[static_cast<size_t>(rows - 1 - r) * cols], cols, &page[static_cast<size_t>(r) * cols]);
      }
      testsupport::WritePng((fs::path(pageDir) / ("page-" + std::to_string(seed) + ".png")).string(), page.data(),
                            cols, rows, 1);
    }
  }
  return o;
}

std::string FramingTable(const std::vector<FramingOutcome>& outcomes) {
  int cards = 0, none = 0, frame = 0, found = 0, within1 = 0, within3 = 0, turned = 0, standing = 0;
  std::vector<double> grey, enlargement;
  for (const FramingOutcome& o : outcomes) {
    ++cards;
    none += o.found == 0 ? 1 : 0;
    frame += o.found == 1 ? 1 : 0;
    if (o.found != 2) continue;
    ++found;
    turned += o.turned ? 1 : 0;
    standing += o.standing ? 1 : 0;
    within1 += o.cornerError <= 0.01 ? 1 : 0;
    within3 += o.cornerError <= 0.03 ? 1 : 0;
    grey.push_back(o.greyWidth);
    enlargement.push_back(testsupport::kPageCols / o.greyWidth);
  }
  char text[512];
  std::snprintf(text, sizeof text,
                "| cards | card found | frame only | no card | found turned | found standing | corners within 1%% | "
                "within 3%% | card width on grey, 10%% / median | page enlargement, median / 90%% |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n"
                "| %d | %d | %d | %d | %d | %d | %s | %s | %.0f / %.0f | %.2f / %.2f |\n",
                cards, found, frame, none, turned, standing, PercentText(within1, cards).c_str(), PercentText(within3, cards).c_str(),
                Quantile(grey, 0.1), Quantile(grey, 0.5), Quantile(enlargement, 0.5), Quantile(enlargement, 0.9));
  return text;
}

std::string FramingSummary(const FramingOutcome& o) {
  char text[256];
  std::snprintf(text, sizeof text,
                "seed %u: %dx%d, card %.2f of the frame, %.0f px wide: %s%s%s, corner error %.3f, %.0f px on grey",
                o.seed, o.frameCols, o.frameRows, o.areaShare, o.photoWidth,
                o.found == 2 ? "card" : o.found == 1 ? "frame only" : "no card", o.turned ? " (turned)" : "",
                o.standing ? " (standing)" : "",
                o.cornerError, o.greyWidth);
  return text;
}

std::string FramingLine(const FramingOutcome& o) {
  nlohmann::json j;
  j["seed"] = o.seed;
  j["frame"] = {o.frameCols, o.frameRows};
  j["found"] = o.found;
  j["turned"] = o.turned;
  j["standing"] = o.standing;
  j["share"] = o.areaShare;
  j["error"] = o.cornerError;
  j["photoWidth"] = o.photoWidth;
  j["greyWidth"] = o.greyWidth;
  return j.dump();
}

bool ParseFramingLine(const std::string& line, FramingOutcome* o) {
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    o->seed = j.at("seed").get<uint32_t>();
    o->frameCols = j.at("frame").at(0).get<int>();
    o->frameRows = j.at("frame").at(1).get<int>();
    o->found = j.at("found").get<int>();
    o->turned = j.at("turned").get<bool>();
    o->standing = j.at("standing").get<bool>();
    o->areaShare = j.at("share").get<double>();
    o->cornerError = j.at("error").get<double>();
    o->photoWidth = j.at("photoWidth").get<double>();
    o->greyWidth = j.at("greyWidth").get<double>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

}  // namespace cardeval
