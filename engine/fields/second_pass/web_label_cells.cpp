// web_label_cells.cpp: a web line's label read into the address.
//
//   int  DropCellsOverWebLabel()

#include "engine/fields/second_pass/web_label_cells.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The most letters of a label before a web address ("W", "Web", "Http", "URL").
constexpr int kMostLabelLetters = 5;

// The index in the first reading of the ':' closing a label that opens it,
// or -1.
int FirstReadingLabelColon(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->firstReading.count);
  int k = 0;
  while (k < n && !IsLatinLetter(ctx->firstReading.items[k].code) && ctx->firstReading.items[k].code < kFirstCjk) ++k;
  int letters = 0;
  while (k < n && IsLatinLetter(ctx->firstReading.items[k].code)) ++k, ++letters;
  while (k < n && ctx->firstReading.items[k].code == ' ') ++k;
  if (letters < 1 || letters > kMostLabelLetters || k >= n || ctx->firstReading.items[k].code != ':') return -1;
  int after = k + 1;
  while (after < n && ctx->firstReading.items[after].code == ' ') ++after;
  if (after >= n || ctx->firstReading.items[after].code == '/') return -1;  // a scheme's "http:/"
  return k;
}

// Whether the decoded path opens, after blanks, with "http" (case aside):
// the web reading read a scheme where the first reading saw a label.
bool OpensWithScheme(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  int k = 0;
  while (k < n && ctx->path.items[k].code == ' ') ++k;
  for (const char c : {'h', 't', 't', 'p'}) {
    if (k >= n || ToLowerLatin(ctx->path.items[k].code) != static_cast<uint16_t>(c)) return false;
    ++k;
  }
  return true;
}

}  // namespace

/*
 * DropCellsOverWebLabel
 * Notes:
 *   1. The first reading read the label apart ("Itp:") where the web
 *      reading, whose letters must make a host, ran its ink into the host
 *      as letters; where a label was read the cells over its columns are no
 *      part of the address, whatever they read. A reading that left the
 *      label out holds no cell there.
 *   2. A ':' followed by a '/' is a scheme's ("http://"): the scheme stays;
 *      so does one the web reading reads as a scheme ("http" opening its
 *      path) where the first reading lost the slashes ("ht: zzacme.com").
 *   3. A stop the first reading took for a ':' ("hq: acme.cn") is read as a
 *      stop by the web reading: cells ending in a stop (or a '-') where the
 *      ':' stands are the host's first label and stay.
 */
int DropCellsOverWebLabel(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintWeb || ctx->isCjk) return 0;
  const int colon = FirstReadingLabelColon(ctx);
  if (colon < 0) return 0;
  const int edge = ctx->firstReading.items[colon].endColumn;
  const int n = static_cast<int>(ctx->path.count);
  if (OpensWithScheme(ctx)) return 0;  // note 2
  int cut = 0;
  while (cut < n && ctx->path.items[cut].startColumn + ctx->path.items[cut].endColumn < 2 * edge) ++cut;
  if (cut == 0 || cut >= n) return 0;
  const uint16_t last = ctx->path.items[cut - 1].code;
  if (last == '.' || last == '-') return 0;  // note 3: a host's first label and its stop ("hq.acme.cn")
  for (int i = cut; i < n; ++i) ctx->path.items[i - cut] = ctx->path.items[i];
  ctx->path.count = static_cast<uint64_t>(n - cut);
  return cut;
}

}  // namespace engine
