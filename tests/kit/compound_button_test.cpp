// The compound button's width.
#include "kit/compound_button.h"

#include <gtest/gtest.h>

#include "platform/foundation/text_layout.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;

class CompoundButtonTest : public kittest::KitTest {};

// The caps add 10 points on both sides of the measured title, whatever its script or font size.
// The sum is narrowed to float.
TEST_F(CompoundButtonTest, WidthIsTheTitlePlusTwoTenPointCaps) {
  for (const char* title : {"OK", "Retake", "保存到通讯录"}) {
    for (float size : {13.0f, 17.0f}) {
      const double text = platform::MeasureText(title, platform::Font::SystemFont(size)).width;
      EXPECT_FLOAT_EQ(gf::getCompoundButtonWidth(title, size), static_cast<float>(text + 20)) << title;
    }
  }
  // An empty title still leaves the two caps, 2 * 10 = 20.
  EXPECT_EQ(gf::getCompoundButtonWidth("", 14), 20);
}

}  // namespace
