// glyph_profiles.cpp: contour profiles, notches and letter shape rules.
//
//   Profiles
//     ComputeGlyphProfiles    column, then row profiles of a trimmed glyph
//     ComputeColumnProfiles   T (first ink row), B (last ink row) per column
//     ComputeRowProfiles      L (first ink column), R (last ink column) per row
//   Notches
//     FindContourNotches      notches of the column or row profiles
//     FindProfileNotches      notches of one profile
//   Shape rules
//     ApplyGlyphShapeRules    confidence corrections of the 32 x 32 classifier
//
// A notch is where the contour cuts sharply inward, as between the legs of
// "m" or "n": a dip of a last-ink profile or a bump of a first-ink profile.
// Glyphs are stored flipped top to bottom, so row 0 holds the letter's foot.

#include "engine/recognition/glyph_profiles.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

namespace {

// A profile read through a comparison direction: a first-ink profile is read
// negated, so that its bumps become the dips the scan looks for.
struct ProfileView {
  const int16_t* p;
  int n;
  int sign;  // +1 last-ink, -1 first-ink
  // Entries past the end read as a cleared slot (0).
  int operator[](int k) const { return k < n ? sign * p[k] : 0; }
};

void Record(int16_t* notches, int* count, int position) { notches[(*count)++] = static_cast<int16_t>(position); }

int MinOver(const int16_t* p, int from, int to, int empty) {
  int v = empty;
  bool any = false;
  for (int k = from; k <= to; ++k) {
    if (!any || p[k] < v) v = p[k];
    any = true;
  }
  return v;
}

int MaxOver(const int16_t* p, int from, int to, int empty) {
  int v = empty;
  bool any = false;
  for (int k = from; k <= to; ++k) {
    if (!any || p[k] > v) v = p[k];
    any = true;
  }
  return v;
}

int Abs(int v) { return v < 0 ? -v : v; }

// c0 of the "h", "A" and "R" rules: the first column from 3 where the top
// contour jumps down by more than 2.
int FirstTopJump(const int16_t* t, int w) {
  if (w < 7) return 3;
  for (int k = 0; 3 + k < w - 3; ++k) {
    if (t[3 + k] > t[2 + k] + 2) return 3 + k;
  }
  return w - 3;
}

// Greatest T from c0 while below w - 3 and the contour does not fall by more than 2.
int TopRun(const int16_t* t, int c0, int w) {
  int v = 0;
  for (int c = c0; c < w - 3 && t[c] <= t[c + 1] + 2; ++c) {
    if (t[c] > v) v = t[c];
  }
  return v;
}

// Penalty factor of a notch count against its class bounds: 1, doubled for
// every unit outside.
int BoundPenalty(int count, int least, int greatest) {
  int p = 1;
  for (int k = count; k > greatest; --k) p *= 2;
  for (int k = count; k < least; ++k) p *= 2;
  return p;
}

}  // namespace

/*
 * FindProfileNotches
 *   profile    n entries
 *   n          profile length
 *   firstInk   true for T and L (notches are bumps), false for B and R (dips)
 *   notches    out: up to 8 positions, ascending
 * Returns the number of notches.
 * Notes:
 *   1. A steep fall starts a walk along the dip; the notch is recorded where
 *      the contour rises steeply again, at the dip's last low position.
 *   2. A gentler dip must have fallen by more than 2 (armed) and be followed
 *      by a rise of more than 2 within two positions; such notches closer than
 *      5 positions to the previous one are taken as the same notch.
 *   3. A first-ink profile is the mirror image: it is read negated, and its
 *      walk may go one position further.
 *   4. Without notches, a profile longer than 8 whose middle lies more than
 *      one below both ends (two positions in) gets one notch at the middle.
 */
