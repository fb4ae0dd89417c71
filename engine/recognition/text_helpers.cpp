// Small text helpers.
//
//   int   WideStrLen()
//   bool  IsSeparatorPunct()
//   void  EditDistance()
//   void  AsciiToLower()

#include "engine/recognition/text_helpers.h"

namespace engine {

int WideStrLen(const uint16_t* s) {
  if (s == nullptr) return 0;
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
}

bool IsSeparatorPunct(uint16_t code) {
  return code == ',' || code == '-' || code == '.' || code == ':' || code == '_';
}

/*
 * EditDistance
 *   a, lengthA   first byte string and its length
 *   b, lengthB   second byte string and its length
 *   out          receives distance, lengthA - distance, lengthA
 * Notes:
 *   1. The distance field always receives the larger length first, so a caller
 *      that compares it with a threshold sees "far apart" for strings too long
 *      to measure; the other two fields are then left as they were.
 *   2. Strings of at most 15 bytes keep the table on the stack (16 x 16).
 *   3. A negative length, or a null string with a positive length, is treated
 *      like an over-long one: only the distance field is written.
 */
void EditDistance(const uint8_t* a, int lengthA, const uint8_t* b, int lengthB,
                  EditDistanceResult* out) {
  if (out == nullptr) return;
  out->distance = lengthA > lengthB ? lengthA : lengthB;
  if (lengthA < 0 || lengthB < 0) return;
  if (lengthA > kEditDistanceMaxLength || lengthB > kEditDistanceMaxLength) return;
  if ((a == nullptr && lengthA > 0) || (b == nullptr && lengthB > 0)) return;

  int d[kEditDistanceMaxLength + 1][kEditDistanceMaxLength + 1];
  for (int i = 0; i <= lengthA; ++i) d[0][i] = i;
  for (int j = 0; j <= lengthB; ++j) d[j][0] = j;
  for (int j = 1; j <= lengthB; ++j) {
    for (int i = 1; i <= lengthA; ++i) {
      int best = d[j - 1][i - 1] + (a[i - 1] != b[j - 1] ? 1 : 0);
      if (d[j - 1][i] + 1 < best) best = d[j - 1][i] + 1;
      if (d[j][i - 1] + 1 < best) best = d[j][i - 1] + 1;
      d[j][i] = best;
    }
  }
  out->distance = d[lengthB][lengthA];
  out->matched = lengthA - out->distance;
  out->lengthA = lengthA;
}

void AsciiToLower(uint8_t* s, int length) {
  if (s == nullptr) return;
  for (int i = 0; i < length; ++i) {
    if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<uint8_t>(s[i] + 32);
  }
}

}  // namespace engine
