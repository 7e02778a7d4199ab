#pragma once
// How the client tests drive their own DDE server (test_server.cpp).

#include <windows.h>

namespace e2e {

inline constexpr const char* kTestServerClass = "QuorlaTestServer";
inline constexpr const char* kTestServerExe = "quorla_test_server.exe";

// wParam: the byte count of the next advise update, which is posted at once.
inline constexpr UINT kSetAdviseSize = WM_APP + 1;
// wParam: the byte count of every later request reply.
inline constexpr UINT kSetReplySize = WM_APP + 2;
// wParam: the byte count of every later request reply, in numbered blocks
// (LargeText's one-line shape, tag 'r'), so a lost or shifted stretch shows.
inline constexpr UINT kSetBlockReplySize = WM_APP + 3;

}  // namespace e2e
