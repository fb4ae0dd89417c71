// The HTTP client under the card-service clients.
//
// Notes:
//  1. One transfer thread drives a libcurl multi handle; start() queues the
//     request and wakes the thread, so the caller never waits.
//  2. The decoded body is counted in the write callback; a reply whose decoded
//     size passes kMaxReplyBytes is cut off and fails, so a small gzip body
//     cannot grow without bound in memory.
//  3. Loopback addresses never go through a proxy named in the environment.
//  4. The main loop is made before the transport, so that it is torn down
//     after the transport's thread has stopped.
#include "app/data/http_transport.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"

namespace app {
namespace {

// Runs queued HTTP requests on one background thread and reports each result through its callback.
// start() wraps the request in a Transfer and queues it; Run takes the queue over, has Setup
// configure a curl handle for each entry, drives them together and passes each completed one to
// Finish. A Transfer owns the request bytes, header list and handles that libcurl points into, so
// it must stay at one address until its handle is released. The mutex guards the queue and the
// stop and started flags.
struct Transfer {
  HttpTransferRequest request;
  std::function<void(HttpTransferResult)> done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {0};

  // Each release is guarded because a Transfer dropped from the queue has no handles yet. A handle
  // that was added to the multi handle must be removed from it before this runs.
  ~Transfer() {
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Transfer* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Tested before appending, so body never exceeds the cap: a total of exactly 33554432 bytes is
  // kept, and one byte more fails.
  if (t->body.size() + n > kMaxReplyBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->body.append(data, n);
  return n;
}

const char* MessageFor(CURLcode code, const Transfer& t) {
  // Must come first: the refused write reaches here as a write error, which the switch would
  // report as a connection failure.
  if (t.tooLarge) return kReplyTooLargeMessage;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return kTimedOutMessage;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return kBadAddressMessage;
    case CURLE_BAD_CONTENT_ENCODING: return kReplyUndecodableMessage;
    default: return kConnectionFailureMessage;
  }
}

}  // namespace

struct HttpTransport::State {
  std::mutex mu;
  std::deque<std::unique_ptr<Transfer>> queued;
  std::atomic<size_t> active{0};
  bool stop = false;
  bool started = false;
  CURLM* multi = nullptr;
  std::thread thread;
  std::vector<Transfer*> underWay;  // transfer thread only

  void Run();
  bool Setup(Transfer& t);
  void Finish(std::unique_ptr<Transfer> t, CURLcode code);
};

HttpTransport& HttpTransport::shared() {
  platform::MainLoop::main();  // see note 4
  static HttpTransport transport;
  return transport;
}

HttpTransport::HttpTransport() : state_(new State) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  state_->multi = curl_multi_init();
}

// The order matters: stop is set under the lock, the wakeup ends a poll that could last a second,
// and the join ensures that the thread has let go of the multi handle before it is freed. Requests
// still queued are dropped without a callback.
HttpTransport::~HttpTransport() {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    state_->stop = true;
  }
  if (state_->multi) curl_multi_wakeup(state_->multi);
  if (state_->thread.joinable()) state_->thread.join();
  state_->queued.clear();
  if (state_->multi) curl_multi_cleanup(state_->multi);
  delete state_;
}

void HttpTransport::start(HttpTransferRequest request,
                          std::function<void(HttpTransferResult)> done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  // Counted before queuing; otherwise the transfer thread could finish first and wrap the unsigned
  // count below zero.
  state_->active.fetch_add(1);
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    state_->queued.push_back(std::move(t));
    // The flag is tested under the mutex, so simultaneous first requests create a single thread.
    if (!state_->started) {
      state_->started = true;
      state_->thread = std::thread([s = state_] { s->Run(); });
    }
  }
  // libcurl allows this call from another thread. A wakeup sent while no poll is waiting makes the
  // next poll return at once, so the request is not left waiting.
  curl_multi_wakeup(state_->multi);
}

size_t HttpTransport::activeCount() { return state_->active.load(); }

bool HttpTransport::State::Setup(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  const HttpTransferRequest& r = t.request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Lets Run get from a finished curl handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  // Keeps libcurl from using signals for time-outs, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  long timeoutMs = static_cast<long>(r.timeoutSeconds * 1000.0);
  // Zero would switch the overall time limit off in libcurl, so 0.0004 s, which truncates to 0,
  // becomes 1 ms.
  if (timeoutMs < 1) timeoutMs = 1;
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "cardcapture/1.0");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // A header name with no value removes the header, so a larger post does not pause for a "100
  // Continue" answer.
  t.headers = curl_slist_append(t.headers, "Expect:");
  switch (r.kind) {
    case HttpTransferRequest::Kind::kPost:
      if (!r.contentType.empty()) {
        t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
      }
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      // libcurl keeps this pointer without copying the body, so the request must live as long as
      // the transfer. The explicit size above lets zero bytes through.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
      break;
    case HttpTransferRequest::Kind::kGet:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case HttpTransferRequest::Kind::kMultipart: {
      t.mime = curl_mime_init(e);
      for (const HttpFilePart& f : r.files) {
        curl_mimepart* part = curl_mime_addpart(t.mime);
        curl_mime_name(part, f.name.c_str());
        curl_mime_filename(part, f.fileName.c_str());
        curl_mime_type(part, f.contentType.c_str());
        curl_mime_data(part, f.bytes.data(), f.bytes.size());
      }
      for (const auto& [name, value] : r.fields) {
        curl_mimepart* part = curl_mime_addpart(t.mime);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
      }
      curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
      break;
    }
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

void HttpTransport::State::Finish(std::unique_ptr<Transfer> t, CURLcode code) {
  HttpTransferResult result;
  if (t->easy) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the curl handle, so it is copied before the handle is freed.
    if (type) result.contentType = type;
    result.status = status;
  }
  if (code == CURLE_OK && t->easy) {
    result.replied = true;
    result.body = std::move(t->body);
  } else {
    result.message = t->easy ? MessageFor(code, *t) : kBadAddressMessage;
    // A transfer that broke off midway may already have received a 200; it is cleared because no
    // whole reply came.
    if (!t->tooLarge && code != CURLE_OK) result.status = 0;
    platform::DebugLogf("request failed: %s (%s)", result.message.c_str(),
                        t->error[0] ? t->error : curl_easy_strerror(code));
  }
  if (t->done) t->done(std::move(result));
  // Freed before the count drops, so a count of 0 means that finished transfers have released
  // their memory too.
  t.reset();
  active.fetch_sub(1);
}

void HttpTransport::State::Run() {
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> incoming;
    {
      std::lock_guard<std::mutex> lock(mu);
      if (stop) break;
      // Swapping keeps the lock short: setup and transfers run without it, so start() is not held
      // up by them.
      incoming.swap(queued);
    }
    for (std::unique_ptr<Transfer>& t : incoming) {
      if (!Setup(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        Finish(std::move(t), CURLE_FAILED_INIT);
        continue;
      }
      underWay.push_back(t.release());  // owned here until it completes
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Read before the handle is removed, because removal invalidates the message.
      CURLcode code = msg->data.result;
      Transfer* raw = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
      curl_multi_remove_handle(multi, easy);
      std::erase(underWay, raw);
      Finish(std::unique_ptr<Transfer>(raw), code);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Stopping: drop the transfers under way without calling back.
  for (Transfer* t : underWay) {
    curl_multi_remove_handle(multi, t->easy);
    delete t;
    active.fetch_sub(1);
  }
  underWay.clear();
}

}  // namespace app
