// mail_top_level_generic.cpp: an e-mail host's last label a letter off a
// generic top-level name.
//
//   int  MendMailTopLevelGeneric()

#include "engine/fields/second_pass/mail_top_level_generic.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

constexpr int kLabelLetters = 3;

}  // namespace

/*
 * MendMailTopLevelGeneric
 * Notes:
 *   1. A host ends in a top-level name; three letters that are none end a
 *      host misread, and the generic names of three letters stand two
 *      letters or more apart from each other, so one letter off one of them
 *      tells which it was ("nit" of "net"). The look-alike table of the
 *      host rules knows only letters of like shapes; an e read as an i in
 *      small print is not among them.
 *   2. Two names as near (none of three letters are) or a label of another
 *      length leave the host as read.
 */
int MendMailTopLevelGeneric(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  if (!FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, mail);
  uint16_t* t = result->text[mail];
  const int start = n - kLabelLetters;
  if (start - 1 <= at + 1 || t[start - 1] != '.') return 0;
  for (int k = start; k < n; ++k) {
    if (!IsLowerLatin(t[k])) return 0;
  }
  if (IsTopLevelName(t + start, kLabelLetters)) return 0;
  const char* pick = nullptr;
  for (const char* name : kGenericTopLevels) {
    if (std::strlen(name) != kLabelLetters) continue;
    int off = 0;
    for (int k = 0; k < kLabelLetters; ++k) off += t[start + k] != static_cast<uint16_t>(name[k]) ? 1 : 0;
    if (off != 1) continue;
    if (pick != nullptr) return 0;  // note 2
    pick = name;
  }
  if (pick == nullptr) return 0;
  for (int k = 0; k < kLabelLetters; ++k) t[start + k] = static_cast<uint16_t>(pick[k]);
  return 1;
}

}  // namespace engine
