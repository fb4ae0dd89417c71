// refine_fields.cpp: the second step of a recognition.
//
//   Step
//     RefineFields               split, re-read every slot, clean up
//     SetFieldLineReader         the line reader used by the step
//   Splitters
//     SplitSlotsAtGaps           Chinese slots with a wide gap
//     SplitLetterNotesFromNumbers  a note of small letters after a number
//     SplitJoinedPhoneNumbers    two phone numbers in one slot
//     LooksLikeTwoPhoneNumbers   digit counts of the two parts

#include "engine/fields/second_pass/refine_fields.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/classify/place_label_post_code.h"
#include "engine/fields/second_pass/address_district.h"
#include "engine/fields/second_pass/broken_mail_values.h"
#include "engine/fields/second_pass/address_label.h"
#include "engine/fields/second_pass/address_line_read_as_phone.h"
#include "engine/fields/second_pass/address_near_words.h"
#include "engine/fields/second_pass/address_u_letters.h"
#include "engine/fields/second_pass/address_number_blanks.h"
#include "engine/fields/second_pass/address_number_ones.h"
#include "engine/fields/second_pass/address_number_zeros.h"
#include "engine/fields/second_pass/address_unit_hash.h"
#include "engine/fields/second_pass/address_word_capitals.h"
#include "engine/fields/second_pass/address_country_words.h"
#include "engine/fields/second_pass/address_place_suffixes.h"
#include "engine/fields/second_pass/address_state_codes.h"
#include "engine/fields/second_pass/address_town_words.h"
#include "engine/fields/second_pass/address_doubled_stops.h"
#include "engine/fields/second_pass/address_number_hyphens.h"
#include "engine/fields/second_pass/address_plus_hyphens.h"
#include "engine/fields/second_pass/japanese_place_morae.h"
#include "engine/fields/second_pass/address_eight_letters.h"
#include "engine/fields/second_pass/address_slash_letters.h"
#include "engine/fields/second_pass/address_word_commas.h"
#include "engine/fields/second_pass/address_unit_numbers.h"
#include "engine/fields/second_pass/chinese_address_note.h"
#include "engine/fields/second_pass/chinese_titles.h"
#include "engine/fields/second_pass/city_area_codes.h"
#include "engine/fields/second_pass/company_brand_logo.h"
#include "engine/fields/second_pass/company_first_capital.h"
#include "engine/fields/second_pass/company_form_run_in.h"
#include "engine/fields/second_pass/company_host_glyphs.h"
#include "engine/fields/second_pass/company_name_ends.h"
#include "engine/fields/second_pass/company_name_parts.h"
#include "engine/fields/second_pass/company_name_line_reading.h"
#include "engine/fields/second_pass/company_name_repeat.h"
#include "engine/fields/second_pass/company_named_host.h"
#include "engine/fields/second_pass/company_unit_line.h"
#include "engine/fields/second_pass/country_code_capitals.h"
#include "engine/fields/classify/international_mobile.h"
#include "engine/fields/second_pass/second_landline_fax.h"
#include "engine/fields/second_pass/exchange_digits.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/host_country_codes.h"
#include "engine/fields/second_pass/labelled_number_notes.h"
#include "engine/fields/second_pass/latin_address_lines.h"
#include "engine/fields/second_pass/latin_address_note_reading.h"
#include "engine/fields/second_pass/latin_address_office.h"
#include "engine/fields/second_pass/latin_address_words.h"
#include "engine/fields/second_pass/latin_card_company.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_company_capital_i.h"
#include "engine/fields/second_pass/latin_company_form_case.h"
#include "engine/fields/second_pass/company_long_form_misread.h"
#include "engine/fields/second_pass/latin_company_lines.h"
#include "engine/fields/second_pass/latin_title_officer.h"
#include "engine/fields/second_pass/latin_company_marks.h"
#include "engine/fields/second_pass/latin_company_words.h"
#include "engine/fields/second_pass/english_name_refused.h"
#include "engine/fields/second_pass/latin_name.h"
#include "engine/fields/second_pass/latin_post_code.h"
#include "engine/fields/second_pass/latin_row_labels.h"
#include "engine/fields/second_pass/latin_name_case.h"
#include "engine/fields/second_pass/name_look_alikes.h"
#include "engine/fields/second_pass/english_name_look_alikes.h"
#include "engine/fields/second_pass/latin_name_elsewhere.h"
#include "engine/fields/second_pass/latin_name_first_choice.h"
#include "engine/fields/second_pass/latin_name_misplaced.h"
#include "engine/fields/second_pass/letter_spaced_name.h"
#include "engine/fields/second_pass/name_word_set_apart.h"
#include "engine/fields/second_pass/name_word_stray_marks.h"
#include "engine/fields/second_pass/ligature_words.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/latin_title_p_case.h"
#include "engine/fields/second_pass/latin_title_words.h"
#include "engine/fields/second_pass/title_pieces.h"
#include "engine/fields/second_pass/field_image.h"
#include "engine/fields/second_pass/reading_boxes.h"
#include "engine/fields/second_pass/rerecognize_line.h"
#include "engine/fields/second_pass/mail_address_text.h"
#include "engine/fields/second_pass/mail_host_near_company.h"
#include "engine/fields/second_pass/mail_co_run_in.h"
#include "engine/fields/second_pass/mail_host_whole_web.h"
#include "engine/fields/second_pass/mail_host_repairs.h"
#include "engine/fields/second_pass/mail_top_level_generic.h"
#include "engine/fields/second_pass/mail_note_reading.h"
#include "engine/fields/second_pass/mail_at_read_round.h"
#include "engine/fields/second_pass/mail_user_lookalike.h"
#include "engine/fields/second_pass/mail_user_near_name.h"
#include "engine/fields/second_pass/mail_user_role_word.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "engine/fields/second_pass/mail_web_split.h"
#include "engine/fields/second_pass/lost_plus_by_card.h"
#include "engine/fields/second_pass/mobile_hyphens.h"
#include "engine/fields/second_pass/number_digit_loss.h"
#include "engine/fields/second_pass/number_icon_cell.h"
#include "engine/fields/second_pass/number_icon_kind.h"
#include "engine/fields/second_pass/number_letter_note.h"
#include "engine/fields/second_pass/title_above_legal_form.h"
#include "engine/fields/second_pass/title_beside_name.h"
#include "engine/fields/second_pass/web_address_text.h"
#include "engine/fields/second_pass/web_around_mail_host.h"
#include "engine/fields/second_pass/web_host_from_mail.h"
#include "engine/fields/second_pass/web_host_note.h"
#include "engine/fields/second_pass/web_label_gap.h"
#include "engine/fields/second_pass/web_line_read_as_number.h"
#include "engine/fields/second_pass/web_note_around_mail_host.h"
#include "engine/fields/second_pass/web_note_reading.h"
#include "engine/fields/second_pass/web_stray_label.h"
#include "engine/fields/second_pass/web_value_start.h"
#include "engine/fields/second_pass/word_inner_stops.h"
#include "engine/fields/second_pass/zero_in_latin_words.h"

