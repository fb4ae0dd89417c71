// The two delegate protocols of the card editor family.
//
//   itemEdit       what the item edit screen and the category picker (in its
//                  add use) tell the screen that opened them
//   getSelectItem  what the category picker (in its move use) tells its
//                  delegate
//
// Every message is optional: the default members do nothing, and a screen
// that branches on whether its delegate takes a message asks the matching
// takes...() query first (false by default, true for a delegate that
// overrides the message and says so).
#pragma once

#include <memory>
#include <string>

#include "kit/cardmodel/card_items.h"
#include "platform/ui/view_controller.h"

namespace kit {

class itemEdit {
 public:
  virtual ~itemEdit() = default;

  // The item edit screen to show (pushed by the receiver), or nullptr; in
  // both cases the receiver dismisses the picker it presented.
  virtual void onSelectCategoryControllerBack(const platform::ui::ViewControllerRef& /*controller*/) {}
  // A save is starting.
  virtual void beginUpdateItem() {}
  // A new item was written.
  virtual void addNewItemResponse(const std::shared_ptr<baseItem>& /*item*/) {}
  // An item (the very object of the card) was changed.
  virtual void updateItem(const std::shared_ptr<baseItem>& /*item*/) {}
  // The item is to be deleted.
  virtual void deleteItem(const std::shared_ptr<baseItem>& /*item*/) {}
  // The user left without a change.
  virtual void cancelAction() {}

  virtual bool takesOnSelectCategoryControllerBack() const { return false; }
  virtual bool takesBeginUpdateItem() const { return false; }
  virtual bool takesAddNewItemResponse() const { return false; }
  virtual bool takesUpdateItem() const { return false; }
  virtual bool takesDeleteItem() const { return false; }
  virtual bool takesCancelAction() const { return false; }
};

class getSelectItem {
 public:
  virtual ~getSelectItem() = default;

  // The title of the chosen category; the picker has already closed.
  virtual void sendSelectItem(const std::string& /*title*/) {}
  // The user left the picker with Back.
  virtual void cancelSelect() {}

  virtual bool takesSendSelectItem() const { return false; }
  virtual bool takesCancelSelect() const { return false; }
};

}  // namespace kit
