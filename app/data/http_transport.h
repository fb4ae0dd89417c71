// The HTTP client under the card-service clients: transfers run on one
// transfer thread of their own (libcurl), several at once; each request's
// completion is handed to its callback on that thread.
//
// Transfers allow http and https only, check certificates and host names,
// follow no redirects, ask for gzip replies and decode them with a cap on the
// decoded size, and stop at the request's time-out.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace app {

// One file part of a multipart post.
struct HttpFilePart {
  std::string name;         // form name of the part
  std::string fileName;     // e.g. "temp.jpg"
  std::string contentType;  // e.g. "image/jpeg"
  std::string bytes;
};

struct HttpTransferRequest {
  enum class Kind { kPost, kGet, kMultipart };
  Kind kind = Kind::kPost;
  std::string url;
  std::string body;                          // kPost: the body as sent
  std::string contentType;                   // kPost: "" leaves the library's default
  std::vector<HttpFilePart> files;           // kMultipart
  std::vector<std::pair<std::string, std::string>> fields;  // kMultipart text fields
  double timeoutSeconds = 30;
};

struct HttpTransferResult {
  bool replied = false;      // a whole reply arrived
  long status = 0;           // HTTP status; 0 when no reply came
  std::string contentType;   // the reply's Content-Type
  std::string body;          // the decoded reply body (bytes)
  std::string message;       // the failure's message when !replied
};

// The largest decoded reply body taken (32 MiB); a longer one fails.
constexpr size_t kMaxReplyBytes = 32u << 20;

class HttpTransport {
 public:
  // The process's one transport (its thread starts with the first request).
  static HttpTransport& shared();

  // Starts `request`; `done` runs once, on the transfer thread, when it ends.
  void start(HttpTransferRequest request, std::function<void(HttpTransferResult)> done);

  // Number of requests started whose `done` has not yet returned.
  size_t activeCount();

  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

 private:
  HttpTransport();
  struct State;
  State* state_;
};

// The messages of the failures.
inline constexpr const char* kTimedOutMessage = "The request timed out";
inline constexpr const char* kConnectionFailureMessage = "A connection failure occurred";
inline constexpr const char* kBadAddressMessage = "Unable to create request (bad url?)";
inline constexpr const char* kReplyTooLargeMessage = "The reply is too large";
inline constexpr const char* kReplyUndecodableMessage = "The reply could not be decoded";

}  // namespace app
