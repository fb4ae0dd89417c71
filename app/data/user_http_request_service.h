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
  // the reply is not a JSON object). The password is only sent over https or
  // to a loopback host; otherwise the failure callback is called without a
  // request.
  void loginWithNameAndPassword(const std::string& userName, const std::string& password,
                                std::function<void(const User&)> success, ServiceFailure error);

  // The same request; the success callback receives the reply text.
  void loginWithName(const std::string& userName, const std::string& password,
                     ServiceSuccess success, ServiceFailure error);
};

// The message of a login refused for an unprotected service address.
inline constexpr const char* kInsecureLoginMessage =
    "The card service address is not secure; the password was not sent";

}  // namespace app
