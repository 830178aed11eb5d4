#pragma once
#include "framework/GameTable.h"

#include <array>
#include <functional>

// The games of the collection by tag, each row as its own folder describes it.
using GameRowTable = std::array<std::reference_wrapper<const GameInfo>, kGameCount>;
const GameRowTable& GameRows();
const GameInfo& GameRow(GameTag tag);

// Makes the window of the game with this tag (owned by the application, not yet shown); nullptr for a
// tag that is no game.
TfBaseForm* CreateGameWindow(int tag);
