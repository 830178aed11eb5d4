#pragma once
#include <QImage>
#include <QString>
#include <vector>

namespace artgen {

// Every picture the program carries, by the file name it is kept under (without ".png").
//   BigPict      242 x 326  big card sheet        MiniPict   178 x 247  mini card sheet
//   CharaParent  151 x 82   opponents, 2 poses    i<Game>    32 x 32    launcher icons
//   iReturn      32 x 32    return button         iBlock     40 x 22    Pyramid's finale block
// All are opaque RGB32, and all are also drawn for device pixel ratios 2 and 3, as <name>@2x and
// <name>@3x, twice and three times the size, from the same code.
struct Picture {
    QString name;
    QImage image;
};

std::vector<Picture> AllPictures();

QImage CharacterSheet(int ratio = 1);
// Square icons at any size in pixels; 32 is the launcher's.
QImage GameIcon(int tag, int size = 32); // by game tag: Pyramid 0 .. Cribbage 7
QImage ReturnIcon(int size = 32);
// The program's own icon on the desktop: the launcher's Pyramid picture.
inline QImage ProgramIcon(int size) { return GameIcon(0, size); }
QImage SandstoneBlock(int ratio = 1);

} // namespace artgen
