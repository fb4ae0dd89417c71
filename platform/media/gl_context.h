// OpenGL ES rendering contexts over EGL on Mesa's software renderer,
// surfaceless: no display or window is needed. Only OpenGL ES 2 contexts are
// made. A context renders into framebuffers whose colour renderbuffer takes its
// storage from a drawable; presenting reads that renderbuffer back into the
// drawable's picture.
//
// Each thread has its own current context; a context is current on at most
// one thread at a time. The GL functions themselves are called directly
// (<GLES2/gl2.h>) while a context is current.
#pragma once

#include <map>
#include <memory>

#include "platform/media/gl_drawable.h"

namespace platform {

enum class GLRenderingAPI { kOpenGLES1 = 1, kOpenGLES2 = 2, kOpenGLES3 = 3 };

class GLContext {
 public:
  // A new context, nullptr for an API other than OpenGL ES 2 or when EGL
  // cannot make one (the reason goes to the debug log).
  static std::shared_ptr<GLContext> Create(GLRenderingAPI api);

  // Makes `context` current on the calling thread (nullptr: none). False
  // when it is current on another thread or EGL refuses.
  static bool setCurrentContext(const std::shared_ptr<GLContext>& context);
  // The calling thread's current context, nullptr when none.
  static std::shared_ptr<GLContext> currentContext();

  GLRenderingAPI API() const { return GLRenderingAPI::kOpenGLES2; }

  // Gives the renderbuffer bound to `target` (GL_RENDERBUFFER) RGBA8 storage
  // of the drawable's pixel size and ties it to the drawable (held weakly).
  // REQUIRES: this context is current. False when it is not, or GL fails.
  bool renderbufferStorage(unsigned target, const std::shared_ptr<GLDrawable>& drawable);

  // Hands the picture of the renderbuffer bound to `target` to its drawable.
  // REQUIRES: this context is current. False for a renderbuffer without a
  // drawable (or one that is gone).
  bool presentRenderbuffer(unsigned target);

  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

 private:
  GLContext() = default;
  bool IsCurrentHere() const;

  void* eglContext_ = nullptr;
  std::map<unsigned, std::weak_ptr<GLDrawable>> drawables_;  // by renderbuffer name
};

}  // namespace platform
