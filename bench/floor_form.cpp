#include "bench/floor_form.h"

#include <cstring>

namespace bench {

bool WithoutPicture(const char* commandLine) { return std::strstr(commandLine, "--no-picture") != nullptr; }

}  // namespace bench
