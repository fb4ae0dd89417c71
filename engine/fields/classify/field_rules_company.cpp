// Companies of the first-step classification.
//
//   Word tests
//     int   IsCompanyWord(), IsLatinOrganisationWord()
//   Slots
//     int   AddCompanySlotsOfLine(), ClassifyCompanyLines()
//     void  FindCompanyNearName()

#include <cstring>

#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_rules.h"
#include "engine/fields/classify/latin_tokens.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// Position of the next Chinese unit after p before end, or -1.
int NextCjk(const uint16_t* t, int p, int end) {
  for (int q = p + 1; q < end; ++q) {
    if (IsCjkUnit(t[q])) return q;
  }
  return -1;
}

// Position of the Chinese unit before p at or after start, or -1.
int PrevCjk(const uint16_t* t, int p, int start) {
  for (int q = p - 1; q >= start; --q) {
    if (IsCjkUnit(t[q])) return q;
  }
  return -1;
}

void Blank(uint16_t* t, int from, int to) {
  for (int q = from; q < to; ++q) t[q] = ' ';
}

// Endings of organisation names: 会 厂 团 园 園 團 处 学 學 室 店 廠 所 會 社 系 處 行 院 館 馆.
constexpr char16_t kOrganisationEndings[] = u"会厂团园園團处学學室店廠所會社系處行院館馆";

// 责任 (or 責任) between 有限 and 公 at k, with one of its two characters
// misread, is written right; 1 when the two characters before 公 were found.
// Without this the ending rule below would write 公司 over 责任 and keep the
// old 公司 as well (有限公司公司).
bool RepairLiabilityWord(uint16_t* t, int k, int e) {
  const int k2 = NextCjk(t, k, e);
  const int k3 = k2 >= 0 ? NextCjk(t, k2, e) : -1;
  if (k3 < 0 || t[k3] != u'公') return false;
  const bool traditional = t[k] == u'責';
  if (t[k] != u'责' && !traditional && t[k2] != u'任') return false;
  if (!traditional) t[k] = u'责';
  t[k2] = u'任';
  return true;
}

// The Chinese company rules; may repair 有限公司 and 股份 in the text.
bool IsChineseCompany(uint16_t* t, int s, int e) {
  // e is the word's end; its last unit is a separator.
  const int tail = e - 5;  // "within the word's last five units"
  bool repaired = false;
  int youAt = -1;
  for (int i = s + 2; i < e && !repaired; ++i) {
    if (t[i] == u'有') {
      const int j = NextCjk(t, i, e);
      if (j < 0) continue;
      if (t[j] == u'限') {
        Blank(t, i + 1, j);
        int k = NextCjk(t, j, e);
        if (k >= 0 && t[k] != u'公' && RepairLiabilityWord(t, k, e)) {
          k = NextCjk(t, NextCjk(t, k, e), e);  // the 公 after 责任
        } else if (k >= 0 && (t[k] == u'公' || k >= tail)) {
          Blank(t, j + 1, k);
          t[k] = u'公';
        } else {
          k = -1;
        }
        if (k >= 0) {
          int m = k + 1;
          if (m < e - 1 && t[m] == ' ' && m + 1 < e - 1) ++m;
          if (m < e) t[m] = u'司';
        }
        repaired = true;
      } else if (t[j] == u'公' && j >= tail && j > i + 1) {
        t[i + 1] = u'限';
        Blank(t, i + 2, j);
        const int k = NextCjk(t, j, e);
        if (k >= 0) t[k] = u'司';
        repaired = true;
      } else {
        const int k = NextCjk(t, j, e);
        if (k >= 0 && t[k] == u'公' && k >= tail) {
          t[j] = u'限';
          Blank(t, j + 1, k);
          if (k + 1 < e) t[k + 1] = u'司';
          Blank(t, k + 2, e - 1);
          repaired = true;
        }
      }
      if (repaired) youAt = i;
    } else if (t[i] == u'公' && i >= tail) {
      const int j = NextCjk(t, i, e);
      if (j >= 0 && t[j] == u'司') {
        const int b1 = PrevCjk(t, i, s);
        const int b2 = b1 >= 0 ? PrevCjk(t, b1, s) : -1;
        if (b2 >= 0 && t[b2] == u'郁') {
          t[b2] = u'有';
          t[b1] = u'限';
        }
        return true;
      }
    }
  }
  if (repaired) {
    const int b1 = PrevCjk(t, youAt, s);
    const int b2 = b1 >= 0 ? PrevCjk(t, b1, s) : -1;
    if ((b2 >= 0 && t[b2] == u'股') || (b1 >= 0 && t[b1] == u'份')) {
      if (b2 >= 0) t[b2] = u'股';
      if (b1 >= 0) t[b1] = u'份';
    }
    return true;
  }
  const int last = PrevCjk(t, e, s);
  if (last < 0) return false;
  for (char16_t c : kOrganisationEndings) {
    if (c != 0 && t[last] == static_cast<uint16_t>(c)) return true;
  }
  const int before = PrevCjk(t, last, s);
  if (before >= 0 && t[before] == u'酒' && (t[last] == u'家' || t[last] == u'楼' || t[last] == u'樓')) return true;
  return false;
}

}  // namespace

