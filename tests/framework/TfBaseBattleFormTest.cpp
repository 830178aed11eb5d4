/*
 * Checks how a battle game asks for the opponent, by mouse, by keys and by the close control, and
 * how characters are cut from their picture. InitGame and mStartClick hold the caller while the
 * choice is open, so each answer is queued as a zero timer beforehand and finds the dialog through
 * OpenChoice. The result is then read from EnemyNo.
 */
#include "framework/TfBaseBattleForm.h"
#include "cards/CardDraw.h"
#include "framework/TfSelectMan.h"
#include "tests/support/GameFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <vector>

namespace {
class Duel : public TfBaseBattleForm {
public:
    void FormShow() override
    {
        GameName = "Duel";
        CardSize = 1;
        DefaultWidth = 630;
        DefaultHeight = 470;
        TfBaseForm::FormShow();
    }
};

// The dialog is created inside the game's start, so the tests hold no pointer to it and look among
// the visible top-level windows. Null means that no choice is open.
TfSelectMan* OpenChoice()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<TfSelectMan*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Answers the next opponent choice: a press on box `n`, or 0 for the window's close control.
void ChooseSoon(int n)
{
    // Call this before the start that asks: the timer fires in the dialog's own event loop. Boxes
    // count from 1 and Chara from 0, so a choice of 2 presses Chara[1].
    QTimer::singleShot(0, [n] {
        TfSelectMan* d = OpenChoice();
        ASSERT_NE(d, nullptr);
        if (n == 0)
            d->close();
        else
            QTest::mouseClick(d->ClientWidget(), Qt::LeftButton, {},
                              d->Chara[std::size_t(n - 1)]->BoundsRect().center());
    });
}
} // namespace

using BattleForm = GameFixture;

TEST_F(BattleForm, EveryStartAsksAndTheCloseControlKeepsTheLastChoice)
{
    Duel* duel = Form::Create<Duel>();
    duel->Show();
    ChooseSoon(0);
    duel->InitGame();
    EXPECT_EQ(duel->EnemyNo, 1); // nothing chosen before: the first character
    ChooseSoon(2);
    duel->mStartClick();
    EXPECT_EQ(duel->EnemyNo, 2);
    // By now 2 has been chosen, so closing the window keeps 2 and does not fall back to 1.
    ChooseSoon(0);
    duel->mStartClick();
    EXPECT_EQ(duel->EnemyNo, 2);
    delete duel;
}

TEST_F(BattleForm, TheChoiceBelongsToTheGameWindowSoTheyMinimiseTogether)
{
    Duel* duel = Form::Create<Duel>();
    duel->Show();
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QTimer::singleShot(0, [&] {
        TfSelectMan* d = OpenChoice();
        ASSERT_NE(d, nullptr);
        // Noted while the dialog is open and compared after InitGame has returned.
        parent = d->parentWidget();
        transientParent = d->windowHandle()->transientParent();
        // Minimise and maximise only: no close control, no system menu.
        const Qt::WindowFlags flags = d->windowHandle()->flags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
        // Ends the dialog as if the third character had been chosen.
        d->SetModalResult(3);
    });
    duel->InitGame();
    EXPECT_EQ(parent, duel);
    EXPECT_EQ(transientParent, duel->windowHandle());
    EXPECT_EQ(duel->EnemyNo, 3);
    delete duel;
}

// The choice by keys through the dialog's own window: the focus starts on the first character with no
// mark drawn; the arrows and Tab move it, Space or Return chooses the focused character.
TEST_F(BattleForm, TheChoiceIsMadeByKeys)
{
    using Keys = std::vector<Qt::Key>;
    // Builds `n` presses of `key` and then `last`. From the first of five characters, six Rights
    // go 2, 3, 4, 5, 5, 5, while six Tabs go 2, 3, 4, 5, 1, 2.
    const auto times = [](int n, Qt::Key key, Qt::Key last) {
        Keys keys(std::size_t(n), key);
        keys.push_back(last);
        return keys;
    };
    const struct {
        const char* name;
        Keys keys;
        int chosen;
    } rows[] = {
        {"right twice", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 3},
        {"return chooses the first at once", {Qt::Key_Return}, 1},
        {"space too", {Qt::Key_Space}, 1},
        {"left of the first stays", {Qt::Key_Left, Qt::Key_Return}, 1},
        {"right beyond the last stays", times(6, Qt::Key_Right, Qt::Key_Space), 5},
        {"tab round and on", times(6, Qt::Key_Tab, Qt::Key_Space), 2},
        {"shift+tab back to the last", {Qt::Key_Backtab, Qt::Key_Space}, 5},
    };
    Duel* duel = Form::Create<Duel>();
    duel->Show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // False and an empty `startsOn` make the checks below fail if the dialog never opened.
        bool startsUnmarked = false;
        std::optional<TablePlace> startsOn;
        QTimer::singleShot(0, [&] {
            TfSelectMan* d = OpenChoice();
            ASSERT_NE(d, nullptr);
            startsOn = d->Keys().Focused();
            startsUnmarked = !d->Keys().MarkShown();
            for (const Qt::Key key : row.keys) QTest::keyClick(d->windowHandle(), key);
        });
        duel->InitGame();
        // One window serves all the rows, so this also shows that the focus returns to the first
        // character whatever the last row chose.
        EXPECT_EQ(startsOn, TfSelectMan::PlaceOf(1));
        EXPECT_TRUE(startsUnmarked);
        EXPECT_EQ(duel->EnemyNo, row.chosen);
    }
    delete duel;
}

TEST_F(BattleForm, CharactersComeFromTheirColumnAndPoseRow)
{
    // Red holds x and green holds y, so a drawn pixel tells where it came from. Five columns 30
    // apart, each 31 wide, need 5 * 30 + 1 = 151 pixels.
    QImage sheet(151, 82, QImage::Format_RGB32);
    for (int y = 0; y < 82; ++y)
        for (int x = 0; x < 151; ++x) sheet.setPixel(x, y, qRgb(x, y, 0));
    Sheets.CharaParent->SetPicture(sheet);
    Form form;
    form.SetClientSize(100, 100);
    PaintBox box(&form);
    box.SetBounds(10, 10, 31, 41);
    box.SetParent(&form);
    for (auto [tag, pose] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{5, 1}}) {
        box.Tag = tag;
        // The capture copies the value, as `pose` is a structured binding.
        box.OnPaint = [pose = pose](GraphicControl* c) { TfBaseBattleForm::DrawCharacter(c, pose); };
        box.Invalidate();
        form.FlushPaint();
        const QImage& p = form.BackingPicture();
        // The box covers 10 to 40 across and 10 to 50 down, so these two pixels are its opposite
        // corners. For tag 5 in pose 1 they must come from (120, 40) and (150, 80).
        EXPECT_EQ(p.pixel(10, 10), qRgb((tag - 1) * 30, pose * 40, 0)) << tag;
        EXPECT_EQ(p.pixel(40, 50), qRgb((tag - 1) * 30 + 30, pose * 40 + 40, 0)) << tag;
    }
    // Rank 13 counts 10 points.
    EXPECT_EQ(TfBaseBattleForm::CardPoint({2, 13}), 10);
}
