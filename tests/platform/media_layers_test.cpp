#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/foundation/color.h"
#include "platform/foundation/main_loop.h"
#include "platform/media/gl_context.h"
#include "platform/media/gl_layer.h"
#include "platform/media/preview_layer.h"
#include "tests/platform/gl_render_target.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/image_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PreviewLayerTest : public testsupport::TempHomeTest {
 protected:
  PreviewLayerTest() : TempHomeTest("preview_layer_test") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    ::unsetenv("CARD_CAMERA_PHOTO");
    MainLoop::main().reset();
    MainLoop::main().useVirtualClock(true);
  }
  void TearDown() override {
    MainLoop::main().reset();
    MainLoop::main().useVirtualClock(false);
    TempHomeTest::TearDown();
  }
  // A grey photo of `cols` x `rows` in the camera folder, as the session's input.
  void UsePhoto(const std::shared_ptr<CaptureSession>& session, const std::string& name, int cols, int rows) {
    const fs::path path = home_ / "Camera" / name;
    fs::create_directories(path.parent_path());
    std::vector<uint8_t> grey(static_cast<size_t>(cols) * rows, 128);
    ASSERT_TRUE(testsupport::WritePng(path.string(), grey.data(), cols, rows, 1));
    ::setenv("CARD_CAMERA_PHOTO", path.c_str(), 1);
    for (const auto& input : session->inputs()) session->removeInput(input);
    session->addInput(CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo)));
  }
};

TEST_F(PreviewLayerTest, ShowsThePhotoWhileRunningAndFreezesWithItsConnection) {
  auto session = CaptureSession::Create();
  UsePhoto(session, "first.png", 40, 30);
  auto layer = CaptureVideoPreviewLayer::layerWithSession(session);
  layer->setFrame(Rect{{0, 0}, {320, 515}});
  EXPECT_EQ(layer->videoGravity(), kLayerVideoGravityResizeAspectFill);
  EXPECT_EQ(layer->backgroundColor(), BlackColor());
  MainLoop::main().advance(1);
  EXPECT_EQ(layer->contents(), nullptr);  // black before the first start

  session->startRunning();
  ASSERT_NE(layer->contents(), nullptr);
  EXPECT_EQ(layer->contents()->pixelWidth(), 40);

  layer->connection()->setEnabled(false);
  const ImageRef frozen = layer->contents();
  UsePhoto(session, "second.png", 20, 10);
  MainLoop::main().advance(1);
  EXPECT_EQ(layer->contents(), frozen);

  layer->connection()->setEnabled(true);
  MainLoop::main().advance(0.1);
  ASSERT_NE(layer->contents(), nullptr);
  EXPECT_EQ(layer->contents()->pixelWidth(), 20);
  session->stopRunning();
  layer->setVideoGravity("sideways");
  EXPECT_EQ(layer->videoGravity(), kLayerVideoGravityResizeAspectFill);
  layer->setVideoGravity(kLayerVideoGravityResizeAspect);
  EXPECT_EQ(layer->contentsGravity, "resizeAspect");
}

TEST(GLLayerTest, StorageIsBoundsTimesScaleAndPresentingSetsThePicture) {
  auto context = GLContext::Create(GLRenderingAPI::kOpenGLES2);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(GLContext::setCurrentContext(context));
  auto layer = GLLayer::Create();
  layer->setFrame(Rect{{0, 0}, {320, 480}});
  layer->contentsScale = 2;
  {
    testsupport::GLRenderTarget target(*context, layer);
    ASSERT_TRUE(target.ready());
    EXPECT_EQ(target.width(), 640);
    EXPECT_EQ(target.height(), 960);
    glClearColor(0, 0.5f, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    ASSERT_NE(layer->contents(), nullptr);
    EXPECT_EQ(layer->presentedFrameCount(), 1);
    EXPECT_EQ(layer->contents()->size().width, 320);
    EXPECT_EQ(layer->contents()->size().height, 480);
    const uint8_t* p = layer->contents()->bitmap().row(100) + 4 * 100;
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 255);
  }
  GLContext::setCurrentContext(nullptr);
}

}  // namespace
}  // namespace platform