/*
 * IsLatinOrganisationWord
 *   ctx          context
 *   start, end   block-text range
 * Returns 1 when a token is within half its length of an organisation word.
 */
int IsLatinOrganisationWord(const RecognizerContext* ctx, int start, int end) {
  LatinTokens tokens;
  SplitLatinTokens(ctx->blockText, start, end, &tokens);
  const FieldKeywords& k = ctx->fieldKeywords;
  for (int i = 0; i < tokens.count; ++i) {
    const int n = tokens.length[i];
    for (int e = 0; e < k.organisationWordCount; ++e) {
      const uint8_t* entry = k.organisationWords[e];
      const int m = static_cast<int>(strnlen(reinterpret_cast<const char*>(entry), kKeywordSlotBytes));
      EditDistanceResult ed{};
      EditDistance(tokens.bytes[i], n, entry, m, &ed);
      if (ed.distance < n / 2 && ed.distance < m / 2) return 1;
    }
  }
  return 0;
}

/*
 * IsCompanyWord
 *   ctx   context
 *   w     word index
 * Returns 1 when the word names a company.
 * Notes:
 *   1. Latin: Ltd or Inc in the second half of the word, or an organisation
 *      word (limited, university, ...).
 *   2. Chinese (four characters or more): 有限公司 in any of its usual
 *      misreadings, which are repaired in the block text (spaces for the
 *      noise between the characters), ...公司, or an ending such as 厂, 院,
 *      学, 酒家.
 */
int IsCompanyWord(RecognizerContext* ctx, int w) {
  const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
  if (!WordIsCjk(ctx, w)) {
    if (HoldsCompanySuffix(ctx, (s + e) / 2, e - 3)) return 1;
    return IsLatinOrganisationWord(ctx, s, e);
  }
  int cjk = 0;
  for (int p = s; p < e; ++p) {
    if (IsCjkUnit(ctx->blockText[p])) ++cjk;
  }
  if (cjk <= 3) return 0;
  return IsChineseCompany(ctx->blockText, s, e) ? 1 : 0;
}

/*
 * AddCompanySlotsOfLine
 *   ctx         context
 *   line        line index
 *   firstWord   its first word
 * Returns 1 when a company slot was written.
 * Notes:
 *   1. A company line often goes on with the address (…公司 XX路 8号): after
 *      the company, street words, house numbers and building words switch on
 *      the address mark, and the words from there are addresses (hint 11,
 *      their slots come later).
 *   2. A company cut at its bracket into two words side by side ("...(郑州"
 *      and ")股份有限公司") is joined again: the word before it goes first.
 */
