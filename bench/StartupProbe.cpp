#include "bench/StartupProbe.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(20);
constexpr auto kQuietAfterRun = std::chrono::milliseconds(150);
// The first frame must still be on the screen this long after it came.
constexpr auto kFrameStays = std::chrono::milliseconds(400);
// Once the card shows its back, time for the turn's own drawing to end
// before the Esc.
constexpr auto kBackSettles = std::chrono::milliseconds(300);
constexpr std::uint32_t kEscapeKeysym = 0xFF1B;

template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A folder of its own for one run, removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* parent) {
        std::string pattern = std::string(parent) + "/morvik-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A figure of kB from a /proc file of a running process: the first line that
// starts with key.
std::optional<long> ProcKiB(pid_t pid, const char* file, std::string_view key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key))
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return std::nullopt;
}

std::optional<long> PeakRssKiB(pid_t pid) {
    return ProcKiB(pid, "status", "VmHWM:");
}

// Watches a folder and the folders made in it for files created, written,
// closed and renamed into them.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        Add(folder);
    }
    ~FolderWatch() {
        if (fd_ >= 0)
            close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Ok() const { return fd_ >= 0 && !folders_.empty(); }

    // Reads the events so far; call it often enough that none are lost.
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        while (true) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const auto folder = folders_.find(event->wd);
                if (folder == folders_.end() || event->len == 0)
                    continue;
                const std::string path = folder->second + "/" + event->name;
                if (event->mask & IN_ISDIR) {
                    if (event->mask & (IN_CREATE | IN_MOVED_TO))
                        Add(path);
                } else {
                    events_.push_back({path, event->mask});
                }
            }
        }
    }

    // Files closed after writing, the short-lived ones (locks, temporaries)
    // included.
    int Written() const {
        int n = 0;
        for (const Event& e : events_)
            n += (e.mask & IN_CLOSE_WRITE) != 0;
        return n;
    }

    // New contents of the files that are still there: each rename onto one,
    // each creation (also a temporary file linked into place) and each
    // rewrite in place. The writes that follow a creation, or the first
    // write, until the file is closed are the same new contents; a file
    // opened for writing and closed unwritten has none.
    int Saves() const {
        std::map<std::string, bool> open;
        int n = 0;
        for (const Event& e : events_) {
            std::error_code ignored;
            if (!std::filesystem::exists(e.path, ignored))
                continue;
            bool& writing = open[e.path];
            if (e.mask & (IN_CREATE | IN_MOVED_TO)) {
                ++n;
                writing = true;
            } else if (e.mask & IN_MODIFY) {
                n += !writing;
                writing = true;
            } else if (e.mask & IN_CLOSE_WRITE) {
                writing = false;
            }
        }
        return n;
    }

private:
    struct Event {
        std::string path;
        std::uint32_t mask;
    };

    void Add(const std::string& folder) {
        const int wd = inotify_add_watch(fd_, folder.c_str(),
                                         IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE);
        if (wd >= 0)
            folders_[wd] = folder;
    }

    int fd_;
    std::map<int, std::string> folders_;
    std::vector<Event> events_;
};

} // namespace

struct StartupProbe::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    std::uint16_t screenWidth = 0;
    std::uint16_t screenHeight = 0;
    std::uint8_t damageNotify = 0;
    xcb_keycode_t escape = 0;

    // One pixel of a drawable as the server holds it now, without alpha.
    std::optional<std::uint32_t> Pixel(xcb_drawable_t drawable, std::int16_t x,
                                       std::int16_t y) const {
        const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, x, y, 1, 1, ~0u), nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(image.get()), 4);
        return value & 0x00FFFFFFu;
    }
};

StartupProbe::StartupProbe() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        error_ = "cannot reach the X server (DISPLAY)";
        return;
    }
    x_.reset(new Connection{.c = c});
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    x_->root = it.data->root;
    x_->screenWidth = it.data->width_in_pixels;
    x_->screenHeight = it.data->height_in_pixels;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        error_ = "the X server has no DAMAGE extension";
        return;
    }
    x_->damageNotify = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // The extension answers nothing before its version has been agreed.
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));

    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (xtest == nullptr || !xtest->present) {
        error_ = "the X server has no XTEST extension";
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int keycodes = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> keymap(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(keycodes)),
        nullptr));
    if (keymap) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keymap.get());
        const int perCode = keymap->keysyms_per_keycode;
        for (int k = 0; k < keycodes && x_->escape == 0; ++k)
            for (int j = 0; j < perCode; ++j)
                if (syms[k * perCode + j] == kEscapeKeysym)
                    x_->escape = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    }
    if (x_->escape == 0) {
        error_ = "the keyboard has no Esc key";
        return;
    }

    // Without a window manager a program's window is mapped as a child of the root.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, x_->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

