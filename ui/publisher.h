#pragma once
// The publisher both windows name in their banner and version resource.

namespace ui {

inline constexpr const char* kPublisherHost = "www.example.com";
inline constexpr const char* kPublisherUrl = "http://www.example.com";

}  // namespace ui
