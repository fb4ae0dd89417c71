// The kit bundle, its texts and image loading.
//
// Notes:
//  1. The bundle is kept per main-bundle path under a lock: the camera screen
//     asks for it from a global queue while screens ask on the main thread.
//  2. A resources-only bundle has no code to load, so the load answer logged
//     is always 0; resources are found by path.
//  3. Image names never leave the kit bundle: a name with a ".." part or a
//     leading "/" finds nothing.
#include "kit/kit_resources.h"

#include <filesystem>
#include <mutex>

#include "kit/global_resource.h"
#include "kit/image_rotation.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/screen.h"

namespace kit {

namespace {

std::mutex g_bundle_mu;
std::shared_ptr<platform::Bundle> g_bundle;
std::filesystem::path g_bundle_main_path;

bool StaysInBundle(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ZeroInsets(const platform::EdgeInsets& insets) { return insets == platform::EdgeInsets{}; }

// Steps shared by the scale fix: the image at scale 2 upright, made
// resizable unless it stretches with zero insets.
platform::ImageRef RemakeAtScale2(const platform::ImageRef& image, const platform::EdgeInsets& insets, int mode) {
  platform::ImageRef remade = image->withScale(2.0, platform::ImageOrientation::kUp);
  if (mode != kResizingModeTile && ZeroInsets(insets)) return remade;
  if (platform::ui::SystemMajorVersion() >= 6) return remade->resizable(insets, mode);
  if (ZeroInsets(insets)) return remade;
  return remade->resizable(insets, kResizingModeTile);
}

}  // namespace

std::string RecognizeText(const std::string& key) {
  std::shared_ptr<platform::Bundle> bundle = globalFunction::recognizeResourceBundle();
  if (!bundle) return key;
  return bundle->localizedString(key, "", kRecognizeTable);
}

namespace globalFunction {

std::shared_ptr<platform::Bundle> recognizeResourceBundle() {
  const std::filesystem::path main = platform::MainBundlePath();
  std::lock_guard<std::mutex> lock(g_bundle_mu);
  if (g_bundle && g_bundle_main_path == main) return g_bundle;
  g_bundle.reset();
  const std::filesystem::path path = main / kRecognizeBundleName;
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  platform::DebugLogf("bFileExist:%d,path = %s", exists ? 1 : 0, path.string().c_str());
  std::shared_ptr<platform::Bundle> bundle = platform::Bundle::bundleWithPath(path);
  if (!bundle) return nullptr;
  platform::DebugLog("bLoaded = 0");
  g_bundle = bundle;
  g_bundle_main_path = main;
  return bundle;
}

platform::ImageRef loadRecognizeImage(const std::string& name) {
  if (!StaysInBundle(name)) return nullptr;
  return platform::ImageNamed(std::string(kRecognizeBundleName) + "/" + name);
}

platform::ImageRef loadImage4IOS7(const std::string& name) {
  if (platform::ImageRef image = loadRecognizeImage(name)) return image;
  if (!StaysInBundle(name)) return nullptr;
  std::shared_ptr<platform::Bundle> bundle = recognizeResourceBundle();
  if (!bundle) return nullptr;
  std::string file = name;
  if (!EndsWith(file, ".png") && !EndsWith(file, ".jpg")) file += ".png";
  const std::filesystem::path path = bundle->bundlePath() / "en.lproj" / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return platform::ImageWithContentsOfFile(path);
}

platform::ImageRef loadImage(const std::string& name, const platform::EdgeInsets& capInsets, int mode) {
  if (name.empty()) return nullptr;
  platform::ImageRef image = loadImage4IOS7(name);
  if (!image) return nullptr;
  if (!globalResource::shareInstance()->isRetainScreen()) return image;
  return RemakeAtScale2(image, capInsets, mode);
}

platform::ImageRef loadImageCapInsetsResizingModeNeedForce2Retia(const std::string& name,
                                                                 const platform::EdgeInsets& capInsets, int mode,
                                                                 bool force) {
  platform::ImageRef image = loadImage(name, capInsets, mode);
  if (!image || !force || globalResource::shareInstance()->isRetainScreen()) return image;
  return RemakeAtScale2(image, capInsets, mode);
}

platform::ImageRef CreateRotateImage(const platform::ImageRef& image) {
  if (!image) return nullptr;
  const platform::ImageOrientation orientation = image->orientation();
  platform::DebugLogf("pImage.imageOrientation = %d", static_cast<int>(orientation));
  const platform::Size size = image->size();
  if (!(size.height > size.width)) return image;
  if (orientation == platform::ImageOrientation::kLeft || orientation == platform::ImageOrientation::kRight) {
    return image->withScale(image->scale(), platform::ImageOrientation::kUp);
  }
  if (orientation != platform::ImageOrientation::kUp) return image;
  platform::ImageRef turned = imageRotatedByDegrees(image.get(), 90);
  if (turned) platform::DebugLogf("pReturnImage.size = %s", platform::SizeToString(turned->size()).c_str());
  return turned;
}

}  // namespace globalFunction
}  // namespace kit
