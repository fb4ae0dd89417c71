// The card editor's Save: the card as a new contact in the address book.
#include "kit/cardmodel/card_edit_contact_save.h"

#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "platform/contacts/address_book.h"
#include "platform/contacts/contact.h"
#include "platform/contacts/labels.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/screen.h"

namespace kit {

// The constructor is private, which rules out make_shared. The object must be owned by a
// shared_ptr, because weak_from_this and shared_from_this are used throughout the save.
std::shared_ptr<cardEditContactSave> cardEditContactSave::Make(ContactSaveEditor editor) {
  return std::shared_ptr<cardEditContactSave>(new cardEditContactSave(std::move(editor)));
}

bool cardEditContactSave::isBusy() const {
  // The callback may be empty, and calling an empty std::function throws, so it is tested first.
  return askingAccess_ || saving_ || (editor_.rowChangePending && editor_.rowChangePending());
}

void cardEditContactSave::save2SystemContactAction() {
  if (isBusy()) return;
  const auto status = platform::AddressBook::authorizationStatus();
  // Systems before version 6 go straight to the save. From 6 on, each status other than authorized
  // leads to the request below, an earlier refusal included.
  if (platform::ui::SystemMajorVersion() < 6 || status == platform::ABAuthorizationStatus::kAuthorized) {
    save2SystemContact();
    return;
  }
  platform::DebugLogf("eABAuthorizStatus= %ld ", static_cast<long>(status));
  // Set before the request goes out, so a second tap while the question is open stops at isBusy.
  askingAccess_ = true;
  std::weak_ptr<cardEditContactSave> weak = weak_from_this();
  platform::AddressBook::requestAccess([weak](bool granted) {
    platform::DebugLogf("granted = %d", granted ? 1 : 0);
    // The flags and the alert belong to the main thread, so the answer is carried there first. The
    // weak pointer lets the editor close while the question is open; the answer is then dropped.
    platform::RunOnMainThread([weak, granted] {
      auto self = weak.lock();
      if (!self) return;
      self->askingAccess_ = false;
      if (granted) {
        self->save2SystemContact();
        return;
      }
      auto alert = std::make_shared<platform::ui::AlertView>(
          RecognizeText("Hint"), RecognizeText("Pls Allow the App to visit phone contacts."),
          std::weak_ptr<platform::ui::AlertViewDelegate>(), RecognizeText("OK"));
      alert->show();
    });
  });
}

void cardEditContactSave::save2SystemContact() {
  if (saving_) return;
  std::optional<ContactSnapshot> snapshot;
  // With nothing to save the snapshot stays empty and still goes to the worker, so the user gets
  // the failure alert instead of no reaction.
  if (editor_.hasRows && editor_.hasRows() && editor_.lists) snapshot = TakeContactSnapshot(editor_.lists());
  auto hud = createProgressbar(RecognizeText("Saving to Contacts..."));
  // Without a view there is no overlay and hudWasHidden would not follow; returning before saving_
  // is set keeps the editor from staying busy.
  if (!hud) return;
  saving_ = true;
  // A strong reference this time: the worker uses the object, so it must live until the work is
  // done.
  auto self = shared_from_this();
  hud->showWhileExecuting([self, snapshot = std::move(snapshot)] { self->saveCardInfo2SystemContact(snapshot); },
                          true);
}

std::shared_ptr<platform::ui::ProgressHUD> cardEditContactSave::createProgressbar(const std::string& text) {
  const platform::ui::ViewRef view = editor_.view ? editor_.view() : nullptr;
  if (!view) return nullptr;
  if (!hud_) {
    hud_ = std::make_shared<platform::ui::ProgressHUD>(view);
    hud_->delegate = weak_from_this();
    hud_->setMinSize({135, 135});
  }
  // hudWasHidden took the overlay out of the view, and the view may have changed size since the
  // last save, so frame and parent are set again on each use.
  hud_->setFrame(view->bounds());
  view->addSubview(hud_);
  hud_->setLabelText(text);
  return hud_;
}

void cardEditContactSave::saveCardInfo2SystemContact(const std::optional<ContactSnapshot>& snapshot) {
  if (!snapshot) {
    bSavedOK_ = false;
    return;
  }
  std::string error;
  // The worker reads the snapshot and leaves editor_ alone. The error text goes to the log, while
  // the user sees just success or failure.
  const bool added = platform::AddPersonAndSave(*platform::SharedAddressBook(), BuildContactRecord(*snapshot), &error);
  if (!added) platform::DebugLog("the contact was not saved: " + error);
  bSavedOK_ = added;
}

void cardEditContactSave::hudWasHidden(platform::ui::ProgressHUD& hud) {
  hud.removeFromSuperview();
  std::weak_ptr<cardEditContactSave> weak = weak_from_this();
  // Posting lets the overlay finish its own hiding before the modal alert blocks the caller.
  platform::RunOnMainThread([weak] {
    if (auto self = weak.lock()) self->showSaveContactResult();
  });
}

void cardEditContactSave::showSaveContactResult() {
  auto keep = shared_from_this();  // the editor may let go of its save while leaving
  auto alert = std::make_shared<platform::ui::AlertView>(bSavedOK_ ? RecognizeText("Save OK") : "保存失败!", "",
                                                         std::weak_ptr<platform::ui::AlertViewDelegate>(),
                                                         RecognizeText("OK"));
  alert->runModal();
  // Cleared after the alert is answered, so Save and Back stay off while it shows, but before
  // leave, which is a Back itself.
  saving_ = false;
  if (editor_.leave) editor_.leave();
  bSavedOK_ = false;
}

std::string cardEditContactSave::getRefString(const baseItem* item) {
  const auto* common = dynamic_cast<const commonItem*>(item);
  if (!common || common->typeIndex() < 0) return platform::kABWorkLabel;
  switch (common->itemType()) {
    case kItemKindPhone: return globalResource::getPhoneRefString(common->typeIndex());
    case kItemKindURL: return globalResource::getURLRefString(common->typeIndex());
    default: return globalResource::getCommonRefString(common->typeIndex());
  }
}

std::string cardEditContactSave::getIMRef(const TovanIMItem* item) {
  return globalResource::getIMRef(item ? item->IMIndex() : 0);
}

}  // namespace kit
