/*
 * Drives the HTTP layer end to end: a request goes through the service and the shared transport to
 * a scripted local server, and its reply comes back through a success or failure callback. The
 * callbacks fill an Outcome, which the test polls with RunUntil while the main loop runs. Replies
 * are queued and addresses stored in the user defaults before a request is made, since both must
 * be in place when it starts. An HTTP error status still counts as success; failure stands for a
 * request that brought no usable reply.
 */
#include "app/data/http_request_service.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/data/other_http_request_service.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "tests/app_data/card_service_fixture.h"

namespace app {
namespace {

using testsupport::FakeCardService;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// The outcome of one request.
struct Outcome {
  // Counts instead of flags, so that a callback called twice, or both callbacks called for one
  // request, shows up in a test.
  int successes = 0;
  int failures = 0;
  std::string text;
  // Starts at -1 because failures report status 0, which would otherwise look like a field nobody
  // had set.
  long status = -1;
  std::string message;
  bool onMainThread = false;
  bool done() const { return successes + failures > 0; }
};

// The callback keeps a bare pointer, so the Outcome has to outlive the request. Tests ensure this
// by waiting for done() before they leave its scope.
HttpSuccess Succeed(Outcome* o) {
  return [o](const std::string& text) {
    ++o->successes;
    o->text = text;
    o->onMainThread = platform::IsMainThread();
  };
}

HttpFailure Fail(Outcome* o) {
  return [o](long status, const std::string& message) {
    ++o->failures;
    o->status = status;
    o->message = message;
    o->onMainThread = platform::IsMainThread();
  };
}

using HttpRequestServiceTest = CardServiceTest;

TEST_F(HttpRequestServiceTest, DefaultTimeoutsAreThirtyTwentyAndTen) {
  RequestTimeouts t = HttpRequestService::requestTimeouts();
  EXPECT_EQ(t.post, 30);
  EXPECT_EQ(t.manifest, 20);
  EXPECT_EQ(t.get, 10);
}

TEST_F(HttpRequestServiceTest, DefaultAddressesAreTheBuiltInOnes) {
  // With no stored address the built-in one applies.
  platform::UserDefaults::standard().removeObjectForKey(kCardServiceBaseURLKey);
  EXPECT_EQ(CardServiceBaseURL(), "http://127.0.0.1:8004/CardServiceJaxrs/token/");
  EXPECT_EQ(UpdateManifestURL(), kDefaultUpdateManifestURL);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(UpdateManifestURL().rfind("https://", 0), 0u);
}

TEST(FormBodyTest, WritesNumbersAndFlagsAsText) {
  // Fields keep the order given, a flag is written as a word, and a space becomes %20 rather than
  // a plus sign.
  EXPECT_EQ(FormBody(FormFields{{"a", 20}, {"b", true}, {"c", "x y"}, {"d", -3LL}}),
            "a=20&b=true&c=x%20y&d=-3");
  EXPECT_EQ(FormBody(FormFields{}), "");
  // 0x01 needs its leading zero to give two digits, and 0xFF must be handled as an unsigned byte,
  // since a signed char would hold it as a negative number.
  EXPECT_EQ(FormEscape("\x01\xFF"), "%01%FF");
}

TEST_F(HttpRequestServiceTest, FormPostWithoutFieldsSendsEmptyBody) {
  Outcome o;
  HttpRequestService service;
  // Without fields the request is still a form POST, with the usual content type and an empty
  // body.
  service.postRequestToServer("GetAllIndustry", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  ASSERT_EQ(fake_.requestCount(), 1u);
  RecordedRequest r = fake_.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/CardServiceJaxrs/token/GetAllIndustry");
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_NE(r.header("Accept-Encoding").find("gzip"), std::string::npos);
  // Nothing was queued, so this is the fake service's default reply.
  EXPECT_EQ(o.text, "{}");
  EXPECT_TRUE(o.onMainThread);
}

TEST_F(HttpRequestServiceTest, ErrorStatusWithHtmlReachesSuccess) {
  const std::string html = "<html><body><h1>500 Internal Server Error</h1></body></html>";
  // The exchange itself worked, so the page arrives as success and its status is not passed on.
  // Callers have to judge the text themselves.
  fake_.enqueue(ScriptedReply::WithType(500, "text/html; charset=utf-8", html));
  Outcome o;
  // The service is a temporary that is gone at the end of this statement, long before the reply,
  // so a running request must not depend on it.
  HttpRequestService().postRequestToServer("GetCard", FormFields{{"a", "b"}}, Succeed(&o),
                                           Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  EXPECT_EQ(o.text, html);
}

TEST_F(HttpRequestServiceTest, ClosedPortGivesConnectionFailure) {
  // Points the base address at a port where nothing listens, so the connection is refused.
  platform::UserDefaults::standard().setString(
      "http://127.0.0.1:" + std::to_string(FakeCardService::ClosedPort()) +
          "/CardServiceJaxrs/token/",
      kCardServiceBaseURLKey);
  Outcome o;
  HttpRequestService().postRequestToServer("GetCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  // The first callback has already ended the wait above. Letting the transport finish and the loop
  // drain gives a second, unwanted callback the chance to run before the counts are checked.
  platform::MainLoop::main().runUntil([] { return HttpTransport::shared().activeCount() == 0; }, 5);
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.message, "A connection failure occurred");
  EXPECT_TRUE(o.onMainThread);
}

TEST_F(HttpRequestServiceTest, ConnectionClosedWithoutReplyIsAConnectionFailure) {
  ScriptedReply close;
  // The connection is accepted and then dropped, yet the caller gets the same message as for a
  // refused one.
  close.closeWithoutReply = true;
  fake_.enqueue(close);
  Outcome o;
  HttpRequestService().postRequestToServer("GetCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.message, "A connection failure occurred");
}

TEST_F(HttpRequestServiceTest, SlowReplyTimesOut) {
  // Far below the defaults, so the test ends quickly. As the gate stays shut, nothing but the
  // client's own limit can end this request.
  HttpRequestService::setRequestTimeouts(RequestTimeouts{0.3, 0.3, 0.3});
  ScriptedReply slow = ScriptedReply::Json("{}");
  slow.gate = std::make_shared<testsupport::ReplyGate>();  // never opened
  fake_.enqueue(slow);
  Outcome o;
  HttpRequestService().postRequestToServer("GetCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.message, "The request timed out");
}

TEST_F(HttpRequestServiceTest, RequestsRunAtTheSameTime) {
  // The first request is answered only once the second has arrived.
  fake_.setHandler([this](const RecordedRequest& r) {
    // If requests were sent one after another, the second could not arrive while the first is held
    // here, and this wait would run to its limit.
    if (r.path.ends_with("First")) fake_.waitForRequests(2, 10);
    return ScriptedReply::Json(r.path);
  });
  Outcome first, second;
  HttpRequestService service;
  service.postRequestToServer("First", std::nullopt, Succeed(&first), Fail(&first));
  service.postRequestToServer("Second", std::nullopt, Succeed(&second), Fail(&second));
  ASSERT_TRUE(RunUntil([&] { return first.done() && second.done(); }));
  // The server echoes the path, so these checks also show that each reply reached the callback of
  // its own request.
  EXPECT_EQ(first.text, "/CardServiceJaxrs/token/First");
  EXPECT_EQ(second.text, "/CardServiceJaxrs/token/Second");
}

TEST_F(HttpRequestServiceTest, GzipReplyIsDecoded) {
  ScriptedReply r = ScriptedReply::Json(R"({"Info":"保存成功","Result":1})");
  // The body travels compressed, and the caller must see only the decoded text.
  r.gzip = true;
  fake_.enqueue(r);
  Outcome o;
  HttpRequestService().postRequestToServer("DeleteCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  EXPECT_EQ(o.text, R"({"Info":"保存成功","Result":1})");
}

TEST_F(HttpRequestServiceTest, GzipReplyBeyondTheCapFails) {
  // Equal spaces shrink to very little under gzip, so the transfer itself stays far below the cap.
  // The limit is met only if decoded bytes are counted, here 1024 too many.
  ScriptedReply r = ScriptedReply::Json(std::string(kMaxReplyBytes + 1024, ' '));
  r.gzip = true;
  fake_.enqueue(r);
  Outcome o;
  HttpRequestService().postRequestToServer("GetCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }, 30));
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.message, kReplyTooLargeMessage);
}

TEST_F(HttpRequestServiceTest, BodyIsReadByItsCharset) {
  struct Case {
    const char* name;
    const char* contentType;
    std::string body;
    std::string text;
  };
  // Text is handed on as UTF-8. Read as ISO 8859-1, E9 becomes the two bytes C3 A9, and the three
  // bytes E4 BD A0 become three separate characters, six bytes in total. Named as UTF-8 the same
  // three bytes pass unchanged, and C4 E3 in GBK is that same character.
  const Case kCases[] = {
      {"no charset reads as ISO 8859-1", "text/plain", "caf\xE9", "caf\xC3\xA9"},
      {"no Content-Type reads as ISO 8859-1", "", "\xE4\xBD\xA0", "\xC3\xA4\xC2\xBD\xC2\xA0"},
      {"utf-8 named", "application/json; charset=UTF-8", "\xE4\xBD\xA0", "\xE4\xBD\xA0"},
      {"quoted charset", "text/plain; charset=\"utf-8\"", "\xE4\xBD\xA0", "\xE4\xBD\xA0"},
      {"GBK named", "text/plain;charset=GBK", "\xC4\xE3", "\xE4\xBD\xA0"},
      {"unknown charset reads as ISO 8859-1", "text/plain; charset=x-none", "\xE9", "\xC3\xA9"},
  };
  for (const Case& c : kCases) {
    fake_.enqueue(ScriptedReply::WithType(200, c.contentType, c.body));
    Outcome o;
    HttpRequestService().postRequestToServer("GetUser", std::nullopt, Succeed(&o), Fail(&o));
    ASSERT_TRUE(RunUntil([&] { return o.done(); })) << c.name;
    EXPECT_EQ(o.text, c.text) << c.name;
  }
}

TEST_F(HttpRequestServiceTest, MissingCallbacksAreNotCalled) {
  HttpRequestService service;
  // This request gets a reply and the one below fails to connect, so both paths run with null
  // callbacks.
  service.postRequestToServer("GetCard", std::nullopt, nullptr, nullptr);
  platform::UserDefaults::standard().setString(
      "http://127.0.0.1:" + std::to_string(FakeCardService::ClosedPort()) + "/",
      kCardServiceBaseURLKey);
  service.postRequestToServer("GetCard", std::nullopt, nullptr, nullptr);
  // No callback can signal the end, so the test waits for the transport to have nothing active.
  ASSERT_TRUE(RunUntil([] { return HttpTransport::shared().activeCount() == 0; }));
  platform::MainLoop::main().runUntilIdle();
  // Only the first request reached the fake service; the second went to the closed port.
  EXPECT_EQ(fake_.requestCount(), 1u);
}

TEST_F(HttpRequestServiceTest, ManifestFetchPostsWithoutFieldsToTheManifestAddress) {
  // The manifest address has its own key and is used whole, without the base address in front.
  platform::UserDefaults::standard().setString(fake_.origin() + "/app/manifest.plist",
                                               kUpdateManifestURLKey);
  fake_.enqueue(ScriptedReply::WithType(200, "application/xml; charset=utf-8", "<plist/>"));
  std::string text, message;
  bool done = false;
  // Failure here carries only a message, with no status, and either callback ends the wait.
  OtherHttpRequestService().getPlistVersion(
      [&](const std::string& t) { text = t, done = true; },
      [&](const std::string& m) { message = m, done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  ASSERT_EQ(fake_.requestCount(), 1u);
  EXPECT_EQ(fake_.requests()[0].method, "POST");
  EXPECT_EQ(fake_.requests()[0].path, "/app/manifest.plist");
  EXPECT_EQ(fake_.requests()[0].body, "");
  EXPECT_EQ(text, "<plist/>");
}

TEST_F(HttpRequestServiceTest, HttpsAddressChecksThePeer) {
  // The fake service speaks plain HTTP: a TLS handshake with it cannot succeed.
  platform::UserDefaults::standard().setString(
      "https://127.0.0.1:" + std::to_string(fake_.port()) + "/CardServiceJaxrs/token/",
      kCardServiceBaseURLKey);
  Outcome o;
  HttpRequestService().postRequestToServer("GetCard", std::nullopt, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  // The server would have answered plain HTTP, so a success here would mean that the request had
  // fallen back to it.
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.message, "A connection failure occurred");
}

TEST_F(HttpRequestServiceTest, GetAppendsTheParameterText) {
  Outcome o;
  // The parameter text brings its own question mark and is appended to the method name unchanged.
  HttpRequestService().getRequestToServer("GetCardById", "?id=7", Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  ASSERT_EQ(fake_.requestCount(), 1u);
  EXPECT_EQ(fake_.requests()[0].method, "GET");
  EXPECT_EQ(fake_.requests()[0].path, "/CardServiceJaxrs/token/GetCardById?id=7");
}

TEST_F(HttpRequestServiceTest, MultipartPostCarriesFilePartsThenFields) {
  Outcome o;
  // The caller gives only a part name and its bytes; the file name temp.jpg and the type
  // image/jpeg checked below are added by the service.
  HttpRequestService().postFileToServer("Upload", {{"image", std::string("\xFF\xD8\xFF", 3)}},
                                        FormFields{{"userId", 7}}, Succeed(&o), Fail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  ASSERT_EQ(fake_.requestCount(), 1u);
  RecordedRequest r = fake_.requests()[0];
  EXPECT_EQ(r.path, "/CardServiceJaxrs/token/Upload");
  EXPECT_EQ(r.header("Content-Type").rfind("multipart/form-data", 0), 0u);
  size_t file = r.body.find("name=\"image\"; filename=\"temp.jpg\"");
  size_t type = r.body.find("Content-Type: image/jpeg");
  size_t field = r.body.find("name=\"userId\"");
  EXPECT_NE(file, std::string::npos);
  EXPECT_NE(type, std::string::npos);
  // A missing field would give npos, the largest size_t, and would pass the order check below, so
  // the test stops here instead.
  ASSERT_NE(field, std::string::npos);
  EXPECT_LT(file, field);
}

}  // namespace
}  // namespace app
