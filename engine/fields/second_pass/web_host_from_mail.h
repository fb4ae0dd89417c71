// A web address whose "www" was misread as other narrow letters, its host
// then misread in a letter or two, beside an e-mail address of the same
// company read well.
//
//   MendWebHostFromMailHost()  the web host is "www." and the e-mail's host
//   MendWebHostLettersFromMailHost()  a web host a letter or two off an e-mail
//                              host of its shape is that host
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): when the web host (after its scheme, up to its
// path) is one label more than the e-mail host, its first label two to six
// letters that "www" is misread as (narrow and zigzag letters: "ticwt",
// "nt") and no "www", and its other labels the e-mail host's but for two
// edits at most (one at most in a label under six letters, none in one under
// four), or a label none of the common top-level names facing one that is,
// the web host becomes "www." and the e-mail host (scheme and path kept).
// The e-mail host must end in a common top-level name or a two-letter code.
// Returns 1 when the web changed, else 0; a null record gives 0.
int MendWebHostFromMailHost(RecognitionResult* result);

// In place on the record's first web address (code 8) and its e-mail
// addresses (code 7, one '@'): when the web host (after its scheme and any
// "www.", up to its path) has as many labels as an e-mail address's host
// (ending in a common top-level name or a two-letter code), each as long,
// and they differ in one or two units, none a hyphen, two only within a
// label of six units or more ("www.sjrver.com" beside "a@silver.com"), the
// web host becomes the e-mail host (scheme, "www." and path kept as read).
// Returns 1 when the web changed, else 0; a null record gives 0.
int MendWebHostLettersFromMailHost(RecognitionResult* result);

}  // namespace engine
