/*
 * Checks that a message box opened while a form is modal belongs to that form and is wide enough
 * for its caption. Both the form and the box block in their own event loops, so the box is
 * inspected and dismissed by a timer running inside its loop. The message recorder is shared by
 * the process; it is removed for real boxes and replaced at the end.
 */
#include "platform/Form.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Copied while the box is open, since it is gone when the checks run.
struct SeenBox {
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    int width = 0;
    QString caption;
};

// Shows `text` from inside a modal form and reports the box as it stood on the screen.
SeenBox BoxOpenedFrom(Form& form, void (*show)(const QString&), const QString& text)
{
    SeenBox seen;
    QTimer::singleShot(0, &form, [&] {
        // Queued before show() blocks, so it fires inside the box's loop; done() then lets show()
        // return and the form's result be set.
        QTimer::singleShot(0, &form, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = {box->parentWidget(), box->windowHandle()->transientParent(), box->width(), box->windowTitle()};
            box->done(QMessageBox::Ok);
        });
        show(text);
        form.SetModalResult(1);
    });
    form.ShowModal();
    return seen;
}
} // namespace

TEST(MessageBoxes, BelongToTheModalWindowAndShowTheirWholeCaption)
{
    QApplication::setApplicationName("Pikotto");
    SetMessageRecorder(nullptr); // real boxes here
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    const int captionText = QFontMetrics(title).horizontalAdvance("Pikotto");
    for (auto show : {&ShowMessage, &ShowError})
        for (const QString text : {"1", "引き分け"}) {
            SCOPED_TRACE(text.toStdString());
            Form form;
            form.SetCaption("game");
            const SeenBox box = BoxOpenedFrom(form, show, text);
            EXPECT_EQ(box.parent, &form);
            EXPECT_EQ(box.transientParent, form.windowHandle());
            EXPECT_EQ(box.caption, "Pikotto");
            // Beside the caption a title bar holds the window icon and its buttons.
            EXPECT_GE(box.width, captionText + 3 * Form::kCaptionHeight);
        }
    // With a recorder in place again, later cases log their messages instead of waiting on a box.
    SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
}
