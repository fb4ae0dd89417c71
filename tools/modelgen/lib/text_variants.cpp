// The character variant table of the character model.
//
//   Fields
//     UnihanVariantFields(), UnihanMappingFields(), UnihanReadingFields()
//   Tables
//     std::set<uint32_t>            StandardCharacters()
//     const std::vector<uint32_t>&  SurnameCharacters()
//     std::map<uint16_t, uint16_t>  BuildVariantTable()
//
// The engine maps a recognised character through this table before it looks
// up character pairs and surnames, so the table must send every form a card
// may print to the one form the pair table and the surname list hold: the
// simplified standard character.

#include "tools/modelgen/lib/text_variants.h"

namespace modelgen {

namespace {

constexpr uint32_t kFirstKey = 0x4E00;
constexpr uint32_t kLastKey = 0x9FFF;

bool InRange(uint32_t c) { return c >= kFirstKey && c <= kLastKey; }

// Single-character surnames, then the characters of the two-character ones.
constexpr const char* kSurnames =
    "丁万严乔于云任何余侯俞倪傅冯凌凤刘华卓单卞卢卫史叶吕吴周唐喻夏奚姚姜孔孙孟季安宋"
    "容富尚尤尹居岑岳崔左席常康廉廖张彭徐慕戚戴文方施昌易曹曾朱李杜杨林柏柯柳梁欧武段"
    "殷毕毛水江汤汪沈洪滕满潘焦熊牛王田白石祖秦程窦章童罗肖胡花苏苗范莫萧葛董蒋蔡薄薛"
    "袁褚詹许谢谭费贺贾赖赵连邓邬邱邵邹郁郎郑郝郭酆金钟钱镇闻阎阳陆陈陶雷韦韩顾马高魏"
    "鲁鲍黄黎齐龙龚";
constexpr const char* kCompoundSurnames =
    "欧阳慕容司马上官夏侯诸葛万俟闻人东方赫连皇甫尉迟公羊公孙公冶申屠澹台宗政濮阳淳于"
    "单于太叔仲孙轩辕令狐徐离宇文司徒长孙司空";

const std::map<uint32_t, std::string>& Field(const UnihanFields& u, const char* name) {
  static const std::map<uint32_t, std::string> kEmpty;
  const auto it = u.find(name);
  return it == u.end() ? kEmpty : it->second;
}

}  // namespace

std::set<std::string> UnihanVariantFields() {
  return {"kSimplifiedVariant", "kTraditionalVariant", "kSemanticVariant", "kZVariant"};
}
std::set<std::string> UnihanMappingFields() { return {"kTGH"}; }
std::set<std::string> UnihanReadingFields() { return {"kMandarin"}; }

std::set<uint32_t> StandardCharacters(const UnihanFields& unihan) {
  std::set<uint32_t> out;
  for (const auto& [cp, value] : Field(unihan, "kTGH")) out.insert(cp);
  return out;
}

const std::vector<uint32_t>& SurnameCharacters() {
  static const std::vector<uint32_t> kAll = [] {
    std::set<uint32_t> s;
    for (uint32_t c : CodePoints(kSurnames)) s.insert(c);
    for (uint32_t c : CodePoints(kCompoundSurnames)) s.insert(c);
    return std::vector<uint32_t>(s.begin(), s.end());
  }();
  return kAll;
}

/*
 * BuildVariantTable
 *   unihan   the fields of UnihanVariantFields() and UnihanMappingFields()
 * Returns the table key -> replacement.
 * Notes:
 *   1. A character of the standard set is never a key, even when Unihan gives it
 *      a simplified form (乾, 著): it is itself a character of simplified text.
 *      The one exception is a traditional form of a surname (於 for 于), since
 *      a name printed in traditional characters must still be found.
 *   2. Where kSimplifiedVariant names several forms, the first standard one is
 *      taken (鍾 -> 钟 rather than 锺).
 *   3. Z and semantic variants (綫 for 線, 説 for 說) are used only when they
 *      lead to a standard character, directly or through its simplified form,
 *      and only when the standard set is known: without it nothing tells a
 *      variant form from a character of its own.
 *   4. Chains are followed to their end, so one lookup gives the final form.
 */
std::map<uint16_t, uint16_t> BuildVariantTable(const UnihanFields& unihan) {
  const std::set<uint32_t> standard = StandardCharacters(unihan);
  const bool haveStandard = !standard.empty();
  const auto isStandard = [&](uint32_t c) { return haveStandard ? standard.count(c) > 0 : false; };

  std::map<uint32_t, uint32_t> map;
  for (const auto& [c, value] : Field(unihan, "kSimplifiedVariant")) {
    if (!InRange(c) || isStandard(c)) continue;
    std::vector<uint32_t> forms;
    bool self = false;
    for (uint32_t f : UnihanCodePoints(value)) {
      if (f == c) {
        self = true;
      } else {
        forms.push_back(f);
      }
    }
    // A character that is its own simplified form too (裡 beside 里) is still a
    // variant when the standard set leaves it out.
    if (forms.empty() || (self && !haveStandard)) continue;
    uint32_t pick = forms[0];
    for (uint32_t f : forms) {
      if (isStandard(f)) {
        pick = f;
        break;
      }
    }
    map[c] = pick;
  }

  for (const char* field : {"kZVariant", "kSemanticVariant"}) {
    for (const auto& [c, value] : Field(unihan, field)) {
      if (!InRange(c) || !haveStandard || isStandard(c) || map.count(c) > 0) continue;
      for (uint32_t v : UnihanCodePoints(value)) {
        if (v == c) continue;
        if (isStandard(v)) {
          map[c] = v;
          break;
        }
        const auto it = map.find(v);
        if (it != map.end() && isStandard(it->second)) {
          map[c] = it->second;
          break;
        }
      }
    }
  }

  const auto& traditional = Field(unihan, "kTraditionalVariant");
  for (uint32_t s : SurnameCharacters()) {
    const auto it = traditional.find(s);
    if (it == traditional.end()) continue;
    for (uint32_t t : UnihanCodePoints(it->second)) {
      if (t != s && InRange(t)) map[t] = s;
    }
  }
  // A surname character stays itself even where it is a variant of another.
  for (uint32_t s : SurnameCharacters()) map.erase(s);

  std::map<uint16_t, uint16_t> out;
  for (const auto& [key, first] : map) {
    uint32_t v = first;
    for (int step = 0; step < 8; ++step) {
      const auto it = map.find(v);
      if (it == map.end() || it->second == v) break;
      v = it->second;
    }
    if (map.count(v) > 0 || v == key || !InRange(v)) continue;  // a cycle or out of range
    out[static_cast<uint16_t>(key)] = static_cast<uint16_t>(v);
  }
  return out;
}

}  // namespace modelgen
