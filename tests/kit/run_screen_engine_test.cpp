// The run screen with the real engine on a rendered card photo: the corner
// search finds the card, the warp straightens it, the engine reads it, the
// enhanced card replaces the photo and the result screen gets the fields;
// a photo without a card ends in the failure alert. With CARD_SCREENS_DIR
// set, the screen is drawn at each stage (docs/screens/run-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/alert_view_with_scroll_message.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/layer.h"
#include "platform/ui/screen_picture.h"
#include "tests/kit/gated_engine.h"
#include "tests/kit/run_screen_fixture.h"
#include "tests/kit/screen_pictures.h"
#include "tests/support/card_renderer.h"

namespace kit {
namespace {

using kittest::Picture;
using kittest::RgbPhoto;

class RunScreenEngineTest : public kittest::RunScreenTest {
 protected:
  void TearDown() override {
    if (gated != nullptr) gated->releaseAll();
    RunScreenTest::TearDown();
  }
  // A run screen over the gated real engine, given the photo and shown.
  void ShowWithEngine(const platform::ImageRef& photo) {
    gated = std::make_shared<kittest::GatedEngine>(MakeEngineCalls());
    gated->hold("DetectCardCorners");
    screen = SelectViewController::Make(gated);
    run = screen->run();
    screen->setSelectimg(photo);
    nav->pushViewController(screen, false);
    ASSERT_TRUE(Pump([&] { return gated->waiting("DetectCardCorners"); }));
  }
  std::shared_ptr<kittest::GatedEngine> gated;
};

TEST_F(RunScreenEngineTest, ARenderedCardIsFoundStraightenedReadAndHandedOver) {
  testsupport::CardRenderOptions options;
  options.seed = 3;
  options.background = 0;
  options.tiltDegrees = 6;
  options.perspective = 8;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ShowWithEngine(RgbPhoto(card.photoRgb, card.photoCols, card.photoRows));

  Advance(1.55);  // 15 ticks of the first phase, the corner search still busy
  EXPECT_EQ(barTitle(), "Recognizing");
  EXPECT_NEAR(progress(), 0.375, 1e-9);
  Picture("run-recognizing.png");

  gated->hold("EnhanceCardImage");
  gated->release("DetectCardCorners");
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  ASSERT_TRUE(run->bGetCornerOK());
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(run->cornerBuffer().v[i], card.corners[i], 12) << "corner value " << i;
  Advance(1.0);  // the warp has ended; the second phase runs
  EXPECT_TRUE(run->bWrapAnimationDone());
  EXPECT_EQ(barTitle(), "Cuttinging Edges,Enhance");
  Picture("run-warped.png");

  ASSERT_TRUE(Pump([&] { return run->bRecognizeFinished() || run->bCardRecognizeFail(); }));
  ASSERT_TRUE(run->bRecognizeFinished());
  EXPECT_EQ(progress(), 1.0);
  gated->release("EnhanceCardImage");
  ASSERT_TRUE(Pump([&] { return handedOff(); }));
  ASSERT_EQ(result->received.size(), 1u);
  const recognizeDictRef& dict = result->received[0];
  ASSERT_NE(dict->cardImage(), nullptr);
  EXPECT_EQ(dict->cardImage(), run->savedEnhanceImage());
  EXPECT_EQ(dict->cardImage()->pixelWidth(), 960);
  EXPECT_EQ(dict->cardImage()->pixelHeight(), 576);
  EXPECT_GE(dict->keys().size(), 4u);  // some fields besides 18 and 19
  EXPECT_NE(dict->pairs(testsupport::kFieldName), nullptr);  // the name was read

  Settle();
  nav->popViewControllerAnimated(false);  // back on the run screen: its last state
  EXPECT_EQ(warpView().layer().contents(), run->savedEnhanceImage());
  Picture("run-enhanced.png");
}

TEST_F(RunScreenEngineTest, APhotoWithoutACardEndsInTheFailureAlert) {
  // An empty dark table.
  std::vector<uint8_t> table(2048 * 1536 * 3);
  for (size_t i = 0; i < table.size(); i += 3) table[i] = 52, table[i + 1] = 46, table[i + 2] = 40;
  ShowWithEngine(RgbPhoto(std::move(table), 2048, 1536));
  gated->release("DetectCardCorners");
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  EXPECT_FALSE(run->bGetCornerOK());
  Advance(0.51);
  ASSERT_TRUE(Pump([&] { return screen->failureAlert() != nullptr; }));
  Settle();
  EXPECT_TRUE(screen->failureAlert()->isVisible());
  EXPECT_EQ(progress(), 1.0);
  EXPECT_TRUE(result->received.empty());
  Picture("run-failed.png");

}

}  // namespace
}  // namespace kit
