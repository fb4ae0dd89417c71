// A fake card service for tests: an HTTP/1.1 server on 127.0.0.1 on a free
// port, run by a thread of its own. It records every request (method, path,
// headers, body and the decoded form fields) and answers from a script:
// replies queued in order, else a handler, else the default reply. A reply
// may be gzip-compressed, delayed, held back by a gate, or be no reply at all (the connection is
// closed). Every connection carries one request and is closed after it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method;                          // "POST", "GET"
  std::string path;                            // "/CardServiceJaxrs/token/GetCard"
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;                            // as received (de-chunked)
  std::map<std::string, std::string> form;     // decoded form fields (url-encoded bodies)

  // The header's value ("" when absent); `name` in any case.
  std::string header(std::string_view name) const;
};

// Holds back the replies that carry it until the test opens it (or the
// service stops), so a test sees the state while a request is outstanding
// whatever the machine's speed.
class ReplyGate {
 public:
  void open() { open_ = true; }
  bool isOpen() const { return open_; }

 private:
  std::atomic<bool> open_{false};
};

struct ScriptedReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // sent as given
  std::string body;
  bool gzip = false;            // compress the body and send Content-Encoding: gzip
  double delaySeconds = 0;      // wait before answering
  bool closeWithoutReply = false;
  std::shared_ptr<ReplyGate> gate;  // when set, answer only once it is open

  // 200 with Content-Type "application/json; charset=utf-8".
  static ScriptedReply Json(std::string body, int status = 200);
  // A reply with the given Content-Type (none when empty).
  static ScriptedReply WithType(int status, std::string contentType, std::string body);
};

class FakeCardService {
 public:
  // Binds 127.0.0.1 on a free port and starts serving.
  FakeCardService();
  // Stops serving: delayed and held replies are cut short, threads joined.
  ~FakeCardService();
  FakeCardService(const FakeCardService&) = delete;
  FakeCardService& operator=(const FakeCardService&) = delete;

  int port() const;
  // "http://127.0.0.1:PORT"
  std::string origin() const;
  // origin() + "/CardServiceJaxrs/token/"
  std::string baseUrl() const;

  // Queues a reply for the next request without one.
  void enqueue(ScriptedReply reply);
  // Answers requests the queue does not (when no handler is set).
  void setDefaultReply(ScriptedReply reply);
  // Answers requests the queue does not.
  void setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);

  // The requests received so far, in order of arrival.
  std::vector<RecordedRequest> requests() const;
  size_t requestCount() const;
  // Waits (real time) until `count` requests have arrived.
  bool waitForRequests(size_t count, double timeoutSeconds) const;
  // Forgets the recorded requests and the queued replies.
  void clear();

  // gzip of `data`.
  static std::string Gzip(std::string_view data);
  // %XX decoding; "+" reads as a space when `plusIsSpace`.
  static std::string PercentDecode(std::string_view text, bool plusIsSpace);
  // name=value&... decoded.
  static std::map<std::string, std::string> DecodeForm(std::string_view body);
  // A port on 127.0.0.1 that nothing listens on (just closed).
  static int ClosedPort();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace testsupport
