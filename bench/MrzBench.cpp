// The core's hot paths next to two floors: the leanest loop that computes the
// same four check digits of a set of full-length fields of digits and
// letters, and that loop plus the copy of the five texts that EvaluateMrz
// returns. After the run a summary gives every benchmark as a multiple of its
// floors, with heap allocations per call counted by the replaced global
// operator new.
#include "mrz/Checksum.h"
#include "mrz/Mrz.h"
#include "tests/support/CountingNew.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const mrz::MrzFields kFirst{"T220001293", "6408125", "2010315", "", "4"};
const mrz::MrzFields kSecond{"L01X00T471", "8308126", "3108011", "2108", "7"};
const mrz::MrzFields kHalfTyped{"T22000129", "64081", "", "", ""};
// Ten umlauts: more bytes than a string keeps inline, so the copy the result
// owns allocates.
const mrz::MrzFields kUmlauts{
    "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84", "6408125",
    "2010315", "", "4"};
const mrz::GeneratorInputs kSecondInputs{"L01X00T47", "83", "08", "12", "31", "08", "01"};
const std::string kOverall = "L01X00T471830812631080112108";

// The floor knows what EvaluateMrz cannot assume: every byte is a digit or
// a letter, no "<", every field has its full length and the version field
// holds four characters or none. So every length is fixed at compile time and
// everything sits inline. With SSE2 each field is one 16-byte load: the
// characters' values worked out side by side, then multiplied by their
// weights and summed in pairs, the weights past a field's end being 0.
// Without it, a loop unrolled into table lookups and multiply-adds.
#if defined(__SSE2__)

template <std::size_t N, unsigned Phase, std::size_t From>
constexpr std::array<std::int16_t, 8> kWeights = [] {
    std::array<std::int16_t, 8> w{};
    for (std::size_t i = 0; i < 8; ++i)
        if (From + i < N)
            w[i] = static_cast<std::int16_t>(mrz::kCheckWeights[(From + i + Phase) % 3]);
    return w;
}();

// Eight lanes of 16 bits: the weights of characters From..From+7 of a field
// of N, the first at weight position Phase.
template <std::size_t N, unsigned Phase, std::size_t From = 0> inline __m128i Weights() {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kWeights<N, Phase, From>.data()));
}

// The sixteen bytes from text on, read at once where they cannot reach into
// the next page; the bytes past the field's N are weighted 0 later.
template <std::size_t N> [[gnu::always_inline]] inline __m128i Load(const char* text) {
    if ((reinterpret_cast<std::uintptr_t>(text) & 4095) <= 4096 - 16)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    alignas(16) char bytes[16] = {};
    std::memcpy(bytes, text, N);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Digits 0-9, letters of either case 10-35.
inline __m128i Values(__m128i c) {
    const __m128i digit = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_and_si128(c, _mm_set1_epi8(static_cast<char>(0xDF))),
                                        _mm_set1_epi8('A' - 10));
    const __m128i isLetter = _mm_cmpgt_epi8(c, _mm_set1_epi8('9'));
    return _mm_or_si128(_mm_and_si128(isLetter, letter), _mm_andnot_si128(isLetter, digit));
}

inline unsigned Sum(__m128i v) {
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<unsigned>(_mm_cvtsi128_si32(v));
}

// Document number, birth date, expiry date and overall digit, packed.
[[gnu::always_inline]] inline unsigned FloorDigits(const mrz::MrzFields& f) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i anr = Values(Load<10>(f.tANr.data()));
    const __m128i anrLow = _mm_unpacklo_epi8(anr, zero);
    const __m128i anrHigh = _mm_unpackhi_epi8(anr, zero);
    const __m128i gd = _mm_unpacklo_epi8(Values(Load<7>(f.tGD.data())), zero);
    const __m128i bd = _mm_unpacklo_epi8(Values(Load<7>(f.tBD.data())), zero);
    const unsigned anrDigit = Sum(_mm_add_epi32(_mm_madd_epi16(anrLow, Weights<9, 0>()),
                                                _mm_madd_epi16(anrHigh, Weights<9, 0, 8>()))) %
                              10;
    const unsigned gdDigit = Sum(_mm_madd_epi16(gd, Weights<6, 0>())) % 10;
    const unsigned bdDigit = Sum(_mm_madd_epi16(bd, Weights<6, 0>())) % 10;
    // Ten, seven and seven characters shift the weight position by 1, 2 and 2.
    __m128i all = _mm_add_epi32(_mm_madd_epi16(anrLow, Weights<10, 0>()),
                                _mm_madd_epi16(anrHigh, Weights<10, 0, 8>()));
    all = _mm_add_epi32(all, _mm_madd_epi16(gd, Weights<7, 1>()));
    all = _mm_add_epi32(all, _mm_madd_epi16(bd, Weights<7, 2>()));
    if (f.tVN.size() == 4) {
        const __m128i vn = _mm_unpacklo_epi8(Values(Load<4>(f.tVN.data())), zero);
        all = _mm_add_epi32(all, _mm_madd_epi16(vn, Weights<4, 0>()));
    }
    return anrDigit | gdDigit << 4 | bdDigit << 8 | Sum(all) % 10 << 12;
}

#else

template <std::size_t N, unsigned Phase>
[[gnu::always_inline]] inline unsigned Weighted(const char* text) {
    unsigned sum = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < N; ++i) {
        const unsigned value = mrz::CheckSum::kValue[static_cast<unsigned char>(text[i])];
        sum += value * mrz::kCheckWeights[(i + Phase) % 3];
    }
    return sum;
}

