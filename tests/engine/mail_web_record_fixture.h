// A result record for the e-mail and web address repairs' tests: four empty
// slots of code 13, the e-mail address in slot 3 and the web address in
// slot 4, each unit's box 8 wide at 10 columns a unit.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"

namespace testsupport {

// A slot whose text is empty is left out (code 13, no text).
inline std::unique_ptr<engine::RecognitionResult> MailWebRecord(const std::u16string& mail,
                                                                const std::u16string& web) {
  auto r = std::make_unique<engine::RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  engine::ClearRecognitionResult(r.get());
  r->count = 5;
  auto put = [&](int slot, const std::u16string& text, int code) {
    if (text.empty()) return;
    for (size_t k = 0; k < text.size(); ++k) {
      r->text[slot][k] = text[k];
      r->charRect[slot][k] = engine::SlotRect{static_cast<int32_t>(10 * k), 0, 8, 12};
    }
    r->FieldCode[slot] = code;
  };
  put(3, mail, engine::kHintMail);
  put(4, web, engine::kHintWeb);
  return r;
}

// MailWebRecord of the e-mail address alone, the holder's name in slot 0.
inline std::unique_ptr<engine::RecognitionResult> NamedMailRecord(const std::u16string& name,
                                                                  const std::u16string& mail) {
  auto r = MailWebRecord(mail, u"");
  for (size_t k = 0; k < name.size(); ++k) r->text[0][k] = name[k];
  r->FieldCode[0] = engine::kHintName;
  return r;
}

}  // namespace testsupport
