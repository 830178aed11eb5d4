#pragma once
#include "CrbMatch.h"
#include "framework/TfBaseBattleForm.h"
#include "platform/SettingsStore.h"

#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class Canvas;
class Image;
class MediaPlayer;
class PaintBox;
class Panel;
class QLabel;
class QLineEdit;
class QPushButton;
class Timer;

// The Cribbage table: shows the match (TCrbMatch) and forwards the human's clicks to it. The
// computer's reply runs inside the handler of the human's click, after pauses that are nested event
// loops; a start or quit chosen meanwhile waits for the handler, and the match it ends gets no further
// deal.
class TfCribage : public TfBaseBattleForm, private TCrbMatch::View {
    Q_OBJECT
public:
    TfCribage();
    ~TfCribage() override;

    // Where the cards lie, in client pixels.
    static constexpr int kHandLeft = 43, kHandPitch = 10; // x = (n mod 6) * (width + pitch) + left
    static constexpr int kEnemyRowTop = 45, kHumanRowTop = 270;
    static constexpr int kPlayLeft = 50, kPlayPitch = 60, kPlayTop = 158;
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
    std::optional<SettingsKey> RankKey; // the learned ranking's key, open while the play area lives
    std::unique_ptr<TCrbBa> Ba;         // the play area, while the window is shown
    std::unique_ptr<TCrbMatch> Match;   // on Ba, from the opponent's choice to the reset
    std::array<QPoint, kFlakeCount> Flakes{};
    std::array<bool, kFlakeCount> FlakeActive{};
    bool LostShown = false; // the loss text is stamped on the background tile
    // Where flakes have settled on imgLastMsg during the win animation, in its own coordinates.
    std::vector<QPoint> SettledFlakes;

    // --- events and menu commands
    void FormShow() override;
    void FormClose() override;
    void FormResize() override;
    void FormRatioChanged() override;
    void FormClick() override {}
    void mStartClick() override;
    void btnPassClick();
    void ptbCharaPaint();
    void mShowSumClick();
    void tmrLastTimer();

    // --- hooks
    void SelectEnemy() override;
    void DealCards() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void ResetGame() override;

    // --- the keyboard: the match's places; a key acts as the click there
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    // Where a card lies, told from where the window has put it: a hand and its place in it, or its
    // place in the play sequence.
    QString CardDescription(const TMAPaintBox& card) override;
    void GameCleared() override;

    // --- how a move left the match: the next deal unless a start or quit waits for the handler, or
    // the match's end
    void ShowOutcome(const CrbOutcome& outcome);
    void Lose();
    static void DrawFlake(Canvas& canvas, QPoint p);

private:
    // imgLastMsg during the win: the background tile and the flakes settled so far.
    void DrawWinMessage();

    // --- what the match shows and asks
    bool ChooseDealer() override;
    std::array<TCardRec, TCrbBa::kDeckSize> NewDeck() override;
    void ShowDeal() override { DealCards(); }
    void ShowDiscarded(int card) override;
    void ShowPlayed(int card, int position) override;
    void ShowSeatText(TCrbSeat seat, const QString& text) override;
    void ShowAnnouncement(TCrbSeat seat, const QString& text, int score) override;
    void ShowScore(TCrbSeat seat, int score) override;
    void ShowSum(int sum, bool announced) override;
    void PassSound() override;
    void Pause(double seconds) override;

    void ShowCharaGap(bool gap);
    QLabel* SeatLabel(TCrbSeat seat) const { return seat == TCrbSeat::Computer ? lblEnemyPointName : lblMyPointName; }
    // The two scores as the boxes show them, for a screen reader.
    QString Scores() const;
};
