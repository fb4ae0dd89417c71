/*
 * Turns a card source into a kit::cardContent and shows it in the kit's editor on a navigation
 * stack. JSON files and photos both become a kit::recognizeDict first and share
 * CardFromRecognizeDict, while archives are decoded directly and "hand" takes the kit's own
 * by-hand card. A loader that fails returns null and leaves its reason in *error, which
 * LoadKitEditorCard passes up as it is. The host screen is the root of the stack, with the editor
 * pushed above it, and shows the card's text whenever it appears.
 */
#include "cli/lib/kit_editor_host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/lib/card_recognition.h"
#include "cli/lib/photo_input.h"
#include "platform/foundation/keyed_archive.h"

namespace cardapp {

namespace ui = platform::ui;

namespace {

// The size test keeps the subtraction from wrapping below zero. Case counts, so "card.JSON" does
// not match ".json" and would be loaded as a photo.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// *data is written on success only. An empty file succeeds with empty data.
bool ReadFile(const std::string& path, std::string* data, std::string* error) {
  std::error_code ec;
  // The overload with ec returns false on a file system error instead of throwing; folders are
  // refused here as well.
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "cannot read " + path + ": no such file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream s;
  s << file.rdbuf();
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  *data = s.str();
  return true;
}

// Reads only "fields" and ignores the other members cardscan prints. One bad key or value rejects
// the whole file, so no half-filled card is returned.
std::shared_ptr<kit::cardContent> CardFromJson(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadFile(path, &text, error)) return nullptr;
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception. The order of the tests below matters: on a const object, [] with a missing key is
  // undefined, so contains comes first.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("fields") || !json["fields"].is_object()) {
    *error = path + ": not cardscan's output (a JSON object with a \"fields\" object)";
    return nullptr;
  }
  kit::recognizeDict dict;
  for (const auto& [key, texts] : json["fields"].items()) {
    // used is the number of characters stoi read. It stops at the first non-digit, so "12abc"
    // gives 12 with used 2 against a length of 5 and is refused.
    size_t used = 0;
    int code = -1;
    try {
      code = std::stoi(key, &used);
    } catch (const std::exception&) {
      // No digits or a number too large for int ends here with code still -1. An empty key passes
      // the length test, 0 against 0, and is left to isFieldKey(-1).
      used = 0;
    }
    if (used != key.size() || !kit::recognizeDict::isFieldKey(code) || !texts.is_array()) {
      *error = path + ": \"" + key + "\" is no field code with a list of texts";
      return nullptr;
    }
    for (const auto& value : texts) {
      if (!value.is_string()) {
        *error = path + ": field " + key + " holds a value that is no text";
        return nullptr;
      }
      dict.insertRecognizedItem(code, value.get<std::string>(), std::nullopt);
    }
  }
  return CardFromRecognizeDict(dict);
}

// The card model classes are registered before decoding so that the unarchiver can find them. Its
// own reason, when it gives one, is added in brackets.
std::shared_ptr<kit::cardContent> CardFromArchive(const std::string& path, std::string* error) {
  std::string data;
  if (!ReadFile(path, &data, error)) return nullptr;
  kit::RegisterCardModelClasses();
  std::string why;
  auto card = platform::KeyedUnarchiver::unarchiveObjectOfClass<kit::cardContent>(data, &why);
  if (!card) *error = path + ": not a card archive" + (why.empty() ? "" : " (" + why + ")");
  return card;
}

}  // namespace

// Everything goes on side A, which is marked as recognised by image even when the dictionary came
// from a JSON file.
std::shared_ptr<kit::cardContent> CardFromRecognizeDict(const kit::recognizeDict& dict) {
  auto card = std::make_shared<kit::cardContent>();
  auto side = std::make_shared<kit::singleCardSideContent>();
  side->setRecognizedByImage(true);
  card->setSideACardContent(side);
  for (int code : dict.keys()) {
    // Keys that are not field codes, and codes without a list, are skipped.
    const kit::cardPairList* pairs = kit::recognizeDict::isFieldKey(code) ? dict.pairs(code) : nullptr;
    if (!pairs) continue;
    for (const kit::cardPairRef& pair : *pairs) {
      // The bytes are copied, so the card does not share the dictionary's image buffer; a pair
      // without an image passes null.
      kit::DataRef image = pair->imageData() ? std::make_shared<const platform::Bytes>(*pair->imageData()) : nullptr;
      side->insertValue(pair->strText(), image, code);
    }
  }
  return card;
}

