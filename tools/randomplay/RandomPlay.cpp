#include "RandomPlay.h"

#include "Invariants.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "platform/Controls.h"
#include "platform/TimeScale.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <random>

namespace {

constexpr int kKeptEvents = 24; // shown with a failure
constexpr int kMaxNesting = 12; // deeper, only dialogs are answered and windows restored

// A press waits for its release in a later step, as a hand lifts the button after the handler has
// begun: a press that starts a pause or a dialog gets its release inside that loop.
struct PendingMouse {
    enum class Kind { Move, Release } kind;
    QPointer<QWindow> window;
    QPoint at;
    Qt::MouseButton button;
};

class Player : public QObject {
public:
    explicit Player(const RandomPlayRun& run) : run_(run), rng_(run.seed * 2654435761u + std::uint32_t(run.game))
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    }

    RandomPlayResult Play()
    {
        // A signal, not the run's own end, may end a session too (the tool installs the handlers).
        while (result_.events < run_.events && result_.failure.isEmpty() && !endedFromOutside_) Session();
        return result_;
    }

private:
    // One launcher, from its start to 全終了 or the end of the run.
    void Session()
    {
        ++result_.sessions;
        qputenv("PIKOTTO_SEED", QByteArray::number(run_.seed * 1000u + std::uint32_t(result_.sessions)));
        TMainForm* launcher = CreateLauncher();
        launcher_ = launcher;
        launcher->Show();
        stopping_ = false;
        Schedule();
        QApplication::exec();
        endedFromOutside_ = Signalled();
        timer_.stop();
        launcher->Close(); // after a shutdown from inside a game, as the program's own end does
        delete launcher;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mouse_.clear();
    }

    void Schedule()
    {
        // Mostly at once, so events land inside pauses and slides; sometimes after a while, so pauses,
        // computer turns and finales also run their course.
        std::uniform_int_distribution<int> ms(1, 20);
        timer_.start(Pick(10) != 0 ? 0 : ms(rng_));
    }

    void Step()
    {
        if (stopping_ || !SubUnit) return; // the launcher has closed: its loop is ending
        Schedule(); // before acting: the action may run a nested loop, in which the next step comes
        if (result_.events >= run_.events) {
            stopping_ = true;
            ShutDown();
            return;
        }
        ++depth_;
        const bool acted = Act();
        --depth_;
        if (acted) Verify();
    }

    void Verify()
    {
        if (stopping_ || !SubUnit || !result_.failure.isEmpty()) return;
        const QStringList problems = CheckInvariants();
        if (problems.isEmpty()) return;
        result_.failure = problems.join('\n');
        result_.lastEvents = QStringList(last_.begin(), last_.end());
        stopping_ = true;
        ShutDown();
    }

    // Counts and records an event before it is sent: it may run a nested loop with more events in it.
    bool Sent(const QString& what)
    {
        ++result_.events;
        result_.trail = result_.trail * 31u + qHash(what);
        last_.push_back(QStringLiteral("#%1 %2").arg(result_.events).arg(what));
        if (last_.size() > kKeptEvents) last_.pop_front();
        return true;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // The window the player can act on: the modal one on top, else any shown window.
    static QWidget* TopWindow()
    {
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) top = w;
        return top;
    }

    // True when an event was sent.
    bool Act()
    {
        QWidget* top = TopWindow();
        // A gesture goes on to its release; meanwhile only keys, menus and windows are handled.
        if (!mouse_.empty() && (Pick(8) != 0 || !top)) return FinishMouse();
        if (!top) return false;
        if (top->isMinimized()) return Restore(top);
        if (auto minimised = Minimised(); minimised && Pick(3) == 0) return Restore(minimised);
        if (!mouse_.empty()) return Pick(2) ? Key(top) : MenuCommand(top);
        if (depth_ > kMaxNesting) return AnswerDialog(top);
        // On the launcher only the game under test is opened, as its icon is clicked.
        if (top == launcher_) return Pick(20) == 0 ? MenuCommand(top) : Pick(20) == 0 ? Minimise() : OpenGame();
        return Choose(Actions())(*this, top);
    }

