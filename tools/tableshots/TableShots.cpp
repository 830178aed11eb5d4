/*
 * Opens the launcher and then one game window at a time, has each game deal, and copies what the
 * window drew together with the places of its cards. The seed variable, screen size and time scale
 * are process-wide, so they are set before the first window is created and put back after the last
 * is gone. Starting a game may block in a modal dialog, which a timer answers from inside that
 * dialog's own event loop.
 */
#include "TableShots.h"

#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "platform/Screen.h"
#include "platform/TimeScale.h"
#include "shell/GameCatalog.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

// Ends every modal dialog that opens while a game deals with result 1, the first choice.
class DialogAnswerer {
public:
    explicit DialogAnswerer(const Form* game)
    {
        // With interval 0 the timer fires on each pass of whichever event loop is running, so it
        // also reaches a dialog opened while `trigger()` has not yet returned.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [game] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<Form*>(w);
                    dialog && dialog != game && dialog->isVisible() && dialog->isModal())
                    dialog->SetModalResult(1);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class Restore {
public:
    Restore() : seed_(qgetenv("PIKOTTO_SEED")), hadSeed_(qEnvironmentVariableIsSet("PIKOTTO_SEED")) {}
    ~Restore()
    {
        // `qgetenv` gives an empty array both for an unset variable and for an empty one; the flag
        // tells them apart.
        if (hadSeed_)
            qputenv("PIKOTTO_SEED", seed_);
        else
            qunsetenv("PIKOTTO_SEED");
        SetTimeScale(1);
        SetScreenSizeForTesting({});
    }

private:
    QByteArray seed_;
    bool hadSeed_;
};

QImage Shot(Form* form)
{
    form->Invalidate();
    form->FlushPaint();
    // The deep copy lets the picture outlive the form.
    return form->BackingPicture().copy();
}

std::vector<TableShot::Card> CardsOnTable(const TfBaseForm* game)
{
    std::vector<TableShot::Card> cards;
    // A missing card or one with a negative left edge is skipped, so the list can be shorter than
    // 52.
    for (int n = 0; n < 52; ++n)
        if (const TMAPaintBox* c = game->Card(n); c && c->Left() >= 0)
            cards.push_back({c->BoundsRect(), c->Suit, c->Rank, c->FaceUp != 0});
    return cards;
}

} // namespace

std::unique_ptr<TfBaseForm> OpenDealtGame(int tag, QScreen* screen)
{
    std::unique_ptr<TfBaseForm> game(CreateGameWindow(tag));
    if (screen) game->setScreen(screen);
    game->Show();
    // Its stored or centred place may lie on another screen; the window follows its place.
    if (screen) game->MoveTo(screen->geometry().x(), screen->geometry().y());
    {
        // Must exist before the trigger, and ends with this block, so later dialogs go unanswered.
        const DialogAnswerer answerer(game.get());
        game->mStart->trigger();
    }
    QApplication::processEvents();
    return game;
}

std::vector<TableShot> DealtTables(std::uint32_t seed)
{
    // Declared first, so destroyed last, after the launcher.
    const Restore restore;
    qputenv("PIKOTTO_SEED", QByteArray::number(seed));
    SetScreenSizeForTesting({1024, 768});
    SetTimeScale(0.001);

    std::vector<TableShot> shots;
    const std::unique_ptr<TMainForm> launcher(CreateLauncher());
    launcher->Show();
    QApplication::processEvents();
    shots.push_back({"Launcher", Shot(launcher.get()), {}});
    for (const GameInfo& row : GameRows()) {
        const std::unique_ptr<TfBaseForm> game = OpenDealtGame(row.Tag);
        shots.push_back({row.Name, Shot(game.get()), CardsOnTable(game.get())});
        game->Close();
    }
    launcher->IsMainForm = false;
    launcher->Close();
    return shots;
}