// Recognition runs with its diagnostic lines off. A recognised result without a dictionary counts
// as a failure too, since callers use the dictionary unchecked.
kit::recognizeDictRef RecognizePhotoFile(const std::string& path, std::string* error) {
  platform::ImageRef photo = cardscan::LoadCardPhoto(path, error);
  if (!photo) return nullptr;
  cardscan::CardFields fields = cardscan::RecognizeCardPhoto(photo, false);
  if (!fields.recognised || !fields.dict) {
    *error = path + ": no card could be recognised in the photo" + (fields.error.empty() ? "" : " (" + fields.error + ")");
    return nullptr;
  }
  return fields.dict;
}

std::shared_ptr<kit::cardContent> LoadKitEditorCard(const std::string& source, std::string* error,
                                                    platform::ImageRef* cardImage) {
  // Compared as a whole before the endings, so a photo file named "hand" must be given as
  // "./hand".
  if (source == "hand") return kit::cardContent::getByHandCardContent();
  if (source.empty()) {
    *error = "no card source given";
    return nullptr;
  }
  if (EndsWith(source, ".json")) return CardFromJson(source, error);
  if (EndsWith(source, ".archive")) return CardFromArchive(source, error);
  kit::recognizeDictRef dict = RecognizePhotoFile(source, error);
  if (!dict) return nullptr;
  // Written on this path only; for the other sources the caller's image keeps its value.
  if (cardImage) *cardImage = dict->cardImage();
  return CardFromRecognizeDict(*dict);
}

kitEditorHost::kitEditorHost(std::shared_ptr<kit::cardContent> card, bool editMode, platform::ImageRef cardImage)
    : card_(std::move(card)), editMode_(editMode), cardImage_(std::move(cardImage)) {}

void kitEditorHost::viewDidLoad() {
  view()->setBackgroundColor(platform::WhiteColor());
  title = "Card";
  // Leaves 15 at each side, 74 above and 20 below: in a 320 x 480 view the label is 290 x 386 and
  // ends at 460. The flexible mask then keeps these margins when the view changes size.
  label_ = std::make_shared<ui::Label>(platform::Rect{{15, 74}, {view()->bounds().size.width - 30, view()->bounds().size.height - 94}});
  label_->setNumberOfLines(0);
  label_->setFont(platform::Font::SystemFont(15));
  label_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  view()->addSubview(label_);
}

// The text is read again at each appearance, not once at loading, so changes made to the card show
// on coming back from the editor.
void kitEditorHost::viewWillAppear(bool /*animated*/) {
  if (label_) label_->setText(card_ ? card_->getCardContent() : std::string());
}

// Mode, card and picture are set before the push. Without a navigation controller the editor is
// still returned, but not shown.
std::shared_ptr<kit::cardTovanEditViewController> kitEditorHost::openEditor(bool animated) {
  auto editor = std::make_shared<kit::cardTovanEditViewController>();
  editor->setEditMode(editMode_, card_);
  if (cardImage_ && editor->editCardHeadView()) editor->editCardHeadView()->setDisplayImage(cardImage_);
  if (auto nav = navigationController()) nav->pushViewController(editor, animated);
  return editor;
}

std::shared_ptr<ui::NavigationController> MakeKitEditorStack(std::shared_ptr<kit::cardContent> card, bool editMode,
                                                             platform::ImageRef cardImage) {
  auto host = std::make_shared<kitEditorHost>(std::move(card), editMode, std::move(cardImage));
  auto nav = std::make_shared<ui::NavigationController>(host);
  // Called for its effect on the host, not its result: openEditor pushes only when
  // navigationController() is set, so without this step the stack could be left showing the host
  // alone.
  nav->viewControllers();  // the host learns its stack
  host->openEditor(false);
  return nav;
}

}  // namespace cardapp
