#pragma once
#include "framework/GameTable.h"

// Cribbage as the collection knows it: its description, its window and its place in the launcher.
extern const GameInfo kCribageGame;
