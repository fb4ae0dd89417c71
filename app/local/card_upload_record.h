// The record the card upload sends for a local card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/db_records.h"
#include "app/data/service_records.h"

namespace app {

// The card's picture for the upload: its CardImageFile decoded and encoded
// again as JPEG of quality 1.0, in standard Base64 without line breaks;
// nullopt when the card has no picture file (or it cannot be read).
std::optional<std::string> CardPictureBase64(const std::optional<std::string>& picName);

// The CardModel of a local card: Id, Name, Position, CompanyName,
// Mobilphone, Address and Remark from the row as they are; Telephone (the
// landline), Fax and Email as "" when absent; Base64Image from the picture;
// Createuser and Maintenanceuser the decimal text of `userid`; State "1";
// GroupName ""; the group, company, area and industry ids and syncState 0.
CardModel CardUploadRecord(const DBCard& card, std::int32_t userid, std::optional<std::string> pictureBase64);

}  // namespace app
