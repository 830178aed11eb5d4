#include "GameCatalog.h"

#include "TMainForm.h"
#include "cards/ProgramValues.h"

#include "cribbage/TfCribage.h"
#include "framework/GameTable.h"
#include "framework/TfBaseForm.h"
#include "ginrummy/TfGinrami.h"
#include "solitaire/clover/TfFifteen.h"
#include "solitaire/couple/TfNewCouple.h"
#include "solitaire/gap/TfNewGap.h"
#include "solitaire/klondike/TfCrondike.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "solitaire/pyramid/TfNewPyramid.h"

namespace {
template <class Window> TfBaseForm* Make() { return Form::Create<Window>(); }

// The window class of each row of the game table, in tag order.
constexpr std::array<TfBaseForm* (*)(), kGames.size()> kWindows = {
    Make<TfNewPyramid>, Make<TfNewGap>,  Make<TfNewCouple>, Make<TfGinrami>,
    Make<TfNewPuzzle>,  Make<TfFifteen>, Make<TfCrondike>,  Make<TfCribage>,
};
} // namespace

TfBaseForm* CreateGameWindow(int tag)
{
    if (tag < 0 || tag >= int(kWindows.size())) return nullptr;
    // The cards and characters are drawn from the launcher's sheets, decoded for the first game.
    if (MainForm) MainForm->DecodeSheets();
    return kWindows[std::size_t(tag)]();
}
