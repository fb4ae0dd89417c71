// render_card: writes a synthetic business-card photo and its truth.
//
//   render_card --seed N [--held-out] [--upside-down] [--light|--dark]
//               [--touch-edge] [--clean]
//               [--varied | --english [--stock RRGGBB]] [--frame SIDE] OUT_PREFIX
//
// Writes OUT_PREFIX.jpg (the photo) and OUT_PREFIX.json (corners in mirrored
// preview pixels, line boxes on the page, field texts by field code).
// --english: an English card, its photo the whole phone frame it is drawn
// in (card_renderer.h). --frame SIDE: the photo is a SIDE x SIDE frame the card's table fills, the
// card small in it (RenderCardInWideFrame, SIDE >= 2048); the truth's lines
// and fields are the card's, its corners those of the ordinary photo.
// --stock RRGGBB (hex): the English card printed on stock of that colour.
// Exit status 0 on success, 2 on a usage error or a failed write.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tests/support/card_renderer.h"
#include "tests/support/image_files.h"

namespace {

int Usage(const char* message) {
  std::fprintf(stderr, "render_card: %s\n", message);
  std::fprintf(stderr,
               "usage: render_card --seed N [--held-out] [--upside-down] [--light|--dark] [--touch-edge] [--clean] "
               "[--varied | --english [--stock RRGGBB]] [--frame SIDE] OUT_PREFIX\n");
  return 2;
}

bool ParseSeed(const std::string& text, uint32_t* seed) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (v > 0xFFFFFFFFull) return false;
  *seed = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  testsupport::CardRenderOptions options;
  std::string prefix;
  bool haveSeed = false;
  int frameSide = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seed") {
      if (i + 1 >= argc || !ParseSeed(argv[i + 1], &options.seed)) return Usage("--seed needs a number 0..4294967295");
      haveSeed = true;
      ++i;
    } else if (arg == "--held-out") {
      options.heldOutFont = true;
    } else if (arg == "--upside-down") {
      options.upsideDown = true;
    } else if (arg == "--light") {
      options.background = 1;
    } else if (arg == "--dark") {
      options.background = 0;
    } else if (arg == "--touch-edge") {
      options.touchFrameEdge = true;
    } else if (arg == "--clean") {
      options.noDegradation = true;
    } else if (arg == "--varied") {
      options.varied = true;
    } else if (arg == "--english") {
      options.english = true;
    } else if (arg == "--stock") {
      const std::string hex = i + 1 < argc ? argv[i + 1] : "";
      if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return Usage("--stock needs a colour RRGGBB in hex");
      }
      options.stockColour = static_cast<int>(std::strtol(hex.c_str(), nullptr, 16));
      ++i;
    } else if (arg == "--frame") {
      uint32_t side = 0;
      if (i + 1 >= argc || !ParseSeed(argv[i + 1], &side) || side < 2048 || side > 16384) {
        return Usage("--frame needs a side of 2048..16384 pixels");
      }
      frameSide = static_cast<int>(side);
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (prefix.empty()) {
      prefix = arg;
    } else {
      return Usage("only one OUT_PREFIX may be given");
    }
  }
  if (!haveSeed) return Usage("--seed is required");
  if (prefix.empty()) return Usage("OUT_PREFIX is required");
  if (options.english && (options.varied || frameSide > 0)) return Usage("--english takes neither --varied nor --frame");

  try {
    testsupport::RenderedCard card = testsupport::RenderCard(options);
    std::string error;
    bool ok = false;
    if (frameSide > 0) {
      const testsupport::WideFramePhoto frame = testsupport::RenderCardInWideFrame(options, frameSide, frameSide);
      ok = frame.jpeg.empty() ? testsupport::WriteJpeg(prefix + ".jpg", frame.rgb.data(), frame.cols, frame.rows, 3, 95,
                                                       &error)
                              : testsupport::WriteFileBytes(prefix + ".jpg", frame.jpeg, &error);
    } else {
      ok = card.photoJpeg.empty() ? testsupport::WriteJpeg(prefix + ".jpg", card.photoRgb.data(), card.photoCols,
                                                           card.photoRows, 3, 95, &error)
                                  : testsupport::WriteFileBytes(prefix + ".jpg", card.photoJpeg, &error);
    }
    if (!ok || !testsupport::WriteCardTruthJson(prefix + ".json", card, &error)) {
      std::fprintf(stderr, "render_card: %s\n", error.c_str());
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_card: %s\n", e.what());
    return 2;
  }
  return 0;
}
