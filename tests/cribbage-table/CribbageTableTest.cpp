#include "TableFixture.h"
#include "framework/Announcer.h"
#include "core/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "platform/media/MediaPlayer.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using Strings = std::vector<std::string>;
using CribbageTable = TableFixture;

TEST_F(CribbageTable, OpensWithItsPanelsAndSettingsAndTheStoredOption)
{
    SettingsKey::Open("Software\\Tamaq\\Pikotto\\Cribage", true)->WriteBool("mShowSum_Enabled", true);
    Open();
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(630, 470));
    EXPECT_TRUE(w->mShowSum->isChecked());
    EXPECT_EQ(w->mShowSum->text(), "点数合計の表示(&S)");
    EXPECT_EQ(w->mShowSum->toolTip(), "場に出ているカードの点数の合計を表示する");
    EXPECT_EQ(w->mOption->actions().back(), w->mShowSum);
    EXPECT_EQ(w->edtEnemyPoint->text(), "0");
    EXPECT_TRUE(w->edtMyPoint->isReadOnly());
    EXPECT_EQ(w->btnPass->text(), "ぱす");
    EXPECT_EQ(w->Panel1->geometry(), QRect(0, 0, w->ClientWidth(), 36));
    EXPECT_EQ(w->Panel3->geometry(), QRect(0, w->ClientHeight() - 36, w->ClientWidth(), 36));
    EXPECT_EQ(w->Panel2->geometry(), QRect(0, 36, 41, w->ClientHeight() - 72));
    EXPECT_EQ(w->Panel1->palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_FALSE(w->ptbChara->Visible());
    EXPECT_EQ(QSize(w->offScreen->Picture().size()), QSize(w->ClientWidth(), w->ClientHeight()));
    EXPECT_FALSE(w->tmrLast->Enabled());
    EXPECT_EQ(w->tmrLast->Interval(), 100);
    EXPECT_EQ(w->Match, nullptr);
    EXPECT_NE(w->Ba, nullptr);

    w->mShowSumClick();
    EXPECT_FALSE(w->mShowSum->isChecked());
    w->close();
    EXPECT_EQ(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Cribage", false)->ReadBool("mShowSum_Enabled"), false);
}

TEST_F(CribbageTable, StartChoosesTheCharacterDrawsTheDealerAndDealsSixEach)
{
    // Each pixel of the sheet carries its own x in red and y in green, so one pixel of the window
    // tells which part of the sheet was drawn there.
    QImage sheet(151, 82, QImage::Format_RGB32);
    for (int y = 0; y < 82; ++y)
        for (int x = 0; x < 151; ++x) sheet.setPixel(x, y, qRgb(x, y, 7));
    Sheets.CharaParent->SetPicture(sheet);
    Open();
    answers.character = kCrbKinoko;
    Start({DeckTo31()});
    EXPECT_EQ(answers.choices, 1);
    EXPECT_EQ(answers.draws, 1);
    EXPECT_EQ(w->EnemyNo, 4);
    EXPECT_NE(dynamic_cast<TCrbKinoko*>(w->Match->Enemy()), nullptr);
    EXPECT_TRUE(w->ptbChara->Visible());
    EXPECT_EQ(w->ptbChara->Tag, 4);
    EXPECT_EQ(w->ptbChara->BoundsRect(), QRect(5, 52, 31, 41));
    w->FlushPaint();
    // Red 90 and green 0 at the top left corner of the character mean that its picture was taken
    // from the sheet at 90, 0.
    EXPECT_EQ(w->BackingPicture().pixel(5, 52), qRgb(90, 0, 7)) << "the mushroom's column, pose 0";
    // Panel2 begins at y = 36, so the character at 5, 52 in the window is at 5, 16 in the panel.
    // The point tested is near the middle of the character, where the mask must have a hole.
    EXPECT_FALSE(w->Panel2->mask().contains(QPoint(5 + 15, 16 + 20))) << "seen through its panel";
    EXPECT_TRUE(w->Panel2->mask().contains(QPoint(20, 100)));
    EXPECT_FALSE(w->Match->EnemyIsDealer());
    EXPECT_EQ(Music(), "Cribage.mid");
    EXPECT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Discarding);
    EXPECT_FALSE(w->Match->EnemyTurn());
    EXPECT_EQ(w->lblMyPointName->text(), "カードを捨てて下さい");
    EXPECT_EQ(w->lblEnemyPointName->text(), "");

    // The mushroom threw away the K and Q of clubs (the equal pair rule does not apply).
    EXPECT_EQ(At(0), QPoint(kOffTableLeft, 0));
    EXPECT_EQ(At(1), QPoint(kOffTableLeft, 0));
    for (int n = 2; n <= 11; ++n) {
        // Columns are 94 apart from x = 43; cards up to 5 are the computer's at y = 45 and cards 6
        // to 11 the human's at y = 270. Card 8 has column 2 and lies at 231, 270.
        EXPECT_EQ(At(n), QPoint((n % 6) * 94 + 43, n <= 5 ? 45 : 270)) << n;
        EXPECT_EQ(w->Card(n)->FaceUp, n > 5 ? 1 : 0) << n;
    }
    for (int n = 12; n < 52; ++n) EXPECT_EQ(At(n), QPoint(kOffTableLeft, 0)) << n;
    EXPECT_EQ(w->Match->Enemy()->HandCount(), 4);
    EXPECT_EQ(w->Match->Me()->HandCount(), 6);

    DiscardLastTwo();
    EXPECT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Playing);
    EXPECT_EQ(At(10), QPoint(kOffTableLeft, 0));
    EXPECT_EQ(At(12), QPoint(50, 158)) << "the starter";
    EXPECT_EQ(w->Card(12)->FaceUp, 1);
    // The starter is counted as a played card, so a count of 1 means that neither player has moved
    // yet.
    EXPECT_EQ(w->Match->Ba().GetPlayCount(), 1) << "the human deals: the table waits for the human's card";
    EXPECT_EQ(w->lblMyPointName->text(), "");
}

