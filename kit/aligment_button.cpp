// aligmentButton.
#include "kit/aligment_button.h"

#include "kit/global_resource.h"

namespace kit {

// Uses the same fAligment value as the title shift in getBarItem, so changing it moves both.
platform::EdgeInsets aligmentButton::alignmentRectInsets() const {
  if (!globalResource::shareInstance()->bIOS7()) return {};
  switch (tag()) {
    case kLeftBarButtonTag: return {0, fAligment(), 0, 0};
    case kRightBarButtonTag: return {0, 0, 0, fAligment()};
    default: return {};
  }
}

}  // namespace kit
