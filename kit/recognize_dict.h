// The result of one recognition run and the contract with the caller's
// result screen.
//
//   cardPair          one recognised field value: its text and field image
//   recognizeDict     the run's result: pair lists by field code (0, 3..17),
//                     the card image (18) and the upside-down flag (19)
//   cardSDKProtocol   what a result screen adopts to be handed the result
//
// The dictionary is one shared object: the run fills it and hands the very
// same object (by pointer, never a copy) to the result screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace kit {

class cardPair {
 public:
  // The field's text exactly as the engine returned it (UTF-8).
  const std::string& strText() const { return strText_; }
  void setStrText(std::string text) { strText_ = std::move(text); }
  // PNG of the field's grey image; nullopt when the engine could not crop it.
  const std::optional<std::vector<uint8_t>>& imageData() const { return imageData_; }
  void setImageData(std::optional<std::vector<uint8_t>> data) { imageData_ = std::move(data); }

 private:
  std::string strText_;
  std::optional<std::vector<uint8_t>> imageData_;
};

using cardPairRef = std::shared_ptr<cardPair>;
using cardPairList = std::vector<cardPairRef>;

class recognizeDict {
 public:
  static constexpr int kCardImageKey = 18;
  static constexpr int kUpsideDownKey = 19;

  // Whether `code` may key a list of pairs: 0 and 3 to 17 (1 and 2, the
  // reserved name variants, and every other number may not).
  static bool isFieldKey(int code);

  // The list under a field code, made (empty) when absent. REQUIRES: isFieldKey(code).
  cardPairList& getArray4Key(int code);
  // Appends a pair to the code's list; false (nothing stored) for a code
  // that is no field key or an empty text.
  bool insertRecognizedItem(int code, std::string text, std::optional<std::vector<uint8_t>> imageData);
  // The list under a field code; nullptr when absent.
  const cardPairList* pairs(int code) const;
  const std::map<int, cardPairList>& fields() const { return fields_; }

  // Key 18: the card image handed over.
  const platform::ImageRef& cardImage() const { return cardImage_; }
  void setCardImage(platform::ImageRef image) { cardImage_ = std::move(image); }
  // Key 19: the card lay upside down; nullopt until the hand-off sets it.
  std::optional<bool> upsideDown() const { return upsideDown_; }
  void setUpsideDown(bool value) { upsideDown_ = value; }

  // The keys present, ascending (the order in which callers read them).
  std::vector<int> keys() const;

 private:
  std::map<int, cardPairList> fields_;
  platform::ImageRef cardImage_;
  std::optional<bool> upsideDown_;
};

using recognizeDictRef = std::shared_ptr<recognizeDict>;

// A result screen adopts this to receive a successful run's dictionary.
// The kit sends setRecognizedData only when respondsToSetRecognizedData
// answers true; a screen that does not adopt it is pushed and gets nothing.
class cardSDKProtocol {
 public:
  virtual ~cardSDKProtocol() = default;
  virtual bool respondsToSetRecognizedData() const { return false; }
  virtual void setRecognizedData(const recognizeDictRef& /*dict*/) {}
};

}  // namespace kit
