#pragma once
// ddecmd services: the service and topic pairs that answer.

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"

namespace ddecmd {

core::ddecmd::ExitStatus ListServices(const core::ddecmd::Options& options);

}  // namespace ddecmd
