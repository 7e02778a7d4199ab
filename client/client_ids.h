#pragma once
// The client window's class and control IDs; the tests find them by these.

namespace client {

inline constexpr const char* kFormClass = "QuorlaForm";
inline constexpr const char* kAppTitle = "Quorla";

inline constexpr int kText1Id = 101;   // service name
inline constexpr int kText2Id = 102;   // topic name
inline constexpr int kText3Id = 103;   // data
inline constexpr int kCombo1Id = 104;  // item selector

inline constexpr int kCommand1Id = 111;  // "Initialize"
inline constexpr int kCommand2Id = 112;  // "Execute"
inline constexpr int kCommand3Id = 113;  // "Poke"
inline constexpr int kCommand4Id = 114;  // "Request"
inline constexpr int kCommand5Id = 115;  // "UnInitialize"
inline constexpr int kCommand6Id = 116;  // "StartAdvice"
inline constexpr int kCommand7Id = 117;  // "StopAdvice"
inline constexpr int kCommand8Id = 118;  // "Clear"

inline constexpr int kLabel1Id = 121;  // "Server"
inline constexpr int kLabel2Id = 122;  // "Topic"
inline constexpr int kLabel3Id = 123;  // "Item"
inline constexpr int kLabel4Id = 124;  // "Data"

}  // namespace client
