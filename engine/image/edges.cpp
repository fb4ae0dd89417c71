// Edge maps of grey images.
//
//   Gradient edges
//     int BinarizeByGradient()        central differences, suppression, hysteresis
//
//   Clean-up of edge maps
//     int BridgeEdgeGaps()            isolated pixels and one-pixel gaps
//     int RemoveSmallEdgeComponents() components small against the image
//     int CleanEdgeMap()              components of the reduced page that are not text
//
// Edge maps hold 0 for an edge and 255 for no edge. Nothing here allocates:
// gradients, the suppression map, the follow list, the visited map and the
// component pixel list all live in the caller's buffer after the image.
// Signed 16-bit and 32-bit scratch values are accessed through memcpy, so the
// buffer needs no particular alignment.

#include "engine/image/edges.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Largest pixel count whose 6-fold scratch still fits an int byte count.
constexpr int64_t kMaxPixels = 0x7fffffff / 6;

bool SizeOk(int cols, int rows) {
  return rows > 0 && cols > 0 && static_cast<int64_t>(rows) * cols <= kMaxPixels;
}

int16_t LoadI16(const uint8_t* plane, int i) {
  int16_t v;
  std::memcpy(&v, plane + 2 * static_cast<size_t>(i), sizeof v);
  return v;
}

void StoreI16(uint8_t* plane, int i, int16_t v) {
  std::memcpy(plane + 2 * static_cast<size_t>(i), &v, sizeof v);
}

int32_t LoadI32(const uint8_t* list, int i) {
  int32_t v;
  std::memcpy(&v, list + 4 * static_cast<size_t>(i), sizeof v);
  return v;
}

void StoreI32(uint8_t* list, int i, int32_t v) {
  std::memcpy(list + 4 * static_cast<size_t>(i), &v, sizeof v);
}

// Values of the suppression map while hysteresis runs.
constexpr uint8_t kNoEdge = 255;
constexpr uint8_t kPossible = 128;
constexpr uint8_t kSeed = 64;

// Marks of the visited map: a pixel collected into a component; one of a thin
// text run (ProtectThinTextRuns), not collected yet; one grouped by that search.
constexpr uint8_t kVisited = 1;
constexpr uint8_t kInTextRun = 2;
constexpr uint8_t kGrouped = 3;

// An 8-connected component of edge pixels: its pixel count and bounding box;
// inTextRun counts its pixels marked kInTextRun before they were collected.
struct Component {
  int count;
  int minRow, maxRow, minCol, maxCol;
  int inTextRun;
};

// Collects the group of edge pixels holding start into list (pixel indices):
// pixels at most `reach` columns and rows apart join it (1: the 8-connected
// component). Pixels whose visited mark is `taken` are passed over; the others
// are marked `taken` as they join. The flood is bounded only by the image, so
// it may reach the outer rows and columns.
Component CollectGroup(const uint8_t* map, uint8_t* visited, uint8_t* list, int cols, int rows, int start,
                       int reach, uint8_t taken) {
  Component c = {0, start / cols, start / cols, start % cols, start % cols, 0};
  if (visited[start] == kInTextRun) ++c.inTextRun;
  visited[start] = taken;
  StoreI32(list, 0, start);
  int tail = 1;
  for (int head = 0; head < tail; ++head) {
    const int p = LoadI32(list, head);
    const int y = p / cols;
    const int x = p % cols;
    if (y < c.minRow) c.minRow = y;
    if (y > c.maxRow) c.maxRow = y;
    if (x < c.minCol) c.minCol = x;
    if (x > c.maxCol) c.maxCol = x;
    for (int dy = -reach; dy <= reach; ++dy) {
      const int ny = y + dy;
      if (ny < 0 || ny >= rows) continue;
      for (int dx = -reach; dx <= reach; ++dx) {
        const int nx = x + dx;
        if ((dx == 0 && dy == 0) || nx < 0 || nx >= cols) continue;
        const int q = ny * cols + nx;
        if (map[q] != 0 || visited[q] == taken) continue;
        if (visited[q] == kInTextRun) ++c.inTextRun;
        visited[q] = taken;
        StoreI32(list, tail++, q);
      }
    }
  }
  c.count = tail;
  return c;
}

