#pragma once
#include <QObject>
#include <QString>

class GraphicControl;

// A window's status object: what the window last said for a screen reader. Each Say replaces the text
// of a status control that a screen reader sees among the window's objects and tells it of the change,
// also when the same words are said again.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QObject* owner);

    void Say(const QString& text);
    QString Text() const;
    // How many times anything has been said (tests tell a repeated text from an old one).
    int Count() const { return count_; }
    // The status control, never drawn.
    GraphicControl* Control() const { return status_; }

signals:
    void Said(const QString& text);

private:
    GraphicControl* status_;
    int count_ = 0;
};
