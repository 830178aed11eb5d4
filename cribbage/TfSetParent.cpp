/*
 * Runs the draw for dealer as a modal dialog. Showing or activating it deals one open card for the
 * computer and four closed ones for the player; turning one of these, by mouse or key, compares
 * the two, shows the verdict for a moment and ends the dialog with the dealer as its result. A
 * single flag, set at the first turned card, stops further turns and new deals while the verdict
 * is shown.
 */
#include "TfSetParent.h"

#include "CrbMatch.h"

#include "cards/CardNames.h"
#include "cards/SubUnit.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QMenuBar>

namespace {
constexpr int kWindowWidth = 390, kWindowHeight = 300;
constexpr TRGB kBackColor{100, 100, 100};
constexpr QRect kMessagePanel(88, 124, 265, 29);
constexpr QPoint kMessageLabel(16, 8);
constexpr double kResultPauseSeconds = 2;

const QString kHumanDealer = QStringLiteral("あなたが親です");
const QString kEnemyDealer = QStringLiteral("相手が親です");
} // namespace

TfSetParent::TfSetParent(QWidget* parent) : TfBaseForm(parent)
{
    SetCaption("親決め");
    SetBorderStyle(BorderStyle::DialogNoIcons);
    // The draw is left only by turning a card; its menu would offer the common commands.
    MenuBar()->hide();
    // Where the window system still closes it, the opponent deals: no gain from skipping the draw.
    CloseResult = kEnemyIsDealer;

    pnlMessage = new Panel(ClientParent(this), "pnlMessage", kMessagePanel);
    lblMessage = Place(new QLabel(pnlMessage), "lblMessage", kMessageLabel.x(), kMessageLabel.y(),
                       kMessagePanel.width() - kMessageLabel.x() - 2, kMessagePanel.height() - kMessageLabel.y() - 2);
    pnlMessage->hide();
}

// By the formula in the header an ace of spades gives 12 * 4 + 3 = 51, the top value. Different
// cards never tie.
int TfSetParent::DealerValue(const TMAPaintBox* card) { return CrbDealerValue({card->Suit, card->Rank}); }

void TfSetParent::FormCreate()
{
    // These fields are filled before the base handler runs so that it finds them set.
    HelpTopic = 0;
    GameName = "SetParent";
    DefaultBackColor = kBackColor;
    DefaultWidth = kWindowWidth;
    DefaultHeight = kWindowHeight;
    CardSize = 1;
    CardCount = 52;
    TfBaseForm::FormCreate();
    SetWidth(kWindowWidth);
    SetHeight(kWindowHeight);
}

void TfSetParent::FormShow()
{
    TfBaseForm::FormShow();
    CenterOnScreen();
    // Dealt here as well as on activation, so a window system that never activates the dialog still
    // shows cards to choose from.
    mStartClick();
}

void TfSetParent::FormActivate()
{
    // The pause after a turned card is a nested event loop, so activation can arrive then; dealing
    // again would replace the cards under the verdict.
    if (!decided_) mStartClick();
}

// The offered cards are 0 to 3 and the computer's is 51, so they never coincide. With a client 390
// wide and cards 70 wide, the computer's lies at x = 160 and the others at 10, 90, 170 and 250.
void TfSetParent::DealCards()
{
    TfBaseForm::DealCards();
    const int w = CardProto->Width();
    TMAPaintBox& computer = CardAt(kComputerCard);
    computer.FaceUp = 1;
    computer.Active = 0;
    SubUnit->MoveControl(&computer, (ClientWidth() - w) / 2, kComputerCardTop);
    computer.Invalidate();
    for (int i = 0; i < kOfferedCards; ++i) {
        TMAPaintBox& card = CardAt(i);
        card.FaceUp = 0;
        SubUnit->MoveControl(&card, i * (w + kOfferedPitch) + kOfferedPitch, kOfferedTop);
        card.Invalidate();
    }
}

bool TfSetParent::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y) || decided_) return false;
    // Set before the pause, during which another click could otherwise turn a second card.
    decided_ = true;
    sender->FaceUp = 1;
    sender->Repaint();
    // The computer's card against itself is no win: the computer deals.
    lblMessage->setText(DealerValue(&CardAt(kComputerCard)) < DealerValue(sender) ? kHumanDealer : kEnemyDealer);
    pnlMessage->show();
    Announce(CardSpokenName(*sender) + "、" + lblMessage->text());
    Pause(kResultPauseSeconds);
    // The result is read back from the label, so its text must not change during the pause.
    SetModalResult(lblMessage->text() == kHumanDealer ? kHumanIsDealer : kEnemyIsDealer);
    return true;
}

// Once a card is turned the list is empty, which leaves the keyboard nothing to act on.
std::vector<KeyPlace> TfSetParent::KeyPlaces()
{
    std::vector<KeyPlace> places;
    if (decided_) return places;
    for (int i = 0; i < kOfferedCards; ++i) {
        TMAPaintBox& card = CardAt(i);
        places.push_back({TablePlace::OfCard(i), card.BoundsRect(), &card, {}, CardDescription(card)});
    }
    return places;
}

void TfSetParent::KeyAct(const TablePlace& place) { CardMouseDown(&CardAt(place.index), MouseButton::Left, {}, 0, 0); }

QString TfSetParent::CardDescription(const TMAPaintBox& card)
{
    if (card.Tag == kComputerCard) return QStringLiteral("相手のカード");
    // Tags count from 0 and the spoken number from 1, so tag 2 is the third card.
    if (card.Tag < kOfferedCards && card.Top() == kOfferedTop)
        return "伏せたカードの" + QString::number(card.Tag + 1) + "枚目";
    return {};
}
