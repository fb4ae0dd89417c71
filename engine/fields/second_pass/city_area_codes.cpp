// city_area_codes.cpp: a landline's area code agreed with the address city.
//
//   int   AgreeAreaCodesWithAddressCity()

#include "engine/fields/second_pass/city_area_codes.h"

#include <cstring>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

struct CityCode {
  const char16_t* city;  // the city's name without its "市"
  const char* code;      // the area code without its leading 0
};

// The municipalities, the provincial capitals and the larger cities.
constexpr CityCode kCityCodes[] = {
    {u"北京", "10"},   {u"上海", "21"},   {u"天津", "22"},   {u"重庆", "23"},   {u"广州", "20"},
    {u"深圳", "755"},  {u"珠海", "756"},  {u"汕头", "754"},  {u"佛山", "757"},  {u"东莞", "769"},
    {u"中山", "760"},  {u"惠州", "752"},  {u"江门", "750"},  {u"湛江", "759"},  {u"杭州", "571"},
    {u"宁波", "574"},  {u"温州", "577"},  {u"嘉兴", "573"},  {u"湖州", "572"},  {u"绍兴", "575"},
    {u"金华", "579"},  {u"台州", "576"},  {u"南京", "25"},   {u"苏州", "512"},  {u"无锡", "510"},
    {u"常州", "519"},  {u"南通", "513"},  {u"徐州", "516"},  {u"扬州", "514"},  {u"镇江", "511"},
    {u"盐城", "515"},  {u"成都", "28"},   {u"绵阳", "816"},  {u"武汉", "27"},   {u"宜昌", "717"},
    {u"襄阳", "710"},  {u"西安", "29"},   {u"宝鸡", "917"},  {u"厦门", "592"},  {u"福州", "591"},
    {u"泉州", "595"},  {u"漳州", "596"},  {u"青岛", "532"},  {u"济南", "531"},  {u"烟台", "535"},
    {u"潍坊", "536"},  {u"淄博", "533"},  {u"临沂", "539"},  {u"威海", "631"},  {u"长沙", "731"},
    {u"大连", "411"},  {u"沈阳", "24"},   {u"鞍山", "412"},  {u"合肥", "551"},  {u"芜湖", "553"},
    {u"郑州", "371"},  {u"洛阳", "379"},  {u"哈尔滨", "451"}, {u"长春", "431"},  {u"吉林", "432"},
    {u"石家庄", "311"}, {u"唐山", "315"},  {u"保定", "312"},  {u"太原", "351"},  {u"呼和浩特", "471"},
    {u"南昌", "791"},  {u"南宁", "771"},  {u"桂林", "773"},  {u"海口", "898"},  {u"贵阳", "851"},
    {u"昆明", "871"},  {u"兰州", "931"},  {u"西宁", "971"},  {u"银川", "951"},  {u"乌鲁木齐", "991"},
    {u"拉萨", "891"},
};

constexpr uint16_t kCityMark = u'市';

bool IsLandlineSlot(int code) { return code == kHintLandline || code == kHintTelephone || code == kHintFax; }

// The digits a 6 is misread as: its closed bowl read as 0, 8 or 9, its open
// top as 5.
bool IsRoundSixLookAlike(uint16_t c) { return c == '0' || c == '5' || c == '8' || c == '9'; }

bool IsNumberMark(uint16_t c) { return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')'; }

// Whether text t[0 .. n) holds name followed by "市".
bool NamesCity(const uint16_t* t, int n, const char16_t* name) {
  const int m = static_cast<int>(std::char_traits<char16_t>::length(name));
  for (int k = 0; k + m < n; ++k) {
    int j = 0;
    while (j < m && t[k + j] == name[j]) ++j;
    if (j == m && t[k + m] == kCityMark) return true;
  }
  return false;
}

// The area code of the one table city the address slots name; nullptr when
// they name none, or cities of different codes.
const char* AddressCityCode(const RecognitionResult* r) {
  const char* found = nullptr;
  for (int i = 0; i < r->count && i < kResultSlots; ++i) {
    if (r->FieldCode[i] != kHintAddress) continue;
    const int n = SlotTextLength(r, i);
    for (const CityCode& c : kCityCodes) {
      if (!NamesCity(r->text[i], n, c.city)) continue;
      if (found != nullptr && std::strcmp(found, c.code) != 0) return nullptr;
      found = c.code;
    }
  }
  return found;
}

// Writes the city's code over slot s's code when it is one digit off (see
// the header); returns whether it did.
bool AgreeSlot(RecognitionResult* r, int s, const char* code) {
  uint16_t* t = r->text[s];
  const int n = SlotTextLength(r, s);
  int at[kSlotTextUnits];  // positions of the digits in t
  int digits = 0;
  const int first = (n > 0 && t[0] == '+') ? 1 : 0;
  for (int k = first; k < n; ++k) {
    if (IsDigit(t[k])) {
      at[digits++] = k;
    } else if (!IsNumberMark(t[k])) {
      return false;
    }
  }
  // The digits the number should read after its first: the country code's 6
  // and the city's code, or the city's code alone after the trunk 0.
  std::string want = first == 1 ? "6" : "";
  want += code;
  if (digits < 1 || t[at[0]] != (first == 1 ? '8' : '0')) return false;
  const int wantLength = static_cast<int>(want.size());
  const int rest = digits - 1 - wantLength;
  if (rest < 7 || rest > 8) return false;
  int off = -1;
  for (int j = 0; j < wantLength; ++j) {
    if (t[at[1 + j]] == static_cast<uint16_t>(want[j])) continue;
    if (off >= 0) return false;
    off = j;
  }
  if (off < 0) return false;
  // the country code's 6 is taken only from a digit of its round shape (note 4)
  if (first == 1 && off == 0 && !IsRoundSixLookAlike(t[at[1]])) return false;
  t[at[1 + off]] = static_cast<uint16_t>(want[off]);
  return true;
}

}  // namespace

int AgreeAreaCodesWithAddressCity(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const char* code = AddressCityCode(result);
  if (code == nullptr) return 0;
  int changed = 0;
  for (int i = 0; i < result->count && i < kResultSlots; ++i) {
    if (IsLandlineSlot(result->FieldCode[i]) && AgreeSlot(result, i, code)) ++changed;
  }
  return changed;
}

}  // namespace engine