// The 8-connected component holding the edge pixel start (see CollectGroup).
Component CollectComponent(const uint8_t* map, uint8_t* visited, uint8_t* list, int cols, int rows, int start) {
  return CollectGroup(map, visited, list, cols, rows, start, 1, kVisited);
}

void EraseComponent(uint8_t* map, const uint8_t* list, int count) {
  for (int i = 0; i < count; ++i) map[LoadI32(list, i)] = kNoEdge;
}

// Turns of a run's outline along it: how often its top (or bottom) line goes
// up after going down, or down after up. Counted away from the run's two ends,
// where the outline closes, at positions holding a top and a bottom line two
// pixels apart or more.
int OutlineTurns(const uint8_t* masks, int length, bool top) {
  int turns = 0, direction = 0, previous = -1;
  for (int i = 2; i <= length - 3; ++i) {
    const unsigned m = masks[i];
    if (m == 0) continue;
    int first = 0, last = 7;
    while (((m >> first) & 1u) == 0) ++first;
    while (((m >> last) & 1u) == 0) --last;
    if (last - first < 2) continue;
    const int at = top ? first : last;
    if (previous >= 0 && at != previous) {
      const int d = at > previous ? 1 : -1;
      if (direction != 0 && d != direction) ++turns;
      direction = d;
    }
    previous = at;
  }
  return turns;
}

// Tells a thin run of text from a rule. c is a line-shaped component (at most
// 7 pixels across its run, at most 320 along it), horizontal when w > h.
// At the reduced scale the letters of a small Latin line merge into one dark
// run whose outline is as thin as a rule's, but the outline is crossed by
// strokes (letter sides): away from the run's two ends some position along it
// holds 3 or more consecutive pixels across it. A uniform bar is crossed only
// at its ends, and a slanted one steps by a single pixel at a time. A rule also
// has a straight edge: some line along it holds one unbroken run of 7/8 of its
// length or more, while a text outline bends at every letter. A text run is
// crossed by at least kMinStrokes strokes and has no such edge. With minTurns
// above 0 (a group of pixels, ProtectThinTextRuns), a run with no stroke
// whose outline turns (OutlineTurns) minTurns times or more, its top and
// bottom lines together, is text too: letters merged into one smooth blob
// rise and fall at every ascender and descender, while a slanted rule steps
// one way only; and a run six pixels across or more crossed by two strokes
// is text whatever its edges (digits, all as high, have straight ones; the
// outline of a rule or of a bar as thin as one is five across at most).
bool IsThinTextRun(const uint8_t* list, const Component& c, int cols, int minTurns) {
  constexpr int kMinStrokes = 1;
  const bool horizontal = (c.maxCol - c.minCol) > (c.maxRow - c.minRow);
  const int length = horizontal ? c.maxCol - c.minCol + 1 : c.maxRow - c.minRow + 1;
  const int across = horizontal ? c.maxRow - c.minRow + 1 : c.maxCol - c.minCol + 1;
  if (across > 8 || length > 320) return false;
  uint8_t masks[320] = {};  // per position along the run: bit k = pixel k across
  for (int i = 0; i < c.count; ++i) {
    const int q = LoadI32(list, i);
    const int y = q / cols - c.minRow;
    const int x = q % cols - c.minCol;
    if (horizontal) masks[x] |= static_cast<uint8_t>(1u << y);
    else masks[y] |= static_cast<uint8_t>(1u << x);
  }
  int strokes = 0;
  for (int i = 2; i <= length - 3; ++i) {
    const unsigned m = masks[i];
    if ((m & (m >> 1) & (m >> 2)) != 0) ++strokes;
  }
  if (strokes < kMinStrokes &&
      (minTurns <= 0 || OutlineTurns(masks, length, true) + OutlineTurns(masks, length, false) < minTurns)) {
    return false;
  }
  if (minTurns > 0 && across >= 6 && strokes >= 2) return true;
  for (int k = 0; k < across; ++k) {
    int run = 0;
    for (int i = 0; i < length; ++i) {
      run = ((masks[i] >> k) & 1u) ? run + 1 : 0;
      if (8 * run >= 7 * length) return false;
    }
  }
  return true;
}

