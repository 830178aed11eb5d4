/*
 * Checks what TfBaseForm gives each game window: the order of the start hooks, the seeded shuffle,
 * the background texture, the stored position and size, the modal results and access to the cards.
 * ProbeGame writes down the hooks as they run and passes the sizes under test to the base class in
 * FormShow. The fixture's Open() therefore sets them between creating and showing the window.
 * Tests of stored values write the settings key first, then open a window and read back where it
 * stands.
 */
#include "framework/TfBaseForm.h"
#include "core/Random.h"
#include "platform/SettingsStore.h"
#include "tests/support/GameFixture.h"

#include <QTimer>
#include <set>

namespace {
// A game window that records the order of its hooks.
class ProbeGame : public TfBaseForm {
public:
    std::vector<std::string> calls;
    // FormShow copies this and `cardCount` into the base class's own fields, so a change after
    // Show() has no effect until the next one.
    int cardSize = 1;
    int cardCount = 52;

    void FormShow() override
    {
        GameName = "Probe";
        HelpTopic = 99;
        DefaultBackColor = {100, 100, 150};
        CardSize = cardSize;
        DefaultWidth = 630;
        DefaultHeight = 470;
        CardCount = cardCount;
        TfBaseForm::FormShow();
    }
    void InitGame() override { calls.push_back("InitGame"); }
    void ResetGame() override
    {
        calls.push_back("ResetGame");
        TfBaseForm::ResetGame();
    }
    void ShuffleDeck() override
    {
        // The text records whether Playing was already true, which pins down that a start sets it
        // before it shuffles.
        calls.push_back(Playing ? "ShuffleDeck(playing)" : "ShuffleDeck");
        TfBaseForm::ShuffleDeck();
    }
    void DealCards() override
    {
        calls.push_back("DealCards");
        TfBaseForm::DealCards();
    }
};

// The deck "開始" deals for PIKOTTO_SEED 987654, as card codes (suit * 100 + rank) of Card_0 .. Card_51.
constexpr std::array<int, 52> kDeckOfSeed987654 = {
    304, 102, 209, 103, 309, 111, 201, 110, 9,   311, 310, 213, 6,   1,   7,   302, 205, 8,
    207, 101, 210, 4,   305, 107, 11,  211, 109, 104, 307, 105, 108, 2,   212, 306, 208, 12,
    312, 313, 106, 308, 13,  204, 203, 3,   303, 113, 10,  206, 5,   301, 112, 202,
};

// Starts inside out, lowest at 255 and highest at 0, so that the first pixel sets both ends.
struct ChannelRange {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
};

ChannelRange Channels(const QImage& image)
{
    ChannelRange r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int k = 0; k < 3; ++k) r.lo[k] = std::min(r.lo[k], c[k]), r.hi[k] = std::max(r.hi[k], c[k]);
        }
    return r;
}

// Has to run before the window is shown, since the stored position is taken then.
void StoreGeometry(int left, int top)
{
    auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Probe", true);
    key->WriteInteger("Form_Left", left);
    key->WriteInteger("Form_Top", top);
}
} // namespace

class BaseForm : public GameFixture {
protected:
    void TearDown() override
    {
        delete game;
        GameFixture::TearDown();
    }
    // The fixture owns the window. A test that opens another must delete this one and set `game`
    // to null.
    ProbeGame* Open(int cardSize = 1, int cardCount = 52)
    {
        game = Form::Create<ProbeGame>();
        game->cardSize = cardSize;
        game->cardCount = cardCount;
        game->Show();
        return game;
    }
    ProbeGame* game = nullptr;
};

