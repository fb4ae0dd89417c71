// The truth of a synthetic card as JSON: CardTruthJson, WriteCardTruthJson.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/card_content.h"
#include "tests/support/card_renderer.h"

namespace testsupport {

// Turns a rendered card's known contents into indented JSON and saves it to a file. CardTruthJson
// builds the text from the card alone, and WriteCardTruthJson puts that text on disk and reports
// failure through its result and an optional message. Keys come out in the order they are
// assigned, because ordered_json does not sort them.
std::string CardTruthJson(const RenderedCard& card) {
  nlohmann::ordered_json j;
  j["seed"] = card.seed;
  j["photo"] = {{"cols", card.photoCols}, {"rows", card.photoRows}};
  j["upsideDown"] = card.upsideDown;
  nlohmann::ordered_json corners = nlohmann::ordered_json::array();
  for (float v : card.corners) corners.push_back(v);
  j["corners"] = corners;
  nlohmann::ordered_json photoCorners = nlohmann::ordered_json::array();
  for (double v : card.photoCorners) photoCorners.push_back(v);
  j["photoCorners"] = photoCorners;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const TruthLine& line : card.lines) {
    // Each inner pair starts with a string, so the braces make an object, while the four box
    // numbers make an array.
    lines.push_back({{"text", ToUtf8(line.text)},
                     {"field", line.fieldCode},
                     {"box", {line.x0, line.y0, line.x1, line.y1}}});
  }
  j["lines"] = lines;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [code, texts] : card.fields) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::u16string& t : texts) list.push_back(ToUtf8(t));
    fields[std::to_string(code)] = list;
  }
  j["fields"] = fields;
  j["fonts"] = card.fontsUsed;
  j["faces"] = {{"cjk", card.cjkFace}, {"latin", card.latinFace}};
  return j.dump(2) + "\n";
}

bool WriteCardTruthJson(const std::string& path, const RenderedCard& card, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string text = CardTruthJson(card);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so the check below catches a late write error as well as a failed
  // open.
  out.close();
  if (!out) {
    if (error != nullptr) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace testsupport
