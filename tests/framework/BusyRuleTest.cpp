/*
 * Checks that a command given while a game pauses inside a press waits until the press is over,
 * and that other input in that time is refused. PausingGame writes what it hears to `steps`, and
 * its press on card 0 pauses twice under one BusyScope. DuringThePause queues a probe as a zero
 * timer, which fires from the event loop of the first pause, so it has to be called before
 * Press(). The tests then compare `steps`, the count of starts and the modal result with what they
 * expect.
 */
#include "framework/Announcer.h"
#include "framework/TfBaseForm.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "tests/support/GameFixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// The card points are the top left corners FormShow moves cards 1 and 2 to. The bare point stays
// inside the 630 x 470 default size and clear of the button, which covers 400 to 459 across and
// 300 to 323 down.
constexpr QPoint kCard1(100, 100), kCard2(300, 100), kBareTable(600, 420), kButton(400, 300);

// A game whose press on card 0 pauses twice, like a computer's reply after the player's move, and which
// counts its starts. Every other input it hears is written down: presses on cards 1 and 2 (card 1
// starts a drag), double-clicks, drops, presses on the bare table, its button, and Space on card 2.
class PausingGame : public TfBaseForm {
public:
    int starts = 0;
    std::vector<std::string> steps;
    QPushButton* button = nullptr;

    void FormShow() override
    {
        // These values come before the base call and the moves after it, so that both cards end up
        // at the fixed points the mouse presses aim at.
        GameName = "Probe";
        DefaultWidth = 630;
        DefaultHeight = 470;
        CardSize = 1;
        TfBaseForm::FormShow();
        SubUnit->MoveControl(Card(1), kCard1.x(), kCard1.y());
        SubUnit->MoveControl(Card(2), kCard2.x(), kCard2.y());
        button = NewButton(ClientParent(this), "Probe", "ぼたん", QRect(kButton, QSize(60, 24)),
                           [this] { steps.push_back("button"); });
    }
    void CardDblClick(TMAPaintBox* sender) override { steps.push_back("double-click " + Number(sender)); }
    // Accepting wherever the card is dragged lets a release over card 2 become a drop, which the
    // "drop" row relies on.
    void CardDragOver(TMAPaintBox*, QObject*, int, int, DragState, bool& accept) override { accept = true; }
    void CardDragDrop(TMAPaintBox* sender, QObject*, int, int) override
    {
        steps.push_back("drop on " + Number(sender));
    }
    // `target` is null when the drag ended without a drop. That is how a refused drop can be told
    // from one that counted.
    void CardEndDrag(TMAPaintBox*, QObject* target, int, int) override
    {
        steps.push_back(target ? "drag ended on a card" : "drag ended on nothing");
    }
    void FormMouseDown(MouseButton, ShiftState, int, int) override { steps.push_back("bare table"); }
    // Card 2 is the one place the keys can reach, so a Tab followed by Space ends in KeyAct, which
    // therefore does not look at the place it is given.
    std::vector<KeyPlace> KeyPlaces() override
    {
        return {{TablePlace::OfCard(2), Card(2)->BoundsRect(), Card(2), {}, {}}};
    }
    void KeyAct(const TablePlace&) override { steps.push_back("key"); }
    static std::string Number(const TMAPaintBox* card) { return std::to_string(card->Tag); }
    void mStartClick() override
    {
        ++starts;
        steps.push_back("start");
        TfBaseForm::mStartClick();
    }
    // The base class decides first. When it refuses the press, nothing is written and nothing
    // pauses, so a press made inside another one leaves no trace in `steps`.
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override
    {
        if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
        if (sender->Tag != 0) {
            steps.push_back("press " + Number(sender));
            // A plain click on card 1 must leave "press 1" and no drag end; a drag gets going when
            // the mouse then moves, as startDrag does.
            if (sender->Tag == 1) sender->BeginDrag(false);
            return true;
        }
        // The scope lasts until the return, so the game stays busy across both pauses and the
        // reply between them. Ending it earlier would let a held command run before "done".
        BusyScope busy(*this);
        steps.push_back("move");
        Pause(1);
        steps.push_back("reply");
        Pause(1);
        steps.push_back("done");
        return true;
    }
    // Calls the handler directly, without a mouse event, and comes back only after both pauses.
    void Press() { CardMouseDown(Card(0), MouseButton::Left, {}, 1, 1); }
};

