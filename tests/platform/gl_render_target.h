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

}  // namespace testsupport
