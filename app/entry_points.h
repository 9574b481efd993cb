#pragma once
// The two ways the program runs: in a window for a person, or headless for scripts and tests.
int run_windowed(int argc, char** argv);
int run_headless(int argc, char** argv);
