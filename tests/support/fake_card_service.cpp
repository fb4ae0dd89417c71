// A fake card service for tests: a small HTTP/1.1 server on 127.0.0.1.
#include "tests/support/fake_card_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

// Runs a small HTTP server whose answers a test scripts in advance. One thread accepts connections
// and gives each its own thread, which reads one request, records it, picks a reply, sends it and
// closes the socket. The test's calls and these threads share one State, whose mutex guards the
// recorded requests, the reply settings and the open sockets. Shutdown sets a stop flag that the
// waiting loops check, wakes the sleepers, then joins the acceptor before the connection threads.
std::string LowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::string();
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

const char* ReasonOf(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// send may take only part of the data, so the loop drops what went out and repeats. MSG_NOSIGNAL
// turns a client that hung up into an error here instead of a SIGPIPE.
bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  auto it = headers.find(LowerText(name));
  return it == headers.end() ? std::string() : it->second;
}

ScriptedReply ScriptedReply::Json(std::string body, int status) {
  return WithType(status, "application/json; charset=utf-8", std::move(body));
}

ScriptedReply ScriptedReply::WithType(int status, std::string contentType, std::string body) {
  ScriptedReply r;
  r.status = status;
  if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
  r.body = std::move(body);
  return r;
}

// Shared by the service object and its threads. listenFd and port are set before the acceptor
// starts and then only read, and stop is atomic, so these need no lock; mu guards the data below
// it, from requests to connections.
struct FakeCardService::State {
  int listenFd = -1;
  int port = 0;
  std::atomic<bool> stop{false};
  mutable std::mutex mu;
  mutable std::condition_variable cv;  // requests arrived, or stop
  std::vector<RecordedRequest> requests;
  std::deque<ScriptedReply> queue;
  ScriptedReply defaultReply = ScriptedReply::Json("{}");
  std::function<ScriptedReply(const RecordedRequest&)> handler;
  std::set<int> openFds;
  // Finished threads stay here until the destructor joins them.
  std::vector<std::thread> connections;
  std::thread acceptor;

  void AcceptLoop();
  void Serve(int fd);
  bool ReadRequest(int fd, RecordedRequest* request);
  ScriptedReply NextReply(const RecordedRequest& request);
};

FakeCardService::FakeCardService() : state_(std::make_shared<State>()) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("fake card service: socket failed");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
    ::close(fd);
    throw std::runtime_error("fake card service: bind/listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  state_->listenFd = fd;
  state_->port = ntohs(addr.sin_port);
  // The lambda holds its own shared_ptr, so State outlives the thread. The socket already listens,
  // so clients can connect as soon as the constructor returns.
  state_->acceptor = std::thread([s = state_] { s->AcceptLoop(); });
}

FakeCardService::~FakeCardService() {
  state_->stop = true;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    for (int fd : state_->openFds) ::shutdown(fd, SHUT_RDWR);
  }
  // Taking mu after setting stop means a waiter has either seen the flag or is already asleep, so
  // this wake-up cannot be missed.
  state_->cv.notify_all();
  // Once the acceptor has ended no more connections can be added, so the swap below gets them all.
  if (state_->acceptor.joinable()) state_->acceptor.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    // Joining happens without mu, since Serve needs it to remove its socket before it can finish.
    connections.swap(state_->connections);
  }
  for (std::thread& t : connections) {
    if (t.joinable()) t.join();
  }
  ::close(state_->listenFd);
}

int FakeCardService::port() const { return state_->port; }

std::string FakeCardService::origin() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::string FakeCardService::baseUrl() const { return origin() + "/CardServiceJaxrs/token/"; }

void FakeCardService::enqueue(ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->queue.push_back(std::move(reply));
}

void FakeCardService::setDefaultReply(ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->defaultReply = std::move(reply);
}

void FakeCardService::setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->handler = std::move(handler);
}

std::vector<RecordedRequest> FakeCardService::requests() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->requests;
}

size_t FakeCardService::requestCount() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->requests.size();
}

// Counts requests recorded since the last clear() and gives false on timeout. A request counts
// before its reply is sent, so this works while a gate holds the reply.
bool FakeCardService::waitForRequests(size_t count, double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(state_->mu);
  return state_->cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                             [&] { return state_->requests.size() >= count; });
}

void FakeCardService::clear() {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->requests.clear();
  state_->queue.clear();
}

void FakeCardService::State::AcceptLoop() {
  while (!stop) {
    pollfd p{listenFd, POLLIN, 0};
    int ready = ::poll(&p, 1, 50);
    if (ready <= 0) continue;
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mu);
    // stop is checked again under mu: the destructor either finds this socket in openFds and shuts
    // it down, or set stop early enough to be seen here.
    if (stop) {
      ::close(fd);
      break;
    }
    openFds.insert(fd);
    connections.emplace_back([this, fd] { Serve(fd); });
  }
}

