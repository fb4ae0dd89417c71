// The e-mail address's host mended. A company's e-mail host and its web host
// are mostly one name, and where the two readings of it differ by a letter
// the web line (read with its "www", scheme and top-level domain as anchors)
// is the better one more often than not. A host a letter off one of the large
// free mail services ("foxmait.com", "vip-163.com") names no company.
//
//   MendMailHostFromWeb()  the e-mail's last labels taken from the web host
//   MendFreeMailHost()     a host one edit off a free mail service made it
//   AgreeHostLabelsBySureness()  each differing label taken from the surer line
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): the web host (no scheme, path or "www.") of two labels
// or more is set beside the same number of labels at the end of the e-mail
// host. When they differ by one or two edits in all, at most one per label,
// each differing label at least four letters long (a top-level domain of the
// common ones may differ in a letter of the same length), the e-mail's labels
// are replaced by the web's. A label facing the web's first label that is it
// with two letters run in before it ("enacme" beside "acme") is first split
// into a sub-label and the web's label, as one edit; so is a last label
// running the web's top-level name on after a name of four units or more
// ("acmecn" beside "acme.cn"). A label of six units or
// more two edits off the web's (and nothing else differing), or one facing a
// common top-level name of the web's that is none itself (".cotl.cn"), is the
// web's when
// the weakest unit its edits touch has a lower confidence (charInfo) than the
// weakest of the web's there. An e-mail label that is a common top-level name of the web's
// with a unit read in, and none itself ("czom" beside "com"), counts as one
// edit however short. Returns 1 when the address changed, else 0; a
// null record gives 0.
int MendMailHostFromWeb(RecognitionResult* result);

// In place on the record's first e-mail address (code 7, one '@'): a host one
// edit away from exactly one of the free mail services' hosts, or without a
// stop and spelling the name before exactly one service's top-level name,
// and not the host of the web address (code 8, without scheme, "www." and
// path), becomes that host (trailing blanks dropped). Returns 1 when the address changed, else 0; a null record gives 0.
int MendFreeMailHost(RecognitionResult* result);

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): their hosts' labels are set against each other from
// the end, a host ending in "com" first given the "co" and country code the
// other ends in (IsCoOnlyCountry; "acme.com" beside "acme.co.jp", the name
// before them one). Where every pair that differs is either of one length, five units
// or more of letters and digits, at most half of them differing ("verkalan"
// beside "verlqjan"), or the last label, a common top-level name on one side
// and none of the same length on the other ("bet" beside "net"), each such
// pair is settled: the top-level name by the common one; a name label by the
// line without a digit where the other has the letter it is read for
// ("lrbio" beside "1tbio"), else, when two units or more differ, by the line
// whose weakest differing unit was read with more confidence (charInfo), a
// tie leaving both. A pair of another kind, or a name label differing in one
// unit alone (and no digit), leaves both hosts as read. Returns the number
// of addresses changed (0 to 2); a null record gives 0.
int AgreeHostLabelsBySureness(RecognitionResult* result);

}  // namespace engine
