// What a user feels of the whole program, each figure next to a floor built
// in this folder and measured in the same run:
//  - start-up and memory: the real program, a bare card-sized window
//    (morvik_floor) and a bare window that shows a line edit with text and a
//    push button (morvik_text_floor), started in turn. Timed from just before
//    the process starts to its first painted frame on the X server, with the
//    peak resident memory up to that frame, and the resident and private
//    dirty memory once it has settled (2 s after its start);
//  - keystroke: in this process, from a key delivered to the card window to
//    the verdict painted, over both specimen sets, against a bare line edit;
//    and the instructions the same keys cost, counted by callgrind in a copy
//    of this program started under valgrind;
//  - quit: from the Esc that quits the card on its back to the front picture
//    on the screen, watched from outside, and the settings files written
//    meanwhile.
// Needs an X server without a window manager (Xvfb), as `make bench` gives.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/KeystrokeProbe.h"
#include "bench/StartupProbe.h"
#include "tests/support/PrivateHome.h"
#include "ui/Fonts.h"

extern char** environ;

namespace {

enum Program { kCard, kFloor, kTextFloor, kPrograms };
const char* const kProgramName[kPrograms] = {"card", "floor", "text floor"};

// Keys counted under callgrind, after the warm-up: the two specimen sets
// typed twice, 114 keys. Each key costs some 50 times as long there.
constexpr int kCountedRounds = 2;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "window_bench: %s\n", message.c_str());
    return 1;
}

// The child's side of CountedKeystrokes: types the keys with callgrind
// counting only the timed ones and prints how many there were.
int CountKeys(int argc, char* argv[], std::string_view target) {
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ui::InstallFonts();
    std::string error;
    const auto keys = target == "card" ? bench::CardKeystrokes(kCountedRounds, &error)
                                       : bench::FloorKeystrokes(kCountedRounds, &error);
    if (!keys)
        return Fail(error);
    std::printf("%d\n", keys->keys);
    return 0;
}

struct Counted {
    double instructions; // per key
    int keys;
};

// Instructions per keystroke: this program once more under callgrind, typing
// into the card or into the bare line edit. Empty, with the reason in error,
// when valgrind is missing or the run fails.
std::optional<Counted> CountedKeystrokes(const char* target, std::string* error) {
    char folder[] = "/tmp/morvik-callgrind-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        *error = "cannot make a scratch folder";
        return std::nullopt;
    }
    const std::string out = std::string(folder) + "/callgrind.out";
    const std::string keysFile = std::string(folder) + "/keys";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string outOption = "--callgrind-out-file=" + out;
    std::string tool = "--tool=callgrind", collect = "--collect-atstart=no", quiet = "-q";
    std::string valgrind = "valgrind", mode = "--count-keys", what = target;
    char* argv[] = {valgrind.data(), tool.data(), collect.data(), quiet.data(), outOption.data(),
                    self.data(),     mode.data(), what.data(),    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, keysFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 1;
    if (spawned == 0)
        waitpid(pid, &status, 0);

    std::optional<Counted> result;
    int keys = 0;
    long long total = -1;
    std::ifstream(keysFile) >> keys;
    std::ifstream profile(out);
    for (std::string line; std::getline(profile, line);) {
        if (line.starts_with("totals:") || (total < 0 && line.starts_with("summary:")))
            total = std::atoll(line.c_str() + line.find(':') + 1);
    }
    if (spawned != 0)
        *error = "valgrind cannot be started: " + std::string(std::strerror(spawned));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || keys <= 0 || total < 0)
        *error = std::string("the counted run of the ") + target + " failed";
    else
        result = Counted{static_cast<double>(total) / keys, keys};
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

