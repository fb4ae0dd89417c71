// The letters of the table's characters that have no Mandarin reading in the
// character data. Units of measure take the initial of their two-character
// Mandarin name (兙 十克, 兡 百克, 嗧 加仑, 瓧 十克, 瓰 分克, 瓱 毫克, 甅 厘克);
// the rest the initial of their Cantonese reading (桛 lung, 烪 gwaan, 瓼 lei).
// Shared by the table's generator and its test.
#pragma once

namespace app {

struct FixedHanziInitial {
  char16_t unit;
  char letter;
};

inline constexpr FixedHanziInitial kFixedHanziInitials[] = {
    {0x5159, 's'}, {0x5161, 'b'}, {0x55E7, 'j'}, {0x685B, 'l'}, {0x70EA, 'g'},
    {0x74E7, 's'}, {0x74F0, 'f'}, {0x74F1, 'h'}, {0x74FC, 'l'}, {0x7505, 'l'},
};

}  // namespace app
