/*
 * Checks that a web line gets back a slash that was read as one letter with the start of the path,
 * as in "cnrndex" for "cn/index". Each case scripts how well one cell and its two pieces fit a
 * letter; Split builds the line and runs the cut on it, and ExpectSlashSplit compares the text and
 * the count of changes. Fits are distances, so a lower number is a better match.
 */
#include "engine/fields/second_pass/web_path_slash.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::ScriptedCellFits;

// "acme.cnrndex.html": cell 7 (27 columns) read r; its left 12 columns fit
// '/', its right 15 fit i.
constexpr int kRunInCell = 7;
const std::map<int, CellFit> kSlashStrips = {{12, {{u'/', 300}}}, {15, {{u'i', 280}}}};

struct SlashCase {
  const char* what;
  std::u16string text;
  int wholeFit;                      // the cell's fit to its reading
  std::map<int, CellFit> strips;     // fits of the pieces, by width
  int field;
  std::u16string want;
};

std::u16string Split(const SlashCase& c, CodeDistanceFn measure, int* changed) {
  std::map<int, CellFit> cells;
  // The guard keeps the index in range for a text of seven letters or fewer.
  if (static_cast<int>(c.text.size()) > kRunInCell) cells[kRunInCell] = {{c.text[kRunInCell], c.wholeFit}};
  auto line = testsupport::CellFitLine(c.text, cells, c.field);
  line->ctx->charHeight = 20;
  // Fits are stored under the width alone, so the two pieces need different widths: 12 and 15,
  // which add up to the cell's 27 columns.
  for (const auto& [width, fit] : c.strips) ScriptedCellFits()[width] = fit;
  *changed = SplitSlashFromPathLetter(line->ctx.get(), measure);
  return testsupport::PathText(line->ctx.get());
}

// The case's text split as wanted, one cell cut where the text changes.
void ExpectSlashSplit(const SlashCase& c) {
  int changed = 0;
  EXPECT_EQ(Split(c, testsupport::MeasureScriptedCells, &changed), c.want) << c.what;
  // The expected count follows from the texts, so a case that must stay repeats its text in want.
  EXPECT_EQ(changed, c.want == c.text ? 0 : 1) << c.what;
}

TEST(SplitSlashFromPathLetter, ASlashRunIntoTheLetterAfterTheTopLevelNameIsCutOut) {
  const SlashCase kCases[] = {
      {"a country code", u"acme.cnrndex.html", 1200, kSlashStrips, kHintWeb, u"acme.cn/index.html"},
      {"a generic name, a shorter page", u"acm.comrndex.htm", 1200, kSlashStrips, kHintWeb, u"acm.com/index.htm"},
  };
  for (const SlashCase& c : kCases) ExpectSlashSplit(c);
}

TEST(SplitSlashFromPathLetter, TheReadingStaysWithoutALostSlashOrAClearFit) {
  // Each case changes one condition of the case that is cut. There the whole fits at 1200 and the
  // pieces at 300 and 280; a whole at 350, or a '/' piece at 700, keeps the r.
  const SlashCase kCases[] = {
      {"the whole fits its letter as well", u"acme.cnrndex.html", 350, kSlashStrips, kHintWeb, u"acme.cnrndex.html"},
      {"a piece fits poorly", u"acme.cnrndex.html", 1200, {{12, {{u'/', 700}}}, {15, {{u'i', 280}}}}, kHintWeb,
       u"acme.cnrndex.html"},
      {"no page ends the text", u"acme.cnrndex.org", 1200, kSlashStrips, kHintWeb, u"acme.cnrndex.org"},
      {"the path holds its slash", u"ac/e.cnrndex.html", 1200, kSlashStrips, kHintWeb, u"ac/e.cnrndex.html"},
      {"an e-mail line", u"acme.cnrndex.html", 1200, kSlashStrips, kHintMail, u"acme.cnrndex.html"},
  };
  for (const SlashCase& c : kCases) ExpectSlashSplit(c);
}

TEST(SplitSlashFromPathLetter, NothingWithoutAContextOrMeasure) {
  // -1 marks a missing line, apart from the 0 of a line left as read.
  EXPECT_EQ(SplitSlashFromPathLetter(nullptr, testsupport::MeasureScriptedCells), -1);
  const SlashCase c = {"", u"acme.cnrndex.html", 1200, kSlashStrips, kHintWeb, u""};
  int changed = 0;
  EXPECT_EQ(Split(c, testsupport::MeasureNothing, &changed), u"acme.cnrndex.html");
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace engine
