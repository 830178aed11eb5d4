#pragma once
#include <QObject>
#include <QString>

// A window's status object: what the window last said for a screen reader. Each Say replaces the text
// and tells the listeners, also when the same words are said again.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QObject* owner);

    void Say(const QString& text);
    QString Text() const { return text_; }
    // How many times anything has been said (tests tell a repeated text from an old one).
    int Count() const { return count_; }

signals:
    void Said(const QString& text);

private:
    QString text_;
    int count_ = 0;
};