int FindProfileNotches(const int16_t* profile, int n, bool firstInk, int16_t* notches) {
  if (profile == nullptr || notches == nullptr || n <= 0) return 0;
  const ProfileView P{profile, n, firstInk ? -1 : 1};
  const int walkEnd = firstInk ? n : n - 1;
  int count = 0;
  if (n >= 4) {
    bool falling = false, armed = false;
    int m = P[2];
    int last = 0;
    for (int e = 1; e <= n - 3 && count < 8; ++e) {
      int g = P[e];
      const int p = P[e - 1];
      if (g < p) {
        if ((falling && g < m) || g < p - 2) armed = true;
        falling = true;
        m = g;
      }
      if (g > m + 1) falling = armed = false;
      if (e < 2) continue;
      const bool steep =
          g < p && (g < P[e - 2] - 2 || (e > 2 && P[e - 2] >= p && g < P[e - 3] - 2));
      if (steep) {
        int i = e;
        while (i + 1 < walkEnd) {
          const int o = P[i + 1];
          if (o < g) {
            e = i = i + 1;
            g = o;
            continue;
          }
          if (g < o - 2 || (g < o && g < P[i + 2] - 2) ||
              (i + 1 < n - 2 && g < o && P[i + 2] >= o && g < P[i + 3] - 2)) {
            const int at = P[i] <= g ? i : e;
            Record(notches, &count, at);
            last = at;
            falling = armed = false;
            break;
          }
          ++i;
        }
        e = i;
        continue;
      }
      if (armed && g < P[e + 1] &&
          (g < P[e + 2] - 2 || (e < n - 3 && P[e + 1] <= P[e + 2] && g < P[e + 3] - 2))) {
        if (count == 0 || e >= last + 5) {
          Record(notches, &count, e);
          last = e;
        }
      }
    }
  }
  if (count == 0 && n > 8) {
    const int mid = n / 2;
    if (P[mid] < P[2] - 1 && P[mid] < P[n - 3] - 1) Record(notches, &count, mid);
  }
  return count;
}

void FindContourNotches(GlyphResult* result, bool columns, int n) {
  GlyphProfiles& g = result->profiles;
  if (columns) {
    g.topNotchCount = static_cast<uint8_t>(FindProfileNotches(g.topProfile, n, true, g.topNotches));
    g.bottomNotchCount =
        static_cast<uint8_t>(FindProfileNotches(g.bottomProfile, n, false, g.bottomNotches));
  } else {
    g.leftNotchCount = static_cast<uint8_t>(FindProfileNotches(g.leftProfile, n, true, g.leftNotches));
    g.rightNotchCount =
        static_cast<uint8_t>(FindProfileNotches(g.rightProfile, n, false, g.rightNotches));
  }
}

/*
 * ComputeColumnProfiles
 *   glyph    trimmed glyph, w x h
 *   result   T, B, NT, NB, kT, kB written
 * Notes:
 *   1. In a glyph more than 72 rows high, notches within h/8 of the top or
 *      bottom edge are serifs or stroke ends, not the gaps between legs.
 */
void ComputeColumnProfiles(const GlyphImage* glyph, GlyphResult* result) {
  GlyphProfiles& g = result->profiles;
  const int w = glyph->width, h = glyph->height;
  std::memset(g.topProfile, 0, sizeof g.topProfile);
  std::memset(g.bottomProfile, 0, sizeof g.bottomProfile);
  std::memset(g.topNotches, 0, sizeof g.topNotches);
  std::memset(g.bottomNotches, 0, sizeof g.bottomNotches);
  for (int c = 0; c < w; ++c) {
    int top = h, bottom = -1;
    for (int r = 0; r < h; ++r) {
      if (glyph->pixels[r * w + c] != 0) continue;
      if (top == h) top = r;
      bottom = r;
    }
    g.topProfile[c] = static_cast<int16_t>(top);
    g.bottomProfile[c] = static_cast<int16_t>(bottom);
  }
  FindContourNotches(result, true, w);
  if (h > 72) {
    int k = 0;
    for (int i = 0; i < g.bottomNotchCount; ++i) {
      const int pos = g.bottomNotches[i];
      if (h - g.bottomProfile[pos] > h / 8) g.bottomNotches[k++] = static_cast<int16_t>(pos);
    }
    for (int i = k; i < kNotchSlots; ++i) g.bottomNotches[i] = 0;
    g.bottomNotchCount = static_cast<uint8_t>(k);
    k = 0;
    for (int i = 0; i < g.topNotchCount; ++i) {
      const int pos = g.topNotches[i];
      if (g.topProfile[pos] > h / 8) g.topNotches[k++] = static_cast<int16_t>(pos);
    }
    for (int i = k; i < kNotchSlots; ++i) g.topNotches[i] = 0;
    g.topNotchCount = static_cast<uint8_t>(k);
  }
}

