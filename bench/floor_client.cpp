// The floor Quorla's first painted window is measured against: the same
// window with the same controls, fonts, icon and picture, shown at once,
// and no rules or DDE state behind it.
//   bench_floor_client [--no-picture]

#include <windows.h>

#include "bench/bench_protocol.h"
#include "bench/floor_form.h"
#include "client/form_layout.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  bench::FloorForm form(instance, !bench::WithoutPicture(commandLine));
  // The program's own window under a class of its own.
  bench::FloorLayout layout = client::kLayout;
  layout.className = bench::kFloorClientFormClass;
  if (!form.Create(layout)) return 1;
  ShowWindow(form.hwnd(), show);
  return ui::RunMessageLoop(form.hwnd());
}