namespace {

// The word that holds the start of company word w cut at its bracket
// ("永盛建筑工程(郑州" before ")股份有限公司"): w begins with a closing
// bracket, and an undecided Chinese word with an unclosed opening bracket
// ends just left of it on the same row. Returns its index or -1.
int BracketCutStart(const RecognizerContext* ctx, int w) {
  const uint16_t* t = ctx->blockText;
  int p = WordStart(ctx, w);
  const int e = WordEnd(ctx, w);
  while (p < e && t[p] <= 32) ++p;
  if (p >= e || (t[p] != ')' && t[p] != u'）')) return -1;
  const TextWord* right = BlockWord(ctx, w);
  if (right == nullptr) return -1;
  const int height = right->y1 - right->y0;
  for (int k = 0; k < BlockWordCount(ctx); ++k) {
    const TextWord* left = BlockWord(ctx, k);
    if (k == w || left == nullptr || WordHint(ctx, k) != kHintUndecided || !WordIsCjk(ctx, k)) continue;
    const int gap = right->x0 - left->x1;
    const int middle = (left->y0 + left->y1) / 2 - (right->y0 + right->y1) / 2;
    if (gap < 0 || gap > height || 2 * (middle < 0 ? -middle : middle) > height) continue;
    int open = 0;
    for (int q = WordStart(ctx, k); q < WordEnd(ctx, k); ++q) {
      if (t[q] == '(' || t[q] == u'（') open = 1;
      if (t[q] == ')' || t[q] == u'）') open = 0;
    }
    if (open) return k;
  }
  return -1;
}

}  // namespace

int AddCompanySlotsOfLine(RecognizerContext* ctx, int line, int firstWord) {
  RecognitionResult* r = ctx->result;
  const int wc = LineWords(ctx, line);
  const uint16_t* t = ctx->blockText;
  bool addressMark = false, lineHasCompany = false;
  int wrote = 0;
  for (int w = firstWord; w < firstWord + wc; ++w) {
    const int hint = WordHint(ctx, w);
    if (hint == kHintAddress) addressMark = true;
    if (hint != kHintUndecided) continue;
    const bool last = w == firstWord + wc - 1;
    const bool smallEnough = !last && WordSize(ctx, w) <= WordSize(ctx, w + 1) * 5 / 4;
    if (!(IsCompanyWord(ctx, w) || last || smallEnough)) continue;
    const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
    const bool cjk = WordIsCjk(ctx, w);
    if (lineHasCompany && !cjk && !(w > firstWord && WordIsCjk(ctx, w - 1))) {
      for (int p = s; p < e; ++p) {
        if (t[p] >= '2' && t[p] <= '9') addressMark = true;
      }
    }
    if (r->count > kResultSlots - 1) break;
    const int slot = r->count;
    CopyTextToSlot(ctx, s, e - 1, cjk, slot);
    const int before = cjk ? BracketCutStart(ctx, w) : -1;
    if (before >= 0) {
      int length = CopyTextToSlot(ctx, WordStart(ctx, before), WordEnd(ctx, before) - 1, true, slot);
      for (int p = s; p < e - 1; ++p) {
        if (t[p] > 32) AppendUnitToSlot(ctx, slot, &length, t[p], p);
      }
      r->text[slot][length] = 0;
      SetWordHint(ctx, before, kHintCompany);
    }
    if (cjk && lineHasCompany) {
      auto latinOrDigit = [](uint16_t c) { return c >= '0' && c <= 'z'; };
      for (int p = s + 1; p < e; ++p) {
        const uint16_t c = t[p];
        if (c == u'路' || c == u'楼' || c == u'樓') addressMark = true;
        if (c == u'号' || c == u'號' || c == u'栋' || c == u'室' || c == u'座' || c == u'弄') {
          if (latinOrDigit(t[p - 1]) || (t[p - 1] == ' ' && p - 2 >= 0 && latinOrDigit(t[p - 2]))) {
            addressMark = true;
          }
        }
        if (p + 1 < e && ((c == u'广' && t[p + 1] == u'场') || (c == u'大' && t[p + 1] == u'厦'))) addressMark = true;
      }
    }
    SetSlotRectFromWord(ctx, slot, w);
    if (before >= 0) {
      // The slot's box spans both parts, so the second reading sees the whole.
      const TextWord* a = BlockWord(ctx, before);
      const TextWord* b = BlockWord(ctx, w);
      const int x0 = a->x0 < b->x0 ? a->x0 : b->x0, y0 = a->y0 < b->y0 ? a->y0 : b->y0;
      const int x1 = a->x1 > b->x1 ? a->x1 : b->x1, y1 = a->y1 > b->y1 ? a->y1 : b->y1;
      r->rect[slot] = SlotRect{x0, y0, x1 - x0, y1 - y0};
    }
    if (addressMark) {
      SetWordHint(ctx, w, kHintAddress);
      ClearSlot(r, slot);
      continue;
    }
    SetWordHint(ctx, w, kHintCompany);
    r->FieldCode[slot] = kHintCompany;
    r->count = slot + 1;
    addressMark = false;
    lineHasCompany = true;
    wrote = 1;
  }
  return wrote;
}

