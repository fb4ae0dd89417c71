// web_path_en.cpp: the "/en/" page read with its closing slash run into the n.
//
//   bool  MendEnPathReadWithVee()

#include "engine/fields/second_pass/web_path_en.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

bool IsEnPiece(uint16_t c) { return c < 128 && c != 0 && std::strchr("enlrz/", static_cast<char>(c)) != nullptr; }

// Note 3: t[from, end) is a page's file name, letters before ".html" or ".htm".
bool IsPageFile(const std::vector<uint16_t>& t, size_t from) {
  size_t k = from;
  while (k < t.size() && IsLowerLatin(t[k])) ++k;
  if (k < from + 3 || k >= t.size() || t[k] != '.') return false;
  const size_t rest = t.size() - k;
  if (rest != 4 && rest != 5) return false;
  const char* ext = ".html";
  for (size_t j = 0; j < rest; ++j) {
    if (t[k + j] != static_cast<uint16_t>(ext[j])) return false;
  }
  return true;
}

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
 *   3. Before a page's file ("/en/index.html") the v runs on into the
 *      file's name ("/ervindex.html"); a folder of two or three units
 *      ending in a v before a page of letters and ".html" is that page.
 */
bool MendEnPathReadWithVee(std::vector<uint16_t>* t) {
  if (t == nullptr) return false;
  const size_t from = WebSchemeUnits(*t);
  size_t slash = from;
  int stops = 0;
  while (slash < t->size() && (*t)[slash] != '/') stops += (*t)[slash++] == '.' ? 1 : 0;
  if (slash >= t->size() || stops < 1 || slash == from || (*t)[slash - 1] == '.') return false;
  const uint16_t first = slash + 1 < t->size() ? (*t)[slash + 1] : 0;
  if (first != 'e' && first != 'n' && first != 'l') return false;
  size_t vee = 0;  // the v's index: last (note 1) or before a page's file (note 3)
  for (size_t k = slash + 2; k < t->size() && k <= slash + 3 && vee == 0; ++k) {
    if ((*t)[k] == 'v' && (k + 1 == t->size() || IsPageFile(*t, k + 1))) vee = k;
  }
  if (vee == 0) return false;
  for (size_t k = slash + 1; k < vee; ++k) {
    if (!IsEnPiece((*t)[k])) return false;
  }
  const std::vector<uint16_t> page(t->begin() + static_cast<long>(vee) + 1, t->end());
  t->resize(slash);
  for (const char c : {'/', 'e', 'n', '/'}) t->push_back(static_cast<uint16_t>(c));
  t->insert(t->end(), page.begin(), page.end());
  return true;
}

}  // namespace engine
