// The Latin word dictionary: trie walk and short-word split.
//
//   Walk
//     int  ExpandTrieState()
//     int  LatinDictionaryLookup()
//   Split
//     int  SplitIntoShortWords()
//
// Every byte of the node and label areas is read through a bounds check: the
// trie's targets are offsets stored in the model image, and a damaged image must
// end a walk, not send it outside the image.

#include "engine/recognition/latin_dictionary.h"

#include <climits>
#include <cstdint>

#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// Bounded reader of the node area, positions as offsets from nodeBase.
class NodeArea {
 public:
  explicit NodeArea(const LatinDictionary& d) : base_(d.nodeBase), size_(d.nodeAreaSize) {}
  bool Byte(int64_t at, int* value) const {
    if (base_ == nullptr || at < 0 || at >= size_) return false;
    *value = base_[at];
    return true;
  }
  bool Contains(int64_t at) const { return base_ != nullptr && at >= 0 && at < size_; }
  int64_t OffsetOf(const uint8_t* p) const {
    return p == nullptr || base_ == nullptr ? -1 : static_cast<int64_t>(p - base_);
  }
  const uint8_t* At(int64_t at) const { return base_ + at; }

 private:
  const uint8_t* base_;
  int64_t size_;
};

// Letter byte of alphabet index i; 0 for an index past the alphabet.
uint8_t Letter(const LatinDictionary& d, int index) {
  return index < d.alphabetLength && index < kTrieAlphabetSlots ? d.alphabet[index] : 0;
}

// Length and letter k (0-based) of label slot; false when outside the label area.
bool LabelLength(const LatinDictionary& d, int slot, int* length) {
  if (d.labelArea == nullptr) return false;
  const int off = d.labelOffsets[slot & 63];
  if (off >= d.labelAreaSize) return false;
  *length = d.labelArea[off];
  return true;
}
bool LabelLetter(const LatinDictionary& d, int slot, int k, int* index) {
  if (d.labelArea == nullptr) return false;
  const int64_t at = static_cast<int64_t>(d.labelOffsets[slot & 63]) + 1 + k;
  if (at >= d.labelAreaSize) return false;
  *index = d.labelArea[at] & 63;
  return true;
}

// First letter of the chain starting at byte offset `at`: fills the character,
// label fields, label pointer and flags bit 0 of *s. False on a bad chain.
bool FirstLetter(const LatinDictionary& d, const NodeArea& area, int64_t at, TrieState* s) {
  int b;
  if (!area.Byte(at, &b)) return false;
  s->labelPos = 0;
  s->labelLength = 0;
  s->flags &= ~kTrieComplete;
  if ((b & 0x40) == 0) {
    s->character = Letter(d, b & 63);
    s->label = area.At(at) + 1;
    if (b & 0x80) s->flags |= kTrieComplete;
    return true;
  }
  int length, index;
  if (!LabelLength(d, b & 63, &length) || length == 0) return false;
  if (!LabelLetter(d, b & 63, 0, &index)) return false;
  s->character = Letter(d, index);
  if (length == 1) {  // a label of one letter counts as a single letter
    s->label = area.At(at) + 1;
    if (b & 0x80) s->flags |= kTrieComplete;
  } else {
    s->label = area.At(at);
    s->labelPos = 1;
    s->labelLength = static_cast<uint8_t>(length > 255 ? 255 : length);
  }
  return true;
}

// Offset just past the label chain starting at `at`; -1 when it runs out.
int64_t SkipChain(const NodeArea& area, int64_t at) {
  int b;
  do {
    if (!area.Byte(at, &b)) return -1;
    ++at;
  } while ((b & 0x80) == 0);
  return at;
}

// Decodes the target field at `at` of the list at `list`; sets *target and
// returns the offset past the field, or -1.
int64_t ReadTarget(const LatinDictionary& d, const NodeArea& area, int64_t list, int64_t at,
                   int64_t* target) {
  int t, b1, b2, b3;
  if (!area.Byte(at, &t)) return -1;
  if (t < 0x80) {
    *target = list - t;
    at += 1;
  } else if (t < 0xC0) {
    *target = d.sharedTargets[t - 0x80];
    at += 1;
  } else if (t < 0xFF) {
    if (!area.Byte(at + 1, &b1)) return -1;
    *target = list - ((t - 0xC0) * 256 + b1);
    at += 2;
  } else {
    if (!area.Byte(at + 1, &b1) || !area.Byte(at + 2, &b2) || !area.Byte(at + 3, &b3)) return -1;
    *target = (b1 << 16) | (b2 << 8) | b3;
    at += 4;
  }
  return area.Contains(*target) ? at : -1;
}

