#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The program's help viewer: one window of our own that shows HTML pages by context number, the way a
// desktop help system shows the topics of a help file.
//
// The program names its help by a help file such as AppDir + "Pikotto.hlp". The pages lie in the folder
// beside it named after that file with ".help" in place of the extension ("Pikotto.help/"):
//   index.html     the contents page, shown for unknown context numbers too
//   contexts.txt   one "number page" pair a line, for example "2 pyramid.html"; "#" starts a comment
//
// The window is modeless and opens over whatever modal window is showing, so a game shown modally can
// open its help and the player can use both. Missing pages give a message in the window itself.

// The program's help file, AppDir + "Pikotto.hlp" once the launcher has started.
extern QString HelpFile;

// Shows the page of `contextNumber`, or the contents page when the number has no page.
void ShowHelpTopic(const QString& helpFile, int contextNumber);
// Shows the contents page with the search field focused.
void ShowHelpContents(const QString& helpFile);
// Closes the help window, if open (the launcher calls this when it closes).
void CloseHelp();
// Closes the help window if it was last opened from `window` (a game window closes its help with it).
void CloseHelpOpenedFrom(const QWidget* window);

// The folder holding the pages of `helpFile`.
QString HelpFolder(const QString& helpFile);
// The page file shown for `contextNumber`: its own page, else the contents page; empty when neither
// exists.
QString HelpTopicPage(const QString& helpFile, int contextNumber);

struct HelpSearchHit {
    QString page;  // file path
    QString title; // the page's title
};
// Pages whose text holds every word of `words` (blank-separated), ignoring letter case and the
// difference between full-width and half-width forms; in contents order.
QList<HelpSearchHit> SearchHelp(const QString& helpFile, const QString& words);

// The open help window, or nullptr (tests).
QWidget* HelpWindow();
