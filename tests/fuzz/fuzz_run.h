#pragma once
// What the fuzz harnesses share: a folder of drawings emptied for each input, and a run of the whole
// program on the headless host that aborts (a finding) when the host had to stop it.
#include <filesystem>
#include <string_view>

#include "platform/headless/script.h"

namespace fuzz {

// Removes every file an earlier input left in the folder.
void EmptyFolder(const std::filesystem::path& folder);
void PutFile(const std::filesystem::path& folder, const char* name, std::string_view bytes);

// Runs the program with a three-button mouse in the folder until the script is used up, the
// program ends, or the user forces it closed. A run the host had to stop (past its time limit, or
// a program that never waits) aborts.
void RunProgram(platform::headless::Script script, const std::filesystem::path& folder);

}  // namespace fuzz
