#pragma once
// The ways the program runs: in a window for a person, headless for scripts and tests, or as an
// export of a drawing to picture, animation or sound files (or a file manager's thumbnail).
#include <string>
#include <vector>

int run_windowed(int argc, char** argv);
int run_headless(int argc, char** argv);
// The arguments after "export".
int run_export(const std::vector<std::string>& args);
// The arguments after "thumbnail": a file manager's picture of a drawing, quickly, silently.
int run_thumbnail(const std::vector<std::string>& args);
