/*
 * Checks that DropCellsOverWebLabel removes from a web reading the cells lying over a label that
 * the first reading saw. Both readings are laid on one column grid, so a shared index means shared
 * ink. Each case passes through Dropped, which builds the line and runs the call, then
 * ExpectDropped, which compares the remaining text and the count.
 */
#include "engine/fields/second_pass/web_label_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

// Units each 10 columns wide, 12 apart, from column 0.
Xiao_Shuzu<S_Character> Cells(const std::u16string& text) {
  Xiao_Shuzu<S_Character> cells{};
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    ch.startColumn = 12 * static_cast<int>(i);
    ch.endColumn = ch.startColumn + 9;
    cells.push_back(ch);
  }
  return cells;
}

struct LabelCase {
  const char* what;
  std::u16string firstReading;  // laid 12 columns a unit
  std::u16string reading;       // the web reading's path, laid the same way
  int field;
  std::u16string want;
};

std::u16string Dropped(const LabelCase& c, int* dropped) {
  // The 12 spare columns leave room for a first reading one unit longer than the web reading: 18
  // units end at column 213, inside 17 * 12 + 12 = 216.
  testsupport::LineImage image(40, 12 * static_cast<int>(c.reading.size()) + 12);
  auto line = testsupport::DecodedLine(std::move(image), {{u'a', 0, 10, 10, 20, 80}}, c.field);
  line->ctx->firstReading = Cells(c.firstReading);
  line->ctx->path = Cells(c.reading);
  *dropped = DropCellsOverWebLabel(line->ctx.get());
  return testsupport::PathText(line->ctx.get());
}

// The case's reading left as wanted, cells dropped only where it changes.
void ExpectDropped(const LabelCase& c) {
  int dropped = 0;
  EXPECT_EQ(Dropped(c, &dropped), c.want) << c.what;
  // The subtraction is unsigned, so want must not be longer than reading; "ffffacme.com" to
  // "acme.com" gives 12 - 8 = 4.
  EXPECT_EQ(dropped, static_cast<int>(c.reading.size() - c.want.size())) << c.what;
}

TEST(DropCellsOverWebLabel, TheLabelsInkReadIntoTheHostIsDropped) {
  // In the second case the label's ':' covers columns 12 to 21, so "Wx" goes, while the 'h' at 24
  // stays.
  const LabelCase kCases[] = {
      {"a label read as letters", u"Itp:acme.com", u"ffffacme.com", kHintWeb, u"acme.com"},
      {"a label and the scheme after it", u"W: http://acme.com", u"Wxhttp://acme.com", kHintWeb, u"http://acme.com"},
  };
  for (const LabelCase& c : kCases) ExpectDropped(c);
}

TEST(DropCellsOverWebLabel, AddressCellsStay) {
  const LabelCase kCases[] = {
      {"a scheme, no label", u"http://acme.com", u"http://acme.com", kHintWeb, u"http://acme.com"},
      {"a scheme whose slashes the first reading lost", u"ht: zzacme.com", u"http://acme.com", kHintWeb,
       u"http://acme.com"},
      {"a host's stop read as a colon", u"hq: acme.cn", u"hq.acme.cn", kHintWeb, u"hq.acme.cn"},
      {"no label read", u"acme.com", u"acme.com", kHintWeb, u"acme.com"},
      {"an e-mail line", u"Itp: acme.com", u"ffffpacme.com", kHintMail, u"ffffpacme.com"},
  };
  for (const LabelCase& c : kCases) ExpectDropped(c);
  // A null context gives -1, distinct from the 0 expected when nothing is dropped.
  EXPECT_EQ(DropCellsOverWebLabel(nullptr), -1);
}

}  // namespace
}  // namespace engine
