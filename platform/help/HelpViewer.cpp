/*
 * Finds the program's help pages in a folder next to the help file, searches them, and shows them
 * in a single viewer window. The two Show functions take the same path: OpenViewer creates or
 * reuses the window and ties it to the current modal window, ShowPage loads the page, and Present
 * brings the window to the front. The window is held in a guarded pointer that turns null when the
 * window is deleted, so a closed viewer is simply built anew next time. Pages, map and search read
 * the folder afresh at each call; nothing is cached.
 */
#include "HelpViewer.h"

#include "platform/Form.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QWindow>
#include <algorithm>

QString HelpFile = QStringLiteral("Pikotto.hlp");

namespace {
constexpr const char* kContentsPage = "index.html";
constexpr const char* kContextMap = "contexts.txt";
constexpr int kWindowWidth = 680;
constexpr int kWindowHeight = 540;
constexpr int kNominalFrame = 4; // a window frame's side when no window shows the real one

// Context number -> page file name, from the folder's map.
QMap<int, QString> ReadContextMap(const QString& folder)
{
    QMap<int, QString> map;
    QFile file(QDir(folder).filePath(kContextMap));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return map;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        // Text after "#" is a comment. What remains must be exactly two words, a number and a file
        // name; other lines are skipped, and the first line for a number counts.
        const QString line = raw.section('#', 0, 0).trimmed();
        const QStringList parts = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        bool ok = false;
        const int number = parts.size() == 2 ? parts[0].toInt(&ok) : 0;
        if (ok && !map.contains(number)) map.insert(number, parts[1]);
    }
    return map;
}

// Folded for searching: letter case and full-width or half-width forms do not matter.
QString Folded(const QString& text) { return text.normalized(QString::NormalizationForm_KC).toCaseFolded(); }

QString PageText(const QString& path, QString* title)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument document;
    // Going through a document strips the markup, so a search meets the words a reader sees and
    // not the tags. A page that cannot be read gives empty text, which no search word matches.
    document.setHtml(QString::fromUtf8(file.readAll()));
    *title = document.metaInformation(QTextDocument::DocumentTitle);
    if (title->isEmpty()) *title = QFileInfo(path).completeBaseName();
    return document.toPlainText();
}

// Every page of the folder: the contents first, then the mapped pages in map order, then the rest.
QStringList PagesInOrder(const QString& folder)
{
    const QDir dir(folder);
    QStringList names{kContentsPage};
    for (const QString& page : ReadContextMap(folder)) names << page;
    names << dir.entryList({"*.html", "*.htm"}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // A page usually turns up in more than one of the lists; it keeps its first place. Names
        // in the map without a file behind them are dropped here.
        if (!paths.contains(path) && QFileInfo::exists(path)) paths << path;
    }
    return paths;
}

QString ContentsPage(const QString& helpFile)
{
    // The empty result stands for missing help: ShowPage answers it with the ShowMissing text.
    const QString contents = QDir(HelpFolder(helpFile)).filePath(kContentsPage);
    return QFileInfo::exists(contents) ? contents : QString();
}

class HelpViewerWindow : public QWidget {
public:
    HelpViewerWindow()
    {
        // The deletion on close is what clears the pointer in Viewer().
        setAttribute(Qt::WA_DeleteOnClose);
        // Closing the help never ends the program, whatever else is hidden at the time.
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowTitle(QStringLiteral("Pikotto ヘルプ"));

        contents_ = new QPushButton(QStringLiteral("目次(&C)"), this);
        back_ = new QPushButton(QStringLiteral("戻る(&B)"), this);
        forward_ = new QPushButton(QStringLiteral("進む(&F)"), this);
        search_ = new QLineEdit(this);
        search_->setObjectName("helpSearch");
        search_->setPlaceholderText(QStringLiteral("調べたい言葉"));
        auto* find = new QPushButton(QStringLiteral("検索(&S)"), this);
        browser_ = new QTextBrowser(this);
        browser_->setObjectName("helpBrowser");
        browser_->setOpenLinks(true);

        auto* bar = new QHBoxLayout;
        bar->addWidget(contents_);
        bar->addWidget(back_);
        bar->addWidget(forward_);
        bar->addSpacing(12);
        bar->addWidget(new QLabel(QStringLiteral("検索:"), this));
        bar->addWidget(search_, 1);
        bar->addWidget(find);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(bar);
        layout->addWidget(browser_, 1);

        // The browser reports only changes in its history, so both buttons must start out
        // disabled.
        back_->setEnabled(false);
        forward_->setEnabled(false);
        // The help file is read at the click, not now: it is set only after construction and may
        // change while the window lives.
        connect(contents_, &QPushButton::clicked, this, [this] { ShowPage(ContentsPage(helpFile_)); });
        connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
        connect(search_, &QLineEdit::returnPressed, this, [this] { Search(); });
        connect(find, &QPushButton::clicked, this, [this] { Search(); });
    }

