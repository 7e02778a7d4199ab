#pragma once
// Text conversions as the system makes them, for the expected values of the
// tests: Unicode to the ANSI code page and back.

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

inline std::string Ansi(std::wstring_view text) {
  const int units = static_cast<int>(text.size());
  std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), units, nullptr, 0,
                                                                 nullptr, nullptr)),
                    '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), units, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

inline std::wstring Wide(std::string_view bytes) {
  const int count = static_cast<int>(bytes.size());
  std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, text.data(), static_cast<int>(text.size()));
  return text;
}

// The little-endian UTF-16 bytes that CF_UNICODETEXT data carries.
inline std::string UnicodeBytes(std::wstring_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Text with characters no single-byte code page holds all of, and some that
// cp1252 does hold.
inline const std::wstring kForeignText = L"Gr\u00FC\u00DFe \u20AC, \u03A9\u03BC\u03AD\u03B3\u03B1, "
                                         L"\u4E2D\u6587, \u05E9\u05DC\u05D5\u05DD, \U0001F600 - end";

}  // namespace e2e
