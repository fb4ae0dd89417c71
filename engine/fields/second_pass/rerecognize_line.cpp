// The second reading of one field line.
//
//   int   RerecognizeLine()
//   int   RerecognizeLineWith()
//   bool  IsMostlyCjk()

#include "engine/fields/second_pass/rerecognize_line.h"

#include <cstdio>
#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/at_sign_shape.h"
#include "engine/fields/second_pass/english_name_spelling.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "engine/fields/second_pass/line_cut_marking.h"
#include "engine/fields/second_pass/line_init.h"
#include "engine/fields/second_pass/line_metrics.h"
#include "engine/fields/second_pass/mail_user_digits.h"
#include "engine/fields/second_pass/mail_user_marks.h"
#include "engine/fields/second_pass/mail_user_name.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "engine/fields/second_pass/segmentation_decoders.h"
#include "engine/fields/second_pass/underscore_cuts.h"
#include "engine/fields/second_pass/web_scheme.h"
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
// stops dropped), its closing digit from the cell's readings, and is read by
// the card holder's name, a line that may be the English name by the Chinese
// name's pinyin, and an address's host by the company's name, between.
int RepairAndFinishLatinLine(LineContext* ctx) {
  RunLatinLineRepairs(ctx);
  ReadUserPartMarks(ctx);
  DropSerifStops(ctx);
  ReadUserPartLastDigit(ctx);
  if (ctx->cardWords != nullptr && ctx->fieldCode == kHintMail) MendMailUserFromName(ctx, &ctx->cardWords->name);
  if (ctx->cardWords != nullptr && MayHoldEnglishName(ctx->fieldCode)) MendEnglishNameFromPinyin(ctx, &ctx->cardWords->name);
  MendHostFromCompany(ctx, ctx->cardWords);
  return FinishFieldText(ctx);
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
  auto isCjk = [](uint16_t c) { return c > kFirstCjk && c != 0x53E3; };
  int k = 0;
  for (int i = 0; i < L; ++i) {
    if (isCjk(line->text[i])) ++k;
  }
  if (k >= 1 && k > L / 3) {
    if (count != nullptr) *count = k;
    return true;
  }
  int run = 0;
  while (run < L && isCjk(line->text[run])) ++run;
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
int ReadLineOnce(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, LineClassifyFn classify) {
  if (line == nullptr || text == nullptr || length == nullptr) return -1;
  if (line->cols < line->rows) return 0;
  if (line->pixels == nullptr || line->rows <= 0) return -1;

  auto ctxOwner = std::make_unique<LineContext>();
  LineContext* ctx = ctxOwner.get();
  MeasureLineStrips(line->pixels, line->rows, line->cols, &ctx->stripHeight);
  if (ctx->stripHeight == 0) return -1;
  int n = 0;
  const bool cjk = IsMostlyCjk(line, &n);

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
    if (AddCutsInsideChars(ctx) < 0) return -1;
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
    DecodeLatinLineA(lm, ctx);
    if (AddCutsInWeakChars(ctx) == -1) DecodeLatinLineB(lm, ctx);
    if (incomingCode == kHintMail) RestoreAtSignCell(ctx);  // an '@' lost to the blur
    r = RepairAndFinishLatinLine(ctx);
  }

  if (r < 0) return r;
  if (r == 0) {
    SetClassifierCharset(classifier, kCharsetLatinDigitsPunct);
    DecodeLatinLineB(lm, ctx);
    r = RepairAndFinishLatinLine(ctx);
    if (r <= 0) return r;
  } else if (IsLatinTextLine(ctx) == 0) {
    ctx->path.count = 0;
    SetClassifierCharset(classifier, kCharsetDigitsPunct);
    DecodeLatinLineB(lm, ctx);
    ctx->fieldCode = kHintLandline;
    r = FinishFieldText(ctx);
    if (r <= 0) return r;
  }
  const int out = TextLength(ctx->resultText);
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
 */
int RerecognizeLineWith(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                        LineClassifyFn classify) {
  if (line == nullptr || text == nullptr || length == nullptr) return -1;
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
  return ReadLineOnce(line, text, length, models, classify);
}

}  // namespace engine