namespace engine {

namespace {

// Largest crop read again: the largest page the work buffer holds.
constexpr int64_t kMaxCropPixels = kWorkBufferBytes - kFullPageOffset;

FieldLineReader gLineReader = RerecognizeLine;

int SlotLength(const RecognitionResult* r, int s) {
  int n = 0;
  while (n < kSlotTextMax && r->text[s][n] != 0) ++n;
  return n;
}

// A line read in the first pass as confident Latin words ("NORIHIKO KIMURA"):
// letters only, apart from spaces and a '.', '-' or '\'' inside a word, at
// least two words of two or more letters, no letter below 50 and a mean of 80
// or more. Such a line is a name or a note even when the second pass refuses
// it for want of listed words, and is kept rather than lost.
bool IsConfidentLatinReading(const RecognitionResult* r, int s) {
  const int length = SlotLength(r, s);
  int letters = 0, words = 0, wordLetters = 0, sum = 0;
  for (int k = 0; k <= length; ++k) {
    const uint16_t c = k < length ? r->text[s][k] : ' ';
    if (IsLatinLetter(c)) {
      const int confidence = r->charInfo[s][k];
      if (confidence < 50) return false;
      sum += confidence;
      ++letters;
      ++wordLetters;
    } else if (c == ' ') {
      if (wordLetters == 1) return false;
      if (wordLetters > 1) ++words;
      wordLetters = 0;
    } else if ((c == '.' || c == '-' || c == '\'') && wordLetters > 0) {
      continue;
    } else {
      return false;
    }
  }
  return words >= 2 && letters >= 6 && sum >= 80 * letters;
}

// Whether a slot holds two Chinese characters or more: a Chinese card, its
// numbers written by the mainland's plan.
bool HoldsChineseText(const RecognitionResult* r) {
  for (int s = 0; s < r->count; ++s) {
    int cjk = 0;
    for (int k = 0; k < kSlotTextMax && r->text[s][k] != 0; ++k) cjk += IsCjk(r->text[s][k]) ? 1 : 0;
    if (cjk >= 2) return true;
  }
  return false;
}

// Whether the card's print is mostly Latin: letters outnumber Chinese
// characters four to one. A few Chinese characters on such a card are
// small Latin print misread, and its numbers are not the mainland's.
bool MostlyLatinPrint(const RecognitionResult* r) {
  int latin = 0, cjk = 0;
  for (int s = 0; s < r->count; ++s) {
    for (int k = 0; k < kSlotTextMax && r->text[s][k] != 0; ++k) {
      latin += IsLatinLetter(r->text[s][k]) ? 1 : 0;
      cjk += IsCjk(r->text[s][k]) ? 1 : 0;
    }
  }
  return latin > 4 * cjk;
}

// Splits slot s after unit k into a new slot at index count. Returns 1, or 0
// when all 28 slots are in use or k is not inside the text.
int SplitSlotAfter(RecognitionResult* r, int s, int k) {
  if (r->count >= kResultSlots || r->count < 0) return 0;
  const int length = SlotLength(r, s);
  if (k < 0 || k >= length - 1) return 0;
  const int n = r->count;
  const int moved = length - (k + 1);
  std::memset(r->text[n], 0, sizeof r->text[n]);
  std::memset(r->charInfo[n], 0, sizeof r->charInfo[n]);
  std::memset(r->charRect[n], 0, sizeof r->charRect[n]);
  std::memcpy(r->text[n], r->text[s] + k + 1, sizeof(uint16_t) * moved);
  std::memcpy(r->charInfo[n], r->charInfo[s] + k + 1, static_cast<size_t>(moved));
  std::memcpy(r->charRect[n], r->charRect[s] + k + 1, sizeof(SlotRect) * moved);
  r->text[n][moved] = 0;
  r->FieldCode[n] = r->FieldCode[s];
  r->numberLabel[n] = kNoNumberLabel;
  r->rect[n] = r->rect[s];
  for (int i = k + 1; i < length; ++i) {
    r->text[s][i] = 0;
    r->charInfo[s][i] = 0;
    r->charRect[s][i] = SlotRect{};
  }
  const int64_t oldWidth = r->rect[s].w > 0 ? r->rect[s].w : 0;
  const int64_t e = static_cast<int64_t>(r->charRect[s][k].x) + r->charRect[s][k].w;
  int64_t keptWidth = e - r->rect[s].x;
  if (keptWidth < 0) keptWidth = 0;
  if (keptWidth > oldWidth) keptWidth = oldWidth;
  r->rect[s].w = static_cast<int32_t>(keptWidth);
  // The new slot starts one column right of the split character's end.
  int64_t newX = e + 1;
  if (newX > INT32_MAX) newX = INT32_MAX;
  if (newX < INT32_MIN) newX = INT32_MIN;
  r->rect[n].x = static_cast<int32_t>(newX);
  r->rect[n].w = static_cast<int32_t>(oldWidth - keptWidth);
  r->count = n + 1;
  return 1;
}

// Index of the first unit after k that is not a space, or -1.
int NextNonSpace(const RecognitionResult* r, int s, int k, int length) {
  for (int j = k + 1; j < length; ++j) {
    if (r->text[s][j] != ' ') return j;
  }
  return -1;
}

// An address slot whose text holds Chinese characters but is mostly not
// Chinese: a Chinese address the first step cut into letter cells.
bool IsMostlyLatinAddress(const RecognitionResult* r, int s) {
  if (r->FieldCode[s] != kHintAddress) return false;
  const int length = SlotLength(r, s);
  int cjk = 0;
  for (int i = 0; i < length; ++i) cjk += r->text[s][i] >= kFirstCjk ? 1 : 0;
  return cjk > 0 && 3 * cjk <= length;
}

int FindGapSplit(const RecognitionResult* r, int s) {
  const int length = SlotLength(r, s);
  int cjk = 0;
  int64_t widthSum = 0;
  for (int i = 0; i < length; ++i) {
    if (r->text[s][i] >= kFirstCjk) {
      ++cjk;
      widthSum += r->charRect[s][i].w;
    }
  }
  if (cjk == 0) return -1;
  const double e = static_cast<double>(widthSum) / cjk;
  const int code = r->FieldCode[s];
  const double height = r->rect[s].h;
  // note 3: Chinese pieces of a Latin reading tell no run of another field
  const bool piecesOfLatin = IsMostlyLatinAddress(r, s);
  for (int k = 1; k < length; ++k) {
    const uint16_t c = r->text[s][k];
    if (c == ' ') continue;
    const int j = NextNonSpace(r, s, k, length);
    if (j < 0) break;
    const SlotRect& cb = r->charRect[s][k];
    const SlotRect& wb = r->charRect[s][j];
    if (wb.x <= 0) continue;
    const uint16_t w = r->text[s][j];
    const double g = static_cast<double>(wb.x) - (static_cast<double>(cb.x) + cb.w);
    const bool cjkThenOther = c >= kFirstCjk && w < kFirstCjk && !piecesOfLatin;
    if (g >= e && k >= length - 5 && code == kHintAddress) return k;
    if (g + 1 > 1.2 * height && code != kHintName && length >= 11 && cjkThenOther) return k;
    if (g >= e / 3 && length >= 11 && cjkThenOther && r->text[s][k + 1] == ' ') return k;
  }
  return -1;
}

int CountDigits(const RecognitionResult* r, int s, int length) {
  int n = 0;
  for (int i = 0; i < length; ++i) n += IsDigit(r->text[s][i]) ? 1 : 0;
  return n;
}

bool StartsWithCountryPrefix(const uint16_t* t) {
  return (t[0] == '+' && t[1] == '8') || (t[0] == '8' && t[1] == '6') || (t[0] == '0' && t[1] == '0');
}

// The last digit before a '+' that follows seven or more digits and is
// followed by seven or more ("+81-6-6244-0371 FAX +81-6-6244-0372"): a second
// number written in international form begins at that '+'. Returns -1 when
// there is none.
int SecondInternationalSplit(const uint16_t* t, int length) {
  int digits = 0, lastDigit = -1;
  for (int k = 0; k < length; ++k) {
    if (IsDigit(t[k])) {
      ++digits;
      lastDigit = k;
      continue;
    }
    if (t[k] != '+' || digits < 7) continue;
    int after = 0;
    for (int j = k + 1; j < length; ++j) after += IsDigit(t[j]) ? 1 : 0;
    return after >= 7 ? lastDigit : -1;
  }
  return -1;
}

// Splits slot s before a second international number (see
// SecondInternationalSplit); the new slot starts at its '+', what was read of
// the label between going with neither. Returns 1 when split.
int SplitBeforeSecondInternational(RecognitionResult* r, int s) {
  const int length = SlotLength(r, s);
  const int k = SecondInternationalSplit(r->text[s], length);
  if (k < 0) return 0;
  int plus = k + 1;
  while (plus < length && r->text[s][plus] != '+') ++plus;
  // The first step writes 'p' for the X of a "Fax" label (and the P of an
  // extension mark, which never stands before a '+').
  bool faxLabel = false;
  for (int j = k + 1; j < plus; ++j) faxLabel = faxLabel || r->text[s][j] == 'p';
  if (SplitSlotAfter(r, s, plus - 1) == 0) return 0;
  const int n = r->count - 1;
  // The new slot holds units plus .. length - 1 of the old one.
  if (r->charRect[n][0].w > 0) {
    const int64_t end = static_cast<int64_t>(r->rect[n].x) + r->rect[n].w;
    r->rect[n].x = r->charRect[n][0].x;
    r->rect[n].w = static_cast<int32_t>(end > r->rect[n].x ? end - r->rect[n].x : 0);
  }
  // The first slot ends at its last digit.
  for (int j = k + 1; j < plus; ++j) {
    r->text[s][j] = 0;
    r->charInfo[s][j] = 0;
    r->charRect[s][j] = SlotRect{};
  }
  const int64_t kept = static_cast<int64_t>(r->charRect[s][k].x) + r->charRect[s][k].w - r->rect[s].x;
  if (kept > 0 && kept < r->rect[s].w) r->rect[s].w = static_cast<int32_t>(kept);
  if (faxLabel) r->FieldCode[n] = kHintFax;
  return 1;
}

int FindPhoneSplit(const RecognitionResult* r, int s) {
  const int length = SlotLength(r, s);
  const uint16_t* t = r->text[s];
  int digits = 0;
  int64_t widthSum = 0;
  for (int i = 0; i < length; ++i) {
    if (IsDigit(t[i])) {
      ++digits;
      widthSum += r->charRect[s][i].w;
    }
  }
  if (digits == 0) return -1;
  const double W = static_cast<double>(widthSum) / digits;
  const int K = length;
  int positions[5];
  int recorded = 0;
  for (int l = 0; l < length && recorded < 5; ++l) {
    if (!IsDigit(t[l])) continue;
    int m = l + 1;
    while (m < length && !IsDigit(t[m]) && t[m] != 'p') ++m;
    if (m >= length || !IsDigit(t[m])) continue;
    const SlotRect& here = r->charRect[s][l];
    const SlotRect& next = r->charRect[s][m];
    if (next.x <= 0) continue;
    const bool nonDigitBetween = m > l + 1;
    const double g = static_cast<double>(next.x) + 1 - (static_cast<double>(here.x) + here.w);
    int p = 0;
    int q = 0;
    const int looks = LooksLikeTwoPhoneNumbers(t, l, &p, &q);
    bool split = false;
    if (g > 1.5 * W) {
      split = looks || (p > 5 && q > 5 && nonDigitBetween);
    } else if (K / 3 < l && l < 2 * K / 3 && g > 0.9 * W) {
      split = (q == 16 && p > 7) ? g < 1.2 * W : looks != 0;
    } else {
      const int tail = length - m;
      split = nonDigitBetween && g > 0.7 * W && l > 7 && tail >= 7 && tail <= 11 && looks;
    }
    if (split) positions[recorded++] = l;
  }
  if (recorded > 0) return positions[0];
  if (digits == 23 && length > 11 && t[11] == '1') return 10;
  return -1;
}

// Slot s takes the reading of n units in output, each unit in the box of the
// first-pass units of line it was read from (PlaceReadingOnBoxes).
void StoreReading(RecognitionResult* r, int s, const uint16_t* output, int n, const FieldLine* line) {
  if (n < 0) n = 0;
  if (n > kSlotTextMax) n = kSlotTextMax;
  int firstLength = 0;
  while (firstLength < kLineTextUnits && line->text[firstLength] != 0) ++firstLength;
  int32_t placed[kSlotTextMax][4] = {};
  PlaceReadingOnBoxes(line->text, line->boxes, firstLength, output, n, placed);
  const SlotRect rect = r->rect[s];
  for (int j = 0; j < n; ++j) {
    r->text[s][j] = output[j];
    r->charRect[s][j] = SlotRect{placed[j][0] + rect.x, placed[j][1] + rect.y, placed[j][2], placed[j][3]};
  }
  for (int j = n; j < kSlotTextUnits; ++j) r->text[s][j] = 0;
  r->FieldCode[s] = line->FieldCode;
}

// Gives line the pixels of slot s up to the slot's end, held in *wide, when
// its boxes end short of it; a line that reaches the end, or whose slot's
// crop would not fit the work buffer, is left as it is.
void CropToSlotEnd(FieldLine* line, std::vector<uint8_t>* wide, const RecognitionResult* r, int s) {
  const int64_t cols = r->rect[s].w;
  if (cols <= line->cols || static_cast<int64_t>(line->rows) * cols > kMaxCropPixels) return;
  wide->assign(static_cast<size_t>(line->rows) * static_cast<size_t>(cols), 255);
  CropFieldImage(wide->data(), line->rows, static_cast<int>(cols), r, s);
  line->pixels = wide->data();
  line->cols = static_cast<int>(cols);
}

// A line kept for a second reading (a note, a company): its slot, its line
// and crop.
struct NoteLine {
  int slot;
  FieldLine line;
  std::vector<uint8_t> crop;
};

// With no e-mail address read on the card, the first note that reads as one
// when read as an e-mail line becomes it.
void ReadMailNotes(RecognitionResult* r, std::vector<NoteLine>& notes, const ModelArena* models) {
  for (int i = 0; i < r->count; ++i) {
    if (r->FieldCode[i] == kHintMail && r->text[i][0] != 0) return;
  }
  std::vector<uint16_t> output(kSlotTextUnits, 0);
  for (NoteLine& note : notes) {
    note.line.pixels = note.crop.data();
    int n = 0;
    if (ReadNoteAsMail(&note.line, output.data(), &n, models, gLineReader) != 1) continue;
    StoreReading(r, note.slot, output.data(), n, &note.line);
    return;
  }
}

// A Chinese company line whose name a host of the card, as read at last,
// spells but for one character (HostSpellsCompanyOneOff) is read again with
// the hosts (FitCompanyToHostSpelling); the new reading is taken when it
// differs from the old in that character alone.
void ReadCompanyByHosts(RecognitionResult* r, std::vector<NoteLine>& companies, const ModelArena* models) {
  CardWords words{};
  CardWordsOf(r, &words);
  CardHostLabelsOf(r, &words);
  std::vector<uint16_t> output(kSlotTextUnits, 0);
  for (NoteLine& company : companies) {
    const int length = SlotLength(r, company.slot);
    if (r->FieldCode[company.slot] != kHintCompany ||
        !HostSpellsCompanyOneOff(r->text[company.slot], length, &words)) {
      continue;
    }
    company.line.pixels = company.crop.data();
    company.line.cardWords = &words;
    int n = 0;
    if (gLineReader(&company.line, output.data(), &n, models) < 1 || n != length ||
        company.line.FieldCode != kHintCompany) {
      continue;
    }
    const int differ = static_cast<int>(
        std::inner_product(output.begin(), output.begin() + n, r->text[company.slot], 0, std::plus<>(),
                           std::not_equal_to<>()));
    if (differ == 1) StoreReading(r, company.slot, output.data(), n, &company.line);
  }
}

}  // namespace

void SetFieldLineReader(FieldLineReader reader) {
  gLineReader = reader != nullptr ? reader : RerecognizeLine;
}

/*
 * LooksLikeTwoPhoneNumbers
 *   text:  a zero-terminated slot text
 *   k:     the last unit of the first part
 *   p, q:  receive the digit counts of the two parts
 * Return: 1 when the parts read as two numbers, else 0.
 * Notes:
 *   1. A country prefix ("+86", "86", "00") adds two digits that are not
 *      part of the subscriber number; they are not counted.
 */
int LooksLikeTwoPhoneNumbers(const uint16_t* text, int k, int* p, int* q) {
  int first = 0;
  int second = 0;
  if (text != nullptr && k >= 0) {
    int i = 0;
    for (; i <= k && text[i] != 0; ++i) first += IsDigit(text[i]) ? 1 : 0;
    if (i > 1 && StartsWithCountryPrefix(text)) first -= 2;
    if (i == k + 1 && text[i] != 0) {
      const uint16_t* tail = text + i;
      for (int j = 0; tail[j] != 0; ++j) second += IsDigit(tail[j]) ? 1 : 0;
      if (tail[1] != 0 && StartsWithCountryPrefix(tail)) second -= 2;
    }
  }
  if (p != nullptr) *p = first;
  if (q != nullptr) *q = second;
  return (first + second > 14 && first > 6 && second >= 7 && second <= 11) ? 1 : 0;
}

/*
 * SplitSlotsAtGaps
 *   result:  the result record
 * Notes:
 *   1. e is the mean width of the slot's Chinese characters. A gap of at
 *      least e near the end of an address (its last 4 units) is a separate
 *      tail such as a room or post code; a gap wider than the line is high,
 *      or a third of e followed by a space, between a Chinese and a Latin run
 *      of a long slot separates two fields printed on one line.
 *   2. A unit following the split keeps its box; the new slot starts one
 *      column right of the split character's end.
 *   3. An address slot whose text is mostly not Chinese is no Chinese run
 *      beside a Latin one: the first step cut a Chinese address (of a bold
 *      Song face, or behind "Add:") into letter cells and read a few as
 *      Chinese; it is read again whole (RerecognizeLine, note 8).
 */
void SplitSlotsAtGaps(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int s = 0; s < result->count && s < kResultSlots; ++s) {
    const int k = FindGapSplit(result, s);
    if (k >= 1) SplitSlotAfter(result, s, k);
  }
}

