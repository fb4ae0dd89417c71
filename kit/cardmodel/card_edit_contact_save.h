// cardEditContactSave: the card editor's Save, which adds the card being
// edited as a new contact to the address book.
//
//   save2SystemContactAction   the Save button: access first, then the save
//   save2SystemContact         the overlay, and the contact built on its worker
//   createProgressbar          the overlay, made once and reused
//   saveCardInfo2SystemContact the worker's part: build and add
//   hudWasHidden, showSaveContactResult   the outcome alert, then leaving
//   getRefString, getIMRef     the address book's standard label of an item
//
// Threads: the texts of the editor's lists are copied on the main thread
// when the save starts (TakeContactSnapshot), so the worker never touches an
// item the editor may change meanwhile; bSavedOK is written by the worker
// before the overlay hides and read on the main thread after. While access
// is being asked for, a save runs or its outcome shows, and while the editor
// has a row move or removal under way, the editor is busy: Save and Back do
// nothing then.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/cardmodel/card_items.h"
#include "kit/cardmodel/contact_snapshot.h"
#include "platform/ui/progress_hud.h"

namespace kit {

// What the save needs of its editor; every call comes on the main thread.
struct ContactSaveEditor {
  std::function<platform::ui::ViewRef()> view;  // the view the overlay covers
  // Whether there is anything to save: the card has a current side and the
  // editor's groups hold a row (outside edit mode the empty last row counts).
  std::function<bool()> hasRows;
  std::function<CategoryLists()> lists;      // the ten category lists
  std::function<bool()> rowChangePending;    // a row move or removal is under way (may be empty)
  std::function<void()> leave;               // back2Previous
};

class cardEditContactSave : public platform::ui::ProgressHUDDelegate,
                            public std::enable_shared_from_this<cardEditContactSave> {
 public:
  static std::shared_ptr<cardEditContactSave> Make(ContactSaveEditor editor);

  // The Save button. Nothing while busy. When access to the contacts is not
  // granted (from system version 6 on): logs "eABAuthorizStatus= %ld ", asks,
  // logs "granted = %d" on the answering thread and goes on on the main
  // thread: refused, the alert "Hint" / "Pls Allow the App to visit phone
  // contacts." / "OK" and the editor stays; granted, save2SystemContact.
  void save2SystemContactAction();
  // Takes the snapshot, shows the overlay "Saving to Contacts..." over the
  // editor's view and runs saveCardInfo2SystemContact on its worker.
  void save2SystemContact();
  // The overlay with `text` (made on first use with a minimum size of 135 x
  // 135 and this object as delegate), added to the editor's view again.
  std::shared_ptr<platform::ui::ProgressHUD> createProgressbar(const std::string& text);
  // Worker thread: adds the contact of `snapshot` and saves the book;
  // nullopt (nothing to save) fails. Sets bSavedOK.
  void saveCardInfo2SystemContact(const std::optional<ContactSnapshot>& snapshot);
  // The overlay has hidden: it leaves the view, and the outcome follows on
  // the main loop.
  void hudWasHidden(platform::ui::ProgressHUD& hud) override;
  // The modal alert "Save OK" or "保存失败!" with "OK"; once it is answered
  // the editor leaves and bSavedOK clears.
  void showSaveContactResult();

  // Save and Back do nothing while this is true.
  bool isBusy() const;
  bool bSavedOK() const { return bSavedOK_; }
  const std::shared_ptr<platform::ui::ProgressHUD>& hudWithResultResponse() const { return hud_; }

  // The address book's label of an item: for a commonItem with a typeIndex
  // of 0 or more, the phone, web or common label of that index; the work
  // label otherwise (null included).
  static std::string getRefString(const baseItem* item);
  // The messaging service of the item's IMIndex (QQ for null).
  static std::string getIMRef(const TovanIMItem* item);

 private:
  explicit cardEditContactSave(ContactSaveEditor editor) : editor_(std::move(editor)) {}

  ContactSaveEditor editor_;
  std::shared_ptr<platform::ui::ProgressHUD> hud_;
  std::atomic<bool> bSavedOK_{false};
  bool askingAccess_ = false;
  bool saving_ = false;  // from the overlay until the outcome is answered
};

}  // namespace kit
