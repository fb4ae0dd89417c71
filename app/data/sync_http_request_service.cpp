// SyncHttpRequestService: upload of local cards.
//
// Note: the service reads "%2B" for "+" inside the image text, so the "+" are
// replaced before the JSON is written; the form encoding then escapes the "%".
#include "app/data/sync_http_request_service.h"

#include "platform/foundation/json.h"

namespace app {

// Converts local cards into upload records and posts them as one JSON text. sysnCardInfo calls
// getBusinessCard for each card in order, then sends the whole array in a single form field.
nlohmann::json SyncHttpRequestService::getBusinessCard(const CardModel& card) const {
  std::string image;
  for (char c : card.Base64Image.value_or("")) {
    if (c == '+') {
      image += "%2B";
    } else {
      image += c;
    }
  }
  nlohmann::json record = nlohmann::json::object();
  // These three are fixed texts, not numbers, and the card's own Id, syncState and State are not
  // consulted.
  record["Id"] = "0";
  record["syncState"] = "0";
  record["State"] = "1";
  // The table points into card instead of copying the texts; value_or then writes an empty string
  // for unset ones, so every key is present.
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {"Telephone", &card.Telephone},   {"Maintenanceuser", &card.Maintenanceuser},
      {"Mobilphone", &card.Mobilphone}, {"GroupName", &card.GroupName},
      {"Createuser", &card.Createuser}, {"Fax", &card.Fax},
      {"CompanyName", &card.CompanyName}, {"Name", &card.Name},
      {"Email", &card.Email},           {"Address", &card.Address},
      {"Position", &card.Position},     {"Remark", &card.Remark}};
  for (const auto& [key, value] : texts) record[key] = value->value_or("");
  record["Base64Image"] = image;
  record["CardidPlusattributeofcards"] = nlohmann::json::array();
  return record;
}

void SyncHttpRequestService::sysnCardInfo(const std::vector<CardModel>& cards,
                                          ServiceSuccess success, ServiceFailure failBlock) {
  // Starting from an explicit array makes an empty card list serialize as "[]"; a default JSON
  // value would give "null".
  nlohmann::json items = nlohmann::json::array();
  for (const CardModel& card : cards) items.push_back(getBusinessCard(card));
  postOperation("SyncCardInfo", FormFields{{"items", platform::DumpJson(items)}},
                std::move(success), std::move(failBlock));
}

}  // namespace app
