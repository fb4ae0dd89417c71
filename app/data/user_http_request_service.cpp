// UserHttpRequestService: login.
//
// The password travels as the service's form field; an https service address
// keeps it off the wire in the clear (certificate checks stay on).
#include "app/data/user_http_request_service.h"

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
  postOperation("Login", LoginFields(userName, password), std::move(success), std::move(error));
}

}  // namespace app
