// Encoder of the Latin word dictionary.
//
//   bool  EncodeLatinDictionary()
//
// Steps: a letter trie of the words; chains of single children folded into edge
// labels; identical subtrees merged into one (a canonical id per distinct
// subtree); up to 63 frequent multi-letter substrings of the edges become labels
// of the label area; the 64 most referenced subtrees get shared target slots;
// subtrees are written children first, so every target points backward, as a
// one-byte or two-byte distance, a shared slot, or a 24-bit absolute offset.

#include "tools/modelgen/lib/trie_encoder.h"

#include <algorithm>
#include <map>
#include <set>

namespace modelgen {

namespace {

// A node of the plain trie before folding. The ordered map yields edges in byte order, so
// identical subtrees get identical edge lists.
struct TrieNode {
  bool end = false;
  std::map<uint8_t, int> next;
};

// A distinct subtree: word end flag and its edges (label, subtree id).
struct Subtree {
  bool end = false;
  std::vector<std::pair<std::string, int>> edges;
  int64_t words = 0;
  bool inner() const { return !edges.empty(); }
};

// The constructor builds the trie; Run turns it into subtrees and appends them to the image, which
// must start empty. Run is for a single call, as it resets neither its tables nor the image.
class Encoder {
 public:
  Encoder(const std::vector<std::string>& words, LatinDictionaryImage* out) : out_(out) {
    nodes_.emplace_back();
    for (const std::string& w : words) {
      int at = 0;
      for (char ch : w) {
        const uint8_t b = static_cast<uint8_t>(ch);
        auto it = nodes_[at].next.find(b);
        if (it == nodes_[at].next.end()) {
          nodes_.emplace_back();
          const int id = static_cast<int>(nodes_.size()) - 1;
          // nodes_ is indexed again here because emplace_back may have moved the nodes.
          nodes_[at].next[b] = id;
          at = id;
        } else {
          at = it->second;
        }
      }
      nodes_[at].end = true;
    }
  }

  // The order of steps matters: labels and shared slots are chosen from the finished subtrees, and
  // both must be known before the first list is written.
  bool Run(std::string* error) {
    std::set<uint8_t> letters;
    for (const TrieNode& n : nodes_) {
      for (const auto& [b, id] : n.next) letters.insert(b);
    }
    // A letter index has to fit the low six bits of a chain byte.
    if (letters.size() > 64) {
      *error = "dictionary: more than 64 distinct letters";
      return false;
    }
    for (uint8_t b : letters) {
      letterIndex_[b] = static_cast<int>(out_->alphabet.size());
      out_->alphabet.push_back(b);
    }
    root_ = Canonical(0);
    ChooseLabels();
    ChooseSharedTargets();
    // -1 marks a subtree not written yet, since 0 is a valid offset.
    for (int id = 0; id < static_cast<int>(subtrees_.size()); ++id) targetOf_.push_back(-1);
    if (!EmitChildren(root_, error)) return false;
    // Points at the root's list header, whereas the targets of other subtrees point at the word
    // count in front of their list. The root gets no count.
    out_->rootOffset = static_cast<int32_t>(out_->nodeArea.size());
    EmitList(root_);
    if (out_->nodeArea.size() >= (1u << 24)) {
      *error = "dictionary: node area beyond 16 MiB";
      return false;
    }
    return true;
  }

 private:
  // Folds single-child chains and merges identical subtrees; returns the id.
  int Canonical(int node) {
    Subtree s;
    s.end = nodes_[node].end;
    s.words = s.end ? 1 : 0;
    for (const auto& [b, first] : nodes_[node].next) {
      std::string label(1, static_cast<char>(b));
      int at = first;
      // Folding stops at a word end, because the end flag belongs to a subtree, not to a label.
      // "stop" and "stops" give an edge "stop" to a subtree with end set, and from there an edge
      // "s" to a leaf.
      while (!nodes_[at].end && nodes_[at].next.size() == 1) {
        label.push_back(static_cast<char>(nodes_[at].next.begin()->first));
        at = nodes_[at].next.begin()->second;
      }
      const int child = Canonical(at);
      s.words += subtrees_[child].words;
      s.edges.emplace_back(label, child);
    }
    // Children already have canonical ids, so comparing the flag and the (label, id) pairs
    // compares whole subtrees.
    auto key = std::make_pair(s.end, s.edges);
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    subtrees_.push_back(s);
    const int id = static_cast<int>(subtrees_.size()) - 1;
    ids_[key] = id;
    return id;
  }

