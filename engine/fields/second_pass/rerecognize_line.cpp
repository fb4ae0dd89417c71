// The second reading of one field line.
//
//   int   RerecognizeLine()
//   int   RerecognizeLineWith()
//   bool  IsMostlyCjk()

#include "engine/fields/second_pass/rerecognize_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/field_rules.h"
#include "engine/fields/classify/number_label_kind.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/address_hyphen_digit_cells.h"
#include "engine/fields/second_pass/at_sign_shape.h"
#include "engine/fields/second_pass/digit_hyphen_cuts.h"
#include "engine/fields/second_pass/digit_pair_recut.h"
#include "engine/fields/second_pass/english_name_refused.h"
#include "engine/fields/second_pass/english_name_spelling.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/latin_title_glyph_fit.h"
#include "engine/fields/second_pass/line_cut_marking.h"
#include "engine/fields/second_pass/line_init.h"
#include "engine/fields/second_pass/line_metrics.h"
#include "engine/fields/second_pass/mail_host_sub_label.h"
#include "engine/fields/second_pass/mail_open_round_letters.h"
#include "engine/fields/second_pass/mail_user_digits.h"
#include "engine/fields/second_pass/mail_user_marks.h"
#include "engine/fields/second_pass/mail_user_name.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "engine/fields/second_pass/number_bracket_note.h"
#include "engine/fields/second_pass/number_note_stretch.h"
#include "engine/fields/second_pass/segmentation_decoders.h"
#include "engine/fields/second_pass/underscore_cuts.h"
#include "engine/fields/second_pass/web_scheme.h"
#include "engine/fields/second_pass/wide_digit_split.h"
#include "engine/recognition/feature_classifier.h"

