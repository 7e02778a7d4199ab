#include "core/ddecmd_serve_events.h"

#include "core/byte_display.h"

namespace core::ddecmd {

std::string PokeEvent(std::string_view item, std::string_view value) {
  return "poke " + NameField(item) + " " + EscapeBytes(value);
}

std::string ExecuteEvent(std::string_view command) { return "execute " + EscapeBytes(command); }

std::string ConnectEvent(std::string_view topic) { return "connect " + NameField(topic); }

std::string DisconnectEvent() { return "disconnect"; }

std::string AdviseStartEvent(std::string_view item, std::string_view format) {
  return "advise-start " + NameField(item) + " " + NameField(format);
}

std::string AdviseStopEvent(std::string_view item) { return "advise-stop " + NameField(item); }

std::string EventLine(std::optional<std::uint64_t> elapsedMs, std::string_view event) {
  std::string line;
  if (elapsedMs) {
    std::string millis = std::to_string(*elapsedMs % 1000);
    line = std::to_string(*elapsedMs / 1000) + "." + std::string(3 - millis.size(), '0') + millis + " ";
  }
  line.append(event);
  line += '\n';
  return line;
}

std::string MalformedInputMessage(std::uint64_t lineNumber, std::string_view why) {
  return "ddecmd: input line " + std::to_string(lineNumber) + " ignored: " + std::string(why) + "\n";
}

std::string TooLongInputMessage(std::uint64_t lineNumber, std::size_t longest) {
  return "ddecmd: input line " + std::to_string(lineNumber) + " ignored: longer than " + std::to_string(longest) +
         " bytes\n";
}

std::string DroppedEventsMessage(std::uint64_t dropped) {
  return "ddecmd: standard output is not read: " + std::to_string(dropped) + " event line" +
         (dropped == 1 ? "" : "s") + " dropped so far\n";
}

}  // namespace core::ddecmd
