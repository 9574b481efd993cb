#pragma once
// The texts of the status line: help lines 0..6, the file prompt's frame (7) and the notices.
#include <array>
#include <string>

#include "core/program_state.h"

namespace core {

// The text row that carries the status line, and the prompts and questions written over it.
inline constexpr int kStatusRow = 25;

inline constexpr int kHelpAboutEsc = 4;
inline constexpr int kLastHelpLine = 6;  // entries above it are notices, shown once
inline constexpr int kFilePromptFrame = 7;
inline constexpr int kPaintLineOn = 10;
inline constexpr int kNoPaintBorder = 11;
inline constexpr int kFileNotFound = 12;
inline constexpr int kOutOfStorage = 13;
inline constexpr int kLoadingPicture = 14;
inline constexpr int kDrawingSaved = 15;
inline constexpr int kRecoveredDrawing = 16;  // filled in at start-up when there is one

std::array<std::string, kMessageCount> StartupMessageTable();

}  // namespace core
