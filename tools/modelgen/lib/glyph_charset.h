// The character classes of the 404-feature classifier: the 77 non-CJK classes
// in their fixed order, then the CJK characters (all of GB2312's hanzi, then
// address, label and surname characters, then the most frequent others).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// The 77 non-CJK class codes, ascending: ! # $ % & ( ) * + , - . / 0-9 : ; < =
// > ? @ A-N P-Z [ \ ] a b d e f g h i j k l m n q r t y { }.
std::vector<uint16_t> NonCjkClassCodes();

// The 6,763 hanzi of GB2312 (rows 16..87), in GB2312 order.
std::vector<uint16_t> Gb2312Hanzi();

// The characters of the engine's address character list, of the Chinese field
// labels and the surnames (CJK only, each once, in that order).
std::vector<uint16_t> FavouredCjkChars();

// The engine's address character list, in its order (some repeat).
std::vector<uint16_t> AddressCharList();

// Chooses `count` CJK codes (U+4E00..U+9FA5): GB2312's hanzi, then the
// favoured characters, then the others by descending frequency in jieba's word
// list (each character counts the frequencies of the words it occurs in; ties
// by code). Returns them ascending. Fewer than count when the sources run out.
// Returns false (with *error) when the word list cannot be read.
bool SelectCjkClasses(int count, const std::string& jiebaDict, std::vector<uint16_t>* out,
                      std::string* error);

// Weight of each code in running text: its frequency in jieba's word list
// (each character counts the frequencies of the words it occurs in; 0 for a
// code it does not hold).
bool CjkFrequencies(const std::vector<uint16_t>& codes, const std::string& jiebaDict, std::vector<double>* out,
                    std::string* error);

// The most frequent `count` codes of a given candidate set by jieba frequency
// (ties by code), ascending. Used for small configurations.
bool MostFrequentCjk(int count, const std::string& jiebaDict, std::vector<uint16_t>* out,
                     std::string* error);

}  // namespace modelgen
