#include "dde/conversation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dde/wine.h"

namespace dde {
namespace {

// Wine's client window classes, and the slot where the window keeps its
// conversation, zero until a server acknowledges (WINE.md).
constexpr const char* kWineClientClasses[] = {"WineDdeClientA", "WineDdeClientW"};
constexpr int kConversationSlot = sizeof(ULONG_PTR);

bool IsIdleWineClientWindow(HWND window) {
  char name[32] = {};
  if (GetClassNameA(window, name, sizeof(name)) == 0) return false;
  const bool clientClass = std::any_of(std::begin(kWineClientClasses), std::end(kWineClientClasses),
                                       [&](const char* wine) { return std::strcmp(name, wine) == 0; });
  return clientClass && GetWindowLongPtrW(window, kConversationSlot) == 0;
}

BOOL CALLBACK CollectIdle(HWND window, LPARAM windows) {
  if (IsIdleWineClientWindow(window)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<HWND> IdleClientWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectIdle, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace

static_assert(sizeof(CONVCONTEXT) == 36, "the context record is 36 bytes on 32-bit Windows");

CONVCONTEXT ClientConvContext() {
  CONVCONTEXT context{};
  context.cb = sizeof(CONVCONTEXT);
  context.iCodePage = kCodePage;
  return context;
}

HCONV Connect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context) {
  if (!RunningUnderWine()) return DdeConnect(instance, service, topic, context);
  // A connect made inside this one (a message handled during its broadcast)
  // finds this call's window here and leaves it alone.
  const std::vector<HWND> before = IdleClientWindows();
  HCONV conversation = DdeConnect(instance, service, topic, context);
  if (conversation == nullptr) {
    for (HWND window : IdleClientWindows()) {
      if (std::find(before.begin(), before.end(), window) == before.end()) DestroyWindow(window);
    }
  }
  return conversation;
}

}  // namespace dde
