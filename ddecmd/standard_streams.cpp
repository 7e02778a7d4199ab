#include "ddecmd/standard_streams.h"

#include "ddecmd/owned_handle.h"

namespace ddecmd {
namespace {

// WriteFile takes a DWORD count: large replies go in pieces.
constexpr DWORD kLargestPiece = 1 << 20;

// Reads until the end; a pipe whose writer has gone ends with ERROR_BROKEN_PIPE.
bool ReadAll(HANDLE handle, std::string& into) {
  char buffer[64 * 1024];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) return GetLastError() == ERROR_BROKEN_PIPE;
    if (read == 0) return true;
    into.append(buffer, read);
  }
}

std::string SystemMessage(DWORD error) {
  char text[256] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) --length;
  if (length == 0) return "system error " + std::to_string(error);
  return std::string(text, length);
}

}  // namespace

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = bytes.size() < kLargestPiece ? static_cast<DWORD>(bytes.size()) : kLargestPiece;
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool OutputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != FALSE;
}

bool WriteOutput(std::string_view bytes) { return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

void WriteError(std::string_view line) { WriteAll(GetStdHandle(STD_ERROR_HANDLE), line); }

core::ddecmd::ExitStatus Report(const core::ddecmd::Outcome& outcome) {
  if (!outcome.message.empty()) WriteError(core::ddecmd::ErrorLine(outcome.message));
  return outcome.status;
}

std::optional<std::string> ReadStandardInput() {
  std::string bytes;
  if (!ReadAll(GetStdHandle(STD_INPUT_HANDLE), bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::string& why) {
  OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    why = SystemMessage(GetLastError());
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadAll(file.get(), bytes)) {
    why = SystemMessage(GetLastError());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace ddecmd
