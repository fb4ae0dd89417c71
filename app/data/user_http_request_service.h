// UserHttpRequestService: login.
#pragma once

#include <functional>
#include <string>

#include "app/data/http_request_service.h"
#include "app/data/service_records.h"

namespace app {

// The client address sent with a login.
inline constexpr const char* kLoginClientIp = "127.0.0.1";

class UserHttpRequestService : public HttpRequestService {
 public:
  // "Login": userName, password, deviceType "3", clientIp. The success
  // callback receives the User read from the reply (every property unset when
  // the reply is not a JSON object).
  void loginWithNameAndPassword(const std::string& userName, const std::string& password,
                                std::function<void(const User&)> success, ServiceFailure error);

  // The same request; the success callback receives the reply text.
  void loginWithName(const std::string& userName, const std::string& password,
                     ServiceSuccess success, ServiceFailure error);
};

}  // namespace app