TEST_F(BaseForm, StartRunsTheHooksInOrderAndShufflesByTheGenerator)
{
    // Set before the start so that the shuffle takes its seed from here, and removed straight
    // after so that later tests are not tied to it.
    qputenv("PIKOTTO_SEED", "987654");
    Open();
    // Drops whatever was recorded while the window opened.
    game->calls.clear();
    game->mStartClick();
    qunsetenv("PIKOTTO_SEED");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"ResetGame", "InitGame", "ShuffleDeck(playing)", "DealCards"}));
    EXPECT_TRUE(game->Playing);
    std::set<int> codes;
    for (int n = 0; n < 52; ++n) {
        // A code of 304 is suit 3, rank 4. The next check wants the same card in the same place on
        // the table.
        EXPECT_EQ(CardCode(game->Deck[std::size_t(n)]), kDeckOfSeed987654[std::size_t(n)]) << n;
        EXPECT_EQ(CardCode(game->Deck[std::size_t(n)]), CardCode({game->Card(n)->Suit, game->Card(n)->Rank}));
        codes.insert(CardCode(game->Deck[std::size_t(n)]));
    }
    // A card dealt twice would make the set smaller than 52.
    EXPECT_EQ(codes.size(), 52u);
}

TEST_F(BaseForm, TextureChannelsSpreadAroundTheColour)
{
    Open();
    // The limits fit a base of the colour less 50, kept within 0 to 155, plus 0 to 99. For 150 the
    // base is 100 and the range 100 to 199; for 255 the base stops at 155 and the range ends at
    // 254.
    struct Row {
        TRGB colour;
        int lo[3], hi[3];
    } rows[] = {
        {{0, 0, 0}, {0, 0, 0}, {99, 99, 99}},
        {{255, 255, 255}, {155, 155, 155}, {254, 254, 254}},
        {{100, 100, 150}, {50, 50, 100}, {149, 149, 199}},
    };
    for (const Row& row : rows) {
        game->MakeBackTexture(game->iBack, row.colour.Red, row.colour.Green, row.colour.Blue);
        const ChannelRange r = Channels(game->iBack->Picture());
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(r.lo[k], row.lo[k]);
            EXPECT_LE(r.hi[k], row.hi[k]);
            EXPECT_LT(r.lo[k], row.lo[k] + 5); // 57 x 57 draws reach both ends
            EXPECT_GT(r.hi[k], row.hi[k] - 5);
        }
    }
}

// A colour picked in the middle of a game leaves the game's draws as they were.
TEST_F(BaseForm, TheTextureFollowsTheSeedWithoutDrawingFromTheDeals)
{
    Open();
    SetRandSeed(4711);
    game->MakeBackTexture(game->iBack, 100, 100, 150);
    // Drawing a texture must put the seed back, or a new colour would change the deals that
    // follow.
    EXPECT_EQ(RandSeed(), 4711u);
    const QImage first = game->iBack->Picture();
    game->MakeBackTexture(game->iBack, 100, 100, 150);
    // The mask leaves out the alpha byte.
    EXPECT_EQ(game->iBack->Picture(), first) << "the same seed, the same texture";
    // The first pixel's blue, green and red: bases 100, 50, 50 plus the seed's first draws 83, 59, 82.
    EXPECT_EQ(first.pixel(0, 0) & 0xffffff, qRgb(132, 109, 183) & 0xffffff);
}

TEST_F(BaseForm, KeepsOnlyWindowsBeyondTheScreenEdgeOnIt)
{
    struct Row {
        // On a 1024 x 768 screen a left of 5000 becomes 394. A corner at (900, 700) is itself on
        // the screen and stays, although most of the window hangs over the edge.
        int storedLeft, storedTop, left, top;
    } rows[] = {{5000, 10, 1024 - 630, 10}, {-30, -5, 0, 0}, {900, 700, 900, 700}, {10, 900, 10, 768 - 470}};
    for (const Row& row : rows) {
        StoreGeometry(row.storedLeft, row.storedTop);
        Open();
        EXPECT_EQ(game->Left(), row.left) << row.storedLeft;
        EXPECT_EQ(game->Top(), row.top) << row.storedTop;
        delete game;
        game = nullptr;
    }
}

