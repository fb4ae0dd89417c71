// The kit entry's whole flow with the real engine on a rendered card: the
// camera screen, the shutter, the effect, the run and the hand-off; the
// result equals a run given the same photo directly. With CARD_SCREENS_DIR
// set, the camera screen is drawn (docs/screens/camera-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/ui/screen_picture.h"
#include "tests/kit/camera_screen_fixture.h"
#include "tests/kit/screen_pictures.h"
#include "tests/support/card_renderer.h"

namespace kittest {
namespace {

namespace ui = platform::ui;

// Takes a rendered card through the camera screen, the shutter and a real recognition to the
// result screen, once upright and once upside down, then hands the photo file straight to the
// entry and expects the same texts. Texts turns a result into plain strings per field code,
// because the pairs are held by pointer and two runs could not be compared through them. Both
// passes share the navigation stack and the fixture's result, screen and run, so these are set
// afresh for each run before anything waits on them. The second test looks at the stored screens
// after repeated entries.
std::map<int, std::vector<std::string>> Texts(const kit::recognizeDict& dict) {
  std::map<int, std::vector<std::string>> texts;
  for (const auto& [code, pairs] : dict.fields()) {
    for (const auto& pair : pairs) texts[code].push_back(pair->strText());
  }
  return texts;
}

class KitEntryFlowTest : public CameraScreenTest {
 protected:
  void SetUp() override {
    CameraScreenTest::SetUp();
    // Comes after the base SetUp, so nothing that SetUp chooses can replace this setting.
    kit::SelectViewController::setDefaultEngine(nullptr);  // the real engine
  }
  void WaitForStrands() { ASSERT_TRUE(RunFrames([&] { return StrandsEnded(); })); }
};

TEST_F(KitEntryFlowTest, ARenderedCardGoesFromTheShutterToTheResultScreen) {
  for (bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown);
    testsupport::CardRenderOptions options;
    options.seed = 3;
    options.background = 0;
    options.upsideDown = upsideDown;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    PutCameraPhoto(RgbPhoto(card.photoRgb, card.photoCols, card.photoRows));
    // The first pass leaves its screens on the stack, so the second must start from the two base
    // screens again. The new ResultScreen keeps the count of received results at one per run.
    nav->setViewControllers({root, caller});
    result = std::make_shared<ResultScreen>();
    Start();
    if (!upsideDown) {
      Picture("camera-live.png");
      auto flash = camera->torchModeButton();
      ASSERT_TRUE(ui::TapAt(flash->convertPointTo({50, 15}, nullptr)));
      Settle();
      Picture("camera-flash-open.png");
      ASSERT_TRUE(ui::TapAt(flash->convertPointTo({135, 15}, nullptr)));  // "Auto" again
      Settle();
      ASSERT_TRUE(ui::TapAt({200, 300}));
      AdvanceFrames(0.3);
      Picture("camera-focus.png");
    }
    ASSERT_TRUE(ui::TapAt(camera->tahePhotoButton()->convertPointTo({10, 10}, nullptr)));
    ASSERT_TRUE(RunFrames([&] { return camera->time() > 0.35f; }));
    if (!upsideDown) Picture("camera-effect.png");
    // The frame on which the screen changes is not fixed, so the top of the stack is polled by
    // type. Once this passes, the same cast below cannot give null.
    ASSERT_TRUE(RunFrames([&] { return std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back()) != nullptr; }));
    screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
    run = screen->run();
    ASSERT_TRUE(RunFrames([&] { return handedOff(); }));
    // The hand-off and the end of the strands are separate conditions; both must hold before the
    // stack is rebuilt for the direct run.
    WaitForStrands();
    EXPECT_EQ(Stack(), (std::vector<ui::ViewControllerRef>{root, caller, camera, screen, result}));
    ASSERT_EQ(result->received.size(), 1u);
    const auto& dict = *result->received[0];
    ASSERT_TRUE(dict.cardImage());
    EXPECT_EQ(dict.cardImage()->size(), (platform::Size{960, 576}));
    // Compares with a filled optional, so a result without any orientation fails even in the
    // upright pass.
    EXPECT_EQ(dict.upsideDown(), std::optional<bool>(upsideDown));

    // The same photo given to the entry directly: no camera screen, the same lists.
    std::vector<uint8_t> bytes;
    // The direct run starts from the JPEG on disk, not from the rendered pixels, which lossy
    // coding may have changed.
    ASSERT_TRUE(platform::ReadFileBytes(platform::CameraPhotoDirectory() / "shot.jpg", &bytes));
    auto direct = std::make_shared<ResultScreen>();
    nav->setViewControllers({root, caller});
    kit::Recognize4IOS::startRecognize(nav, platform::DecodeImage(bytes), direct);
    Settle();
    screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
    ASSERT_TRUE(screen);
    run = screen->run();
    // Three screens are root, caller and the recognition screen, so no camera screen lies between
    // them.
    EXPECT_EQ(Stack().size(), 3u);
    ASSERT_TRUE(RunFrames([&] { return Stack().back() == direct; }));
    WaitForStrands();
    ASSERT_EQ(direct->received.size(), 1u);
    EXPECT_EQ(Texts(*direct->received[0]), Texts(dict));
    // Two empty maps would also compare equal, so this keeps the comparison above from passing on
    // nothing.
    EXPECT_FALSE(Texts(dict).empty());
  }
}

TEST_F(KitEntryFlowTest, ASecondEntryReplacesBothStoredScreensAndANullStackDoesNothing) {
  PutCameraPhoto(platform::Image::Make(platform::PixelBuffer::Make(64, 48, platform::PixelFormat::kRGB8)));
  auto settings = kit::globalResource::shareInstance();
  kit::Recognize4IOS::startRecognize(nullptr, nullptr, result);
  EXPECT_EQ(Stack(), (std::vector<ui::ViewControllerRef>{root, caller}));
  Start();
  auto second = std::make_shared<ResultScreen>();
  kit::Recognize4IOS::startRecognize(nav, nullptr, second);
  Settle();
  EXPECT_EQ(settings->showResultController(), second);
  EXPECT_EQ(settings->backController(), camera);
}

}  // namespace
}  // namespace kittest
