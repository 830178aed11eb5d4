#pragma once
#include <QColor>
#include <functional>

class QWidget;

// A colour chooser that starts from its own last choice, not from a colour its caller passes in.
class ColorDialog {
public:
    // Shows the chooser modally; true when the user confirmed, with the choice in Color.
    bool Execute(QWidget* parent);
    QColor Color = Qt::black;

    // Tests answer the chooser instead of a person: a valid colour confirms, an invalid one cancels.
    static void SetAnswerForTesting(std::function<QColor()> answer);
};
