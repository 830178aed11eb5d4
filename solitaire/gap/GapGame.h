#pragma once
#include "framework/GameTable.h"

// Gap as the collection knows it: its description, its window and its place in the launcher.
extern const GameInfo kGapGame;