// Word count at `target`; sets *list to the children list after it. False when
// the count runs out of the area or does not fit an int.
bool ReadWordCount(const NodeArea& area, int64_t target, int64_t* count, int64_t* list) {
  int b[6];
  if (!area.Byte(target, &b[0])) return false;
  if (b[0] < 0xFF) {
    *count = b[0];
    *list = target + 1;
    return true;
  }
  if (!area.Byte(target + 1, &b[1])) return false;
  if (b[1] != 0xFF) {
    if (!area.Byte(target + 2, &b[2])) return false;
    *count = (b[1] << 8) | b[2];
    *list = target + 3;
    return true;
  }
  int64_t v = 0;
  for (int k = 2; k < 6; ++k) {
    if (!area.Byte(target + k, &b[k])) return false;
    v = (v << 8) | b[k];
  }
  if (v > INT_MAX) return false;
  *count = v;
  *list = target + 6;
  return true;
}

// The successors of a state whose chain is complete: the children of its list.
int ExpandChildren(const LatinDictionary& d, const TrieState& state, TrieState* out, int max) {
  const NodeArea area(d);
  const int64_t list = area.OffsetOf(state.children);
  int header;
  if (!area.Byte(list, &header)) return 0;
  int64_t base = static_cast<int64_t>(state.firstWord) + ((header & 0x80) ? 1 : 0);
  const int leaves = (header >> 4) & 7;
  const int inner = header & 15;
  int64_t at = list + 1;
  int produced = 0;

  for (int pass = 0; pass < 2; ++pass) {
    const bool leafPass = pass == 0;
    const bool open = leafPass ? leaves == 7 : inner == 15;
    const int want = leafPass ? leaves : inner;
    for (int k = 0;; ++k) {
      int b;
      if (open) {
        if (!area.Byte(at, &b)) return produced;
        if (b == 0xFF) {
          ++at;
          break;
        }
      } else if (k == want) {
        break;
      }
      if (produced >= max) return produced;
      TrieState s = state;
      s.flags = 0;
      s.depth = static_cast<uint8_t>(state.depth + 1);
      if (!FirstLetter(d, area, at, &s)) return produced;
      at = SkipChain(area, at);
      if (at < 0) return produced;
      if (leafPass) {
        s.flags |= kTrieWordEnd;
        if (base > INT_MAX) return produced;
        s.firstWord = s.lastWord = static_cast<int>(base);
        s.children = nullptr;
        base += 1;
      } else {
        int64_t target, count, childList;
        at = ReadTarget(d, area, list, at, &target);
        if (at < 0 || !ReadWordCount(area, target, &count, &childList)) return produced;
        int childHeader;
        if (!area.Byte(childList, &childHeader)) return produced;
        if (childHeader & 0x80) s.flags |= kTrieWordEnd;
        if (base + count - 1 > INT_MAX) return produced;
        s.firstWord = static_cast<int>(base);
        s.lastWord = static_cast<int>(base + count - 1);
        s.children = area.At(childList);
        base += count;
      }
      out[produced++] = s;
    }
  }
  return produced;
}

}  // namespace

/*
 * ExpandTrieState
 *   dict    the bound dictionary
 *   state   the position to expand
 *   out     receives the successor states
 *   max     capacity of out
 * Returns the number of successors written.
 * Notes:
 *   1. Inside a multi-letter label the one successor is the label's next letter;
 *      within a chain (flags bit 0 clear) it is the chain's next label byte;
 *      with a complete chain the successors are the node's children.
 *   2. Successors inside a chain carry the last word number 9,999,999: they are
 *      not words until the chain completes.
 */
