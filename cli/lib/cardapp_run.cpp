/*
 * Carries one run of the application from its command line to its exit status. Arguments, script,
 * kit card and shots folder are checked in that order before the launch, and a fault in one of
 * them ends the run with kExitUsage. The launch then puts up the delegate's screens, the kit's
 * card editor or a white placeholder, and the script's steps run on them. From the launch on, each
 * return passes through the same teardown, so the shared application and the status band are not
 * left set up for a later call.
 */
#include "cli/lib/cardapp_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/data/http_transport.h"
#include "cli/lib/app_entry.h"
#include "cli/lib/kit_editor_host.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/media/capture_outputs.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/script.h"

namespace cardapp {

namespace {

namespace ui = platform::ui;

constexpr const char* kUsage =
    "usage: cardapp [--home DIR] [--script FILE] [--shots DIR] [--window] [--kit-editor SOURCE [--kit-edit]]";

// An empty string means the option was not given; ParseOptions refuses empty values, so the two
// cannot be confused.
struct Options {
  std::string home, script, shots, kitEditor;
  bool kitEdit = false;
  bool window = false;
};

// Flags stand alone, while the other options take the next argument whatever it looks like:
// "--home --window" sets home to "--window" and opens no window. An option given twice keeps its
// last value. On false, *options may be partly filled.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--kit-edit" || a == "--window") {
      (a == "--window" ? options->window : options->kitEdit) = true;
      continue;
    }
    std::string* slot = a == "--home" ? &options->home : a == "--script" ? &options->script
                      : a == "--shots" ? &options->shots : a == "--kit-editor" ? &options->kitEditor : nullptr;
    if (!slot) {
      *error = "unknown argument \"" + a + "\"";
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      *error = a + " needs a value";
      return false;
    }
    *slot = args[++i];
  }
  // Tested after the loop so that --kit-edit may come before or after --kit-editor.
  if (options->kitEdit && options->kitEditor.empty()) {
    *error = "--kit-edit needs --kit-editor";
    return false;
  }
  return true;
}

// Unset and empty variables both give "", so an empty LC_ALL falls through to LANG.
std::string Environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// LC_ALL decides alone once it is not empty: LC_ALL "C" with LANG "zh_CN.UTF-8" gives English, and
// without LC_ALL the same LANG gives zh-Hans.
void SetPreferredLanguage() {
  if (!Environment("CARD_LANGUAGES").empty()) return;  // the setting wins (registered by the defaults)
  std::string locale = Environment("LC_ALL");
  if (locale.empty()) locale = Environment("LANG");
  platform::UserDefaults::standard().registerDefaults({{"AppleLanguages", LanguagesForLocale(locale)}});
}

// The screen shown while there is no application: a white view.
class PlaceholderScreen : public ui::ViewController {
 public:
  std::string className() const override { return "PlaceholderScreen"; }
  void viewDidLoad() override { view()->setBackgroundColor(platform::WhiteColor()); }
};

}  // namespace

// rfind with position 0 matches at the start only. The region plays no part, so "zh_TW" gives
// zh-Hans too, and an empty locale gives English.
std::vector<std::string> LanguagesForLocale(const std::string& locale) {
  if (locale.rfind("zh", 0) == 0) return {"zh-Hans"};
  return {"en"};
}

