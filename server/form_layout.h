#pragma once
// The server window's controls as tables: where each sits, in twips, with
// its class, style, text and font.  The benchmark's floor program builds
// the same window from them.

#include <windows.h>

#include <array>

#include "server/server_ids.h"
#include "ui/container.h"
#include "ui/control_table.h"
#include "ui/form.h"
#include "ui/ui_ids.h"

namespace server {

using ui::ControlRow;
using ui::FontKind;

inline constexpr int kClientWidthTwips = 7665;
inline constexpr int kClientHeightTwips = 5250;

// The description panel, the first of the form's own children in tab order.
// Captions the start-up sequence sets are left empty in these tables.
inline constexpr ControlRow kP1{ui::kP1Id, ui::kContainerClass, WS_TABSTOP, 0, {30, 3120, 7605, 2100}, "", FontKind::System};

inline constexpr DWORD kText1Style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;

inline constexpr ControlRow kText1Row{kText1Id, "EDIT", kText1Style, WS_EX_CLIENTEDGE, {45, 1320, 5505, 945},
                                      "", FontKind::Mono};

// Direct children of the form after the banner and the panel, in tab order.
extern const std::array<ControlRow, 4> kFormControls;
// The description panel's labels, in tab order.
extern const std::array<ControlRow, 4> kPanelLabels;

inline const ui::FormLayout kLayout{kFormClass, kClientWidthTwips, kClientHeightTwips, kP1, kPanelLabels,
                                    kFormControls};

}  // namespace server
