// Hyphens of a Latin address read as full stops.
//
//   ReadRaisedStopsAsHyphens()   a '.' wider than high standing clear of the
//                                letters' foot, at their middle, is '-'
//   ReadAddressMarksByPlace()    an e-mail or web address's '.' and '-' by
//                                where their ink stands, a stop under the
//                                arm of an r read as a letter, an
//                                underscore read as either
//   IsRaisedBarBetweenLetters()  a cell's ink is a hyphen by its place
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every '.' of the path of an address, post code or other Latin
// line (field codes 11, 12, 13) that stands between two letters or digits
// (blanks between them skipped) as '-' when its ink is at least as wide as
// high, at most half as high as the neighbours, its foot raised over the
// neighbours' foot by a fifth of their height (two rows at least) and its
// middle under two thirds of their height ("Sample.ku" printed "Sample-ku",
// "2-8.14" printed "2-8-14").
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadRaisedStopsAsHyphens(LineContext* ctx);

// On an e-mail or web line (field codes 7, 8) re-reads every '.' between
// two letters or digits by the place of its ink, and on an e-mail line every
// '-' too: a '.' raised as ReadRaisedStopsAsHyphens asks is '-'; a '-' whose
// ink lies in the lower half of the neighbours' height, at most half as high
// as they are, its foot on theirs (within a tenth of their height, one row
// at least), is '.' ("acme-com.sg" printed "acme.com.sg"). A small letter
// between two letters or digits whose ink is a blot on their foot (at most a
// third of their height) and, above a clear band, only the arm of the letter
// before running in at their upper half, is '.' ("harbortco" printed
// "harbor.co": the r's arm and the stop read as a t). On an e-mail line a
// '.' or '-' before the last '@' whose ink is at least twice as wide as
// high and stands wholly under the neighbours' foot is '_' ("nam.v@"
// printed "nam_v@").
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadAddressMarksByPlace(LineContext* ctx);

// True when the ink of path item k is a hyphen's bar by its place beside the
// letters or digits on either side (blanks skipped): at least twice as wide
// as high, at most half their height, its foot a fifth of their height (two
// rows at least) over theirs and its top an eighth of it (two rows at least)
// under theirs. The neighbours' own
// ink gives the foot and height, not the line's estimated bands. False for a
// null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
bool IsRaisedBarBetweenLetters(const LineContext* ctx, int k);

}  // namespace engine
