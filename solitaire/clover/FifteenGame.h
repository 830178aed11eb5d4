#pragma once
#include "framework/GameTable.h"

// Four-leaf clover as the collection knows it: its description, its window and its place in the launcher.
extern const GameInfo kFifteenGame;
