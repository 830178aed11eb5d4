/*
 * Works the settings dialog and the about box with simulated clicks and keys, shown both plainly
 * and modally. They act on global switches, so the fixtures reset or restore these around each
 * test. ShowModal holds the test until the dialog closes; input for it is therefore queued on a
 * zero timer beforehand and runs in the dialog's event loop.
 */
#include "shell/TAboutBox.h"
#include "framework/Sound.h"
#include "shell/TfSettei.h"
#include "cards/ProgramValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks a check box on its indicator, where a player would.
void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedMusic_ = MusicEnabled;
        savedSound_ = SoundEnabled;
        dialog_ = Form::Create<TfSettei>();
    }
    void TearDown() override
    {
        // The dialog goes first, so that nothing it does on its way out can outlast the restored
        // switches.
        delete dialog_;
        MusicEnabled = savedMusic_;
        SoundEnabled = savedSound_;
    }
    TfSettei* dialog_ = nullptr;
    bool savedMusic_ = true, savedSound_ = true;
};

TEST_F(Settings, ShowsTheCurrentSwitches)
{
    // One dialog is shown four times, so the boxes must follow the switches at each showing, not
    // just at creation.
    for (const bool music : {false, true})
        for (const bool sound : {false, true}) {
            MusicEnabled = music;
            SoundEnabled = sound;
            dialog_->Show();
            EXPECT_EQ(dialog_->MusicOn->isChecked(), music);
            EXPECT_EQ(dialog_->SoundOn->isChecked(), sound);
            dialog_->Close();
        }
}

TEST_F(Settings, OkTakesTheBoxes)
{
    MusicEnabled = true;
    SoundEnabled = true;
    dialog_->Show();
    ASSERT_EQ(dialog_->MusicOn->text(), "ＢＧＭをつける");
    // Only one of two switches that are both on is cleared, so a mix-up between the boxes would
    // show.
    Tick(dialog_->MusicOn);
    EXPECT_FALSE(dialog_->MusicOn->isChecked());
    QTest::mouseClick(dialog_->bOK, Qt::LeftButton);
    EXPECT_FALSE(MusicEnabled);
    EXPECT_TRUE(SoundEnabled);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(Settings, CancelAndTheCloseControlChangeNothing)
{
    for (const bool byCloseControl : {false, true}) {
        SCOPED_TRACE(byCloseControl);
        // The switches start out opposite, so the ticks try both directions: music goes from on to
        // off, sound from off to on. The second pass also needs Show to reload the boxes, which
        // still hold the first pass's ticks.
        MusicEnabled = true;
        SoundEnabled = false;
        dialog_->Show();
        Tick(dialog_->MusicOn);
        Tick(dialog_->SoundOn);
        ASSERT_FALSE(dialog_->MusicOn->isChecked());
        ASSERT_TRUE(dialog_->SoundOn->isChecked());
        if (byCloseControl)
            dialog_->close();
        else
            QTest::mouseClick(dialog_->bCancel, Qt::LeftButton);
        EXPECT_TRUE(MusicEnabled);
        EXPECT_FALSE(SoundEnabled);
        EXPECT_FALSE(dialog_->isVisible());
    }
}

TEST_F(Settings, ModalShowingEndsWithOk)
{
    MusicEnabled = false;
    SoundEnabled = true;
    QTimer::singleShot(0, dialog_, [this] {
        Tick(dialog_->MusicOn);
        Tick(dialog_->SoundOn);
        QTest::mouseClick(dialog_->bOK, Qt::LeftButton);
    });
    dialog_->ShowModal();
    EXPECT_TRUE(MusicEnabled);
    EXPECT_FALSE(SoundEnabled);
}

class About : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugMode = false;
        box_ = Form::Create<TAboutBox>();
    }
    void TearDown() override
    {
        delete box_;
        DebugMode = false;
    }
    // Keys go where the keyboard focus of the box is.
    void Press(Qt::Key key)
    {
        QWidget* focused = box_->focusWidget();
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    }
    TAboutBox* box_ = nullptr;
};

TEST_F(About, TabThenSpaceSwitchesDebugModeOnUnseen)
{
    box_->Show();
    EXPECT_EQ(box_->focusWidget(), box_->OKButton);
    Press(Qt::Key_Tab);
    EXPECT_EQ(box_->focusWidget(), box_->Button1);
    EXPECT_FALSE(DebugMode);
    // Taken after Tab has moved the focus, so the comparison below shows only what Space changes.
    const QImage before = box_->grab().toImage();
    Press(Qt::Key_Space);
    EXPECT_TRUE(DebugMode);
    EXPECT_TRUE(box_->isVisible());
    EXPECT_EQ(box_->grab().toImage(), before);
    // The button lies outside the client area, so nothing of it can be seen or clicked.
    EXPECT_FALSE(box_->ClientWidget()->rect().intersects(box_->Button1->geometry()));
}

TEST_F(About, OkClosesWithResultOneAndLeavesDebugModeOff)
{
    // The focus starts on OKButton, so Space without a Tab before it presses OK and does not reach
    // Button1.
    QTimer::singleShot(0, box_, [this] { Press(Qt::Key_Space); });
    EXPECT_EQ(box_->ShowModal(), 1);
    EXPECT_FALSE(DebugMode);
    EXPECT_FALSE(box_->isVisible());
}

} // namespace

namespace {
// Sent to the window rather than to a widget, so the key goes by Qt's normal route to whatever has
// the focus. The form must have been shown, as it has no window handle before that.
void PressOn(Form* form, Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }

TEST_F(Settings, ReturnIsOkAndEscapeIsCancelWhereverTheFocusIs)
{
    struct Row {
        Qt::Key key;
        // MusicEnabled starts true and the tick clears its box, so OK must leave false and cancel
        // must leave true.
        bool musicAfter;
    } rows[] = {{Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Escape, true}};
    // Focus on bCancel is the telling case: Return must still act as OK there.
    for (const Row& row : rows)
        for (QWidget* focus : {static_cast<QWidget*>(dialog_->MusicOn), static_cast<QWidget*>(dialog_->bCancel)}) {
            SCOPED_TRACE(row.key);
            SCOPED_TRACE(focus->objectName().toStdString());
            MusicEnabled = true;
            // Capturing the loop variables by reference works because ShowModal runs this within
            // the same pass.
            QTimer::singleShot(0, dialog_, [&] {
                Tick(dialog_->MusicOn);
                // Set after the tick, since a click can move the focus to the box.
                focus->setFocus();
                PressOn(dialog_, row.key);
            });
            dialog_->ShowModal();
            EXPECT_EQ(MusicEnabled, row.musicAfter);
            EXPECT_FALSE(dialog_->isVisible());
        }
}
} // namespace

TEST_F(About, ReturnAndEscapeCloseItAsOkDoes)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QTimer::singleShot(0, box_, [this, key] { QTest::keyClick(box_->windowHandle(), key); });
        // Escape gives the same result 1 as Return here, whereas in the settings dialog it
        // cancels.
        EXPECT_EQ(box_->ShowModal(), 1);
        EXPECT_FALSE(box_->isVisible());
        EXPECT_FALSE(DebugMode);
    }
}
