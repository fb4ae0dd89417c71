// Test fixture for the card-service clients: a temporary home, the fake card
// service as the service's base address, and the main loop driven by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_request_service.h"
#include "app/data/http_transport.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "tests/support/fake_card_service.h"

namespace app {

class CardServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "card-service-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    platform::SetHomeDirectory(home_);
    platform::UserDefaults::standard().setString(fake_.baseUrl(), kCardServiceBaseURLKey);
    platform::MainLoop::main().reset();
  }

  void TearDown() override {
    // Let every request end before the next test.
    platform::MainLoop::main().runUntil([] { return HttpTransport::shared().activeCount() == 0; },
                                        10);
    platform::MainLoop::main().runUntilIdle();
    HttpRequestService::setRequestTimeouts(RequestTimeouts{});
    platform::UserDefaults::standard().removeObjectForKey(kCardServiceBaseURLKey);
    platform::UserDefaults::standard().removeObjectForKey(kUpdateManifestURLKey);
    platform::SetHomeDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

  // Drives the main loop until done() or 10 s of real time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    return platform::MainLoop::main().runUntil(done, seconds);
  }

  testsupport::FakeCardService fake_;
  std::filesystem::path home_;
};

}  // namespace app
