// web_page_name.cpp: the index page's name read back.
//
//   bool  MendIndexPageName()

#include "engine/fields/second_pass/web_page_name.h"

#include <algorithm>
#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The most units the "in" of "index" is read as.
constexpr size_t kMostOpeningUnits = 3;

bool IsStrokeOrArch(uint16_t c) { return IsDigit(c) || (c < 128 && std::strchr("iljtfrnmu", c) != nullptr); }

bool SpellsAt(const std::vector<uint16_t>& t, size_t at, const char* word) {
  const size_t m = std::strlen(word);
  if (at + m > t.size()) return false;
  for (size_t k = 0; k < m; ++k) {
    if (t[at + k] != static_cast<uint16_t>(word[k])) return false;
  }
  return true;
}

}  // namespace

/*
 * MendIndexPageName
 * Notes:
 *   1. A site's first page is "index.html" (or ".htm") wherever a card
 *      prints a page; its "in" is two thin strokes and an arch, which small
 *      print reads as other strokes or digits ("217dex", "rndex", "lndex"),
 *      while the round letters of "dex" are read well. A page name of a
 *      round letter before "dex" ("codex") is another name and is left.
 */
bool MendIndexPageName(std::vector<uint16_t>* t) {
  if (t == nullptr) return false;
  const auto slash = std::find(t->rbegin(), t->rend(), uint16_t{'/'});
  if (slash == t->rend()) return false;
  const size_t from = static_cast<size_t>(t->rend() - slash);  // the page's first unit
  if (from >= 2 && (*t)[from - 2] == '/') return false;          // the scheme's: no path
  const auto stop = std::find(t->begin() + static_cast<long>(from), t->end(), uint16_t{'.'});
  const size_t dot = static_cast<size_t>(stop - t->begin());
  if (dot >= t->size() || !(SpellsAt(*t, dot, ".html") || SpellsAt(*t, dot, ".htm"))) return false;
  if (dot < from + 4 || !SpellsAt(*t, dot - 3, "dex")) return false;
  const size_t opening = dot - 3 - from;
  if (opening > kMostOpeningUnits || SpellsAt(*t, from, "index")) return false;
  for (size_t k = from; k < dot - 3; ++k) {
    if (!IsStrokeOrArch((*t)[k])) return false;
  }
  t->erase(t->begin() + static_cast<long>(from), t->begin() + static_cast<long>(dot - 3));
  const uint16_t in[] = {'i', 'n'};
  t->insert(t->begin() + static_cast<long>(from), std::begin(in), std::end(in));
  return true;
}

}  // namespace engine
