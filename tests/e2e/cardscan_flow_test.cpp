// cardscan on the kit's capture flow: its output is exactly what the engine's
// calling order gives on the same framed photo, the engine's inputs stay the
// same bytes, and the result screen is handed the run's dictionary.
//
// The photos: the two samples, rendered cards upright and upside down, a card
// small in a 16:9 photo (cut out around the card), one lying across a square
// photo (searched turned) and a table with no card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/lib/card_recognition.h"
#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/cardscan_run.h"
#include "cli/lib/photo_input.h"
#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "kit/image_conversions.h"
#include "platform/foundation/image_codec.h"
#include "tests/support/card_renderer.h"
#include "tests/support/framed_photo.h"
#include "tests/support/image_files.h"
#include "card_build_paths.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build checks the run on a card and on the table only.
bool Checked(size_t photo, size_t photos) {
#if defined(__SANITIZE_ADDRESS__)
  // With the seven photos of the suite this keeps index 0, card-1.jpg, and index 6, the empty
  // table.
  return photo == 0 || photo + 1 == photos;
#else
  (void)photo;
  (void)photos;
  return true;
#endif
}

// XORs each byte in before multiplying, so the order of the bytes counts; the product wraps modulo
// 2^64. An empty vector gives the starting value. The hashes in kPins hold only for these two
// constants.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// cardscan's JSON line for a framed photo, from the engine's calling order
// alone: the corner search on the framing's preview (the engine keeps its
// corners for the warp), then init, recognise, every slot, release.
std::string DirectJson(const cardscan::CardFraming& framing, int* status) {
  // The engine takes pointers to writable data and `framing` is const, so the search works on a
  // copy.
  std::vector<uint8_t> preview = framing.preview;
  std::vector<uint8_t> grey = cardscan::MakeFramedGreyImage(framing);
  engine::cardCornerPoints corners{};
  int rows = kit::kEnginePreviewRows, cols = kit::kEnginePreviewCols;
  // Runs before the engine is initialised, following the calling order under test. The result only
  // chooses the error wording below; recognition goes ahead even when no corners were found.
  const bool found = engine::DetectCardCorners(preview.data(), &rows, &cols, &corners) == 1;
  // The ordered type writes keys in the order they were added. The text is compared byte for byte,
  // so "fields" or "error" has to be added before "upsideDown".
  nlohmann::ordered_json json;
  *status = 1;
  if (grey.empty()) {
    json["error"] = "the photo could not be converted for the engine";
    json["upsideDown"] = false;
    return json.dump() + "\n";
  }
  // Nothing is released on this path, because the engine did not start.
  if (engine::EngineInit() != 1) {
    json["error"] = "the recognition engine could not be initialised";
    json["upsideDown"] = false;
    return json.dump() + "\n";
  }
  const int n = engine::EngineRecognize(grey.data(), kit::kEngineGreyRows, kit::kEngineGreyCols);
  // Read before either release below, while the engine still holds this photo's result.
  const bool upsideDown = engine::EngineGetTextOrientation() == 180;
  if (n < 1) {
    // The path without text releases the engine too, so the next photo starts with a fresh
    // initialisation.
    engine::EngineRelease();
    json["error"] = found ? "no card text could be recognised"
                          : "no card found in the photo and no card text could be recognised";
    json["upsideDown"] = upsideDown;
    return json.dump() + "\n";
  }
  std::map<int, std::vector<std::string>> fields;
  for (int i = 0; i < n; ++i) {
    // Puts the text of slot i into the shared buffer recognizedFieldText. It has to be converted
    // further down before the next slot overwrites it.
    engine::EngineGetFieldText(i);
    const int code = engine::EngineGetFieldType(i);
    // Slots with code 1, 2 or a negative code are left out of the result.
    if (code == 1 || code == 2 || code < 0) continue;
    const std::string text = cardscan::Utf16ToUtf8(engine::recognizedFieldText, ENGINE_FIELD_TEXT_UNITS);
    // An empty text adds nothing, so a code whose texts are all empty gets no key. Texts with the
    // same code are kept as a list in slot order.
    if (!text.empty()) fields[code].push_back(text);
  }
  engine::EngineRelease();
  // Created explicitly as an object, so that a result without any kept text prints {} and not
  // null.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // The map sorts codes as numbers, and the ordered object keeps that: 3 comes before 10, although
  // "10" sorts before "3" as text.
  for (const auto& [code, texts] : fields) object[std::to_string(code)] = texts;
  json["fields"] = object;
  json["upsideDown"] = upsideDown;
  *status = 0;
  return json.dump() + "\n";
}

