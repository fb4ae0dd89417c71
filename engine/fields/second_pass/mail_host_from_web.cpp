// mail_host_from_web.cpp: the e-mail host mended from the web host.

#include "engine/fields/second_pass/mail_host_from_web.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

uint16_t Lower(uint16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint16_t>(c + 32) : c; }

bool IsLabelUnit(uint16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

int EditDistance(const Units& a, const Units& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The labels of text split at full stops; false when a label is empty or
// holds anything but letters, digits and '-'.
bool SplitLabels(const Units& text, std::vector<Units>* labels) {
  labels->assign(1, Units{});
  for (uint16_t c : text) {
    if (c == '.') {
      labels->emplace_back();
    } else if (IsLabelUnit(c)) {
      labels->back().push_back(c);
    } else {
      return false;
    }
  }
  for (const Units& l : *labels) {
    if (l.empty()) return false;
  }
  return true;
}

bool StartsWith(const Units& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != 0; ++i) {
    if (i >= text.size() || text[i] != static_cast<uint16_t>(prefix[i])) return false;
  }
  return true;
}

// The host of a web address: lower case, without scheme, path and "www.".
Units WebHost(const uint16_t* text, int n) {
  Units t;
  for (int i = 0; i < n; ++i) t.push_back(Lower(text[i]));
  for (const char* scheme : {"https://", "http://"}) {
    if (StartsWith(t, scheme)) {
      t.erase(t.begin(), t.begin() + static_cast<long>(std::char_traits<char>::length(scheme)));
      break;
    }
  }
  const auto slash = std::find(t.begin(), t.end(), uint16_t{'/'});
  t.erase(slash, t.end());
  if (StartsWith(t, "www.")) t.erase(t.begin(), t.begin() + 4);
  return t;
}

bool IsCommonTopLevel(const Units& label) {
  for (const char* tld : {"com", "cn", "net", "org", "cc"}) {
    Units u(tld, tld + std::char_traits<char>::length(tld));
    if (u == label) return true;
  }
  return false;
}

}  // namespace

/*
 * MendMailHostFromWeb
 *   result   the result record
 * Notes:
 *   1. Labels are set against labels, so a web host that is only the end of
 *      the e-mail host ("acme.com" beside "mail.acme.com") mends that end, and
 *      a different name never lines up with one edit per label.
 *   2. Short labels ("en", "hq") are left as read, since one letter there
 *      makes another name; a common top-level domain read with one letter
 *      wrong ("coo", "en") is mended.
 *   3. The units written past the old length take the last unit's box.
 */
int MendMailHostFromWeb(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = std::min(result->count, kResultSlots);
  int mail = -1, web = -1;
  for (int i = 0; i < count; ++i) {
    if (result->text[i][0] == 0) continue;
    if (result->FieldCode[i] == kHintMail && mail < 0) mail = i;
    if (result->FieldCode[i] == kHintWeb && web < 0) web = i;
  }
  if (mail < 0 || web < 0) return 0;
  const int n = SlotTextLength(result, mail);
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (result->text[mail][i] != '@') continue;
    if (at >= 0) return 0;
    at = i;
  }
  if (at < 1) return 0;
  Units mailHost;
  for (int i = at + 1; i < n; ++i) mailHost.push_back(Lower(result->text[mail][i]));
  std::vector<Units> m, w;
  if (!SplitLabels(mailHost, &m) || !SplitLabels(WebHost(result->text[web], SlotTextLength(result, web)), &w)) return 0;
  if (w.size() < 2 || w.size() > m.size()) return 0;
  const size_t offset = m.size() - w.size();
  int edits = 0;
  for (size_t k = 0; k < w.size(); ++k) {
    const Units& a = m[offset + k];
    const Units& b = w[k];
    const int d = EditDistance(a, b);
    if (d == 0) continue;
    if (d > 1) return 0;
    const bool topLevel = k + 1 == w.size() && a.size() == b.size() && IsCommonTopLevel(b);
    if (!topLevel && (a.size() < 4 || b.size() < 4)) return 0;
    edits += d;
  }
  if (edits < 1 || edits > 2) return 0;

  Units mended(result->text[mail], result->text[mail] + at + 1);
  for (size_t k = 0; k < m.size(); ++k) {
    const Units& label = k < offset ? m[k] : w[k - offset];
    if (k > 0) mended.push_back('.');
    mended.insert(mended.end(), label.begin(), label.end());
  }
  if (static_cast<int>(mended.size()) > kSlotTextMax) return 0;
  const int length = static_cast<int>(mended.size());
  for (int i = 0; i < length; ++i) {
    result->text[mail][i] = mended[static_cast<size_t>(i)];
    if (i >= n) {
      result->charInfo[mail][i] = result->charInfo[mail][n - 1];
      result->charRect[mail][i] = result->charRect[mail][n - 1];
    }
  }
  for (int i = length; i < kSlotTextUnits; ++i) {
    result->text[mail][i] = 0;
    result->charInfo[mail][i] = 0;
    result->charRect[mail][i] = SlotRect{};
  }
  return 1;
}

}  // namespace engine
