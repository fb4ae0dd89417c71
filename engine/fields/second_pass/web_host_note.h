// A web address the field steps left as a note: a host name read with blanks
// after its full stops and letters in the wrong case ("WWW. topway. COM",
// "en. fOrtUne. cn"), and no "www" or label to type it by.
//
//   ReadHostName()      the host a text spells, blanks and case mended
//   TakeHostNoteAsWeb() such a note becomes the web address
//   JoinHostNoteToWebPrefix()  a web slot of a scheme or "www" alone and the
//                       host note beside it are one address
//   JoinSchemeNoteToWeb()  a note ending in a scheme ("URL: http") and the
//                       web slot beside it are one address
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Writes to out (room for n units) the host name that text (n units) spells:
// two to five labels of letters, digits and inner '-', joined by single full
// stops with any blanks around them, the last a top-level domain of the
// common generic ones or two letters of a country, with at least five letters
// in all; letters made lower-case. Returns the host's length, or -1 when the
// text is no host name. REQUIRES: text and out hold n units.
int ReadHostName(const uint16_t* text, int n, uint16_t* out);

// In place on the record's slots: when no slot holds a web address (code 8),
// the first note (code 13) that spells a host name becomes the web address,
// written as the host; without an e-mail address (code 7) only a host of
// three or more labels is taken, and after a label only one naming a web
// address ("URL:", "Web:", "W:") makes a host of two labels enough. A null
// record is ignored.
void TakeHostNoteAsWeb(RecognitionResult* result);

// In place on the record's slots: the first web slot whose text is a scheme
// ("http://", "https://"), "www" or both and nothing more, and a note on the
// same row starting less than two line heights right of it that spells a
// host name (ReadHostName), are joined: the web slot is "www." (after its
// scheme) and the host, the note is emptied. Returns 1 when joined, else 0;
// a null record gives 0.
int JoinHostNoteToWebPrefix(RecognitionResult* result);

// In place on the record's slots: the first web slot holding no scheme and a
// note on its row ending less than two line heights left of it in a scheme
// ("http", "https", any case, at the note's start or after a blank or a
// colon) with at most two units of its marks read after it ("httpt",
// "http:/") are joined: the web text takes the scheme with its "://", the
// note loses it. Returns 1 when joined, else 0; a null record gives 0.
int JoinSchemeNoteToWeb(RecognitionResult* result);

}  // namespace engine