TEST_F(CribbageTable, PassesCostTheirPlayerAPointUntilTwoInARowEndTheDeal)
{
    Open();
    answers.humanDeals = {false}; // the robot deals and plays first after the starter
    // Two decks, because the second pass ends the first deal and the next one is dealt inside the
    // same click.
    Start({DeckTo31(), DeckTo31()});
    DiscardLastTwo();
    ASSERT_TRUE(w->Match->EnemyIsDealer());
    ASSERT_EQ(w->Match->Ba().GetPlayCount(), 2);
    EXPECT_EQ(At(2), QPoint(110, 158)) << "the robot's Jack follows the starter";
    EXPECT_FALSE(w->Match->EnemyTurn());

    LabelLog log(w);
    // The total stands at 20, the starter and the Jack at 10 each. The reply within this click
    // adds the Queen and brings it to 30, where another card worth 10 no longer fits.
    w->btnPass->click(); // -1; the robot's Queen makes a run of three
    EXPECT_EQ(w->Match->MyScore(), -1);
    EXPECT_EQ(w->Match->EnemyScore(), 3);
    EXPECT_EQ(w->Match->Ba().GetSum(), 30);
    EXPECT_EQ(answers.draws, 1);

    w->btnPass->click(); // a card came between: this pass costs again; the robot cannot play and passes
    EXPECT_EQ(w->Match->MyScore(), -2);
    EXPECT_EQ(w->Match->EnemyScore(), 3) << "the second pass in a row costs nothing";
    // The count of dealer draws shows whether a new deal was begun, since one draw belongs to each
    // deal.
    EXPECT_EQ(answers.draws, 2) << "the deal ended and the next one was drawn";
    EXPECT_EQ(w->Match->Ba().GetPlayCount(), 0);
    EXPECT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Discarding);
    EXPECT_EQ(w->lblSum->text(), "");
    EXPECT_EQ(w->lblMyPointName->text(), "カードを捨てて下さい");

    EXPECT_EQ(log.Texts("lblMyPointName"), (Strings{"ぱす: -1 点", "ぱす: -1 点"}));
    EXPECT_EQ(log.Texts("lblEnemyPointName"), (Strings{"３らん: 3 点", "カードを捨てて下さい"}));
    EXPECT_EQ(log.Texts("lblSum"), (Strings{"20", "30"})) << "announcements show the total even when not ticked";
}

