/*
 * Runs real OpenGL ES 2 drawing through a context into a drawable and reads the presented picture
 * back, then checks the display link on a virtual clock. The drawing path is create a context,
 * make it current, give a renderbuffer its storage from a drawable, draw, and present. GL calls
 * depend on the context being current on the calling thread, so the fixture sets it up first and
 * releases it last. The display link tests need no GL; they advance the main loop by hand and
 * count callbacks.
 */
#include "platform/media/gl_context.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/foundation/main_loop.h"
#include "platform/media/display_link.h"
#include "tests/platform/gl_quarters.h"
#include "tests/platform/gl_render_target.h"
#include "tests/platform/virtual_clock_fixture.h"

namespace platform {
namespace {

// Makes a context current for the test and releases it afterwards.
class GLContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = GLContext::Create(GLRenderingAPI::kOpenGLES2);
    ASSERT_NE(context_, nullptr);
    ASSERT_TRUE(GLContext::setCurrentContext(context_));
  }
  // The current context is per-thread state that would otherwise carry over into the next test on
  // this thread.
  void TearDown() override { GLContext::setCurrentContext(nullptr); }
  std::shared_ptr<GLContext> context_;
};

TEST(GLContextApiTest, OnlyOpenGLES2ContextsAreMade) {
  EXPECT_EQ(GLContext::Create(GLRenderingAPI::kOpenGLES1), nullptr);
  EXPECT_EQ(GLContext::Create(GLRenderingAPI::kOpenGLES3), nullptr);
  auto context = GLContext::Create(GLRenderingAPI::kOpenGLES2);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->API(), GLRenderingAPI::kOpenGLES2);
}

TEST_F(GLContextTest, CurrentContextIsPerThread) {
  EXPECT_EQ(GLContext::currentContext(), context_);
  // launch::async forces a second thread; a deferred call would run in get() on this one and find
  // the context current.
  auto elsewhere = std::async(std::launch::async, [&] {
    const bool noneThere = GLContext::currentContext() == nullptr;
    const bool tookOurs = GLContext::setCurrentContext(context_);  // current here: refused
    auto own = GLContext::Create(GLRenderingAPI::kOpenGLES2);
    const bool ownCurrent = GLContext::setCurrentContext(own) && GLContext::currentContext() == own;
    // Released before the thread ends, so that own is not left current on a thread that no longer
    // exists.
    GLContext::setCurrentContext(nullptr);
    return std::vector<bool>{noneThere, tookOurs, ownCurrent};
  });
  // The results are compared here in order: nothing was current there, taking this thread's
  // context failed, and a context of its own worked.
  EXPECT_EQ(elsewhere.get(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(GLContext::currentContext(), context_);
}

// Draws a 512 x 512 texture of four coloured quarters through a shader pair
// into a 320 x 480-point drawable at scale 2, as the camera's capture effect
// draws its photo, and finds the quarters in the presented picture.
TEST_F(GLContextTest, TextureDrawnThroughShadersReachesThePicture) {
  // Points times scale give the pixel size: 320 * 2 = 640 by 480 * 2 = 960.
  auto drawable = std::make_shared<GLPictureDrawable>(320, 480, 2);
  testsupport::GLRenderTarget target(*context_, drawable);
  ASSERT_TRUE(target.ready());
  EXPECT_EQ(target.width(), 640);
  EXPECT_EQ(target.height(), 960);

  testsupport::GLQuarters quarters;
  ASSERT_TRUE(quarters.draw(0.625f, 0.9375f));  // 320 / 512 and 480 / 512 of the texture
  // Drawing fills the renderbuffer alone; the drawable has no picture until the present below.
  EXPECT_TRUE(drawable->picture().empty());
  ASSERT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER));
  const PixelBuffer picture = drawable->picture();
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 960);
  testsupport::ExpectQuartersOfA320x480View(picture);
  // The caller's framebuffer stays bound after presenting.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, static_cast<GLint>(target.framebuffer()));
}

TEST_F(GLContextTest, RenderbufferWithoutADrawableIsNotPresented) {
  GLuint colour = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  EXPECT_FALSE(context_->presentRenderbuffer(GL_RENDERBUFFER));
  {
    // The block holds the last reference outside the context. Once it ends, presenting must report
    // failure, so the renderbuffer must not count on its drawable still being there.
    auto gone = std::make_shared<GLPictureDrawable>(10, 10, 1);
    ASSERT_TRUE(context_->renderbufferStorage(GL_RENDERBUFFER, gone));
  }
  EXPECT_FALSE(context_->presentRenderbuffer(GL_RENDERBUFFER));
  glDeleteRenderbuffers(1, &colour);
  GLContext::setCurrentContext(nullptr);
  auto drawable = std::make_shared<GLPictureDrawable>(10, 10, 1);
  EXPECT_FALSE(context_->renderbufferStorage(GL_RENDERBUFFER, drawable));  // not current
}

using DisplayLinkTest = testsupport::VirtualClockTest;

TEST_F(DisplayLinkTest, CallsItsTargetSixtyTimesASecondOfTheClock) {
  std::vector<double> times;
  auto link = DisplayLink::displayLinkWithTarget([&](DisplayLink& l) {
    times.push_back(l.timestamp());
    EXPECT_DOUBLE_EQ(l.duration(), 1.0 / 60);
  });
  MainLoop::main().advance(0.5);
  EXPECT_TRUE(times.empty());  // not yet added
  link->addToMainLoop();
  // Sixty frames end at 1.0 s and the 61st would come at about 1.017 s, so the extra 0.005 s
  // absorbs rounding without admitting another call.
  MainLoop::main().advance(1.005);
  ASSERT_EQ(times.size(), 60u);
  EXPECT_NEAR(times[1] - times[0], 1.0 / 60, 1e-9);
  // Every second frame means 30 calls in the next second, taking the total from 60 to 90.
  link->setFrameInterval(2);
  MainLoop::main().advance(1.005);
  EXPECT_EQ(times.size(), 90u);
  link->setPaused(true);
  MainLoop::main().advance(1);
  EXPECT_EQ(times.size(), 90u);
  // Unpausing first makes sure that the silence afterwards comes from invalidate() and not from
  // the pause.
  link->setPaused(false);
  link->invalidate();
  MainLoop::main().advance(1);
  EXPECT_EQ(times.size(), 90u);
  EXPECT_FALSE(link->isValid());
}

TEST_F(DisplayLinkTest, TargetMayInvalidateItsLink) {
  int calls = 0;
  auto link = DisplayLink::displayLinkWithTarget([&](DisplayLink& l) {
    // The link is ended from inside its own callback, so it must survive that call and then not
    // schedule a fourth.
    if (++calls == 3) l.invalidate();
  });
  link->addToMainLoop();
  MainLoop::main().advance(1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace platform
