// CardHttpRequestService: server cards.
#include "app/data/card_http_request_service.h"

#include "platform/foundation/json.h"

namespace app {
namespace {

// Searches, reads, saves and deletes server cards by posting named operations through the base
// class. Saving takes two steps: getBusinessCard turns the card into a JSON record, and
// addBusinessCardByItem sends the text of that record as a single form field. Ids inside the
// record go through IdText, which writes an unset id as "0" and 42 as "42". The card's own Id is
// the exception and must be set before a save.
std::string IdText(const std::optional<std::int64_t>& id) {
  return id ? std::to_string(*id) : std::string("0");
}

}  // namespace

void CardHttpRequestService::getCardWithCompangOrName(const std::string& companyOrName,
                                                      int pageNumber, int pageSize, int sortField,
                                                      int userId, bool hasShare,
                                                      ServiceSuccess success,
                                                      ServiceFailure error) {
  // The field names are the keys of the request, so they must keep this spelling. hasShare travels
  // as a word, not as a number.
  FormFields fields = {{"companyOrName", companyOrName},
                       {"pageNumber", pageNumber},
                       {"pageSize", pageSize},
                       {"sortField", sortField},
                       {"userId", userId},
                       {"hasShare", hasShare ? "true" : "false"}};
  postOperation("GetCard", fields, std::move(success), std::move(error));
}

void CardHttpRequestService::getBusinessCardById(const FormValue& cardId, ServiceSuccess success,
                                                 ServiceFailure error) {
  postOperation("GetBusinessCardById", FormFields{{"id", cardId}}, std::move(success),
                std::move(error));
}

nlohmann::json CardHttpRequestService::getBusinessCard(const CardModel& card) const {
  // Starting from an array makes a card without tags send an empty list instead of null.
  nlohmann::json tags = nlohmann::json::array();
  if (card.CardidPlusattributeofcards) {
    for (const CardPlus& plus : *card.CardidPlusattributeofcards) {
      // Every inner pair begins with a string, so nlohmann::json builds one object per tag, not a
      // nested array.
      tags.push_back({{"Tagid", IdText(plus.Tagid)},
                      {"Optionid", IdText(plus.Optionid)},
                      {"Cardid", IdText(plus.Cardid)}});
    }
  }
  nlohmann::json record = nlohmann::json::object();
  // Id skips IdText: a set value is written directly and an unset one becomes null, which can
  // happen only when this method is called directly.
  record["Id"] = card.Id ? nlohmann::json(*card.Id) : nlohmann::json();
  // This and State are fixed texts, the same for every record whatever the card holds.
  record["syncState"] = "0";
  record["State"] = "1";
  record["Areaid"] = IdText(card.Areaid);
  record["Gourpid"] = IdText(card.Gourpid);
  record["Industryid"] = IdText(card.Industryid);
  record["Createuser"] = card.Createuser.value_or("");
  record["Maintenanceuser"] = card.Maintenanceuser.value_or("");
  record["CardidPlusattributeofcards"] = std::move(tags);
  // The table holds pointers to the card's fields, so no text is copied before it is written. It
  // must not outlive card.
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {"CompanyName", &card.CompanyName}, {"Fax", &card.Fax},
      {"Address", &card.Address},         {"Name", &card.Name},
      {"Position", &card.Position},       {"Email", &card.Email},
      {"Mobilphone", &card.Mobilphone},   {"Telephone", &card.Telephone},
      {"Remark", &card.Remark}};
  for (const auto& [key, value] : texts) {
    // An unset text leaves its key out of the record, while a set but empty text is sent as "".
    // Createuser and Maintenanceuser above differ: they are sent even when unset.
    if (*value) record[key] = **value;
  }
  return record;
}

void CardHttpRequestService::addBusinessCardByItem(const CardModel& card, ServiceSuccess success,
                                                   ServiceFailure error) {
  // The check comes before the record is built, so a null Id is never posted. Only the error
  // callback is handed on here; success is dropped.
  if (!card.Id) {
    failLater(std::move(error), "The card has no id");
    return;
  }
  postOperation("AddBusinessCard", FormFields{{"card", platform::DumpJson(getBusinessCard(card))}},
                std::move(success), std::move(error));
}

void CardHttpRequestService::deleteCardByID(const std::string& cardId, ServiceSuccess success,
                                            ServiceFailure error) {
  postOperation("DeleteCard", FormFields{{"id", cardId}}, std::move(success), std::move(error));
}

void CardHttpRequestService::addCardWithUserID(const FormValue&, const std::string&,
                                               ServiceSuccess, ServiceFailure) {}

void CardHttpRequestService::getCardByID(const FormValue&, ServiceSuccess, ServiceFailure) {}

}  // namespace app
