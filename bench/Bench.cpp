// brinebook-bench: the word search, list fills and start-up over the benchmark
// cookbook (BRINEBOOK_BENCH_ROOT, written by brinebook-benchcorpus), beside
// the same searches in SQLite FTS5. After the Google Benchmark output it
// prints a table of the minimum times and their ratios to FTS5.
//
// brinebook-bench --memory: runs each search once in a fresh process and
// prints how far the resident memory grew during the searches.
// brinebook-bench --fresh ROLE: the first search of a fresh process (ROLE as
// in "Data/bench-queries.txt"), or with ROLE "ALL RECIPES" the first page of
// all recipes in a fresh main window: prints its time and the time to its
// first page.
// brinebook-bench --startup main|empty: prints the milliseconds from the
// process's start to the first paint of the main window on the cookbook, or
// of an empty Qt window.
#include "bench/BenchHost.h"
#include "bench/Corpus.h"
#include "bench/Fts5.h"

#include "editor/Search.h"
#include "main_window/MainWindow.h"
#include "store/QStrings.h"
#include "store/WordIndex.h"
#include "store/VirtualList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace bb;
using namespace bb::bench;
using Clock = std::chrono::steady_clock;

namespace {

// The cookbook folder from BRINEBOOK_BENCH_ROOT, and the queries of Data/bench-queries.txt keyed
// by role; main fills both before any case or mode runs.
std::string root;
std::map<std::string, std::string> queries;
std::unique_ptr<BenchHost> host;
std::unique_ptr<Fts5> fts;

// Host() and Fts() build their object on first use and share it with every later case, so opening
// the record files or the FTS5 database happens once and falls outside every timed loop.
BenchHost& Host()
{
    if (!host)
        host = std::make_unique<BenchHost>(root);
    return *host;
}

Fts5& Fts()
{
    if (!fts)
        fts = std::make_unique<Fts5>(root + "/fts5.db");
    return *fts;
}

// Milliseconds since t on the steady clock, as a fraction.
double MsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The numbers of a category as the categories file holds them.
std::string CategoryNumbers(const std::string& name)
{
    // Reads the whole categories file on each call; every case that calls this does so once,
    // before its timed loop.
    std::ifstream in(root + "/Data/Categories.ctg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const CategoryEntry& e : ParseCategories(bytes, "Categories.ctg"))
        if (e.Name == name)
            return e.Value;
    // A category not in the file gives a single space, the same value tag2 holds when no category
    // is chosen.
    return " ";
}

// ---- the word search ----

void Lookup(benchmark::State& state, std::string word)
{
    BenchHost& h = Host();
    std::size_t length = 0;
    for (auto _ : state) {
        // Each iteration passes a fresh copy, so nothing the call does to its argument can change
        // the next iteration's input.
        std::string w = word;
        // The timed loop keeps only the size of the raw result; DoNotOptimize keeps the call from
        // being optimised away.
        length = Search::GetWordNums(h.store.strSearchQDBFileName, h.store.strSearchINDFileName, w).size();
        benchmark::DoNotOptimize(length);
    }
    // The hit count comes from one more call after the loop, outside the timing, whose result
    // ParseNumberLine turns into a list of numbers.
    state.counters["hits"] = double(ParseNumberLine(
        [&] {
            std::string w = word;
            return Search::GetWordNums(h.store.strSearchQDBFileName, h.store.strSearchINDFileName, w);
        }()).size());
}

void FindRecipes(benchmark::State& state, std::string words, std::string category)
{
    BenchHost& h = Host();
    // The category's numbers are read once, here; an empty category means a search over the whole
    // cookbook.
    const std::string shown = category.empty() ? std::string() : CategoryNumbers(category);
    double first = 0;
    for (auto _ : state) {
        if (!category.empty()) {
            // Untimed: the second list is loaded with the category's numbers and tag2 is set to
            // them, so the search, told by its third argument to stay in the category, starts each
            // iteration from the same list.
            state.PauseTiming();
            h.list.StringToNums(shown);
            h.tag2 = shown;
            state.ResumeTiming();
        }
        std::string w = words;
        // Arm clears the first-page stamp before the clock starts, so FirstPageMs gives the time
        // from t to the host's first DrawFirstPage, or -1 if the search drew no page.
        h.Arm();
        const auto t = Clock::now();
        Search::FindRecipes(h, w, !category.empty());
        first = h.FirstPageMs(t);
    }
    // The counters come from the last iteration: the row count of the list and its first-page
    // time.
    state.counters["hits"] = h.list.Count();
    state.counters["first_ms"] = first;
    // Puts tag2 back to its default, so a later case on the shared host does not search inside
    // this category.
    h.tag2 = " ";
}

void Fts5Search(benchmark::State& state, std::string words, std::string category)
{
    int64_t n = 0;
    for (auto _ : state) {
        // Each iteration asks the FTS5 database for the hit count of these words with this
        // category; only the count is kept.
        n = Fts().Count(words, category);
        benchmark::DoNotOptimize(n);
    }
    state.counters["hits"] = double(n);
}

// The hits with their titles, as a list of them would show.
void Fts5WithTitles(benchmark::State& state, std::string words, std::string category)
{
    int64_t n = 0;
    for (auto _ : state) {
        n = Fts().CountWithTitles(words, category);
        benchmark::DoNotOptimize(n);
    }
    state.counters["hits"] = double(n);
}

// ---- list fills ----

void OpenCategory(benchmark::State& state, std::string category)
{
    BenchHost& h = Host();
    // The numbers are read once, so the loop times only the fill of the list and its first page.
    const std::string numbers = CategoryNumbers(category);
    double first = 0;
    for (auto _ : state) {
        h.Arm();
        const auto t = Clock::now();
        // Timed: the list takes the numbers as the categories file holds them; first stays -1 if
        // no page was drawn.
        h.list.StringToNums(numbers);
        first = h.FirstPageMs(t);
    }
    state.counters["hits"] = h.list.Count();
    state.counters["first_ms"] = first;
}

// ---- the main window ----

class PaintWatch : public QObject {
public:
    // Set by the first paint event of the watched widget. Returning false lets every event, paints
    // included, go on to the widget.
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void WaitForPaint(QWidget& w, PaintWatch& watch)
{
    // Pumps the event loop in slices of at most 5 ms until a paint is seen or 10 seconds pass. A
    // window that never paints just ends the wait; StartupRun then reads watch.painted.
    const auto t = Clock::now();
    while (!watch.painted && MsSince(t) < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)w;
}

// MainWindow::Services takes their addresses, so they live at file scope and outlast every window
// made here; messages go to stderr, and yes-no questions are answered No.
QuietMessages windowMessages;
NoWait windowWait;

std::unique_ptr<MainWindow> StartWindow()
{
    MainWindow::Services services;
    services.messages = &windowMessages;
    services.wait = &windowWait;
    auto w = std::make_unique<MainWindow>(services);
    // The window looks for its Data/ folder under this directory.
    w->CurrentDirectory = root + "/";
    // A failed Form_Load only prints a warning; the window is returned and measured anyway.
    if (!w->Form_Load())
        std::fprintf(stderr, "bench: the main window did not start\n");
    return w;
}

void Startup(benchmark::State& state)
{
    // Manual time: each iteration reports its own time in seconds, from before the window is built
    // to its first paint.
    for (auto _ : state) {
        const auto t = Clock::now();
        std::unique_ptr<MainWindow> w = StartWindow();
        PaintWatch watch;
        w->installEventFilter(&watch);
        w->show();
        WaitForPaint(*w, watch);
        state.SetIterationTime(MsSince(t) / 1000.0);
        // Destroying the window and running the events it leaves behind stay out of the timing.
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void EmptyWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t = Clock::now();
        // The same size as StartupRun's empty window, so both empty-window figures draw the same
        // area.
        auto w = std::make_unique<QWidget>();
        w->resize(592, 566);
        PaintWatch watch;
        w->installEventFilter(&watch);
        w->show();
        WaitForPaint(*w, watch);
        state.SetIterationTime(MsSince(t) / 1000.0);
        w.reset();
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<MainWindow> window;

// Runs the window's events for a while, so that what it does in idle time
// after start-up is done before it is measured.
void Settle(int ms)
{
    const auto t = Clock::now();
    while (MsSince(t) < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

MainWindow& Window()
{
    // The first case that needs the window pays for its start, its showing and five seconds of
    // settling; later cases reuse the window as it stands.
    if (!window) {
        window = StartWindow();
        window->show();
        Settle(5000);
    }
    return *window;
}

void WindowCategory(benchmark::State& state, std::string name)
{
    MainWindow& w = Window();
    for (auto _ : state) {
        // Untimed switch to another category, so each timed click changes the category instead of
        // clicking the one already on show.
        std::string other = "MY FAVORITES";
        state.PauseTiming();
        w.SimulateCategoryClick(other);
        state.ResumeTiming();
        std::string cat = name;
        w.SimulateCategoryClick(cat);
    }
    // Read only when VList[2] exists; the count comes from the last click.
    state.counters["hits"] = w.VList[2] ? w.VList[2]->Count() : 0;
}

void AllRecipesLastPage(benchmark::State& state)
{
    MainWindow& w = Window();
    std::string all = "ALL RECIPES";
    // ALL RECIPES is chosen once, outside the loop.
    w.SimulateCategoryClick(all);
    for (auto _ : state) {
        std::string mode = "same";
        // Timed: the page that starts at the last row. The call takes mode and first by reference,
        // so both are set again before the untimed return to row 1.
        int32_t first = w.VList[2]->Count();
        w.ShowRecipesIn_lvwX2(mode, first, 0, true);
        state.PauseTiming();
        mode = "same";
        first = 1;
        w.ShowRecipesIn_lvwX2(mode, first, 0, true);
        state.ResumeTiming();
    }
}

// The first page of all recipes, drawn after another category was on show.
void AllRecipesFirstPage(benchmark::State& state)
{
    MainWindow& w = Window();
    for (auto _ : state) {
        state.PauseTiming();
        std::string other = "MY FAVORITES";
        w.SimulateCategoryClick(other);
        state.ResumeTiming();
        // Mode "*" from row 1: the same call that FreshRun times in a fresh window.
        std::string mode = "*";
        int32_t first = 1;
        w.ShowRecipesIn_lvwX2(mode, first, 0, true);
    }
    state.counters["hits"] = w.VList[2] ? w.VList[2]->Count() : 0;
}

void LongRecipe(benchmark::State& state, int number)
{
    MainWindow& w = Window();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: recipe 1 is shown first, so each timed call switches to the long recipe, whose
        // number main read from the queries file.
        int other = 1;
        w.ShowRecipe(other);
        state.ResumeTiming();
        int n = number;
        w.ShowRecipe(n);
    }
}

// ---- the table ----

struct Figure {
    // -1 marks a figure that no run reported; the table prints it as "-".
    double ms = -1;
    double hits = -1;
    double first = -1;
};
// The FTS5 twins of a case: the count alone, and the hits with their titles.
const char* const kFts5 = "fts5/";
const char* const kFts5Titles = "fts5 titles/";
// Figures keyed by benchmark name, filled by TableReporter and read by PrintTable. An FTS5 twin's
// name is its case's name with kFts5 or kFts5Titles in front: "fts5/search/rare" for
// "search/rare".
std::map<std::string, Figure> figures;

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // Only single runs count; aggregate rows and failed runs are skipped.
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            // Adjusted real time, converted to milliseconds from the run's unit; any other unit,
            // which leaves seconds, is multiplied by 1000. For example, 850 µs × 1e-3 = 0.85 ms.
            const double ms = r.GetAdjustedRealTime() *
                              (r.time_unit == benchmark::kMillisecond   ? 1.0
                               : r.time_unit == benchmark::kMicrosecond ? 1e-3
                               : r.time_unit == benchmark::kNanosecond  ? 1e-6
                                                                        : 1e3);
            Figure& f = figures[r.run_name.function_name];
            // With repetitions, the table keeps the smallest time of a case.
            if (f.ms < 0 || ms < f.ms)
                f.ms = ms;
            if (auto it = r.counters.find("hits"); it != r.counters.end())
                f.hits = it->second;
            // first_ms keeps the smallest value that is not negative; -1 (no page drawn) is taken
            // only while no value is stored yet.
            if (auto it = r.counters.find("first_ms"); it != r.counters.end())
                if (f.first < 0 || (it->second >= 0 && it->second < f.first))
                    f.first = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Ms(double ms)
{
    char b[32];
    if (ms < 0)
        return "-";
    // Three decimals below 1 ms, two below 100 ms and none above: 0.0423 gives "0.042 ms", 12.5
    // gives "12.50 ms" and 250.4 gives "250 ms".
    std::snprintf(b, sizeof b, ms < 1 ? "%.3f ms" : ms < 100 ? "%.2f ms" : "%.0f ms", ms);
    return b;
}

std::string Ratio(double a, double b)
{
    char r[32];
    // How many times a is of b: 3.0 and 1.5 give "2.00x".
    std::snprintf(r, sizeof r, "%.2fx", a / b);
    return r;
}

void PrintTable()
{
    std::printf("\n| case | hits | Brinebook | first page | FTS5 | ratio | FTS5 with titles | ratio | FTS5 hits |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    double worst = 0;
    std::string worstCase;
    bool hitsDiffer = false;
    // std::map keeps the rows sorted by name; FTS5 entries get no row of their own and only fill
    // the columns of the case they twin.
    for (const auto& [name, f] : figures) {
        if (name.rfind(kFts5, 0) == 0 || name.rfind(kFts5Titles, 0) == 0)
            continue;
        const auto twin = figures.find(kFts5 + name);
        const auto titled = figures.find(kFts5Titles + name);
        std::string ftsMs = "-", ftsHits = "-", ratio = "-", titledMs = "-", titledRatio = "-";
        if (twin != figures.end()) {
            ftsMs = Ms(twin->second.ms);
            char b[32];
            std::snprintf(b, sizeof b, "%.0f", twin->second.hits);
            ftsHits = b;
            ratio = Ratio(f.ms, twin->second.ms);
        }
        if (titled != figures.end()) {
            titledMs = Ms(titled->second.ms);
            titledRatio = Ratio(f.ms, titled->second.ms);
            // worst is the largest ratio to FTS5 with titles, which only search cases have as
            // twins.
            if (f.ms / titled->second.ms > worst) {
                worst = f.ms / titled->second.ms;
                worstCase = name;
            }
            // Hit counts are compared only for search cases, and only when both FTS5 twins exist.
            if (twin != figures.end() && name.rfind("search", 0) == 0 && twin->second.hits != f.hits)
                hitsDiffer = true;
        }
        char hits[32] = "-";
        if (f.hits >= 0)
            std::snprintf(hits, sizeof hits, "%.0f", f.hits);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", name.c_str(), hits, Ms(f.ms).c_str(),
                    Ms(f.first).c_str(), ftsMs.c_str(), ratio.c_str(), titledMs.c_str(), titledRatio.c_str(),
                    ftsHits.c_str());
    }
    // The summary appears only if some case had a titled twin.
    if (!worstCase.empty())
        std::printf("\nword searches: the slowest against FTS5 with titles is %s, %.2fx (goal 1.0x)%s\n",
                    worstCase.c_str(), worst, hitsDiffer ? "; SOME HIT COUNTS DIFFER FROM FTS5" : "; every hit count equals FTS5's");
    // Looked up by the names main registers, so these lines appear only when those cases ran.
    const auto all = figures.find("window/ALL RECIPES first page");
    if (all != figures.end())
        std::printf("ALL RECIPES: first page %s (goal 16 ms)\n", Ms(all->second.ms).c_str());
    const auto a = figures.find("window/startup");
    const auto b = figures.find("window/empty Qt window");
    if (a != figures.end() && b != figures.end())
        std::printf("\nstart-up to the first painted window: %s, an empty Qt window %s: %.2fx\n",
                    Ms(a->second.ms).c_str(), Ms(b->second.ms).c_str(), a->second.ms / b->second.ms);
}

long MaxRssKb()
{
    // ru_maxrss is the peak resident size of the process so far, in kilobytes on Linux.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long CurrentRssKb()
{
    // The second field of /proc/self/statm is the resident size in pages: with 4096-byte pages,
    // 1000 pages give 4000 KB.
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int MemoryRun()
{
    // The host is built before the first reading, so opening the store counts in `before` and not
    // in the growth during the searches.
    BenchHost& h = Host();
    const long before = CurrentRssKb();
    const long peakBefore = MaxRssKb();
    // In a fresh process the first search also reads the word index and the
    // user's recipes for the first time: its time is printed apart.
    for (const char* role : {"rare", "common", "rare+common", "three words", "two common"}) {
        std::string w = queries[role];
        h.Arm();
        const auto t = Clock::now();
        Search::FindRecipes(h, w, false);
        std::printf("fresh process: search/%s %.1f ms, first page %.1f ms\n", role, MsSince(t),
                    h.FirstPageMs(t));
    }
    const long peak = MaxRssKb();
    std::error_code ec;
    // The two word-index files, in MB, set the goal: the growth should stay within their size plus
    // 64 MB.
    const double index = double(std::filesystem::file_size(h.store.strSearchQDBFileName, ec) +
                                std::filesystem::file_size(h.store.strSearchINDFileName, ec)) /
                         1048576.0;
    // The growth is the higher of the two peaks minus the resident size taken before the searches.
    std::printf("peak memory of the searches: %.1f MB above the %.1f MB before them "
                "(process peak %.1f MB); word-index files %.1f MB, goal at most %.1f MB\n",
                double(std::max(peak, peakBefore) - before) / 1024.0, double(before) / 1024.0,
                double(peak) / 1024.0, index, index + 64);
    return 0;
}

// The first search of a fresh process, or the first page of all recipes in
// a fresh main window right after its first paint.
int FreshRun(const std::string& role)
{
    // Times one ShowRecipesIn_lvwX2 from row 1, right after the first paint of a fresh window.
    if (role == "ALL RECIPES") {
        std::unique_ptr<MainWindow> w = StartWindow();
        PaintWatch watch;
        w->installEventFilter(&watch);
        w->show();
        WaitForPaint(*w, watch);
        std::string mode = "*";
        int32_t first = 1;
        const auto t = Clock::now();
        w->ShowRecipesIn_lvwX2(mode, first, 0, true);
        const double ms = MsSince(t);
        // The last printed line holds the milliseconds alone.
        std::printf("fresh process: ALL RECIPES first page %.1f ms\n%.3f\n", ms, ms);
        return 0;
    }
    const auto q = queries.find(role);
    // An unknown role exits with status 2, the same status main gives when the cookbook is
    // missing.
    if (q == queries.end())
        return 2;
    BenchHost& h = Host();
    std::string w = q->second;
    h.Arm();
    const auto t = Clock::now();
    Search::FindRecipes(h, w, false);
    const double all = MsSince(t);
    std::printf("fresh process: search/%s %.1f ms, first page %.1f ms\n%.3f\n", role.c_str(), all,
                h.FirstPageMs(t), h.FirstPageMs(t));
    return 0;
}

} // namespace

// Start-up of a fresh process to the first paint of its window: the main
// window on the cookbook ("main") or an empty Qt window ("empty").
int StartupRun(const std::string& what, Clock::time_point started)
{
    std::unique_ptr<QWidget> w;
    // A MainWindow is a QWidget, so both cases share one pointer type.
    if (what == "main") {
        w = StartWindow();
    } else {
        w = std::make_unique<QWidget>();
        w->resize(592, 566);
    }
    PaintWatch watch;
    w->installEventFilter(&watch);
    w->show();
    WaitForPaint(*w, watch);
    // Measured from main's first line, so creating QApplication and building the window both
    // count.
    std::printf("%.3f\n", MsSince(started));
    // Exit status 1 when no paint came within WaitForPaint's 10 seconds.
    return watch.painted ? 0 : 1;
}

int main(int argc, char** argv)
{
    // Taken before anything else, for StartupRun.
    const Clock::time_point started = Clock::now();
    // When no platform is chosen, Qt draws offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* r = std::getenv("BRINEBOOK_BENCH_ROOT");
    // Every mode needs the cookbook; its queries file shows that brinebook-benchcorpus wrote it.
    if (!r || !std::filesystem::exists(std::string(r) + "/Data/bench-queries.txt")) {
        std::fprintf(stderr, "brinebook-bench: set BRINEBOOK_BENCH_ROOT to a folder written by "
                             "brinebook-benchcorpus\n");
        return 2;
    }
    root = r;
    for (const Query& q : ReadQueries(root))
        queries[q.role] = q.words;
    // The first of --memory, --startup or --fresh that is found wins and runs alone, without
    // Google Benchmark. A flag that lacks its argument is passed over.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--memory")
            return MemoryRun();
        if (std::string(argv[i]) == "--startup" && i + 1 < argc)
            return StartupRun(argv[i + 1], started);
        if (std::string(argv[i]) == "--fresh" && i + 1 < argc)
            return FreshRun(argv[i + 1]);
    }

    // A role missing from the queries file reads as an empty string through operator[]; a
    // non-empty category turns a search case into a search inside that category.
    const std::string category = queries["category"];
    // Word lookups get only a plain FTS5 twin, so they show a ratio but never count towards the
    // worst case.
    for (const char* role : {"first", "middle", "last", "missing-before", "missing-between",
                             "missing-after", "rare", "common"}) {
        benchmark::RegisterBenchmark((std::string("lookup/") + role).c_str(), Lookup, queries[role]);
        benchmark::RegisterBenchmark((std::string("fts5/lookup/") + role).c_str(), Fts5Search,
                                     queries[role], std::string());
    }
    // Each multi-word search runs in four FTS5 variants: the count alone and the count with
    // titles, each over all recipes and within the category.
    for (const char* role : {"rare", "common", "rare+common", "three words", "two common"}) {
        benchmark::RegisterBenchmark((std::string("search/") + role).c_str(), FindRecipes,
                                     queries[role], std::string());
        benchmark::RegisterBenchmark((std::string("fts5/search/") + role).c_str(), Fts5Search,
                                     queries[role], std::string());
        benchmark::RegisterBenchmark((std::string("fts5 titles/search/") + role).c_str(), Fts5WithTitles,
                                     queries[role], std::string());
        benchmark::RegisterBenchmark((std::string("search in category/") + role).c_str(), FindRecipes,
                                     queries[role], category);
        benchmark::RegisterBenchmark((std::string("fts5/search in category/") + role).c_str(),
                                     Fts5Search, queries[role], category);
        benchmark::RegisterBenchmark((std::string("fts5 titles/search in category/") + role).c_str(),
                                     Fts5WithTitles, queries[role], category);
    }
    benchmark::RegisterBenchmark("list/open category", OpenCategory, category);
    benchmark::RegisterBenchmark("window/startup", Startup)->UseManualTime();
    benchmark::RegisterBenchmark("window/empty Qt window", EmptyWindow)->UseManualTime();
    benchmark::RegisterBenchmark("window/open category", WindowCategory, category);
    benchmark::RegisterBenchmark("window/ALL RECIPES", WindowCategory, std::string("ALL RECIPES"));
    benchmark::RegisterBenchmark("window/ALL RECIPES first page", AllRecipesFirstPage);
    benchmark::RegisterBenchmark("window/ALL RECIPES last page", AllRecipesLastPage);
    // The longest recipe's number, as the corpus wrote it; atoi gives 0 if the role is missing.
    benchmark::RegisterBenchmark("window/long recipe", LongRecipe, std::atoi(queries["long recipe"].c_str()));

    // Initialize runs after registration and after the own flags were checked; it takes the Google
    // Benchmark flags, such as filters.
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Qt widgets must be destroyed before the QApplication, so the shared window goes here while
    // app still lives; the host goes too, before the table is printed.
    window.reset();
    host.reset();
    PrintTable();
    return 0;
}
