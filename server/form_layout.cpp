#include "server/form_layout.h"

namespace server {

const std::array<ControlRow, 4> kFormControls{{
    {kCommand1Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1320, 1905, 405}, "", FontKind::Mono},
    {kCommand2Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1875, 1905, 405}, "", FontKind::Mono},
    kText1Row,
    {kLabel1Id, "STATIC", SS_LEFT, 0, {60, 1020, 1830, 255}, "Data Window", FontKind::HeadingBold},
}};

const std::array<ControlRow, 4> kPanelLabels{{
    {ui::kL5Id, "STATIC", SS_LEFT, 0, {60, 270, 7470, 630},
     "This demo will show you how to implement DDE server which can receive requests from DDE "
     "client and perform requested operation or send requested data to client.",
     FontKind::Mono, RGB(0, 0, 255)},
    {ui::kL4Id, "STATIC", SS_LEFT, 0, {60, 45, 1830, 255}, "Example Description", FontKind::HeadingBold},
    {ui::kL7Id, "STATIC", SS_LEFT, 0, {45, 1170, 7470, 855},
     "DdeClientTransaction, DdeConnect, DdeCreateDataHandle , DdeCreateStringHandle, "
     "DdeDisconnect, DdeFreeDataHandle , DdeFreeStringHandle, DdeGetData, DdeGetLastError, "
     "DdeInitialize, DdeNameService, DdePostAdvise , DdeQueryString , DdeUninitialize",
     FontKind::Mono, RGB(128, 0, 0)},
    {ui::kL6Id, "STATIC", SS_LEFT, 0, {60, 930, 1830, 255}, "API", FontKind::HeadingBold},
}};

}  // namespace server
