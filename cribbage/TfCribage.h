#pragma once
#include "CrbBa.h"
#include "CrbEnemies.h"
#include "CrbPlayers.h"
#include "framework/TfBaseBattleForm.h"

#include <QPoint>
#include <array>
#include <memory>

class Canvas;
class Image;
class MediaPlayer;
class PaintBox;
class Panel;
class QLabel;
class QLineEdit;
class QPushButton;
class Timer;

// The Cribbage table: a match against one character, deal after deal, until a deal ends with one
// player on 60 or more and the scores apart. Each deal both players get six cards and throw two away,
// the starter is turned, and then cards go to one play sequence scored by the play area (TCrbBa)
// until the total is 31 or both players pass in a row. The computer's reply runs inside the handler
// of the human's click, after pauses that are nested event loops.
class TfCribage : public TfBaseBattleForm, protected TCrbTableLink {
    Q_OBJECT
public:
    TfCribage();
    ~TfCribage() override;

    // Where the cards lie, in client pixels.
    static constexpr int kHandLeft = 43, kHandPitch = 10; // x = (n mod 6) * (width + pitch) + left
    static constexpr int kEnemyRowTop = 45, kHumanRowTop = 270;
    static constexpr int kPlayLeft = 50, kPlayPitch = 60, kPlayTop = 158;
    static constexpr int kStarter = 12;
    static constexpr int kWinningScore = 60;
    // The win animation: ten flakes pile up inside the set cells of the mask over the message box.
    static constexpr int kFlakeCount = 10;
    static constexpr int kMsgLeft = 150, kMsgTop = 200, kMsgWidth = 220, kMsgHeight = 100, kMaskCell = 20;
    static constexpr std::array<const char*, 5> kEndMask{
        "###.......#", "#...##....#", "##..#.#..##", "#...#.#.#.#", "###.#.#..##",
    };
    static bool MaskSet(int column, int row);

    // --- components
    Panel* Panel1;
    QLineEdit* edtEnemyPoint;
    QLabel* lblEnemyPointName;
    Panel* Panel2;
    PaintBox* ptbChara; // on the window, seen through a gap in Panel2
    QLabel* lblSum;
    Panel* Panel3;
    QLineEdit* edtMyPoint;
    QLabel* lblMyPointName;
    QPushButton* btnPass;
    Image* offScreen;  // the win animation's drawing surface, the client area's size
    Image* imgLastMsg; // the message picture of the win, the text picture of the loss
    MediaPlayer* WavePlayer;
    Timer* tmrLast;
    QAction* mShowSum;

    // --- fields
    std::unique_ptr<TCrbMe> Me;       // between matches nullptr
    std::unique_ptr<TCrbEnemy> Enemy; // between matches nullptr
    std::unique_ptr<TCrbBa> Ba;       // while the window is shown
    bool EnemyTurn = false; // the computer acts: points go to it, clicks are ignored
    bool EnemyIsDealer = false;
    bool Passed = false; // the previous action in the play was a pass
    int Phase = 0;       // 0 the human discards, 1 the play
    std::array<QPoint, kFlakeCount> Flakes{};
    std::array<bool, kFlakeCount> FlakeActive{};
    bool LostShown = false; // the loss text is stamped on the background tile

    // The scores as the boxes show them.
    int EnemyScore() const;
    int MyScore() const;
    // A handler that may pause is running: the start and quit commands wait for it.
    bool Busy() const { return busyDepth_ > 0; }

    // --- events and menu commands
    void FormShow() override;
    void FormClose() override;
    void FormResize() override;
    void FormClick() override {}
    void mStartClick() override;
    // The quit commands, deferred while a handler runs (they hide the common ones).
    void mQuitClick();
    void mAllQuitClick();
    void btnPassClick();
    void ptbCharaPaint();
    void mShowSumClick();
    void tmrLastTimer();

    // --- hooks
    void InitGame() override;
    void SelectEnemy() override;
    void ShuffleDeck() override;
    void DealCards() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void ResetGame() override;
    void GameCleared() override;

    // --- the match
    void ClearDeal();
    void StartDeal();
    void HumanDiscard(int card);
    // Plays card n (-1: a pass) and says whether the deal goes on.
    bool PlayCard(int n);
    // A combination or a pass: the points go to whoever acts, the label names them for a second.
    void Announce(int points, const QString& name);
    void EndDeal();
    void ChooseDealer();
    void Lose();
    static void DrawFlake(Canvas& canvas, QPoint p);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TCrbBa* CurrentBa() const override { return Ba.get(); }

    enum class Deferred { None, Start, Quit, AllQuit, Close };
    class BusyScope;
    void Defer(Deferred command);
    void RunDeferred();
    bool InMatch() const { return Me && Enemy && !matchOver_; }
    void ShowCharaGap(bool gap);

    int busyDepth_ = 0;
    Deferred deferred_ = Deferred::None;
    bool matchOver_ = false; // lost: the cards stay, but nothing answers until the next start
};
