#pragma once
// Latin letters of several stems (h, m, n, u, M, N, H, U) whose thin joining
// strokes broke apart when printed small in a serif face come out as two or
// three narrow weak cells ("h" as "lt", "m" as "Wll"). They are read again
// joined and kept joined when the joined cell reads clearly better.
//
//   JoinBrokenStemLetters()   the join of one piece of a Latin entry
//   LooksLikeMailOrWeb()      an entry the join leaves alone

namespace engine {

struct CharCell;
struct RecognizerContext;

// Joins broken multi-stem letters among the n cells of the piece from s; a
// joined neighbour stays as a space of no width (the indices do not move).
// Returns the joins made.
int JoinBrokenStemLetters(RecognizerContext* context, int s, int n);

// Whether the cells first .. end - 1 hold an '@', a "ww" or a "://".
bool LooksLikeMailOrWeb(const CharCell* cells, int first, int end);

}  // namespace engine
