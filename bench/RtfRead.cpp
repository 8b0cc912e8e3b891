// brinebook-bench-rtf: the time the RTF reader takes per megabyte, for one
// recipe body repeated to 1, 4, 16 and 64 MB and for the same sizes of empty
// paragraphs. Reading should grow in step with the input: the time per MB
// should stay about the same from one size to the next. After the Google
// Benchmark output it prints a table of the minimum processor seconds per MB
// (steadier than the wall clock on a busy machine).
//
//   brinebook-bench-rtf [benchmark options...]
#include "platform/rtf/Rtf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr size_t kMB = size_t(1) << 20;

const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Sans Serif;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red166\\green121\\blue4;}\r\n"
    "\\viewkind4\\uc1\\pard\\f1\\fs30\\cf1\\b\\i0\\ul\\strike0 Baked Cod with Lemon Parsley Crumbs\\par\r\n"
    "\\cf0\\b0\\ulnone\\par\r\n";

// One recipe's paragraphs as the store holds them: runs of italic and bold,
// accented letters as \'hh, a character outside code page 1252 as \uN,
// empty paragraphs between the parts.
const char* const kRecipe =
    "COOKING TIME:  25 Minutes\\par\r\n"
    "\\par\r\n"
    "\\i 4 cod fillets, about 6 ounces each\\par\r\n"
    "1 cup fresh bread crumbs\\par\r\n"
    "3 tablespoons butter, melted\\par\r\n"
    "2 tablespoons chopped fresh parsley\\par\r\n"
    "Grated zest and juice of 1 lemon\\par\r\n"
    "\\par\r\n"
    "\\i0 Heat the oven to 425 degrees F. Butter a shallow baking dish large enough to hold the "
    "fillets in one layer. Pat the cod dry, lay it in the dish and season both sides with salt and "
    "pepper. Sprinkle with \\b half\\b0  of the lemon juice.\\par\r\n"
    "\\par\r\n"
    "\\pard\\li720\\fi-360 In a small bowl toss the bread crumbs with the melted butter, parsley, "
    "garlic, lemon zest and a pinch of salt: a saut\\'e9 of crumbs \\u8722? nothing more.\\par\r\n"
    "\\pard\\par\r\n"
    "\\qc Bake for 12 to 15 minutes, until the crumbs are golden.\\par\r\n"
    "\\ql\\par\r\n"
    "SERVINGS PER RECIPE:  4\\par\r\n";

std::string Repeated(const std::string& unit, size_t size)
{
    std::string out = kHeader;
    out.reserve(size + unit.size() + 2);
    while (out.size() + unit.size() + 1 <= size)
        out += unit;
    out += "}";
    return out;
}

// The minimum seconds per MB of each case and size.
std::map<std::pair<std::string, int>, double> perMB;

void Read(benchmark::State& state, std::string unit)
{
    const size_t megabytes = size_t(state.range(0));
    const std::string bytes = Repeated(unit, megabytes * kMB);
    for (auto _ : state) {
        auto doc = std::make_unique<QTextDocument>();
        bb::ReadRtf(bytes, *doc);
        benchmark::DoNotOptimize(doc->characterCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["s_per_MB"] = benchmark::Counter(double(bytes.size()) / double(kMB),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const auto it = r.counters.find("s_per_MB");
            if (it == r.counters.end())
                continue;
            const std::string name = r.run_name.function_name;
            const auto key = std::make_pair(name, std::atoi(r.run_name.args.c_str()));
            const auto seen = perMB.find(key);
            if (seen == perMB.end() || it->second.value < seen->second)
                perMB[key] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::pair<const char*, std::string> cases[] = {
        {"rtf/read recipe body", kRecipe},
        {"rtf/read empty paragraphs", "\\par\r\n"},
    };
    for (const auto& [name, unit] : cases)
        benchmark::RegisterBenchmark(name, Read, unit)
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->Arg(64)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n| case | MB | seconds per MB |\n|---|---|---|\n");
    for (const auto& [key, seconds] : perMB)
        std::printf("| %s | %d | %.3f |\n", key.first.c_str(), key.second, seconds);
    return 0;
}