// Least length of a thin text run (ProtectThinTextRuns): a few small letters;
// least turns of its outline when no stroke crosses it (IsThinTextRun).
constexpr int kMinTextRunLength = 12;
constexpr int kMinTextRunTurns = 3;

// Marks kInTextRun the pixels of every thin text run whose outline came apart
// (see CleanEdgeMap, note 4): groups of edge pixels at most two columns and
// rows apart, at most 8 pixels across, kMinTextRunLength long or more, dense
// as a text run (5/4 of a pixel per position or more) and crossed by strokes
// with no straight edge (IsThinTextRun). Other pixels are left unmarked.
void ProtectThinTextRuns(const uint8_t* map, uint8_t* visited, uint8_t* list, int cols, int rows) {
  const int n = rows * cols;
  for (int y = 2; y < rows - 2; ++y) {
    for (int x = 2; x < cols - 2; ++x) {
      const int p = y * cols + x;
      if (map[p] != 0 || visited[p] != 0) continue;
      const Component g = CollectGroup(map, visited, list, cols, rows, p, 2, kGrouped);
      const int w = g.maxCol - g.minCol + 1;
      const int h = g.maxRow - g.minRow + 1;
      const int across = w < h ? w : h;
      const int length = w < h ? h : w;
      if (across > 8 || length < kMinTextRunLength || 4 * g.count < 5 * length) continue;
      if (!IsThinTextRun(list, g, cols, kMinTextRunTurns)) continue;
      for (int i = 0; i < g.count; ++i) visited[LoadI32(list, i)] = kInTextRun;
    }
  }
  for (int p = 0; p < n; ++p) {
    if (visited[p] == kGrouped) visited[p] = 0;
  }
}

}  // namespace

/*
 * BinarizeByGradient
 *   buffer      grey image of rows x cols, followed by scratch
 *   cols, rows  image size
 *   highFactor  strong threshold as a fraction of the middle's largest gradient
 *   lowFactor   weak threshold as a fraction of the strong one
 * Returns 1; -5 when buffer is missing; -1 for bad sizes or factors.
 *
 * Notes:
 *   1. No smoothing precedes the central differences: the callers pass images
 *      that are already small (160 columns) or smoothed (the reduced page).
 *   2. The strongest gradient is taken over the middle half of the rows and
 *      three quarters of the columns, so a bright frame around the card does not
 *      raise the thresholds; StrongestFrom::kWhole takes it over the whole
 *      image but a three-pixel rim, for a page whose middle holds no print.
 *   3. Once the gradients are known the image is no longer needed: the
 *      suppression map is written over it, and the gradient planes then hold
 *      the follow list of the hysteresis (one 32-bit index per pixel at most,
 *      since a pixel is pushed only when it is marked).
 *   4. Images of fewer than 5 rows or columns have no interior to suppress in
 *      and give an all-255 map.
 */
