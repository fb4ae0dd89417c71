// mail_host_sub_label.cpp: the opening sub-label of an e-mail host read
// again as "mail".
//
//   int  MendMailSubLabel()

#include "engine/fields/second_pass/mail_host_sub_label.h"

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_spelling.h"

namespace engine {

namespace {

// The fewest full stops after the '@' for the first label to be a sub-label:
// "mail.acme.com" has two; in "acme.com" the first label is the name.
constexpr int kSubLabelStops = 2;

}  // namespace

/*
 * MendMailSubLabel
 *   ctx  a decoded Latin line read as an e-mail address
 * Returns 1 when the first host label changed, else 0.
 * Notes:
 *   1. Only a label of letters and digits followed by a full stop is read;
 *      a host of two labels is the company's name and its top-level name.
 *   2. The label is read by the rules of the user part's spellings: a cell
 *      takes a letter of "mail" only where its readings allow it, a lost
 *      thin letter may be put back ("mao" of "mail", the i and l merged).
 */
int MendMailSubLabel(LineContext* ctx) {
  if (ctx == nullptr || ctx->isCjk || ctx->fieldCode != kHintMail || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (ctx->path.items[i].code != '@') continue;
    if (at >= 0) return 0;
    at = i;
  }
  if (at < 0) return 0;
  int stops = 0;
  for (int i = at + 1; i < n; ++i) stops += ctx->path.items[i].code == '.' ? 1 : 0;
  if (stops < kSubLabelStops) return 0;
  std::vector<int> label;
  int i = at + 1;
  for (; i < n && ctx->path.items[i].code != '.'; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (!IsLatinLetter(c) && !(c >= '0' && c <= '9')) return 0;
    label.push_back(i);
  }
  if (label.empty() || i >= n) return 0;
  static const std::vector<std::string> kMail = {"mail"};
  return ReadCellsAsSpelling(ctx, label, kMail, false, true).changed ? 1 : 0;
}

}  // namespace engine
