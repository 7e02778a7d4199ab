#pragma once
// The names and fixed texts of the conversation between the server and its
// clients.  Both programs and the tests take them from here.

#include <string_view>

namespace core {

inline constexpr std::string_view kServiceName = "MyServer";
inline constexpr std::string_view kTopicName = "MyTopic";
inline constexpr std::string_view kRequestItem = "MyRequest";
inline constexpr std::string_view kPokeItem = "MyPoke";
inline constexpr std::string_view kAdviseItem = "MyAdvise";

// What a request or an advise update carries when the data window is empty.
inline constexpr std::string_view kEmptyWindowReply = "The server input window is empty.";

// Zero bytes that close every advise update; clients drop exactly these.
inline constexpr std::size_t kAdviseTrailerBytes = 3;

}  // namespace core