int BinarizeByGradient(uint8_t* buffer, int cols, int rows, float highFactor,
                       float lowFactor, StrongestFrom from) {
  if (buffer == nullptr) return -5;
  if (!SizeOk(cols, rows)) return -1;
  if (!std::isfinite(highFactor) || !std::isfinite(lowFactor) || highFactor < 0.0f ||
      lowFactor < 0.0f || highFactor > 1000.0f || lowFactor > 1000.0f)
    return -1;

  const int n = rows * cols;
  uint8_t* img = buffer;
  if (rows < 5 || cols < 5) {
    std::memset(img, kNoEdge, static_cast<size_t>(n));
    return 1;
  }
  uint8_t* gxPlane = buffer + n;
  uint8_t* gyPlane = buffer + 3 * static_cast<size_t>(n);
  std::memset(gxPlane, 0, 4 * static_cast<size_t>(n));

  for (int y = 1; y < rows - 1; ++y) {
    for (int x = 1; x < cols - 1; ++x) {
      const int p = y * cols + x;
      StoreI16(gxPlane, p, static_cast<int16_t>(img[p + 1] - img[p - 1]));
      StoreI16(gyPlane, p, static_cast<int16_t>(img[p + cols] - img[p - cols]));
    }
  }
  auto mag = [&](int p) {
    return std::abs(static_cast<int>(LoadI16(gxPlane, p))) +
           std::abs(static_cast<int>(LoadI16(gyPlane, p)));
  };

  int strongest = 0;
  const bool middle = from == StrongestFrom::kMiddle;
  const int y0 = middle ? rows / 4 : 3, y1 = middle ? 3 * rows / 4 : rows - 4;
  const int x0 = middle ? cols / 8 : 3, x1 = middle ? 7 * cols / 8 : cols - 4;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (mag(y * cols + x) > strongest) strongest = mag(y * cols + x);
  const int high = static_cast<int>(static_cast<float>(strongest) * highFactor);
  const int low =
      static_cast<int>(static_cast<double>(static_cast<float>(high) * lowFactor) + 0.5);

  // Suppression map over the image; the gradients stay readable meanwhile.
  std::memset(img, kNoEdge, static_cast<size_t>(n));
  for (int y = 2; y < rows - 2; ++y) {
    for (int x = 2; x < cols - 2; ++x) {
      const int p = y * cols + x;
      const int gx = LoadI16(gxPlane, p);
      const int gy = LoadI16(gyPlane, p);
      const int m = std::abs(gx) + std::abs(gy);
      if (m <= low) continue;
      const int xp = (-gx * 65536) / m;
      const int yp = (gy * 65536) / m;
      auto at = [&](int dx, int dy) { return mag(p + dy * cols + dx); };
      int mag1, mag2, z1, z2;
      if (gx >= 0) {
        if (gy >= 0) {
          if (gx >= gy) {
            z1 = at(-1, 0), z2 = at(-1, -1), mag1 = (m - z1) * xp + (z2 - z1) * yp;
            z1 = at(1, 0), z2 = at(1, 1), mag2 = (m - z1) * xp + (z2 - z1) * yp;
          } else {
            z1 = at(0, -1), z2 = at(-1, -1), mag1 = (z1 - z2) * xp + (z1 - m) * yp;
            z1 = at(0, 1), z2 = at(1, 1), mag2 = (z1 - z2) * xp + (z1 - m) * yp;
          }
        } else {
          if (gx >= -gy) {
            z1 = at(-1, 0), z2 = at(-1, 1), mag1 = (m - z1) * xp + (z1 - z2) * yp;
            z1 = at(1, 0), z2 = at(1, -1), mag2 = (m - z1) * xp + (z1 - z2) * yp;
          } else {
            z1 = at(0, 1), z2 = at(-1, 1), mag1 = (z1 - z2) * xp + (m - z1) * yp;
            z1 = at(0, -1), z2 = at(1, -1), mag2 = (z1 - z2) * xp + (m - z1) * yp;
          }
        }
      } else {
        if (gy >= 0) {
          if (-gx >= gy) {
            z1 = at(1, 0), z2 = at(1, -1), mag1 = (z1 - m) * xp + (z2 - z1) * yp;
            z1 = at(-1, 0), z2 = at(-1, 1), mag2 = (z1 - m) * xp + (z2 - z1) * yp;
          } else {
            z1 = at(0, -1), z2 = at(1, -1), mag1 = (z2 - z1) * xp + (z1 - m) * yp;
            z1 = at(0, 1), z2 = at(-1, 1), mag2 = (z2 - z1) * xp + (z1 - m) * yp;
          }
        } else {
          if (-gx > -gy) {
            z1 = at(1, 0), z2 = at(1, 1), mag1 = (z1 - m) * xp + (z1 - z2) * yp;
            z1 = at(-1, 0), z2 = at(-1, -1), mag2 = (z1 - m) * xp + (z1 - z2) * yp;
          } else {
            z1 = at(0, 1), z2 = at(1, 1), mag1 = (z2 - z1) * xp + (m - z1) * yp;
            z1 = at(0, -1), z2 = at(-1, -1), mag2 = (z2 - z1) * xp + (m - z1) * yp;
          }
        }
      }
      if (mag1 <= 0 && mag2 < 0) img[p] = (m >= high) ? kSeed : kPossible;
    }
  }

  // Hysteresis: follow possible edges from every seed; the gradient planes are
  // free now and hold the follow stack.
  uint8_t* stack = gxPlane;
  for (int p = 0; p < n; ++p) {
    if (img[p] != kSeed) continue;
    img[p] = 0;
    int top = 0;
    StoreI32(stack, top++, p);
    while (top > 0) {
      const int q = LoadI32(stack, --top);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int r = q + dy * cols + dx;  // q is interior: r stays in the image
          if (img[r] == kPossible || img[r] == kSeed) {
            img[r] = 0;
            StoreI32(stack, top++, r);
          }
        }
      }
    }
  }
  for (int p = 0; p < n; ++p)
    if (img[p] != 0) img[p] = kNoEdge;
  return 1;
}

