// SyncHttpRequestService: upload of local cards.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/http_request_service.h"
#include "app/data/service_records.h"

namespace app {

class SyncHttpRequestService : public HttpRequestService {
 public:
  // "SyncCardInfo": items, the JSON text of a list of getBusinessCard(card)
  // per card in order. Reply: an ExceptionInfo.
  void sysnCardInfo(const std::vector<CardModel>& cards, ServiceSuccess success,
                    ServiceFailure failBlock);

  // The upload record of a card new to the service: Id "0", syncState "0",
  // State "1", twelve texts (empty when unset), Base64Image with "+" written
  // as "%2B", and an empty tag list.
  nlohmann::json getBusinessCard(const CardModel& card) const;
};

}  // namespace app