TEST_F(BaseForm, StoredSizesNoScreenCanShowAreTakenAsAbsent)
{
    constexpr int kMax = INT32_MAX, kMin = INT32_MIN;
    // The probe is 630 x 470 by default, on a 1024 x 768 screen; its smallest sensible size holds
    // the menu and one big card.
    struct Row {
        // Width and height are judged apart: 91 x 200 loses its width to the default 630 but keeps
        // its height of 200. A corner at exactly (1024, 768) is not pulled in as far as a larger
        // one; it moves to (960, 745), which leaves 64 x 23 pixels in view.
        const char* what;
        int left, top, width, height;
        QRect expected;
    } rows[] = {
        {"at the upper limits", kMax, kMax, kMax, kMax, {1024 - 630, 768 - 470, 630, 470}},
        {"at the lower limits", kMin, kMin, kMin, kMin, {0, 0, 630, 470}},
        {"larger than the screen", 10, 20, 20000, 20000, {10, 20, 630, 470}},
        {"a picture of 40 GB", 10, 20, 100000, 100000, {10, 20, 630, 470}},
        {"negative", 10, 20, -5, -5, {10, 20, 630, 470}},
        {"a sliver", 10, 20, 91, 200, {10, 20, 630, 200}},
        {"the whole screen", 0, 0, 1024, 768, {0, 0, 1024, 768}},
        {"one pixel too wide", 0, 0, 1025, 300, {0, 0, 630, 300}},
        {"beyond the bottom right corner", 1024, 768, 630, 470, {1024 - 64, 768 - 23, 630, 470}},
    };
    for (const Row& row : rows) {
        {
            // The inner block ends this key's life before the window opens and reads the values.
            auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Probe", true);
            key->WriteInteger("Form_Left", row.left);
            key->WriteInteger("Form_Top", row.top);
            key->WriteInteger("Form_Width", row.width);
            key->WriteInteger("Form_Height", row.height);
        }
        Open();
        const QRect shown(game->Left(), game->Top(), game->Width(), game->Height());
        EXPECT_EQ(shown, row.expected) << row.what;
        game->Close(); // what is stored back is what was shown
        delete game;
        game = nullptr;
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Probe", false);
        // No row expects -1, so a value that was not stored shows up as a difference.
        EXPECT_EQ(QRect(key->ReadInteger("Form_Left", -1), key->ReadInteger("Form_Top", -1),
                        key->ReadInteger("Form_Width", -1), key->ReadInteger("Form_Height", -1)),
                  row.expected)
            << row.what;
    }
}

TEST_F(BaseForm, CloseStoresGeometryAndColourForTheNextShow)
{
    game = Form::Create<ProbeGame>();
    // Runs inside ShowModal(). The height is left alone, so the second window must still come up
    // with the default 470.
    QTimer::singleShot(0, game, [this] {
        EXPECT_EQ(game->BackColor, (TRGB{100, 100, 150}));
        game->MoveTo(40, 50);
        game->SetWidth(700);
        // The answer takes the place of the colour dialog, which would otherwise wait for a user.
        // It is reset to null below so that it does not reach other tests.
        ColorDialog::SetAnswerForTesting([] { return QColor(1, 2, 3); });
        game->mColorDialogClick();
        ColorDialog::SetAnswerForTesting([] { return QColor(); }); // cancelled: nothing changes
        game->mColorDialogClick();
        ColorDialog::SetAnswerForTesting(nullptr);
        game->mQuitClick();
    });
    EXPECT_EQ(game->ShowModal(), 1);
    delete game;

    auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Probe", false);
    ASSERT_TRUE(key);
    for (const char* name : {"Form_Left", "Form_Top", "Form_Width", "Form_Height", "ce_0", "ce_1", "ce_2"})
        EXPECT_TRUE(key->ValueExists(name)) << name;
    // The first window is gone by now, so these values can only have come from the store.
    game = Open();
    EXPECT_EQ(game->BackColor, (TRGB{1, 2, 3}));
    EXPECT_EQ(QPoint(game->Left(), game->Top()), QPoint(40, 50));
    EXPECT_EQ(game->Width(), 700);
    EXPECT_EQ(game->Height(), 470);
}