TEST_F(CribbageTable, ThirtyOneEndsTheDealAtOnceAndACardThatDoesNotFitIsRefused)
{
    Open();
    w->mShowSum->setChecked(true);
    Start({DeckTo31(), DeckTo31()});
    DiscardLastTwo();
    EXPECT_EQ(w->lblSum->text(), "10") << "ticked: every card shows the total";
    LabelLog log(w);
    // The computer answers within this click, so two cards have been added when it returns: 10 +
    // 10 + 10 = 30. Played cards lie 60 apart, the human's at 110 and the reply at 170.
    Click(6);
    EXPECT_EQ(At(6), QPoint(110, 158));
    EXPECT_EQ(At(2), QPoint(170, 158));
    EXPECT_EQ(w->lblSum->text(), "30");

    Click(7); // the Queen would make 40
    // The refused card is still at the place where it was dealt, column 1 of the human's row, and
    // the hand and the total are unchanged.
    EXPECT_EQ(At(7), QPoint(94 + 43, 270));
    EXPECT_EQ(w->Match->Me()->HandCount(), 3);
    EXPECT_EQ(w->Match->Ba().GetSum(), 30);

    const int drawsBefore = answers.draws;
    // Compared after the click, the draw count proves that the deal ended at 31 without waiting
    // for the two remaining cards.
    Click(8); // the Ace: 31 with two cards still in the hand
    EXPECT_EQ(w->Match->MyScore(), 4);
    EXPECT_EQ(w->Match->EnemyScore(), 0);
    EXPECT_EQ(answers.draws, drawsBefore + 1);
    EXPECT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Discarding);
    EXPECT_EQ(w->Match->Me()->HandCount(), 6) << "the next deal gathered the cards";
    EXPECT_EQ(log.Texts("lblMyPointName"), (Strings{"このカードは出せません", "さーてぃーわん: 4 点"}));
    EXPECT_EQ(log.Texts("lblSum"), (Strings{"20", "30", "31"}));
}

TEST_F(CribbageTable, AMatchEndsAfterADealWithSixtyOrMoreAndTheScoresApart)
{
    struct Row {
        int my, enemy; // before the human's 31 (4 points)
        const char* outcome;
    } rows[] = {
        {57, 61, "plays on"}, // 61 to 61
        {40, 59, "plays on"}, // nobody on 60
        {56, 59, "won"},      // 60 to 59
        {50, 60, "lost"},     // 54 to 60
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outcome + std::string(" ") + std::to_string(row.my));
        Open();
        SubUnit->ClearedGames = {};
        Start({DeckTo31(), DeckTo31()});
        w->Match->SetScores(row.enemy, row.my);
        const int draws = answers.draws;
        PlayTo31();
        EXPECT_EQ(w->edtMyPoint->text(), QString::number(row.my + 4));
        const std::string outcome = row.outcome;
        if (outcome == "plays on") {
            EXPECT_EQ(answers.draws, draws + 1);
            EXPECT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Discarding);
            EXPECT_NE(w->Match->Me(), nullptr);
            EXPECT_FALSE(SubUnit->ClearedGames[kCribage]);
        } else if (outcome == "won") {
            EXPECT_EQ(answers.draws, draws);
            EXPECT_TRUE(SubUnit->ClearedGames[kCribage]);
            EXPECT_EQ(w->Match, nullptr) << "the players go with the match";
            EXPECT_TRUE(w->tmrLast->Enabled());
            EXPECT_EQ(Music(), "CribageE.mid");
            EXPECT_EQ(At(9), QPoint(kOffTableLeft, 0));
            w->btnPass->click(); // nothing left to answer
            EXPECT_EQ(w->edtMyPoint->text(), QString::number(row.my + 4));
        } else {
            EXPECT_EQ(answers.draws, draws);
            EXPECT_FALSE(SubUnit->ClearedGames[kCribage]);
            EXPECT_TRUE(w->LostShown);
            EXPECT_EQ(Music(), "CribageB.mid");
            EXPECT_FALSE(w->tmrLast->Enabled());
            Click(9); // the last card in the hand no longer answers
            EXPECT_EQ(At(9), QPoint(3 * 94 + 43, 270));
            w->btnPass->click();
            EXPECT_EQ(w->Match->MyScore(), row.my + 4);
        }
    }
}

