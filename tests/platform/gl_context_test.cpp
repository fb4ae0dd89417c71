#include "platform/media/gl_context.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/foundation/main_loop.h"
#include "platform/media/display_link.h"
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
  auto elsewhere = std::async(std::launch::async, [&] {
    const bool noneThere = GLContext::currentContext() == nullptr;
    const bool tookOurs = GLContext::setCurrentContext(context_);  // current here: refused
    auto own = GLContext::Create(GLRenderingAPI::kOpenGLES2);
    const bool ownCurrent = GLContext::setCurrentContext(own) && GLContext::currentContext() == own;
    GLContext::setCurrentContext(nullptr);
    return std::vector<bool>{noneThere, tookOurs, ownCurrent};
  });
  EXPECT_EQ(elsewhere.get(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(GLContext::currentContext(), context_);
}

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  EXPECT_EQ(ok, GL_TRUE);
  return shader;
}

// Draws a 512 x 512 texture of four coloured quarters through a shader pair
// into a 320 x 480-point drawable at scale 2, as the camera's capture effect
// draws its photo, and finds the quarters in the presented picture.
TEST_F(GLContextTest, TextureDrawnThroughShadersReachesThePicture) {
  auto drawable = std::make_shared<GLPictureDrawable>(320, 480, 2);
  testsupport::GLRenderTarget target(*context_, drawable);
  ASSERT_TRUE(target.ready());
  EXPECT_EQ(target.width(), 640);
  EXPECT_EQ(target.height(), 960);

  // Quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
  const int side = 512;
  std::vector<uint8_t> texels(side * side * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      uint8_t* t = &texels[(y * side + x) * 4];
      const bool right = x >= side / 2, bottom = y >= side / 2;
      t[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
      t[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
      t[2] = bottom ? 255 : 0;
      t[3] = 255;
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

  const GLuint program = glCreateProgram();
  const GLuint vs = Compile(GL_VERTEX_SHADER,
                            "attribute vec2 a_position; attribute vec2 a_texcoord; varying vec2 v_texcoord;\n"
                            "void main() { v_texcoord = a_texcoord; gl_Position = vec4(a_position, 0.0, 1.0); }\n");
  const GLuint fs = Compile(GL_FRAGMENT_SHADER,
                            "precision mediump float; uniform sampler2D u_texture; varying vec2 v_texcoord;\n"
                            "void main() { gl_FragColor = texture2D(u_texture, v_texcoord); }\n");
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_texcoord");
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  ASSERT_EQ(linked, GL_TRUE);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

  // The view covers 320 / 512 of the texture's width and 480 / 512 of its height.
  const float widthProp = 0.625f, heightProp = 0.9375f;
  const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat texcoords[] = {0, heightProp, widthProp, heightProp, 0, 0, widthProp, 0};
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(drawable->picture().empty());
  ASSERT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER));

  const PixelBuffer picture = drawable->picture();
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 960);
  struct Sample {
    double fx, fy;
    uint8_t r, g, b;
  };
  // The texture's middle falls at 0.5 / 0.625 = 80% across and 0.5 / 0.9375 = 53% down.
  const Sample samples[] = {{0.2, 0.2, 255, 0, 0}, {0.95, 0.2, 0, 255, 0}, {0.2, 0.9, 0, 0, 255},
                            {0.95, 0.9, 255, 255, 255}, {0.75, 0.45, 255, 0, 0}, {0.85, 0.6, 255, 255, 255}};
  for (const Sample& s : samples) {
    const uint8_t* p = picture.row(static_cast<int>(s.fy * picture.height)) + 4 * static_cast<int>(s.fx * picture.width);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{s.r, s.g, s.b, 255}))
        << s.fx << ", " << s.fy;
  }
  // The caller's framebuffer stays bound after presenting.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, static_cast<GLint>(target.framebuffer()));

  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glDeleteTextures(1, &texture);
}

TEST_F(GLContextTest, RenderbufferWithoutADrawableIsNotPresented) {
  GLuint colour = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  EXPECT_FALSE(context_->presentRenderbuffer(GL_RENDERBUFFER));
  {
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
  MainLoop::main().advance(1.005);
  ASSERT_EQ(times.size(), 60u);
  EXPECT_NEAR(times[1] - times[0], 1.0 / 60, 1e-9);
  link->setFrameInterval(2);
  MainLoop::main().advance(1.005);
  EXPECT_EQ(times.size(), 90u);
  link->setPaused(true);
  MainLoop::main().advance(1);
  EXPECT_EQ(times.size(), 90u);
  link->setPaused(false);
  link->invalidate();
  MainLoop::main().advance(1);
  EXPECT_EQ(times.size(), 90u);
  EXPECT_FALSE(link->isValid());
}

TEST_F(DisplayLinkTest, TargetMayInvalidateItsLink) {
  int calls = 0;
  auto link = DisplayLink::displayLinkWithTarget([&](DisplayLink& l) {
    if (++calls == 3) l.invalidate();
  });
  link->addToMainLoop();
  MainLoop::main().advance(1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace platform
