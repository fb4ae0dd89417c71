// A fixture for screen tests: the view fixture's loop, clock and window,
// with the screen transition queue, the application and the alert queue
// emptied, and screens that log their appearance calls with the loop time.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/view_controller.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {

// Lines like "0.35 B didAppear".
using CallLog = std::vector<std::string>;

class LoggingScreen : public ViewController {
 public:
  LoggingScreen(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}
  std::string className() const override { return "LoggingScreen"; }
  void viewDidLoad() override { note("viewDidLoad"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  void viewDidLayoutSubviews() override { layoutWidths.push_back(view()->bounds().size.width); }
  std::vector<double> layoutWidths;

 private:
  void note(const char* what) {
    char line[96];
    std::snprintf(line, sizeof line, "%.2f %s %s", MainLoop::main().now(), name_.c_str(), what);
    log_->push_back(line);
  }
  std::string name_;
  std::shared_ptr<CallLog> log_;
};

class ScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetScreenTransitions();
    Application::shared().reset();
    log = std::make_shared<CallLog>();
  }
  void TearDown() override {
    window->setRootViewController(nullptr);
    ResetScreenTransitions();
    Application::shared().reset();
    UiTest::TearDown();
  }
  std::shared_ptr<LoggingScreen> Screen(const std::string& name) {
    return std::make_shared<LoggingScreen>(name, log);
  }
  // The log since the last call.
  CallLog Take() {
    CallLog out = *log;
    log->clear();
    return out;
  }

  std::shared_ptr<CallLog> log;
};

}  // namespace platform::ui