    // Only stores the name, and the page on show stays. It must come before ShowPage and Search,
    // which use it for the missing-help text and the pages to look through.
    void SetHelpFile(const QString& helpFile) { helpFile_ = helpFile; }
    // The window the help was last opened from, if any.
    QPointer<QWidget> OpenedFrom;

    void ShowPage(const QString& page)
    {
        if (page.isEmpty()) {
            ShowMissing();
            return;
        }
        browser_->setSource(QUrl::fromLocalFile(page));
        UpdateTitle();
    }

    void FocusSearch()
    {
        search_->setFocus();
        search_->selectAll();
    }

    void Search()
    {
        const QString words = search_->text().trimmed();
        // Blank input leaves the current page as it is.
        if (words.isEmpty()) return;
        const QList<HelpSearchHit> hits = SearchHelp(helpFile_, words);
        QString html = QStringLiteral("<html><head><title>検索</title></head><body><h2>「%1」の検索結果</h2>")
                           .arg(words.toHtmlEscaped());
        if (hits.isEmpty())
            html += QStringLiteral("<p>見つかりませんでした。ほかの言葉で調べてください。</p>");
        else {
            html += QStringLiteral("<p>%1 件のトピックが見つかりました。</p><ul>").arg(hits.size());
            // Both arguments go into one arg call, which fills the places in a single pass. With
            // two chained calls, an encoded character in the address such as "%25" could be taken
            // for the second place.
            for (const HelpSearchHit& hit : hits)
                html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                            .arg(QUrl::fromLocalFile(hit.page).toString().toHtmlEscaped(), hit.title.toHtmlEscaped());
            html += "</ul>";
        }
        // Setting the text directly is no change of source, so the title has to be updated by
        // hand.
        browser_->setHtml(html + "</body></html>");
        UpdateTitle();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return (void)close();
        QWidget::keyPressEvent(event);
    }

private:
    void ShowMissing()
    {
        const QString folder = QDir::toNativeSeparators(HelpFolder(helpFile_));
        browser_->setHtml(
            QStringLiteral("<html><head><title>ヘルプがありません</title></head><body>"
                           "<h2>ヘルプが見つかりません</h2>"
                           "<p>ヘルプのページを入れたフォルダー<br><b>%1</b><br>が見つかりませんでした。</p>"
                           "<p>プログラムと同じフォルダーに置いてあるか確かめてください。</p>"
                           "</body></html>")
                .arg(folder.toHtmlEscaped()));
        UpdateTitle();
    }

    void UpdateTitle()
    {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Pikotto ヘルプ")
                                       : QStringLiteral("Pikotto ヘルプ - ") + title);
    }

    QString helpFile_;
    QPushButton* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QLineEdit* search_;
    QTextBrowser* browser_;
};

