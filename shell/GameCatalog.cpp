#include "GameCatalog.h"

#include "cards/SubUnit.h"
#include "cribbage/TfCribage.h"
#include "framework/TfBaseForm.h"
#include "ginrummy/TfGinrami.h"
#include "solitaire/clover/TfFifteen.h"
#include "solitaire/couple/TfNewCouple.h"
#include "solitaire/gap/TfNewGap.h"
#include "solitaire/klondike/TfCrondike.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "solitaire/pyramid/TfNewPyramid.h"

TfBaseForm* CreateGameWindow(int tag)
{
    switch (tag) {
    case kPyramid: return Form::Create<TfNewPyramid>();
    case kGap: return Form::Create<TfNewGap>();
    case kCouple: return Form::Create<TfNewCouple>();
    case kGinRami: return Form::Create<TfGinrami>();
    case kPuzzle: return Form::Create<TfNewPuzzle>();
    case kFifteen: return Form::Create<TfFifteen>();
    case kCrondike: return Form::Create<TfCrondike>();
    case kCribage: return Form::Create<TfCribage>();
    default: return nullptr;
    }
}
