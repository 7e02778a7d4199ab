#include "client/form_layout.h"

#include <array>

namespace client {
namespace {

using ui::ControlRow;
using ui::FontKind;

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kBox = ES_AUTOHSCROLL | WS_TABSTOP;

// The description panel, the first of the form's own children in tab order.
constexpr ControlRow kP1{ui::kP1Id, ui::kContainerClass, WS_TABSTOP, WS_EX_CLIENTEDGE, {30, 3105, 7605, 2160}, "", FontKind::System};

// The description panel's labels, in tab order.
const std::array<ControlRow, 4> kPanelLabels{{
    // l5, description
    {ui::kL5Id, "STATIC", SS_LEFT, 0, {60, 315, 7470, 555},
     "This demo will show you how to connect to a DDE Server and send/receive data using DDEML APIs",
     FontKind::Mono, RGB(0, 0, 255)},
    // l4, heading
    {ui::kL4Id, "STATIC", SS_LEFT, 0, {60, 45, 1830, 255}, "Example Description", FontKind::HeadingBold},
    // l7, API list
    {ui::kL7Id, "STATIC", SS_LEFT, 0, {60, 1020, 7470, 1065},
     "DdeClientTransaction, DdeConnect, DdeConnectList, DdeCreateDataHandle , "
     "DdeCreateStringHandle, DdeDisconnect, DdeDisconnectList, DdeEnableCallback, "
     "DdeFreeDataHandle , DdeFreeStringHandle, DdeGetData, DdeGetLastError, DdeInitialize, "
     "DdeNameService, DdeQueryConvInfo, DdeQueryNextServer, DdeQueryString , DdeUninitialize",
     FontKind::Mono, RGB(128, 0, 0)},
    // l6, heading
    {ui::kL6Id, "STATIC", SS_LEFT, 0, {60, 795, 1830, 255}, "API", FontKind::HeadingBold},
}};

// Direct children of the form after the banner and the panel, in tab order.
const std::array<ControlRow, 16> kFormControls{{
    // Combo1, item selector
    {kCombo1Id, "COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
     {930, 1875, 2340, kCombo1Twips + kCombo1ListTwips}, "", FontKind::Mono},
    // Command1, "Initialize"
    {kCommand1Id, "BUTTON", kButton, 0, {3510, 840, 1905, 405}, "", FontKind::Mono},
    // Command2, "Execute"
    {kCommand2Id, "BUTTON", kButton, 0, {3510, 1410, 1905, 405}, "", FontKind::Mono},
    // Command3, "Poke"
    {kCommand3Id, "BUTTON", kButton, 0, {3510, 1980, 1905, 405}, "", FontKind::Mono},
    // Command4, "Request"
    {kCommand4Id, "BUTTON", kButton, 0, {3510, 2550, 1905, 405}, "", FontKind::Mono},
    // Command5, "UnInitialize"
    {kCommand5Id, "BUTTON", kButton, 0, {5715, 840, 1905, 405}, "", FontKind::Mono},
    // Command6, "StartAdvice"
    {kCommand6Id, "BUTTON", kButton, 0, {5715, 1410, 1905, 405}, "", FontKind::Mono},
    // Command7, "StopAdvice"
    {kCommand7Id, "BUTTON", kButton, 0, {5715, 1980, 1905, 405}, "", FontKind::Mono},
    // Command8, "Clear"
    {kCommand8Id, "BUTTON", kButton, 0, {5715, 2550, 1905, 405}, "", FontKind::Mono},
    // Text1, service name box
    {kText1Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 915, 2340, 315}, "", FontKind::Mono},
    // Text2, topic name box
    {kText2Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 1425, 2340, 315}, "", FontKind::Mono},
    // Text3, data box
    {kText3Id, "EDIT", kBox, WS_EX_CLIENTEDGE, {930, 2385, 2340, 555}, "", FontKind::Mono},
    // Label1
    {kLabel1Id, "STATIC", SS_LEFT, 0, {75, 975, 780, 240}, "Server", FontKind::HeadingBold},
    // Label2
    {kLabel2Id, "STATIC", SS_LEFT, 0, {75, 1455, 780, 240}, "Topic", FontKind::HeadingBold},
    // Label3
    {kLabel3Id, "STATIC", SS_LEFT, 0, {75, 1905, 780, 240}, "Item", FontKind::HeadingBold},
    // Label4
    {kLabel4Id, "STATIC", SS_LEFT, 0, {75, 2415, 780, 240}, "Data", FontKind::HeadingBold},
}};

}  // namespace

const ui::FormLayout kLayout{kFormClass, 7665, 5310, kP1, kPanelLabels, kFormControls};

}  // namespace client