enum class Command { Start, Quit, AllQuit, CloseControl };

// Uses the menu actions and the widget's lower-case close(), the ways a player's command arrives,
// and not the click handlers. The form's own Close() is another call, which takes effect even
// during a pause.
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
        // `game` is null when the test has already deleted its window, and deleting null does
        // nothing.
        delete game;
        GameFixture::TearDown();
    }
    void Open()
    {
        // The earlier pointer is overwritten, so a test that opens several windows must delete
        // each one before the next call.
        game = Form::Create<PausingGame>();
        game->Show();
    }
    // Runs `probe` once from inside the first pause of the next press.
    void DuringThePause(std::function<void()> probe)
    {
        // The timer waits for the next turn of the event loop, which the first Pause(1) provides.
        // With `game` as its context it is dropped if the window is deleted first. The assertion
        // stops the probe if it runs at any time other than during a pause.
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
    // `said` lists an announcement only for a command that changes what is held. Start then Quit
    // announces both, but the quit replaces the start: 0 starts, result 1. AllQuit then Quit
    // announces just the first and gives 2.
    struct Row {
        const char* name;
        std::vector<Command> given;
        int starts;                // starts carried out after the press
        int modalResult;           // 0: the window stays
        std::vector<QString> said; // while held
    } rows[] = {
        {"start", {C::Start}, 1, 0, {"開始します"}},
        {"two starts make one", {C::Start, C::Start}, 1, 0, {"開始します"}},
        {"quit wins over an earlier start", {C::Start, C::Quit}, 0, 1, {"開始します", "終了します"}},
        {"quit wins over a later start", {C::Quit, C::Start}, 0, 1, {"終了します"}},
        {"the first quit is kept", {C::AllQuit, C::Quit}, 0, 2, {"全終了します"}},
        {"close control", {C::CloseControl, C::Start}, 0, 2, {"全終了します"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        // Keeps -1 if the timer's body never reaches its end, a value no row expects.
        int modalResult = -1;
        // The body runs from inside ShowModal() below, because a quit has to be seen ending a
        // modal window.
        QTimer::singleShot(0, game, [&] {
            // The traces of this first start are wiped, so `starts` and `steps` cover the press
            // alone.
            game->mStartClick();
            game->starts = 0;
            game->steps.clear();
            std::vector<QString> said;
            QObject::connect(&game->Status(), &Announcer::Said, game,
                             [&](const QString& text) { said.push_back(text); });
            DuringThePause([&] {
                for (Command c : row.given) Give(game, c);
                EXPECT_EQ(game->starts, 0) << "held while the press pauses";
                EXPECT_EQ(game->ModalResult(), 0);
                EXPECT_EQ(said, row.said);
                EXPECT_EQ(game->cursor().shape(), Qt::BusyCursor) << "the window shows the command was taken";
            });
            // The held command has already run when Press() returns: the checks below follow
            // without another turn of the event loop.
            game->Press();
            // The whole press ran first; nothing ran between its two pauses.
            std::vector<std::string> expected = {"move", "reply", "done"};
            if (row.starts) expected.push_back("start");
            EXPECT_EQ(game->steps, expected);
            EXPECT_EQ(game->starts, row.starts);
            EXPECT_FALSE(game->CommandHeld());
            EXPECT_EQ(game->cursor().shape(), Qt::ArrowCursor) << "the busy cursor goes when the command runs";
            modalResult = game->ModalResult();
            // A row that only starts a game leaves the window open, and ShowModal() would not
            // return. This quit ends it with 1, the value the last check of the row takes in place
            // of 0.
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
    // No press is running here, so the effect must show as soon as trigger() returns, with no
    // event loop in between.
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
        // The qualified call skips PausingGame's override, so the base class's own answer is
        // tested and nothing is added to `steps`.
        refused = !game->TfBaseForm::CardMouseDown(game->Card(5), MouseButton::Left, {}, 1, 1);
        game->Press(); // a second move inside the first is not played
    });
    game->Press();
    EXPECT_TRUE(refused);
    EXPECT_EQ(game->steps, (std::vector<std::string>{"move", "reply", "done"}));
    EXPECT_FALSE(game->IsBusy());
    // The same call on the same card is accepted once the press is over, so the refusal came from
    // the pause and not from the card.
    EXPECT_TRUE(game->TfBaseForm::CardMouseDown(game->Card(5), MouseButton::Left, {}, 1, 1));
}

TEST_F(BusyRule, EveryInputDuringAPauseIsRefusedAndTheSameInputCountsAfterIt)
{
    Open();
    QWidget* client = game->ClientWidget();
    const auto click = [client](QPoint p) { QTest::mouseClick(client, Qt::LeftButton, {}, p); };
    // Presses 5 pixels inside card 1 and moves to 40 pixels inside it, leaving the button down so
    // that a row can release it elsewhere.
    const auto startDrag = [client] {
        QTest::mousePress(client, Qt::LeftButton, {}, kCard1 + QPoint(5, 5));
        QTest::mouseMove(client, kCard1 + QPoint(40, 40));
    };
    // `refused` is not empty for the drop: the drop itself is not heard, but the end of the drag
    // is, since the card must not stay in the air.
    struct Row {
        const char* name;
        std::function<void()> before; // outside the pause
        std::function<void()> give;
        std::vector<std::string> refused, heard; // what the game hears of `give` during the pause, and after it
    } rows[] = {
        {"card press", [] {}, [&] { click(kCard1); }, {}, {"press 1"}},
        {"double-click",
         [] {},
         [&] { QTest::mouseDClick(client, Qt::LeftButton, {}, kCard2); },
         {},
         {"double-click 2", "press 2"}},
        {"bare table", [] {}, [&] { click(kBareTable); }, {}, {"bare table"}},
        {"button", [] {}, [&] { QTest::mouseClick(game->button, Qt::LeftButton); }, {}, {"button"}},
        // A drop refused ends the drag on nothing, so the game puts the card back.
        {"drop",
         startDrag,
         [&] { QTest::mouseRelease(client, Qt::LeftButton, {}, kCard2); },
         {"drag ended on nothing"},
         {"drop on 2", "drag ended on a card"}},
        {"key",
         [&] { QTest::keyClick(game->windowHandle(), Qt::Key_Tab); },
         [&] { QTest::keyClick(game->windowHandle(), Qt::Key_Space); },
         {},
         {"key"}},
    };
    // Each row runs twice, first with its input given inside the pause and then without a pause.
    // `before` is repeated because the first round has used up the drag. Clearing `steps` after it
    // removes the "press 1" that began the drag.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        game->steps.clear();
        DuringThePause(row.give);
        game->Press();
        // What is still heard of a refused input belongs between "move" and "reply", as the probe
        // runs in the first of the two pauses.
        std::vector<std::string> expected = {"move"};
        expected.insert(expected.end(), row.refused.begin(), row.refused.end());
        expected.insert(expected.end(), {"reply", "done"});
        EXPECT_EQ(game->steps, expected);

        row.before();
        game->steps.clear();
        row.give();
        EXPECT_EQ(game->steps, row.heard);
    }
}

TEST_F(BusyRule, AHeldStartIsDroppedWhenTheWindowClosedMeanwhile)
{
    Open();
    // No game was started before, so Playing could become true only through the held start.
    DuringThePause([&] {
        game->mStart->trigger();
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
        // The third tick stops the timer from inside its own handler, and PauseWhile must then
        // return with `ticks` at exactly 3.
        if (++ticks == 3) t->SetEnabled(false);
    };
    bool waiting = false;
    // Fires while PauseWhile is waiting. No BusyScope is open here, so the busy state it sees is
    // PauseWhile's own.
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
