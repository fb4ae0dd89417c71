// Photo bytes through cardscan's input path: the file is read and sniffed, its
// header checked against the size limits, decoded, its EXIF orientation
// applied and turned to landscape.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/lib/photo_input.h"
#include "fuzz/scratch_folder.h"

namespace {

std::string gPhotoPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPhotoPath = (fuzz::MakeScratchFolder("photo_input_fuzz") / "photo").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(gPhotoPath.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  std::string error;
  platform::ImageRef photo = cardscan::LoadCardPhoto(gPhotoPath, &error);
  if (photo == nullptr) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // Accepted: landscape, within the limits, orientation Up.
  const int w = photo->pixelWidth();
  const int h = photo->pixelHeight();
  if (w < h || h < cardscan::kMinPhotoShortSide || w > cardscan::kMaxPhotoSide ||
      photo->orientation() != platform::ImageOrientation::kUp) {
    std::abort();
  }
  return 0;
}
