#pragma once
#include "core/CardRec.h"
#include "cards/TMAPaintBox.h"
#include "framework/GameTable.h"
#include "framework/KeyFocus.h"
#include "framework/KeyPlace.h"
#include "platform/ColorDialog.h"
#include "platform/Form.h"

#include <QPointer>
#include <array>
#include <vector>

class Announcer;
class Image;
class MediaPlayer;
class QAction;
class QMenu;
class Timer;

// The common game window every game derives from: the menus, the 52 card controls made from a hidden
// prototype, the deck and its shuffle, the back texture, the stored geometry and colour, the music.
// A game sets its framework fields in its FormShow before calling this one, and overrides hooks.
class TfBaseForm : public Form, public KeyTable {
    Q_OBJECT
public:
    explicit TfBaseForm(QWidget* parent = nullptr);
    ~TfBaseForm() override;

    // --- components
    Image* iBack;            // holds the back texture; invisible
    MediaPlayer* MidiPlayer; // the game's music
    ColorDialog ColorDialog1;
    QMenu* mGame;
    QAction* mStart;
    QAction* mQuit;
    QAction* mAllQuit;
    QMenu* mOption;
    QAction* mColorDialog;
    QMenu* mHelp;
    QAction* mIndex;

    // --- fields
    TMAPaintBox* CardProto = nullptr; // never parented, never shown: carries the card handlers
    bool Playing = false;
    bool Cleared = false;
    TRGB BackColor;
    QString GameName;
    TRGB DefaultBackColor;
    int HelpTopic = 0;
    int CardSize = 0; // 1: big faces 84 x 108, 2: mini faces 62 x 82
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    int CardCount = 0; // cards "Card_0" .. that the common hide and free steps handle
    std::array<TCardRec, 52> Deck{};

    // Takes the game's row: the tag, the caption and the framework fields above. The game's constructor
    // calls it; its FormShow may change a field before the common FormShow. A row that is not sizeable
    // makes the common FormShow end by giving the window its default size back, keeping the stored place.
    void UseGameRow(const GameInfo& game);

    // The card controls by number, kept as they are made (their names "Card_" + n stay for look-ups by
    // name). Card gives nullptr for a card that was not made (a game with fewer cards) or has been
    // freed; CardAt is for a card that must be there. A number outside 0 .. 51 is the caller's fault:
    // both throw std::out_of_range for it, and CardAt for a missing card too.
    TMAPaintBox* Card(int n) const;
    TMAPaintBox& CardAt(int n) const;

    // --- hooks, first group
    // Called by mStartClick after ResetGame to reset the game's own state. Base: nothing.
    virtual void InitGame() {}
    // A card's drag-over; set accept to take the drop. Base: nothing.
    virtual void CardDragOver(TMAPaintBox* sender, QObject* source, int x, int y, DragState state, bool& accept);
    // A drag from this card ended on target (nullptr: nowhere). Base: nothing.
    virtual void CardEndDrag(TMAPaintBox* sender, QObject* target, int x, int y);
    // Something was dropped on this card. Base: nothing.
    virtual void CardDragDrop(TMAPaintBox* sender, QObject* source, int x, int y);
    // A double-click on a card. Base: nothing.
    virtual void CardDblClick(TMAPaintBox* sender);

