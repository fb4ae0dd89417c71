// OtherHttpRequestService: industries, regions, groups and the release manifest.
#include "app/data/other_http_request_service.h"

namespace app {

// Turns each request into an operation name plus optional form fields and passes it to the
// inherited postOperation, moving both callbacks along. The manifest request goes through
// httpsRequestToServer instead, which takes a failure callback of another shape.
void OtherHttpRequestService::getGroupByUserId(const FormValue& userId, ServiceSuccess success,
                                               ServiceFailure error) {
  postOperation("GetGroupByUserId", FormFields{{"userId", userId}}, std::move(success),
                std::move(error));
}

void OtherHttpRequestService::getAllIndustry(ServiceSuccess success, ServiceFailure error) {
  postOperation("GetAllIndustry", std::nullopt, std::move(success), std::move(error));
}

void OtherHttpRequestService::getAllCardTag(ServiceSuccess success, ServiceFailure error) {
  postOperation("GetAllArea", std::nullopt, std::move(success), std::move(error));
}

void OtherHttpRequestService::getPlistVersion(ServiceSuccess success, ServiceFailure error) {
  HttpFailure failure;
  // Drops the numeric argument and forwards the message; without an error callback, failure stays
  // empty, so no wrapper ever calls an empty function.
  if (error) {
    failure = [error = std::move(error)](long, const std::string& message) { error(message); };
  }
  httpsRequestToServer("", std::move(success), std::move(failure));
}

}  // namespace app