/*
 * BridgeEdgeGaps
 *   map         edge map of rows x cols (0 edge), changed in place
 * Returns 1; -5 when map is missing; -1 for bad sizes.
 *
 * Notes:
 *   1. Pixels are visited in raster order over rows 2 .. rows - 3 and columns
 *      2 .. cols - 3, always reading the map as changed so far, so a bridged
 *      pixel counts as a neighbour for the pixels after it.
 *   2. Only a line end with its one neighbour straight above, below, left or
 *      right is extended: when the pixel two steps beyond it (or a diagonal
 *      neighbour of that one) is an edge, the one-pixel gap between is closed.
 */
int BridgeEdgeGaps(uint8_t* map, int cols, int rows) {
  if (map == nullptr) return -5;
  if (!SizeOk(cols, rows)) return -1;
  for (int y = 2; y < rows - 2; ++y) {
    for (int x = 2; x < cols - 2; ++x) {
      const int p = y * cols + x;
      if (map[p] != 0) continue;
      int count = 0, lastDx = 0, lastDy = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx != 0 || dy != 0) && map[p + dy * cols + dx] == 0) {
            ++count;
            lastDx = dx;
            lastDy = dy;
          }
        }
      }
      if (count == 0) {
        map[p] = kNoEdge;
      } else if (count == 1 && lastDx == 0) {
        const int d = (lastDy > 0) ? -1 : 1;
        const int far = (y + 2 * d) * cols;
        if (map[far + x - 1] == 0 || map[far + x] == 0 || map[far + x + 1] == 0)
          map[p + d * cols] = 0;
      } else if (count == 1 && lastDy == 0) {
        const int d = (lastDx > 0) ? -1 : 1;
        const int far = x + 2 * d;
        if (map[(y - 1) * cols + far] == 0 || map[y * cols + far] == 0 ||
            map[(y + 1) * cols + far] == 0)
          map[p + d] = 0;
      }
    }
  }
  return 1;
}

/*
 * RemoveSmallEdgeComponents
 *   buffer      edge map of rows x cols, followed by scratch
 *   divisor     a component survives when it spans at least 1 / divisor of
 *               the width or of the height
 * Returns 1; -5 when buffer is missing; -1 for bad sizes or divisor.
 *
 * Notes:
 *   1. Gaps are bridged first, so a line broken by single pixels counts as
 *      one component.
 *   2. Scratch after the map: a visited map (rows x cols bytes), then the
 *      pixel list of the component being collected (4 bytes per pixel).
 */
