// SHA-1 over OpenSSL's digest interface.
//
//   Sha1, Sha1Hex
#include "platform/foundation/sha1.h"

#include <openssl/evp.h>

namespace platform {

// One call to OpenSSL's one-shot EVP_Digest fills a 20-byte array; the hexadecimal form takes that
// array and writes two digits per byte, high half first, so 0x3f becomes "3f".
std::array<uint8_t, 20> Sha1(std::string_view data) {
  std::array<uint8_t, 20> digest{};
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha1(), nullptr);
  return digest;
}

std::string Sha1Hex(std::string_view data) {
  static const char kHex[] = "0123456789abcdef";
  std::array<uint8_t, 20> digest = Sha1(data);
  std::string out;
  out.reserve(40);
  for (uint8_t b : digest) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

}  // namespace platform
