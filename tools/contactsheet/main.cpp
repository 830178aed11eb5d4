/*
 * Renders all the cards of both sizes onto one form without a visible window and saves the result
 * as a picture for looking over, with an optional enlargement of a few faces. LayCards only
 * creates the card controls; the drawing happens when main flushes the form's paint, so the sheets
 * are loaded before that. The enlargement is cut from the finished shot and not drawn anew, so it
 * shows the same pixels. The exit code is 2 for wrong usage and 1 when a file cannot be written.
 */
#include "cards/CardDraw.h"
#include "cards/TMAPaintBox.h"
#include "platform/Form.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGap = 6, kMargin = 10;
const QColor kFelt(0, 112, 64);

class Table : public Form {
public:
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = kFelt;
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

Image* LoadSheet(Form* owner, const QString& name)
{
    auto* image = new Image(owner);
    image->SetPicture(QImage(":/pictures/" + name + ".png").convertToFormat(QImage::Format_RGB32));
    return image;
}

struct Layout {
    int cardW, cardH, left;
};

// One block per size: four suit rows face up, four selected, then the back face down and face down
// selected.
void LayCards(Table* table, std::vector<TMAPaintBox*>& cards, const Layout& l, bool mini)
{
    auto add = [&](int col, int row, int suit, int rank, bool faceUp, bool selected) {
        auto* card = new TMAPaintBox(table);
        card->SetParent(table);
        card->SetBounds(l.left + col * (l.cardW + kGap), kMargin + row * (l.cardH + kGap), l.cardW, l.cardH);
        card->Suit = suit;
        card->Rank = rank;
        card->FaceUp = faceUp;
        card->Selected = selected;
        // mini is captured by value because the handler runs at paint time, after LayCards has
        // returned.
        card->OnPaint = [mini](GraphicControl* c) {
            mini ? DrawMiniCard(static_cast<TMAPaintBox*>(c)) : DrawBigCard(static_cast<TMAPaintBox*>(c));
        };
        cards.push_back(card);
    };
    // Block 0 fills rows 0..3 and block 1, the selected cards, rows 4..7, which leaves row 8 for
    // the two backs.
    for (int block = 0; block < 2; ++block)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) add(rank - 1, block * 4 + suit, suit, rank, true, block == 1);
    add(0, 8, 0, 1, false, false);
    add(1, 8, 0, 1, false, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: contactsheet OUT.png [ZOOM.png]\n");
        return 2;
    }
    // Qt reads this when the application object is made, so it must be set before. A platform
    // chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    auto* table = Form::Create<Table>();
    Sheets.BigPict = LoadSheet(table, "BigPict");
    Sheets.MiniPict = LoadSheet(table, "MiniPict");

    const Layout big{84, 108, kMargin};
    // The small cards start at 10 + 13 * 90 + 30 = 1210, to the right of the big ones.
    const Layout mini{62, 82, kMargin + 13 * (84 + kGap) + 3 * kMargin};
    const int width = mini.left + 13 * (62 + kGap) + kMargin;
    // Nine rows of the taller big cards set the height: 20 + 9 * 114 = 1046.
    const int height = 2 * kMargin + 9 * (108 + kGap);
    table->SetBorderStyle(Form::BorderStyle::Sizeable);
    table->SetClientSize(width, height);
    std::vector<TMAPaintBox*> cards;
    LayCards(table, cards, big, false);
    LayCards(table, cards, mini, true);
    table->Invalidate();
    // No event loop runs here, so the paint is forced before the picture is read.
    table->FlushPaint();
    const QImage& shot = table->BackingPicture();
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[1]);
        return 1;
    }

    if (argc >= 3) {
        // A few faces side by side, four times their size: courts, an ace, a number card, both sizes.
        const std::vector<std::pair<int, int>> bigPicks = {{1, 13}, {0, 12}, {2, 11}, {0, 1}, {1, 7}, {3, 10}};
        const std::vector<std::pair<int, int>> miniPicks = {{0, 13}, {1, 12}, {3, 11}, {2, 9}, {0, 1}};
        auto cardAt = [&](bool isMini, int suit, int rank) {
            // The width tells the two sizes apart. Skipping selected cards and backs leaves one
            // match for each suit, rank and size.
            for (TMAPaintBox* c : cards)
                if (c->Suit == suit && c->Rank == rank && c->FaceUp && !c->Selected && (c->Width() == 62) == isMini)
                    return c->BoundsRect();
            return QRect();
        };
        const int z = 4;
        QImage zoom((6 * (84 + kGap) + kGap) * z, (108 + 82 + 3 * kGap) * z, QImage::Format_RGB32);
        zoom.fill(kFelt);
        QPainter p(&zoom);
        int x = kGap;
        for (auto [s, r] : bigPicks) {
            // Two pixels of felt are kept around the card; with gaps of 6 no neighbour comes into
            // view.
            const QRect src = cardAt(false, s, r).adjusted(-2, -2, 2, 2);
            p.drawImage(QRect(x * z, kGap * z, src.width() * z, src.height() * z), shot, src);
            x += 84 + kGap;
        }
        x = kGap;
        for (auto [s, r] : miniPicks) {
            const QRect src = cardAt(true, s, r).adjusted(-2, -2, 2, 2);
            p.drawImage(QRect(x * z, (108 + 2 * kGap) * z, src.width() * z, src.height() * z), shot, src);
            // The small cards keep the big cards' spacing, so the two rows line up.
            x += 84 + kGap;
        }
        p.end();
        if (!zoom.save(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
