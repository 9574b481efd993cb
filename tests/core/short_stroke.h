#pragma once
// A short stroke with the line on, and the drawing file a save of it writes: the unsaved drawing
// of the recovery and journal tests.
namespace core {

inline constexpr const char* kStroke = "key Space\nkey Right 8\n";
inline constexpr const char* kStrokeFile =
    " 4 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,32,160,70,168,70,0,0,<END>\r\n";

}  // namespace core