    using Action = bool (*)(Player&, QWidget*);
    using Weighted = std::array<std::pair<int, Action>, 9>;
    // What the player does on the window on top, by weight; the last row is a moment without input.
    static const Weighted& Actions()
    {
        static const Weighted table{{
            {30, [](Player& p, QWidget* w) { return p.Press(w, Qt::LeftButton); }},
            {5, [](Player& p, QWidget* w) { return p.Press(w, Qt::RightButton); }},
            {10, [](Player& p, QWidget* w) { return p.DoubleClick(w); }},
            {15, [](Player& p, QWidget* w) { return p.Drag(w); }},
            {5, [](Player& p, QWidget* w) { return p.Key(w); }},
            {10, [](Player& p, QWidget* w) { return p.MenuCommand(w); }},
            {10, [](Player& p, QWidget* w) { return p.AnswerDialog(w); }},
            {5, [](Player& p, QWidget*) { return p.Minimise(); }},
            {10, [](Player&, QWidget*) { return false; }},
        }};
        return table;
    }

    Action Choose(const Weighted& table)
    {
        int total = 0;
        for (const auto& [weight, action] : table) total += weight;
        int pick = Pick(total);
        for (const auto& [weight, action] : table)
            if ((pick -= weight) < 0) return action;
        return table.back().second;
    }

    // A point of the window, in window coordinates: mostly on a card control or another graphic control.
    QPoint PointIn(QWidget* top)
    {
        auto* form = dynamic_cast<Form*>(top);
        if (!form) return {Pick(std::max(1, top->width())), Pick(std::max(1, top->height()))};
        QRect target(0, 0, form->ClientWidth(), form->ClientHeight());
        if (Pick(4) != 0) {
            std::vector<QRect> controls;
            for (const auto* c : form->findChildren<GraphicControl*>(Qt::FindDirectChildrenOnly))
                if (c->Visible() && c->Left() >= 0) controls.push_back(c->BoundsRect());
            if (!controls.empty()) target = controls[std::size_t(Pick(int(controls.size())))];
        }
        target &= QRect(0, 0, form->ClientWidth(), form->ClientHeight());
        if (target.isEmpty()) target = QRect(0, 0, 1, 1);
        const QPoint client(target.left() + Pick(target.width()), target.top() + Pick(target.height()));
        const QPoint at = form->ClientWidget()->mapTo(form, client);
        return {std::min(at.x(), form->width() - 1), std::min(at.y(), form->height() - 1)};
    }

    static QString Describe(QWidget* w, QPoint at)
    {
        return QStringLiteral("%1 (%2, %3)").arg(w->metaObject()->className()).arg(at.x()).arg(at.y());
    }

    bool Press(QWidget* top, Qt::MouseButton button)
    {
        const QPoint at = PointIn(top);
        Sent((button == Qt::LeftButton ? "press " : "right press ") + Describe(top, at));
        return PressAt(top, at, button);
    }

    // On X, a press in one of Qt's own windows (the colour chooser's wells) followed by a move starts
    // Qt's drag, which follows the server's pointer, not this input: the server's answers then arrive
    // amid the nested steps after this input has dropped the drag, and Qt crashes. A hand's drag is
    // driven by the server throughout and holds up. The move need not be this input's: Qt makes one
    // when a release comes elsewhere than the server's last pointer event. There press and release
    // come at once, with no event handled between.
    static bool ClickAtOnce(QWidget* top)
    {
        return QGuiApplication::platformName() == QLatin1String("xcb") && !dynamic_cast<Form*>(top);
    }

    // The button goes down; it comes up in a later step, or at once where ClickAtOnce says so.
    bool PressAt(QWidget* top, QPoint at, Qt::MouseButton button)
    {
        QWindow* window = top->windowHandle();
        if (ClickAtOnce(top)) {
            QTest::mouseClick(window, button, {}, at);
            return true;
        }
        mouse_.push_back({PendingMouse::Kind::Release, window, at, button});
        QTest::mousePress(window, button, {}, at);
        return true;
    }