TEST_F(CribbageTable, TheLossStampsItsWordOnTheTileUntilTheNextStart)
{
    Open();
    const QImage before = w->iBack->Picture();
    // The texture of 50, 50, 50 stays below 100 in every channel: anything brighter is the word.
    auto bright = [](const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Takes the darkest channel, so a pixel counts as part of the white word only if
                // red, green and blue are all at least 100.
                n += std::min({qRed(p), qGreen(p), qBlue(p)}) >= 100;
            }
        return n;
    };
    w->Lose();
    const QImage& after = w->iBack->Picture();
    EXPECT_GT(bright(after, QRect(0, 0, 40, 20)), 10) << "the word in white at the top left";
    EXPECT_EQ(bright(after, QRect(0, 30, 57, 27)), 0);
    EXPECT_EQ(after.pixel(40, 40), before.pixel(40, 40)) << "black ORed onto the tile leaves it";
    w->FlushPaint();
    // The tile is 57 by 57. x = 137 is 2 * 57 + 23 and y = 211 is 3 * 57 + 40, so this point
    // repeats pixel 23, 40 of the tile.
    EXPECT_EQ(w->BackingPicture().pixel(57 + 80, 57 * 3 + 40), after.pixel(80 - 57, 40)) << "every tile shows it";

    w->ResetGame();
    // Resetting renews the tile but leaves LostShown set, so that flag does not tell whether the
    // word is still on display.
    EXPECT_TRUE(w->LostShown);
    EXPECT_EQ(bright(w->iBack->Picture(), QRect(0, 0, 57, 57)), 0) << "a fresh tile";
}

TEST_F(CribbageTable, TheWinAnimationSettlesFlakesOnlyInTheCellsThatSpellEnd)
{
    Open();
    // A fixed seed gives the same flakes on each run, so the counts below do not vary.
    SetRandSeed(4711);
    w->GameCleared();
    ASSERT_TRUE(w->tmrLast->Enabled());
    w->tmrLast->SetEnabled(false); // ticked by hand below
    for (bool active : w->FlakeActive) EXPECT_TRUE(active);
    for (QPoint f : w->Flakes) {
        EXPECT_GE(f.x(), 0);
        EXPECT_LT(f.x(), w->offScreen->Width());
    }
    for (int tick = 0; tick < 3000; ++tick) w->tmrLastTimer();

    const QImage& msg = w->imgLastMsg->Picture();
    int settled = 0, stray = 0;
    for (int y = 0; y < msg.height(); ++y)
        for (int x = 0; x < msg.width(); ++x) {
            // The mask drops the alpha byte, so white is recognised by its colour alone.
            if ((msg.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) continue;
            ++settled;
            // A flake's centre lies in a set cell; its edge may reach three pixels beyond.
            bool near = false;
            // Integer division rounds toward zero, so offsets that reach up to 3 pixels beyond the
            // left or top edge still ask for cell 0 and not for a negative one.
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) near = near || TfCribage::MaskSet((x + dx) / 20, (y + dy) / 20);
            stray += !near;
        }
    // Without this lower limit the check for strays would also pass if no flake had settled at
    // all.
    EXPECT_GT(settled, 100);
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(TfCribage::MaskSet(0, 0));
    EXPECT_FALSE(TfCribage::MaskSet(3, 0));
    EXPECT_TRUE(TfCribage::MaskSet(10, 4));
    // The window shows the message box at 150, 200.
    const QRgb shown = w->BackingPicture().pixel(150 + 10, 200 + 95) & 0xFFFFFF;
    EXPECT_TRUE(shown == (msg.pixel(10, 95) & 0xFFFFFF) || shown == 0xFFFFFF) << "unless a flake passes there";

    w->mStartClick(); // a new match stops it
    EXPECT_FALSE(w->tmrLast->Enabled());
}

