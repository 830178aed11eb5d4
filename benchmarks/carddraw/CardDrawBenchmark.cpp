#include "cards/CardDraw.h"
#include "cards/Pictures.h"
#include "cards/TMAPaintBox.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "platform/Form.h"
#include "platform/SettingsStore.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "tools/tableshots/TableShots.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// Repainting a whole table of 52 big face-up cards: composed from the sheets at every paint, as the
// drawers do, against the floor of one block copy per card from a picture composed beforehand; and
// the same table, and every game's dealt table, on screens of device pixel ratios 2 and 3 against
// ratio 1. The program runs with three offscreen screens side by side, of ratios 1, 2 and 3.

namespace {

QScreen* ScreenOfRatio(int ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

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

    explicit Fixture(int ratio = 1)
    {
        table->setScreen(ScreenOfRatio(ratio));
        table->SetClientSize(kClientW, kClientH);
        for (const char* name : {"BigPict", "MiniPict"}) {
            auto* sheet = new Image(table);
            SetProgramPicture(sheet, name, name[0] == 'B' ? QSize(242, 326) : QSize(178, 247));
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
            picture->SetPicture(NewPicture(84, 108, ratio));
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

// Argument: the device pixel ratio of the table's screen; at 2 the table has four times the pixels, at 3
// nine times.
void BM_TableOf52ComposedAtPaint(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    if (f.table->PixelRatio() != state.range(0)) state.SkipWithError("no screen of that ratio");
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.table->BackingPicture().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_TableOf52ComposedAtPaint)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The floor at each ratio: one block copy a card of a face composed beforehand.
void BM_TableOf52SingleBlits(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    if (f.table->PixelRatio() != state.range(0)) state.SkipWithError("no screen of that ratio");
    f.UseComposedFaces();
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.table->BackingPicture().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_TableOf52SingleBlits)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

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

// One frame of a game's table right after its deal: the whole client area recomposed. Arguments: the
// game's tag and the device pixel ratio of its screen.
void BM_GameFrame(benchmark::State& state)
{
    const int tag = int(state.range(0)), ratio = int(state.range(1));
    const std::unique_ptr<TMainForm> launcher(CreateLauncher());
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(tag, ScreenOfRatio(ratio));
    state.SetLabel(GameRow(GameTag(tag)).Name);
    if (game->PixelRatio() != ratio) state.SkipWithError("no screen of that ratio");
    for (auto _ : state) {
        game->Invalidate();
        game->FlushPaint();
        benchmark::DoNotOptimize(game->BackingPicture().constBits());
    }
    game->Close();
    launcher->IsMainForm = false;
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kGameCount - 1, 1), {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile config(dir.filePath("offscreen.json"));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"windowFrameMargins": false, "screens": [
            {"name": "Plain", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1},
            {"name": "Dense", "x": 1024, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 2},
            {"name": "Denser", "x": 2048, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 3}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    }
    qputenv("PIKOTTO_AUDIO", "null");
    qputenv("PIKOTTO_SEED", "1");
    QApplication app(argc, argv);
    SettingsKey::SetStoreFile(dir.filePath("Pikotto.conf"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
