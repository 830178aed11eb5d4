#include "MessageBox.h"

#include "Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
std::function<void(const QString&)>& Recorder()
{
    static std::function<void(const QString&)> recorder;
    return recorder;
}

// A box belongs to the window it was opened from: the modal window on top (every game window is
// modal), else the active one. The window system then minimises and restores the two together.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// Room for the caption in the window system's title bar: the caption in a bold title font beside the
// window icon and three title buttons, each about a caption high, with a margin at either end.
int CaptionWidth(const QString& caption)
{
    constexpr int kTitleItems = 4, kTitleMargin = 8;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleItems * Form::kCaptionHeight + 2 * kTitleMargin;
}

void Show(QMessageBox::Icon icon, const QString& text)
{
    if (Recorder()) {
        Recorder()(text);
        return;
    }
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, Owner());
    // The box sizes itself to its text alone; a spacer across its grid keeps the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}
} // namespace

void ShowMessage(const QString& text) { Show(QMessageBox::NoIcon, text); }

void ShowError(const QString& text) { Show(QMessageBox::Critical, text); }

void SetMessageRecorder(std::function<void(const QString&)> recorder) { Recorder() = std::move(recorder); }
