#pragma once
// Control IDs of the pieces both windows share.  The tests find controls by
// these IDs.

namespace ui {

inline constexpr int kFrame1Id = 10;  // banner strip
inline constexpr int kImage1Id = 11;  // logo
inline constexpr int kL8Id = 12;      // web link

inline constexpr int kP1Id = 20;  // description panel
inline constexpr int kL4Id = 21;
inline constexpr int kL5Id = 22;
inline constexpr int kL6Id = 23;
inline constexpr int kL7Id = 24;

}  // namespace ui
