// A company's spelling that stands between the e-mail and web hosts'
// readings of its name: each line misread the name its own way, at other
// letters, and the spelling explains both.
//
//   MergeEdits()               edits of letters, two letters read as one or one as two
//   SpellingBetweenReadings()  the one spelling both readings are a few edits off
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The fewest edits that turn printed into read: a letter read as another,
// lost or read in, two touching letters read as one ("ol" as d) or one
// read as two (an n as "ri"), each one edit. Both up to 32 units; -1 when
// longer.
int MergeEdits(const std::vector<uint16_t>& read, const std::vector<uint16_t>& printed);

// The index in spellings (small letters) of the one spelling of five letters
// or more that the two name labels mail and web (small letters, of other
// lengths or other letters) are each one or two edits off (MergeEdits, at
// most a third of the spelling), where the two labels differ from each
// other by as many plain edits as they differ from the spelling together:
// no misreading is shared, each line's edits stand where the other line
// holds the spelling's letters. -1 when the labels are the same, one of them
// is a spelling, or no spelling or more than one stands so.
int SpellingBetweenReadings(const std::vector<uint16_t>& mail, const std::vector<uint16_t>& web,
                            const std::vector<std::vector<uint16_t>>& spellings);

}  // namespace engine
