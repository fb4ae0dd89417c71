/*
 * Keeps one process-wide record of the focused text input and of the window that draws the
 * keyboard band. FocusInput, ResignFocus and EndEditing move that focus, ask the inputs for
 * permission, show or hide the band and post the notifications. Typed text and keys go to
 * whichever input has the focus at that moment. Whether the keyboard counts as shown is worked out
 * from the focus, not stored apart.
 */
#include "platform/ui/keyboard.h"

#include <vector>

#include "platform/foundation/font.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/notification_center.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

// The band: grey, naming its keypad.
class KeyboardBandView : public View {
 public:
  explicit KeyboardBandView(const Rect& frame) : View(frame) {
    setBackgroundColor({0.82, 0.84, 0.86, 1, nullptr});
    setUserInteractionEnabled(false);
  }
  std::string className() const override { return "Keyboard"; }
  std::string displayedText() const override { return KeyboardTypeName(type); }
  bool drawsContent() const override { return true; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override {
    // Three rows of keys, then the keypad's name.
    ctx.setFillColor(WhiteColor());
    // Rows hold 10, 9 and 8 keys, each row starting half a key further in. At a width of 320, w is
    // 31.4 and the rows start at x = 3, 18.7 and 34.4.
    for (int row = 0; row < 3; ++row) {
      int keys = 10 - row;
      double w = (rect.size.width - 6) / 10;
      double x0 = 3 + row * w / 2;
      for (int k = 0; k < keys; ++k) ctx.fillRect(MakeRect(x0 + k * w + 2, 10 + row * 50, w - 4, 40));
    }
    DrawText(ctx, displayedText(), MakeRect(0, 165, rect.size.width, 40), Font::SystemFont(15), DarkGrayColor(),
             LineBreakMode::kTruncateTail, TextAlignment::kCenter, 1);
  }
  KeyboardType type = KeyboardType::kDefault;
};

struct State {
  // Weak, so the focus does not keep a view alive; once the view is destroyed, FocusedInput gives
  // nullptr and the keyboard counts as not shown.
  std::weak_ptr<View> focused;
  std::shared_ptr<Window> bandWindow;
  std::shared_ptr<KeyboardBandView> band;
};

State& Keyboard() {
  static State state;
  return state;
}

// TextInput is not a base of View, so this cast looks at the object's real type; it gives nullptr
// for a view that takes no typing.
TextInput* AsInput(View* view) { return dynamic_cast<TextInput*>(view); }

Rect ShownFrame() {
  Rect screen = MainScreenBounds();
  return MakeRect(0, screen.size.height - kKeyboardHeight, screen.size.width, kKeyboardHeight);
}

void Post(const char* name) {
  ValueDictionary info;
  Rect f = ShownFrame();
  info[kKeyboardFrameEndUserInfoKey] = Value::Object(f, "keyboard frame");
  info[kKeyboardAnimationDurationUserInfoKey] = kKeyboardAnimationSeconds;
  NotificationCenter::defaultCenter().postNotification(name, {}, info);
}

// The window and band are built on first use and kept while hidden; later calls change the type
// and redraw.
void ShowBand(KeyboardType type) {
  State& k = Keyboard();
  if (!k.bandWindow) {
    k.bandWindow = std::make_shared<Window>(MainScreenBounds());
    k.bandWindow->setBackgroundColor(ClearColor());
    k.bandWindow->setUserInteractionEnabled(false);
    k.bandWindow->setWindowLevel(kWindowLevelAlert + 500);
    Rect f = ShownFrame();
    k.band = std::make_shared<KeyboardBandView>(f);
    k.bandWindow->addSubview(k.band);
  }
  k.band->type = type;
  k.band->setNeedsDisplay();
  if (k.bandWindow->isHidden()) k.bandWindow->setHidden(false);
}

void HideBand() {
  State& k = Keyboard();
  if (k.bandWindow) k.bandWindow->setHidden(true);
}

// Walks depth first, a parent before its subviews, which sets the Tab order. A hidden view takes
// its whole subtree out, while one with user interaction off is left out alone and its subviews
// are still visited.
void CollectInputs(const ViewRef& view, std::vector<ViewRef>* out) {
  if (view->isHidden()) return;
  if (AsInput(view.get()) && view->isUserInteractionEnabled()) out->push_back(view);
  for (const auto& sub : view->subviews()) CollectInputs(sub, out);
}

}  // namespace