/*
 * SplitJoinedPhoneNumbers
 *   result:  the result record
 * Notes:
 *   1. W is the mean digit width. A gap wider than 1.5 W splits when the two
 *      parts count as two numbers; narrower gaps only in the middle third or
 *      before a mobile-length tail behind a separator. At most five places
 *      are recorded; the first is used.
 *   2. A run of exactly 23 digits with a '1' at index 11 (an 11-digit number
 *      followed by a mobile number) is split after index 10 when no gap
 *      told where.
 *   3. Before either, a '+' after seven or more digits, with seven or more
 *      after it, starts a second number in international form ("TEL
 *      +81-6-6244-0371 FAX +81-6-6244-0372"): the slot is split there, the
 *      label read between the two dropped so the second is read again from
 *      its '+' on; a 'p' among that label (the first step's reading of the X
 *      of "Fax") makes the second number a fax.
 */
void SplitJoinedPhoneNumbers(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int s = 0; s < result->count && s < kResultSlots; ++s) {
    if (!IsNumberField(result->FieldCode[s])) continue;
    const int length = SlotLength(result, s);
    if (CountDigits(result, s, length) <= 14) continue;
    if (SplitBeforeSecondInternational(result, s) != 0) continue;
    const int k = FindPhoneSplit(result, s);
    if (k >= 0) SplitSlotAfter(result, s, k);
  }
}

