#include "client/form_layout.h"

namespace client {
namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kBox = ES_AUTOHSCROLL | WS_TABSTOP;

}  // namespace

const std::array<ControlRow, 4> kPanelLabels{{
    {ui::kL5Id, "STATIC", SS_LEFT, 0, {60, 315, 7470, 555},
     "This demo will show you how to connect to a DDE Server and send/receive data using DDEML APIs",
     FontKind::Mono, RGB(0, 0, 255)},
    {ui::kL4Id, "STATIC", SS_LEFT, 0, {60, 45, 1830, 255}, "Example Description", FontKind::HeadingBold},
    {ui::kL7Id, "STATIC", SS_LEFT, 0, {60, 1020, 7470, 1065},
     "DdeClientTransaction, DdeConnect, DdeConnectList, DdeCreateDataHandle , "
     "DdeCreateStringHandle, DdeDisconnect, DdeDisconnectList, DdeEnableCallback, "
     "DdeFreeDataHandle , DdeFreeStringHandle, DdeGetData, DdeGetLastError, DdeInitialize, "
     "DdeNameService, DdeQueryConvInfo, DdeQueryNextServer, DdeQueryString , DdeUninitialize",
     FontKind::Mono, RGB(128, 0, 0)},
    {ui::kL6Id, "STATIC", SS_LEFT, 0, {60, 795, 1830, 255}, "API", FontKind::HeadingBold},
}};

const std::array<ControlRow, 16> kFormControls{{
    {kCombo1Id, "COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
     {930, 1875, 2340, kCombo1Twips + kCombo1ListTwips}, "", FontKind::Mono},
    {kCommand1Id, "BUTTON", kButton, 0, {3510, 840, 1905, 405}, "", FontKind::Mono},
    {kCommand2Id, "BUTTON", kButton, 0, {3510, 1410, 1905, 405}, "", FontKind::Mono},
    {kCommand3Id, "BUTTON", kButton, 0, {3510, 1980, 1905, 405}, "", FontKind::Mono},
    {kCommand4Id, "BUTTON", kButton, 0, {3510, 2550, 1905, 405}, "", FontKind::Mono},
    {kCommand5Id, "BUTTON", kButton, 0, {5715, 840, 1905, 405}, "", FontKind::Mono},
    {kCommand6Id, "BUTTON", kButton, 0, {5715, 1410, 1905, 405}, "", FontKind::Mono},
    {kCommand7Id, "BUTTON", kButton, 0, {5715, 1980, 1905, 405}, "", FontKind::Mono},
    {kCommand8Id, "BUTTON", kButton, 0, {5715, 2550, 1905, 405}, "", FontKind::Mono},
    {kText1Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 915, 2340, 315}, "", FontKind::Mono},
    {kText2Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 1425, 2340, 315}, "", FontKind::Mono},
    {kText3Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 2385, 2340, 555}, "", FontKind::Mono},
    {kLabel1Id, "STATIC", SS_LEFT, 0, {75, 975, 780, 240}, "Server", FontKind::HeadingBold},
    {kLabel2Id, "STATIC", SS_LEFT, 0, {75, 1455, 780, 240}, "Topic", FontKind::HeadingBold},
    {kLabel3Id, "STATIC", SS_LEFT, 0, {75, 1905, 780, 240}, "Item", FontKind::HeadingBold},
    {kLabel4Id, "STATIC", SS_LEFT, 0, {75, 2415, 780, 240}, "Data", FontKind::HeadingBold},
}};

}  // namespace client
