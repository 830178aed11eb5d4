#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

QStringList ButtonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
    return texts;
}

} // namespace

struct DialogTexts {
    QString chooserTitle;
    QStringList chooserButtons, boxButtons;
};

DialogTexts Shown()
{
    QColorDialog chooser;
    QMessageBox box(QMessageBox::Question, "Pikotto", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return {chooser.windowTitle(), ButtonTexts(chooser), ButtonTexts(box)};
}

TEST(QtTranslation, MissingFileChangesNothing)
{
    EXPECT_FALSE(InstallQtTranslation("xx"));
    const DialogTexts texts = Shown();
    EXPECT_EQ(texts.chooserTitle, "Select Color");
    EXPECT_TRUE(texts.chooserButtons.contains("Cancel"));
    EXPECT_TRUE(texts.boxButtons.contains("&Yes"));
}

// A translation stays for the application's life: this case comes after the one that expects plain Qt,
// so the two pass in one process as well as each in its own (CTest).
TEST(QtTranslation, StandardDialogsSpeakJapanese)
{
    ASSERT_TRUE(InstallQtTranslation("ja")) << "qtbase_ja.qm missing: install qt6-translations-l10n";
    const DialogTexts texts = Shown();
    EXPECT_EQ(texts.chooserTitle, "色を選択");
    EXPECT_TRUE(texts.chooserButtons.contains("キャンセル")) << texts.chooserButtons.join(", ").toStdString();
    for (const char* button : {"はい(&Y)", "いいえ(&N)", "キャンセル"})
        EXPECT_TRUE(texts.boxButtons.contains(QString::fromUtf8(button))) << button;
}