TEST_F(CribbageTable, TheRankingTheHumanTaughtSurvivesARestart)
{
    // The human deals and holds 5 of hearts (fifteen) and 10 of diamonds (a pair on the starter).
    Open();
    Start({DeckForHuman(C(5, 'H'), C(10, 'D'), C(2, 'C'), C(7, 'C'))});
    DiscardLastTwo();
    Click(6);
    EXPECT_EQ(w->Match->MyScore(), 2);
    EXPECT_EQ(w->Match->Ba().YakuRank().GetRanking(ykFifteen), 1);
    EXPECT_EQ(w->Match->Ba().YakuRank().GetRanking(ykPair), 10);
    w->close();
    delete w;
    w = nullptr;

    auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Cribage\\Ba", false);
    ASSERT_TRUE(key);
    for (int k = 0; k < kYakuCount; ++k) {
        const int expected = k == ykFifteen ? 1 : k == ykPair ? 10 : k + 1;
        EXPECT_EQ(key->ReadInteger("YakuRank_" + QString::number(k)), expected) << k;
        EXPECT_EQ(key->ReadBool("Hate_" + QString::number(k)), false) << k;
    }
    Open();
    EXPECT_EQ(w->Ba->YakuRank().GetRanking(ykFifteen), 1);
    EXPECT_EQ(w->Ba->YakuRank().GetRanking(ykPair), 10);
}

TEST_F(CribbageTable, StartAndQuitWaitForThePauseThatIsRunning)
{
    for (Command command : {Command::Start, Command::Quit, Command::AllQuit, Command::CloseControl}) {
        SCOPED_TRACE(int(command));
        Open();
        Start({DeckTo31(), DeckTo31()});
        DiscardLastTwo(); // the human deals: the human's turn
        TCrbEnemy* enemy = w->Match->Enemy();
        const int choices = answers.choices;
        bool checked = false;
        QTimer::singleShot(0, w, [&] { // inside the announcement of the pass
            ASSERT_TRUE(SubUnit->Waiting);
            Give(command);
            Click(7); // and a card: ignored while the table acts
            EXPECT_EQ(w->Match->Enemy(), enemy);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->ModalResult(), 0);
            EXPECT_EQ(answers.choices, choices);
            checked = true;
        });
        // What the table had done when the command was carried out: a start or the close resets the
        // table (and frees the match) as soon as the handler returns, so the reset is the moment to look.
        int myScore = 0;
        std::vector<int> played;
        const auto look = [&] {
            myScore = w->Match->MyScore();
            played.clear();
            for (int i = 0; i < w->Match->Ba().GetPlayCount(); ++i) played.push_back(w->Match->Ba().GetPlayed(i));
        };
        w->beforeReset = look;
        w->btnPass->click();
        ASSERT_TRUE(checked);
        if (command == Command::Quit || command == Command::AllQuit) look();
        EXPECT_EQ(myScore, -1);
        EXPECT_EQ(played, (std::vector<int>{12, 2})) << "the robot's reply ran to its end, the click on 7 was ignored";

        ExpectCarriedOut(command, choices);
        w->beforeReset = {};
    }
}

TEST_F(CribbageTable, QuitDuringTheComputersTurnEndsTheModalWindowAfterIt)
{
    w = Form::Create<RiggedCribage>();
    QTimer::singleShot(0, w, [this] {
        Start({DeckTo31(), DeckTo31()});
        DiscardLastTwo();
        QTimer::singleShot(0, w, [this] { w->mAllQuit->trigger(); });
        w->btnPass->click();
        EXPECT_EQ(At(2), QPoint(110, 158));
    });
    EXPECT_EQ(w->ShowModal(), 2);
    EXPECT_EQ(w->Match, nullptr);
    EXPECT_FALSE(w->IsBusy());
}