/*
 * ComputeRowProfiles
 *   glyph    trimmed glyph, w x h
 *   result   R, L, NL, NR, kL, kR written
 */
void ComputeRowProfiles(const GlyphImage* glyph, GlyphResult* result) {
  GlyphProfiles& g = result->profiles;
  const int w = glyph->width, h = glyph->height;
  std::memset(g.rightProfile, 0, sizeof g.rightProfile);
  std::memset(g.leftProfile, 0, sizeof g.leftProfile);
  std::memset(g.leftNotches, 0, sizeof g.leftNotches);
  std::memset(g.rightNotches, 0, sizeof g.rightNotches);
  for (int r = 0; r < h; ++r) {
    int left = w, right = -1;
    const uint8_t* row = glyph->pixels + r * w;
    for (int c = 0; c < w; ++c) {
      if (row[c] != 0) continue;
      if (left == w) left = c;
      right = c;
    }
    g.leftProfile[r] = static_cast<int16_t>(left);
    g.rightProfile[r] = static_cast<int16_t>(right);
  }
  FindContourNotches(result, false, h);
}

/*
 * ComputeGlyphProfiles
 *   model    unused (the profiles depend on the glyph only)
 *   glyph    trimmed glyph
 *   result   GlyphProfiles written
 */
void ComputeGlyphProfiles(const CharModel* /*model*/, const GlyphImage* glyph, GlyphResult* result) {
  if (glyph == nullptr || result == nullptr || glyph->pixels == nullptr) return;
  if (glyph->width <= 0 || glyph->height <= 0 || glyph->width > kProfileSlots ||
      glyph->height > kProfileSlots) {
    return;
  }
  ComputeColumnProfiles(glyph, result);
  ComputeRowProfiles(glyph, result);
}

namespace {

// The profiles and notches a letter's shape rule reads (note 3 of
// ApplyGlyphShapeRules), with one check per letter or pair of letters that
// returns the confidence it leaves.
struct LetterShape {
  const GlyphProfiles& g;
  const int16_t* T;
  const int16_t* B;
  const int16_t* L;
  const int16_t* R;
  int kT, kB, kL, kR;
  int w, h;
  int n;  // half the width

