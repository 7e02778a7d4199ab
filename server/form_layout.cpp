#include "server/form_layout.h"

#include <array>

namespace server {
namespace {

using ui::ControlRow;
using ui::FontKind;

// The description panel, the first of the form's own children in tab order.
constexpr ControlRow kP1{ui::kP1Id, ui::kContainerClass, WS_TABSTOP, 0, {30, 3120, 7605, 2100}, "", FontKind::System};

// Direct children of the form after the banner and the panel, in tab order.
const std::array<ControlRow, 4> kFormControls{{
    // Command1, "Advice"
    {kCommand1Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1320, 1905, 405}, "", FontKind::Mono},
    // Command2, "Clear"
    {kCommand2Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1875, 1905, 405}, "", FontKind::Mono},
    // Text1, the data window
    kText1Row,
    // Label1
    {kLabel1Id, "STATIC", SS_LEFT, 0, {60, 1020, 1830, 255}, "Data Window", FontKind::HeadingBold},
}};

// The description panel's labels, in tab order.
const std::array<ControlRow, 4> kPanelLabels{{
    // l5, description
    {ui::kL5Id, "STATIC", SS_LEFT, 0, {60, 270, 7470, 630},
     "This demo will show you how to implement DDE server which can receive requests from DDE "
     "client and perform requested operation or send requested data to client.",
     FontKind::Mono, RGB(0, 0, 255)},
    // l4, heading
    {ui::kL4Id, "STATIC", SS_LEFT, 0, {60, 45, 1830, 255}, "Example Description", FontKind::HeadingBold},
    // l7, API list
    {ui::kL7Id, "STATIC", SS_LEFT, 0, {45, 1170, 7470, 855},
     "DdeClientTransaction, DdeConnect, DdeCreateDataHandle , DdeCreateStringHandle, "
     "DdeDisconnect, DdeFreeDataHandle , DdeFreeStringHandle, DdeGetData, DdeGetLastError, "
     "DdeInitialize, DdeNameService, DdePostAdvise , DdeQueryString , DdeUninitialize",
     FontKind::Mono, RGB(128, 0, 0)},
    // l6, heading
    {ui::kL6Id, "STATIC", SS_LEFT, 0, {60, 930, 1830, 255}, "API", FontKind::HeadingBold},
}};

}  // namespace

const ui::FormLayout kLayout{kFormClass, 7665, 5250, kP1, kPanelLabels, kFormControls};

}  // namespace server
