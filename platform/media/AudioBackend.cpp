#include "AudioBackend.h"

#include "ModuleAudio.h"
#include "NullAudio.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <optional>

namespace {
// PIKOTTO_AUDIO=null or =device decides. Otherwise the device, except on Qt's offscreen and minimal
// platforms: a program running there has nobody to hear it or to close an error box, and its tests
// must not hang on one.
AudioMode InitialMode()
{
    const QString chosen = qEnvironmentVariable("PIKOTTO_AUDIO").toLower();
    if (chosen == "null") return AudioMode::NullRealTime;
    if (chosen == "device") return AudioMode::Device;
    const QString platform =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::platformName() : QString();
    return platform == "offscreen" || platform == "minimal" ? AudioMode::NullRealTime : AudioMode::Device;
}

// How long the program's end, or a change of backend, waits for the device backend to go.
constexpr auto kDeviceEndLimit = std::chrono::seconds(1);

// The device backend goes within a limit; the null backend, whose timers belong to the user-interface
// thread, at once.
struct EndBackend {
    void operator()(AudioBackend* backend) const
    {
        if (auto* device = dynamic_cast<ModuleAudio*>(backend))
            ModuleAudio::EndWithinLimit(std::unique_ptr<ModuleAudio>(device), kDeviceEndLimit);
        else
            delete backend;
    }
};

std::unique_ptr<AudioBackend, EndBackend>& Current()
{
    static std::unique_ptr<AudioBackend, EndBackend> backend;
    return backend;
}

std::optional<AudioMode>& CurrentMode()
{
    static std::optional<AudioMode> mode;
    return mode;
}

NullAudio* Null() { return dynamic_cast<NullAudio*>(Current().get()); }

// Error boxes of the media layer wait while a mouse button is down: a box opened between a press and
// its release would take the release, and with it the click or the drop.
class HeldErrors : public QObject {
public:
    static HeldErrors& Instance()
    {
        static QPointer<HeldErrors> held;
        if (!held) held = new HeldErrors(QCoreApplication::instance());
        return *held;
    }

    void Show(const QString& text)
    {
        waiting_.push_back(text);
        if (waiting_.size() == 1) ShowWhenButtonsUp();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the release has been handled.
            QMetaObject::invokeMethod(
                this, [this] { ShowWhenButtonsUp(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    QStringList waiting_;

    void ShowWhenButtonsUp()
    {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QCoreApplication::instance()->installEventFilter(this);
            return;
        }
        while (!waiting_.isEmpty()) ShowError(waiting_.takeFirst());
    }
};

} // namespace

AudioBackend& Audio()
{
    if (!Current()) {
        if (!CurrentMode()) CurrentMode() = InitialMode();
        if (*CurrentMode() == AudioMode::Device)
            Current().reset(new ModuleAudio);
        else
            Current().reset(new NullAudio(*CurrentMode()));
    }
    return *Current();
}

void SetAudioMode(AudioMode mode)
{
    CurrentMode() = mode;
    Current().reset();
}

const std::vector<AudioRequest>& NullAudioRequests()
{
    static const std::vector<AudioRequest> none;
    return Null() ? Null()->requests_ : none;
}

void ClearNullAudioRequests()
{
    if (Null()) Null()->requests_.clear();
}

void FinishNullAudio()
{
    if (Null()) Null()->FinishAll();
}

int NullAudioPlaying() { return Null() ? Null()->Playing() : 0; }

QString SoundFontPath()
{
    const QString chosen = qEnvironmentVariable("PIKOTTO_SOUNDFONT");
    if (!chosen.isEmpty()) return chosen;
    const QString fallback = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    const QString standard = "/usr/share/sounds/sf2/default-GM.sf2";
    return QFile::exists(standard) || !QFile::exists(fallback) ? standard : fallback;
}

void ReportMediaError(const QString& text)
{
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { HeldErrors::Instance().Show(text); }, Qt::QueuedConnection);
}
