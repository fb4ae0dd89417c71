// The character model: the records the 32 x 32 glyph classifier and the
// character-level language rules read, bound into one deciphered image.
//
//   Loading (char_model_loader.cpp)
//     LoadCharModel()      checks an image and binds the model into it
//   Lookups (char_model.cpp)
//     GetCodeTable(), ClassIndexOfCode(), SearchCodeRange(), MapCharVariant(),
//     IsKnownCharPair()
//   Pair promotion (char_pairs.h)
//     PromoteByPrevCharPair(), PromoteByNextCharPair()
//   Latin dictionary (latin_dictionary.h)
//     LatinDictionaryLookup() and the trie walk
//
// Image format, in order from byte 0 (little-endian; "pad" moves up to the next
// multiple of 4; the image is exactly 1,428,916 bytes, zero-filled after item 39):
//    1 reserved block, 256 bytes          21 followers, P x u16, pad (P = sum of counts)
//    2 alphabet length n (int32, >= 0)    22 K2, number of second characters (int32)
//    3 alphabet, n bytes                  23 second-character codes, K2 x u16, pad
//    4 pad; dictionary word count W       24 predecessor records, K2 x {u16 count, u16 first}
//    5 root offset r (int32)              25 predecessors, P x u16, pad
//    6 node area size s (int32)           26 V, number of variants (int32, < 10,404)
//    7 node area, s bytes                 27 variant keys ascending, V x u16, pad
//    8 pad; label area size g (int32)     28 replacement of each key, V x u16, pad
//    9 label area, g bytes (g > 0 only)   29 60 attribute records of 22 bytes
//   10 pad; 64 u16 label offsets          30 cluster table A: 64 x {16-byte centre, int32 count}
//   11 64 int32 shared target offsets     31 member list A, S_A x u16, padded to an even count
//   12 reserved u16                       32 cluster table B (as 30), S_B <= 2,880
//   13 check word u16 = 1234              33 member list B (as 31)
//   14 403 short words: length byte 0..6, then the letters
//   15 pad; 60 entries: count byte c, then c bytes
//   16 pad; 60 u16 codes of the 32 x 32 classifier's classes
//   17 10,403 u16 class codes ascending   34 c3: 60 count bytes
//   18 pad; K1, first characters (int32)  35 sum(c3) coarse prototypes of 20 bytes
//   19 first-character codes, K1 x u16, pad   36 c4: 60 count bytes
//   20 follower records, K1 x {u16 count, u16 first}   37 sum(c4) fine prototypes of 84 bytes
//   38 prototype block: 6,272 bytes, then 2,048 records of 68 bytes, int32 count at 64
//   39 prototype list, S_C x u16 (S_C <= 166,448), padded to an even count
#pragma once

#include <cstdint>

#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model_record.h"
#include "engine/recognition/latin_dictionary.h"

namespace engine {

// Checks the image and binds model into it.
// Returns 1, or -1 (model cleared) when the length is not 1,428,916, the image is
// null or not 4-byte aligned, a count check fails, or any item reaches past the
// image's end. REQUIRES: model not null; image outlives model.
int LoadCharModel(CharModel* model, const uint8_t* image, int length);

// The class code table; *count receives 10,403 (0 and null when not loaded).
const uint16_t* GetCodeTable(const CharModel* model, int* count);

// Class index 0..10,402 of code; 0 when absent (and for the first code).
int ClassIndexOfCode(const CharModel* model, uint16_t code);

// 1 when code is found in list positions lo .. hi - 1 (model->lastFound := its
// position), else 0; codes below U+4E00 give 0 at once.
// REQUIRES: list holds at least hi codes, ascending over lo .. hi - 1.
int SearchCodeRange(CharModel* model, const uint16_t* list, uint16_t code, int lo, int hi);

// The replacement of a CJK variant, or code itself.
uint16_t MapCharVariant(CharModel* model, uint16_t code);

// 1 when b may follow a (both mapped through MapCharVariant), else 0.
int IsKnownCharPair(CharModel* model, uint16_t a, uint16_t b);

}  // namespace engine