int RunCardapp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
               const WindowHooks* window) {
  Options options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    err << "cardapp: " << error << "\n" << kUsage << "\n";
    return kExitUsage;
  }
  // Both hooks are tested here because both are called after the launch, and calling an empty
  // std::function throws.
  if (options.window && (!window || !window->open || !window->runUntilClosed)) {
    err << "cardapp: this build has no window\n";
    return kExitUsage;
  }
  // With --window and no script this stays empty and goes through ParseScript like any other text.
  std::string text;
  if (options.script.empty() && options.window) {
    // No script: the window alone.
  } else if (options.script.empty()) {
    // Standard input is read to its end first, so no step runs while the script is still being
    // typed or piped in.
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  } else {
    std::ifstream file(options.script, std::ios::binary);
    std::ostringstream s;
    s << file.rdbuf();
    // The file's own state tells whether it could be opened. An empty file is no error: inserting
    // nothing sets the fail bit on s, not on file.
    if (!file) {
      err << "cardapp: cannot read the script " << options.script << "\n";
      return kExitUsage;
    }
    text = s.str();
  }
  ui::Script script;
  if (!ui::ParseScript(text, &script, &error)) {
    err << error << "\n";
    return kExitUsage;
  }
  if (!options.home.empty()) platform::SetHomeDirectory(options.home);
  SetPreferredLanguage();
  // The kit's card editor instead of the application: its card is read first.
  std::shared_ptr<kit::cardContent> kitCard;
  platform::ImageRef kitCardImage;
  if (!options.kitEditor.empty()) {
    // kitCardImage is filled for a photo source only; for the other sources it stays null.
    kitCard = LoadKitEditorCard(options.kitEditor, &error, &kitCardImage);
    if (!kitCard) {
      err << "cardapp: " << error << "\n";
      return kExitUsage;
    }
  }
  std::filesystem::path shots = options.shots.empty() ? std::filesystem::path(".") : std::filesystem::path(options.shots);
  std::error_code ec;
  // The result and ec are not looked at: create_directories also returns false for a folder that
  // already exists, so the is_directory test below decides.
  std::filesystem::create_directories(shots, ec);
  if (!std::filesystem::is_directory(shots)) {
    err << "cardapp: cannot make the shots folder " << shots.string() << "\n";
    return kExitUsage;
  }

  // Launch.
  // The window runs on the real clock; scripts alone on the virtual one.
  platform::MainLoop::main().useVirtualClock(!options.window);
  // These two checks capture nothing and so stay valid after this function returns.
  ui::AddSettleCheck([] { return app::HttpTransport::shared().activeCount() > 0; });
  ui::AddSettleCheck([] { return platform::CaptureStillImageOutput::CapturesPending(); });
  ui::Application& application = ui::Application::shared();
  // The handler holds out by reference, which is why it is cleared before returning.
  application.setOpenedURLHandler([&out](const std::string& url) { out << "opened " << url << "\n"; });
  ui::SetStatusBandInstalled(true);
  std::shared_ptr<ui::Window> placeholder;
  // The delegate is null with a kit card, and may be null without one. launch is called in each
  // case, and the branches below then supply a window of their own. placeholder keeps that window
  // alive until the function ends.
  auto delegate = kitCard ? nullptr : MakeApplicationDelegate();
  application.launch(delegate);
  if (kitCard) {
    placeholder = std::make_shared<ui::Window>(ui::MainScreenBounds());
    placeholder->setRootViewController(MakeKitEditorStack(kitCard, options.kitEdit, kitCardImage));
    placeholder->makeKeyAndVisible();
  } else if (!delegate) {
    placeholder = std::make_shared<ui::Window>(ui::MainScreenBounds());
    placeholder->setRootViewController(std::make_shared<PlaceholderScreen>());
    placeholder->makeKeyAndVisible();
  }

  bool opened = true;
  if (options.window) {
    // Work queued by the launch is run before the window opens.
    platform::MainLoop::main().runUntilIdle();
    opened = window->open(&error);
    if (!opened) err << "cardapp: " << error << "\n";
  }
  bool ok = true;
  // Without --window, opened is still true, so a headless run comes straight here.
  if (opened) {
    ui::ScriptRunner runner(std::move(script), {shots, &out});
    ok = runner.run();
    out.flush();
    if (!ok) err << runner.error() << "\n";
    // A failed step skips this wait, so the window does not stay open after an error.
    if (ok && options.window) window->runUntilClosed();
  }
  application.terminate();
  application.setOpenedURLHandler(nullptr);
  ui::SetStatusBandInstalled(false);
  // A window that did not open is reported only here, after the teardown, because the application
  // had already been launched.
  if (!opened) return kExitUsage;
  return ok ? kExitDone : kExitStepFailed;
}

}  // namespace cardapp
