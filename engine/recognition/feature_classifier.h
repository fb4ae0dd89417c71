// The 404-feature character classifier: projection to 60 dimensions,
// product-quantised pre-selection, per-class quadratic scoring, confusable
// Latin expansion and the charset filter, over the CharClassifier tables.
//
// Candidate lists are two parallel arrays (u16 codes, int32 scores) of up to
// kMaxFeatureCandidates entries with a count; every step moves a code and its
// score together.
#pragma once

#include <cstdint>

#include "engine/recognition/language_models.h"

namespace engine {

inline constexpr int kMaxFeatureCandidates = 1600;
inline constexpr int kPreselectClassTarget = 1500;
inline constexpr int kAddressCandidateWindow = 500;
inline constexpr int kFineMatchLimit = 100;
inline constexpr int kFixedLatinClasses = 77;
inline constexpr int kFixedDigitClasses = 23;
inline constexpr int kMissingClassDistance = 750;

// Recognises one glyph (0 ink) with the classifier's charset flags. Writes at
// most maxCount candidates, score = distance + rank; returns their number (0
// for a missing argument). The pixels are cleaned and trimmed in place.
// REQUIRES: pixels holds width x height bytes; codes and scores maxCount.
int ClassifyCharImage(CharClassifier* classifier, uint8_t* pixels, int height, int width,
                      uint16_t* codes, int32_t* scores, int maxCount);

// Projects the n features to 60 dimensions in place (the rest become 0).
// Returns 60. REQUIRES: features holds n (404) values.
int ProjectFeatures(int16_t* features, const CharClassifier* classifier, int n);

// The glyph's (0 ink, cleaned and trimmed in place) 404 features, projected
// to 60 dimensions into features (the rest 0). Returns 60 (0 for a missing
// argument). REQUIRES: pixels holds width x height bytes; features 404.
int ProjectGlyph(const CharClassifier* classifier, uint8_t* pixels, int height, int width, int16_t* features);

// Candidates of the clusters nearest to the projected features, filtered by
// charset; returns their number (also in *count), at most 1,600.
// REQUIRES: codes and scores hold kMaxFeatureCandidates entries.
int PreselectByClusters(const int16_t* projected, int dims, const CharClassifier* classifier,
                        uint16_t* codes, int32_t* scores, int* count, int charset);

// Lists the classes of each cluster in ascending order for the pre-selection:
// start receives V + 1 positions into classes (U entries). Returns 1, or 0
// (nothing usable written) for more than 65,536 classes or a class whose
// cluster is not below V.
int ListClassesByCluster(const CharClassifier* classifier, int32_t* start, uint16_t* classes);

// Removes the codes of every class the charset flags leave out.
void FilterCandidatesByCharset(uint16_t* codes, int32_t* scores, int* count, int charset);

// Removes every occurrence of code, closing the gaps.
void RemoveCandidateCode(uint16_t* codes, int32_t* scores, int* count, uint16_t code);

// Quadratic distances of the first min(count, 100) candidates, sorted; count
// becomes that number. Returns 1; -1 (nothing changed) when the fine model is
// marked unusable or an argument is missing.
int FineMatchCandidates(FineModel* fine, const int16_t* projected, int32_t* scores,
                        uint16_t* codes, int* count);

// Class indices of code (0 .. 3 of them) into indices.
// REQUIRES: classCodes ascending after the first 77; indices holds 3.
int FindClassIndices(const uint16_t* classCodes, uint16_t code, int classCount, int* indices);

// Quadratic distance of x (60 int32) to class index; 750 for a zero
// eigenvalue or an index outside the classes. Points the fine record's
// current-class fields at the class; its eigenvectors are read in place from
// their codeword indices.
int32_t ClassQuadraticDistance(FineModel* fine, const int32_t* x, int index);

// Rewrites the first count entries with confusable readings added (0 -> 0 O o,
// 1/l/I -> l I 1 f T, C -> C c, - -> - (一) _, Q -> Q 0); later entries drop out.
// REQUIRES: the arrays hold count entries.
void ExpandConfusableCandidates(uint16_t* codes, int32_t* scores, int count, int cjk);

// Sorts keys[first .. last] ascending, labels moving with their keys; nothing
// when either array is missing. Equal keys keep no particular order.
void SortScoresWithLabels(int32_t* keys, uint16_t* labels, int first, int last);

}  // namespace engine
