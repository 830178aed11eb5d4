#include "GameCatalog.h"

#include "TMainForm.h"

#include "cribbage/CribageGame.h"
#include "ginrummy/GinRamiGame.h"
#include "solitaire/clover/FifteenGame.h"
#include "solitaire/couple/CoupleGame.h"
#include "solitaire/gap/GapGame.h"
#include "solitaire/klondike/CrondikeGame.h"
#include "solitaire/puzzle/PuzzleGame.h"
#include "solitaire/pyramid/PyramidGame.h"

#include <QtGlobal>

namespace {
// Each row goes to the place its own tag names; every tag has exactly one row.
GameRowTable ByTag(std::initializer_list<const GameInfo*> rows)
{
    std::array<const GameInfo*, kGameCount> byTag{};
    for (const GameInfo* row : rows) {
        Q_ASSERT(!byTag[std::size_t(row->Tag)]);
        byTag[std::size_t(row->Tag)] = row;
    }
    return [&]<std::size_t... n>(std::index_sequence<n...>) { return GameRowTable{std::cref(*byTag[n])...}; }
    (std::make_index_sequence<kGameCount>());
}
} // namespace

const GameRowTable& GameRows()
{
    static const GameRowTable rows = ByTag({&kPyramidGame, &kGapGame, &kCoupleGame, &kGinRamiGame, &kPuzzleGame,
                                            &kFifteenGame, &kCrondikeGame, &kCribageGame});
    return rows;
}

const GameInfo& GameRow(GameTag tag) { return GameRows()[std::size_t(tag)]; }

TfBaseForm* CreateGameWindow(int tag)
{
    if (tag < 0 || tag >= kGameCount) return nullptr;
    // The cards and characters are drawn from the launcher's sheets, decoded for the first game.
    if (MainForm) MainForm->DecodeSheets();
    return GameRow(GameTag(tag)).CreateWindow();
}