  void ChooseLabels() {
    std::map<std::string, int64_t> gain;
    for (const Subtree& s : subtrees_) {
      for (const auto& [label, child] : s.edges) {
        for (size_t i = 0; i < label.size(); ++i) {
          for (size_t len = 2; len <= 6 && i + len <= label.size(); ++len) {
            // One label byte replaces len letter bytes. "ing" found three times gains 6; "in"
            // found three times gains 3 and misses the threshold of 4 below. Overlapping
            // substrings are counted independently, so the gain is an estimate.
            gain[label.substr(i, len)] += static_cast<int64_t>(len - 1);
          }
        }
      }
    }
    std::vector<std::pair<int64_t, std::string>> ranked;
    for (const auto& [text, g] : gain) {
      if (g >= 4) ranked.emplace_back(-g, text);
    }
    std::sort(ranked.begin(), ranked.end());
    // Label indices stop at 62: index 63 in the last byte of a chain would give 0xFF, the byte
    // that closes a long list in EmitList.
    for (size_t i = 0; i < ranked.size() && labels_.size() < 63; ++i) {
      const std::string& text = ranked[i].second;
      out_->labelOffsets[labels_.size()] = static_cast<uint16_t>(out_->labelArea.size());
      out_->labelArea.push_back(static_cast<uint8_t>(text.size()));
      for (char ch : text) out_->labelArea.push_back(static_cast<uint8_t>(letterIndex_[static_cast<uint8_t>(ch)]));
      // Since C++17 the right side is evaluated first, so the index is the size before insertion
      // and matches the labelOffsets entry filled above.
      labels_[text] = static_cast<int>(labels_.size());
    }
  }

  // Counts references from distinct subtrees, as each is written once. Leaves are passed over
  // because they are written without a target.
  void ChooseSharedTargets() {
    std::vector<int> refs(subtrees_.size(), 0);
    for (const Subtree& s : subtrees_) {
      for (const auto& [label, child] : s.edges) {
        if (subtrees_[child].inner()) ++refs[child];
      }
    }
    std::vector<std::pair<int, int>> ranked;
    for (int id = 0; id < static_cast<int>(refs.size()); ++id) {
      if (refs[id] >= 3) ranked.emplace_back(-refs[id], id);
    }
    std::sort(ranked.begin(), ranked.end());
    for (size_t i = 0; i < ranked.size() && i < 64; ++i) sharedSlot_[ranked[i].second] = static_cast<int>(i);
  }

  // Writes every inner subtree below id that is not written yet.
  bool EmitChildren(int id, std::string* error) {
    for (const auto& [label, child] : subtrees_[id].edges) {
      if (!subtrees_[child].inner()) continue;
      if (targetOf_[child] >= 0) {
        ++out_->reusedSubtrees;
        continue;
      }
      if (!EmitChildren(child, error)) return false;
      // Taken after the recursion, which appends the child's own descendants, and before the word
      // count, so the target is the first byte of that count.
      targetOf_[child] = static_cast<int64_t>(out_->nodeArea.size());
      auto slot = sharedSlot_.find(child);
      if (slot != sharedSlot_.end()) out_->sharedTargets[slot->second] = static_cast<int32_t>(targetOf_[child]);
      EmitWordCount(subtrees_[child].words);
      EmitList(child);
      ++out_->uniqueSubtrees;
      if (out_->nodeArea.size() >= (1u << 24)) {
        *error = "dictionary: node area beyond 16 MiB";
        return false;
      }
    }
    return true;
  }

  void Byte(int b) { out_->nodeArea.push_back(static_cast<uint8_t>(b)); }

  // 300 = 0x012C is written as FF 01 2C. Below 0xFF00 the high byte is at most 0xFE, so a second
  // 0xFF can mark the four-byte form.
  void EmitWordCount(int64_t n) {
    if (n < 0xFF) {
      Byte(static_cast<int>(n));
    } else if (n < 0xFF00) {
      Byte(0xFF);
      Byte(static_cast<int>(n >> 8));
      Byte(static_cast<int>(n & 0xFF));
    } else {
      Byte(0xFF);
      Byte(0xFF);
      for (int k = 3; k >= 0; --k) Byte(static_cast<int>((n >> (8 * k)) & 0xFF));
    }
  }

