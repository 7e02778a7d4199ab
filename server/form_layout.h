#pragma once
// The server window's controls as tables (form_layout.cpp): where each sits,
// in twips, with its class, style, text and font.  The benchmark's floor
// program builds the same window from them.

#include "server/server_ids.h"
#include "ui/form.h"

namespace server {

// Text1, the data window; made again when its word wrapping changes.
inline constexpr ui::ControlRow kText1Row{kText1Id, "EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP,
                                          WS_EX_CLIENTEDGE, {45, 1320, 5505, 945}, "", ui::FontKind::Mono};

// Captions the start-up sequence sets are left empty in the tables.
extern const ui::FormLayout kLayout;

}  // namespace server
