// Images by name.
//
//   ImageNamed, ImageWithContentsOfFile, SetPreferredImageScale,
//   PreferredImageScale, ClearImageCache, ImageCacheSize
//
// Notes:
//  1. Only found images are cached; a missing name is looked up again next
//     time (a test may add the file meanwhile).
//  2. The cache is keyed by the main bundle's path as well as the name, so
//     switching bundles never answers a stale image.
#include "platform/foundation/image_named.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/foundation/bundle.h"
#include "platform/foundation/image_codec.h"

namespace platform {

namespace {

std::mutex g_mu;
std::map<std::string, ImageRef> g_cache;
double g_scale = 2;

bool HasImageExtension(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

ImageRef Load(const std::filesystem::path& path, double scale) {
  ImageRef image = ReadImageFile(path);
  if (!image || scale == 1) return image;
  return image->withScale(scale, image->orientation());
}

}  // namespace

ImageRef ImageWithContentsOfFile(const std::filesystem::path& path) {
  std::string stem = path.stem().string();
  bool twice = stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0;
  return Load(path, twice ? 2 : 1);
}

ImageRef ImageNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  std::shared_ptr<Bundle> bundle = Bundle::mainBundle();
  std::string key = bundle->bundlePath().string() + "\n" + name;
  double scale;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second;
    scale = g_scale;
  }
  std::vector<std::string> exts;
  std::string base = name;
  std::string ext;
  if (HasImageExtension(name)) {
    std::filesystem::path p(name);
    ext = p.extension().string().substr(1);
    base = (p.parent_path() / p.stem()).string();
    exts.push_back(ext);
  } else {
    exts = {"png", "jpg"};
  }
  ImageRef found;
  for (const std::string& e : exts) {
    if (scale >= 2) {
      if (auto path = bundle->pathForResource(base + "@2x", e)) found = Load(*path, 2);
      if (found) break;
    }
    if (auto path = bundle->pathForResource(base, e)) found = Load(*path, 1);
    if (found) break;
  }
  if (!found) return nullptr;
  found = found->withName(name);
  std::lock_guard<std::mutex> lock(g_mu);
  g_cache[key] = found;
  return found;
}

void SetPreferredImageScale(double scale) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_scale = scale > 0 ? scale : 1;
  g_cache.clear();
}

double PreferredImageScale() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_scale;
}

void ClearImageCache() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_cache.clear();
}

size_t ImageCacheSize() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_cache.size();
}

}  // namespace platform