    bool DoubleClick(QWidget* top)
    {
        const QPoint at = PointIn(top);
        Sent("double-click " + Describe(top, at));
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
        return true;
    }

    // Press at one point, then moves and the release at another, each in a step of its own.
    bool Drag(QWidget* top)
    {
        const QPoint from = PointIn(top), to = PointIn(top);
        QWindow* window = top->windowHandle();
        const int moves = 1 + Pick(4);
        if (ClickAtOnce(top)) {
            Sent("click for a drag at " + Describe(top, from));
            return PressAt(top, from, Qt::LeftButton);
        }
        for (int i = 1; i <= moves; ++i)
            mouse_.push_back({PendingMouse::Kind::Move, window, from + (to - from) * i / moves, Qt::LeftButton});
        mouse_.push_back({PendingMouse::Kind::Release, window, to, Qt::LeftButton});
        Sent("drag from " + Describe(top, from));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        return true;
    }

    bool FinishMouse()
    {
        const PendingMouse m = mouse_.front();
        mouse_.pop_front();
        QWindow* window = m.window;
        if (!window || !window->isVisible()) {
            // The window went meanwhile; the button comes up over whatever is there now.
            QWidget* top = TopWindow();
            if (!top || m.kind == PendingMouse::Kind::Move) return false;
            window = top->windowHandle();
        }
        const QPoint at(std::min(m.at.x(), window->width() - 1), std::min(m.at.y(), window->height() - 1));
        if (m.kind == PendingMouse::Kind::Move) {
            Sent(QStringLiteral("move to (%1, %2)").arg(at.x()).arg(at.y()));
            QTest::mouseMove(window, at);
            return true;
        }
        Sent(QStringLiteral("release at (%1, %2)").arg(at.x()).arg(at.y()));
        QTest::mouseRelease(window, m.button, {}, at);
        return true;
    }

    bool Key(QWidget* top)
    {
        static const std::array<std::pair<Qt::Key, const char*>, 7> kKeys{{{Qt::Key_Return, "Return"},
                                                                           {Qt::Key_Escape, "Escape"},
                                                                           {Qt::Key_Space, "Space"},
                                                                           {Qt::Key_Tab, "Tab"},
                                                                           {Qt::Key_Left, "Left"},
                                                                           {Qt::Key_G, "Alt+G"},
                                                                           {Qt::Key_O, "Alt+O"}}};
        const auto& [key, name] = kKeys[std::size_t(Pick(int(kKeys.size())))];
        const Qt::KeyboardModifiers mods = key == Qt::Key_G || key == Qt::Key_O ? Qt::AltModifier : Qt::NoModifier;
        Sent(QStringLiteral("key %1 on %2").arg(name, top->metaObject()->className()));
        // Each key up on its own: a key's press or release may run a pause, in which the window can go.
        const QPointer<QWindow> window = top->windowHandle();
        QTest::keyPress(window, key, mods);
        if (window) QTest::keyRelease(window, key);
        if (window && mods) QTest::keyRelease(window, Qt::Key_Alt);
        return true;
    }

    // A command of the window's menus, as a click on its item: only items the player could reach.
    bool MenuCommand(QWidget* top)
    {
        std::vector<QAction*> items;
        for (const QMenuBar* bar : top->findChildren<QMenuBar*>())
            for (QAction* title : bar->isVisible() ? bar->actions() : QList<QAction*>())
                if (QMenu* menu = title->menu(); menu && title->isEnabled() && title->isVisible())
                    for (QAction* item : menu->actions()) {
                        if (!item->isSeparator() && !item->menu() && item->isEnabled() && item->isVisible())
                            items.push_back(item);
                        else if (QMenu* sub = item->menu(); sub && item->isEnabled())
                            for (QAction* subItem : sub->actions())
                                if (!subItem->isSeparator() && subItem->isEnabled()) items.push_back(subItem);
                    }
        if (items.empty()) return false;
        // 開始 most of all, the quits seldom: a game should be played as well as left.
        QAction* item = items[std::size_t(Pick(int(items.size())))];
        if (auto* game = dynamic_cast<TfBaseForm*>(top);
            game && (item == game->mQuit || item == game->mAllQuit) && Pick(4) != 0)
            item = game->mStart;
        else if (game && Pick(3) != 0)
            item = game->mStart;
        Sent("menu " + item->text());
        item->trigger();
        return true;
    }

