#include "ddecmd/text_codes.h"

#include <shellapi.h>

#include "dde/data.h"

namespace ddecmd {

std::vector<std::wstring> WideArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) result.emplace_back(arguments[i]);
  LocalFree(arguments);
  return result;
}

std::string AnsiFromWide(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return dde::AnsiText(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::string Utf16Bytes(std::wstring_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string Utf16FromAnsi(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = static_cast<int>(ansi.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), units);
  return Utf16Bytes(wide);
}

std::string AnsiFromUtf16(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * 2);
  return dde::AnsiText(units);
}

UINT ClipboardFormat(const core::ddecmd::Format& format) {
  using core::ddecmd::FormatKind;
  switch (format.kind) {
    case FormatKind::kText: return CF_TEXT;
    case FormatKind::kUnicode: return CF_UNICODETEXT;
    case FormatKind::kNumber: return format.number;
    case FormatKind::kName: return RegisterClipboardFormatA(format.name.c_str());
  }
  return 0;
}

}  // namespace ddecmd