// Builds the photos once for the whole suite, since rendering and framing them for each test would
// be repeated work. Their order in `photos_` is part of the contract: kPins is matched by index,
// and Checked relies on a card being first and the empty table last. A new photo therefore goes
// between those two, with its pin at the same position.
class CardscanFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("cardscan_flow_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    const std::string samples = std::string(CARD_SOURCE_DIR) + "/samples/";
    photos_ = {samples + "card-1.jpg", samples + "card-2.jpg"};
    // The same seed serves both renderings, so they differ only in the upsideDown option.
    for (bool upsideDown : {false, true}) {
      testsupport::CardRenderOptions options;
      options.seed = 1;
      options.upsideDown = upsideDown;
      const std::string path = (dir_ / (upsideDown ? "turned.jpg" : "upright.jpg")).string();
      ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::RenderCard(options).photoJpeg));
      photos_.push_back(path);
    }
    testsupport::CardRenderOptions options;
    options.seed = 3;
    options.background = 0;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    // One rendered card is framed twice: 3200 by 1800 is the 16:9 photo, and 2400 by 2400 the
    // square one with the card turned.
    for (bool across : {false, true}) {
      platform::ImageRef framed = across ? testsupport::FramedCardPhoto(card, 2400, 2400, true)
                                         : testsupport::FramedCardPhoto(card, 3200, 1800, false);
      const std::string path = (dir_ / (across ? "across.png" : "wide.png")).string();
      ASSERT_TRUE(testsupport::WriteFileBytes(path, platform::EncodePng(framed.get())));
      photos_.push_back(path);
    }
    // The seed is fixed and the C++ standard defines this generator's sequence, so the table has
    // the same pixels on each run, as its pinned hashes need. Taking the remainder avoids the
    // library's distributions, whose results may differ between implementations.
    std::mt19937 rng(11);
    std::vector<uint8_t> table(1024 * 768 * 3);
    for (size_t i = 0; i < table.size(); i += 3) {
      // v runs from 90 to 109, so the lowest channel, v - 40, stays between 50 and 69 and cannot
      // wrap below zero.
      const uint8_t v = static_cast<uint8_t>(90 + rng() % 20);
      table[i] = v;
      table[i + 1] = static_cast<uint8_t>(v - 20);
      table[i + 2] = static_cast<uint8_t>(v - 40);
    }
    const std::string path = (dir_ / "table.jpg").string();
    ASSERT_TRUE(testsupport::WriteJpeg(path, table.data(), 1024, 768, 3, 90));
    photos_.push_back(path);
  }
  static void TearDownTestSuite() {
    // The overload with an error code does not throw, so a failed clean-up does not end the test
    // program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static inline fs::path dir_;
  static inline std::vector<std::string> photos_;
};

TEST_F(CardscanFlowTest, OutputIsWhatTheEngineGivesDirectly) {
  for (size_t i = 0; i < photos_.size(); ++i) {
    if (!Checked(i, photos_.size())) continue;
    const std::string& photo = photos_[i];
    SCOPED_TRACE(photo);
    std::ostringstream out, err;
    const int status = cardscan::RunCardscan({photo}, out, err);
    std::string error;
    // The photo is loaded and framed again from the file, so the direct run does not depend on
    // image data from the command's run.
    platform::ImageRef image = cardscan::LoadCardPhoto(photo, &error);
    ASSERT_NE(image, nullptr) << error;
    // DirectJson sets 0 or 1, so -1 would show that it left the status untouched.
    int directStatus = -1;
    const std::string direct = DirectJson(cardscan::FrameCardPhoto(image), &directStatus);
    EXPECT_EQ(out.str(), direct);
    EXPECT_EQ(status, directStatus);
    // Holds for the table as well: a photo without readable text is reported in the JSON on `out`,
    // not on `err`.
    EXPECT_TRUE(err.str().empty()) << err.str();
  }
}

