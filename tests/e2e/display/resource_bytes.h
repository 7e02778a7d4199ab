#pragma once

#include <string>

namespace e2e {

// The bytes of resource `id` of `type` in the executable at `path`, read
// without running it; empty when it has none.
std::string ResourceOf(const std::string& path, int type, int id);

}  // namespace e2e
