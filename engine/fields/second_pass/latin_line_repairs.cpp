// latin_line_repairs.cpp: the table of Latin line repairs and its runner.
//
//   kLatinLineRepairs
//   void  RunLatinLineRepairs()

#include "engine/fields/second_pass/latin_line_repairs.h"

#include "engine/core/step_trace.h"
#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_letter_runs.h"
#include "engine/fields/second_pass/address_touching_pairs.h"
#include "engine/fields/second_pass/barred_ones.h"
#include "engine/fields/second_pass/bracket_j.h"
#include "engine/fields/second_pass/broken_bar_h.h"
#include "engine/fields/second_pass/comma_tails.h"
#include "engine/fields/second_pass/digit_hyphens.h"
#include "engine/fields/second_pass/dotted_letter_pairs.h"
#include "engine/fields/second_pass/exchange_digits.h"
#include "engine/fields/second_pass/figure_wide_ones.h"
#include "engine/fields/second_pass/latin_letter_case.h"
#include "engine/fields/second_pass/latin_ordinals.h"
#include "engine/fields/second_pass/latin_stem_words.h"
#include "engine/fields/second_pass/narrow_blanks.h"
#include "engine/fields/second_pass/number_brackets.h"
#include "engine/fields/second_pass/narrow_sevens.h"
#include "engine/fields/second_pass/open_top_letters.h"
#include "engine/fields/second_pass/raised_stop_hyphens.h"
#include "engine/fields/second_pass/round_letter_height.h"
#include "engine/fields/second_pass/short_leg_joins.h"
#include "engine/fields/second_pass/web_label_cells.h"
#include "engine/fields/second_pass/web_path_slash.h"

namespace engine {

namespace {

constexpr LineRepair kTable[] = {
    {FieldSet({kHintWeb}), "DropCellsOverWebLabel", DropCellsOverWebLabel},  // a label's ink read into the host
    {FieldSet({kHintWeb}), "SplitSlashFromPathLetter",
     [](LineContext* ctx) { return SplitSlashFromPathLetter(ctx); }},  // a path's '/' read with the letter after it
    {FieldSet({kHintMail, kHintWeb}), "SplitTouchingPairs",
     [](LineContext* ctx) { return SplitTouchingPairs(ctx); }},  // two touching letters read as one
    {FieldSet({kHintMail, kHintWeb}), "ReadDottedNAsRi", ReadDottedNAsRi},  // r and i read as n, the i's dot left
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadDottedBAsTi",
     ReadDottedBAsTi},  // t and i read as b, the i's dot left
    {FieldSet({kHintMail, kHintWeb}), "ChooseKnownLetterRuns", ChooseKnownLetterRuns},  // letters words confirm
    {FieldSet({kHintMail, kHintWeb}), "SizeRoundLetters", SizeRoundLetters},            // 0 and o by height
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadDottedStemsAsI",
     ReadDottedStemsAsI},  // an i read as l, f, t or I, its dot over the stem
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadOpenTopOsAsU",
     ReadOpenTopOsAsU},  // a u read as o, its counter open at the top
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadOpenTopPairsAsU",
     ReadOpenTopPairsAsU},  // a u cut into a stem and a y
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadOpenTopDsAsStems",
     [](LineContext* ctx) { return ReadOpenTopDsAsStems(ctx); }},  // an i and a stem joined at the foot read as d
    {FieldSet({kHintMail, kHintWeb, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "JoinShortStemsToArch",
     [](LineContext* ctx) { return JoinShortStemsToArch(ctx); }},  // an m or n's last leg read as l
    {FieldSet({kHintMail, kHintWeb}), "ReadAddressMarksByPlace",
     ReadAddressMarksByPlace},  // a stop read as a hyphen, or a hyphen as a stop
    {FieldSet({kHintCompany, kHintAddress, kHintPostCode, kHintUndecided}), "RestoreDigitHyphens",
     RestoreDigitHyphens},  // a hyphen's bar between digits read as a blank
    {FieldSet({kHintAddress, kHintPostCode, kHintUndecided}), "ReadRaisedStopsAsHyphens",
     ReadRaisedStopsAsHyphens},  // a hyphen read as a stop
    {FieldSet({kHintCompany, kHintAddress, kHintUndecided, kHintLandline, kHintTelephone, kHintFax, kHintMobile}),
     "DropNarrowBlanks", DropNarrowBlanks},  // blanks too narrow for a word space
    {FieldSet({kHintCompany, kHintAddress, kHintUndecided}), "InsertWideGapBlanks",
     InsertWideGapBlanks},  // a word space read without a blank
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile, kHintCompany, kHintAddress, kHintPostCode,
               kHintUndecided, kHintQq}),
     "ReadNarrowSevensAsOnes", ReadNarrowSevensAsOnes},  // a 1 whose flag was read as a 7's bar
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile}), "ReadBarredOnesAsFours",
     ReadBarredOnesAsFours},  // a 4 whose diagonal was lost, its stem read as 1
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile}), "ReadFigureWideOnesAgain",
     ReadFigureWideOnesAgain},  // a 1 as wide as the figures beside it
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile}), "ReadFlatDigitsAsHyphens",
     ReadFlatDigitsAsHyphens},  // a number's hyphen read as a digit
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile}), "ReadBowedOnesAsBrackets",
     ReadBowedOnesAsBrackets},  // a bracket of a number read as 1
    {FieldSet({kHintLandline, kHintTelephone, kHintFax}), "ReadExchangeDigitsByCard",
     [](LineContext* ctx) {
       return ReadExchangeDigitsByCard(ctx, nullptr);
     }},  // an exchange digit one off the card's other fixed line
    {FieldSet({kHintCompany, kHintAddress, kHintUndecided}), "ReadBracketsInWordsAsJ",
     ReadBracketsInWordsAsJ},  // a dotless j read as ')'
    {FieldSet({kHintAddress, kHintUndecided}), "ReadLoneBracketsAsOnes",
     ReadLoneBracketsAsOnes},  // a 1 read as a ')' that closes nothing
    {FieldSet({kHintCompany, kHintAddress, kHintUndecided}), "ReadTailedStopsAsCommas",
     ReadTailedStopsAsCommas},  // a comma read as a stop
    {FieldSet({kHintCompany, kHintAddress, kHintUndecided}), "SplitStopCommaMarks",
     SplitStopCommaMarks},  // a stop and a comma read as one stop
    {FieldSet({kHintAddress, kHintUndecided}), "ReadRaisedOrdinals",
     ReadRaisedOrdinals},  // a number's raised ordinal ending
    {FieldSet({kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadBrokenBarsAsH",
     ReadBrokenBarsAsH},  // an H whose crossbar broke, read as two stems
    {FieldSet({kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "SwapStemsByWordList",
     SwapStemsByWordList},  // I and l read the one for the other
    {FieldSet({kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadInnerCapitalsSmall",
     ReadInnerCapitalsSmall},  // an i or k read as I or K inside small letters
    {FieldSet({kHintName, kHintTitle, kHintCompany, kHintAddress, kHintUndecided}), "ReadSizeCaseByNeighbours",
     ReadSizeCaseByNeighbours},  // c o s u v w x z: the case their neighbours' heights show
};

}  // namespace

const std::span<const LineRepair> kLatinLineRepairs{kTable};

void RunLatinLineRepairs(LineContext* ctx, std::span<const LineRepair> steps) {
  for (const LineRepair& step : steps) {
    const bool applies = InFieldSet(step.fields, ctx->fieldCode);
    TraceStep("LatinLineRepairs", step.name, applies);
    if (applies) step.run(ctx);
  }
}

}  // namespace engine
