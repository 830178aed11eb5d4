#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QScreen;
class TfBaseForm;

// The pictures the program draws for its launcher and for each game's table right after a deal, as
// the windows' backing pictures. The windows' own Qt widgets (edits, buttons) are not in them.
struct TableShot {
    QString name; // "Launcher", or the game's name ("Pyramid", "Gap", ...)
    QImage picture;
    struct Card {
        QRect bounds; // logical pixels
        int suit, rank;
        bool faceUp;
    };
    std::vector<Card> cards; // the game's cards that lie on the table, by card number
};

// Opens the launcher and then every game in turn on a 1024 x 768 screen, deals each from `seed` and
// answers an opponent choice with the first character. Needs a QApplication and a settings store of
// its own; leaves the seed variable and the time scale as it found them.
std::vector<TableShot> DealtTables(std::uint32_t seed);

// Opens the window of the game `tag` on `screen` (the primary one when null) and starts a game, answering
// an opponent choice with the first character. The launcher must exist: the window reads its sheets.
std::unique_ptr<TfBaseForm> OpenDealtGame(int tag, QScreen* screen = nullptr);

// The seed the committed pictures were taken with.
inline constexpr std::uint32_t kTableShotSeed = 20240601;
