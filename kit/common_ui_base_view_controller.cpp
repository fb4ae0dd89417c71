/*
 * Gives the kit's screens their common set-up and carries out the two ends of a run: leaving the
 * kit, or passing a result to the caller's screen. The target screens come from the shared
 * globalResource object, while the stack is the one the given screen sits on.
 * handOffRecognizedResult falls back to leaveKit when the result screen or the stack is absent, so
 * both ends share one exit path. The exit uses up the stored backController, which has to be set
 * again before another exit can return to it.
 */
#include "kit/common_ui_base_view_controller.h"

#include <algorithm>

#include "kit/global_resource.h"
#include "kit/kit_view_factories.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/application.h"
#include "platform/ui/image_view.h"
#include "platform/ui/navigation_controller.h"

namespace kit {

commonUIBaseViewController::commonUIBaseViewController() { setUIControlProperty(); }

commonUIBaseViewController::commonUIBaseViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
    : ViewController(std::move(layoutName), std::move(bundle)) {
  setUIControlProperty();
}

// Called from both constructors, before a derived constructor body has run, so nothing here may
// rely on a derived class's members or overrides.
void commonUIBaseViewController::setUIControlProperty() {
  if (globalResource::shareInstance()->bIOS7()) edgesForExtendedLayout = platform::ui::kRectEdgeNone;
  platform::DebugLog("setUIControlProperty " + className());
}

void commonUIBaseViewController::setDefaultBackground() {
  platform::ui::ViewRef root = view();
  root->insertSubview(globalFunction::getDefaultBackgroundImageView(root->bounds()), 0);
}

void commonUIBaseViewController::back2PreviousController() { leaveKit(*this); }

void commonUIBaseViewController::back() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void leaveKit(platform::ui::ViewController& from) {
  auto nav = from.navigationController();
  platform::DebugLogf("self.navigationController.navigationBarHidden = %d",
                      nav != nullptr && nav->isNavigationBarHidden() ? 1 : 0);
  auto& app = platform::ui::Application::shared();
  if (app.isStatusBarHidden()) app.setStatusBarHidden(false);
  // The bar is restored without animation before the pop, so the screen that comes back already
  // has it.
  if (nav != nullptr && nav->isNavigationBarHidden()) nav->setNavigationBarHidden(false, false);
  auto settings = globalResource::shareInstance();
  auto back = settings->backController();
  platform::DebugLog("backController " + (back != nullptr ? back->className() : std::string("(null)")));
  // Cleared ahead of the stack check, so the stored screen is forgotten even when there is nothing
  // to pop; the local copy still serves the search below.
  if (back != nullptr) settings->setBackController(nullptr);
  if (nav == nullptr) return;
  const auto& stack = nav->viewControllers();
  // A stored screen that has left the stack cannot be popped to: the root.
  if (back != nullptr && std::find(stack.begin(), stack.end(), back) != stack.end()) {
    nav->popToViewController(back, true);
  } else {
    nav->popToRootViewControllerAnimated(true);
  }
}

bool handOffRecognizedResult(platform::ui::ViewController& from, const recognizeDictRef& dict) {
  auto result = globalResource::shareInstance()->showResultController();
  auto nav = from.navigationController();
  if (result == nullptr || nav == nullptr) {
    leaveKit(from);
    return false;
  }
  // The push comes first, so the receiver is already on the stack when the data reaches it. A
  // screen that doesn't take the data is still pushed and still counts as success.
  nav->pushViewController(result, true);
  if (auto* receiver = dynamic_cast<cardSDKProtocol*>(result.get());
      receiver != nullptr && receiver->respondsToSetRecognizedData()) {
    receiver->setRecognizedData(dict);
  }
  return true;
}

}  // namespace kit
