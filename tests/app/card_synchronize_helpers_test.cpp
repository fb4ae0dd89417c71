// The upload screen's picture helpers, the upload record, the card picture
// file and the share list cell.
#include <gtest/gtest.h>

#include "app/local/card_image_file.h"
#include "app/local/card_share_list_cell.h"
#include "app/local/card_synchronize_view_controller.h"
#include "app/local/card_upload_record.h"
#include "app/local/local_layout_classes.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/table_view.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

// An 8 x 6 red picture. The one that is not opaque is filled at half alpha, so it has real
// transparency to keep.
platform::ImageRef Picture(bool opaque) {
  auto context = platform::ImageContext::Begin({8, 6}, opaque, 1);
  context->fillRect(platform::MakeRect(0, 0, 8, 6), platform::MakeColor(0.9, 0.1, 0.1, opaque ? 1 : 0.5));
  return context->image();
}

// The type named in the URL has to agree with the bytes behind it, so the test decodes the Base64
// and looks at the format itself, then at the width of 8 pixels.
TEST(ImageDataUrlTest, PngWithAlphaJpegWithout) {
  struct Case {
    platform::ImageRef image;
    bool alpha;
    const char* prefix;
    platform::ImageFormat format;
  };
  // Encoded and read back so that this image comes from a format that has no alpha channel.
  platform::ImageRef jpegRead = platform::DecodeImage(platform::EncodeJpeg(Picture(true).get(), 0.9));
  const Case kCases[] = {
      {Picture(false), true, "data:image/png;base64,", platform::ImageFormat::kPng},
      {jpegRead, false, "data:image/jpeg;base64,", platform::ImageFormat::kJpeg},
  };
  for (const Case& c : kCases) {
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(CardSynchronizeViewController::imageHasAlpha(c.image), c.alpha);
    std::string url = CardSynchronizeViewController::image2DataURL(c.image);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(url.rfind(c.prefix, 0), 0u) << url.substr(0, 40);
    std::optional<std::vector<uint8_t>> bytes = platform::Base64Decode(url.substr(std::string(c.prefix).size()));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(platform::SniffImageFormat(bytes->data(), bytes->size()), c.format);
    platform::ImageRef back = platform::DecodeImage(*bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixelWidth(), 8);
  }
  // A missing picture gives an empty text, not a prefix without data.
  EXPECT_EQ(CardSynchronizeViewController::image2DataURL(nullptr), "");
  EXPECT_FALSE(CardSynchronizeViewController::imageHasAlpha(nullptr));
}

// Unset fields are not treated alike: the landline, absent here, becomes an empty "Telephone",
// while the address stays without a value. The home number has no field in the record. The user id
// 7 is written as text into both user fields.
TEST(CardUploadRecordTest, FillsTheServiceFieldsFromTheRow) {
  DBCard card;
  card.Id = 5;
  card.name = "王伟";
  card.title = "经理";
  card.company = "远景";
  card.mobile = "13800138000";
  card.fax = "021-1";
  card.mail = "w@example.com";
  card.home_tel = "not sent";
  CardModel record = CardUploadRecord(card, 7, std::nullopt);
  EXPECT_EQ(record.Id, 5);
  EXPECT_EQ(record.Name, "王伟");
  EXPECT_EQ(record.Position, "经理");
  EXPECT_EQ(record.CompanyName, "远景");
  EXPECT_EQ(record.Mobilphone, "13800138000");
  EXPECT_EQ(record.Telephone, "");
  EXPECT_EQ(record.Fax, "021-1");
  EXPECT_EQ(record.Email, "w@example.com");
  EXPECT_FALSE(record.Address.has_value());
  EXPECT_FALSE(record.Base64Image.has_value());
  EXPECT_EQ(record.Createuser, "7");
  EXPECT_EQ(record.Maintenanceuser, "7");
  EXPECT_EQ(record.State, "1");
  EXPECT_EQ(record.GroupName, "");
  EXPECT_EQ(record.Gourpid, 0);
  EXPECT_EQ(record.syncState, 0);
}

using CardImageFileTest = apptest::AppScreenTest;

// The name becomes part of a path in the documents folder, so empty names, dot names and names
// with either kind of slash give no path. A plain name gets ".jpg" added.
TEST_F(CardImageFileTest, NamesThatLeaveTheDocumentsFolderHaveNoFile) {
  const char* kRefused[] = {"", "..", ".", "../x", "a/b", "a\\b"};
  for (const char* name : kRefused) EXPECT_FALSE(CardImageFilePath(std::string(name)).has_value()) << name;
  EXPECT_FALSE(CardImageFilePath(std::nullopt).has_value());
  EXPECT_EQ(CardImageFilePath(std::string("1700000000001")), platform::DocumentsDirectory() / "1700000000001.jpg");
  // A missing or broken file reads as no picture.
  EXPECT_EQ(ReadCardImageFile(std::string("1700000000001")), nullptr);
  platform::WriteFileBytes(*CardImageFilePath(std::string("broken")), {1, 2, 3});
  EXPECT_EQ(ReadCardImageFile(std::string("broken")), nullptr);
  // An unreadable picture gives no value at all, which callers can tell from an empty text.
  EXPECT_FALSE(CardPictureBase64(std::string("broken")).has_value());
}

// Uses no fixture, so it registers the layout classes itself before the table builds a cell from
// the layout. The cast fails if the layout yields another type of cell.
TEST(CardShareListCellTest, ComesFromItsLayoutWithTheNameLabel) {
  RegisterLocalLayoutClasses();
  auto table = std::make_shared<platform::ui::TableView>(platform::MakeRect(0, 0, 320, 400));
  table->registerLayout("CardShareListCell", nullptr, kCardShareListCellIdentifier);
  auto cell = std::dynamic_pointer_cast<CardShareListCell>(table->dequeueReusableCell(kCardShareListCellIdentifier));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), kCardShareListCellIdentifier);
  std::shared_ptr<platform::ui::Label> name = cell->nameLabel.lock();
  ASSERT_NE(name, nullptr);
  // Shows that the layout connected the label inside this very cell.
  EXPECT_TRUE(name->isDescendantOf(cell.get()));
}

}  // namespace
}  // namespace app
