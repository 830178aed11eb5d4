// musicgen: writes the program's tunes (standard MIDI files) from their scores and synthesizes its
// sound effects (WAV files).
//
//   musicgen OUTDIR SCORE...      each NAME.score becomes OUTDIR/NAME.mid
//   musicgen --effects OUTDIR     Click.wav, knock.wav and pass.wav
//   musicgen --info SCORE...      prints each tune's length
#include "Effects.h"
#include "Score.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // An empty file gives an empty string, which still goes to ParseScore.
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open leaves the stream in its fail state and turns the write into a no-op, so this
    // test reports a missing output directory too.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::cerr << "usage: musicgen OUTDIR SCORE... | musicgen --effects OUTDIR | musicgen --info SCORE...\n";
        return 2;
    }
    try {
        if (args[0] == "--effects") {
            for (const auto& name : musicgen::EffectNames())
                WriteBytes(std::filesystem::path(args[1]) / name,
                           musicgen::WriteWave(musicgen::SynthesizeEffect(name), musicgen::kEffectRate));
            return 0;
        }
        // Without --info the first argument is the output directory, so the scores start at index
        // 1 in both modes.
        const bool info = args[0] == "--info";
        for (size_t i = 1; i < args.size(); ++i) {
            const std::filesystem::path score(args[i]);
            musicgen::Tune tune;
            try {
                tune = musicgen::ParseScore(ReadText(score));
            } catch (const musicgen::ScoreError& e) {
                // Adds the score's path, which a ScoreError lacks. ReadText's error already names
                // the file and, being a plain runtime_error, passes this handler by.
                throw std::runtime_error(score.string() + ": " + e.what());
            }
            // The first track holds tempo and meter, so four tracks print as 3 parts. Only the
            // stem names the output: a/march.score and b/march.score both become march.mid, and
            // the later one replaces the earlier.
            if (info)
                std::cout << score.stem().string() << "\t" << tune.seconds << " s\t" << tune.tracks.size() - 1
                          << " parts\n";
            else
                WriteBytes(std::filesystem::path(args[0]) / (score.stem().string() + ".mid"),
                           musicgen::WriteMidi(tune));
        }
    } catch (const std::exception& e) {
        // The first failure ends the run; files written for earlier scores stay.
        std::cerr << "musicgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
