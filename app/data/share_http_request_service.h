// ShareHttpRequestService: sharing server cards with colleagues.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/http_request_service.h"

namespace app {

class ShareHttpRequestService : public HttpRequestService {
 public:
  // "GetUser": name (empty lists every user). Reply: a JSON list of users
  // with "Id" and "Word".
  void getUserByName(const std::string& name, ServiceSuccess success, ServiceFailure error);

  // "AddCardshare": userIds and cardIds as id lists ("[3,5]", "[]"), both
  // always sent. Reply: a JSON object with "Info".
  void addCardshareByUserIds(const std::vector<std::int64_t>& userIds,
                             const std::vector<std::int64_t>& cardIds, ServiceSuccess success,
                             ServiceFailure error);

  // "CancelCardshare": cardIds as an id list. Reply: a JSON object with "Info".
  void cancelCardShareByCardIds(const std::vector<std::int64_t>& cardIds, ServiceSuccess success,
                                ServiceFailure error);
};

}  // namespace app