// A new viewer opens centred over the window it was opened from, as window systems place a
// transient window, but moved and if need be shrunk so that all of it, title bar included, lies on
// the screen's available area. The frame is taken from that window; it is the same window system's.
void PlaceOnScreen(QWidget* viewer, const QWidget* over)
{
    // The viewer has no frame of its own to measure yet, so this is an estimate. It holds when
    // there is no window to take the frame from, or when that window's two rectangles are equal
    // and so show no frame.
    QMargins frame(kNominalFrame, kNominalFrame + Form::kCaptionHeight, kNominalFrame, kNominalFrame);
    if (over && over->frameGeometry() != over->geometry()) {
        const QRect outer = over->frameGeometry(), inner = over->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const QRect area = AvailableScreenArea();
    // The size is that of the inside, without the frame. On an area of 640 by 480, with a frame of
    // 30 at the top and 4 at the other sides, it becomes 632 by 446.
    const QSize size(std::min(kWindowWidth, area.width() - frame.left() - frame.right()),
                     std::min(kWindowHeight, area.height() - frame.top() - frame.bottom()));
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(over ? over->frameGeometry().center() : area.center());
    // QRect's right edge is left + width - 1, hence the + 1: an area from 0 to 1023 and an outer
    // width of 688 allow a left edge of up to 336. The size was cut to the area first, which keeps
    // the upper bound from falling below the lower one, as clamp requires.
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    viewer->resize(size);
    viewer->move(outer.topLeft()); // the frame's corner
}

QPointer<HelpViewerWindow>& Viewer()
{
    static QPointer<HelpViewerWindow> viewer;
    return viewer;
}

HelpViewerWindow* OpenViewer(const QString& helpFile)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!Viewer()) {
        Viewer() = new HelpViewerWindow;
        // Only a new window is placed; a reused one stays where the player has moved it.
        PlaceOnScreen(Viewer(), modal ? modal->window() : QApplication::activeWindow());
    }
    HelpViewerWindow* viewer = Viewer();
    viewer->SetHelpFile(helpFile);
    viewer->OpenedFrom = modal ? modal->window() : QApplication::activeWindow();
    // A window opened while a modal window shows is blocked by it unless it belongs to that window,
    // and every game window is modal: hang the viewer onto the modal window of the moment.
    viewer->winId();
    // windowHandle() is null until the native window exists, which the winId() call brings about.
    // Without a modal window the parent is set to null, which frees a reused viewer from the
    // window it hung on before.
    viewer->windowHandle()->setTransientParent(modal != nullptr ? modal->window()->windowHandle() : nullptr);
    return viewer;
}

void Present(HelpViewerWindow* viewer)
{
    // A reused viewer may already be visible behind other windows, where show() alone would change
    // nothing.
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}
} // namespace

QString HelpFolder(const QString& helpFile)
{
    // Only the last suffix is replaced: "Pikotto.hlp" gives the folder "Pikotto.help" beside it. A
    // relative name is resolved against the current directory.
    const QFileInfo info(helpFile);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + ".help");
}

QString HelpTopicPage(const QString& helpFile, int contextNumber)
{
    const QDir folder(HelpFolder(helpFile));
    const QMap<int, QString> map = ReadContextMap(folder.path());
    // A number that is not in the map, or whose page does not exist, falls back to the contents
    // page; the result is empty only if that is absent as well.
    if (map.contains(contextNumber)) {
        const QString page = folder.filePath(map.value(contextNumber));
        if (QFileInfo::exists(page)) return page;
    }
    return ContentsPage(helpFile);
}

QList<HelpSearchHit> SearchHelp(const QString& helpFile, const QString& words)
{
    // Folding comes before splitting, since it also turns the full-width space of Japanese input
    // into a plain one that separates words.
    const QStringList wanted = Folded(words).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QList<HelpSearchHit> hits;
    // Needed because all_of is true for an empty list: every page would be a hit.
    if (wanted.isEmpty()) return hits;
    for (const QString& page : PagesInOrder(HelpFolder(helpFile))) {
        QString title;
        const QString text = Folded(PageText(page, &title));
        // Every word must occur, in whatever order, and parts of words count: "car" also finds
        // "cards". Both sides went through Folded, so full-width letters find plain ones.
        const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return text.contains(w); });
        if (all) hits.append({page, title});
    }
    return hits;
}

void ShowHelpTopic(const QString& helpFile, int contextNumber)
{
    HelpViewerWindow* viewer = OpenViewer(helpFile);
    viewer->ShowPage(HelpTopicPage(helpFile, contextNumber));
    Present(viewer);
}

void ShowHelpContents(const QString& helpFile)
{
    HelpViewerWindow* viewer = OpenViewer(helpFile);
    viewer->ShowPage(ContentsPage(helpFile));
    Present(viewer);
    // Comes last, when the window is shown and active, so that the player can type a search at
    // once.
    viewer->FocusSearch();
}

void CloseHelp()
{
    // Deletes at once, while close() would leave the deletion to the event loop. It must therefore
    // not be called from one of the viewer's own handlers.
    if (Viewer()) delete Viewer().data();
}

void CloseHelpOpenedFrom(const QWidget* window)
{
    // Goes by the latest opening, as OpenViewer sets OpenedFrom each time. Call it while `window`
    // still exists: the guarded pointer is cleared when that window is destroyed and would no
    // longer match.
    if (Viewer() && Viewer()->OpenedFrom == window) Viewer()->close();
}

// Null when no viewer exists. The window deletes itself on closing, so ask again rather than keep
// the pointer.
QWidget* HelpWindow() { return Viewer().data(); }