int ClassifyCompanyLines(RecognizerContext* ctx) {
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  int noted[4];
  int count = 0;
  for (int l = 0; l < nl && count < 4; ++l) {
    const int first = FirstWordOfLine(ctx, l);
    if (first < 0 || WordHint(ctx, first) != kHintUndecided) continue;
    bool company = IsCompanyWord(ctx, first) != 0;
    if (!company && LineWords(ctx, l) >= 2 && WordHint(ctx, first + 1) == kHintUndecided) {
      company = IsCompanyWord(ctx, first + 1) != 0;
    }
    if (company) noted[count++] = l;
  }
  int wrote = 0;
  for (int i = 0; i < count; ++i) {
    if (AddCompanySlotsOfLine(ctx, noted[i], FirstWordOfLine(ctx, noted[i]))) wrote = 1;
  }
  return wrote;
}

/*
 * FindCompanyNearName
 *   ctx   context (curLine: the name word)
 * Notes:
 *   1. Without a company word, the company is the line after a name that
 *      heads the card, or a line right of and below the name's middle.
 */
void FindCompanyNearName(RecognizerContext* ctx) {
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  const int N = LineOfWord(ctx, ctx->lineTable.curLine);
  if (N < 0 || nl <= 0) return;
  auto hasUndecided = [&](int l) {
    const int f = FirstWordOfLine(ctx, l);
    for (int k = f; k < f + LineWords(ctx, l); ++k) {
      if (WordHint(ctx, k) == kHintUndecided) return true;
    }
    return false;
  };
  if (N == 0) {
    int l = nl >= 2 ? 1 : 0;
    if (!hasUndecided(l)) {
      if (nl < 3) return;
      l = 2;
      if (!hasUndecided(l)) return;
    }
    AddCompanySlotsOfLine(ctx, l, FirstWordOfLine(ctx, l));
    return;
  }
  const TextLine* nline = ctx->textLines[N];
  const int cx = (nline->x0 + nline->x1) / 2, cy = (nline->y0 + nline->y1) / 2;
  int lastResult = 0;
  for (int l = 0; l < nl; ++l) {
    if (l == N) continue;
    const TextLine* tl = ctx->textLines[l];
    if (tl->x1 > cx && tl->y1 > cy) lastResult = AddCompanySlotsOfLine(ctx, l, FirstWordOfLine(ctx, l));
  }
  if (lastResult) return;
  for (int l = 0; l < nl; ++l) {
    if (l == N) continue;
    if (ctx->textLines[l]->y1 > cy) AddCompanySlotsOfLine(ctx, l, FirstWordOfLine(ctx, l));
  }
}

}  // namespace engine
