#include "ddecmd/data_source.h"

#include "core/byte_display.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/text_codes.h"

namespace ddecmd {

using core::ddecmd::Source;

std::optional<std::string> ReadData(const core::ddecmd::DataArgument& data, bool unicode,
                                    const std::vector<std::wstring>& wideArguments, std::string& why) {
  const std::wstring wide = data.index < wideArguments.size() ? wideArguments[data.index] : std::wstring();
  std::optional<std::string> bytes;
  switch (data.source) {
    case Source::kArgument:
      return unicode ? Utf16Bytes(wide) : data.text;
    case Source::kStandardInput:
      bytes = ReadStandardInput();
      if (!bytes) why = "cannot read standard input";
      break;
    case Source::kFile: {
      std::string reason;
      bytes = ReadWholeFile(wide.substr(1), reason);  // without its '@'
      if (!bytes) why = "cannot read " + core::ShowName(data.text) + ": " + reason;
      break;
    }
  }
  if (bytes && unicode) bytes = Utf16FromAnsi(*bytes);
  return bytes;
}

}  // namespace ddecmd
