// Aligning a truth line with the text an engine stage read, for the accuracy
// tests that report which characters were missed, misread or read in excess.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One edit of an alignment: truth character (0 when read in excess) and read
// character (0 when missed).
struct StretchEdit {
  char16_t truth, read;
};

// Aligns line with its best-matching stretch of text; returns the edit
// distance and the edits in line order (matches included).
int AlignToStretch(const std::u16string& line, const std::u16string& text, std::vector<StretchEdit>* edits);

// One UTF-16 character (no surrogates) as UTF-8.
std::string Utf8Char(char16_t c);

}  // namespace testsupport
