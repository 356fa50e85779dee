// What a user feels of the whole program, each figure next to a floor built
// in this folder and measured in the same run:
//  - start-up: the real program against a bare card-sized window, started in
//    turn, timed from just before the process starts to its first painted
//    frame on the X server, with the peak resident memory up to that frame
//    and, shown beside it, the peak once the program has settled (it builds
//    the card's back view after the front is on the screen);
//  - keystroke: in this process, from a key delivered to the card window to
//    the verdict painted, over both specimen sets, against a bare line edit.
// Needs an X server without a window manager (Xvfb), as `make bench` gives.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "KeystrokeProbe.h"
#include "PrivateHome.h"
#include "StartupProbe.h"
#include "ui/Fonts.h"

namespace {

// After its first frame a program runs this much longer before it is
// stopped, so that the settled figure counts the work it put off until
// after the frame.
constexpr int kSettleMs = 400;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "window_bench: %s\n", message.c_str());
    return 1;
}

struct Row {
    const char* figure;
    double value;
    double floor;
    const char* goal;
    const char* format;
};

} // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    int rounds = 30;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--verbose")
            verbose = true;
        else if ((option == "--runs" || option == "--rounds") && i + 1 < argc)
            (option == "--runs" ? runs : rounds) = std::max(1, std::atoi(argv[++i]));
    }

    std::vector<double> frame[2];
    std::vector<double> frameRss[2];
    std::vector<double> settledRss[2];
    {
        bench::StartupProbe probe;
        if (!probe.Error().empty())
            return Fail(probe.Error());
        const std::string programs[2] = {MORVIK_PROGRAM, MORVIK_FLOOR_PROGRAM};
        // One untimed start each fills the file cache for both. Which of the
        // two goes first changes from pair to pair.
        for (int i = -1; i < runs; ++i) {
            for (int turn = 0; turn < 2; ++turn) {
                const int p = (i + turn) % 2 == 0 ? 1 : 0;
                const auto sample = probe.Run(programs[p], kSettleMs);
                if (!sample)
                    return Fail(probe.Error());
                if (verbose)
                    std::printf("%-6s %8.1f ms %6.1f MiB %6.1f MiB\n", p == 0 ? "card" : "floor",
                                sample->firstFrameMs, sample->frameRssMiB, sample->settledRssMiB);
                if (i < 0)
                    continue;
                frame[p].push_back(sample->firstFrameMs);
                frameRss[p].push_back(sample->frameRssMiB);
                settledRss[p].push_back(sample->settledRssMiB);
            }
        }
    }

    // The card in this process starts as the program starts it, with a store
    // and runtime folder of its own.
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    SubstituteFonts();
    std::string error;
    const auto floorKeys = bench::FloorKeystrokes(rounds, &error);
    if (!floorKeys)
        return Fail(error);
    const auto cardKeys = bench::CardKeystrokes(rounds, &error);
    if (!cardKeys)
        return Fail(error);

    const Row table[] = {
        {"first frame, ms", Median(frame[0]), Median(frame[1]), "<= 1.20x floor", "%10.1f %10.1f"},
        {"peak RSS, MiB", Median(frameRss[0]), Median(frameRss[1]), "<= 1.20x floor",
         "%10.1f %10.1f"},
        {"peak RSS settled, MiB", Median(settledRss[0]), Median(settledRss[1]), "",
         "%10.1f %10.1f"},
        {"keystroke median, ms", cardKeys->medianMs, floorKeys->medianMs, "<= 0.30 ms",
         "%10.3f %10.3f"},
        {"keystroke p99, ms", cardKeys->p99Ms, floorKeys->p99Ms, "<= 2.00 ms", "%10.3f %10.3f"},
    };
    std::printf("\nwindow: start-up median of %d alternating runs each; %d keystrokes\n", runs,
                cardKeys->keys);
    std::printf("%-22s %10s %10s %7s  %s\n", "figure", "value", "floor", "ratio", "goal");
    for (const Row& row : table) {
        std::printf("%-22s ", row.figure);
        std::printf(row.format, row.value, row.floor);
        std::printf(" %7.2f  %s\n", row.value / row.floor, row.goal);
    }
    return 0;
}
