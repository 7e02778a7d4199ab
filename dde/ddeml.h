#pragma once
// The DDE Management Library of user32 (ANSI entry points) and the values both
// programs pass to it.

#include <windows.h>
#include <ddeml.h>

namespace dde {

// Every name handed to the library is ANSI text in this code page.
inline constexpr int kCodePage = CP_WINANSI;
// Every data handle the programs make or ask for carries plain text.
inline constexpr UINT kTextFormat = CF_TEXT;

// Standard application class; connection requests only for registered names.
inline constexpr DWORD kServerInitFlags = APPCMD_FILTERINITS;
// A client that wants no server callbacks but every message notification.
inline constexpr DWORD kClientInitFlags = APPCMD_CLIENTONLY | MF_SENDMSGS | MF_POSTMSGS;

// Every client transaction is synchronous with this time-out.
inline constexpr DWORD kTransactionTimeoutMs = 2000;

static_assert(CP_WINANSI == 1004);
static_assert(CF_TEXT == 1);
static_assert(kServerInitFlags == 0x20);
static_assert(kClientInitFlags == 0x06000010);
static_assert(XTYP_EXECUTE == 0x4050 && XTYP_POKE == 0x4090 && XTYP_REQUEST == 0x20B0);
static_assert(XTYP_ADVSTART == 0x1030 && XTYP_ADVSTOP == 0x8040 && XTYP_ADVREQ == 0x2022);
static_assert(XTYP_ADVDATA == 0x4010 && XTYP_CONNECT == 0x1062);
static_assert(DDE_FACK == 0x8000 && DNS_REGISTER == 1 && DNS_UNREGISTER == 2);

// A callback's flag-word result travels in the data-handle slot.
inline HDDEDATA FlagResult(UINT flags) { return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(flags)); }
inline constexpr HDDEDATA kNoResult = nullptr;

}  // namespace dde
