#include "core/ddecmd_serve_reply.h"

#include "core/server_reply.h"
#include "core/text_before_zero.h"

namespace core::ddecmd {

std::string TextReply(std::string_view value, bool terminator) {
  std::string bytes;
  bytes.reserve(value.size() + 1);
  bytes.append(value);
  if (terminator) bytes.push_back('\0');
  return bytes;
}

std::string UnicodeReply(std::u16string_view text, bool terminator) {
  std::string bytes = Utf16RequestReply(text);
  if (terminator) bytes.append(2, '\0');
  return bytes;
}

std::string_view PokedValue(std::string_view data, ServedFormat format) {
  return format == ServedFormat::kExtra ? data : TextBeforeZero(data);
}

std::string_view ExecutedCommand(std::string_view data) { return TextBeforeZero(data); }

std::string SystemItemText(SystemItem item, std::string_view topic, std::string_view extraFormat) {
  switch (item) {
    case SystemItem::kTopics:
      return std::string(kSystemTopic) + "\t" + std::string(topic);
    case SystemItem::kSysItems:
      return "Topics\tSysItems\tFormats";
    case SystemItem::kFormats: {
      std::string formats = "TEXT\tUNICODETEXT";
      if (!extraFormat.empty()) formats += "\t" + std::string(extraFormat);
      return formats;
    }
  }
  return {};
}

}  // namespace core::ddecmd
