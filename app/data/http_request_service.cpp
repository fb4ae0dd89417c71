// The base of every card-service client.
//
// Notes:
//  1. The transport runs on its own thread; every outcome is handed to the
//     main loop, so callbacks always run on the main thread.
//  2. An HTTP error status is not a failure: its body goes to the success
//     callback and the caller's reading of it decides.
#include "app/data/http_request_service.h"

#include <memory>
#include <mutex>
#include <utility>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/data/reply_text.h"
#include "platform/foundation/main_loop.h"

namespace app {
namespace {

// Builds the transfer requests of the card-service clients and routes their outcomes back. Each
// request call fills in an address, a time-out and any body, then gives the request to Send, which
// starts it on the shared transport and later picks one of the two callbacks on the main loop.
// postOperation is a thin layer over postRequestToServer with a narrower failure callback. The
// time-outs are shared by all clients and read under a mutex while a request is built, so a change
// affects later requests only.
std::mutex& TimeoutsMutex() {
  static std::mutex mu;
  return mu;
}

// Returns a reference to the shared value itself, so a caller must hold TimeoutsMutex for as long
// as it uses it.
RequestTimeouts& TimeoutsValue() {
  static RequestTimeouts value;
  return value;
}

void Send(HttpTransferRequest request, HttpSuccess success, HttpFailure error) {
  HttpTransport::shared().start(
      std::move(request),
      [success = std::move(success), error = std::move(error)](HttpTransferResult result) mutable {
        // Moving out of the captures needs the outer lambda to be mutable and leaves them empty,
        // so it can do its work only once.
        platform::RunOnMainThread([success = std::move(success), error = std::move(error),
                                   result = std::move(result)]() {
          // A complete 404 page takes this branch. A reply cut off for its size takes the other
          // one and keeps its status, so a failure may report 200.
          if (result.replied) {
            if (success) success(ReplyBodyToText(result.body, result.contentType));
          } else {
            if (error) error(result.status, result.message);
          }
        });
      });
}

}  // namespace

RequestTimeouts HttpRequestService::requestTimeouts() {
  std::lock_guard<std::mutex> lock(TimeoutsMutex());
  // The copy is made while the lock is held, so the three values belong together even if another
  // thread is replacing them.
  return TimeoutsValue();
}

void HttpRequestService::setRequestTimeouts(const RequestTimeouts& timeouts) {
  std::lock_guard<std::mutex> lock(TimeoutsMutex());
  TimeoutsValue() = timeouts;
}

void HttpRequestService::failLater(ServiceFailure error, const std::string& message) {
  // The message is captured by copy because the caller's string may be gone when the main loop
  // runs this.
  platform::RunOnMainThread([error = std::move(error), message]() {
    if (error) error(message);
  });
}

void HttpRequestService::postOperation(const std::string& method,
                                       const std::optional<FormFields>& params,
                                       ServiceSuccess success, ServiceFailure error) {
  HttpFailure failure;
  // Wrapped only when set, so that an empty callback stays empty and Send can skip it.
  if (error) {
    failure = [error = std::move(error)](long, const std::string& message) { error(message); };
  }
  postRequestToServer(method, params, std::move(success), std::move(failure));
}

void HttpRequestService::postRequestToServer(const std::string& method,
                                             const std::optional<FormFields>& params,
                                             HttpSuccess success, HttpFailure error) {
  HttpTransferRequest request;
  request.kind = HttpTransferRequest::Kind::kPost;
  request.url = CardServiceBaseURL() + method;
  request.body = params ? FormBody(*params) : std::string();
  request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
  request.timeoutSeconds = requestTimeouts().post;
  Send(std::move(request), std::move(success), std::move(error));
}

void HttpRequestService::httpsRequestToServer(const std::string& /*address*/, HttpSuccess success,
                                              HttpFailure error) {
  HttpTransferRequest request;
  request.kind = HttpTransferRequest::Kind::kPost;
  request.url = UpdateManifestURL();
  request.timeoutSeconds = requestTimeouts().manifest;
  Send(std::move(request), std::move(success), std::move(error));
}

void HttpRequestService::getRequestToServer(const std::string& method,
                                            const std::string& requestPara, HttpSuccess success,
                                            HttpFailure error) {
  HttpTransferRequest request;
  request.kind = HttpTransferRequest::Kind::kGet;
  // Nothing is escaped or inserted here, so requestPara must bring its own "?" and already escaped
  // values.
  request.url = CardServiceBaseURL() + method + requestPara;
  request.timeoutSeconds = requestTimeouts().get;
  Send(std::move(request), std::move(success), std::move(error));
}

void HttpRequestService::postFileToServer(const std::string& method,
                                          const std::map<std::string, std::string>& datas,
                                          const std::optional<FormFields>& params,
                                          HttpSuccess success, HttpFailure error) {
  HttpTransferRequest request;
  request.kind = HttpTransferRequest::Kind::kMultipart;
  request.url = CardServiceBaseURL() + method;
  for (const auto& [name, bytes] : datas) {
    request.files.push_back(HttpFilePart{name, "temp.jpg", "image/jpeg", bytes});
  }
  if (params) {
    // Values go in unescaped: multipart parts are split by a boundary, and percent escapes would
    // arrive as literal text.
    for (const auto& [name, value] : *params) request.fields.emplace_back(name, value.text());
  }
  request.timeoutSeconds = requestTimeouts().post;
  Send(std::move(request), std::move(success), std::move(error));
}

}  // namespace app
