/*
 * Tests two layers that show pictures from outside the view system: a camera preview fed by a
 * capture session, and a layer filled by OpenGL ES. The camera is stood in for by a photo file
 * named in an environment variable, and later frames arrive as the main loop's virtual clock
 * advances. The GL tests make a context current, draw into a render target tied to the layer and
 * present it. Results are read from the layer's contents or from a snapshot of a view that uses
 * the layer, so no display is needed.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/foundation/color.h"
#include "platform/foundation/main_loop.h"
#include "platform/media/gl_context.h"
#include "platform/media/gl_layer.h"
#include "platform/media/preview_layer.h"
#include "platform/ui/render.h"
#include "platform/ui/view.h"
#include "tests/platform/gl_quarters.h"
#include "tests/platform/gl_render_target.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/image_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A view drawn by a layer of another class.
class LayerView : public ui::View {
 public:
  LayerView(const Rect& frame, ui::LayerRef layer) : View(frame, std::move(layer)) {}
};

// The colour of the snapshot's pixel at (x, y), as red, green, blue, alpha.
std::vector<int> PixelAt(const ImageRef& snapshot, int x, int y) {
  uint8_t rgba[4];
  const PixelBuffer& b = snapshot->bitmap();
  // A row's bytes depend on the pixel format, so x is scaled by the format's pixel size and the
  // result converted to RGBA. x and y must lie inside the snapshot.
  ReadPixelRGBA(b.row(y) + x * BytesPerPixel(b.format), b.format, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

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
    // The loop is cleared while the temporary home still exists, before the base class takes it
    // away.
    MainLoop::main().reset();
    MainLoop::main().useVirtualClock(false);
    TempHomeTest::TearDown();
  }
  // A red photo of `cols` x `rows` in the camera folder, as the session's input.
  void UsePhoto(const std::shared_ptr<CaptureSession>& session, const std::string& name, int cols, int rows) {
    const fs::path path = home_ / "Camera" / name;
    fs::create_directories(path.parent_path());
    std::vector<uint8_t> red;
    for (int i = 0; i < cols * rows; ++i) red.insert(red.end(), {220, 0, 0});
    // A failed ASSERT leaves only this helper, and the calling test carries on. The last argument
    // is the three bytes per pixel filled in above.
    ASSERT_TRUE(testsupport::WritePng(path.string(), red.data(), cols, rows, 3));
    ::setenv("CARD_CAMERA_PHOTO", path.c_str(), 1);
    // Earlier inputs are removed so that the new photo is the session's only source. The variable
    // is already set by now, so the new device finds the new file.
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
  // No time is advanced after the start, so the first picture has to arrive during startRunning
  // itself.
  ASSERT_NE(layer->contents(), nullptr);
  EXPECT_EQ(layer->contents()->pixelWidth(), 40);

  layer->connection()->setEnabled(false);
  const ImageRef frozen = layer->contents();
  // The session keeps running while its photo is swapped. With the connection disabled, the layer
  // must hold on to the very same image even after a second.
  UsePhoto(session, "second.png", 20, 10);
  MainLoop::main().advance(1);
  EXPECT_EQ(layer->contents(), frozen);

  layer->connection()->setEnabled(true);
  MainLoop::main().advance(0.1);
  ASSERT_NE(layer->contents(), nullptr);
  // The first photo is 40 wide and the second 20, so the width tells which one is showing.
  EXPECT_EQ(layer->contents()->pixelWidth(), 20);
  session->stopRunning();
  // An unknown gravity is ignored and the previous one stays in force.
  layer->setVideoGravity("sideways");
  EXPECT_EQ(layer->videoGravity(), kLayerVideoGravityResizeAspectFill);
  layer->setVideoGravity(kLayerVideoGravityResizeAspect);
  EXPECT_EQ(layer->contentsGravity, "resizeAspect");
}

TEST_F(PreviewLayerTest, SnapshotIsBlackThenThePhotoFilledOrFitted) {
  auto session = CaptureSession::Create();
  UsePhoto(session, "wide.png", 40, 20);
  auto layer = CaptureVideoPreviewLayer::layerWithSession(session);
  auto view = std::make_shared<LayerView>(Rect{{0, 0}, {50, 50}}, layer);
  ImageRef shot = ui::SnapshotView(view.get(), 1);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(PixelAt(shot, 25, 2), (std::vector<int>{0, 0, 0, 255}));
  session->startRunning();
  shot = ui::SnapshotView(view.get(), 1);
  // Filling a 50 x 50 view with a 40 x 20 photo scales it by 2.5 to 100 x 50, with the sides cut
  // off. Points near the top, the left edge and the far corner are therefore all red.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{25, 2}, {2, 25}, {48, 48}}) {
    EXPECT_EQ(PixelAt(shot, x, y), (std::vector<int>{220, 0, 0, 255})) << x << ", " << y;
  }
  // Fitting scales by 1.25 to 50 x 25, which leaves 12.5 points of black above and below. Row 2
  // falls in the black band and row 25 in the photo.
  layer->setVideoGravity(kLayerVideoGravityResizeAspect);  // fitted: black above and below
  shot = ui::SnapshotView(view.get(), 1);
  EXPECT_EQ(PixelAt(shot, 25, 2), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(shot, 25, 25), (std::vector<int>{220, 0, 0, 255}));
  session->stopRunning();
}

// The capture effect's drawing: the quarter texture through a shader pair
// into a 320 x 480-point view at scale 2, found in the view's snapshot.
TEST(GLLayerTest, ViewSnapshotShowsWhatGLDrewWithoutADisplay) {
  auto context = GLContext::Create(GLRenderingAPI::kOpenGLES2);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(GLContext::setCurrentContext(context));
  auto layer = GLLayer::Create();
  layer->contentsScale = 2;
  auto view = std::make_shared<LayerView>(Rect{{0, 0}, {320, 480}}, layer);
  {
    // The inner scope destroys the target and the drawing helper while the context is still
    // current, since GL calls act on the current context.
    testsupport::GLRenderTarget target(*context, layer);
    ASSERT_TRUE(target.ready());
    testsupport::GLQuarters quarters;
    ASSERT_TRUE(quarters.draw(0.625f, 0.9375f));
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
  }
  GLContext::setCurrentContext(nullptr);
  // No context is current any more, so the snapshot depends on the picture the layer received when
  // it was presented.
  const ImageRef shot = ui::SnapshotView(view.get(), 2);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->pixelWidth(), 640);
  ASSERT_EQ(shot->pixelHeight(), 960);
  testsupport::ExpectQuartersOfA320x480View(shot->bitmap());
}

TEST(GLLayerTest, StorageIsBoundsTimesScaleAndPresentingSetsThePicture) {
  auto context = GLContext::Create(GLRenderingAPI::kOpenGLES2);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(GLContext::setCurrentContext(context));
  auto layer = GLLayer::Create();
  layer->setFrame(Rect{{0, 0}, {320, 480}});
  // The scale is set before the target is made because it decides the storage size: 320 x 480
  // points at scale 2 give 640 x 960 pixels.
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
    // The picture carries the layer's scale, so its size is in points again: 640 / 2 is 320.
    EXPECT_EQ(layer->contents()->size().width, 320);
    EXPECT_EQ(layer->contents()->size().height, 480);
    // Pixel 100 of row 100, at four bytes a pixel. Half intensity is 127.5 of 255 and may round
    // either way, hence the tolerance on green, while 0 and 1 convert exactly.
    const uint8_t* p = layer->contents()->bitmap().row(100) + 4 * 100;
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 255);
  }
  GLContext::setCurrentContext(nullptr);
}

}  // namespace
}  // namespace platform
