#pragma once
// The client window's controls as tables (form_layout.cpp): where each sits,
// in twips, with its class, style, text and font.  The benchmark's floor
// program builds the same window from them.

#include "client/client_ids.h"
#include "ui/form.h"

namespace client {

// The closed selector is 330 twips high; a drop-down combo's window height
// also holds its list, room for the four entries.
inline constexpr int kCombo1Twips = 330;
inline constexpr int kCombo1ListTwips = 1200;

// Texts the load sequence sets are left empty in the tables.
extern const ui::FormLayout kLayout;

}  // namespace client
