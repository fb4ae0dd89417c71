// ShareHttpRequestService: sharing server cards.
#include "app/data/share_http_request_service.h"

#include "app/data/number_array.h"

namespace app {

// Sends the sharing requests through the inherited postOperation, with the callbacks moved on to
// it. Ids travel as one form field per list, written by ParseArray as bracketed text. The name is
// sent even when it is empty.
void ShareHttpRequestService::getUserByName(const std::string& name, ServiceSuccess success,
                                            ServiceFailure error) {
  postOperation("GetUser", FormFields{{"name", name}}, std::move(success), std::move(error));
}

void ShareHttpRequestService::addCardshareByUserIds(const std::vector<std::int64_t>& userIds,
                                                    const std::vector<std::int64_t>& cardIds,
                                                    ServiceSuccess success,
                                                    ServiceFailure error) {
  // An empty vector still yields a field: userIds {3,5} with no cards sends "[3,5]" and "[]".
  // Neither list is checked for emptiness or duplicates here.
  FormFields fields = {{"userIds", ParseArray::numberArrayToString(userIds)},
                       {"cardIds", ParseArray::numberArrayToString(cardIds)}};
  postOperation("AddCardshare", fields, std::move(success), std::move(error));
}

void ShareHttpRequestService::cancelCardShareByCardIds(const std::vector<std::int64_t>& cardIds,
                                                       ServiceSuccess success,
                                                       ServiceFailure error) {
  // Only the cards are named, with no user list, so the request cannot limit the cancelling to
  // particular users.
  postOperation("CancelCardshare", FormFields{{"cardIds", ParseArray::numberArrayToString(cardIds)}},
                std::move(success), std::move(error));
}

}  // namespace app
