#pragma once
// The server window's class and control IDs; the tests find them by these.

namespace server {

inline constexpr const char* kFormClass = "ZumbrelForm";
inline constexpr const char* kAppTitle = "Zumbrel";

inline constexpr int kText1Id = 101;     // the data window
inline constexpr int kCommand1Id = 102;  // "Advice"
inline constexpr int kCommand2Id = 103;  // "Clear"
inline constexpr int kLabel1Id = 104;    // "Data Window"

}  // namespace server
