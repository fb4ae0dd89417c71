// title_beside_name.cpp: the line beside the name where a title stands.
//
//   bool  InTitlePlace()

#include "engine/fields/second_pass/title_beside_name.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_title.h"

namespace engine {

namespace {

// The blank between two slots' boxes along the lines (rows), negative when
// they overlap.
int RowGap(const SlotRect& a, const SlotRect& b) {
  if (a.y + a.h <= b.y) return b.y - (a.y + a.h);
  if (b.y + b.h <= a.y) return a.y - (b.y + b.h);
  return -1;
}

bool HasBox(const SlotRect& r) { return r.w > 0 && r.h > 0; }

// Whether slot k holds a title: a title slot (code 9) with text that neither
// ends in a company word nor names a unit of the company (note 1 of
// InTitlePlace).
bool HoldsTitle(const RecognitionResult* result, int k) {
  if (result->FieldCode[k] != kHintTitle || result->text[k][0] == 0) return false;
  const int n = SlotTextLength(result, k);
  return !EndsWithCompanyWord(result->text[k], n) && !NamesCompanyUnit(result->text[k], n);
}

}  // namespace

/*
 * InTitlePlace
 * See the header.
 * Notes:
 *   1. The first step may take the company's line ("Acme Trading Co.") or a
 *      department's ("Sales Department") for the title by its title words,
 *      and the title's line for the company or a note: a title slot such as
 *      those holds no post (PreferLatinCompany and PreferLatinTitle move it
 *      away) and leaves the place beside the name free.
 *   2. A card may set the department's line ("Sales Department") between
 *      the name and the title: lines naming a unit of the company may stand
 *      between them, each level with the name, smaller than it and close to
 *      the line before it.
 */
bool InTitlePlace(const RecognitionResult* result, int i) {
  if (result == nullptr || i <= 2 || i >= result->count || i >= kResultSlots) return false;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int k = 0; k < count; ++k) {
    if (k != i && HoldsTitle(result, k)) return false;
  }
  if (result->FieldCode[0] != kHintName || result->text[0][0] == 0) return false;
  const SlotRect& name = result->rect[0];
  const SlotRect& line = result->rect[i];
  if (!HasBox(name) || !HasBox(line) || name.w < name.h) return false;
  if (line.h >= name.h || std::abs(line.x - name.x) > name.h) return false;
  const int gap = RowGap(name, line);
  if (gap < 0) return false;
  // the lines between the name and this one, which must all name a unit (note 2)
  std::vector<SlotRect> stack = {name};
  for (int k = 3; k < count; ++k) {
    if (k == i || !HasBox(result->rect[k]) || result->text[k][0] == 0) continue;
    const SlotRect& other = result->rect[k];
    const int fromName = RowGap(name, other), fromLine = RowGap(other, line);
    const bool between = fromName >= 0 && fromLine >= 0 && fromName < gap && fromLine < gap &&
                         other.x < line.x + line.w && line.x < other.x + other.w;
    if (!between) continue;
    if (!NamesCompanyUnit(result->text[k], SlotTextLength(result, k)) || other.h >= name.h ||
        std::abs(other.x - name.x) > name.h) {
      return false;
    }
    stack.push_back(other);
  }
  stack.push_back(line);
  std::sort(stack.begin() + 1, stack.end() - 1,
            [&name](const SlotRect& a, const SlotRect& b) { return RowGap(name, a) < RowGap(name, b); });
  for (size_t k = 1; k < stack.size(); ++k) {
    if (RowGap(stack[k - 1], stack[k]) > name.h) return false;
  }
  return true;
}

bool TitleNamesCompanyUnit(const RecognitionResult* result) {
  if (result == nullptr) return false;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int k = 0; k < count; ++k) {
    if (result->FieldCode[k] == kHintTitle && NamesCompanyUnit(result->text[k], SlotTextLength(result, k))) return true;
  }
  return false;
}

/*
 * ReadLineAsTitle
 * See the header.
 * Notes:
 *   1. Read as a title, a line gets the title's own fallback: letters that
 *      spell title words a few letters off stand as those words.
 */
int ReadLineAsTitle(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, TitleLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  for (int k = 0; k < kLineTextUnits && line->text[k] != 0; ++k) {
    if (line->text[k] >= 0x80) return 0;
  }
  auto title = std::make_unique<FieldLine>(*line);
  title->FieldCode = kHintTitle;
  int n = 0;
  if (reader(title.get(), text, &n, models) != 1 || title->FieldCode != kHintTitle) return 0;
  if (!LooksLikeLatinTitle(text, n) && !SpellsLatinTitle(text, n)) return 0;
  *line = *title;
  *length = n;
  return 1;
}

}  // namespace engine
