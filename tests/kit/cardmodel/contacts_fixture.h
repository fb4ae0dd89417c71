// Kit tests with their own contacts: the access setting cleared and the save
// hook removed around each test, helpers to grant access, seed vCard files
// and read the Contacts folder back. WithContacts<Base> adds them to a kit
// fixture; ContactsTest is the plain kit world with them.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "platform/contacts/address_book.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/modal_loop.h"
#include "tests/kit/kit_fixture.h"
#include "tests/kit/kit_screen_fixture.h"

namespace kittest {

template <class Base>
class WithContacts : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ::unsetenv("CARD_CONTACTS_ACCESS");
  }
  void TearDown() override {
    platform::AddressBook::SetSaveHookForTesting(nullptr);
    ::unsetenv("CARD_CONTACTS_ACCESS");
    Base::TearDown();
  }

  // Asks for access and waits for the answer.
  static bool GrantAccess() {
    std::promise<bool> answer;
    platform::AddressBook::requestAccess([&](bool granted) { answer.set_value(granted); });
    return answer.get_future().get();
  }

  std::filesystem::path Contacts() const { return this->home_ / "Contacts"; }

  // Writes <home>/Contacts/NAME.vcf holding one card of these content lines.
  void Seed(const std::string& name, const std::vector<std::string>& lines) const {
    std::filesystem::create_directories(Contacts());
    std::ofstream out(Contacts() / (name + ".vcf"), std::ios::binary);
    out << "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
    out << "END:VCARD\r\n";
  }

  // The card files of the Contacts folder, sorted.
  std::vector<std::filesystem::path> CardFiles() const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Contacts(), ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Answers the alerts that show with their first button, modal ones too,
// noting "title|message|button" of each.
class AlertAnswerer {
 public:
  // The alert showing now is answered; false when none is waiting.
  bool AnswerAlert() {
    auto alert = std::dynamic_pointer_cast<platform::ui::AlertView>(platform::ui::PopupView::visiblePopup());
    if (!alert || std::find(answered_.begin(), answered_.end(), alert) != answered_.end()) return false;
    answered_.push_back(alert);
    alerts.push_back(alert->title + "|" + alert->message + "|" + alert->buttonTitleAtIndex(0));
    if (onAnswer) onAnswer();
    alert->tapButton(0);
    return true;
  }
  // Runs the loop on its virtual clock until `done`, answering every alert.
  bool RunAnswering(const std::function<bool()>& done) {
    using platform::ui::DriverStep;
    platform::ui::ModalDriverScope driver(
        [this] { return AnswerAlert() ? DriverStep::kStepped : DriverStep::kNothingMore; });
    for (int round = 0; round < 20 && !done(); ++round) {
      platform::MainLoop::main().runUntilAdvancing([&] { return done() || AnswerAlert(); }, 10);
    }
    platform::MainLoop::main().advance(1);  // the last fades end
    return done();
  }

  std::vector<std::string> alerts;
  std::function<void()> onAnswer;  // runs as each alert is answered

 private:
  std::vector<std::shared_ptr<platform::ui::AlertView>> answered_;
};

using ContactsTest = WithContacts<KitTest>;
using ContactsScreenTest = WithContacts<KitScreenTest>;

}  // namespace kittest
