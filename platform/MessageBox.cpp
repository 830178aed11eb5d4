#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& Recorder()
{
    static std::function<void(const QString&)> recorder;
    return recorder;
}

void Show(QMessageBox::Icon icon, const QString& text)
{
    if (Recorder()) {
        Recorder()(text);
        return;
    }
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
} // namespace

void ShowMessage(const QString& text) { Show(QMessageBox::NoIcon, text); }

void ShowError(const QString& text) { Show(QMessageBox::Critical, text); }

void SetMessageRecorder(std::function<void(const QString&)> recorder) { Recorder() = std::move(recorder); }
