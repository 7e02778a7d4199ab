#pragma once
// How many references a global atom holds: DDE string handles are global
// atoms, and an advise update that takes one and never gives it back leaks.

namespace e2e {

// The reference count of the global atom with this name; 0 when there is
// no such atom, -1 when the system cannot tell.
int GlobalAtomReferences(const char* name);

}  // namespace e2e
