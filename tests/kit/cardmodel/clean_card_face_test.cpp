// The clean card face: where the name, title and phone land over
// "clean.jpg". With CARD_SCREENS_DIR set, the face of a sample side is
// written there as kit-clean-card.png (docs/screens/ keeps it).
#include "kit/clean_card_face.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/cardmodel/card_side.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_codec.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::OptionalText;
using kit::singleCardSideContent;
namespace gf = kit::globalFunction;

class CleanCardFaceTest : public kittest::KitTest {};

// Starts inside out, with the low edges at INT32_MAX and the high ones at -1, so the first dark
// pixel sets all four through min and max. The edges are inclusive: a single pixel at (5, 7) gives
// left = right = 5 and top = bottom = 7. If no pixel is found, right stays -1 and marks the box as
// empty.
struct Box {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// The box of the dark (text) pixels inside the region [x0, x1) x [y0, y1).
Box InkBox(const platform::Image& image, int x0, int y0, int x1, int y1) {
  // One grey byte per pixel lets a single threshold separate text from background, whatever the
  // colours.
  const platform::PixelBuffer grey = image.pixelsAs(platform::PixelFormat::kGrey8);
  Box box;
  // The region is cut to the picture, so a caller may pass bounds outside it without reading
  // beyond a row.
  for (int y = std::max(y0, 0); y < std::min(y1, grey.height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, grey.width); ++x) {
      if (grey.row(y)[x] >= 100) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// A nil text leaves its field out altogether, while an empty text is still inserted, so tests can
// tell the two cases apart. Going through insertValue also gives the phone its label, which an
// item pushed straight into the list may lack.
std::shared_ptr<singleCardSideContent> Side(OptionalText name, OptionalText title, OptionalText phone) {
  auto side = std::make_shared<singleCardSideContent>();
  if (name) side->insertValue(name, nullptr, kit::kFieldName);
  if (title) side->insertValue(title, nullptr, kit::kFieldTitle);
  if (phone) side->insertValue(phone, nullptr, kit::kFieldMobile);
  return side;
}

TEST_F(CleanCardFaceTest, SampleFaceIsKeptAsAPicture) {
  SetLanguages({"zh-Hans"});
  auto side = Side("王伟", "销售总监", "138-1234-5678");
  platform::ImageRef face = gf::createCleanImageBySingleSideCardData(side.get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->pixelWidth(), 880);
  EXPECT_EQ(face->pixelHeight(), 528);
  // The region starts well to the left of 118 and above 48. Text drawn too far left or too high is
  // thus still measured and fails the checks below, where a tighter region would simply cut it
  // off.
  const Box name = InkBox(*face, 100, 0, 880, 160);
  ASSERT_FALSE(name.empty());
  EXPECT_GE(name.left, 118);
  EXPECT_GE(name.top, 48);
  EXPECT_FALSE(InkBox(*face, 212, 150, 880, 260).empty());  // the title under the name
  const Box phone = InkBox(*face, 40, 280, 880, 340);
  ASSERT_FALSE(phone.empty());
  EXPECT_GE(phone.left, 368);
  EXPECT_GE(phone.top, 294);

  // An unset variable and an empty one both skip the writing, so a normal run leaves no picture
  // behind.
  if (const char* dir = std::getenv("CARD_SCREENS_DIR"); dir != nullptr && *dir != '\0') {
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> png = platform::EncodePng(face.get());
    std::ofstream(std::filesystem::path(dir) / "kit-clean-card.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

TEST_F(CleanCardFaceTest, TitleMovesUpWithoutAName) {
  // The height of one line in size 30 is the yardstick: a title whose bottom lies within 48 +
  // lineHeight stands on the first line, and a lower one has been pushed down by a name.
  const double lineHeight = platform::Font::SystemFont(30)->lineHeight();
  for (const OptionalText& name : {OptionalText(std::nullopt), OptionalText("")}) {
    platform::ImageRef face = gf::createCleanImageBySingleSideCardData(Side(name, "Manager", std::nullopt).get());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(InkBox(*face, 100, 0, 880, 48).empty());
    const Box title = InkBox(*face, 100, 0, 880, 280);
    ASSERT_FALSE(title.empty());
    EXPECT_GE(title.left, 212);
    EXPECT_GE(title.top, 48);
    EXPECT_LE(title.bottom, 48 + lineHeight);
  }
  // The counterpart with a name: the same title must now end below the first line. Without this, a
  // title that always stayed at the top would pass the loop above.
  platform::ImageRef named = gf::createCleanImageBySingleSideCardData(Side("Li", "Manager", std::nullopt).get());
  const Box title = InkBox(*named, 212, 0, 880, 280);
  EXPECT_GT(title.bottom, 48 + lineHeight);  // below the name's line
}

TEST_F(CleanCardFaceTest, PhoneLineShowsOnlyWhatIsThere) {
  // Uses EXPECT with a fallback to an empty box because ASSERT returns without a value and so
  // cannot be used in a lambda that returns a Box.
  auto phoneBox = [](const std::shared_ptr<singleCardSideContent>& side) {
    platform::ImageRef face = gf::createCleanImageBySingleSideCardData(side.get());
    EXPECT_NE(face, nullptr);
    return face ? InkBox(*face, 300, 280, 880, 340) : Box{};
  };
  const Box labelled = phoneBox(Side(std::nullopt, std::nullopt, "13812345678"));
  ASSERT_FALSE(labelled.empty());

  auto unlabelled = Side(std::nullopt, std::nullopt, std::nullopt);
  // Kind 0 gives the item no label to draw, so only the number appears. The line must then be more
  // than 40 pixels narrower than the labelled one with the same number.
  unlabelled->cardPhones().push_back(singleCardSideContent::createCommonItem("13812345678", nullptr, 0, 0));
  const Box valueOnly = phoneBox(unlabelled);
  ASSERT_FALSE(valueOnly.empty());
  EXPECT_LT(valueOnly.right - valueOnly.left, labelled.right - labelled.left - 40);

  for (const OptionalText& value : {OptionalText(std::nullopt), OptionalText("")}) {
    auto empty = Side(std::nullopt, std::nullopt, std::nullopt);
    // The first phone has a kind that carries a label but no value, and the second is complete. An
    // empty region therefore shows both that a label is not drawn without its number and that the
    // second phone does not step in.
    empty->cardPhones().push_back(singleCardSideContent::createCommonItem(value, nullptr, 0, 1));
    empty->cardPhones().push_back(singleCardSideContent::createCommonItem("13812345678", nullptr, 0, 1));
    EXPECT_TRUE(phoneBox(empty).empty());  // only the first phone is ever drawn
  }
}

TEST_F(CleanCardFaceTest, NoSideOrNoBackgroundGivesNoFace) {
  EXPECT_EQ(gf::createCleanImageBySingleSideCardData(nullptr), nullptr);
  // Comes after the nullptr check, so that one ran with the background still available and tests
  // the missing side alone.
  platform::SetMainBundlePath(home_);  // a bundle without the kit's images
  // Needed after the change of bundle: a background loaded earlier could otherwise still be served
  // from the cache, and the face would be drawn after all.
  platform::ClearImageCache();
  EXPECT_EQ(gf::createCleanImageBySingleSideCardData(Side("王伟", std::nullopt, std::nullopt).get()), nullptr);
}

}  // namespace
