// UserHttpRequestService: login.
//
// Note: a password never travels in the clear over the network: the login is
// refused when the service address is plain HTTP to a host other than the
// loopback.
#include "app/data/user_http_request_service.h"

#include "app/data/card_service_settings.h"

namespace app {
namespace {

FormFields LoginFields(const std::string& userName, const std::string& password) {
  return FormFields{{"userName", userName},
                    {"password", password},
                    {"deviceType", "3"},
                    {"clientIp", kLoginClientIp}};
}

}  // namespace

void UserHttpRequestService::loginWithNameAndPassword(const std::string& userName,
                                                      const std::string& password,
                                                      std::function<void(const User&)> success,
                                                      ServiceFailure error) {
  if (!IsProtectedAddress(CardServiceBaseURL())) {
    failLater(std::move(error), kInsecureLoginMessage);
    return;
  }
  ServiceSuccess mapped;
  if (success) {
    mapped = [success = std::move(success)](const std::string& text) {
      success(UserFromText(text));
    };
  }
  postOperation("Login", LoginFields(userName, password), std::move(mapped), std::move(error));
}

void UserHttpRequestService::loginWithName(const std::string& userName,
                                           const std::string& password, ServiceSuccess success,
                                           ServiceFailure error) {
  if (!IsProtectedAddress(CardServiceBaseURL())) {
    failLater(std::move(error), kInsecureLoginMessage);
    return;
  }
  postOperation("Login", LoginFields(userName, password), std::move(success), std::move(error));
}

}  // namespace app