TEST_F(CardscanFlowTest, EngineInputsKeepTheirBytes) {
  // Only the presence of the variable counts, so even an empty value turns the printing on.
  const bool print = std::getenv("CARDSCAN_PRINT_INPUT_HASHES") != nullptr;
  struct Pin {
    uint64_t preview, grey;
  };
  // FNV-1a of the preview searched last and of the grey image, per photo;
  // CARDSCAN_PRINT_INPUT_HASHES=1 prints them.
  const Pin kPins[] = {
      {0x9c23c48b67d627eaull, 0x7ad39afb97b1d8c3ull},  // card-1.jpg
      {0xdad99ad544fc9862ull, 0x52a0e2eff0ea8517ull},  // card-2.jpg
      {0x3b32c5336c3e498eull, 0x785efa1f88a34fd4ull},  // upright
      {0x2ed1a89089ade12bull, 0xb6e59f5df31524d9ull},  // upside down
      {0x674adb6927f160f9ull, 0xa7e2016aabb3329full},  // small in 16:9
      {0x0f014c69ca572f0dull, 0xd2c2c41ae6fc30d5ull},  // lying across
      {0x13c3d44ffae34e48ull, 0x0fe81564d9529349ull},  // no card
  };
  // The pins are matched to the photos by index, so a photo added without its pin stops the test
  // before any lookup.
  ASSERT_EQ(std::size(kPins), photos_.size());
  for (size_t i = 0; i < photos_.size(); ++i) {
    if (!Checked(i, photos_.size())) continue;
    SCOPED_TRACE(photos_[i]);
    std::string error;
    const cardscan::CardFraming framing = cardscan::FrameCardPhoto(cardscan::LoadCardPhoto(photos_[i], &error));
    const uint64_t preview = Fnv1a(framing.preview);
    const uint64_t grey = Fnv1a(cardscan::MakeFramedGreyImage(framing));
    // Printed in the layout of the kPins rows, zero-padded to 16 digits, so the lines can replace
    // them directly. The checks below do not stop the loop, so one run prints the hashes of every
    // photo checked.
    if (print) std::printf("      {0x%016llxull, 0x%016llxull},\n", static_cast<unsigned long long>(preview),
                           static_cast<unsigned long long>(grey));
    EXPECT_EQ(preview, kPins[i].preview);
    EXPECT_EQ(grey, kPins[i].grey);
  }
}

TEST_F(CardscanFlowTest, TheResultScreenIsHandedTheRunsDictionary) {
  std::string error;
  platform::ImageRef photo = cardscan::LoadCardPhoto(photos_[0], &error);
  ASSERT_NE(photo, nullptr) << error;
  const cardscan::CardFields card = cardscan::RecognizeCardPhoto(photo, false, true);
  ASSERT_TRUE(card.recognised) << card.error;
  ASSERT_NE(card.dict, nullptr);
  const std::vector<int> keys = card.dict->keys();
  // Asks for one key besides the two closing ones, and keeps keys.size() - 2 from wrapping below
  // zero.
  ASSERT_GE(keys.size(), 3u);
  // The order is pinned, not just the presence: 18 and then 19 must close the key list, after the
  // fields.
  EXPECT_EQ(keys[keys.size() - 2], 18);
  EXPECT_EQ(keys.back(), 19);
  ASSERT_TRUE(card.cornersFound);
  ASSERT_NE(card.dict->cardImage(), nullptr);  // the enhanced card
  // The card image has a fixed size of 960 by 576, a ratio of 5:3, whatever the size of the photo.
  EXPECT_EQ(card.dict->cardImage()->pixelWidth(), 960);
  EXPECT_EQ(card.dict->cardImage()->pixelHeight(), 576);
}

TEST_F(CardscanFlowTest, AnUnreadablePhotoWritesNothingUnderTheHome) {
  const fs::path home = dir_ / "home";
  std::ostringstream out, err;
  // Status 2 sets an unreadable photo apart from 1, which stands for a photo that was read but
  // gave no card text. SetUpTestSuite does not create this home, so finding it afterwards would
  // mean that the run had written there.
  EXPECT_EQ(cardscan::RunCardscan({"--home", home.string(), (dir_ / "missing.jpg").string()}, out, err), 2);
  EXPECT_TRUE(out.str().empty());
  EXPECT_FALSE(fs::exists(home));
}

}  // namespace
