// The camera screen's capture effect: the photo as a texture the size of the
// power-of-two cover of the effect view, drawn full screen and pulled toward
// a point just below its bottom centre by the "SuckShader" pair, for about
// half a second; then the run screen is pushed.
#include <GLES2/gl2.h>

#include <cmath>

#include "kit/kit_resources.h"
#include "kit/take_photo_view_controller.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/debug_log.h"

namespace kit {

namespace {

constexpr int kAttribPosition = 0;
constexpr int kAttribTexcoord = 1;

// Shared by every camera screen of the process.
struct EffectUniforms {
  GLint texture = -1, time = -1, maxTexCoord = -1, target = -1;
};
EffectUniforms& Uniforms() {
  static EffectUniforms uniforms;
  return uniforms;
}

// The strip's corners in clip space: bottom left, bottom right, top left, top right. TexCoords
// lists its pairs in the same order with v running downward, so the texture's first row is drawn
// at the top.
const GLfloat kPositions[8] = {-1, -1, 1, -1, -1, 1, 1, 1};

std::array<float, 8>& TexCoords() {
  static std::array<float, 8> coords{0, 1, 1, 1, 0, 0, 1, 0};
  return coords;
}

// The texture coordinates are scaled at the first photo of the process only;
// later photos keep that scaling.
void ScaleTexCoordsOnce(float widthProp, float heightProp) {
  static bool scaled = false;
  if (scaled) return;
  scaled = true;
  auto& coords = TexCoords();
  // The extra 0.05 makes the quad's bottom edge sample slightly past the picture's share, level
  // with effectTarget. For a 320 by 480 view in a 512 by 512 cover the shares are 0.625 and
  // 0.9375, so u ends at 0.625 and v at 0.9875.
  const double heightScale = static_cast<double>(heightProp) + 0.05;
  for (size_t i = 0; i < coords.size(); i += 2) {
    coords[i] = coords[i] * widthProp;
    coords[i + 1] = static_cast<float>(coords[i + 1] * heightScale);
  }
}

unsigned CoverPowerOfTwo(unsigned n) {
  // Starts at 2, so 0 and 1 give 2; 320 gives 512, and an exact power such as 512 stays as it is.
  unsigned p = 2;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

const std::array<float, 8>& TakePhotoViewController::textureCoordinates() { return TexCoords(); }

int TakePhotoViewController::EAGLViewRenderingAPI(WexoEAGLView& /*view*/) { return 2; }

void TakePhotoViewController::EAGLViewSetup(WexoEAGLView& view) {
  glViewport(0, 0, view.frameBufferWidth(), view.frameBufferHeight());
  loadShaders();
}

// Compiles and links the shader pair. Each failure deletes what was made so far and leaves
// program_ at 0, which EAGLViewDrawFrame takes as the sign to stop after clearing. A missing
// bundle or shader file is passed to compileShader as an empty path.
bool TakePhotoViewController::loadShaders() {
  program_ = glCreateProgram();
  auto bundle = globalFunction::recognizeResourceBundle();
  auto vertexPath = bundle ? bundle->pathForResource("SuckShader", "vsh") : std::nullopt;
  auto fragmentPath = bundle ? bundle->pathForResource("SuckShader", "fsh") : std::nullopt;
  GLuint vertex = 0, fragment = 0;
  if (!WexoEAGLView::compileShader(&vertex, GL_VERTEX_SHADER, vertexPath ? vertexPath->string() : "")) {
    platform::DebugLog("Failed to compile vertex shader");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  if (!WexoEAGLView::compileShader(&fragment, GL_FRAGMENT_SHADER, fragmentPath ? fragmentPath->string() : "")) {
    platform::DebugLog("Failed to compile fragment shader");
    glDeleteShader(vertex);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Attribute slots take effect at link time, so they have to be bound before linkProgram for the
  // draw call's fixed slots 0 and 1 to match.
  glBindAttribLocation(program_, kAttribPosition, "a_position");
  glBindAttribLocation(program_, kAttribTexcoord, "a_texcoord");
  if (!WexoEAGLView::linkProgram(program_)) {
    platform::DebugLog("Failed to link program: " + std::to_string(program_));
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  auto& u = Uniforms();
  u.texture = glGetUniformLocation(program_, "u_texture");
  u.time = glGetUniformLocation(program_, "u_time");
  u.maxTexCoord = glGetUniformLocation(program_, "u_max_tex_coord");
  u.target = glGetUniformLocation(program_, "u_target");
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return true;
}

void TakePhotoViewController::suckAnimation(const platform::ImageRef& photo) {
  if (animating_ || !EAGLView_) return;
  if (EAGLView_->context()) {
    // Texture calls act on the current context, so the effect view's must be made current before
    // the old texture is freed and the new one made.
    platform::GLContext::setCurrentContext(EAGLView_->context());
    if (viewTexture_ != 0) glDeleteTextures(1, &viewTexture_);
    viewTexture_ = textureFromView_(photo);
  }
  EAGLView_->setHidden(false);
  EAGLView_->setAnimating(true);
  animating_ = true;
  time_ = 0;
}

uint32_t TakePhotoViewController::textureFromView_(const platform::ImageRef& photo) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // No mipmaps are uploaded, and the default minifying filter needs them; without a plain filter
  // here the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  const auto w = static_cast<unsigned>(EAGLView_->frame().size.width);
  const auto h = static_cast<unsigned>(EAGLView_->frame().size.height);
  const unsigned w2 = CoverPowerOfTwo(w), h2 = CoverPowerOfTwo(h);
  widthProp_ = static_cast<float>(w) / static_cast<float>(w2);
  heightProp_ = static_cast<float>(h) / static_cast<float>(h2);
  ScaleTexCoordsOnce(widthProp_, heightProp_);

  auto ctx = platform::BitmapContext::Create(static_cast<int>(w2), static_cast<int>(h2), platform::PixelFormat::kRGBA8);
  if (ctx && photo) {
    platform::Size size = photo->size();
    platform::AffineTransform t = platform::AffineIdentity();
    t = platform::Translate(t, 0, h2);
    t = platform::Rotate(t, -M_PI / 2);
    // The photo is drawn a quarter turn round, so its sides swap roles: the rect is size.height
    // wide, and w2 / size.height stretches that to the cover's w2.
    t = platform::Scale(t, w2 / size.height, h2 / size.width);
    ctx->setCTM(t);
    ctx->drawImage({{0, 0}, {size.height, size.width}}, photo.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(w2), static_cast<GLsizei>(h2), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ctx->pixels().pixels.data());
  }
  platform::DebugLog("texture = " + std::to_string(texture));
  return texture;
}

void TakePhotoViewController::EAGLViewUpdateFrameWithDuration(WexoEAGLView& view, double seconds) {
  // The clock runs at 2 per second, so it passes 1 after about half a second: a frame of 0.02 s
  // adds 0.04.
  time_ = static_cast<float>(static_cast<double>(time_) + 2 * seconds);
  if (time_ > 1) {
    animating_ = false;
    view.setAnimating(false);
    view.setHidden(true);
    gotoNewController();
  }
}

void TakePhotoViewController::EAGLViewDrawFrame(WexoEAGLView& /*view*/) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (program_ == 0) return;
  glUseProgram(program_);
  const auto& u = Uniforms();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, viewTexture_);
  glUniform1i(u.texture, 0);
  glUniform1f(u.time, time_);
  glUniform2f(u.maxTexCoord, widthProp_, heightProp_);
  platform::Point target = effectTarget();
  glUniform2f(u.target, static_cast<float>(target.x), static_cast<float>(target.y));
  // These are plain memory pointers that GL reads at the draw call, which works because both
  // arrays have static lifetime.
  glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribTexcoord, 2, GL_FLOAT, GL_FALSE, 0, TexCoords().data());
  glEnableVertexAttribArray(kAttribTexcoord);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

platform::Point TakePhotoViewController::effectTarget() const {
  // In texture coordinates, not pixels: for a 320 by 480 view this is (0.3125, 0.9875), halfway
  // across the picture's share and 0.05 below it.
  return {widthProp_ * 0.5f, heightProp_ + 0.05f};
}

}  // namespace kit
