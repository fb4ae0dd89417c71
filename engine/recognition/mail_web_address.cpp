// mail_web_address.cpp: the e-mail and web address model.
//
//   bool  IsTopLevelName(), IsCommonTopLevel()
//   int   CountHostLabels(), TrimmedLastAt(), WebHostStart()
//   bool  HasAtSign()

#include "engine/recognition/mail_web_address.h"

#include <cstring>

namespace engine {

namespace {

// Longest label looked at: a host's labels are far shorter than a line.
constexpr int kMaxHostLabel = 200;

}  // namespace

bool IsTopLevelName(const uint16_t* label, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsLowerLatin(label[k])) return false;
  }
  // Length 2 is settled here, after the letter check, so "de" passes and "c1" does not; an empty
  // label matches no name below and gives false.
  if (n == 2) return true;
  for (const char* g : kGenericTopLevels) {
    const int m = static_cast<int>(std::strlen(g));
    if (m != n) continue;
    bool same = true;
    for (int k = 0; k < n && same; ++k) same = label[k] == static_cast<uint16_t>(g[k]);
    if (same) return true;
  }
  return false;
}

bool IsCommonTopLevel(const uint16_t* label, int n) {
  auto spells = [&](const char* name) {
    if (static_cast<int>(std::strlen(name)) != n) return false;
    for (int k = 0; k < n; ++k) {
      if (label[k] != static_cast<uint16_t>(name[k])) return false;
    }
    return true;
  };
  for (const char* g : kGenericTopLevels) {
    if (spells(g)) return true;
  }
  // Narrower than IsTopLevelName: of the two-letter codes only these two pass, so "de" is refused
  // here.
  return spells(kCountryTopLevel) || spells("cc");
}

int CountHostLabels(const uint16_t* t, int from, int end, int* letters) {
  if (letters != nullptr) *letters = 0;
  if (t == nullptr || from < 0 || end <= from) return -1;
  uint16_t label[kMaxHostLabel];
  int labels = 0, m = 0;
  for (int k = from; k <= end; ++k) {
    // The end counts as one more full stop, so the last label closes through the same branch and
    // t[end] is never read: "acme.com.cn" gives 3 labels and 9 letters.
    const uint16_t c = k < end ? ToLowerLatin(t[k]) : '.';
    if (c == '.') {
      // The empty-label test must come first, as it keeps label[m - 1] in range; it also refuses
      // "a..cn" and a trailing full stop.
      if (m == 0 || label[0] == '-' || label[m - 1] == '-') return -1;
      ++labels;
      if (k == end && !IsTopLevelName(label, m)) return -1;
      m = 0;
      continue;
    }
    // The length test keeps the write below inside label. On a refusal *letters keeps the count
    // reached so far.
    if (!IsHostUnit(c) || m >= kMaxHostLabel) return -1;
    if (letters != nullptr && IsLowerLatin(c)) ++*letters;
    label[m++] = c;
  }
  return labels;
}

int TrimmedLastAt(const uint16_t* t, int* n) {
  while (*n > 0 && t[*n - 1] == ' ') --*n;
  int at = -1;
  for (int k = 0; k < *n; ++k) {
    if (t[k] == '@') at = k;
  }
  return at;
}

int WebHostStart(const uint16_t* t, int n) {
  int start = 0;
  for (int k = 0; k + 1 < n; ++k) {
    if (t[k] == '/' && t[k + 1] == '/') {
      start = k + 2;
      break;
    }
  }
  if (start + 4 <= n && t[start] == 'w' && t[start + 1] == 'w' && t[start + 2] == 'w' && t[start + 3] == '.') {
    start += 4;
  }
  return start;
}

bool HasAtSign(const CharCell* cells, int first, int end) {
  for (int i = first; i < end; ++i) {
    if (cells[i].code[0] == '@') return true;
  }
  return false;
}

}  // namespace engine
