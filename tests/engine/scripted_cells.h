// Scripted classifier readings for the first-pass tests: the cell readers
// answer from a table keyed by the cell's columns instead of classifying
// pixels, so the repair rules can be driven with exact confidences.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/glyph_records.h"

namespace testsupport {

enum class Reader { kCell, kFull, kMark, kRestricted, kAny, kDigit, kBesideNone };

struct ScriptedReading {
  Reader reader;
  int x0, x1;       // the cell's columns as handed to the reader (-1: any)
  int angle;        // -1: any
  uint16_t code;
  int confidence;
  uint16_t second = 0;  // a second candidate (0: none)
  int newY0 = -1;       // rows the reader leaves the cell with (-1: unchanged)
  int newY1 = -1;
  bool once = false;    // answers one reading only
  mutable bool used = false;
};

// Installs itself as the cell readers for its lifetime.
class ScriptedCells {
 public:
  ScriptedCells() {
    current_ = this;
    previous_ = engine::SetCellReaders(&kReaders);
  }
  ~ScriptedCells() {
    engine::SetCellReaders(previous_);
    current_ = nullptr;
  }
  void Add(const ScriptedReading& r) { readings_.push_back(r); }
  void Add(Reader reader, int x0, int x1, uint16_t code, int confidence, uint16_t second = 0) {
    readings_.push_back({reader, x0, x1, -1, code, confidence, second});
  }
  int calls(Reader r) const { return calls_[static_cast<int>(r)]; }
  // The classifier's distance from the glyph of the cell at columns x0 .. x1
  // to code; a code not scripted for a scripted cell is far (kFarDistance),
  // a cell with none scripted is not measured.
  void AddDistance(int x0, int x1, uint16_t code, int32_t distance) { distances_.push_back({x0, x1, code, distance}); }
  static constexpr int32_t kFarDistance = 100000;

 private:
  static const ScriptedReading* Find(Reader reader, const engine::CharCell* cell, int angle) {
    ++current_->calls_[static_cast<int>(reader)];
    const ScriptedReading* found = nullptr;
    for (const ScriptedReading& r : current_->readings_) {
      if (r.reader != reader && r.reader != Reader::kAny) continue;
      if (r.x0 >= 0 && r.x0 != cell->x0) continue;
      if (r.x1 >= 0 && r.x1 != cell->x1) continue;
      if (r.angle >= 0 && r.angle != angle) continue;
      if (r.once && r.used) continue;
      found = &r;  // the last matching entry wins
    }
    if (found != nullptr && found->once) found->used = true;
    return found;
  }
  static void Apply(engine::RecognizerContext* context, engine::CharCell* cell, const ScriptedReading* r,
                    int count) {
    for (auto& c : cell->code) c = 0;
    cell->confidence = 0;
    cell->count = 0;
    context->glyphResult.codes[0] = 0;
    context->glyphResult.confidence = 0;
    context->glyphResult.count = 0;
    if (r == nullptr) return;
    cell->code[0] = r->code;
    cell->code[1] = r->second;
    cell->confidence = static_cast<uint16_t>(r->confidence);
    cell->count = static_cast<uint16_t>(count > 0 ? count : (r->second != 0 ? 2 : 1));
    if (r->newY0 >= 0) cell->y0 = static_cast<int16_t>(r->newY0);
    if (r->newY1 >= 0) cell->y1 = static_cast<int16_t>(r->newY1);
    context->glyphResult.codes[0] = r->code;
    context->glyphResult.confidence = static_cast<uint16_t>(r->confidence);
    context->glyphResult.count = cell->count;
  }
  static void Cell(engine::RecognizerContext* c, engine::CharCell* cell, int angle) {
    Apply(c, cell, Find(Reader::kCell, cell, angle), 0);
  }
  static void Full(engine::RecognizerContext* c, engine::CharCell* cell, int angle) {
    Apply(c, cell, Find(Reader::kFull, cell, angle), 4);
  }
  static void Mark(engine::RecognizerContext* c, engine::CharCell* cell, int, int) {
    Apply(c, cell, Find(Reader::kMark, cell, -1), 0);
  }
  static void Digit(engine::RecognizerContext* c, engine::CharCell* cell, int angle) {
    Apply(c, cell, Find(Reader::kDigit, cell, angle), 0);
  }
  static uint16_t Restricted(engine::RecognizerContext* c, const engine::CharCell* cell, const uint16_t*, int) {
    const ScriptedReading* r = Find(Reader::kRestricted, cell, -1);
    c->glyphResult.confidence = static_cast<uint16_t>(r != nullptr ? r->confidence : 0);
    return r != nullptr ? r->code : 0;
  }
  // The cell reads as nothing; the scripted code is the runner-up class.
  static uint16_t BesideNone(engine::RecognizerContext* c, engine::CharCell* cell, const char16_t*) {
    const ScriptedReading* r = Find(Reader::kBesideNone, cell, 0);
    Apply(c, cell, nullptr, 0);
    return r != nullptr ? r->code : 0;
  }
  static int Distances(engine::RecognizerContext*, const engine::CharCell* cell, const uint16_t* codes, int n,
                       int32_t* out) {
    bool any = false;
    for (int k = 0; k < n; ++k) {
      out[k] = kFarDistance;
      for (const ScriptedDistance& d : current_->distances_) {
        if (d.x0 != cell->x0 || d.x1 != cell->x1) continue;
        any = true;
        if (d.code == codes[k]) out[k] = d.distance;
      }
    }
    return any ? n : 0;
  }
  struct ScriptedDistance {
    int x0, x1;
    uint16_t code;
    int32_t distance;
  };
  static inline const engine::CellReaders kReaders{&Cell, &Full, &Mark, &Restricted, &Digit, &BesideNone, &Distances};
  static inline ScriptedCells* current_ = nullptr;
  const engine::CellReaders* previous_ = nullptr;
  std::vector<ScriptedReading> readings_;
  std::vector<ScriptedDistance> distances_;
  int calls_[7] = {};
};

// A context with a cleared 800-cell array.
struct CellFixture {
  std::unique_ptr<engine::RecognizerStorage> context = std::make_unique<engine::RecognizerStorage>();
  std::vector<engine::CharCell> cells = std::vector<engine::CharCell>(engine::kMaxCharCells);
  CellFixture() { context->cells = cells.data(); }
  // Appends a cell and returns its index.
  int Add(uint16_t code, int confidence, int x0, int x1, int y0, int y1) {
    engine::CharCell c{};
    c.code[0] = code;
    c.confidence = static_cast<uint16_t>(confidence);
    c.count = code != 0 ? 1 : 0;
    c.x0 = static_cast<int16_t>(x0);
    c.x1 = static_cast<int16_t>(x1);
    c.y0 = static_cast<int16_t>(y0);
    c.y1 = static_cast<int16_t>(y1);
    const int i = context->cellCount++;
    cells[i] = c;
    return i;
  }
};

}  // namespace testsupport