std::string Ratio(double value, double floor) {
    char text[16] = "";
    if (floor > 0 && value > 0)
        std::snprintf(text, sizeof text, "%.2f", value / floor);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    int rounds = 30;
    int settleMs = 2000;
    bool verbose = false;
    bool count = true;
    // Another build of the program to start in place of this one's, to
    // weigh a change against the program as it stands: the keystrokes are
    // still typed into the card this benchmark is built with.
    std::string card = MORVIK_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--count-keys" && i + 1 < argc)
            return CountKeys(argc, argv, argv[i + 1]);
        if (option == "--verbose")
            verbose = true;
        else if (option == "--no-callgrind")
            count = false;
        else if (option == "--card" && i + 1 < argc)
            card = argv[++i];
        else if ((option == "--runs" || option == "--rounds" || option == "--settle-ms") &&
                 i + 1 < argc)
            (option == "--runs"     ? runs
             : option == "--rounds" ? rounds
                                    : settleMs) = std::max(1, std::atoi(argv[++i]));
    }

    std::vector<double> frame[kPrograms];
    std::vector<double> frameRss[kPrograms];
    std::vector<double> settledRss[kPrograms];
    std::vector<double> dirty[kPrograms];
    std::vector<double> backRss;
    std::vector<double> quitMs;
    std::vector<double> saves;
    std::vector<double> written;
    {
        bench::StartupProbe probe;
        if (!probe.Error().empty())
            return Fail(probe.Error());
        const std::string programs[kPrograms] = {card, MORVIK_FLOOR_PROGRAM,
                                                 MORVIK_TEXT_FLOOR_PROGRAM};
        // One unrecorded start each fills the file cache for all. Which of
        // them goes first turns from round to round.
        for (int i = -1; i < runs; ++i) {
            for (int turn = 0; turn < kPrograms; ++turn) {
                const int p = (i + 1 + turn) % kPrograms;
                bench::RunOptions options;
                options.settleMs = settleMs;
                options.quitWithEsc = p == kCard;
                const auto sample = probe.Run(programs[p], options);
                if (!sample)
                    return Fail(probe.Error());
                if (verbose) {
                    std::printf("%-10s %8.1f ms %6.2f MiB %6.2f MiB %6.2f MiB dirty",
                                kProgramName[p], sample->firstFrameMs, sample->frameRssMiB,
                                sample->settledRssMiB, sample->privateDirtyMiB);
                    if (sample->quitMs)
                        std::printf(", back %6.2f MiB, quit %6.2f ms, %d saves, %d files written",
                                    *sample->backRssMiB, *sample->quitMs, *sample->settingsSaves,
                                    *sample->filesWritten);
                    std::printf("\n");
                }
                if (i < 0)
                    continue;
                frame[p].push_back(sample->firstFrameMs);
                frameRss[p].push_back(sample->frameRssMiB);
                settledRss[p].push_back(sample->settledRssMiB);
                dirty[p].push_back(sample->privateDirtyMiB);
                if (sample->quitMs) {
                    backRss.push_back(*sample->backRssMiB);
                    quitMs.push_back(*sample->quitMs);
                    saves.push_back(*sample->settingsSaves);
                    written.push_back(*sample->filesWritten);
                }
            }
        }
    }

    std::optional<Counted> counted[2];
    std::string countError;
    if (count) {
        counted[0] = CountedKeystrokes("card", &countError);
        if (counted[0])
            counted[1] = CountedKeystrokes("floor", &countError);
    }

    // The card in this process starts as the program starts it, with a store
    // and runtime folder of its own.
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ui::InstallFonts();
    std::string error;
    const auto floorKeys = bench::FloorKeystrokes(rounds, &error);
    if (!floorKeys)
        return Fail(error);
    const auto cardKeys = bench::CardKeystrokes(rounds, &error);
    if (!cardKeys)
        return Fail(error);

    std::printf("\nwindow: medians of %d starts each, started in turn; memory %d ms after the "
                "start\n",
                runs, settleMs);
    std::printf("%-30s %8s %8s %10s %8s %10s  %s\n", "figure", "card", "floor", "text floor",
                "x floor", "x text fl.", "goal");
    const auto startRow = [&](const char* figure, const std::vector<double>* values,
                              const char* format, const char* goal) {
        const double card = Median(values[kCard]);
        const double floor = Median(values[kFloor]);
        const double text = Median(values[kTextFloor]);
        std::printf("%-30s ", figure);
        std::printf(format, card, floor, text);
        std::printf(" %8s %10s  %s\n", Ratio(card, floor).c_str(), Ratio(card, text).c_str(), goal);
    };
    startRow("first frame, ms", frame, "%8.1f %8.1f %10.1f", "<= 1.10x floor");
    // Memory to the hundredth: a change worth keeping may be a tenth of a MiB.
    startRow("peak RSS to first frame, MiB", frameRss, "%8.2f %8.2f %10.2f", "");
    startRow("RSS settled, MiB", settledRss, "%8.2f %8.2f %10.2f", "<= 1.10x text floor");
    startRow("private dirty settled, MiB", dirty, "%8.2f %8.2f %10.2f", "");
    std::printf("%-30s %8.2f\n", "RSS with the back shown, MiB", Median(backRss));

    std::printf("\n%-30s %10s %10s %8s  %s\n", "keystroke", "card", "line edit", "ratio", "goal");
    std::printf("%-30s %10.3f %10.3f %8s  %s\n", "median, ms", cardKeys->medianMs,
                floorKeys->medianMs, Ratio(cardKeys->medianMs, floorKeys->medianMs).c_str(),
                "<= 1.05x, <= 0.30 ms");
    std::printf("%-30s %10.3f %10.3f %8s  %s\n", "p99, ms", cardKeys->p99Ms, floorKeys->p99Ms,
                Ratio(cardKeys->p99Ms, floorKeys->p99Ms).c_str(), "<= 2.00 ms");
    if (counted[0] && counted[1])
        std::printf("%-30s %10.0f %10.0f %8s  %s\n", "instructions (callgrind)",
                    counted[0]->instructions, counted[1]->instructions,
                    Ratio(counted[0]->instructions, counted[1]->instructions).c_str(), "<= 1.30x");
    else if (count)
        std::printf("%-30s %s\n", "instructions (callgrind)", countError.c_str());

    std::printf("\n%-30s %10s %10s  %s\n", "quit with Esc", "median", "max", "goal");
    std::printf("%-30s %10.2f %10.2f  %s\n", "Esc to front picture, ms", Median(quitMs),
                Max(quitMs), "<= 5 ms");
    std::printf("%-30s %10.0f %10.0f  %s\n", "settings saves", Median(saves), Max(saves), "1");
    std::printf("%-30s %10.0f %10.0f\n", "files written, temporaries too", Median(written),
                Max(written));
    std::printf("%d keystrokes timed in process", cardKeys->keys);
    if (counted[0] && counted[1])
        std::printf(", %d counted under callgrind", counted[0]->keys);
    std::printf("\n");
    return 0;
}
