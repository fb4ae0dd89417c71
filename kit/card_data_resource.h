// cardDataResource: the prompt texts shown in card items a user added by
// hand and has not filled in yet, one per item category.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class cardDataResource {
 public:
  // Fills handStrings with the ten kit texts, in category order: name,
  // company, title, mobile, mail, address, zip, web, IM, note.
  cardDataResource();

  // The one instance, made on the first call. Safe from any thread.
  static std::shared_ptr<cardDataResource> shareInstance();
  // Forgets the instance (tests: another language).
  static void resetShareInstance();

  const std::vector<std::string>& handStrings() const { return handStrings_; }

  // The prompt at `index`; nullopt for a negative index or one past the end.
  std::optional<std::string> getHandString(int32_t index) const;
  // YES when the text is non-empty and equals a prompt, ignoring case.
  bool isStringPrompt(const std::string& text) const;

 private:
  std::vector<std::string> handStrings_;
};

}  // namespace kit