int RemoveSmallEdgeComponents(uint8_t* buffer, int cols, int rows, int divisor) {
  if (buffer == nullptr) return -5;
  if (!SizeOk(cols, rows) || divisor <= 0) return -1;
  BridgeEdgeGaps(buffer, cols, rows);

  const int n = rows * cols;
  uint8_t* visited = buffer + n;
  uint8_t* list = buffer + 2 * static_cast<size_t>(n);
  std::memset(visited, 0, static_cast<size_t>(n));
  for (int y = 2; y < rows - 2; ++y) {
    for (int x = 2; x < cols - 2; ++x) {
      const int p = y * cols + x;
      if (buffer[p] != 0 || visited[p]) continue;
      const Component c = CollectComponent(buffer, visited, list, cols, rows, p);
      if (c.maxCol - c.minCol < cols / divisor && c.maxRow - c.minRow < rows / divisor)
        EraseComponent(buffer, list, c.count);
    }
  }
  return 1;
}

/*
 * CleanEdgeMap
 *   buffer      edge map of the reduced page, rows x cols, followed by scratch
 *   source      the full-resolution page it was reduced from, or null (note 6)
 * Returns 1; -5 when buffer is missing; -1 for sizes outside 1 .. 320.
 *
 * Notes:
 *   1. Text gives compact, dense components. A component of ordinary size is
 *      erased when it is sparse for its extent (few pixels against its longer
 *      side): such components are outlines of pictures or of the card.
 *   2. Very large and line-shaped components are not text. Large is wider
 *      than two thirds of the page or higher than half of it; a component
 *      standing upright may reach two thirds of the height while it is no
 *      wider than a third: the closely set lines of a portrait card lying
 *      across the frame merge into such a mesh. A long horizontal
 *      (vertical) rule crossing the middle of the page loses only its rows
 *      (columns) that are well filled, so text touching the rule survives;
 *      every other such component is erased whole.
 *   3. A line of small Latin text (an e-mail or web address) reduces to a
 *      run only 5 or 6 pixels high, as thin as a rule by its box. Such a run
 *      is told from a rule by its profile (IsThinTextRun: strokes across it,
 *      no straight edge along it) and is judged as an ordinary component
 *      instead of being erased as a rule. A text run, thin or a pixel or two
 *      higher, is held only to the density of a lone edge (about one pixel per
 *      position, which is still erased): the merged outline of a long word
 *      ("gmail.com") has few pixels for its length, and the stricter tests for
 *      wide components would erase the word's end.
 *   4. Small print of a thin face, where its letters merge into one smooth
 *      blob, leaves an outline that no letter side crosses and that often
 *      comes apart into its top and its bottom line, each as thin as a rule
 *      and as sparse as a lone edge: the value after a label ("Email:",
 *      "Mobile:") was erased while the label stayed, and the line was lost.
 *      Before the components are judged, edge pixels at most two apart are
 *      grouped (ProtectThinTextRuns); a group at most 8 pixels across, dense
 *      as a text run, with no straight edge and crossed by a stroke or with
 *      an outline rising and falling three times or more, is a text run, and
 *      no component of it is erased. So is such a group six pixels across
 *      or more crossed by two strokes, straight edges or not: a run of
 *      digits, all as high, has a straight top and foot ("Mobile:" stayed,
 *      its number went), while the outline of a rule or of a thin bar is
 *      five pixels across at most.
 *   5. The per-row and per-column counts have 320 entries, which bounds the
 *      map's size.
 *   6. Smaller print still (a card's contact lines at a cap height of about
 *      three reduced pixels) merges into a smooth dark bar whose outline is a
 *      rule's: no stroke crosses it and its edges are straight, so notes 3
 *      and 4 cannot tell it, and a card's last lines along its edge were
 *      erased and lost before any reading. With source, the page the map was
 *      reduced from, a component shaped like a rule is a text run when the
 *      page under it shows the ink runs of letters (ShowsLetterStrokes); a
 *      printed rule is one run across there.
 */
