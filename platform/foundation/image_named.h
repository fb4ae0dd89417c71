// Images by name from the main bundle, with a cache.
//
// A name is a path relative to the main bundle ("resource.bundle/nav" or
// "clean.jpg"). Without an extension ".png" and then ".jpg" are tried. When
// the preferred scale is 2 or more the "@2x" file is tried first and gives
// an image of scale 2.
#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/image.h"

namespace platform {

// The image of that name, from the cache or the main bundle; nullptr for an
// empty name (the cache is not touched) or a missing or undecodable file.
ImageRef ImageNamed(const std::string& name);

// An image read from a file, not cached; "@2x" in the file's name gives scale 2.
ImageRef ImageWithContentsOfFile(const std::filesystem::path& path);

// The pixel density images by name are looked up for (default 2).
void SetPreferredImageScale(double scale);
double PreferredImageScale();

void ClearImageCache();
size_t ImageCacheSize();

}  // namespace platform
