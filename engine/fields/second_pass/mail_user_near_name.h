// The user part of an e-mail address read a few letters off an address made
// of the card holder's name. Most personal mailboxes are the holder's name:
// a word of it, or two joined with or without a mark ("fischer-m",
// "son.tran", "james_f", "lduong"). The name is printed large and read well;
// the address is small print, where letters are read in, lost or misread in
// ways no look-alike table foresees ("fkchef-m", "on.tran", "james_jf").
//
//   NameMailUsers()          the user parts the holder's name words make
//   MendMailUserNearName()   a user part a few edits off one of them takes it
#pragma once

#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_user_name.h"

namespace engine {

// Every user part built of the words: one word whole, or two distinct words
// in either order, each whole or by its first letter (not both by it), with
// nothing, '.', '_' or '-' between them; lower case, each once. Empty for
// null words.
std::vector<std::string> NameMailUsers(const CardNameWords* words);

// In place on the record's first e-mail address (code 7, one '@'): a user
// part (from the last blank before the '@'; two digits or more closing it
// left aside) that is none of the NameMailUsers of the holder's name
// (CardNameWordsOf) nor a role mailbox's word, but stands one to three edits
// (a unit read in, lost or read as another) off exactly one of them, the
// edits at most a third of that user part's units, takes it. Where plain
// edits settle none, for a name not Chinese, the same bounds on edits
// weighed by small print's look-alikes (GlyphEditCost) may. A user part of
// letters and one mark that none settles takes the one such address with
// that mark at that place and words as long, when it is letters read as
// others alone, at most half of them, each word keeping one ("wti-nti" of
// "wei-rui").
// Returns 1 when the address changed, else 0; a null record gives 0.
int MendMailUserNearName(RecognitionResult* result);

}  // namespace engine