int ExpandTrieState(const LatinDictionary& dict, const TrieState& state, TrieState* out,
                    int max) {
  if (out == nullptr || max <= 0) return 0;
  const NodeArea area(dict);

  if (state.labelPos < state.labelLength) {
    const int64_t at = area.OffsetOf(state.label);
    int b, index;
    if (!area.Byte(at, &b) || !LabelLetter(dict, b & 63, state.labelPos, &index)) return 0;
    TrieState s = state;
    s.character = Letter(dict, index);
    s.depth = static_cast<uint8_t>(state.depth + 1);
    s.labelPos = static_cast<uint8_t>(state.labelPos + 1);
    s.lastWord = kInsideLabelWord;
    if (s.labelPos >= s.labelLength) {
      s.label = area.At(at) + 1;
      if (b & 0x80) s.flags |= kTrieComplete;
    }
    out[0] = s;
    return 1;
  }

  if ((state.flags & kTrieComplete) == 0) {
    TrieState s = state;
    if (!FirstLetter(dict, area, area.OffsetOf(state.label), &s)) return 0;
    s.depth = static_cast<uint8_t>(state.depth + 1);
    s.lastWord = kInsideLabelWord;
    out[0] = s;
    return 1;
  }

  if (state.children == nullptr) return 0;
  return ExpandChildren(dict, state, out, max);
}

/*
 * LatinDictionaryLookup
 *   dict   the bound dictionary
 *   word   zero-terminated UTF-16 word, lower case
 * Returns the word number (>= 3), 30, or -1.
 * Notes:
 *   1. Each letter takes the first successor with its character; units of 256
 *      and above never match a letter byte.
 *   2. Consuming a 30th letter gives -1 at once: no word of the dictionary is
 *      that long, and the split below cannot cover it either.
 *   3. A word that leaves the trie, or ends inside it short of a word, may still
 *      be two romanised syllables joined; that answer is 30.
 */
int LatinDictionaryLookup(const LatinDictionary& dict, const uint16_t* word) {
  if (word == nullptr) return -1;
  TrieState next[kMaxTrieSuccessors];
  TrieState current = dict.root;
  int n = ExpandTrieState(dict, current, next, kMaxTrieSuccessors);
  int consumed = 0;
  bool walked = true;
  for (const uint16_t* p = word; *p != 0; ++p) {
    int found = -1;
    if (*p < 256) {
      for (int i = 0; i < n; ++i) {
        if (next[i].character == *p) {
          found = i;
          break;
        }
      }
    }
    if (found < 0) {
      walked = false;
      break;
    }
    current = next[found];
    if (++consumed >= kTrieWordLimit) return -1;
    n = ExpandTrieState(dict, current, next, kMaxTrieSuccessors);
  }
  if (walked && (current.flags & (kTrieComplete | kTrieWordEnd)) == (kTrieComplete | kTrieWordEnd)) {
    return current.firstWord;
  }
  return SplitIntoShortWords(dict, word) == 1 ? kTwoShortWords : -1;
}

namespace {

// 1 when units word[from .. from + n - 1] equal a short word of exactly n letters.
int IsShortWord(const LatinDictionary& dict, const uint16_t* word, int from, int n) {
  if (n <= 0 || n > kMaxShortWordLength) return 0;
  for (int w = 0; w < kShortWordCount; ++w) {
    const char* sw = dict.shortWords[w];
    int k = 0;
    while (k < n && static_cast<uint8_t>(sw[k]) != 0 && word[from + k] == static_cast<uint8_t>(sw[k])) ++k;
    if (k == n && sw[n] == 0) return 1;
  }
  return 0;
}

}  // namespace

/*
 * SplitIntoShortWords
 *   dict   the bound dictionary (its 403 short words)
 *   word   zero-terminated UTF-16 word
 * Returns 1 when the word is a short word of at least 2 letters, or such a
 * short word followed by another short word; else 0.
 * Notes:
 *   1. Longer prefixes are tried first. Short words have at most 6 letters, so
 *      words above 12 letters cannot split and are answered at once.
 */
int SplitIntoShortWords(const LatinDictionary& dict, const uint16_t* word) {
  const int length = WideStrLen(word);
  if (length < 2 || length > 2 * kMaxShortWordLength) return 0;
  for (int i = length; i >= 2; --i) {
    if (IsShortWord(dict, word, 0, i) == 0) continue;
    if (i == length || IsShortWord(dict, word, i, length - i) == 1) return 1;
  }
  return 0;
}

}  // namespace engine
