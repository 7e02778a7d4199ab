// Where the time of putting text into this system's edit control goes: the
// data windows of both programs (Zumbrel's multi-line Text1, Quorla's
// single-line Text3) in their styles and fonts, and variants of each, at
// several sizes.  Figures only.
//   edit_bench [max-megabytes] [variant number, from 1]

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/support/large_text.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

enum class Setter { SetText, ReplaceSel, SetHandle };

struct Variant {
  const char* name;
  DWORD style;
  bool monoFont;
  bool visible;
  bool redrawOff;
  Setter setter;
};

constexpr Variant kVariants[] = {
    {"multi-line, wrapping, mono (Text1 <=64KB)", kMultiLine, true, true, false, Setter::SetText},
    {"multi-line, no wrap, mono (Text1 >64KB)", kMultiLine | ES_AUTOHSCROLL, true, true, false, Setter::SetText},
    {"multi-line, wrapping, system font", kMultiLine, false, true, false, Setter::SetText},
    {"multi-line, no wrap, system font", kMultiLine | ES_AUTOHSCROLL, false, true, false, Setter::SetText},
    {"multi-line, wrapping, mono, hidden", kMultiLine, true, false, false, Setter::SetText},
    {"multi-line, no wrap, mono, hidden", kMultiLine | ES_AUTOHSCROLL, true, false, false, Setter::SetText},
    {"multi-line, no wrap, mono, redraw off", kMultiLine | ES_AUTOHSCROLL, true, true, true, Setter::SetText},
    {"multi-line, no wrap, mono, EM_REPLACESEL", kMultiLine | ES_AUTOHSCROLL, true, true, false, Setter::ReplaceSel},
    {"multi-line, no wrap, mono, EM_SETHANDLE", kMultiLine | ES_AUTOHSCROLL, true, true, false, Setter::SetHandle},
    {"single-line, mono (Quorla's Text3)", ES_AUTOHSCROLL, true, true, false, Setter::SetText},
    {"single-line, system font", ES_AUTOHSCROLL, false, true, false, Setter::SetText},
};

std::string Text(std::size_t bytes) { return e2e::LargeText(bytes, e2e::TextShape::Lines); }

HFONT MonoFont() {
  LOGFONTA font{};
  font.lfHeight = -11;
  font.lfCharSet = ANSI_CHARSET;
  std::strcpy(font.lfFaceName, "Courier New");
  return CreateFontIndirectA(&font);
}

void Put(HWND box, const Variant& v, const std::string& text) {
  switch (v.setter) {
    case Setter::SetText:
      SetWindowTextA(box, text.c_str());
      break;
    case Setter::ReplaceSel:
      SendMessageA(box, EM_SETSEL, 0, -1);
      SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
      break;
    case Setter::SetHandle: {
      HLOCAL memory = LocalAlloc(LMEM_MOVEABLE, text.size() + 1);
      std::memcpy(LocalLock(memory), text.c_str(), text.size() + 1);
      LocalUnlock(memory);
      HLOCAL old = reinterpret_cast<HLOCAL>(SendMessageA(box, EM_GETHANDLE, 0, 0));
      SendMessageA(box, EM_SETHANDLE, reinterpret_cast<WPARAM>(memory), 0);
      if (old != nullptr) LocalFree(old);
      break;
    }
  }
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

}  // namespace

int main(int argc, char** argv) {
  const double maxMb = argc > 1 ? std::atof(argv[1]) : 1.0;
  const int only = argc > 2 ? std::atoi(argv[2]) : 0;
  HWND parent = CreateWindowExA(0, "STATIC", "edit_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 200, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  HFONT mono = MonoFont();
  Pump();
  std::printf("%-44s %9s %10s %9s %10s %10s\n", "edit control", "size", "set ms", "us/char", "paint ms", "get ms");
  int number = 0;
  for (const Variant& v : kVariants) {
    if (only != 0 && ++number != only) continue;
    for (std::size_t size : {std::size_t{3}, std::size_t{1} << 10, std::size_t{64} << 10, std::size_t{1} << 20,
                             std::size_t{4} << 20}) {
      if (size > maxMb * 1048576.0) continue;
      const std::string text = Text(size);
      HWND box = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | (v.visible ? WS_VISIBLE : 0) | v.style, 3,
                                 88, 367, 63, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
      if (v.monoFont) SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(mono), FALSE);
      SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
      Pump();
      // Small texts: the median of several sets, as a poke after a poke.
      const int repeats = size < 4096 ? 21 : 1;
      for (int r = 1; r < repeats; ++r) {
        Put(box, v, r % 2 == 0 ? text : Text(size + 1).substr(1));
        UpdateWindow(box);
      }
      auto start = Clock::now();
      if (v.redrawOff) SendMessageA(box, WM_SETREDRAW, FALSE, 0);
      Put(box, v, text);
      if (v.redrawOff) SendMessageA(box, WM_SETREDRAW, TRUE, 0);
      const double setMs = MsSince(start);
      start = Clock::now();
      UpdateWindow(box);
      Pump();
      const double paintMs = MsSince(start);
      start = Clock::now();
      std::string back(static_cast<std::size_t>(GetWindowTextLengthA(box)) + 1, '\0');
      back.resize(static_cast<std::size_t>(GetWindowTextA(box, back.data(), static_cast<int>(back.size()))));
      const double getMs = MsSince(start);
      std::printf("%-44s %6zuB  %10.2f %9.3f %10.2f %10.2f%s\n", v.name, size, setMs, setMs * 1000.0 / size,
                  paintMs, getMs, back == text ? "" : "  NOT WHOLE");
      std::fflush(stdout);
      DestroyWindow(box);
    }
  }
  DestroyWindow(parent);
  DeleteObject(mono);
  return 0;
}
