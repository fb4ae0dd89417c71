// cardscan_run.cpp: cardscan from its arguments to its exit status.

#include "cli/lib/cardscan_run.h"

#include <nlohmann/json.hpp>

#include "app/local/recognized_card_save.h"
#include "cli/lib/card_recognition.h"
#include "cli/lib/cardscan_options.h"
#include "cli/lib/photo_input.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"

namespace cardscan {

namespace {

// For command line errors only; an unreadable photo gets its message without the usage text.
int UsageError(std::ostream& err, const std::string& message) {
  err << "cardscan: " << message << "\n" << CardscanUsage();
  return kExitUsage;
}

}  // namespace

int RunCardscan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CardscanOptions options;
  std::string error;
  if (!ParseCardscanOptions(args, &options, &error)) return UsageError(err, error);
  // Help that was asked for goes to out with status 0, unlike the usage text after an error.
  if (options.help) {
    out << CardscanUsage();
    return kExitRecognised;
  }
  // Set before the photo is loaded and the card is saved, so the whole run works with the same
  // home.
  if (!options.home.empty()) platform::SetHomeDirectory(options.home);

  platform::ImageRef photo = LoadCardPhoto(options.photo, &error);
  if (photo == nullptr) {
    err << "cardscan: " << error << "\n";
    return kExitUsage;
  }

  // A stored card keeps the straightened card as its picture.
  const CardFields card = RecognizeCardPhoto(photo, options.verbose, options.save);
  // ordered_json keeps the order of insertion, so the members print in the order they are set
  // below.
  nlohmann::ordered_json json;
  if (!card.recognised) {
    json["error"] = card.error;
    json["upsideDown"] = card.upsideDown;
    out << json.dump() << "\n";
    return kExitNotRecognised;
  }
  // Starts as an object so that a card without fields prints {} and not null.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // JSON member names are text, so code 3 becomes "3".
  for (const auto& [code, texts] : card.fields) fields[std::to_string(code)] = texts;
  json["fields"] = fields;
  json["upsideDown"] = card.upsideDown;
  if (options.save) {
    // The result screen's own save, with no group; its debug lines only when verbose.
    const bool echo = platform::DebugLogEcho();
    // The caller's echo setting is put back right after the save, so a test calling this function
    // finds it unchanged.
    platform::SetDebugLogEcho(options.verbose);
    const app::CardSaveOutcome saved = app::SaveRecognizedCard(card.dict);
    platform::SetDebugLogEcho(echo);
    // A failed save also exits with 1, but its JSON keeps the recognised fields beside "error".
    if (!saved.stored) {
      json["error"] = saved.alertMessage;
      out << json.dump() << "\n";
      return kExitNotRecognised;
    }
    // An id or picture name the stored card lacks is printed as 0 or "".
    json["saved"] = {{"id", saved.stored->Id.value_or(0)}, {"pic_name", saved.stored->pic_name.value_or("")}};
  }
  out << json.dump() << "\n";
  return kExitRecognised;
}

}  // namespace cardscan
