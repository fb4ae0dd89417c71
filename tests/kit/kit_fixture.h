// A fresh world for the kit's tests: its own application home, the default
// device (version 7.0, 320 x 568 at scale 2), English, the repository's
// resources as the main bundle, and no kit singletons yet.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/card_data_resource.h"
#include "kit/global_resource.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/image_named.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/screen.h"
#include "tests/platform/temp_home_fixture.h"

namespace kittest {

class KitTest : public testsupport::TempHomeTest {
 protected:
  KitTest() : TempHomeTest("kit_test") {}

  void SetUp() override {
    TempHomeTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    TempHomeTest::TearDown();
  }

  // The user's preferred languages, registered (never written to the file);
  // a null list means the key holds nothing. The kit objects made next see it.
  static void SetLanguages(const nlohmann::json& languages) {
    platform::UserDefaults::standard().registerDefaults({{"AppleLanguages", languages}});
    kit::globalResource::resetShareInstance();
    kit::cardDataResource::resetShareInstance();
  }

  // A device for the kit objects made next.
  static void SetDevice(const std::string& version, double scale) {
    platform::ui::SetSystemVersion(version);
    platform::ui::SetMainScreen({{320, 568}, scale});
    kit::globalResource::resetShareInstance();
  }

 private:
  static void Reset() {
    platform::ui::ResetScreenSettings();
    platform::SetMainBundlePath({});
    platform::SetFixedNow(std::nullopt);
    platform::ClearImageCache();
    SetLanguages(nlohmann::json::array({"en"}));
  }
};

}  // namespace kittest