/*
 * SplitLetterNotesFromNumbers
 *   result:  the result record
 * Notes:
 *   1. A note of small letters after a number on its line (LetterNoteStart)
 *      goes to a note slot of its own, so the number is read alone and the
 *      note among the letters; the blanks and hyphens before it go with it.
 */
void SplitLetterNotesFromNumbers(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count;
  for (int s = 0; s < count && s < kResultSlots; ++s) {
    const int start = LetterNoteStart(result, s);
    int end = start - 1;
    while (end >= 0 && (result->text[s][end] == ' ' || result->text[s][end] == '-')) --end;
    if (end < 0 || SplitSlotAfter(result, s, end) == 0) continue;
    result->FieldCode[result->count - 1] = kNoteFieldCode;
  }
}

/*
 * RefineFields
 *   result:  the result record of a successful first step
 *   models:  the language-model holder for the line reader
 * Return: 1; -7 no slot left with text (slot 0, slots 3 on); -5 missing result.
 * Notes:
 *   1. Slots 1 and 2 (family and given name) are parts of slot 0 and are not
 *      read again.
 *   2. A rejected reading empties its slot, except a line of confident Latin
 *      words from the first step (IsConfidentLatinReading): a name or other
 *      text the word lists lack, kept as a note; so is a line holding the
 *      Chinese name's surname in pinyin (SpellsChineseSurname), the English
 *      name beside it. An undecided one keeps the first
 *      step's text, unless half the slots or more are undecided: then the
 *      reader had nothing to go on and the first step's texts all stand.
 *   3. A lone 'e' standing apart before an e-mail address is the end of a
 *      label ("E-mail", "e") and becomes a space.
 *   4. A slot without height or characters, or with boxes spreading wider
 *      than any page, has no image to read; it keeps its text.
 *   5. With no e-mail address read on the card, notes are read once more as
 *      e-mail lines (ReadMailNotes): those whose reading ends in a host
 *      name, and those whose reading was refused. An e-mail line of small
 *      serif or blurred print whose label the first step missed is typed as
 *      a note; read with a note's rules its '@' and marks make no words and
 *      the reading is refused, while read as an e-mail line it may spell an
 *      address (ReadNoteAsMail keeps only a reading that does).
 *   6. On a Chinese card a number's clean first reading stands when the
 *      second reading of the same field loses digits of it
 *      (SecondReadingLosesDigits); other countries' numbers have other
 *      lengths. On any card an international number's clean first reading
 *      holding the area code's brackets stands when the second reading
 *      turned a bracket into a 1 or dropped a digit beside it
 *      (SecondReadingMissesBrackets). A phone number's clean first reading
 *      with as many digits as its country's plan asks stands when the
 *      second reading has a digit too many or too few for it
 *      (SecondReadingBreaksNumberShape; a domestic number's plan only on a
 *      card of mostly Latin print, MostlyLatinPrint).
 *   7. A line is cropped to its last box's end, but a Chinese address the
 *      first step cut into letter cells (IsMostlyLatinAddress) to its slot's
 *      end: the cells may stop inside its last glyph (a 室 read as a digit
 *      over its left half, the rest dropped).
 *   8. A Latin address whose reading the word lists refused (a card's
 *      street and place names are seldom in them) is read as a note
 *      (ReadLatinAddressAsNote); a reading holding a number among words
 *      stands as the address.
 *   9. A Latin address or note opening with a house number whose readings
 *      are all refused keeps its first-pass text (KeepRefusedStreetNumberLine),
 *      as does an address of a place and post code read as a labelled number
 *      (KeepRefusedPlacePostCodeLine), its colon gone; a reading of that
 *      line as another kind of field than an address or a note ("Sin@..."
 *      as an e-mail) counts as refused. So does any refused address line
 *      with an address's shape, a digit among words or a closing country
 *      (KeepRefusedAddressContinuation: a building's floor, a city and its
 *      country), and such a note set just above or below an address: the
 *      join then has the line, its letters left for later repairs.
 *  10. A Chinese company line may be read before the e-mail and web lines that
 *      may spell it; once they are read, one whose name a host spells but
 *      for one character is read again with the hosts (ReadCompanyByHosts).
 *  11. A Latin title whose reading was refused keeps its first-pass text when
 *      that spells title words a few letters off (WriteSqueezedLatinTitle),
 *      written as those words: the first pass may read a title in small
 *      print better than the second ("Assisao Mana#er").
 *  12. On a card without a title, a refused line right beside the name and
 *      smaller than it (InTitlePlace) is read again as a title
 *      (ReadLineAsTitle); a reading that is a job title stands as the title,
 *      and failing one, its first-pass text when that spells title words a
 *      few letters off, as in note 11 ("Palrner" typed as the company).
 *      Read so, the line reaches its slot's end (CropToSlotEnd): the first
 *      pass may leave the title's last letter out of its boxes (the t of
 *      "Analyst" close after its s). A note read there is read again so too
 *      when the only title names a unit of the company (TitleNamesCompanyUnit): an
 *      office's heading the first pass took for the title ("Tokyo Office"),
 *      the title beside the name read as a note; PreferLatinTitle then drops
 *      the heading.
 *  13. A refused line set just above a company's legal form line ("Co.,
 *      Ltd.": StandsAboveLegalFormLine) is read again as a note
 *      (ReadLineAsCompanyName); a reading that is the words of a name stays
 *      a note, which JoinLatinCompanyLines joins in front of the form.
 *  14. A refused Latin title line is read again as a note
 *      (ReadTitleLineAsCompany); a reading that ends in a company word stays
 *      a note, which PreferLatinCompany takes for the company.
 *  15. A number line whose reading holds more digits than any telephone
 *      number (HoldsTooManyDigitsForPhone) is read again as a web line
 *      (ReadNoteAsWeb), throughout as one, and that reading stands when it
 *      spells a web address: a "Website:" line of small print whose letters
 *      the first step took for digits was typed as a telephone number.
 *  16. A refused Latin line (a note, or a title, company or address beside
 *      the name) whose first reading, its stray marks passed over, is two
 *      words matching the Chinese name's pinyin (FirstReadingAsPinyinName)
 *      stands as that English name, a note AddEnglishNameOfChineseName
 *      takes: the second reading of small Latin print may come out worse
 *      than the first and be refused ("Dt) Hanguo" read again "Dx) Banguo").
 *  17. A refused company or note whose first reading is nothing but a
 *      company's legal form ("UMITED", "Co., Ltd.") stays as first read: it
 *      is the second line of a company name, which JoinLatinCompanyLines
 *      joins to the line above it and whose form is written after.
 */
