/*
 * Takes a colour from the stored test answer if one is set, otherwise from Qt's modal dialog;
 * cancelling leaves Color as it was.
 */
#include "ColorDialog.h"

#include <QColorDialog>

namespace {
std::function<QColor()>& Answer()
{
    static std::function<QColor()> answer;
    return answer;
}
} // namespace

bool ColorDialog::Execute(QWidget* parent)
{
    const QColor chosen = Answer() ? Answer()() : QColorDialog::getColor(Color, parent);
    if (!chosen.isValid()) return false;
    Color = chosen;
    return true;
}

void ColorDialog::SetAnswerForTesting(std::function<QColor()> answer) { Answer() = std::move(answer); }