// The robot deals DeckTo31 and leads its Jack; the human passes, the robot's Queen makes 30, and the
// human's second pass leaves the robot nothing to play: its reply, a pass, ends the deal.
TEST_F(CribbageTable, ACommandDuringTheComputersLastReplyOfADealGetsNoFurtherDeal)
{
    for (Command command : {Command::Start, Command::Quit, Command::AllQuit, Command::CloseControl}) {
        SCOPED_TRACE(int(command));
        Open();
        answers.humanDeals = {false};
        Start({DeckTo31(), DeckTo31(), DeckTo31()});
        DiscardLastTwo();
        w->btnPass->click();
        ASSERT_EQ(w->Match->Ba().GetSum(), 30);
        const int draws = answers.draws, choices = answers.choices;

        LabelLog log(w);
        QTimer during;
        during.setInterval(1);
        QObject::connect(&during, &QTimer::timeout, [&] {
            // A single shot would already fire during the announcement of the human's pass.
            // Polling waits for a pause that belongs to the computer's turn, and the timer is
            // stopped first so that the command is given once.
            if (!w->Match->EnemyTurn() || !SubUnit->Waiting) return;
            during.stop();
            Give(command);
        });
        during.start();
        // What the table had done when the command was carried out (for a start: as its opponent
        // choice appears, since it runs as soon as the handler returns).
        int drawsThen = -1;
        Strings computerTexts;
        const auto look = [&] { drawsThen = answers.draws, computerTexts = log.Texts("lblEnemyPointName"); };
        answers.beforeChoice = look;
        w->btnPass->click();
        if (command != Command::Start) look();
        EXPECT_FALSE(during.isActive()) << "the command came during the reply";
        EXPECT_EQ(drawsThen, draws) << "no dealer draw for a deal that will not be played";
        // In a deal dealt to its end, the next one writes a discard prompt into this label. An
        // empty log therefore means that the next deal was not begun.
        EXPECT_EQ(computerTexts, Strings{}) << "and no computer discard";

        ExpectCarriedOut(command, choices);
        answers.beforeChoice = {};
        // A new match draws for the dealer once. Quitting and closing must leave the count as it
        // was before the last pass.
        EXPECT_EQ(answers.draws, draws + (command == Command::Start ? 1 : 0)) << "only a new match's draw";
    }
}

// A screen reader is told where each card lies: a hand and the card's place among those left in it,
// the starter, a played card's place in the play sequence.
TEST_F(CribbageTable, EachCardIsDescribedByWhereItLies)
{
    Open();
    Start({DeckTo31()});
    DiscardLastTwo();
    const auto described = [this](int card) { return w->CardDescription(*w->Card(card)); };
    const std::pair<int, const char*> beforePlay[] = {
        {6, "貴方の手札の1枚目"}, {9, "貴方の手札の4枚目"}, {2, "相手の手札の1枚目"},
        {5, "相手の手札の4枚目"}, {12, "スターター"},       {10, ""},
    };
    for (const auto& [card, where] : beforePlay) EXPECT_EQ(described(card), QString::fromUtf8(where)) << card;

    Click(6); // K of hearts, answered by the robot's Jack
    const std::pair<int, const char*> afterPlay[] = {
        {6, "場の1枚目"}, {2, "場の2枚目"}, {7, "貴方の手札の1枚目"}, {3, "相手の手札の1枚目"}};
    for (const auto& [card, where] : afterPlay) EXPECT_EQ(described(card), QString::fromUtf8(where)) << card;
}

// What a sighted player sees happen is said: the human's throws, the starter, every card played and by
// whom, a refusal, each combination with its points and the seat's score, the deal's end with both
// scores, and the next deal's prompts.
TEST_F(CribbageTable, WhatTheTableShowsIsSaid)
{
    Open();
    Start({DeckTo31(), DeckTo31()});
    std::vector<QString> said;
    QObject::connect(&w->Status(), &Announcer::Said, [&](const QString& text) { said.push_back(text); });
    PlayTo31();
    EXPECT_EQ(said, (std::vector<QString>{
                        "スペードの4を捨てました",
                        "ハートの6を捨てました",
                        "スターター: スペードの10",
                        "貴方がハートのキングを出しました",
                        "相手がダイヤのジャックを出しました",
                        "貴方 このカードは出せません",
                        "貴方がクラブのエースを出しました",
                        "貴方 さーてぃーわん: 4 点、得点 4",
                        "この回は終わりです: 相手 0、貴方 4",
                        "相手 カードを捨てて下さい",
                        "貴方 カードを捨てて下さい",
                    }));
}
