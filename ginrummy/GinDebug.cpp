/*
 * Keeps one debug flag for the whole program behind a getter and a setter.
 */
#include "GinDebug.h"

namespace {
bool debugMode = false;
}

bool GinDebugMode() { return debugMode; }
void SetGinDebugMode(bool on) { debugMode = on; }
