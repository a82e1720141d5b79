// The program: options, data folder, preferences, content, then the frame loop in a window or
// headless on a virtual clock, optionally driven by a script.
#pragma once

int RunApp(int argc, char** argv);
