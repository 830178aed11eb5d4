/*
 * Steers a window with synthesised key events and reads the outcome back from the window's own key
 * focus and status objects. FocusPlace is the base step: ActOn adds Space to it, and Move chains
 * ActOn with a second FocusPlace and Space, checking the lifted place in between. A dialog runs
 * its own loop inside the key press that opens it, so OnNextDialog has to be called before that
 * press.
 */
#include "KeyDriver.h"

#include "framework/Announcer.h"
#include "framework/KeyFocus.h"
#include "framework/TfBaseForm.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

void Press(Form& form, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.windowHandle(), Qt::Key(key), modifiers);
}

std::optional<TablePlace> FocusedPlace(const TfBaseForm& form) { return form.Keys().Focused(); }

std::optional<TablePlace> LiftedPlace(const TfBaseForm& form) { return form.Keys().Lifted(); }

std::vector<KeyPlace> FocusablePlaces(const TfBaseForm& form) { return form.Keys().Places(); }

void StartByKeys(TfBaseForm& form)
{
    Press(form, Qt::Key_G, Qt::AltModifier);
    const QString caption = form.mStart->text();
    Press(form, caption.at(caption.indexOf('&') + 1).toUpper().unicode());
}

bool FocusPlace(TfBaseForm& form, const TablePlace& wanted)
{
    // Once round all the places, and one more for a focus that starts nowhere.
    const std::size_t presses = FocusablePlaces(form).size() + 1;
    for (std::size_t i = 0; i < presses; ++i) {
        // A focus whose mark is hidden does not count, so after a mouse press at least one Tab is
        // needed even if the focus is already on the wanted place.
        if (form.Keys().MarkShown() && FocusedPlace(form) == wanted) return true;
        Press(form, Qt::Key_Tab);
    }
    return form.Keys().MarkShown() && FocusedPlace(form) == wanted;
}

bool ActOn(TfBaseForm& form, const TablePlace& place)
{
    if (!FocusPlace(form, place)) return false;
    Press(form, Qt::Key_Space);
    return true;
}

bool Move(TfBaseForm& form, const TablePlace& card, const TablePlace& target)
{
    // Where the window does not lift the place, Space has already acted on it by the time this
    // returns false.
    if (!ActOn(form, card) || LiftedPlace(form) != card) return false;
    if (!FocusPlace(form, target)) {
        // Puts the card back, so that a failed move leaves nothing lifted.
        Press(form, Qt::Key_Escape);
        return false;
    }
    Press(form, Qt::Key_Space);
    return !LiftedPlace(form);
}

QString LastAnnouncement(const TfBaseForm& form) { return form.Status().Text(); }

int AnnouncementCount(const TfBaseForm& form) { return form.Status().Count(); }

namespace {
// Waits for the next modal form to be shown, then hands it to the play once its own loop runs.
class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(Form&)> play) : play_(std::move(play)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* form = qobject_cast<Form*>(watched);
        if (event->type() == QEvent::Show && form && form->isModal()) {
            // Removed at the first modal show, so one watch serves one dialog. The timer carries
            // its own copy of the play because this object may be gone when it fires.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, form, [form, play = play_] { play(*form); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(Form&)> play_;
};
} // namespace

void OnNextDialog(std::function<void(Form&)> play) { new DialogWatch(std::move(play)); }
