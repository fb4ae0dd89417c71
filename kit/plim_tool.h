// PlimTool: the recognition run's buffer release, file writers and an icon
// button factory (class operations, a namespace here), with the run screen's
// own writers. The writers and the factory are kept for diagnostics; the
// recognition run does not call them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace platform::ui {
class Button;
}  // namespace platform::ui

namespace kit::PlimTool {

// Releases a buffer made by convertToRGBData (its memory is returned).
void deleteNewArrayObject(std::vector<uint8_t>& buffer);
// Does nothing.
void newArrayObject(void* object, int size);

// Writes size bytes atomically to `fileName` in `directoryName` (nullopt:
// <home>/Documents). Logs "write ok" or "write failed:" and the reason;
// returns whether it wrote. A file name that is empty or not a plain name
// (a path separator, "." or "..") is refused.
bool saveByteArray2File(const uint8_t* bytes, size_t size, const std::optional<std::string>& directoryName,
                        const std::string& fileName);
// The same with the image's PNG encoding; nothing is written without one.
bool saveUIImageData(const platform::Image* image, const std::optional<std::string>& directoryName,
                     const std::string& fileName);

// A custom button: the first icon of the kit bundle as its normal
// background, the second as its highlighted one, frame (0, 0) at half the
// second icon's size, the tag, the title grey (normal) and white
// (highlighted), content left-aligned with a left inset of 40. nullptr when
// the first icon is missing from the kit bundle.
std::shared_ptr<platform::ui::Button> createButtonWithLeftIconName(const std::string& leftIconName,
                                                                   const std::string& selectorIconName,
                                                                   const std::string& title, int tag);

// The run screen's writers: `fileName` in `directoryName` under
// <home>/Documents, an existing file removed first, written atomically, no
// log; and a folder there named after the current date with the pattern
// "yyyy_mm_dd_hh_mm_ss", made when missing, whose name is returned.
bool saveByteArray2DocumentsFile(const uint8_t* bytes, size_t size, const std::string& directoryName,
                                 const std::string& fileName);
std::string createDirectory();

}  // namespace kit::PlimTool