int CleanEdgeMap(uint8_t* buffer, int cols, int rows, const SourcePage* source) {
  constexpr int kMaxSide = 320;
  if (buffer == nullptr) return -5;
  if (rows <= 0 || cols <= 0 || rows > kMaxSide || cols > kMaxSide) return -1;
  BridgeEdgeGaps(buffer, cols, rows);

  const int n = rows * cols;
  uint8_t* visited = buffer + n;
  uint8_t* list = buffer + 2 * static_cast<size_t>(n);
  std::memset(visited, 0, static_cast<size_t>(n));
  ProtectThinTextRuns(buffer, visited, list, cols, rows);
  int counts[kMaxSide];
  for (int y = 2; y < rows - 2; ++y) {
    for (int x = 2; x < cols - 2; ++x) {
      const int p = y * cols + x;
      if (buffer[p] != 0 || visited[p] == kVisited) continue;
      const Component c = CollectComponent(buffer, visited, list, cols, rows, p);
      if (c.inTextRun > 0) continue;  // part of a thin text run (note 4)
      const int w = c.maxCol - c.minCol;
      const int h = c.maxRow - c.minRow;
      const int big = (w > h) ? w : h;
      const int count = c.count;
      const bool lineShaped = (w <= 5 && h > 35) || (w <= 6 && h > 70) ||
                              (w >= 36 && h <= 5) || (w >= 71 && h <= 6);
      const bool ordinarySize = (w <= (2 * cols) / 3 && h <= rows / 2) ||
                                (h > w && h <= (2 * rows) / 3 && w <= cols / 3);
      const bool textRun =
          (w <= 7 || h <= 7) &&
          (IsThinTextRun(list, c, cols, 0) ||
           (lineShaped && source != nullptr && ShowsLetterStrokes(*source, c.minCol, c.maxCol, c.minRow, c.maxRow)));
      if (ordinarySize && (!lineShaped || textRun)) {
        const bool sparse = textRun ? count < 5 * big / 4
                                    : (w > 3 * cols / 4 && count < 3 * big) ||
                                          (w > cols / 2 && count < 2 * big) ||
                                          (w > cols / 4 && count < 3 * big / 2) ||
                                          (w > cols / 8 && count < 5 * big / 4) ||
                                          (h > rows / 4 && count < 2 * big) ||
                                          (h > rows / 8 && count < 3 * big / 2);
        if (sparse) EraseComponent(buffer, list, count);
        continue;
      }
      const bool horizontalRule =
          h <= 20 && w >= 71 && c.maxRow >= rows / 4 && c.minRow <= 3 * rows / 4;
      const bool verticalRule =
          !horizontalRule && w <= 20 && h >= 71 && c.maxCol >= cols / 4 && c.minCol <= 3 * cols / 4;
      if (!horizontalRule && !verticalRule) {
        EraseComponent(buffer, list, count);
        continue;
      }
      // Rows (columns) of the rule that hold at least a quarter of its length.
      const int lo = horizontalRule ? c.minRow : c.minCol;
      const int hi = horizontalRule ? c.maxRow : c.maxCol;
      const int need = horizontalRule ? w / 4 : h / 4;
      for (int i = lo; i <= hi; ++i) counts[i] = 0;
      for (int i = 0; i < count; ++i) {
        const int q = LoadI32(list, i);
        ++counts[horizontalRule ? q / cols : q % cols];
      }
      int first = lo - 1;
      for (int i = lo; i <= hi - 1; ++i) {
        if (counts[i] >= need) {
          first = i;
          break;
        }
      }
      int last = hi + 1;
      for (int i = hi - 1; i >= first && i >= lo; --i) {
        if (counts[i] >= need) {
          last = i;
          break;
        }
      }
      for (int i = 0; i < count; ++i) {
        const int q = LoadI32(list, i);
        const int at = horizontalRule ? q / cols : q % cols;
        if (at >= first && at <= last) buffer[q] = kNoEdge;
      }
    }
  }
  return 1;
}

}  // namespace engine
