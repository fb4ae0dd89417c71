// Accuracy of cardscan on rendered card photos set in a font left out of the
// model's training: the share of photos whose name, mobile, e-mail and
// company fields come out exactly right.
//
// The test pins only that the measurement runs (every photo gives JSON and
// an exit status of 0 or 1); the figures depend on the model data and the
// recognition stages built so far. It prints them, and with
// CARDSCAN_ACCURACY_REPORT=FILE set it also writes them there as the
// Markdown section kept in docs/performance.md:
//   CARDSCAN_ACCURACY_REPORT=/tmp/accuracy.md build/default/tests/e2e_tests
//       --gtest_filter='CardscanAccuracy*'
// and with CARDSCAN_ACCURACY_MISSES=1 it lists every field it missed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/lib/cardscan_run.h"
#include "tests/support/card_renderer.h"
#include "tests/support/image_files.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kPhotos = 4;  // the sanitizer build checks the run, not the figures
#else
constexpr int kPhotos = 50;
#endif
constexpr uint32_t kDefaultFirstSeed = 5001;

// The first seed of the photo set; CARDSCAN_ACCURACY_FIRST_SEED measures another
// set of the same size, to check that a change helps beyond the usual photos.
uint32_t FirstSeed() {
  const char* text = std::getenv("CARDSCAN_ACCURACY_FIRST_SEED");
  if (text == nullptr || *text == '\0') return kDefaultFirstSeed;
  char* end = nullptr;
  const unsigned long seed = std::strtoul(text, &end, 10);
  return *end == '\0' && seed > 0 && seed < 1000000 ? static_cast<uint32_t>(seed) : kDefaultFirstSeed;
}
constexpr int kCheckedFields[] = {0, 6, 7, 10};  // name, mobile, e-mail, company
constexpr int kMobileCode = 6;

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Full-width forms (U+FF01..U+FF5E, U+3000) as their ASCII twins: the card
// prints "（", the engine's texts carry "(" by design.
std::u16string FoldWidth(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
    else if (c == 0x3000) c = u' ';
  }
  return s;
}

std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) break;
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

// The engine writes telephone numbers without the spaces between digit
// groups ("138 8836 0126" is handed out as "13888360126"), so a number is
// compared with its spaces left out; hyphens and every other unit count.
std::string ComparableText(std::u16string text, int code) {
  text = FoldWidth(std::move(text));
  if (code == kMobileCode) std::erase(text, u' ');
  return Utf8(text);
}

// True when the field's first truth text is among cardscan's texts of that
// code, full-width forms folded (a field the card does not carry counts as
// right).
bool FieldRight(const testsupport::RenderedCard& card, const nlohmann::json& json, int code) {
  auto truth = card.fields.find(code);
  if (truth == card.fields.end() || truth->second.empty()) return true;
  const std::string want = ComparableText(truth->second.front(), code);
  if (!json.contains("fields")) return false;
  const std::string key = std::to_string(code);
  if (!json["fields"].contains(key)) return false;
  for (const auto& text : json["fields"][key]) {
    if (text.is_string() && ComparableText(FromUtf8(text.get<std::string>()), code) == want) return true;
  }
  return false;
}

TEST(CardscanAccuracy, HeldOutFontPhotosAreMeasured) {
  const fs::path dir = fs::temp_directory_path() / ("cardscan_accuracy_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int recognised = 0;
  int allRight = 0;
  int fieldRight[4] = {};
  int fieldPresent[4] = {};
  double seconds = 0;
  const uint32_t firstSeed = FirstSeed();
  for (int k = 0; k < kPhotos; ++k) {
    testsupport::CardRenderOptions options;
    options.seed = firstSeed + k;
    options.heldOutFont = true;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_FALSE(card.photoJpeg.empty());
    const std::string path = (dir / ("card-" + std::to_string(options.seed) + ".jpg")).string();
    ASSERT_TRUE(testsupport::WriteFileBytes(path, card.photoJpeg));

    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = cardscan::RunCardscan({path}, out, err);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(status == 0 || status == 1) << "seed " << options.seed << ": " << err.str();
    const nlohmann::json json = nlohmann::json::parse(out.str());
    ASSERT_TRUE(json.contains("upsideDown"));
    ASSERT_EQ(json.contains("error"), status == 1);
    recognised += status == 0 ? 1 : 0;
    bool all = true;
    for (int f = 0; f < 4; ++f) {
      const int code = kCheckedFields[f];
      if (card.fields.count(code) && !card.fields.at(code).empty()) ++fieldPresent[f];
      const bool right = FieldRight(card, json, code);
      if (!right && std::getenv("CARDSCAN_ACCURACY_MISSES")) {
        std::printf("seed %u field %d: want \"%s\" got %s\n", options.seed, code,
                    Utf8(card.fields.at(code).front()).c_str(),
                    json.contains("fields") && json["fields"].contains(std::to_string(code))
                        ? json["fields"][std::to_string(code)].dump().c_str()
                        : "nothing");
      }
      if (right && card.fields.count(code)) ++fieldRight[f];
      all = all && right;
    }
    allRight += all ? 1 : 0;
    fs::remove(path);
  }
  fs::remove_all(dir);

  auto share = [](int a, int b) { return b > 0 ? 100.0 * a / b : 0.0; };
  char line[256];
  std::ostringstream report;
  report << "## cardscan accuracy on held-out-font photos\n\n";
  report << kPhotos << " rendered photos (seeds " << firstSeed << ".." << firstSeed + kPhotos - 1
         << ", WenQuanYi Micro Hei only, a font left out of training), read by cardscan end to end; "
            "texts compared exactly, full-width forms folded to ASCII, mobiles without the spaces between "
            "digit groups (the engine hands numbers out without them).\n\n";
  report << "| measure | result |\n|---|---|\n";
  std::snprintf(line, sizeof line, "| name, mobile, e-mail and company all exactly right | %d of %d (%.0f%%) |\n", allRight,
                kPhotos, share(allRight, kPhotos));
  report << line;
  std::snprintf(line, sizeof line, "| photos recognised (exit status 0) | %d of %d |\n", recognised, kPhotos);
  report << line;
  const char* names[4] = {"name", "mobile", "e-mail", "company"};
  for (int f = 0; f < 4; ++f) {
    std::snprintf(line, sizeof line, "| %s exactly right | %d of %d cards carrying it |\n", names[f], fieldRight[f],
                  fieldPresent[f]);
    report << line;
  }
  std::snprintf(line, sizeof line, "| mean time per photo (decode, conversions, corners, engine) | %.0f ms |\n",
                1000 * seconds / kPhotos);
  report << line;
  std::printf("%s", report.str().c_str());
  if (const char* file = std::getenv("CARDSCAN_ACCURACY_REPORT")) {
    std::ofstream(file) << report.str();
  }
}

}  // namespace
