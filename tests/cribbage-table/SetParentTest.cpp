#include "TableFixture.h"
#include "cards/CardNames.h"
#include "framework/Announcer.h"
#include "platform/Widgets.h"

#include <QMenuBar>
#include <QWindow>

using DealerDraw = GameFixture;

namespace {
// Shows the draw modally and, once it has dealt, gives the computer's card and the offered card
// `offered` the given faces and clicks card `click`.
struct DrawResult {
    int modalResult = 0;
    QString message;
    int faceUpAfterClick = -1;
};

DrawResult RunDraw(TCardRec computer, TCardRec offered, int click, std::function<void(TfSetParent*)> look = {})
{
    auto* d = Form::Create<TfSetParent>();
    DrawResult result;
    QTimer poll;
    poll.setInterval(1);
    // ShowModal blocks, so this runs from the timer ticks delivered by its event loop. A negative
    // Left means the computer's card is still off the table.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (d->Card(TfSetParent::kComputerCard)->Left() < 0) return;
        // Stopped before the click so that no later tick clicks again.
        poll.stop();
        if (look) look(d);
        // The faces are set after `look` has run, so `look` sees the cards as dealt. Only cards 51
        // and 2 get known faces; a click on 0, 1 or 3 turns whatever was dealt there.
        d->Card(51)->Suit = computer.Suit, d->Card(51)->Rank = computer.Rank;
        d->Card(2)->Suit = offered.Suit, d->Card(2)->Rank = offered.Rank;
        TMAPaintBox* card = d->Card(click);
        QTest::mouseClick(d->ClientWidget(), Qt::LeftButton, {}, card->BoundsRect().center());
    });
    poll.start();
    result.modalResult = d->ShowModal();
    // The label and the card belong to the dialog, so both are read before it is deleted.
    result.message = d->lblMessage->text();
    result.faceUpAfterClick = d->Card(click)->FaceUp;
    delete d;
    return result;
}
} // namespace

TEST_F(DealerDraw, ValuesRunFromTheTwoOfClubsToTheAceOfSpades)
{
    // The rows fit (rank - 2) * 4 + (3 - suit), with the ace counted as rank 14: the king of
    // spades gives 11 * 4 + 3 = 47, the ace of clubs 12 * 4 + 0 = 48.
    struct Row {
        TCardRec card;
        int value;
    } rows[] = {{C(2, 'C'), 0}, {C(2, 'S'), 3}, {C(3, 'C'), 4}, {C(13, 'S'), 47}, {C(1, 'C'), 48}, {C(1, 'S'), 51}};
    TMAPaintBox card(nullptr);
    for (const Row& row : rows) {
        card.Suit = row.card.Suit;
        card.Rank = row.card.Rank;
        EXPECT_EQ(TfSetParent::DealerValue(&card), row.value) << row.card.Suit << " " << row.card.Rank;
    }
}

TEST_F(DealerDraw, TheHigherCardDealsWithTwoLowestAndAceHighest)
{
    // `result` is 1 when the human deals and -1 when the computer does.
    struct Row {
        TCardRec computer, offered;
        int click, result;
        const char* message;
    } rows[] = {
        {C(2, 'C'), C(3, 'C'), 2, 1, "あなたが親です"},  // 2 is the lowest rank
        {C(13, 'S'), C(1, 'C'), 2, 1, "あなたが親です"}, // Ace beats King
        {C(1, 'C'), C(13, 'S'), 2, -1, "相手が親です"},
        {C(2, 'S'), C(2, 'C'), 2, -1, "相手が親です"},  // spades beat clubs within a rank
        {C(7, 'D'), C(7, 'H'), 2, 1, "あなたが親です"}, // hearts beat diamonds
        {C(2, 'C'), C(1, 'S'), 51, -1, "相手が親です"}, // the computer's own card: the computer deals
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message + std::to_string(row.click));
        const DrawResult r = RunDraw(row.computer, row.offered, row.click);
        EXPECT_EQ(r.modalResult, row.result);
        EXPECT_EQ(r.message, row.message);
        EXPECT_EQ(r.faceUpAfterClick, 1);
    }
}

