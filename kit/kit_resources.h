// The kit's resource bundle, its texts and its images.
//
// The kit keeps its layouts, images, texts and shaders in "resource.bundle"
// inside the application's main bundle. These are class operations of
// `globalFunction`, which has no instances: here it is a namespace.
//
//   recognizeResourceBundle()        the kit bundle, cached
//   RecognizeText()                  a kit text by its English key
//   loadRecognizeImage()             a kit image from the named-image cache
//   loadImage4IOS7()                 the same, falling back to en.lproj files
//   loadImage()                      with cap insets, mode and the scale-2 remake
//   loadImageCapInsetsResizingModeNeedForce2Retia()  the same, forced at scale 1
//   CreateRotateImage()              a captured photo turned to landscape
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/bundle.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

// The kit bundle's folder name inside the main bundle, and its text table.
inline constexpr const char* kRecognizeBundleName = "resource.bundle";
inline constexpr const char* kRecognizeTable = "recognize";

// Image resizing modes.
inline constexpr int kResizingModeTile = 0;
inline constexpr int kResizingModeStretch = 1;

// The text shown for `key`: the kit bundle's "recognize" entry for the
// user's language, else the key itself (also when there is no kit bundle).
std::string RecognizeText(const std::string& key);

namespace globalFunction {

// The kit bundle: <main bundle>/resource.bundle, made on the first call and
// kept while the main bundle stays where it is. nullptr when the folder does
// not exist; the next call looks again. Safe from any thread.
// Logs "bFileExist:%d,path = %@" and "bLoaded = %d" when it makes one.
std::shared_ptr<platform::Bundle> recognizeResourceBundle();

// The image "resource.bundle/NAME" from the main bundle's named-image cache;
// nullptr for an empty name (the cache is not touched) or a missing image.
platform::ImageRef loadRecognizeImage(const std::string& name);

// loadRecognizeImage, else the file <kit bundle>/en.lproj/NAME, with ".png"
// appended unless the name ends in ".png" or ".jpg". nullptr when neither
// exists or the name would leave the bundle.
platform::ImageRef loadImage4IOS7(const std::string& name);

// The image by loadImage4IOS7, as the kit shows it: unchanged on a screen of
// scale 1; otherwise re-made at scale 2 upright and, unless `mode` is not
// tile while every inset is zero, made resizable (from system version 6 with
// the insets and the mode; before it only for non-zero insets, tiling).
// nullptr for an empty name or a missing image.
platform::ImageRef loadImage(const std::string& name, const platform::EdgeInsets& capInsets, int mode);

// loadImage; when `force` is set on a screen of scale 1 the result is also
// re-made at scale 2 with the same rule, so its size in points is half its
// size in pixels on every screen.
platform::ImageRef loadImageCapInsetsResizingModeNeedForce2Retia(const std::string& name,
                                                                 const platform::EdgeInsets& capInsets, int mode,
                                                                 bool force);

// A captured photo as the recognition run wants it, landscape:
//   not taller than wide (in points)      -> the same object
//   portrait tagged Left or Right         -> the same pixels tagged Up
//   portrait with another tag but Up      -> the same object
//   portrait tagged Up                    -> turned a quarter clockwise
// nullptr for nullptr. Logs "pImage.imageOrientation = %d".
platform::ImageRef CreateRotateImage(const platform::ImageRef& image);

}  // namespace globalFunction
}  // namespace kit
