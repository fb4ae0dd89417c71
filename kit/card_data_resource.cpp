// cardDataResource: the prompts of hand-added card items.
#include "kit/card_data_resource.h"

#include <mutex>

#include "kit/kit_resources.h"
#include "kit/text_compare.h"

namespace kit {

namespace {

// Builds the list of ten prompts once and shares it, so that callers can fetch a prompt by its
// index or test whether a text is still a prompt. g_mu is held both when g_instance is made and
// when it is dropped.
std::mutex g_mu;
std::shared_ptr<cardDataResource> g_instance;

}  // namespace

cardDataResource::cardDataResource() {
  for (const char* key : {"Pls edit name", "Pls edit company", "Pls edit title", "Pls edit mobile", "Pls edit mail",
                          "Pls edit address", "Pls edit zip", "Pls edit web", "Pls edit IM", "Pls edit note"}) {
    handStrings_.push_back(RecognizeText(key));
  }
}

std::shared_ptr<cardDataResource> cardDataResource::shareInstance() {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!g_instance) g_instance = std::make_shared<cardDataResource>();
  return g_instance;
}

// Only the shared reference is dropped: a caller still holding the pointer keeps the old object
// and its texts, while the next shareInstance() builds a new list.
void cardDataResource::resetShareInstance() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_instance.reset();
}

std::optional<std::string> cardDataResource::getHandString(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= handStrings_.size()) return std::nullopt;
  return handStrings_[index];
}

bool cardDataResource::isStringPrompt(const std::string& text) const {
  if (text.empty()) return false;
  for (const std::string& prompt : handStrings_) {
    if (EqualsIgnoringCase(text, prompt)) return true;
  }
  return false;
}

}  // namespace kit
