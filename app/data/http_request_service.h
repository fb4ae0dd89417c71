// HttpRequestService: the base of every card-service client. It posts form
// fields to the card service's base address followed by a method name, fetches
// the release manifest, and hands the reply text (whatever the HTTP status) to
// the success callback, or a transport failure to the failure callback. Calls
// return at once; callbacks run later on the main thread. A callback that is
// empty is not called.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/data/form_encoding.h"

namespace app {

// Reply text as UTF-8 (decoded by the reply's charset, ISO 8859-1 when none).
using HttpSuccess = std::function<void(const std::string& replyText)>;
// HTTP status (0 when no reply came) and the failure's message.
using HttpFailure = std::function<void(long statusCode, const std::string& message)>;

// Callbacks of the service operations: the reply text, or the failure's message.
using ServiceSuccess = std::function<void(const std::string& replyText)>;
using ServiceFailure = std::function<void(const std::string& message)>;

// Time-outs of the request kinds, in seconds.
struct RequestTimeouts {
  double post = 30;      // form posts and multipart posts
  double manifest = 20;  // the release-manifest fetch
  double get = 10;       // GET requests
};

class HttpRequestService {
 public:
  HttpRequestService() = default;
  virtual ~HttpRequestService() = default;

  // POST of `params` (absent or empty: an empty body) to the base address +
  // `method`, form-encoded as UTF-8.
  void postRequestToServer(const std::string& method, const std::optional<FormFields>& params,
                           HttpSuccess success, HttpFailure error);

  // POST without fields to the release-manifest address; `address` is not used.
  void httpsRequestToServer(const std::string& address, HttpSuccess success, HttpFailure error);

  // GET of the base address + `method` + `requestPara`, appended as given.
  void getRequestToServer(const std::string& method, const std::string& requestPara,
                          HttpSuccess success, HttpFailure error);

  // Multipart POST: one part per entry of `datas` (file name "temp.jpg",
  // type "image/jpeg"), then one field per entry of `params`.
  void postFileToServer(const std::string& method, const std::map<std::string, std::string>& datas,
                        const std::optional<FormFields>& params, HttpSuccess success,
                        HttpFailure error);

  // The time-outs used by every client (defaults 30, 20 and 10 s).
  static RequestTimeouts requestTimeouts();
  // Replaces the time-outs (tests shorten them).
  static void setRequestTimeouts(const RequestTimeouts& timeouts);

 protected:
  // postRequestToServer with the operation callbacks: the failure's status
  // code is dropped.
  void postOperation(const std::string& method, const std::optional<FormFields>& params,
                     ServiceSuccess success, ServiceFailure error);

  // Runs `error(message)` on the main thread later, without a request.
  static void failLater(ServiceFailure error, const std::string& message);
};

}  // namespace app
