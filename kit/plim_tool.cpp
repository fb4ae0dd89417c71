/*
 * Saves bytes and images as files and builds an icon button from kit bundle images. The save
 * functions share one path rule: the file name must be a single plain name, and the folder is
 * resolved against the documents folder. saveUIImageData only encodes and passes the bytes on to
 * saveByteArray2File. createDirectory returns a folder name that can be given to the save
 * functions as their directory.
 */
#include "kit/plim_tool.h"

#include <filesystem>
#include <system_error>

#include "kit/kit_resources.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/button.h"

namespace kit::PlimTool {

namespace fs = std::filesystem;

namespace {

// A name that stays inside the folder it is joined to.
bool IsPlainName(const std::string& name) {
  // Only whole names of "." and ".." are refused, so "a..png" passes; any "/" is refused.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A folder given by the caller: relative ones are taken from the documents
// folder; none means the documents folder itself.
fs::path Folder(const std::optional<std::string>& directoryName) {
  const fs::path documents = platform::DocumentsDirectory();
  if (!directoryName.has_value() || directoryName->empty()) return documents;
  const fs::path folder(*directoryName);
  // "cards" becomes a folder inside documents, while an absolute path is used as given.
  return folder.is_absolute() ? folder : documents / folder;
}

}  // namespace

void deleteNewArrayObject(std::vector<uint8_t>& buffer) {
  buffer.clear();
  // clear() alone keeps the capacity; this asks the vector to give the memory back.
  buffer.shrink_to_fit();
}

void newArrayObject(void* /*object*/, int /*size*/) {}

bool saveByteArray2File(const uint8_t* bytes, size_t size, const std::optional<std::string>& directoryName,
                        const std::string& fileName) {
  // The reason goes to the log only; the caller sees just false. The name and the bytes are tested
  // before any path is built, so a refused call touches no file.
  std::string why;
  if (!IsPlainName(fileName)) {
    why = "not a file name: " + fileName;
  } else if (bytes == nullptr && size > 0) {
    why = "no bytes";
  } else if (platform::WriteFileAtomically((Folder(directoryName) / fileName).string(), bytes, size)) {
    platform::DebugLog("write ok");
    return true;
  } else {
    why = "cannot write " + (Folder(directoryName) / fileName).string();
  }
  platform::DebugLog("write failed:" + why);
  return false;
}

bool saveUIImageData(const platform::Image* image, const std::optional<std::string>& directoryName,
                     const std::string& fileName) {
  const std::vector<uint8_t> png = platform::EncodePng(image);
  // Needed because saveByteArray2File accepts a size of 0: without this test a failed encoding
  // would be saved as an empty file and reported as success.
  if (png.empty()) return false;
  return saveByteArray2File(png.data(), png.size(), directoryName, fileName);
}

std::shared_ptr<platform::ui::Button> createButtonWithLeftIconName(const std::string& leftIconName,
                                                                   const std::string& selectorIconName,
                                                                   const std::string& title, int tag) {
  auto bundle = globalFunction::recognizeResourceBundle();
  auto load = [&](const std::string& name) -> platform::ImageRef {
    // No bundle, a name with a folder part or an unknown resource all give a null image, and the
    // caller decides which icon is required.
    if (bundle == nullptr || !IsPlainName(name)) return nullptr;
    auto path = bundle->pathForResource(name, "");
    return path ? platform::ImageWithContentsOfFile(*path) : nullptr;
  };
  platform::ImageRef normal = load(leftIconName);
  // The normal icon is required: without it there is no button. The highlighted one may be
  // missing, but the button then has a zero size.
  if (normal == nullptr) return nullptr;
  platform::ImageRef selected = load(selectorIconName);
  // The frame is half the highlighted icon's size: 88 x 60 gives 44 x 30.
  const platform::Size half = selected != nullptr ? platform::Size{selected->size().width / 2, selected->size().height / 2}
                                                  : platform::Size{0, 0};
  auto button = std::make_shared<platform::ui::Button>(platform::Rect{{0, 0}, half});
  button->setBackgroundImage(normal, platform::ui::kControlStateNormal);
  button->setBackgroundImage(selected, platform::ui::kControlStateHighlighted);
  button->setTag(tag);
  button->setTitleColor(platform::GrayColor(), platform::ui::kControlStateNormal);
  button->setTitleColor(platform::MakeWhite(1), platform::ui::kControlStateHighlighted);
  button->setTitle(title, platform::ui::kControlStateNormal);
  button->setTitle(title, platform::ui::kControlStateHighlighted);
  // Goes together with the inset of 40 below: aligned left, the title starts 40 points from the
  // edge, while centred content would move by only half of that.
  button->contentHorizontalAlignment = platform::ui::ContentHorizontalAlignment::kLeft;
  button->contentEdgeInsets = platform::EdgeInsets{0, 40, 0, 0};
  return button;
}

bool saveByteArray2DocumentsFile(const uint8_t* bytes, size_t size, const std::string& directoryName,
                                 const std::string& fileName) {
  if (!IsPlainName(fileName) || (bytes == nullptr && size > 0)) return false;
  const fs::path path = Folder(directoryName) / fileName;
  std::error_code ignored;
  // The result of the removal is ignored: having no earlier file is normal, and success rests on
  // the write alone.
  fs::remove(path, ignored);
  return platform::WriteFileAtomically(path.string(), bytes, size);
}

std::string createDirectory() {
  const std::string name = platform::FormatDate(platform::Now(), "yyyy_mm_dd_hh_mm_ss");
  std::error_code ignored;
  // The error is dropped, so the name is returned whether or not the folder could be made; a later
  // save reports its own result.
  fs::create_directories(platform::DocumentsDirectory() / name, ignored);
  return name;
}

}  // namespace kit::PlimTool
