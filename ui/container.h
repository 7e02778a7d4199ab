#pragma once
// A plain child window that holds labels on a solid background: the banner
// strip and the description panel.  Labels inside it are drawn transparent
// over its colour; clicks on them go to the container's parent.

#include <windows.h>

#include <span>

#include "ui/control_table.h"

namespace ui {

inline constexpr const char* kContainerClass = "DdeContainer";

bool RegisterContainerClass(HINSTANCE instance);

// `background` must be a stock brush: the container does not own it.
// `hoverCursor` is shown over the child with `hoverCursorId` (0: none).
HWND CreateContainer(HWND parent, const ControlRow& self, HBRUSH background,
                     std::span<const ControlRow> children, const Fonts& fonts, Dpi dpi,
                     int hoverCursorId = 0, HCURSOR hoverCursor = nullptr);

}  // namespace ui
