#include "StartupProbe.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

// The peak resident memory of a running process so far, in KiB.
std::optional<long> PeakRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return std::nullopt;
}

} // namespace

struct StartupProbe::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    std::uint16_t screenWidth = 0;
    std::uint16_t screenHeight = 0;
    std::uint8_t damageNotify = 0;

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
    x_ = new Connection;
    x_->c = c;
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

    // Without a window manager a program's window is mapped as a child of the root.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, x_->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

StartupProbe::~StartupProbe() {
    if (x_ != nullptr)
        xcb_disconnect(x_->c);
    delete x_;
}

std::optional<StartupSample> StartupProbe::Run(const std::string& program, int settleMs) {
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
            if (!firstFrame)
                lookAtWindow();
        }
    };

    const auto waitUntil = [&](Clock::time_point deadline, bool untilFrame) {
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                handle(event);
                std::free(event);
            }
            if (untilFrame && firstFrame)
                return true;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c))
                return !untilFrame;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    };
    xcb_flush(c);
    const bool painted = waitUntil(start + kTimeout, true);
    if (painted)
        waitUntil(*firstFrame + std::chrono::milliseconds(settleMs), false);
    const std::optional<std::uint32_t> settled =
        painted ? x_->Pixel(window, centreX, centreY) : std::nullopt;

    // How the program ends does not change its peak memory.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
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
    if (!settled || *settled != framePixel) {
        error_ = program + ": the first frame was not the one that stayed";
        return std::nullopt;
    }
    if (!frameRssKiB) {
        error_ = program + ": cannot read its memory";
        return std::nullopt;
    }
    return StartupSample{Milliseconds(*firstFrame - start), *frameRssKiB / 1024.0,
                         usage.ru_maxrss / 1024.0};
}

} // namespace bench