  int CapitalH(int conf) const;
  int CapitalN(int conf) const;
  int SmallH(int conf) const;
  int SmallN(int conf) const;
  int OpenTop(int conf) const;
  int StemAndBowl(int conf) const;
  int CapitalU(int conf) const;
  int CapitalV(int conf) const;
  int SmallM(int conf) const;
};

int LetterShape::CapitalH(int conf) const {
  if (conf <= 74) {
    int a1 = n + 1;
    for (int k = 1; k <= n; ++k) {
      if (B[k] <= B[k - 1] - 2) {
        a1 = k;
        break;
      }
    }
    const int bl = MinOver(B, a1, n, h);
    const int cl = MaxOver(B, 1, n, 0);
    int a2 = n + 1;
    for (int k = 1; k <= n; ++k) {
      if (T[k] >= T[k - 1] + 2) {
        a2 = k;
        break;
      }
    }
    const int el = MaxOver(T, a2, n, 0);
    int fr = B[n];
    for (int k = n + 1; k < w && B[k] < B[k - 1] + 2; ++k) {
      if (B[k] < fr) fr = B[k];
    }
    const int cr = MaxOver(B, n, w - 1, 0);
    int gr = T[n];
    for (int k = n + 1; k < w && T[k] > T[k - 1] - 2; ++k) {
      if (T[k] > gr) gr = T[k];
    }
    const bool fits = Abs(bl - fr) < h / 5 && Abs(el - gr) < h / 5 && Abs(cl - cr) < h / 5 &&
                      bl - el <= h / 3 && fr - gr <= h / 3 && bl <= (2 * h) / 3 &&
                      fr <= (2 * h) / 3;
    if (!fits) conf /= 2;
  }
  return conf;
}

int LetterShape::CapitalN(int conf) const {
  if (conf <= 74) {
    const int aMin = MinOver(B, n, w - 1, h);
    int mL = w;
    for (int r = h - 3; r > (3 * h) / 4; --r) {
      if (r >= 0 && L[r] < mL) mL = L[r];
    }
    const int cR = MaxOver(R, 2, h / 4 - 1, 0);
    if (aMin > h / 2 || w >= (9 * h) / 8) conf /= 2;
    if (mL <= w / 8 && cR <= (7 * w) / 8) conf /= 4;
  }
  return conf;
}

int LetterShape::SmallH(int conf) const {
  if (conf <= 74) {
    const int aMax = MaxOver(B, n + 2, w - 1, 0);
    const int bm = MinOver(B, n + 2, w - 3, h);
    const int d = TopRun(T, FirstTopJump(T, w), w);
    if (kT == 1 && T[g.topNotches[0]] >= (3 * h) / 4) conf /= 2;
    if (bm <= h / 2 || h - aMax <= h / 5 || d < h / 3) conf /= 2;
  }
  return conf;
}

int LetterShape::SmallN(int conf) const {
  if (conf <= 74) {
    const int a1 = MaxOver(B, 0, w / 3, 0);
    const int d = n < 4 ? 0 : MaxOver(T, 2, n - 1, 0);
    const int a2 = MaxOver(B, (2 * w) / 3, w - 1, 0);
    if (h - a2 > h / 5 || h - a1 > h / 5 || d <= h / 2) conf /= 2;
    if ((kR > 0 && R[g.rightNotches[0]] < n) || (kL > 0 && L[g.leftNotches[0]] > w / 3)) conf /= 2;
  }
  return conf;
}

int LetterShape::OpenTop(int conf) const {
  const int e = TopRun(T, FirstTopJump(T, w), w);
  if (e >= h / 2) conf /= 4;
  return conf;
}

int LetterShape::StemAndBowl(int conf) const {
  int d1 = 3;
  for (int col = w - 3; col > 3; --col) {
    if (T[col + 1] + 1 < T[col]) {
      d1 = col;
      break;
    }
  }
  int e0 = d1 + 1;
  for (int k = 0; 2 + k < d1; ++k) {
    if (T[3 + k] > T[2 + k] + 1) {
      e0 = 3 + k;
      break;
    }
  }
  int f = 0;
  for (int col = e0; col <= d1 && T[col] <= T[col + 1] + 1; ++col) {
    if (T[col] > f) f = T[col];
  }
  int d2 = 3;
  for (int col = w - 3; col > 3; --col) {
    if (B[col] < B[col + 1] - 1) {
      d2 = col;
      break;
    }
  }
  int g0 = d2 + 1;
  for (int k = 0; 2 + k < d2; ++k) {
    if (B[3 + k] < B[2 + k] - 1) {
      g0 = 3 + k;
      break;
    }
  }
  int aMin = h;
  for (int col = g0; col <= d2 && B[col] >= B[col + 1] - 1; ++col) {
    if (B[col] < aMin) aMin = B[col];
  }
  if (f >= h / 5 || aMin < h / 2) conf /= 4;
  if (kL > 0 && L[g.leftNotches[0]] > w / 2) conf /= 4;
  return conf;
}

int LetterShape::CapitalU(int conf) const {
  const int a1 = MaxOver(B, 0, w / 3, 0);
  const int a2 = MaxOver(B, (2 * w) / 3, w - 1, 0);
  const int f = w <= 7 ? h : MinOver(B, 3, n - 1, h);
  const int gmin = MinOver(B, n + 1, w - 4, h);
  if (h - a1 >= h / 5 || h - a2 >= h / 5 || f >= h / 3 || gmin >= h / 3) conf /= 2;
  if (kR > 0 && R[g.rightNotches[0]] < n) conf /= 2;
  return conf;
}

int LetterShape::CapitalV(int conf) const {
  const int a1 = MaxOver(B, 0, w / 3, 0);
  const int m = MinOver(B, w / 3, (2 * w) / 3 - 1, h);
  const int a2 = MaxOver(B, (2 * w) / 3, w - 1, 0);
  if (h - a1 >= h / 5 || h - a2 >= h / 5 || m >= h / 2 || T[w - 1] <= h / 2) conf /= 2;
  if (kB > 0 && T[g.bottomNotches[0]] > h / 2) conf /= 2;
  return conf;
}

int LetterShape::SmallM(int conf) const {
  const int m = MinOver(B, w / 3, w - 3, h);
  if (h - m > h / 5) conf /= 2;
  return conf;
}

using LetterShapeCheck = int (LetterShape::*)(int conf) const;

struct LetterShapeRule {
  const char* letters;
  LetterShapeCheck check;
};

constexpr LetterShapeRule kLetterShapeRules[] = {
    {"H", &LetterShape::CapitalH},
    {"N", &LetterShape::CapitalN},
    {"h", &LetterShape::SmallH},
    {"n", &LetterShape::SmallN},
    {"AR", &LetterShape::OpenTop},
    {"bd", &LetterShape::StemAndBowl},
    {"U", &LetterShape::CapitalU},
    {"V", &LetterShape::CapitalV},
    {"m", &LetterShape::SmallM},
};

}  // namespace

