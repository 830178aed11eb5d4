// The floor: a bare Qt window of the launcher's client size with a three-menu bar. With --japanese it
// shows the launcher's captions in the same Japanese font, which separates the cost of that font.
#include "Probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QMainWindow window;
    if (japanese) {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont font(QStringLiteral("ＭＳ ゴシック"));
        font.setPixelSize(12);
        window.setFont(font);
    }
    const char* titles[] = {"ｹﾞｰﾑ(&G)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"};
    const char* plain[] = {"Game", "Options", "Help"};
    for (int i = 0; i < 3; ++i)
        window.menuBar()->addMenu(QString::fromUtf8(japanese ? titles[i] : plain[i]))->addAction("Item");
    auto* client = new QWidget;
    client->setFixedSize(393, 312);
    if (japanese) (new QLabel(QStringLiteral("ぴらみっど"), client))->move(19, 70);
    window.setCentralWidget(client);
    ReportWhenPainted(client);
    window.show();
    return app.exec();
}
