// A test drawing for the OpenGL ES tests: a 512 x 512 texture of four
// coloured quarters (red top-left, green top-right, blue bottom-left, white
// bottom-right) drawn through a shader pair as a four-vertex strip over the
// whole target, as the camera's capture effect draws its photo; and the check
// that a picture shows it.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/foundation/image.h"
#include "tests/platform/gl_render_target.h"

namespace testsupport {

inline GLuint CompileShader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  EXPECT_EQ(ok, GL_TRUE);
  return shader;
}

// REQUIRES: a context is current for the object's whole life.
class GLQuarters {
 public:
  static constexpr int kSide = 512;

  GLQuarters() {
    std::vector<uint8_t> texels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        uint8_t* t = &texels[(y * kSide + x) * 4];
        const bool right = x >= kSide / 2, bottom = y >= kSide / 2;
        t[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
        t[1] = right ? 255 : 0;
        t[2] = bottom ? 255 : 0;
        t[3] = 255;
      }
    }
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

    program_ = glCreateProgram();
    vs_ = CompileShader(GL_VERTEX_SHADER,
                        "attribute vec2 a_position; attribute vec2 a_texcoord; varying vec2 v_texcoord;\n"
                        "void main() { v_texcoord = a_texcoord; gl_Position = vec4(a_position, 0.0, 1.0); }\n");
    fs_ = CompileShader(GL_FRAGMENT_SHADER,
                        "precision mediump float; uniform sampler2D u_texture; varying vec2 v_texcoord;\n"
                        "void main() { gl_FragColor = texture2D(u_texture, v_texcoord); }\n");
    glAttachShader(program_, vs_);
    glAttachShader(program_, fs_);
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texcoord");
    glLinkProgram(program_);
    glGetProgramiv(program_, GL_LINK_STATUS, &linked_);
  }
  ~GLQuarters() {
    glDeleteProgram(program_);
    glDeleteShader(vs_);
    glDeleteShader(fs_);
    glDeleteTextures(1, &texture_);
  }
  GLQuarters(const GLQuarters&) = delete;
  GLQuarters& operator=(const GLQuarters&) = delete;

  // Clears the bound framebuffer and draws the texture's share of
  // `widthProp` x `heightProp` over it. True when GL reports no error.
  bool draw(float widthProp, float heightProp) {
    if (linked_ != GL_TRUE) return false;
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    DrawEffectStrip(widthProp, heightProp);
    return glGetError() == GL_NO_ERROR;
  }

 private:
  GLuint texture_ = 0, program_ = 0, vs_ = 0, fs_ = 0;
  GLint linked_ = 0;
};

// Checks that `picture` shows the quarters drawn with the shares of a
// 320 x 480-point view over the 512 x 512 texture (0.625 x 0.9375): the
// texture's middle falls at 0.5 / 0.625 = 80% across and 0.5 / 0.9375 = 53% down.
inline void ExpectQuartersOfA320x480View(const platform::PixelBuffer& picture) {
  struct Sample {
    double fx, fy;
    int r, g, b;
  };
  const Sample samples[] = {{0.2, 0.2, 255, 0, 0},     {0.95, 0.2, 0, 255, 0},  {0.2, 0.9, 0, 0, 255},
                            {0.95, 0.9, 255, 255, 255}, {0.75, 0.45, 255, 0, 0}, {0.85, 0.6, 255, 255, 255}};
  for (const Sample& s : samples) {
    const int x = static_cast<int>(s.fx * picture.width), y = static_cast<int>(s.fy * picture.height);
    uint8_t rgba[4];
    platform::ReadPixelRGBA(picture.row(y) + x * platform::BytesPerPixel(picture.format), picture.format, rgba);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{s.r, s.g, s.b, 255}))
        << s.fx << ", " << s.fy;
  }
}

}  // namespace testsupport
