/*
 * Tests what happens to commands and card presses that arrive while a game is pausing. PausingGame
 * stands in for a game whose press handler pauses twice; a pause runs the event loop, so menu
 * commands can come in halfway through the move. The rule is that commands given then are held
 * until the outermost handler ends, a quit outweighs a start, and further card presses are
 * refused. The steps list records the order, which shows whether anything slipped in between the
 * pauses.
 */
#include "framework/TfBaseForm.h"
#include "platform/Timer.h"
#include "tests/support/GameFixture.h"

#include <QAction>
#include <QTimer>
#include <functional>

namespace {
// A game whose card press pauses twice, like a computer's reply after the player's move, and which
// counts its starts.
class PausingGame : public TfBaseForm {
public:
    int starts = 0;
    std::vector<std::string> steps;

    void FormShow() override
    {
        GameName = "Probe";
        DefaultWidth = 630;
        DefaultHeight = 470;
        CardSize = 1;
        TfBaseForm::FormShow();
    }
    void mStartClick() override
    {
        ++starts;
        steps.push_back("start");
        TfBaseForm::mStartClick();
    }
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override
    {
        // The base class refuses presses while the game is busy, so it must be asked before
        // BusyScope is opened; the other way round this press would refuse itself. A held start
        // runs as the scope ends, after "done".
        if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
        BusyScope busy(*this);
        steps.push_back("move");
        Pause(1);
        steps.push_back("reply");
        Pause(1);
        steps.push_back("done");
        return true;
    }
    void Press() { CardMouseDown(Card(0), MouseButton::Left, {}, 1, 1); }
};

enum class Command { Start, Quit, AllQuit, CloseControl };

// Goes through the menu actions and the window's close(), since calling a click handler directly
// would bypass the holding.
void Give(PausingGame* game, Command c)
{
    switch (c) {
    case Command::Start: game->mStart->trigger(); break;
    case Command::Quit: game->mQuit->trigger(); break;
    case Command::AllQuit: game->mAllQuit->trigger(); break;
    case Command::CloseControl: game->close(); break;
    }
}
} // namespace

class BusyRule : public GameFixture {
protected:
    void TearDown() override
    {
        // Deleting null is harmless, but a test that deletes the game itself has to reset the
        // pointer to avoid a second delete.
        delete game;
        GameFixture::TearDown();
    }
    void Open()
    {
        game = Form::Create<PausingGame>();
        game->Show();
    }
    // Runs `probe` once from inside the first pause of the next press.
    void DuringThePause(std::function<void()> probe)
    {
        // A zero timer cannot fire until an event loop runs, and the next one is inside the first
        // Pause. The probe is captured by copy because this function has returned by then.
        QTimer::singleShot(0, game, [this, probe] {
            ASSERT_TRUE(game->IsBusy());
            probe();
        });
    }
    PausingGame* game = nullptr;
};

TEST_F(BusyRule, CommandsDuringAPauseRunOnceTheOutermostHandlerHasFinished)
{
    using C = Command;
    struct Row {
        const char* name;
        std::vector<Command> given;
        int starts;      // starts carried out after the press
        int modalResult; // 0: the window stays
    } rows[] = {
        {"start", {C::Start}, 1, 0},
        {"two starts make one", {C::Start, C::Start}, 1, 0},
        {"quit wins over an earlier start", {C::Start, C::Quit}, 0, 1},
        {"quit wins over a later start", {C::Quit, C::Start}, 0, 1},
        {"the first quit is kept", {C::AllQuit, C::Quit}, 0, 2},
        {"close control", {C::CloseControl, C::Start}, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        // -1 is none of the expected results, so a callback that never ran shows up as a failure.
        int modalResult = -1;
        QTimer::singleShot(0, game, [&] {
            // A game is started first, then the counters are cleared so that they show only what
            // the press and the held commands did.
            game->mStartClick();
            game->starts = 0;
            game->steps.clear();
            DuringThePause([&] {
                for (Command c : row.given) Give(game, c);
                EXPECT_EQ(game->starts, 0) << "held while the press pauses";
                EXPECT_EQ(game->ModalResult(), 0);
            });
            game->Press();
            // The whole press ran first; nothing ran between its two pauses.
            std::vector<std::string> expected = {"move", "reply", "done"};
            if (row.starts) expected.push_back("start");
            EXPECT_EQ(game->steps, expected);
            EXPECT_EQ(game->starts, row.starts);
            EXPECT_FALSE(game->CommandHeld());
            modalResult = game->ModalResult();
            // When no quit was given the window is still open, and ShowModal would never return
            // without this. That is why the rows with 0 expect a final result of 1.
            if (modalResult == 0) game->mQuitClick();
        });
        const int result = game->ShowModal();
        EXPECT_EQ(modalResult, row.modalResult);
        EXPECT_EQ(result, row.modalResult ? row.modalResult : 1);
        delete game;
        game = nullptr;
    }
}

TEST_F(BusyRule, CommandsOutsideAPauseRunAtOnce)
{
    Open();
    game->mStart->trigger();
    EXPECT_EQ(game->starts, 1);
    EXPECT_TRUE(game->Playing);
    game->mAllQuit->trigger();
    EXPECT_EQ(game->ModalResult(), 2);
}

TEST_F(BusyRule, CardPressesDuringAPauseAreRefusedAndTheNextOneCounts)
{
    Open();
    game->mStartClick();
    game->steps.clear();
    bool refused = false;
    DuringThePause([&] {
        // The qualified name skips PausingGame's override, so the base refusal itself is tested
        // and nothing is added to steps.
        refused = !game->TfBaseForm::CardMouseDown(game->Card(5), MouseButton::Left, {}, 1, 1);
        game->Press(); // a second move inside the first is not played
    });
    game->Press();
    EXPECT_TRUE(refused);
    EXPECT_EQ(game->steps, (std::vector<std::string>{"move", "reply", "done"}));
    EXPECT_FALSE(game->IsBusy());
    EXPECT_TRUE(game->TfBaseForm::CardMouseDown(game->Card(5), MouseButton::Left, {}, 1, 1));
}

TEST_F(BusyRule, AHeldStartIsDroppedWhenTheWindowClosedMeanwhile)
{
    Open();
    DuringThePause([&] {
        game->mStart->trigger();
        // Close() takes effect at once, unlike close(), so the start is still held when the window
        // goes and must not run on a closed game.
        game->Close(); // the program's own close, not held
    });
    game->Press();
    EXPECT_EQ(game->starts, 0);
    EXPECT_FALSE(game->Playing);
}

TEST_F(BusyRule, PauseWhileEndsWhenTheTimerStopsItselfOrIsStopped)
{
    Open();
    Timer ticker(game, 10);
    int ticks = 0;
    ticker.OnTimer = [&](Timer* t) {
        if (++ticks == 3) t->SetEnabled(false);
    };
    bool waiting = false;
    // Looks at the flags from inside the wait; the same flags have to be clear again once
    // PauseWhile returns.
    QTimer::singleShot(0, game, [&] { waiting = SubUnit->Waiting && game->IsBusy(); });
    game->PauseWhile(ticker);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(SubUnit->Waiting);
    EXPECT_FALSE(game->IsBusy());

    // Stopped from outside, as a reset does; a stopped timer of no interval does not pause at all.
    ticker.OnTimer = nullptr;
    QTimer::singleShot(5, game, [&] { ticker.SetEnabled(false); });
    game->PauseWhile(ticker);
    EXPECT_FALSE(ticker.Enabled());
    Timer never(game, 0);
    game->PauseWhile(never);
    EXPECT_FALSE(SubUnit->Waiting);
}
