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
  const bench::FloorLayout layout{bench::kFloorClientFormClass, client::kClientWidthTwips,
                                  client::kClientHeightTwips, client::kP1, client::kPanelLabels,
                                  client::kFormControls};
  if (!form.Create(layout)) return 1;
  ShowWindow(form.hwnd(), show);
  return ui::RunMessageLoop(form.hwnd());
}