void StartupProbe::Disconnect::operator()(Connection* x) const {
    xcb_disconnect(x->c);
    delete x;
}

StartupProbe::~StartupProbe() = default;

std::optional<StartupSample> StartupProbe::Run(const std::string& program,
                                               const RunOptions& options) {
    if (x_ == nullptr || !error_.empty())
        return std::nullopt;
    xcb_connection_t* c = x_->c;
    while (xcb_generic_event_t* stale = xcb_poll_for_event(c))
        std::free(stale);

    // What the screen shows where the window will come: an unpainted window
    // without a background of its own shows exactly this.
    const Reply<xcb_get_image_reply_t> before(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, x_->root, 0, 0,
                                          x_->screenWidth, x_->screenHeight, ~0u),
                            nullptr));
    if (!before || xcb_get_image_data_length(before.get()) <
                       4 * static_cast<int>(x_->screenWidth) * x_->screenHeight) {
        error_ = "cannot read the screen";
        return std::nullopt;
    }
    const auto screenPixel = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= x_->screenWidth || y >= x_->screenHeight)
            return 0;
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(before.get()) + 4 * (y * x_->screenWidth + x), 4);
        return value & 0x00FFFFFFu;
    };

    // A desktop session keeps its runtime folder in memory (/run/user/...),
    // where the instance lock costs no disk write; the settings lie on disk.
    const ScratchFolder scratch("/tmp");
    const ScratchFolder inMemory(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    const std::string config = scratch.Path() + "/config";
    const std::string runtime = inMemory.Path() + "/run";
    if (scratch.Path().empty() || inMemory.Path().empty() || mkdir(config.c_str(), 0700) != 0 ||
        mkdir(runtime.c_str(), 0700) != 0) {
        error_ = "cannot make a scratch folder";
        return std::nullopt;
    }
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("XDG_RUNTIME_DIR=") &&
            !v.starts_with("QT_QPA_PLATFORM="))
            variables.emplace_back(v);
    }
    variables.push_back("XDG_CONFIG_HOME=" + config);
    variables.push_back("XDG_RUNTIME_DIR=" + runtime);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error_ = "cannot start " + program + ": " + std::strerror(spawned);
        return std::nullopt;
    }

    xcb_window_t window = 0;
    xcb_damage_damage_t damage = 0;
    std::int16_t centreX = 0;
    std::int16_t centreY = 0;
    std::uint32_t unpainted = 0;
    std::optional<Clock::time_point> firstFrame;
    std::uint32_t framePixel = 0;
    std::optional<long> frameRssKiB;
    // After the first frame: the moment the centre last turned to a given
    // colour, watched for while waitingFor is set.
    std::optional<std::uint32_t> waitingFor;
    bool waitForChange = false; // for any colour but *waitingFor
    std::optional<Clock::time_point> reached;

    // The window counts as painted once its centre differs from what lay
    // beneath it: a program flushes a whole frame in one request.
    const auto lookAtWindow = [&] {
        const auto now = x_->Pixel(window, centreX, centreY);
        if (now && *now != unpainted) {
            firstFrame = Clock::now();
            frameRssKiB = PeakRssKiB(pid);
            framePixel = *now;
        }
    };
    const auto handle = [&](xcb_generic_event_t* event) {
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY && window == 0) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event != x_->root)
                return;
            window = map->window;
            damage = xcb_generate_id(c);
            xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            const Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
            if (!geometry)
                return;
            centreX = static_cast<std::int16_t>(geometry->width / 2);
            centreY = static_cast<std::int16_t>(geometry->height / 2);
            unpainted = screenPixel(geometry->x + centreX, geometry->y + centreY);
            lookAtWindow();
        } else if (type == x_->damageNotify && window != 0) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (notify->drawable != window)
                return;
            xcb_damage_subtract(c, damage, XCB_NONE, XCB_NONE);
            if (!firstFrame) {
                lookAtWindow();
            } else if (waitingFor && !reached) {
                const auto now = x_->Pixel(window, centreX, centreY);
                if (now && (*now == *waitingFor) != waitForChange)
                    reached = Clock::now();
            }
        }
    };

    // Handles events until the deadline, or until done() holds.
    const auto waitUntil = [&](Clock::time_point deadline, const auto& done) {
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                handle(event);
                std::free(event);
            }
            if (done())
                return true;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c))
                return false;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    };
    const auto never = [] {
        return false;
    };
    xcb_flush(c);
    const bool painted = waitUntil(start + kTimeout, [&] { return firstFrame.has_value(); });
    std::optional<std::uint32_t> stayed;
    std::optional<long> settledKiB;
    std::optional<long> dirtyKiB;
    if (painted) {
        waitUntil(*firstFrame + kFrameStays, never);
        stayed = x_->Pixel(window, centreX, centreY);
        waitUntil(start + std::chrono::milliseconds(options.settleMs), never);
        settledKiB = ProcKiB(pid, "status", "VmRSS:");
        dirtyKiB = ProcKiB(pid, "smaps_rollup", "Private_Dirty:");
    }

    // The quit: once the card has turned to its back, Esc goes to its window
    // as a key from the keyboard, and the clock runs until the centre shows
    // the front picture again.
    std::optional<long> backKiB;
    std::optional<double> quitMs;
    std::optional<FolderWatch> watch;
    bool exited = false;
    int status = 0;
    rusage usage{};
    if (painted && options.quitWithEsc) {
        waitingFor = framePixel;
        waitForChange = true;
        // The turn may have come before this run began to watch for it.
        const auto now = x_->Pixel(window, centreX, centreY);
        if (now && *now != framePixel)
            reached = Clock::now();
        if (waitUntil(Clock::now() + kTimeout, [&] { return reached.has_value(); })) {
            // The keyboard goes to the card before the pause, so that the
            // redrawing of a window that becomes active is not timed.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            waitUntil(Clock::now() + kBackSettles, never);
            backKiB = ProcKiB(pid, "status", "VmRSS:");
            watch.emplace(config);
            waitForChange = false;
            reached.reset();
            const Clock::time_point pressed = Clock::now();
            xcb_test_fake_input(c, XCB_KEY_PRESS, x_->escape, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(c, XCB_KEY_RELEASE, x_->escape, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
            xcb_flush(c);
            if (waitUntil(pressed + kTimeout, [&] {
                    watch->Drain();
                    return reached.has_value();
                }))
                quitMs = Milliseconds(*reached - pressed);
            // The program ends on its own after the quit.
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
            while (!exited && Clock::now() < deadline) {
                watch->Drain();
                exited = wait4(pid, &status, WNOHANG, &usage) == pid;
                if (!exited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            watch->Drain();
        }
    }

    // How the program ends does not change its peak memory.
    if (!exited) {
        kill(pid, SIGTERM);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    if (damage != 0)
        xcb_damage_destroy(c, damage);
    // The server tears the program's window down and redraws what lay beneath
    // after the process is gone; the next start must not pay for that.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::this_thread::sleep_for(kQuietAfterRun);

    if (!painted) {
        error_ = program + ": no painted window within " + std::to_string(kTimeout.count()) + " s";
        return std::nullopt;
    }
    // A first frame that the program painted over at once was not the card.
    if (!stayed || *stayed != framePixel) {
        error_ = program + ": the first frame was not the one that stayed";
        return std::nullopt;
    }
    if (!frameRssKiB || !settledKiB || !dirtyKiB) {
        error_ = program + ": cannot read its memory";
        return std::nullopt;
    }
    StartupSample sample{Milliseconds(*firstFrame - start),
                         *frameRssKiB / 1024.0,
                         *settledKiB / 1024.0,
                         *dirtyKiB / 1024.0,
                         usage.ru_maxrss / 1024.0,
                         {},
                         {},
                         {},
                         {}};
    if (options.quitWithEsc) {
        if (!quitMs || !exited || !backKiB || !watch || !watch->Ok()) {
            error_ = program + ": did not turn to its back, or Esc did not bring the front back "
                               "and end it";
            return std::nullopt;
        }
        sample.backRssMiB = *backKiB / 1024.0;
        sample.quitMs = quitMs;
        sample.settingsSaves = watch->Saves();
        sample.filesWritten = watch->Written();
    }
    return sample;
}

} // namespace bench
