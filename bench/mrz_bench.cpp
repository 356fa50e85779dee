// The core's hot paths next to a floor: the leanest loop that computes the
// same four check digits of an all-ASCII set. After the run a summary gives
// every benchmark as a multiple of its floor, with heap allocations per call
// counted by the global operator new below.
#include "mrz/mrz.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include <unistd.h>

namespace {

std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

const mrz::MrzFields kFirst{"T220001293", "6408125", "2010315", "", "4"};
const mrz::MrzFields kSecond{"L01X00T471", "8308126", "3108011", "2108", "7"};
const mrz::MrzFields kHalfTyped{"T22000129", "64081", "", "", ""};
const mrz::GeneratorInputs kSecondInputs{"L01X00T47", "83", "08", "12", "31", "08", "01"};
const std::string kOverall = "L01X00T471830812631080112108";

// The floor knows what EvaluateMrz cannot assume: every byte is ASCII, no
// "<", every field has its full length.
constexpr std::array<std::uint8_t, 128> kValue = [] {
    std::array<std::uint8_t, 128> v{};
    for (int c = '0'; c <= '9'; ++c)
        v[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c)
        v[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    return v;
}();

// Weighted sum of the first n characters, the first of them at weight
// position phase: up to a weight-7 position one at a time, then three a step.
unsigned Weighted(const std::string& s, std::size_t n, unsigned phase) {
    static constexpr unsigned kWeight[3] = {7, 3, 1};
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    unsigned sum = 0;
    std::size_t i = 0;
    for (; i < n && phase != 0; ++i, phase = phase == 2 ? 0 : phase + 1)
        sum += kValue[p[i] & 0x7F] * kWeight[phase];
    for (; i + 3 <= n; i += 3)
        sum += 7 * kValue[p[i] & 0x7F] + 3 * kValue[p[i + 1] & 0x7F] + kValue[p[i + 2] & 0x7F];
    for (unsigned k = 0; i < n; ++i, ++k)
        sum += kValue[p[i] & 0x7F] * kWeight[k];
    return sum;
}

// Document number, birth date, expiry date and overall digit, packed. The
// overall sum starts with the document number's own at weight position 0.
unsigned FloorDigits(const mrz::MrzFields& f) {
    const unsigned anrSum = Weighted(f.tANr, 9, 0);
    const unsigned gd = Weighted(f.tGD, 6, 0) % 10;
    const unsigned bd = Weighted(f.tBD, 6, 0) % 10;
    // Ten, seven and seven characters shift the phase by 1, 2 and 2.
    const unsigned all =
        (anrSum + 7 * kValue[static_cast<unsigned char>(f.tANr[9]) & 0x7F] + Weighted(f.tGD, 7, 1) +
         Weighted(f.tBD, 7, 2) + Weighted(f.tVN, f.tVN.size(), 0)) %
        10;
    return anrSum % 10 | gd << 4 | bd << 8 | all << 12;
}

// Runs body once per iteration and reports the heap allocations it made.
template <typename Body> void Measure(benchmark::State& state, Body body) {
    const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        body();
    const auto allocations = gAllocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Floor(benchmark::State& state, const mrz::MrzFields* set) {
    Measure(state, [&] {
        benchmark::DoNotOptimize(set);
        unsigned digits = FloorDigits(*set);
        benchmark::DoNotOptimize(digits);
    });
}

void CalcPZ(benchmark::State& state) {
    const std::string* text = &kOverall;
    Measure(state, [&] {
        benchmark::DoNotOptimize(text);
        std::string digit = mrz::CalcPZ(*text);
        benchmark::DoNotOptimize(digit);
    });
}

void Evaluate(benchmark::State& state, const mrz::MrzFields* set) {
    Measure(state, [&] {
        benchmark::DoNotOptimize(set);
        mrz::MrzEvaluation result = mrz::EvaluateMrz(*set);
        benchmark::DoNotOptimize(result);
    });
}

void Compose(benchmark::State& state) {
    const mrz::GeneratorInputs* in = &kSecondInputs;
    Measure(state, [&] {
        benchmark::DoNotOptimize(in);
        mrz::MrzFields fields = mrz::ComposeMrz(*in);
        benchmark::DoNotOptimize(fields);
    });
}

// Each benchmark with the floor it is measured against.
const std::map<std::string, std::string> kFloorOf = {
    {"Floor/first", "Floor/first"},         {"Floor/second", "Floor/second"},
    {"CalcPZ/28", "Floor/second"},          {"EvaluateMrz/first", "Floor/first"},
    {"EvaluateMrz/second", "Floor/second"}, {"EvaluateMrz/incomplete", "Floor/second"},
    {"ComposeMrz/second", "Floor/second"},
};

// Keeps the figures of every run for the summary, and prints as usual.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, as the library's own reporter does by
    // default; its --benchmark_color flag does not reach a reporter of ours.
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    struct Figures {
        double ns;
        double allocations;
    };
    std::map<std::string, Figures> figures;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
                run.aggregate_name != "min")
                continue;
            const auto it = run.counters.find("allocs/call");
            figures[run.run_name.function_name] = {
                run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit),
                it != run.counters.end() ? it->second.value : 0.0};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        std::printf("\n%-24s %10s  %-14s %8s %12s\n", "benchmark", "cpu ns", "floor", "ratio",
                    "allocs/call");
        for (const auto& [name, floorName] : kFloorOf) {
            const auto it = figures.find(name);
            if (it == figures.end())
                continue;
            const auto floor = figures.find(floorName);
            const double ratio = floor != figures.end() ? it->second.ns / floor->second.ns : 0;
            std::printf("%-24s %10.1f  %-14s %8.2f %12.2f\n", name.c_str(), it->second.ns,
                        floorName.c_str(), ratio, it->second.allocations);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto repeat = [](benchmark::internal::Benchmark* b) {
        // Warm up first: the first benchmark of a run otherwise pays for the
        // processor ramping up, and the floors run first. Other work on a
        // shared machine only ever adds time, so the fastest of several short
        // repetitions is the steadiest figure.
        b->MinWarmUpTime(0.2)
            ->MinTime(0.1)
            ->Repetitions(10)
            ->ComputeStatistics(
                "min",
                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    };
    repeat(benchmark::RegisterBenchmark("Floor/first", Floor, &kFirst));
    repeat(benchmark::RegisterBenchmark("Floor/second", Floor, &kSecond));
    repeat(benchmark::RegisterBenchmark("CalcPZ/28", CalcPZ));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/first", Evaluate, &kFirst));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/second", Evaluate, &kSecond));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/incomplete", Evaluate, &kHalfTyped));
    repeat(benchmark::RegisterBenchmark("ComposeMrz/second", Compose));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintSummary();
    return 0;
}
