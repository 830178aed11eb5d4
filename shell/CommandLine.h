#pragma once
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the program is asked on its command line. It takes no arguments of its own beyond --help and
// --version, which are answered on the terminal before any window system is reached, so they work
// without a display. Qt's own options (-platform, -style, a session manager's -session, ...) are let
// through for the application object that reads them.
class CommandLine {
public:
    enum class Request { Start, Help, Version, Error };

    CommandLine();

    // `arguments` as the program received them, the program's name first.
    Request Read(const QStringList& arguments);

    // The answer to a request other than Start, written to the output (help, version) or the error
    // output (one line); returns the exit status: 0, or 2 for an error. The help's usage line names
    // the program as the application object has it, so one must exist.
    int Answer() const;

    QString HelpText() const;
    QString VersionText() const;
    QString ErrorText() const; // one line

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    Request request_ = Request::Start;
    QString error_;
};
