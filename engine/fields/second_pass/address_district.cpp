// address_district.cpp: the 区 of a district read as 医.
//
//   void  ReadDistrictMark()

#include "engine/fields/second_pass/address_district.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Units after 医 that make it a word of its own (医院, 医药, 医疗).
constexpr char16_t kMedicalNext[] = u"院药疗";
constexpr char16_t kRoadWords[] = u"路道街巷";
// The widest district name before 区, in characters.
constexpr int kDistrictNameMax = 4;
// How far after the mark a road word is looked for.
constexpr int kRoadReach = 5;

// Index of the 医 in the district's place of t, or -1.
int DistrictLookAlike(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] == u'区' || t[k] == u'區') return -1;
  }
  for (int k = 2; k + 1 < n; ++k) {
    if (t[k] != u'医' || IsIn(t[k + 1], kMedicalNext)) continue;
    int city = k - 1;
    while (city >= 0 && t[city] != u'市' && IsCjk(t[city]) && k - city - 1 < kDistrictNameMax) --city;
    if (city < 0 || t[city] != u'市' || city == k - 1) continue;
    for (int r = k + 1; r < n && r <= k + kRoadReach; ++r) {
      if (IsIn(t[r], kRoadWords)) return k;
    }
  }
  return -1;
}

}  // namespace

/*
 * ReadDistrictMark
 *   result   the result record
 * Notes:
 *   1. A district is named between the city and the road (余杭区 after
 *      杭州市, before 学院路). Where the road's name begins with 学院 or 科技,
 *      the word list of the first step confirms 医学院 and 医科, and a 区 of a
 *      bold or Kai face read a little like 医 stays 医: the address then
 *      holds no 区 at all.
 *   2. 医 in its own words (医院, 医药, 医疗) and one standing right after 市
 *      (医科大学) are left alone, as is every address that holds a 区.
 */
void ReadDistrictMark(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const int k = DistrictLookAlike(result->text[i], SlotTextLength(result, i));
    if (k >= 0) result->text[i][k] = u'区';
  }
}

}  // namespace engine
