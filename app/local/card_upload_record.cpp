/*
 * Turns a stored card row into the record that is uploaded. The picture is prepared on its own as
 * text, or as nothing when any step of reading or encoding fails, and is then passed with the row
 * and the user id into a plain field-by-field copy.
 */
#include "app/local/card_upload_record.h"

#include "app/local/card_image_file.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/image_codec.h"

namespace app {

std::optional<std::string> CardPictureBase64(const std::optional<std::string>& picName) {
  platform::ImageRef picture = ReadCardImageFile(picName);
  if (picture == nullptr) return std::nullopt;
  std::vector<uint8_t> jpeg = platform::EncodeJpeg(picture.get(), 1.0);
  // An empty encoder result counts as no picture, so a caller gets nullopt and never an empty
  // text.
  if (jpeg.empty()) return std::nullopt;
  return platform::Base64Encode(jpeg);
}

CardModel CardUploadRecord(const DBCard& card, std::int32_t userid, std::optional<std::string> pictureBase64) {
  CardModel record;
  record.Id = card.Id;
  record.Name = card.name;
  record.Position = card.title;
  record.CompanyName = card.company;
  record.Mobilphone = card.mobile;
  record.Telephone = card.job_tel.value_or("");
  record.Fax = card.fax.value_or("");
  record.Email = card.mail.value_or("");
  record.Address = card.address;
  record.Remark = card.note;
  record.Base64Image = std::move(pictureBase64);
  record.Createuser = std::to_string(userid);
  record.Maintenanceuser = std::to_string(userid);
  record.State = "1";
  record.GroupName = "";
  record.Gourpid = 0;
  record.Companyid = 0;
  record.Areaid = 0;
  record.Industryid = 0;
  record.syncState = 0;
  return record;
}

}  // namespace app
