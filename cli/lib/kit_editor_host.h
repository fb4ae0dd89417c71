// The host of the kit's card editor outside the application: a screen at the
// root of its own navigation stack that shows its card as text each time it
// appears and pushes the editor over itself. The editor's Back, or a
// finished save, returns to it. `cardapp --kit-editor SOURCE [--kit-edit]`
// and the editor's tests use it.
#pragma once

#include <memory>
#include <string>

#include "kit/cardmodel/card_content.h"
#include "kit/cardmodel/card_edit_view_controller.h"
#include "kit/recognize_dict.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_controller.h"

namespace cardapp {

// The card of a recognition result: a new card whose side A is recognised
// from an image and holds every pair, filed under its field code in
// ascending code order, pairs in list order, with its field image.
std::shared_ptr<kit::cardContent> CardFromRecognizeDict(const kit::recognizeDict& dict);

// The card for a SOURCE of `cardapp --kit-editor`:
//   hand          a card typed in by hand
//   NAME.json     cardscan's output ({"fields": {"CODE": [texts]}, ...}), no field images
//   NAME.archive  a card archive
//   anything else a photo, recognised by the kit's headless flow as
//                 cardscan runs it
// nullptr with a one-line reason in *error for a missing, unreadable or
// malformed source, or a photo in which no card was recognised. For a photo,
// *cardImage (when given) receives the recognised card's picture.
std::shared_ptr<kit::cardContent> LoadKitEditorCard(const std::string& source, std::string* error,
                                                    platform::ImageRef* cardImage = nullptr);

// The result dictionary of a photo file through cardscan's run of the kit's
// flow; nullptr with a reason in *error when it cannot be read or no card
// is recognised.
kit::recognizeDictRef RecognizePhotoFile(const std::string& path, std::string* error);

class kitEditorHost : public platform::ui::ViewController {
 public:
  // `cardImage` (may be nullptr): the card's picture for the editor head.
  kitEditorHost(std::shared_ptr<kit::cardContent> card, bool editMode, platform::ImageRef cardImage = nullptr);
  std::string className() const override { return "kitEditorHost"; }

  void viewDidLoad() override;
  // The label shows the card's text again.
  void viewWillAppear(bool animated) override;

  // Makes an editor for the card in the host's mode, gives its head the
  // card's picture, and pushes it.
  std::shared_ptr<kit::cardTovanEditViewController> openEditor(bool animated);

  const std::shared_ptr<kit::cardContent>& card() const { return card_; }
  const std::shared_ptr<platform::ui::Label>& cardLabel() const { return label_; }

 private:
  std::shared_ptr<kit::cardContent> card_;
  bool editMode_;
  platform::ImageRef cardImage_;
  std::shared_ptr<platform::ui::Label> label_;
};

// A navigation stack with the host at its root and the editor pushed.
std::shared_ptr<platform::ui::NavigationController> MakeKitEditorStack(std::shared_ptr<kit::cardContent> card,
                                                                       bool editMode,
                                                                       platform::ImageRef cardImage = nullptr);

}  // namespace cardapp
