// A framebuffer whose colour renderbuffer takes its storage from a drawable,
// bound with its viewport set, for the OpenGL ES tests. Deleted with the object.
#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "platform/media/gl_context.h"

namespace testsupport {

class GLRenderTarget {
 public:
  // REQUIRES: `context` is current on the calling thread.
  GLRenderTarget(platform::GLContext& context, const std::shared_ptr<platform::GLDrawable>& drawable) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &renderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    stored_ = context.renderbufferStorage(GL_RENDERBUFFER, drawable);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width_);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height_);
    glViewport(0, 0, width_, height_);
  }
  ~GLRenderTarget() {
    glDeleteRenderbuffers(1, &renderbuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  GLRenderTarget(const GLRenderTarget&) = delete;
  GLRenderTarget& operator=(const GLRenderTarget&) = delete;

  // Whether the drawable gave the renderbuffer its storage and the framebuffer is complete.
  bool ready() const { return stored_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
  GLuint framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
  GLint width_ = 0;
  GLint height_ = 0;
  bool stored_ = false;
};

// Clears the bound framebuffer to transparent and draws the capture effect's
// four-vertex strip over it: positions to attribute 0, texture coordinates
// (the texture's share of widthProp x heightProp, top row first) to
// attribute 1. REQUIRES: a program using them is in use.
inline void DrawEffectStrip(float widthProp, float heightProp) {
  const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat texcoords[] = {0, heightProp, widthProp, heightProp, 0, 0, widthProp, 0};
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace testsupport
