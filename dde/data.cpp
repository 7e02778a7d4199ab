#include "dde/data.h"

#include <algorithm>

namespace dde {

std::string QueryString(DWORD instance, HSZ handle) {
  // A string handle is an atom, and an atom's name has at most 255 bytes:
  // one call reads it whole (it runs for every transaction).
  char name[256];
  const DWORD copied = DdeQueryStringA(instance, handle, name, sizeof(name), kCodePage);
  return std::string(name, std::min<DWORD>(copied, sizeof(name) - 1));
}

std::string GetData(HDDEDATA data) {
  return GetDataPrefix(data, static_cast<std::size_t>(-1));
}

std::string GetDataPrefix(HDDEDATA data, std::size_t limit) {
  if (data == nullptr) return {};
  const DWORD size = DdeGetData(data, nullptr, 0, 0);
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, limit));
  if (wanted == 0) return {};
  std::string bytes(wanted, '\0');
  const DWORD copied = DdeGetData(data, reinterpret_cast<LPBYTE>(bytes.data()), wanted, 0);
  bytes.resize(std::min(copied, wanted));
  return bytes;
}

DataAccess::DataAccess(HDDEDATA data) {
  if (data == nullptr) return;
  DWORD size = 0;
  const LPBYTE bytes = DdeAccessData(data, &size);
  if (bytes == nullptr) return;
  data_ = data;
  bytes_ = std::string_view(reinterpret_cast<const char*>(bytes), size);
}

DataAccess::~DataAccess() {
  if (data_ != nullptr) DdeUnaccessData(data_);
}

std::string AnsiText(std::u16string_view text) {
  if (text.empty()) return {};
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, units, ansi.data(), bytes, nullptr, nullptr);
  ansi.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return ansi;
}

std::u16string WideText(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int bytes = static_cast<int>(ansi.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  const int written = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, reinterpret_cast<wchar_t*>(wide.data()), units);
  wide.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return wide;
}

HDDEDATA CreateOwnedData(DWORD instance, std::string_view bytes, HSZ item, UINT format) {
  // The library only reads the source bytes; its prototype is not const.
  auto* source = reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data()));
  return DdeCreateDataHandle(instance, source, static_cast<DWORD>(bytes.size()), 0, item, format, HDATA_APPOWNED);
}

}  // namespace dde
