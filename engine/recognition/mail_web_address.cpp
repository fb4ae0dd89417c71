// mail_web_address.cpp: the e-mail and web address model.
//
//   bool  IsTopLevelName()
//   int   TrimmedLastAt(), WebHostStart()
//   bool  HasAtSign()

#include "engine/recognition/mail_web_address.h"

#include <cstring>

namespace engine {

bool IsTopLevelName(const uint16_t* label, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsLowerLatin(label[k])) return false;
  }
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
