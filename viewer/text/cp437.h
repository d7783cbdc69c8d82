#pragma once
// Code page 437, the character set of DOS-era text files, as Unicode. The
// control bytes 0x01-0x1F (except TAB, LF and CR) and 0x7F show as the
// glyphs a DOS screen draws for them (smileys, card suits, arrows, the
// house), so box art and ANSI drawings keep every byte visible; TAB, LF and
// CR keep their meaning and 0x00 stays U+0000, as the other decodings have
// it.
#include <QString>
#include <string_view>

namespace tolvane {

// The character that `byte` stands for in code page 437.
char16_t Cp437Character(unsigned char byte);

// `bytes` as code page 437 text: one character per byte.
QString FromCp437(std::string_view bytes);

}  // namespace tolvane
