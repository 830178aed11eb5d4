// Runs a fuzz target without libFuzzer: every file of the corpus as it stands, then a number of
// seeded mutants of them (bits flipped, bytes set to edge values, ranges cut, copied or inserted).
//   replay_<target> [--mutations N] [--seed S] FILE_OR_FOLDER...
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// Loads the inputs into memory, then feeds them one after another to the target linked in, all
// within this one process. Mutants are drawn from the loaded inputs with a single seeded
// generator, so a run repeats only with the same seed and the same inputs in the same order. The
// targets stop the process with a trap when a check fails, so reaching the closing printout means
// that no check failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
using Bytes = std::vector<std::uint8_t>;

void Run(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

// Works on its own copy, so the corpus entry stays as it was. One to eight steps follow, each
// applied to the result of the one before.
Bytes Mutant(Bytes b, std::mt19937& rng)
{
    const auto pick = [&rng](std::size_t n) { return n ? std::size_t(rng() % n) : 0; };
    static constexpr std::uint8_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '\n', '=', '[', ']', '0', 'x'};
    for (int steps = 1 + int(rng() % 8); steps > 0; --steps) {
        switch (rng() % 6) {
        case 0:
            if (!b.empty()) b[pick(b.size())] ^= std::uint8_t(1u << (rng() % 8));
            break;
        case 1:
            if (!b.empty()) b[pick(b.size())] = kEdges[pick(std::size(kEdges))];
            break;
        // The new length is 0 to the present size, so this cuts the tail or changes nothing. It
        // can leave an empty input, which is why the steps that index into b test for that first.
        case 2: b.resize(pick(b.size() + 1)); break;
        case 3: {
            const std::size_t at = pick(b.size() + 1), n = 1 + pick(16);
            Bytes noise(n);
            for (auto& x : noise) x = std::uint8_t(rng());
            b.insert(b.begin() + std::ptrdiff_t(at), noise.begin(), noise.end());
            break;
        }
        case 4:
            if (!b.empty()) {
                // With 10 bytes and from at 7, n is 1 to 3, so the range ends at 10 at the latest
                // and erase stays inside the vector.
                const std::size_t from = pick(b.size()), n = 1 + pick(b.size() - from);
                b.erase(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
            }
            break;
        case 5:
            if (!b.empty()) {
                const std::size_t from = pick(b.size()), n = 1 + pick(std::min<std::size_t>(b.size() - from, 64));
                // Copied out first because a vector may not insert a range of its own elements.
                const Bytes copy(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
                b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), copy.begin(), copy.end());
            }
            break;
        }
    }
    return b;
}

void Collect(const QString& path, std::vector<Bytes>& corpus)
{
    const auto add = [&corpus](const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray data = f.readAll();
        corpus.emplace_back(data.begin(), data.end());
    };
    if (!QFileInfo(path).isDir()) return add(path);
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) add(it.next());
}
} // namespace

int main(int argc, char** argv)
{
    long mutations = 0;
    unsigned seed = 1;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc)
            mutations = std::stol(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = unsigned(std::stoul(argv[++i]));
        else
            Collect(QString::fromLocal8Bit(argv[i]), corpus);
    }
    // The draw of a mutant's source takes the generator modulo the corpus size, so an empty corpus
    // must not get that far.
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus files\n");
        return 2;
    }
    for (const Bytes& input : corpus) Run(input);
    std::mt19937 rng(seed);
    for (long n = 0; n < mutations; ++n) Run(Mutant(corpus[rng() % corpus.size()], rng));
    std::printf("%zu corpus files and %ld mutants ran\n", corpus.size(), mutations);
    return 0;
}