int RefineFields(RecognitionResult* result, const ModelArena* models) {
  if (result == nullptr) return -5;
  if (result->count < 0) result->count = 0;
  if (result->count > kResultSlots) result->count = kResultSlots;
  TakePersonLineAsFirstName(result);  // before the reading: the name's line is read as the name
  TypeAddressLinesReadAsPhones(result);  // before the reading: read as a note
  SplitSlotsAtGaps(result);
  SplitLetterNotesFromNumbers(result);
  SplitJoinedPhoneNumbers(result);
  CopyWebAfterMail(result);
  JoinTitlePiecesOnOneRow(result);  // before the reading: a title cut in pieces is read whole

  std::vector<uint16_t> output(kSlotTextUnits, 0);
  std::vector<uint8_t> crop;
  FieldLine* line = new FieldLine;
  bool failed[kResultSlots] = {};
  int failedCount = 0;
  const int total = result->count;
  std::vector<NoteLine> mailNotes;  // notes that may be an e-mail line
  std::vector<NoteLine> companies;  // Chinese company lines, to read again with the hosts
  const bool chineseCard = HoldsChineseText(result);
  const bool latinPrint = MostlyLatinPrint(result);  // a domestic number's plan is judged (note 6)
  bool webTyped = false;  // a slot the first step typed as the web address
  for (int i = 0; i < result->count; ++i) webTyped = webTyped || result->FieldCode[i] == kHintWeb;
  CardWords words{};  // the name and company as read so far, for the addresses
  for (int i = 0; i < result->count; ++i) {
    RecognitionProgress = 70 + 30 * i / (total > 0 ? total : 1);
    std::memset(line, 0, sizeof *line);
    line->FieldCode = static_cast<int8_t>(result->FieldCode[i]);
    line->firstStepCode = line->FieldCode;
    line->latinCard = latinPrint ? 1 : 0;
    CardWordsOf(result, &words);
    CardNumbersOf(result, i, &words);
    line->cardWords = &words;
    const int length = SlotLength(result, i);
    if (length == 0) continue;
    const SlotRect rect = result->rect[i];
    int64_t width = 0;
    bool boxesFit = true;
    for (int j = 0; j < length; ++j) {
      const SlotRect& c = result->charRect[i][j];
      int64_t x = static_cast<int64_t>(c.x) - rect.x;
      if (j == 0 && result->text[i][0] >= kFirstCjk && 2 * x < c.h) x = 0;
      const int64_t y = static_cast<int64_t>(c.y) - rect.y;
      if (x < -kMaxCropPixels || x > kMaxCropPixels || y < -kMaxCropPixels || y > kMaxCropPixels) boxesFit = false;
      line->text[j] = result->text[i][j];
      line->scores[j] = result->charInfo[i][j];
      line->boxes[j][0] = static_cast<int32_t>(boxesFit ? x : 0);
      line->boxes[j][1] = static_cast<int32_t>(boxesFit ? y : 0);
      line->boxes[j][2] = c.w;
      line->boxes[j][3] = c.h;
      if (x + c.w > width) width = x + c.w;
    }
    line->text[length] = 0;
    width += 1;
    // note 6
    if (IsMostlyLatinAddress(result, i)) width = std::max<int64_t>(width, rect.w);
    if (i == 1 || i == 2) continue;
    const int64_t rows = rect.h;
    if (!boxesFit || rows <= 0 || width <= 1 || rows * width > kMaxCropPixels) continue;
    const int cols = static_cast<int>(width);
    crop.assign(static_cast<size_t>(rows) * cols, 255);
    CropFieldImage(crop.data(), static_cast<int>(rows), cols, result, i);
    line->pixels = crop.data();
    line->rows = static_cast<int>(rows);
    line->cols = cols;

    int64_t gap = 0;
    int64_t firstWidth = 0;
    if (length >= 2) {
      const SlotRect& c0 = result->charRect[i][0];
      gap = static_cast<int64_t>(result->charRect[i][1].x) - c0.x - c0.w;
      firstWidth = c0.w;
    }
    int n = 0;
    // a note's line as the reader gets it, for a reading as an e-mail line
    const std::unique_ptr<FieldLine> noteLine =
        line->FieldCode == kNoteFieldCode ? std::make_unique<FieldLine>(*line) : nullptr;
    if (chineseCard && line->FieldCode == kHintCompany) companies.push_back({i, *line, crop});
    // a number's line as the reader gets it, for a reading as a web line (note 15)
    const std::unique_ptr<FieldLine> numberLine =
        IsNumberField(line->FieldCode) ? std::make_unique<FieldLine>(*line) : nullptr;
    // A note that may hold the web address, or a company line opening with a
    // web label, is read as a web line first.
    const bool webLabelled = line->FieldCode == kHintCompany && OpensWithWebLabel(line->text);
    const bool webNote = !webTyped && (line->FieldCode == kNoteFieldCode || webLabelled) &&
                         MayHoldWebAddress(line->text, length);
    int r = webNote && ReadNoteAsWeb(line, output.data(), &n, models, gLineReader) == 1
                ? 1
                : gLineReader(line, output.data(), &n, models);
    // a web line the first step read among the digits, its reading too long for a telephone number (note 15)
    if (r == 1 && numberLine && IsNumberField(line->FieldCode) && HoldsTooManyDigitsForPhone(output.data(), n)) {
      std::vector<uint16_t> webText(kSlotTextUnits, 0);
      int webLength = 0;
      numberLine->firstStepCode = kHintWeb;  // read as a web line throughout: a stray '@' read on the way does not make it a mail line
      if (ReadNoteAsWeb(numberLine.get(), webText.data(), &webLength, models, gLineReader) == 1) {
        *line = *numberLine;
        output = webText;
        n = webLength;
      }
    }
    // a Latin address the word lists refused (note 8)
    if (r < 0 && ReadLatinAddressAsNote(line, output.data(), &n, models, gLineReader) == 1) r = 1;
    // a place and post code line the first step made the address, read as another kind, is refused (note 9)
    if (r == 1 && line->firstStepCode == kHintAddress && line->FieldCode != kHintAddress &&
        line->FieldCode != kNoteFieldCode && ReadsAsPlaceBeforePostCode(result->text[i], length)) {
      r = -1;
    }
    // a Latin line beside the name on a card without a title, read as the title (note 12)
    const bool titlePlace = !IsNumberField(result->FieldCode[i]) && result->FieldCode[i] != kHintTitle;
    const bool besideName = r <= 0 && titlePlace && InTitlePlace(result, i);
    std::vector<uint8_t> titleCrop;  // the line to its slot's end, for a reading as the title
    if (besideName) CropToSlotEnd(line, &titleCrop, result, i);
    if (besideName && ReadLineAsTitle(line, output.data(), &n, models, gLineReader) == 1) r = 1;
    // a note read there, on a card whose only title names an office, read as the title if it reads as one (note 12)
    if (r == 1 && titlePlace && result->FieldCode[i] == kNoteFieldCode && line->FieldCode == kNoteFieldCode &&
        TitleNamesCompanyUnit(result) && InTitlePlace(result, i)) {
      const FieldLine asNote = *line;
      const std::vector<uint16_t> noteText = output;
      const int noteLength = n;
      CropToSlotEnd(line, &titleCrop, result, i);
      if (ReadLineAsTitle(line, output.data(), &n, models, gLineReader) != 1) {
        *line = asNote;
        output = noteText;
        n = noteLength;
      }
    }
    // a refused line set just above a company's legal form, read as the company's first line (note 13)
    if (r < 0 && !IsNumberField(result->FieldCode[i]) && StandsAboveLegalFormLine(result, i) &&
        ReadLineAsCompanyName(line, output.data(), &n, models, gLineReader) == 1) {
      r = 1;
    }
    // a refused title line that reads as a company's name (note 14)
    if (r < 0 && result->FieldCode[i] == kHintTitle &&
        ReadTitleLineAsCompany(line, output.data(), &n, models, gLineReader) == 1) {
      r = 1;
    }
    // a refused line whose first reading spells the Chinese name's pinyin, word by word (note 16)
    const int code = result->FieldCode[i];
    if (r < 0 && i != 0 &&
        (code == kNoteFieldCode || code == kHintTitle || code == kHintCompany || code == kHintAddress) &&
        FirstReadingAsPinyinName(result->text[i], length, words.name, output.data(), &n)) {
      line->FieldCode = kNoteFieldCode;
      r = 1;
    }
    if (r <= 0 && (code == kHintCompany || code == kNoteFieldCode) && ReadsAsLegalFormOnly(result->text[i], length)) {
      // a company's legal form line, refused alone, kept as first read for the line above it (note 17)
      for (int j = length - 1; j >= 0 && result->text[i][j] == ' '; --j) result->text[i][j] = 0;
    } else if (r < 0 && !IsNumberField(result->FieldCode[i]) &&
        (IsConfidentLatinReading(result, i) || SpellsChineseSurname(result, i))) {
      result->FieldCode[i] = kNoteFieldCode;
      for (int j = length - 1; j >= 0 && result->text[i][j] == ' '; --j) result->text[i][j] = 0;
    } else if (r < 0 && !IsNumberField(result->FieldCode[i]) &&
               (KeepRefusedStreetNumberLine(result, i) || KeepRefusedPlacePostCodeLine(result, i) ||
                KeepRefusedAddressContinuation(result, i))) {
      continue;  // a house number's, post code's or other address line kept as first read (note 9)
    } else if (r <= 0 && (besideName || (r < 0 && result->FieldCode[i] == kHintTitle)) &&
               WriteSqueezedLatinTitle(result, i)) {
      continue;  // a refused title, or line beside the name, whose first reading spells title words (notes 11, 12)
    } else if (r < 0) {
      std::memset(result->text[i], 0, sizeof result->text[i]);
      // a note its own reading refuses may still read as an e-mail line (note 5)
      if (noteLine) mailNotes.push_back({i, *noteLine, crop});
    } else if (r == 0) {
      failed[i] = true;
      ++failedCount;
    } else if (chineseCard && IsNumberField(result->FieldCode[i]) && result->FieldCode[i] == line->FieldCode &&
               SecondReadingLosesDigits(result->text[i], length, output.data(), n)) {
      continue;  // the first reading stands (note 6)
    } else if (IsNumberField(result->FieldCode[i]) && result->FieldCode[i] == line->FieldCode &&
               SecondReadingMissesBrackets(result->text[i], length, output.data(), n)) {
      continue;  // the first reading stands (note 6)
    } else if (IsNumberField(result->FieldCode[i]) && result->FieldCode[i] != kHintPostCode &&
               result->FieldCode[i] == line->FieldCode &&
               SecondReadingBreaksNumberShape(result->text[i], length, output.data(), n, latinPrint)) {
      continue;  // the first reading, a digit count its number's plan asks, stands (note 6)
    } else {
      const bool hostLostLabel = OpensWithStop(result->text[i], length);
      const bool unreadInk = OpensWithBlankBeforeHost(result->text[i], length);
      const int scheme = FirstPassScheme(result->text[i], length);
      const bool closingStop = result->FieldCode[i] == kHintCompany && ClosesWithStoppedCompanyWord(result->text[i], length);
      StoreReading(result, i, output.data(), n, line);
      if (closingStop) KeepFirstReadingsClosingStop(result, i);  // "Acme Inc." read again "Acme Inc"
      if (hostLostLabel || unreadInk) RestoreLostWww(result, i, unreadInk);
      RestoreLostScheme(result, i, scheme);
      if (noteLine && result->FieldCode[i] == kNoteFieldCode && MayHoldMailHost(result->text[i], SlotLength(result, i))) {
        mailNotes.push_back({i, *noteLine, crop});
      }
    }
    if (length >= 2 && 2 * gap > firstWidth && result->FieldCode[i] == kHintMail &&
        (result->text[i][0] == 'e' || result->text[i][0] == 'E')) {
      result->text[i][0] = ' ';
    }
  }
  ReadMailNotes(result, mailNotes, models);
  ReadCompanyByHosts(result, companies, models);
  delete line;

  if (2 * failedCount < result->count) {
    for (int i = 0; i < result->count; ++i) {
      if (failed[i]) std::memset(result->text[i], 0, sizeof result->text[i]);
    }
  }
  TakeLabelledNumberNotes(result);
  ReadCapitalCountryCodes(result);  // before the hosts are lower-cased: "coral.Am"
  CleanFieldsByType(result);
  MergeNeighbourSlots(result);
  TypeChineseAddressNote(result);
  DropChineseAddressLabels(result);
  ReadDistrictMark(result);
  SplitPhoneNumbersAtSpaces(result);
  const Lexicon* latinWords = models != nullptr && models->models != nullptr ? &models->models->latinWords : nullptr;
  ReadLigatureMarks(result, latinWords);  // before the marks turn into blanks
  ReplacePunctuationByType(result);
  ReadOnesInAddressNumbers(result);
  ReadDigitsBeforeNumberUnits(result);
  ReadBuildingLettersBeforeSeat(result);
  JoinChineseCompanyParts(result);  // before the ends of the joined name are trimmed
  TrimChineseCompanyEnds(result);
  RepairChineseTitles(result);
  DropIconCellBeforeNumber(result);
  RestorePlusByCardCodes(result);  // before the mobiles are typed and their lost 1 restored
  TypeInternationalMobiles(result);
  TypeVietnameseMobiles(result);
  TypeSecondLandlineAsFax(result);
  TypeSameExchangeLandlineAsFax(result);
  TypeNumbersByIcon(result);
  AgreeAreaCodesWithAddressCity(result);  // after the numbers are typed: the fax as well
  if (!chineseCard) RestorePlusOfCodeOneRunIn(result);  // after a pictogram read as a first cell goes
  RegroupMobileHyphens(result);
  RestoreMobileLeadingOne(result);
  ReadZerosInLatinWords(result);
  ReadOnesInLatinWords(result);
  ReadZerosInAddressNumbers(result);  // after the words' zeros: "879-3oo3Japan"
  MendLigatureWords(result, latinWords);
  TakePersonNameFromMisplaced(result, latinWords);
  TypeCompanyReadAsAddress(result);
  GiveBrokenMailToAddress(result);  // before the address lines are typed and joined
  TypeLatinAddressByPostCode(result);
  TypeLatinAddressByLines(result);
  PreferFirstOfficeAddress(result);
  JoinLatinAddressLines(result);
  DropLatinAddressLabels(result);  // a label line joined in front
  JoinRowLabels(result);
  ReadStopsAfterAddressWordsAsCommas(result);
  PutBlanksAfterAddressCommas(result);
  ReadPlusInAddressAsHyphens(result);  // before the post code is taken
  ReadDashBlanksInAddressAsHyphens(result);
  MoveBlanksOutOfHouseNumbers(result);  // before the word capitals: "15oyoyota"
  ReadLowSlashesInAddressWordsAsR(result);  // before the rules that leave a slot holding '/'
  ReadEightsInAddressWordsAsA(result);
  DropDoubledStopsInAddresses(result);
  ReadLettersBetweenAddressDigitsAsHyphens(result);  // before the post code is taken: "177t8164"
  HyphenateSevenDigitPostCodes(result);
  TakePostCodeFromLatinAddress(result);
  ReadOnesInAddressNumbers(result);  // again: lines typed as the address since
  ReadAddressWordCapitals(result);
  SpellLatinAddressWords(result);
  SpellNearAddressWords(result);  // after the one-look-alike words
  PutCommasAfterRoadKinds(result);  // after the road kinds and numbered parts are spelled
  ReadUnitHashInLatinAddresses(result);
  ReadDashCellsBeforePlaceSuffixes(result);  // before the suffixes' look-alikes are read
  ReadAddressPlaceSuffixes(result);
  ReadUsInAddressWords(result);  // after the fixed words and the place suffixes ("-machj") are spelled
  ReadJapanesePlaceNameMorae(result);  // after the u rule, which reads the letters' shapes
  WriteLatinAddressStateCodes(result);
  SpellTownsBeforeStateCodes(result);  // after the state capitals are written: "ll 29783"
  SpellAddressCountryWords(result);
  ApplyNameFallback(result);
  JoinStopInsideCompanyForm(result);  // before the company line is chosen by its form
  WriteLtdReadAfterCo(result);
  WriteMisreadCorporation(result);  // before the company line is chosen by its form
  PreferLatinCompany(result);
  PreferLatinCompanyOnLatinCard(result);
  LeaveTitleAboveLegalFormAsNote(result);  // before the lines of a company are joined
  JoinLatinCompanyLines(result);
  LeaveCompanyUnitLinesAsNotes(result);
  LeaveCompanyNameRepeatsAsNotes(result);
  WriteCompanyFormReadAlike(result);
  PutCommaAfterCo(result);
  RestoreStopAfterCompanyWord(result);
  TidyCompanyFormMarks(result);
  SpellLatinCompanyWords(result);
  ReadStemsAsCapitalI(result);  // after the forms ("lTD" is LTD) and the words are spelled
  ReadCompanyFirstCapital(result);  // after the words are spelled: "kite Sample Foods"
  PreferLatinTitle(result);
  SpellLatinTitleWords(result);
  // a unit's heading spelled only now ("Head Offlco" is "Head Office") gives way to a post among the notes
  PreferLatinTitle(result);
  SpellLatinTitleWords(result);
  WriteChiefOfficeAsOfficer(result);  // after the words are spelled: "Chief Operating Offce"
  ReadTitlePCaseByPosition(result);  // after the words are spelled in the case they were read
  PreferLatinPersonName(result, latinWords);
  TakeGivenNameLineAsName(result);
  JoinLetterSpacedName(result);
  JoinNameWordsAtSpecks(result);
  CutWordSetApartFromName(result);
  JoinNameWordCutInTwo(result);
  AddEnglishNameOfChineseName(result, latinWords);
  SettleLatinNameCase(result);
  ReadNameLookAlikes(result);
  ReadEnglishNameLookAlikes(result);  // beside a Chinese name: its surname's pinyin, common given names
  SetRunInCompanyFormApart(result);  // after the name steps: a company line taken for the name is back
  JoinHostNoteToWebPrefix(result);
  RestoreWwwInLabelGap(result);  // "Web :  acme.com", the "www." between them dropped by line finding
  TakePathReadAsMail(result);
  TakeRoundAtLineAsMail(result);  // before a host note is taken as the web: "alice66oacme.net"
  TakeHostNoteAsWeb(result);
  DropStrayLabelAfterWww(result);  // "www.vt.acme.net": before the hosts are set against each other
  MendMailAddressText(result);
  MendMailUserLookalikeOfName(result);
  MendMailUserRoleWord(result);
  MendMailUserNearName(result);  // after the look-alike and role-word rules, which read the cells' evidence
  DropStopsInsideWords(result);  // the company's words, before the hosts are set against them
  SettleHostsByCompanyLetters(result);  // before either host's label is copied onto the other
  AgreeHostsOnCompany(result);
  MendMailHostFromWeb(result);
  SettleHostsByCompanyLetters(result);  // the hosts now alike: an i's dot both lost
  AgreeHostLabelsBySureness(result);
  MendMailHostFromCompany(result);
  MendMailHostNearCompany(result, latinWords);  // after the look-alike rules, which read the letters' shapes
  MendMailTopLevelGeneric(result);
  if (MendWebHostFromCompany(result) > 0) MendMailHostFromWeb(result);  // "crest6ak" read on both lines
  TakeWebNoteOfMailHost(result);
  TakeWebNoteAroundMailHost(result);  // its scheme, "www" and page read as letters: "hllpf www.acme.vrVen"
  JoinSchemeNoteToWeb(result);
  MendFreeMailHost(result);
  MendWebHostFromMailHost(result);  // a "www" misread, its host a letter off the e-mail's: "ticwt.overbright.net"
  if (MendWebAddress(result) == 1) {
    MendMailHostFromWeb(result);
    AgreeHostLabelsBySureness(result);  // the web's stops put back: "acme.cojp"
  }
  // the web's country code mended may now mend the e-mail's
  if (MendAddressCountryCodes(result) > 0) MendMailHostFromWeb(result);
  MendWebHostLettersFromMailHost(result);  // after the hosts were set against each other: "sjrver" beside "silver"
  MendWebAroundMailHost(result);  // a slash or stray letters read inside it: "www.acmew/ay.net", "y/corp.acme.cn"
  MendMailCoRunIn(result);  // "acme.eo1p": the registry's shape before the web host is taken
  MendMisformedMailHostFromWeb(result);  // after every other host repair: an e-mail host still none
  MendMailCodeAfterCo(result);  // after the web host was set against it: "acme.co.jo"
  TypeTitleNote(result);  // after the Latin name steps: a Latin name may stand as the title until then
  DropStopsInsideWords(result);
  MendCompanyBrandFromHosts(result, latinWords);  // after the hosts were mended from each other and the company
  SpellCompanyBrandAsLogo(result);  // after the business words are spelled (no brand) and the brand's hosts

  for (int i = 0; i < result->count && i < kResultSlots; ++i) {
    if (i == 1 || i == 2) continue;
    if (result->text[i][0] != 0) return 1;
  }
  return -7;
}

}  // namespace engine
