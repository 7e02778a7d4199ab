#pragma once
// ddecmd --version, from the program's own version resource.

#include <string>

namespace ddecmd {

// "ddecmd 1.00"; "ddecmd (no version resource)" when it cannot be read.
std::string VersionLine();

}  // namespace ddecmd
