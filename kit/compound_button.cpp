// The compound button.
#include "kit/compound_button.h"

#include <cfloat>

#include "kit/global_resource.h"
#include "kit/kit_text_measure.h"

namespace kit::globalFunction {

float getCompoundButtonWidth(const std::string& title, float fontSize) {
  const float caps = 2 * globalResource::getCompoundButtonEndWdith();
  // An empty text measures as the whole (unlimited) width: no title, no width.
  if (title.empty()) return caps;
  const platform::Size size = getFitSize(title, platform::Font::SystemFont(fontSize), FLT_MAX, 1);
  return static_cast<float>(size.width) + caps;
}

}  // namespace kit::globalFunction
