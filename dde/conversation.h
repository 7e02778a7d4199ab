#pragma once

#include "dde/ddeml.h"

namespace dde {

// The context a client hands to DdeConnect: its size and the ANSI code page,
// everything else zero.
CONVCONTEXT ClientConvContext();

// DdeConnect, leaving nothing behind when no server answers.  Wine's
// DdeConnect (Wine 8.0, dlls/user32/dde_client.c) makes a hidden top-level
// client window for each call and destroys it only with a conversation, so
// every failed call leaves one: a client polling for a server that is
// starting gathers thousands, and every later WM_DDE_INITIATE broadcast, of
// any program on the desktop, is sent to each of them in turn.  Under Wine
// only, the idle client windows that this call made are destroyed when it
// fails: those of Wine's client class on this thread that hold no
// conversation and were not there before.  On Windows it is DdeConnect.
HCONV Connect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context);

}  // namespace dde