  // A byte below 0x40 is a letter index, 0x40 plus an index is a label, and bit 0x80 marks the
  // last byte of the chain.
  void EmitChain(const std::string& label) {
    std::vector<int> bytes;
    for (size_t i = 0; i < label.size();) {
      int used = 0;
      // The longest label that fits is taken without looking ahead. With one letter left the loop
      // does not run and the letter is written alone.
      for (size_t len = std::min<size_t>(6, label.size() - i); len >= 2; --len) {
        auto it = labels_.find(label.substr(i, len));
        if (it != labels_.end()) {
          bytes.push_back(0x40 | it->second);
          used = static_cast<int>(len);
          ++out_->labelUses;
          break;
        }
      }
      if (used == 0) {
        bytes.push_back(letterIndex_[static_cast<uint8_t>(label[i])]);
        used = 1;
      }
      i += used;
    }
    bytes.back() |= 0x80;
    for (int b : bytes) Byte(b);
  }

  // The first byte tells the form: below 0x80 a distance, 0x80 to 0xBF a shared slot, 0xC0 to 0xFE
  // the start of a two-byte distance, 0xFF a 24-bit offset.
  void EmitTarget(int64_t list, int child) {
    auto slot = sharedSlot_.find(child);
    if (slot != sharedSlot_.end()) {
      Byte(0x80 + slot->second);
      ++out_->sharedTargetUses;
      return;
    }
    const int64_t target = targetOf_[child];
    // Measured from the header of the list being written, not from the target byte. It is positive
    // because children are written before their parents.
    const int64_t d = list - target;
    if (d < 0x80) {
      Byte(static_cast<int>(d));
      ++out_->nearTargets;
    } else if (d <= 62 * 256 + 255) {
      // A distance of 300 gives C1 2C. The limit of 62 * 256 + 255 = 16127 keeps this byte at 0xFE
      // or below.
      Byte(0xC0 + static_cast<int>(d / 256));
      Byte(static_cast<int>(d % 256));
      ++out_->midTargets;
    } else {
      Byte(0xFF);
      Byte(static_cast<int>((target >> 16) & 0xFF));
      Byte(static_cast<int>((target >> 8) & 0xFF));
      Byte(static_cast<int>(target & 0xFF));
      ++out_->farTargets;
    }
  }

  // EmitChildren must have run for this id first, because EmitTarget reads the children's offsets.
  void EmitList(int id) {
    const Subtree& s = subtrees_[id];
    std::vector<int> leaves, inner;
    for (int e = 0; e < static_cast<int>(s.edges.size()); ++e) {
      (subtrees_[s.edges[e].second].inner() ? inner : leaves).push_back(e);
    }
    const int64_t list = static_cast<int64_t>(out_->nodeArea.size());
    // 7 leaves and 15 inner edges mean "this many or more"; such a list is closed by 0xFF.
    const int n = leaves.size() >= 7 ? 7 : static_cast<int>(leaves.size());
    const int m = inner.size() >= 15 ? 15 : static_cast<int>(inner.size());
    // A word end with 2 leaves and 3 inner edges gives 0x80 | 0x20 | 0x03 = 0xA3.
    Byte((s.end ? 0x80 : 0) | (n << 4) | m);
    for (int e : leaves) EmitChain(s.edges[e].first);
    if (n == 7) Byte(0xFF);
    for (int e : inner) {
      EmitChain(s.edges[e].first);
      EmitTarget(list, s.edges[e].second);
    }
    if (m == 15) Byte(0xFF);
  }

  LatinDictionaryImage* out_;
  std::vector<TrieNode> nodes_;
  std::vector<Subtree> subtrees_;
  std::map<std::pair<bool, std::vector<std::pair<std::string, int>>>, int> ids_;
  std::map<uint8_t, int> letterIndex_;
  std::map<std::string, int> labels_;
  std::map<int, int> sharedSlot_;
  std::vector<int64_t> targetOf_;
  int root_ = 0;
};

}  // namespace

// Sorts its own copy of the words. When Run fails, *out may be left partly filled.
bool EncodeLatinDictionary(std::vector<std::string> words, LatinDictionaryImage* out,
                           std::string* error) {
  std::string scratch;
  if (error == nullptr) error = &scratch;
  *out = LatinDictionaryImage{};
  for (const std::string& w : words) {
    if (w.empty() || w.find('\0') != std::string::npos) {
      *error = "dictionary: empty word or word holding a 0 byte";
      return false;
    }
  }
  std::sort(words.begin(), words.end());
  // The trie would absorb repeats, but wordCount is taken from the size of this vector.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  Encoder encoder(words, out);
  if (!encoder.Run(error)) return false;
  out->wordCount = static_cast<int32_t>(words.size());
  return true;
}

}  // namespace modelgen
