/*
 * Keeps a run's field values in a map ordered by field code, with the card image and upside-down
 * flag beside it. insertRecognizedItem checks its input, then files a new pair through
 * getArray4Key, which creates lists on demand; pairs looks without creating.
 */
#include "kit/recognize_dict.h"

#include <cassert>

namespace kit {

bool recognizeDict::isFieldKey(int code) { return code == 0 || (code >= 3 && code <= 17); }

cardPairList& recognizeDict::getArray4Key(int code) {
  assert(isFieldKey(code));
  auto [it, added] = fields_.try_emplace(code);
  if (added) it->second.reserve(2);
  return it->second;
}

bool recognizeDict::insertRecognizedItem(int code, std::string text, std::optional<std::vector<uint8_t>> imageData) {
  if (!isFieldKey(code) || text.empty()) return false;
  auto pair = std::make_shared<cardPair>();
  pair->setStrText(std::move(text));
  pair->setImageData(std::move(imageData));
  getArray4Key(code).push_back(std::move(pair));
  return true;
}

const cardPairList* recognizeDict::pairs(int code) const {
  auto it = fields_.find(code);
  return it == fields_.end() ? nullptr : &it->second;
}

std::vector<int> recognizeDict::keys() const {
  std::vector<int> keys;
  for (const auto& [code, list] : fields_) {
    // A list that getArray4Key made but nobody filled does not count as present.
    if (!list.empty()) keys.push_back(code);
  }
  // Field codes end at 17, so appending 18 and then 19 keeps the result ascending.
  if (cardImage_ != nullptr) keys.push_back(kCardImageKey);
  if (upsideDown_.has_value()) keys.push_back(kUpsideDownKey);
  return keys;
}

}  // namespace kit
