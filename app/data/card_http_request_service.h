// CardHttpRequestService: server cards (search, read, save, delete).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/http_request_service.h"
#include "app/data/service_records.h"

namespace app {

class CardHttpRequestService : public HttpRequestService {
 public:
  // "GetCard": companyOrName, pageNumber, pageSize, sortField (1 name, 2 time,
  // 3 closeness), userId, hasShare ("true"/"false"). Reply: a CardListModel.
  void getCardWithCompangOrName(const std::string& companyOrName, int pageNumber, int pageSize,
                                int sortField, int userId, bool hasShare, ServiceSuccess success,
                                ServiceFailure error);

  // "GetBusinessCardById": id. Reply: a CardModel.
  void getBusinessCardById(const FormValue& cardId, ServiceSuccess success, ServiceFailure error);

  // "AddBusinessCard": card, the JSON text of getBusinessCard(card). Reply:
  // an ExceptionInfo. A card without an Id fails at once without a request.
  void addBusinessCardByItem(const CardModel& card, ServiceSuccess success, ServiceFailure error);

  // The record "AddBusinessCard" sends for an existing server card.
  nlohmann::json getBusinessCard(const CardModel& card) const;

  // "DeleteCard": id. Reply: an ExceptionInfo.
  void deleteCardByID(const std::string& cardId, ServiceSuccess success, ServiceFailure error);

  // Do nothing and never call back (the service has no such methods).
  void addCardWithUserID(const FormValue& userId, const std::string& groupName,
                         ServiceSuccess success, ServiceFailure error);
  void getCardByID(const FormValue& cardId, ServiceSuccess success, ServiceFailure error);
};

}  // namespace app
