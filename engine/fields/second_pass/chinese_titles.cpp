// chinese_titles.cpp: Chinese job titles one character off a common title.
//
//   const char16_t*  NearestCommonTitle()
//   void             RepairChineseTitles()
//   void             TypeTitleNote()
//   const char16_t* const*  CommonChineseTitles(), ShortChineseTitles()

#include "engine/fields/second_pass/chinese_titles.h"

#include <iterator>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Common titles of three characters or more. Titles one character apart are
// all listed (客户经理 and 客服经理, 总裁助理 and 总监助理): a text between
// two of them is left as read.
constexpr const char16_t* kCommonTitles[] = {
    u"董事长",     u"副董事长",   u"执行董事",   u"独立董事",   u"理事长",     u"副理事长",   u"秘书长",
    u"副秘书长",   u"总经理",     u"副总经理",   u"常务副总经理", u"执行总经理", u"总经理助理", u"副经理",
    u"总裁助理",   u"总监助理",   u"经理助理",   u"董事长助理", u"副总裁",     u"执行总裁",   u"首席执行官",
    u"首席技术官", u"首席财务官", u"首席运营官", u"首席代表",   u"副总监",     u"技术总监",   u"财务总监",
    u"销售总监",   u"市场总监",   u"运营总监",   u"行政总监",   u"人事总监",   u"创意总监",   u"设计总监",
    u"项目总监",   u"品牌总监",   u"人力资源总监", u"项目经理", u"产品经理",   u"销售经理",   u"市场经理",
    u"财务经理",   u"人力资源经理", u"区域经理", u"部门经理",   u"客户经理",   u"客服经理",   u"行政经理",
    u"技术经理",   u"业务经理",   u"采购经理",   u"人事经理",   u"运营经理",   u"研发经理",   u"品牌经理",
    u"市场部经理", u"销售部经理", u"技术部经理", u"财务部经理", u"行政部经理", u"办公室主任", u"副主任",
    u"技术部主管", u"销售部主管", u"技术主管",   u"行政主管",   u"财务主管",   u"销售主管",   u"人事主管",
    u"客服主管",   u"销售代表",   u"业务代表",   u"客户代表",   u"工程师",     u"高级工程师", u"研发工程师",
    u"软件工程师", u"总工程师",   u"副总工程师", u"助理工程师", u"设计师",     u"高级设计师", u"会计师",
    u"注册会计师", u"建筑师",     u"营养师",     u"咨询师",     u"分析师",     u"培训师",     u"高级顾问",
    u"法律顾问",   u"总编辑",     u"副总编辑",   u"副主编",     u"副教授",     u"副部长",     u"副院长",
    u"副校长",     u"副会长",     u"副所长",     u"主任医师",   u"主治医师",   u"业务员",     u"销售员",
    u"技术员",     u"合伙人",     u"创始人",     u"联合创始人", u"董事会秘书",
};

// Common titles of two characters.
constexpr const char16_t* kShortTitles[] = {
    u"董事", u"监事", u"理事", u"经理", u"总监", u"主任", u"主管", u"总裁", u"顾问", u"助理", u"秘书",
    u"会计", u"律师", u"教授", u"院长", u"校长", u"部长", u"所长", u"厂长", u"店长", u"专员", u"主编",
    u"编辑", u"记者", u"医师", u"讲师", u"会长", u"社长", u"总编", u"行长",
};

int TitleLength(const char16_t* title) {
  int n = 0;
  while (title[n] != 0) ++n;
  return n;
}

// How text compares with title: 0 the same, 1 one character off (one place
// differs, or one unit that is no Chinese character left out of the text
// makes them equal), 2 farther.
int TitleDistance(const uint16_t* text, int n, const char16_t* title) {
  const int m = TitleLength(title);
  if (n == m) {
    int differ = 0;
    for (int i = 0; i < n && differ < 2; ++i) differ += text[i] != static_cast<uint16_t>(title[i]) ? 1 : 0;
    return differ;
  }
  if (n != m + 1) return 2;
  for (int skip = 0; skip < n; ++skip) {
    if (IsCjk(text[skip])) continue;
    bool same = true;
    for (int i = 0, j = 0; i < n && same; ++i) {
      if (i == skip) continue;
      same = text[i] == static_cast<uint16_t>(title[j++]);
    }
    if (same) return 1;
  }
  return 2;
}

// Whether text (n units) is a common title of three characters or more.
bool IsWholeCommonTitle(const uint16_t* text, int n) {
  if (n < 3) return false;
  for (const char16_t* title : kCommonTitles) {
    if (TitleLength(title) == n && TitleDistance(text, n, title) == 0) return true;
  }
  return false;
}

}  // namespace

/*
 * NearestCommonTitle
 *   text, n   the title's text
 * Returns the common title, or null.
 * Notes:
 *   1. A Kai, Song or bold serif title misreads one character of a common
 *      title (部 as 郵, 目 as 日, 资 as 妻, 裁 as 成) or takes a speck for a
 *      mark between two words ("技术+总监"); the rest of the title tells it.
 *   2. Two-character titles (董事, 监事, 理事) are too near one another for
 *      one character to tell, and are left as read.
 */
const char16_t* NearestCommonTitle(const uint16_t* text, int n) {
  if (text == nullptr || n < 3) return nullptr;
  const char16_t* found = nullptr;
  for (const char16_t* title : kCommonTitles) {
    const int d = TitleDistance(text, n, title);
    if (d == 0) return nullptr;
    if (d == 1) {
      if (found != nullptr) return nullptr;
      found = title;
    }
  }
  return found;
}

/*
 * TypeTitleNote
 *   result   the result record
 * Notes:
 *   1. A small title set beside a large name falls apart into parts in the
 *      first pass ("工矛 呈 师"): the first step cannot type it by its title
 *      word and leaves it a note, and the second pass reads it whole.
 *   2. Only a card without a title slot is touched, and only a note that is
 *      a common title of three characters or more, whole and alone: two
 *      characters (经理, 主任) are too often part of other text.
 *   3. The first such note becomes the title; the others stay notes.
 */
void TypeTitleNote(RecognitionResult* result) { TypeFirstNote(result, kHintTitle, IsWholeCommonTitle); }

const char16_t* const* CommonChineseTitles(int* count) {
  if (count != nullptr) *count = static_cast<int>(std::size(kCommonTitles));
  return kCommonTitles;
}

const char16_t* const* ShortChineseTitles(int* count) {
  if (count != nullptr) *count = static_cast<int>(std::size(kShortTitles));
  return kShortTitles;
}

/*
 * RepairChineseTitles
 *   result   the result record
 */
void RepairChineseTitles(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle) continue;
    const int n = SlotTextLength(result, i);
    const char16_t* title = NearestCommonTitle(result->text[i], n);
    if (title == nullptr) continue;
    const int m = TitleLength(title);
    for (int k = 0; k < m; ++k) result->text[i][k] = static_cast<uint16_t>(title[k]);
    for (int k = m; k < n; ++k) result->text[i][k] = 0;
  }
}

}  // namespace engine
