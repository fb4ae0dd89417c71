// web_path_en.cpp: the "/en/" page read with its closing slash run into the n.
//
//   bool  MendEnPathReadWithVee()

#include "engine/fields/second_pass/web_path_en.h"

#include <cstring>

#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

bool IsEnPiece(uint16_t c) { return c < 128 && c != 0 && std::strchr("enlrz/", static_cast<char>(c)) != nullptr; }

}  // namespace

/*
 * MendEnPathReadWithVee
 * Notes:
 *   1. A card's English page is "/en/"; at small sizes the closing slash
 *      leans into the n's right stroke and the two are read as one v, the
 *      n's first stroke as an r, z or l on its own, or the e lost ("/erv",
 *      "/ezv", "/l/v", "/nv"). A page name of two or three units ending in
 *      a v is no word a card's web address prints.
 *   2. A path read as printed ("/en/", "/en", "/dev/") is never touched:
 *      the rule wants the v last and only the n's look-alikes before it.
 */
bool MendEnPathReadWithVee(std::vector<uint16_t>* t) {
  if (t == nullptr) return false;
  const size_t from = WebSchemeUnits(*t);
  size_t slash = from;
  int stops = 0;
  while (slash < t->size() && (*t)[slash] != '/') stops += (*t)[slash++] == '.' ? 1 : 0;
  if (slash >= t->size() || stops < 1 || slash == from || (*t)[slash - 1] == '.') return false;
  const size_t units = t->size() - slash;  // the path, its '/' included
  if (units < 3 || units > 4 || t->back() != 'v') return false;
  const uint16_t first = (*t)[slash + 1];
  if (first != 'e' && first != 'n' && first != 'l') return false;
  for (size_t k = slash + 1; k + 1 < t->size(); ++k) {
    if (!IsEnPiece((*t)[k])) return false;
  }
  t->resize(slash);
  for (const char c : {'/', 'e', 'n', '/'}) t->push_back(static_cast<uint16_t>(c));
  return true;
}

}  // namespace engine