TEST_F(BaseForm, ModalResultsOfTheQuitCommandsAndTheCloseControl)
{
    // Pairs of action and result: 0 is quit with 1, 1 is quit all with 2, and 2 is the close
    // control, which must give the same 2.
    for (auto [action, result] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
        Open();
        QTimer::singleShot(0, game, [this, action = action] {
            if (action == 0)
                game->mQuitClick();
            else if (action == 1)
                game->mAllQuitClick();
            else
                game->close();
        });
        EXPECT_EQ(game->ShowModal(), result);
        EXPECT_FALSE(game->Playing);
        delete game;
        game = nullptr;
    }
}

TEST_F(BaseForm, ClearedMarksTheTagAndZeroCardCountMovesNoCard)
{
    Open(1, 0);
    // GameCleared uses the tag as the index into ClearedGames.
    game->Tag = 4;
    game->mStartClick();
    // Moved by hand after the start; with a card count of 0 neither GameCleared nor the second
    // deal may move it from 10.
    TSubUnit::MoveControl(game->Card(3), 10, 10);
    game->GameCleared();
    EXPECT_TRUE(SubUnit->ClearedGames[4]);
    EXPECT_TRUE(game->Cleared);
    EXPECT_FALSE(game->Playing);
    EXPECT_EQ(game->Card(3)->Left(), 10);
    game->DealCards();
    EXPECT_EQ(game->Card(3)->Left(), 10);
}

TEST_F(BaseForm, CardSizesOtherThanOneAndTwoPaintNothing)
{
    // Size 1 is the counter-check: it shows that the pixel looked at does change when a card is
    // painted.
    for (int size : {0, 3, 1}) {
        Open(size);
        // A background of one colour means that any other colour at the pixel must come from the
        // card.
        game->iBack->SetPicture([] {
            QImage flat(57, 57, QImage::Format_RGB32);
            flat.fill(qRgb(9, 8, 7));
            return flat;
        }());
        TMAPaintBox* card = game->Card(0);
        TSubUnit::MoveControl(card, 100, 100);
        card->FaceUp = 1;
        card->Suit = 1;
        card->Rank = 7;
        game->Invalidate();
        game->FlushPaint();
        // The pixel lies 40 across and 50 down inside the card placed at (100, 100).
        const bool painted = game->BackingPicture().pixel(140, 150) != qRgb(9, 8, 7);
        EXPECT_EQ(painted, size == 1) << size;
        delete game;
        game = nullptr;
    }
}

TEST_F(BaseForm, CardsAreKeptByNumberAndAnAccessOutOfRangeThrows)
{
    Open();
    for (int n : {0, 7, 51}) {
        // The card found by its object name and the one found by number must be the same object.
        EXPECT_EQ(game->Card(n), game->Find<TMAPaintBox>("card_" + QString::number(n))) << "names stay";
        EXPECT_EQ(&game->CardAt(n), game->Card(n));
        EXPECT_EQ(game->Card(n)->Tag, n);
    }
    // The two numbers just outside 0 to 51. The plus signs turn the lambdas into plain function
    // pointers, so that the list has one type.
    for (int n : {-1, 52})
        for (auto access : {+[](ProbeGame*g, int k) { g->Card(k); }, +[](ProbeGame*g, int k) { g->CardAt(k); }})
            EXPECT_THROW(access(game, n), std::out_of_range) << n;

    game->FormClose(); // frees the counted cards
    // The number is still in range, so Card gives null for the freed card, while CardAt returns a
    // reference and has to throw.
    EXPECT_EQ(game->Card(3), nullptr);
    EXPECT_THROW(game->CardAt(3), std::out_of_range);
}