namespace engine {

namespace {

constexpr int kCharsetLatinDigitsPunct = 28;
constexpr int kCharsetDigitsPunct = 12;

// The fields the first step may type the English name as: a note, or the
// title, company or address beside the Chinese name.
bool MayHoldEnglishName(int code) {
  return code == kNoteFieldCode || code == kHintName || code == kHintTitle || code == kHintCompany ||
         code == kHintAddress;
}

// The line repairs that take the line's field, then the field-text finishing;
// an e-mail address's user part has its marks read from their ink (stray
// stops dropped, a closing mark and initial read as one cell split), its
// closing digit from the cell's readings, and is read by
// the card holder's name, a line that may be the English name by the Chinese
// name's pinyin, and an address's host by the company's name, between.
int RepairAndFinishLatinLine(LineContext* ctx) {
  RunLatinLineRepairs(ctx);
  ReadUserPartMarks(ctx);
  SplitUnderscoresFromLetters(ctx);
  SplitMarkFromInitial(ctx);
  DropSerifStops(ctx);
  ReadUserPartLastDigit(ctx);
  ReadOpenRoundLettersAsC(ctx);  // before the user part is set against the name
  if (ctx->cardWords != nullptr && ctx->fieldCode == kHintMail) MendMailUserFromName(ctx, &ctx->cardWords->name);
  MendMailSubLabel(ctx);
  if (ctx->cardWords != nullptr && MayHoldEnglishName(ctx->fieldCode)) MendEnglishNameFromPinyin(ctx, &ctx->cardWords->name);
  if (ctx->fieldCode == kHintName) MendNameFromCommonNames(ctx, ctx->cardWords != nullptr ? &ctx->cardWords->name : nullptr);
  MendHostFromCompany(ctx, ctx->cardWords);
  return FinishFieldText(ctx);
}

// The kind a Latin label read before a note's number names (NumberKindOfLabel
// over the decoded path), else a landline.
int LabelledNumberKind(const LineContext* ctx) {
  uint16_t units[kLineTextUnits];
  int n = 0;
  for (uint64_t i = 0; i < ctx->path.count && n < kLineTextUnits; ++i) units[n++] = ctx->path.items[i].code;
  const int kind = NumberKindOfLabel(units, 0, n);
  return kind >= 0 ? kind : kHintLandline;
}

// A note's number read again among the digits and marks from column from on
// (the label's ink before it left out), as a number of the given kind.
void ReadNumberStretch(const LanguageModels* lm, LineContext* ctx, int from, int kind) {
  ctx->path.count = 0;
  SetClassifierCharset(ctx->classifier, kCharsetDigitsPunct);
  ctx->fieldCode = static_cast<uint8_t>(kind);  // the decoder reads a number field's cells among the digits
  DecodeLatinLineB(lm, ctx);
  uint64_t first = 0;
  while (first < ctx->path.count && ctx->path.items[first].endColumn < from) ++first;
  uint64_t n = 0;
  for (uint64_t i = first; i < ctx->path.count; ++i) ctx->path.items[n++] = ctx->path.items[i];
  ctx->path.count = n;
  ctx->fieldCode = static_cast<uint8_t>(kind);
  SplitWideDigitCells(ctx);
  RecutTouchingDigits(ctx);
}

// The context is released, and the classifier's charset restored, on every
// way out.
struct ContextGuard {
  LineContext* ctx;
  CharClassifier* classifier;
  int charset;
  ~ContextGuard() {
    ReleaseLineContext(ctx);
    if (classifier != nullptr) classifier->charset = charset;
  }
};

int TextLength(const uint16_t* text) {
  int n = 0;
  while (n < kLineTextUnits && text[n] != 0) ++n;
  return n;
}

// A CJK unit of a first-pass text; U+53E3 is not one (IsMostlyCjk, note 1).
bool IsTextCjk(uint16_t c) { return c > kFirstCjk && c != 0x53E3; }

// Chinese characters the first reading of a Latin-read line holds at least
// for the line to be read as Chinese too.
constexpr int kLeastChineseInLatinLine = 2;

// An address or note line the first pass read as Latin that still holds a
// few Chinese characters: a Chinese address in a bold Song face, or one led
// by a Latin label ("Add:"), whose glyphs the first pass cut as letters.
bool MayBeChineseAddress(const FieldLine* line) {
  if (line->FieldCode != kHintAddress && line->FieldCode != kNoteFieldCode) return false;
  if (IsMostlyCjk(line, nullptr)) return false;
  const int L = TextLength(line->text);
  int chinese = 0;
  for (int i = 0; i < L; ++i) chinese += IsTextCjk(line->text[i]) ? 1 : 0;
  return chinese >= kLeastChineseInLatinLine;
}

// The last first-pass box of line widened to the crop's end: the letter cells
// of a Chinese glyph may stop short of it (a 室 read as a 4 over its left half).
void ReachLastBoxToLineEnd(FieldLine* line) {
  int last = TextLength(line->text) - 1;
  while (last >= 0 && (line->text[last] == ' ' || line->boxes[last][2] < 1)) --last;
  if (last < 0) return;
  int32_t* box = line->boxes[last];
  box[2] = std::max(box[2], line->cols - box[0]);
}

void InitLineFailed() {
  std::fputs("error in initialine!\n", stdout);
  std::fflush(stdout);
}

}  // namespace

/*
 * IsMostlyCjk
 *   line    the field line (its first-pass text)
 *   count   receives the CJK count, or the length of the leading CJK run
 * Returns true for the CJK mode.
 * Notes:
 *   1. U+53E3 does not count: a square box of a table or a frame reads as it.
 *   2. A line that starts with two CJK characters (a label before a number)
 *      is read in the CJK mode too.
 */
bool IsMostlyCjk(const FieldLine* line, int* count) {
  if (count != nullptr) *count = 0;
  if (line == nullptr) return false;
  const int L = TextLength(line->text);
  int k = 0;
  for (int i = 0; i < L; ++i) {
    if (IsTextCjk(line->text[i])) ++k;
  }
  if (k >= 1 && k > L / 3) {
    if (count != nullptr) *count = k;
    return true;
  }
  int run = 0;
  while (run < L && IsTextCjk(line->text[run])) ++run;
  if (count != nullptr) *count = run;
  return run > 1;
}

/*
 * RerecognizeLine
 *   See RerecognizeLineWith; the classifier call is ClassifyCharImage.
 */
int RerecognizeLine(FieldLine* line, uint16_t* text, int* length, const ModelArena* models) {
  return RerecognizeLineWith(line, text, length, models, nullptr);
}

namespace {

// One reading of line (see RerecognizeLineWith, notes 1 to 4).
int ReadLineOnce(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, LineClassifyFn classify,
                 bool forceCjk = false) {
  if (line == nullptr || text == nullptr || length == nullptr) return -1;
  if (line->cols < line->rows) return 0;
  if (line->pixels == nullptr || line->rows <= 0) return -1;

  auto ctxOwner = std::make_unique<LineContext>();
  LineContext* ctx = ctxOwner.get();
  MeasureLineStrips(line->pixels, line->rows, line->cols, &ctx->stripHeight);
  if (ctx->stripHeight == 0) return -1;
  int n = 0;
  const bool cjk = IsMostlyCjk(line, &n) || forceCjk;

  const LanguageModels* lm = models != nullptr ? models->models : nullptr;
  CharClassifier* classifier = lm != nullptr ? lm->classifier : nullptr;
  const Lexicon* latin = lm != nullptr ? &lm->latinWords : nullptr;
  const Lexicon* chinese = lm != nullptr ? &lm->chineseWords : nullptr;
  if (InitLineContext(ctx, line, classifier) != 1) return -1;
  ContextGuard guard{ctx, classifier, classifier != nullptr ? classifier->charset : 0};
  if (classify != nullptr) ctx->classify = classify;
  ctx->cardWords = line->cardWords;
  const int incomingCode = line->FieldCode;
  const int textLength = TextLength(line->text);

  int r = 0;
  int numberFrom = -1;  // the column a note's number starts at (note 7)
  int numberKind = kHintLandline;
  bool latinMode = !cjk;
  if (cjk) {
    SetClassifierCharset(classifier, kCharsetAll);
    if (InitLine(ctx, line, latin, chinese, 1, ctx->stripHeight) != 1) {
      InitLineFailed();
      if (n <= 4) return -1;
      for (int i = 0; i < textLength; ++i) text[i] = line->text[i];
      *length = textLength;
      return 1;
    }
    MarkLexiconWords(ctx);
    MarkCutsFromPath(ctx);
    if (AddCutsInsideChars(ctx) < 0 && !forceCjk) return -1;  // note 8
    EstimateLineMetrics(ctx);
    DecodeCjkLine(lm, ctx);
    r = FinishFieldText(ctx);
    if (incomingCode != 0 && !HasCjkText(ctx)) latinMode = true;
  }
  if (latinMode) {
    SetClassifierCharset(classifier, kCharsetLatinDigitsPunct);
    ctx->sampleCount = 0;
    if (InitLine(ctx, line, latin, chinese, 0, ctx->stripHeight) != 1) {
      InitLineFailed();
      int copied = 0;
      for (int i = 0; i < textLength; ++i) {
        const uint16_t c = line->text[i];
        text[copied++] = c;
        *length = copied;
        if (c == '/' || c == '\\') return -1;
      }
      *length = copied;
      return (n <= 0 && textLength > 4) ? 1 : -1;
    }
    if (IsNumberField(line->FieldCode)) SetClassifierCharset(classifier, kCharsetDigitsPunct);
    MarkLexiconWords(ctx);
    CollectAdaptiveSamples(ctx);
    EstimateLineMetrics(ctx);
    EstimateCharSize(ctx);
    FixLookalikeCase(ctx);
    RefineCharPitch(ctx);
    AddUnderscoreCuts(ctx);
    AddHyphenCuts(ctx);
    AddDigitHyphenCuts(ctx);
    DecodeLatinLineA(lm, ctx);
    if (AddCutsInWeakChars(ctx) == -1) DecodeLatinLineB(lm, ctx);
    if (incomingCode == kHintMail) RestoreAtSignCell(ctx);  // an '@' lost to the blur
    SplitWideDigitCells(ctx);  // two touching digits read as one wide one
    SplitHyphenDigitCells(ctx);  // an address number's hyphen and digit read as one
    RecutTouchingDigits(ctx);  // a cut a few columns off between touching digits
    if (incomingCode == kNoteFieldCode) {
      const int k = NumberStretchStart(ctx);
      if (k >= 0) {
        numberFrom = ctx->path.items[k].startColumn;
        numberKind = LabelledNumberKind(ctx);
      }
    }
    r = RepairAndFinishLatinLine(ctx);
  }

  bool numberRead = false;
  if (numberFrom >= 0) {
    // the note's own reading comes back when the number's is refused
    const auto notePath = std::make_unique<Xiao_Shuzu<S_Character>>(ctx->path);
    uint16_t noteText[kLineTextUnits];
    std::memcpy(noteText, ctx->resultText, sizeof noteText);
    const uint8_t noteCode = ctx->fieldCode;
    ReadNumberStretch(lm, ctx, numberFrom, numberKind);
    const int numberResult = FinishFieldText(ctx);
    if (numberResult > 0) {
      r = numberResult;
      numberRead = true;
      DropBoxesBeforeColumn(line, numberFrom);
    } else {
      ctx->path = *notePath;
      std::memcpy(ctx->resultText, noteText, sizeof noteText);
      ctx->fieldCode = noteCode;
    }
  }
  // a refused line of two words beside a Chinese name: its English name, word by word (note 13)
  if (!numberRead && r < 0 && latinMode && MayHoldEnglishName(incomingCode) &&
      ReadRefusedLineAsPinyinName(ctx, text, length) == 1) {
    line->FieldCode = kNoteFieldCode;
    return 1;
  }
  // a title line whose reading was refused: its words as the title words their glyphs fit, unless
  // it reads as a unit of the company ("Head Office"): an office's heading, no post
  if (!numberRead && r < 0 && latinMode && incomingCode == kHintTitle &&
      !NamesCompanyUnit(ctx->resultText, TextLength(ctx->resultText)) &&
      FitLatinTitleGlyphs(ctx, nullptr, text, length) == 1) {
    line->FieldCode = kHintTitle;
    return 1;
  }
  // a refused name line: its words as the title words their glyphs fit (note 12)
  if (!numberRead && r < 0 && latinMode && incomingCode == kHintName &&
      FitLatinTitleGlyphs(ctx, nullptr, text, length) == 1) {
    line->FieldCode = kHintTitle;
    return 1;
  }
  // a refused note line: its words as the department or title words their glyphs fit (note 11)
  bool post = false;
  if (!numberRead && r < 0 && latinMode && incomingCode == kNoteFieldCode &&
      FitLatinNoteGlyphs(ctx, nullptr, text, length, &post) == 1) {
    line->FieldCode = static_cast<int8_t>(post ? kHintTitle : kNoteFieldCode);
    return 1;
  }
  if (!numberRead && r < 0) return r;
  if (!numberRead && r == 0) {
    SetClassifierCharset(classifier, kCharsetLatinDigitsPunct);
    DecodeLatinLineB(lm, ctx);
    r = RepairAndFinishLatinLine(ctx);
    if (r <= 0) return r;
  } else if (!numberRead && IsLatinTextLine(ctx) == 0) {
    ctx->path.count = 0;
    SetClassifierCharset(classifier, kCharsetDigitsPunct);
    DecodeLatinLineB(lm, ctx);
    ctx->fieldCode = kHintLandline;
    SplitWideDigitCells(ctx);
    RecutTouchingDigits(ctx);
    r = FinishFieldText(ctx);
    if (r <= 0) return r;
  }
  const int out = TextLength(ctx->resultText);
  // a title line read as no title: its words as the title words their glyphs fit; one read as a
  // unit of the company is left as read, to become a note
  if (!numberRead && latinMode && incomingCode == kHintTitle && ctx->fieldCode == kHintTitle &&
      !LooksLikeLatinTitle(ctx->resultText, out) && !SpellsLatinTitle(ctx->resultText, out) &&
      !NamesCompanyUnit(ctx->resultText, out) &&
      FitLatinTitleGlyphs(ctx, nullptr, text, length) == 1) {
    line->FieldCode = kHintTitle;
    return 1;
  }
  for (int i = 0; i < out; ++i) text[i] = ctx->resultText[i];
  *length = out;
  line->FieldCode = static_cast<int8_t>(ctx->fieldCode);
  return 1;
}

}  // namespace

/*
 * RerecognizeLineWith
 *   line      the field line (its FieldCode receives the final code)
 *   text      output, 200 units
 *   length    receives the number of units written
 *   models    the model holder (null: no classifier, no word lists)
 *   classify  the classifier call (null: ClassifyCharImage)
 * Returns 1, 0 or a negative value (see RerecognizeLine).
 * Notes:
 *   1. Mostly Chinese lines are read in the CJK mode; a text line whose CJK
 *      reading holds little CJK is read again in the Latin mode.
 *   2. When the first-pass text cannot become a path, a long CJK line or a
 *      plain Latin text of more than 4 units keeps its first-pass text.
 *   3. An undecided finish is decoded once more with the wide decoder; a
 *      text line with too few letters is read again as digits (a landline).
 *   4. The classifier's charset is restored on return: the classifier is
 *      shared with the first pass.
 *   5. A web line whose scheme the first pass cut off is read first with the
 *      scheme's ink given back (AddLeftSchemeCells); that reading stands
 *      when it spells a scheme. Else it is read so once more with the ink
 *      run's first piece left out (a small icon printed close before the
 *      scheme, read as a letter before its 'h'), and else as it came.
 *   6. In a number line the cut between two touching digits is moved to
 *      where both read best (RecutTouchingDigits): in the brush and Song
 *      faces a digit's foot reaches into its neighbour's cell. Before that a
 *      digit cell two digits wide is cut at its join (SplitWideDigitCells):
 *      two digits set tight in a bold face are read as one. So too in a
 *      line read again among the digits (notes 3 and 7).
 *   7. A note whose Latin reading turns into a number (NumberStretchStart:
 *      a label and a few digits of a brush or Song face read as letters) is
 *      read again among the digits and marks from the number's first
 *      column on, as the number its Latin label names (NumberKindOfLabel)
 *      or else a landline; that reading stands even when the note's own
 *      was rejected, and the note's comes back when it is refused. The
 *      label's first-pass boxes go with it (DropBoxesBeforeColumn).
 *   8. An address or note line whose first-pass text is Latin but holds a
 *      few Chinese characters (MayBeChineseAddress: a bold Song face cut
 *      into letter-sized cells, a line led by "Add:") is read in the CJK
 *      mode first; that reading stands, as an address, when it reads as a
 *      place (ReadsAsPlace). The many cuts such a line gets inside its
 *      letter cells do not make it noise there, and its last cell reaches
 *      to the crop's end (ReachLastBoxToLineEnd).
 *   9. A Latin title line whose reading was refused, or read as no title
 *      (neither LooksLikeLatinTitle nor SpellsLatinTitle: "Sed.ion Chief"),
 *      is fitted by its glyphs to the title words (FitLatinTitleGlyphs); the
 *      words it fits stand as the title.
 *  10. A number line's first-pass text that ends in a bracketed word (a
 *      country or an office after the number) is read without it
 *      (DropTrailingBracketNote): read among the digits, its letters came
 *      back as digits glued to the number.
 *  11. A Latin note line whose reading was refused is fitted by its glyphs
 *      to the title and department words (FitLatinNoteGlyphs); the
 *      words stand as the note when they name a unit of the company: a
 *      department line of small print ("Planning Section") is a few letter
 *      faults from its words, and each fault makes the word lists refuse it.
 *      Words that name no unit but read as a job title stand as the title:
 *      the first step leaves a title line a note when it took it for the
 *      name's line and moved the name to another.
 *  12. A Latin name line whose reading was refused is fitted by its glyphs
 *      to the title words (FitLatinTitleGlyphs); the words it fits stand as
 *      the title: the first step may take the title line, set beside the
 *      name, for the name's own, and no name reads as title words.
 *  13. A refused line of two words that a name's line may be typed as
 *      (MayHoldEnglishName), on a card with a Chinese name, is read word by
 *      word as its English name (ReadRefusedLineAsPinyinName): the pinyin,
 *      or an English given name and the pinyin surname, each word opening
 *      with its own letter and keeping half its letters. It stands as a
 *      note, which AddEnglishNameOfChineseName takes when it is set beside
 *      the name. Small Latin print in a Chinese or serif face may be misread
 *      letter by letter until the word lists refuse it.
 */
int RerecognizeLineWith(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                        LineClassifyFn classify) {
  if (line == nullptr || text == nullptr || length == nullptr) return -1;
  DropTrailingBracketNote(line);  // a bracketed word after a number (note 10)
  if (line->FieldCode == kHintWeb) {
    for (const bool dropIcon : {false, true}) {
      auto schemed = std::make_unique<FieldLine>(*line);
      if (AddLeftSchemeCells(schemed.get(), dropIcon) > 0 &&
          ReadLineOnce(schemed.get(), text, length, models, classify) == 1 && *length >= 4 && text[0] == 'h' &&
          text[1] == 't' && text[2] == 't' && text[3] == 'p') {
        // The caller places the text by the line's boxes: those of the scheme's
        // cells come first.
        *line = *schemed;
        return 1;
      }
    }
  }
  if (MayBeChineseAddress(line)) {
    auto chinese = std::make_unique<FieldLine>(*line);
    ReachLastBoxToLineEnd(chinese.get());
    if (ReadLineOnce(chinese.get(), text, length, models, classify, true) == 1 &&
        ReadsAsPlace(text, 0, *length) == 1) {
      *line = *chinese;
      line->FieldCode = kHintAddress;
      return 1;
    }
  }
  return ReadLineOnce(line, text, length, models, classify);
}

}  // namespace engine