/*
 * ApplyGlyphShapeRules
 *   model    class bounds (attributes) and the candidate list
 *   result   confidence adjusted; profiles and notches read
 *   w, h     size of the trimmed glyph
 * Notes:
 *   1. More than two notches on a side fits no letter of the classifier.
 *   2. Notch counts outside the class's bounds halve the confidence per unit
 *      (the worse of top and bottom, then left, then each unit on the right
 *      doubling again); beyond a quarter the reading is given up.
 *   3. Letters that the zone and direction features mix up (m/n with u/v/w,
 *      H, N, h, n, A, R, b, d, U, V, m) are checked against where their legs,
 *      bowls and gaps must lie.
 *   4. A middling reading of a glyph with an empty inner column is likely two
 *      characters in one cell.
 */
void ApplyGlyphShapeRules(const CharModel* model, GlyphResult* result, int w, int h) {
  if (model == nullptr || result == nullptr || w <= 0 || h <= 0 || w > kProfileSlots ||
      h > kProfileSlots) {
    return;
  }
  const GlyphProfiles& g = result->profiles;
  const int16_t* T = g.topProfile;
  const int16_t* B = g.bottomProfile;
  const int16_t* L = g.leftProfile;
  const int16_t* R = g.rightProfile;
  const int kT = g.topNotchCount, kB = g.bottomNotchCount, kL = g.leftNotchCount,
            kR = g.rightNotchCount;
  int conf = result->confidence;

  if (kT > 2 || kB > 2 || kL > 2 || kR > 2) {
    result->confidence = 0;
    return;
  }
  const int c = model->candidates[0].classIndex < kGlyphClassCount ? model->candidates[0].classIndex : 0;
  const auto& a = model->attributes;
  const int pT = BoundPenalty(kT, a[0][c], a[1][c]);
  const int pB = BoundPenalty(kB, a[2][c], a[3][c]);
  const int p1 = pT > pB ? pT : pB;
  if (p1 > 4) {
    result->confidence = 0;
    return;
  }
  const int pL = BoundPenalty(kL, a[4][c], a[5][c]);
  int p2 = p1 > pL ? p1 : pL;
  p2 *= BoundPenalty(kR, a[6][c], a[7][c]);
  if (p2 > 4) {
    result->confidence = 0;
    return;
  }
  conf = static_cast<uint8_t>(conf / p2);
  result->confidence = static_cast<uint16_t>(conf);
  if (conf < 26) return;

  const uint16_t first = model->candidates[0].code;
  const uint16_t second = model->candidates[1].code;
  if ((IsIn(first, "MNmn") && IsIn(second, "UVW")) ||
      (IsIn(first, "UVW") && IsIn(second, "MNmn"))) {
    conf /= 2;
  }

  const LetterShape shape{g, T, B, L, R, kT, kB, kL, kR, w, h, w / 2};
  for (const LetterShapeRule& rule : kLetterShapeRules) {
    if (IsIn(first, rule.letters)) {
      conf = (shape.*rule.check)(conf);
      break;
    }
  }

  if (conf < 50) {
    for (int k = 1; k <= w - 2; ++k) {
      if (B[k] < T[k]) {
        conf /= 2;
        break;
      }
    }
  }
  result->confidence = static_cast<uint16_t>(conf);
}

}  // namespace engine
