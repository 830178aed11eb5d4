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

#include <functional>

namespace {
// A game whose own window has not been written yet: the common window with the game's set-up values.
struct StandInSetup {
    const char* caption;
    const char* gameName;
    int helpTopic;
    TRGB backColor;
    int cardSize;
    int width, height;
    int cardCount;
};

constexpr StandInSetup kStandIns[] = {
    {"ぴらみっど", "Pyramid", 2, {150, 150, 50}, 1, 634, 474, 0},
    {"ぎゃっぷ", "Gap", 7, {230, 180, 180}, 2, 630, 470, 0},
    {"かっぷる", "Couple", 10, {150, 150, 150}, 2, 410, 470, 52},
    {"じん・らみー", "Ginrami", 13, {180, 230, 230}, 1, 630, 470, 0},
    {"ぱずるかーど", "Puzzle", 19, {100, 150, 100}, 1, 550, 450, 11},
    {"よつばの くろーばー", "Fifteen", 22, {100, 175, 100}, 1, 630, 440, 48},
    {"くろんだいく", "Crondike", 25, {100, 100, 150}, 1, 630, 470, 52},
    {"くりべっじ", "Cribage", 46, {50, 50, 50}, 1, 630, 470, 52},
};

class TfStandInGame : public TfBaseForm {
public:
    explicit TfStandInGame(int tag) : setup_(kStandIns[tag])
    {
        Tag = tag;
        SetCaption(QString::fromUtf8(setup_.caption));
    }

    void FormCreate() override
    {
        TfBaseForm::FormCreate();
        if (setup_.cardSize == 2) CardProto->SetBounds(0, 0, 62, 82);
    }

    void FormShow() override
    {
        GameName = setup_.gameName;
        HelpTopic = setup_.helpTopic;
        DefaultBackColor = setup_.backColor;
        CardSize = setup_.cardSize;
        DefaultWidth = setup_.width;
        DefaultHeight = setup_.height;
        CardCount = setup_.cardCount;
        TfBaseForm::FormShow();
    }

    // Spreads the shuffled deck face up in rows, so a deal can be looked at.
    void DealCards() override
    {
        TfBaseForm::DealCards();
        const int w = CardProto->Width(), h = CardProto->Height();
        const int perRow = std::max(1, (ClientWidth() - w) / (w / 2) + 1);
        for (int n = 0; n < 52; ++n) {
            TMAPaintBox* card = Card(n);
            card->FaceUp = 1;
            card->SetBounds((n % perRow) * (w / 2), (n / perRow) * (h / 3), w, h);
            card->BringToFront();
        }
    }

private:
    const StandInSetup& setup_;
};
} // namespace

TfBaseForm* CreateGameWindow(int tag)
{
    switch (tag) {
    // One line a game whose window exists: case kTag: return Form::Create<TfWindowClass>();
    case kPyramid: return Form::Create<TfNewPyramid>();
    case kGap: return Form::Create<TfNewGap>();
    case kCouple: return Form::Create<TfNewCouple>();
    case kGinRami: return Form::Create<TfGinrami>();
    case kPuzzle: return Form::Create<TfNewPuzzle>();
    case kFifteen: return Form::Create<TfFifteen>();
    case kCrondike: return Form::Create<TfCrondike>();
    case kCribage: return Form::Create<TfCribage>();
    default: return Form::Create<TfStandInGame>(tag);
    }
}
