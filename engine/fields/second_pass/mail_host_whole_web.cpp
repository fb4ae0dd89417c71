// mail_host_whole_web.cpp: an e-mail host that is none taken from the web
// host a few edits off it.
//
//   bool IsWellFormedHost()
//   int  MendMisformedMailHostFromWeb()

#include "engine/fields/second_pass/mail_host_whole_web.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/fields/second_pass/host_stops.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool IsLabelUnit(uint16_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The fewest edits apart the hosts may always be; longer hosts may be a
// third of the web host's units apart.
constexpr int kFewEdits = 2;
constexpr int kUnitsPerEdit = 3;

}  // namespace

bool IsWellFormedHost(const AddressUnits& host) {
  size_t labels = 0, from = 0;
  for (size_t k = 0; k <= host.size(); ++k) {
    if (k < host.size() && host[k] != '.') {
      if (!IsLabelUnit(host[k])) return false;
      continue;
    }
    if (k == from || host[from] == '-' || host[k - 1] == '-') return false;
    ++labels;
    if (k == host.size()) {
      const uint16_t* last = host.data() + from;
      const int n = static_cast<int>(k - from);
      const bool top = n == 2 ? IsCountryCode(last, n) : IsTopLevelName(last, n);
      if (!top) return false;
    }
    from = k + 1;
  }
  return labels >= 2;
}

/*
 * MendMisformedMailHostFromWeb
 *   result   the result record
 * Notes:
 *   1. Only an e-mail host that is no host is touched: one the reading left
 *      well formed is set against the web host by the careful label rules
 *      (MendMailHostFromWeb), since a well-formed e-mail host may be right
 *      where the web line was misread.
 *   2. A misformed host is wrong as read, so taking the web's loses nothing
 *      even where the web line was misread too; the edit bound keeps an
 *      e-mail on another host (a free mail service beside the company's web
 *      host) as read.
 *   3. Runs after every other host repair, which may have made the e-mail
 *      host well formed by its own evidence.
 */
int MendMisformedMailHostFromWeb(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  const int web = FindWebSlot(result);
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  const int n = SlotTextLength(result, mail);
  AddressUnits mailHost;
  for (int i = at + 1; i < n; ++i) mailHost.push_back(ToLowerLatin(result->text[mail][i]));
  while (!mailHost.empty() && mailHost.back() == ' ') mailHost.pop_back();
  if (mailHost.empty() || IsWellFormedHost(mailHost)) return 0;
  const AddressUnits webHost = WebHostOf(result->text[web], SlotTextLength(result, web));
  if (!IsWellFormedHost(webHost)) return 0;
  const int limit = std::max(kFewEdits, static_cast<int>(webHost.size()) / kUnitsPerEdit);
  const int d = TextEditDistance(mailHost.data(), static_cast<int>(mailHost.size()), webHost.data(),
                                 static_cast<int>(webHost.size()));
  if (d > limit) return 0;
  AddressUnits mended(result->text[mail], result->text[mail] + at + 1);
  mended.insert(mended.end(), webHost.begin(), webHost.end());
  return WriteSlotText(result, mail, n, mended) ? 1 : 0;
}

/*
 * MendMailCodeAfterCo
 *   result   the result record
 * Notes:
 *   1. "co" below a country's code is the registry's second level of the
 *      countries that hand it out in place of "com"; after "co", a code one
 *      letter off one of theirs and none of theirs itself is that code
 *      misread. Two codes as near ("jr": "jp" and "kr") leave it.
 *   2. "ne" is a country's code few companies take, and "net" cut short at
 *      the line's end reads so; the e-mail host ending in it is "net".
 */
int MendMailCodeAfterCo(RecognitionResult* result) {
  int mail = -1, at = -1, n = 0;
  if (!FindTrimmedMailAddress(result, &mail, &at, &n)) return 0;
  const uint16_t* t = result->text[mail];
  AddressUnits host;
  for (int i = at + 1; i < n; ++i) host.push_back(ToLowerLatin(t[i]));
  if (!IsWellFormedHost(host)) return 0;
  const size_t h = host.size();
  AddressUnits mended(t, t + at + 1);
  // note 2
  if (h >= 5 && host[h - 3] == '.' && host[h - 2] == 'n' && host[h - 1] == 'e') {
    mended.insert(mended.end(), host.begin(), host.end());
    mended.push_back('t');
    return WriteSlotText(result, mail, SlotTextLength(result, mail), mended) ? 1 : 0;
  }
  // note 1
  if (h < 7 || host[h - 6] != '.' || host[h - 5] != 'c' || host[h - 4] != 'o' || host[h - 3] != '.') return 0;
  const uint16_t* code = host.data() + h - 2;
  if (IsCoOnlyCountry(code, 2)) return 0;
  int found = 0;
  uint16_t best[2] = {0, 0};
  for (const char* c : kCoOnlyCountries) {
    const int differ = (code[0] != static_cast<uint16_t>(c[0]) ? 1 : 0) + (code[1] != static_cast<uint16_t>(c[1]) ? 1 : 0);
    if (differ != 1) continue;
    ++found;
    best[0] = static_cast<uint16_t>(c[0]);
    best[1] = static_cast<uint16_t>(c[1]);
  }
  if (found != 1) return 0;
  host[h - 2] = best[0];
  host[h - 1] = best[1];
  mended.insert(mended.end(), host.begin(), host.end());
  return WriteSlotText(result, mail, SlotTextLength(result, mail), mended) ? 1 : 0;
}

}  // namespace engine
