// The camera screen's capture effect: texture sizes, the pull toward the
// bottom centre read back from the GL view, the once-scaled texture
// coordinates and a broken shader.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/foundation/bundle.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"
#include "tests/kit/camera_screen_fixture.h"

namespace kittest {
namespace {

// Checks the effect that plays between the shutter and the push of the run screen, by its numbers,
// by the pictures the GL view presents and with a shader that fails to compile. SetUp supplies the
// camera photo and keeps it in photo, so a test can also hand it to the effect's methods directly.
// Picture reads the view's current contents and gives an empty buffer when there are none.
class CaptureEffectTest : public CameraScreenTest {
 protected:
  void SetUp() override {
    CameraScreenTest::SetUp();
    // A photo with a bright top half, so the pull shows in the picture.
    auto px = platform::PixelBuffer::Make(640, 480, platform::PixelFormat::kRGB8);
    // Fills rows 0 to 239 of 480, whole rows at a time; it has to happen before px is moved into
    // the image.
    for (int y = 0; y < 240; ++y) std::memset(px.row(y), 230, static_cast<size_t>(px.bytesPerRow));
    photo = platform::Image::Make(std::move(px));
    PutCameraPhoto(photo);
  }
  platform::PixelBuffer Picture() {
    auto contents = camera->EAGLView()->layer().contents();
    return contents ? contents->bitmap() : platform::PixelBuffer{};
  }
};

TEST_F(CaptureEffectTest, TextureSharesAndTargetFollowTheViewSize) {
  Start();
  struct Case {
    double height;
    float widthProp, heightProp, targetY;
  };
  // The shares equal the view's size over a power of two: 320 / 512 = 0.625, 480 / 512 = 0.9375,
  // and 568 / 1024 = 0.5546875 since 568 no longer fits in 512. The target lies at half the width
  // share, 0.3125, and 0.05 beyond the height share.
  for (const Case& c : {Case{480, 0.625f, 0.9375f, 0.9875f}, Case{568, 0.625f, 0.5546875f, 0.6046875f}}) {
    camera->EAGLView()->setFrame({{0, 0}, {320, c.height}});
    // GL calls act on the current context, so the view's own is selected before the texture is
    // made.
    platform::GLContext::setCurrentContext(camera->EAGLView()->context());
    camera->textureFromView_(photo);
    EXPECT_FLOAT_EQ(camera->widthProp(), c.widthProp) << c.height;
    EXPECT_FLOAT_EQ(camera->heightProp(), c.heightProp) << c.height;
    EXPECT_FLOAT_EQ(static_cast<float>(camera->effectTarget().x), 0.3125f) << c.height;
    EXPECT_FLOAT_EQ(static_cast<float>(camera->effectTarget().y), c.targetY) << c.height;
  }
}

TEST_F(CaptureEffectTest, AFrameMidEffectDiffersFromTheFirstAndTheCoordinatesAreScaledOnce) {
  Start();
  ASSERT_TRUE(platform::ui::TapAt(camera->tahePhotoButton()->convertPointTo({10, 10}, nullptr)));
  ASSERT_TRUE(RunFrames([&] { return camera->animating(); }));
  // Waits until frames have been presented, so Picture has something to read.
  ASSERT_TRUE(RunFrames([&] { return camera->EAGLView()->glLayer().presentedFrameCount() > 1; }));
  const platform::PixelBuffer first = Picture();
  ASSERT_TRUE(RunFrames([&] { return camera->time() > 0.5f; }));
  const platform::PixelBuffer middle = Picture();
  ASSERT_FALSE(first.pixels.empty());
  EXPECT_EQ(first.width, middle.width);
  EXPECT_NE(first.pixels, middle.pixels);
  // A copy of coordinates that are shared by the class and already scaled by this effect. A second
  // effect must leave them alone: scaling again would turn 0.625 into 0.390625.
  const auto coords = kit::TakePhotoViewController::textureCoordinates();
  ASSERT_TRUE(RunFrames([&] { return std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back()) != nullptr; }));
  screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
  run = screen->run();
  camera->suckAnimation(photo);
  EXPECT_EQ(kit::TakePhotoViewController::textureCoordinates(), coords);
}

TEST_F(CaptureEffectTest, ABrokenShaderIsLoggedAndThePushStillHappens) {
  // A copy of the kit bundle whose vertex shader does not compile.
  const auto copy = std::filesystem::path(platform::HomeDirectory()) / "app";
  std::filesystem::create_directories(copy);
  std::filesystem::copy(platform::MainBundlePath() / "resource.bundle", copy / "resource.bundle",
                        std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // screen reads the shader.
  std::ofstream(copy / "resource.bundle" / "SuckShader.vsh") << "this is not a shader";
  // Set only after the copy, whose source is the old bundle path, and before Start creates the
  // screen.
  platform::SetMainBundlePath(copy);
  platform::ClearDebugLog();
  Start();
  ASSERT_TRUE(ShootToRunScreen());
  EXPECT_TRUE(platform::DebugLogContains("Failed to compile vertex shader"));
  // No program was linked, yet the shot above still reached the run screen.
  EXPECT_EQ(camera->program(), 0u);
}

}  // namespace
}  // namespace kittest