// Returns false when the client leaves, the service stops or the request line is malformed; Serve
// then closes without recording or replying. Bytes gather in data, since one recv may end inside a
// header or run on into the body.
bool FakeCardService::State::ReadRequest(int fd, RecordedRequest* request) {
  std::string data;
  char buffer[16384];
  size_t headerEnd = std::string::npos;
  auto readMore = [&]() -> bool {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
      if (stop) return false;
      int ready = ::poll(&p, 1, 50);
      if (ready < 0) return false;
      if (ready > 0) break;
    }
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<size_t>(n));
    return true;
  };
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > (1u << 20) || !readMore()) return false;
    // Not HTTP (a TLS handshake, for one): give up on the connection.
    if (data[0] < 'A' || data[0] > 'Z') return false;
  }
  std::string_view head(data.data(), headerEnd);
  size_t lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  // First and last space: in "POST /a HTTP/1.1" they are at 4 and 7, giving the path "/a". With a
  // single space both positions agree and the request is refused.
  size_t sp1 = requestLine.find(' ');
  size_t sp2 = requestLine.rfind(' ');
  if (sp1 == std::string_view::npos || sp2 == sp1) return false;
  request->method = std::string(requestLine.substr(0, sp1));
  request->path = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
  size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      request->headers[LowerText(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    pos = end + 2;
  }
  // Such a client may hold back its body until it gets this interim answer.
  if (LowerText(request->header("expect")) == "100-continue") {
    SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
  }
  std::string rest = data.substr(headerEnd + 4);
  data = rest;
  if (LowerText(request->header("transfer-encoding")).find("chunked") != std::string::npos) {
    std::string body;
    size_t at = 0;
    // For "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1, the five bytes start at 3, and at
    // moves to 10 for the next size line, whose 0 ends the body. The extra 2 is the line break
    // after each chunk.
    for (;;) {
      size_t eol;
      while ((eol = data.find("\r\n", at)) == std::string::npos) {
        if (!readMore()) return false;
      }
      size_t size = std::stoul(data.substr(at, eol - at), nullptr, 16);
      at = eol + 2;
      while (data.size() < at + size + 2) {
        if (!readMore()) return false;
      }
      if (size == 0) break;
      body.append(data, at, size);
      at += size + 2;
    }
    request->body = std::move(body);
  } else {
    size_t length = 0;
    std::string value = request->header("content-length");
    if (!value.empty()) length = std::stoul(value);
    while (data.size() < length) {
      if (!readMore()) return false;
    }
    request->body = data.substr(0, length);
  }
  if (LowerText(request->header("content-type")).find("application/x-www-form-urlencoded") !=
      std::string::npos) {
    request->form = DecodeForm(request->body);
  }
  return true;
}

// A queued reply wins over the handler, and the handler over the default. The handler is copied
// and called with mu released, so it can call methods such as requests() that take the same
// non-recursive mutex.
ScriptedReply FakeCardService::State::NextReply(const RecordedRequest& request) {
  std::function<ScriptedReply(const RecordedRequest&)> h;
  {
    std::lock_guard<std::mutex> lock(mu);
    if (!queue.empty()) {
      ScriptedReply r = std::move(queue.front());
      queue.pop_front();
      return r;
    }
    if (!handler) return defaultReply;
    h = handler;
  }
  return h(request);
}

void FakeCardService::State::Serve(int fd) {
  RecordedRequest request;
  bool ok = ReadRequest(fd, &request);
  if (ok) {
    {
      std::lock_guard<std::mutex> lock(mu);
      requests.push_back(request);
    }
    cv.notify_all();
    ScriptedReply reply = NextReply(request);
    if (reply.delaySeconds > 0) {
      std::unique_lock<std::mutex> lock(mu);
      cv.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stop.load(); });
    }
    if (reply.gate) {
      // ReplyGate::open does not signal cv, so the gate is polled every 5 ms; wait_for releases mu
      // meanwhile.
      std::unique_lock<std::mutex> lock(mu);
      while (!reply.gate->isOpen() && !stop) cv.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (!reply.closeWithoutReply && !stop) {
      std::string body = reply.gzip ? Gzip(reply.body) : reply.body;
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) +
                        "\r\n";
      for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
      if (reply.gzip) out += "Content-Encoding: gzip\r\n";
      out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
      out += "Connection: close\r\n\r\n";
      out += body;
      SendAll(fd, out);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mu);
    // Removed before the close, because the kernel may reuse the number at once and the destructor
    // would then shut down an unrelated socket.
    openFds.erase(fd);
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

std::string FakeCardService::Gzip(std::string_view data) {
  z_stream zs{};
  // 15 is the largest window, and adding 16 selects a gzip wrapper instead of zlib's.
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::string();
  }
  std::string out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  char buffer[65536];
  int rc;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    // The input is complete, so Z_FINISH is used from the start: Z_OK means the buffer filled up
    // and more output waits, while Z_STREAM_END ends the loop.
    rc = deflate(&zs, Z_FINISH);
    out.append(buffer, sizeof buffer - zs.avail_out);
  } while (rc == Z_OK);
  deflateEnd(&zs);
  return out;
}

std::string FakeCardService::PercentDecode(std::string_view text, bool plusIsSpace) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // %4A gives 4 * 16 + 10 = 74, the letter J. A % without two hex digits after it is copied as
    // it stands.
    if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::map<std::string, std::string> FakeCardService::DecodeForm(std::string_view body) {
  std::map<std::string, std::string> form;
  size_t pos = 0;
  while (pos < body.size()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string_view::npos) amp = body.size();
    // Splitting comes before decoding, so an encoded %26 or %3D stays inside its name or value.
    // "a=1&b&a=2" gives a the value "2", since the later one wins, and b an empty one.
    std::string_view pair = body.substr(pos, amp - pos);
    size_t eq = pair.find('=');
    if (!pair.empty()) {
      if (eq == std::string_view::npos) {
        form[PercentDecode(pair, true)] = "";
      } else {
        form[PercentDecode(pair.substr(0, eq), true)] = PercentDecode(pair.substr(eq + 1), true);
      }
    }
    pos = amp + 1;
  }
  return form;
}

// Binds but does not listen, and reads the port back before closing. Port 1 is the fallback when
// the socket or the bind fails.
int FakeCardService::ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  int port = 1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace testsupport