TEST_F(DealerDraw, DealsOneCardUpAndFourDownInACentredDialogWithoutMenu)
{
    bool looked = false;
    // Card 0 keeps its dealt face, so who wins is left to chance and the returned result is
    // ignored.
    RunDraw(C(5, 'S'), C(6, 'S'), 0, [&](TfSetParent* d) {
        looked = true;
        EXPECT_EQ(d->Caption(), "親決め");
        EXPECT_EQ(d->GameName, "SetParent");
        EXPECT_EQ(QSize(d->Width(), d->Height()), QSize(390, 300));
        // The borders take 2 * 3 from each side length: 390 - 6 = 384, and 300 - 6 less a caption
        // of 19 = 275.
        EXPECT_EQ(QSize(d->ClientWidth(), d->ClientHeight()), QSize(384, 275)) << "no menu bar takes room";
        EXPECT_FALSE(d->MenuBar()->isVisible());
        EXPECT_EQ(QPoint(d->Left(), d->Top()), QPoint((1024 - 390) / 2, (768 - 300) / 2));
        EXPECT_EQ(d->BackColor, (TRGB{100, 100, 100}));
        EXPECT_TRUE(d->isModal());
        // A caption and no border icon: the draw is left only by turning a card.
        constexpr Qt::WindowFlags kIcons =
            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        EXPECT_TRUE(d->windowHandle()->flags().testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(d->windowHandle()->flags() & kIcons);
        EXPECT_FALSE(d->pnlMessage->isVisible());
        EXPECT_EQ(d->pnlMessage->geometry(), QRect(88, 124, 265, 29));
        EXPECT_EQ(d->Card(51)->BoundsRect().topLeft(), QPoint(150, 10));
        EXPECT_EQ(d->Card(51)->FaceUp, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d->Card(i)->BoundsRect().topLeft(), QPoint(i * 94 + 10, 160)) << i;
            EXPECT_EQ(d->Card(i)->FaceUp, 0) << i;
        }
        // With cards 0 to 3 and 51 checked above, this accounts for the whole deck.
        for (int n = 4; n < 51; ++n) EXPECT_EQ(d->Card(n)->Left(), kOffTableLeft) << n;
        EXPECT_EQ(d->MidiPlayer->FileName.section('/', -1), "SetParent.mid");
    });
    // Fails if the draw ended without the callback, whose checks would otherwise be skipped
    // silently.
    EXPECT_TRUE(looked);
}

// The draw by keys through the dialog's own window: the arrows and Tab go over the four face-down
// cards only, Space or Return turns the focused one as a click does, and the result is said.
TEST_F(DealerDraw, TheDrawIsMadeByKeys)
{
    const struct {
        const char* name;
        std::vector<Qt::Key> keys;
        int turned;
    } rows[] = {
        {"the first arrow lands on the first card", {Qt::Key_Right, Qt::Key_Space}, 0},
        {"right along the row", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 2},
        {"up and down find no other row", {Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space}, 0},
        {"tab in reading order", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 1},
        {"shift+tab to the last", {Qt::Key_Backtab, Qt::Key_Return}, 3},
        {"space shows, then turns", {Qt::Key_Space, Qt::Key_Space}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* d = Form::Create<TfSetParent>();
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Once active: the activation deals afresh.
            if (!d->isActiveWindow() || d->Card(TfSetParent::kComputerCard)->Left() < 0) return;
            poll.stop();
            // The two of clubs against the spades from the ace: whatever is turned deals.
            d->Card(51)->Suit = 3, d->Card(51)->Rank = 2;
            for (int i = 0; i < TfSetParent::kOfferedCards; ++i) d->Card(i)->Suit = 0, d->Card(i)->Rank = i + 1;
            for (const Qt::Key key : row.keys) QTest::keyClick(d->windowHandle(), key);
        });
        poll.start();
        EXPECT_EQ(d->ShowModal(), TfSetParent::kHumanIsDealer);
        for (int i = 0; i < TfSetParent::kOfferedCards; ++i) EXPECT_EQ(d->Card(i)->FaceUp, i == row.turned) << i;
        const TMAPaintBox& turned = *d->Card(row.turned);
        EXPECT_EQ(d->Status().Text(), CardSpokenName(TCardRec{turned.Suit, turned.Rank}) + "、あなたが親です");
        delete d;
    }
}