    // --- hooks, second group
    // Lays out a new deal. Base: moves cards 0 .. CardCount - 1 off the table.
    virtual void DealCards();
    // The game has been won. Base: marks it cleared, resets, sets Cleared, moves the counted cards off.
    virtual void GameCleared();
    // Makes one card control owned and parented by the window. Base: a TMAPaintBox.
    virtual TMAPaintBox* CreateCard();
    // Destroys one card control.
    virtual void FreeCard(TMAPaintBox* card);
    // Re-seeds and shuffles Deck top down, then gives every card its entry.
    virtual void ShuffleDeck();
    // Stops a game: not playing, not cleared, no card active, music closed.
    virtual void ResetGame();
    // Makes "Card_0" .. "Card_51" from the prototype. Called by FormShow.
    virtual void CreateCards();
    // A press on a card. Base: the busy rule's answer (AcceptsInput), for a press that reaches the hook
    // outside the event path; an override that calls it first returns at once when it gives false.
    virtual bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y);

    // --- hooks, the keyboard
    // The base moves the focus over these places (Tab, Shift+Tab, the arrows), marks it, tells a
    // screen reader, and calls the game only when the busy rule lets the key through (KeyFocus).
    // The places the player can act on now, from the game's rules, in any order. Called after every
    // key and whenever the table may have changed. Base: none.
    std::vector<KeyPlace> KeyPlaces() override;
    // Space on a place of KeyPlaces, and Return unless KeyDefault says otherwise: what a click there
    // does. Base: nothing.
    void KeyAct(const TablePlace& place) override;
    // Return: what a double-click there does. Base: KeyAct.
    void KeyDefault(const TablePlace& place) override;
    // Games played by dragging: whether Space picks up what lies at `place` (with what lies on it)
    // rather than acting on it. Base: false.
    bool KeyLifts(const TablePlace& place) override;
    // While `lifted` is held by the keyboard: the places it may be put on. Base: none.
    std::vector<KeyPlace> KeyDropPlaces(const TablePlace& lifted) override;
    // Space on one of KeyDropPlaces: puts `lifted` there as a mouse drop does. Base: nothing.
    void KeyDrop(const TablePlace& lifted, const TablePlace& target) override;
    // Where a card lies, for a screen reader, when no KeyPlace describes it. Base: empty.
    virtual QString CardDescription(const TMAPaintBox& card);

    // Says `text` to a screen reader through the window's status object, as a sighted player sees a
    // move made or refused, the computer's turn, a score or the end of a deal.
    void Announce(const QString& text);
    // The keyboard's focus over KeyPlaces (tests read where it is).
    KeyFocus& Keys() const { return *keys_; }
    // The window's status object: the last text announced.
    const Announcer& Status() const { return *status_; }

    // --- the busy rule
    // A handler of the window is busy while it runs a pause, a slide, a finale step that pauses or a
    // computer turn: all of these let other handlers run in a nested event loop. While the window is
    // busy, or SubUnit's Wait runs anywhere:
    //   - 開始, 終了 and 全終了 from the menu (StartCommand, QuitCommand) and the close control are held,
    //     and the held command is carried out once the outermost busy handler has finished. A quit wins
    //     over a start, and of two quits the first is kept. A held start is dropped if the window has
    //     been closed meanwhile. From the moment a command is held until it runs the window shows a
    //     busy cursor and a screen reader hears that it will be done.
    //   - every other input is refused (AcceptsInput): card presses, drags' drops, double-clicks, presses
    //     on the bare table and on the window's own controls and buttons, and the keys of the table. The
    //     event path asks once for all of them; no game repeats the check.
    // A handler marks itself busy with a BusyScope held for its whole run. Pause and PauseWhile mark
    // the window busy themselves, so a handler whose last step is one pause needs no scope; a handler
    // that goes on after a pause holds one, or a held command would run before its remaining steps.
    class BusyScope {
    public:
        explicit BusyScope(TfBaseForm& form);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TfBaseForm& form_;
    };
    bool IsBusy() const { return busy_ > 0; }
    bool AcceptsInput() const override;
    bool TakesKeys() const override { return AcceptsInput(); }

    // --- a screen reader's objects: every card on the table named <suit>の<rank> or 裏向きのカード and
    // described by its KeyPlace or CardDescription, the window's other named controls, the places no
    // control shows, and the status object; the keyboard's focus is the focus.
    std::vector<GraphicControl*> AccessibleControls() override;
    QObject* AccessibleFocus() const override { return keys_->FocusedObject(); }
    // A command waits for the busy handlers to finish; a long pausing finale may end early on it.
    bool CommandHeld() const { return held_ != Held::None; }
    // Pauses for `seconds` (scaled by the time scale) in SubUnit's nested event loop, busy meanwhile.
    void Pause(double seconds);
    // Starts `timer` and pauses, busy, until it is switched off: by its own tick (a slide that has
    // arrived) or by anyone else (a reset). Returns at once for a timer that cannot run.
    void PauseWhile(Timer& timer);
    // Shows every change made so far on the screen at once, without running the event loop, so no
    // other handler runs in between.
    void PaintNow();

    // --- fixed operations
    void CardPaint(GraphicControl* sender);
    void MakeBackTexture(Image* image, int red, int green, int blue);
    void HideCard(int n);

    // --- events and menu commands
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormPaint() override;
    // The menu's 開始, 終了 and 全終了 call these: the command runs at once, or is held while busy.
    void StartCommand();
    void QuitCommand(int result); // 1: 終了, 2: 全終了
    // The commands themselves, run by the above when the window is not busy. mStartClick runs the
    // start sequence (ResetGame, InitGame, Playing, ShuffleDeck, DealCards, the music); an override
    // calls it at a point of its choosing. The quits end the modal loop with result 1 or 2.
    virtual void mStartClick();
    virtual void mQuitClick() { SetModalResult(1); }
    virtual void mAllQuitClick() { SetModalResult(2); }
    void mColorDialogClick();
    void mIndexClick();
    // F1: the game's own topic; a window without one (the dealer draw) shows its owner's.
    void FormHelp() override;
    void MidiPlayerNotify();

protected:
    // Makes card n with CreateCard, parented, named "Card_" + n, tagged n and kept for Card(n): the
    // common CreateCards and a game's own make their cards with it.
    TMAPaintBox* MakeCard(int n);
    // The close control: held while busy, otherwise the form's close (modal result 2).
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Held { None, Start, Quit, AllQuit, Close };
    void Hold(Held command);
    void RunHeld();
    // After every change the keyboard's places are asked for again.
    void BusyEnded();
    void KeepOnScreen();
    void ReadGeometry();
    QSize SmallestSensibleSize() const;
    void WriteGeometry();

    std::array<QPointer<TMAPaintBox>, 52> cards_{};
    QString iconName_; // the game's icon picture, "i" + the launcher's name of the game
    bool keepDefaultSize_ = false;
    int busy_ = 0; // open busy scopes
    Held held_ = Held::None;
    KeyFocus* keys_;
    Announcer* status_;
};
