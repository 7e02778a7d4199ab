#pragma once
// The client window's controls as tables: where each sits, in twips, with
// its class, style, text and font.  The benchmark's floor program builds
// the same window from them.

#include <windows.h>

#include <array>

#include "client/client_ids.h"
#include "ui/container.h"
#include "ui/control_table.h"
#include "ui/form.h"
#include "ui/ui_ids.h"

namespace client {

using ui::ControlRow;
using ui::FontKind;

inline constexpr int kClientWidthTwips = 7665;
inline constexpr int kClientHeightTwips = 5310;

// The closed selector is 330 twips high; a drop-down combo's window height
// also holds its list, room for the four entries.
inline constexpr int kCombo1Twips = 330;
inline constexpr int kCombo1ListTwips = 1200;

inline constexpr ControlRow kP1{ui::kP1Id, ui::kContainerClass, WS_TABSTOP, WS_EX_CLIENTEDGE, {30, 3105, 7605, 2160}, "", FontKind::System};

// The description panel's labels, in tab order.
extern const std::array<ControlRow, 4> kPanelLabels;
// Direct children of the form after the banner and the panel, in tab order.
// Texts the load sequence sets are left empty here.
extern const std::array<ControlRow, 16> kFormControls;

inline const ui::FormLayout kLayout{kFormClass, kClientWidthTwips, kClientHeightTwips, kP1, kPanelLabels,
                                    kFormControls};

}  // namespace client