std::string KeyboardTypeName(KeyboardType type) {
  switch (type) {
    case KeyboardType::kDefault: return "default";
    case KeyboardType::kASCIICapable: return "ascii-capable";
    case KeyboardType::kNumbersAndPunctuation: return "numbers-and-punctuation";
    case KeyboardType::kURL: return "url";
    case KeyboardType::kNumberPad: return "number-pad";
    case KeyboardType::kPhonePad: return "phone-pad";
    case KeyboardType::kNamePhonePad: return "name-phone-pad";
    case KeyboardType::kEmailAddress: return "email-address";
  }
  return "default";
}

ViewRef FocusedInput() { return Keyboard().focused.lock(); }

// The one place that stores a focused view, and it does so after the cast to TextInput has worked.
// The other functions rely on this when they use AsInput on the focused view without a null check.
bool FocusInput(const ViewRef& view) {
  TextInput* input = view ? AsInput(view.get()) : nullptr;
  if (!input || !view->window()) return false;
  ViewRef current = FocusedInput();
  if (current == view) return true;
  // The new input is asked before the old one, and nothing changes until both agree, so a refusal
  // leaves the focus where it was.
  if (!input->canBeginEditing()) return false;
  bool wasShown = current != nullptr;
  if (current) {
    TextInput* old = AsInput(current.get());
    if (!old->canEndEditing()) return false;
    Keyboard().focused.reset();
    old->didEndEditing();
  }
  Keyboard().focused = view;
  ShowBand(input->keyboardType);
  // When the focus moves between inputs the band is already up, so just its type changes and
  // nothing is posted.
  if (!wasShown) {
    Post(kKeyboardWillShowNotification);
    MainLoop::main().postDelayed(kKeyboardAnimationSeconds, [] { Post(kKeyboardDidShowNotification); });
  }
  input->didBeginEditing();
  return true;
}

bool ResignFocus(const View* view) {
  ViewRef current = FocusedInput();
  // A view without the focus has nothing to give up, which counts as success.
  if (!current || current.get() != view) return true;
  TextInput* input = AsInput(current.get());
  if (!input->canEndEditing()) return false;
  // Cleared before the notification goes out, so an observer that calls IsKeyboardShown gets
  // false. The local `current` still holds the view for the didEndEditing call below.
  Keyboard().focused.reset();
  HideBand();
  Post(kKeyboardWillHideNotification);
  MainLoop::main().postDelayed(kKeyboardAnimationSeconds, [] { Post(kKeyboardDidHideNotification); });
  input->didEndEditing();
  return true;
}

bool EndEditing(const View* root, bool force) {
  ViewRef current = FocusedInput();
  if (!current || !root || !current->isDescendantOf(root)) return true;
  if (force) {
    // Not asked: the input is told it ended, whatever it would answer.
    Keyboard().focused.reset();
    HideBand();
    Post(kKeyboardWillHideNotification);
    MainLoop::main().postDelayed(kKeyboardAnimationSeconds, [] { Post(kKeyboardDidHideNotification); });
    AsInput(current.get())->didEndEditing();
    return true;
  }
  return ResignFocus(current.get());
}

Rect KeyboardFrame() { return IsKeyboardShown() ? ShownFrame() : Rect{}; }
bool IsKeyboardShown() { return FocusedInput() != nullptr; }
ViewRef KeyboardBand() { return IsKeyboardShown() ? Keyboard().band : nullptr; }

bool TypeText(const std::string& text) {
  ViewRef current = FocusedInput();
  if (!current) return false;
  AsInput(current.get())->insertText(text);
  return true;
}

bool PressKey(Key key) {
  ViewRef current = FocusedInput();
  if (!current) return false;
  TextInput* input = AsInput(current.get());
  switch (key) {
    case Key::kReturn: input->returnKeyPressed(); break;
    case Key::kBackspace: input->deleteBackward(); break;
    case Key::kTab: {
      std::vector<ViewRef> inputs;
      if (auto window = current->window()) CollectInputs(window, &inputs);
      for (size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i] == current) {
          // Wraps round: with three inputs and the last one focused, (2 + 1) % 3 gives the first.
          // A lone input picks itself, which FocusInput accepts without doing anything.
          FocusInput(inputs[(i + 1) % inputs.size()]);
          break;
        }
      }
      break;
    }
  }
  return true;
}

void ResetKeyboard() {
  State& k = Keyboard();
  k.focused.reset();
  if (k.bandWindow) k.bandWindow->setHidden(true);
  // With the window gone, the next ShowBand builds a new one from the screen bounds of that time.
  k.bandWindow.reset();
  k.band.reset();
}

}  // namespace platform::ui