// Document number, birth date, expiry date and overall digit, packed.
[[gnu::always_inline]] inline unsigned FloorDigits(const mrz::MrzFields& f) {
    const char* anr = f.tANr.data();
    const unsigned anrSum = Weighted<9, 0>(anr);
    const unsigned gd = Weighted<6, 0>(f.tGD.data()) % 10;
    const unsigned bd = Weighted<6, 0>(f.tBD.data()) % 10;
    // Ten, seven and seven characters shift the weight position by 1, 2 and 2.
    const unsigned vn = f.tVN.size() == 4 ? Weighted<4, 0>(f.tVN.data()) : 0;
    const unsigned all = (anrSum + Weighted<1, 0>(anr + 9) + Weighted<7, 1>(f.tGD.data()) +
                          Weighted<7, 2>(f.tBD.data()) + vn) %
                         10;
    return anrSum % 10 | gd << 4 | bd << 8 | all << 12;
}

#endif

// The floor's digits of a set as EvaluateMrz's check digit finds them, so
// that a floor that computes something else is caught before it is timed.
unsigned ReferenceDigits(const mrz::MrzFields& f) {
    const auto digit = [](const std::string& text) {
        return static_cast<unsigned>(mrz::CalcPZ(text)[0] - '0');
    };
    return digit(f.tANr.substr(0, 9)) | digit(f.tGD.substr(0, 6)) << 4 |
           digit(f.tBD.substr(0, 6)) << 8 | digit(f.tANr + f.tGD + f.tBD + f.tVN) << 12;
}

// Runs body once per iteration and reports the heap allocations it made.
template <typename Body> void Measure(benchmark::State& state, Body body) {
    const std::uint64_t before = counting_new::Allocations();
    for (auto _ : state)
        body();
    const auto allocations = counting_new::Allocations() - before;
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

// The floor once more, with the one thing every caller of EvaluateMrz gets
// besides the digits: its own copy of the five texts.
void FloorAndCopy(benchmark::State& state, const mrz::MrzFields* set) {
    Measure(state, [&] {
        benchmark::DoNotOptimize(set);
        mrz::MrzFields copy = *set;
        unsigned digits = FloorDigits(*set);
        benchmark::DoNotOptimize(copy);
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

// The summary's lines: each benchmark with the floors it is measured
// against (an empty name: no such floor applies).
struct SummaryLine {
    const char* label;
    const char* name;
    const char* floor;
    const char* floorAndCopy;
};
const SummaryLine kSummary[] = {
    {"floor/first", "Floor/first", "Floor/first", ""},
    {"floor + the copy the API demands/first", "FloorAndCopy/first", "Floor/first", ""},
    {"EvaluateMrz/first", "EvaluateMrz/first", "Floor/first", "FloorAndCopy/first"},
    {"floor/second", "Floor/second", "Floor/second", ""},
    {"floor + the copy the API demands/second", "FloorAndCopy/second", "Floor/second", ""},
    {"EvaluateMrz/second", "EvaluateMrz/second", "Floor/second", "FloorAndCopy/second"},
    {"EvaluateMrz/incomplete", "EvaluateMrz/incomplete", "Floor/second", "FloorAndCopy/second"},
    {"EvaluateMrz/umlauts", "EvaluateMrz/umlauts", "", ""},
    {"CalcPZ/28", "CalcPZ/28", "Floor/second", ""},
    {"ComposeMrz/second", "ComposeMrz/second", "Floor/second", ""},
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
        const auto ns = [&](const char* name) {
            const auto it = figures.find(name);
            return it != figures.end() ? it->second.ns : 0.0;
        };
        const auto ratio = [&](double value, const char* floorName) {
            const double floor = ns(floorName);
            char text[16] = "";
            if (floor > 0)
                std::snprintf(text, sizeof text, "%.2f", value / floor);
            return std::string(text);
        };
        std::printf("\n%-40s %8s %8s %13s %12s\n", "benchmark", "cpu ns", "x floor", "x floor+copy",
                    "allocs/call");
        for (const SummaryLine& line : kSummary) {
            const auto it = figures.find(line.name);
            if (it == figures.end())
                continue;
            const double value = it->second.ns;
            std::printf("%-40s %8.1f %8s %13s %12.2f\n", line.label, value,
                        ratio(value, line.floor).c_str(), ratio(value, line.floorAndCopy).c_str(),
                        it->second.allocations);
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
    repeat(benchmark::RegisterBenchmark("FloorAndCopy/first", FloorAndCopy, &kFirst));
    repeat(benchmark::RegisterBenchmark("FloorAndCopy/second", FloorAndCopy, &kSecond));
    repeat(benchmark::RegisterBenchmark("CalcPZ/28", CalcPZ));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/first", Evaluate, &kFirst));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/second", Evaluate, &kSecond));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/incomplete", Evaluate, &kHalfTyped));
    repeat(benchmark::RegisterBenchmark("EvaluateMrz/umlauts", Evaluate, &kUmlauts));
    repeat(benchmark::RegisterBenchmark("ComposeMrz/second", Compose));

    for (const mrz::MrzFields* set : {&kFirst, &kSecond}) {
        if (FloorDigits(*set) != ReferenceDigits(*set)) {
            std::fprintf(stderr, "mrz_bench: the floor's digits of %s are wrong\n",
                         set->tANr.c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintSummary();
    return 0;
}
