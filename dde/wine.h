#pragma once
// Whether this process runs under Wine.  Wine's DDE library leaves some
// memory blocks to nobody, and the programs free those themselves only
// there: on Windows the system frees them, and a second free would be a
// double free.

namespace dde {

// Name of the test-only environment variable that hides Wine from
// RunningUnderWine(), so a test can show that the Wine repairs are gated.
// No user sets it; it is the one addition to the programs' interface.
inline constexpr const char* kHideWineVariable = "DDE_TEST_HIDE_WINE";

// True when ntdll exports wine_get_version and kHideWineVariable is not set
// to "1".  Decided once per process.
bool RunningUnderWine();

// Wine's version as wine_get_version reports it ("8.0"); empty when not
// under Wine, or when Wine is hidden.
const char* WineVersion();

}  // namespace dde
