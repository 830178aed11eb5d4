#pragma once

// Stand-in for the program-wide DebugMode until cards/ProgramValues.h provides it: the hand model asks
// here whether to show its debug messages. Off unless a test or the tool switches it on.
bool GinDebugMode();
void SetGinDebugMode(bool on);