    // A button of the window on top clicked, or its close control.
    bool AnswerDialog(QWidget* top)
    {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && top->rect().contains(b->mapTo(top, b->rect().center())))
                buttons.push_back(b);
        if (!buttons.empty() && Pick(3) != 0) {
            QAbstractButton* b = buttons[std::size_t(Pick(int(buttons.size())))];
            const QPoint at = b->mapTo(top, b->rect().center());
            Sent("press button \"" + b->text() + "\" of " + top->metaObject()->className());
            return PressAt(top, at, Qt::LeftButton);
        }
        // A game's close control ends the program as 全終了 does: seldom, so games get played.
        const bool game = dynamic_cast<TfBaseForm*>(top) && static_cast<TfBaseForm*>(top)->Card(0);
        if (!(top->windowFlags() & Qt::WindowCloseButtonHint) || (game && Pick(10) != 0))
            return Press(top, Qt::LeftButton);
        Sent(QStringLiteral("close control of ") + top->metaObject()->className());
        QCloseEvent close;
        QCoreApplication::sendEvent(top->windowHandle(), &close);
        return true;
    }

    static QWidget* Minimised()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isMinimized()) return w;
        return nullptr;
    }

    bool Minimise()
    {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                shown.push_back(w);
        if (shown.empty()) return false;
        QWidget* w = shown[std::size_t(Pick(int(shown.size())))];
        Sent(QStringLiteral("minimise ") + w->metaObject()->className());
        w->showMinimized();
        return true;
    }

    bool Restore(QWidget* w)
    {
        Sent(QStringLiteral("restore ") + w->metaObject()->className());
        w->showNormal();
        return true;
    }

    // A click on the game's icon: the launcher opens the game and waits for it.
    bool OpenGame()
    {
        auto* icon = launcher_->Find<Image>(QStringLiteral("i") + GameRow(GameTag(run_.game)).Name);
        if (!icon) return false;
        const QPoint at = launcher_->ClientWidget()->mapTo(launcher_, icon->BoundsRect().center());
        Sent(QStringLiteral("press the icon of ") + GameRow(GameTag(run_.game)).Name);
        mouse_.push_back({PendingMouse::Kind::Release, launcher_->windowHandle(), at, Qt::LeftButton});
        QTest::mousePress(launcher_->windowHandle(), Qt::LeftButton, {}, at);
        return true;
    }

    RandomPlayRun run_;
    std::mt19937 rng_;
    QTimer timer_;
    QPointer<TMainForm> launcher_;
    std::deque<PendingMouse> mouse_;
    std::deque<QString> last_;
    RandomPlayResult result_;
    int depth_ = 0;
    bool stopping_ = false;
    bool endedFromOutside_ = false;
};

class KeepSeedAndPace {
public:
    KeepSeedAndPace()
        : seed_(qgetenv("PIKOTTO_SEED")), hadSeed_(qEnvironmentVariableIsSet("PIKOTTO_SEED")), scale_(TimeScale())
    {
    }
    ~KeepSeedAndPace()
    {
        if (hadSeed_)
            qputenv("PIKOTTO_SEED", seed_);
        else
            qunsetenv("PIKOTTO_SEED");
        SetTimeScale(scale_);
    }

private:
    QByteArray seed_;
    bool hadSeed_;
    double scale_;
};

} // namespace

RandomPlayResult PlayRandomly(const RandomPlayRun& run)
{
    const KeepSeedAndPace keep;
    // Pauses, slides and finales a hundred times faster, unless the caller chose a pace.
    if (TimeScale() == 1) SetTimeScale(0.01);
    Player player(run);
    return player.Play();
}
