#include "cards/CardDraw.h"
#include "cards/ProgramValues.h"
#include "cards/TMAPaintBox.h"
#include "platform/Form.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// Repainting a whole table of 52 big face-up cards: composed from the sheets at every paint, as the
// drawers do, against the floor of one block copy per card from a picture composed beforehand.

namespace {

constexpr int kClientW = 630, kClientH = 470, kPitchX = 42, kPitchY = 110;

class Table : public Form {
public:
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = QColor(0, 112, 64);
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

struct Fixture {
    Table* table = Form::Create<Table>();
    std::vector<TMAPaintBox*> cards;
    std::vector<Image*> composed;

    Fixture()
    {
        table->SetClientSize(kClientW, kClientH);
        for (const char* name : {"BigPict", "MiniPict"}) {
            auto* sheet = new Image(table);
            sheet->SetPicture(QImage(QString(":/pictures/") + name + ".png"));
            (name[0] == 'B' ? Sheets.BigPict : Sheets.MiniPict) = sheet;
        }
        // Overlapping rows as a tableau lies, one suit per row.
        for (int i = 0; i < 52; ++i) {
            auto* card = new TMAPaintBox(table);
            card->SetParent(table);
            card->SetBounds(10 + (i % 13) * kPitchX, 10 + (i / 13) * kPitchY, 84, 108);
            card->Suit = i / 13;
            card->Rank = i % 13 + 1;
            card->FaceUp = 1;
            card->OnPaint = [](GraphicControl* c) { DrawBigCard(static_cast<TMAPaintBox*>(c)); };
            cards.push_back(card);
        }
        // Each face once, on its own picture, for the floor.
        for (TMAPaintBox* card : cards) {
            auto* picture = new Image(table);
            picture->SetPicture(NewPicture(84, 108));
            Canvas& c = picture->PictureCanvas();
            c.RoundRect(0, 0, 84, 108, 10, 10);
            FaceDrawers[card->Rank](c, card->Suit);
            composed.push_back(picture);
        }
    }
    ~Fixture()
    {
        Sheets.BigPict = Sheets.MiniPict = nullptr;
        delete table;
    }

    void UseComposedFaces()
    {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Image* picture = composed[i];
            cards[i]->OnPaint = [picture](GraphicControl* c) {
                c->ControlCanvas().CopyRect({0, 0, 84, 108}, picture->PictureCanvas(), {0, 0, 84, 108});
            };
        }
    }

    // The same pictures drawn through the painter instead of the block copy, for comparison.
    void UseComposedFacesDrawn()
    {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Image* picture = composed[i];
            cards[i]->OnPaint = [picture](GraphicControl* c) { c->ControlCanvas().Draw(0, 0, picture->Picture()); };
        }
    }

    void Repaint()
    {
        table->Invalidate();
        table->FlushPaint();
    }
};

void BM_TableOf52ComposedAtPaint(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.table->BackingPicture().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_TableOf52ComposedAtPaint)->Unit(benchmark::kMicrosecond);

void BM_TableOf52SingleBlits(benchmark::State& state)
{
    Fixture f;
    f.UseComposedFaces();
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.table->BackingPicture().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_TableOf52SingleBlits)->Unit(benchmark::kMicrosecond);

void BM_TableOf52SinglePainterDraws(benchmark::State& state)
{
    Fixture f;
    f.UseComposedFacesDrawn();
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.table->BackingPicture().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_TableOf52SinglePainterDraws)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
