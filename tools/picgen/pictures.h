#pragma once
// The programs' pictures, drawn from code so that every build has the same
// files.  Each function returns the complete file.

#include <cstdint>
#include <vector>

namespace picgen {

// 276 x 33 banner for a black strip, GIF with a 256-colour global table.
std::vector<std::uint8_t> MakeLogoGif();

// 32 x 32, 16-colour pointing hand; the hot spot is the index fingertip (12, 1).
std::vector<std::uint8_t> MakeHandCursor();

// Two documents and an arrow: 32 x 32 monochrome, 32 x 32 and 16 x 16 in 16 colours.
std::vector<std::uint8_t> MakeAppIcon();

}  // namespace picgen
