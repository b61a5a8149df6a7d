// Starts a program under the X server named by $DISPLAY and watches it from
// outside: the time from starting the process to the first drawing into a
// window of its own (a DamageNotify of the X DAMAGE extension; where the
// server lacks the extension, the window's mapping), then its peak
// resident memory after a settling time. The program needs no switches.
// Usage: bench-first-paint SETTLE_MS PROGRAM [ARGUMENTS...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "bench-first-paint: %s\n", what);
    std::exit(2);
}

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        die("usage: bench-first-paint SETTLE_MS PROGRAM [ARGUMENTS...]");
    const int settleMs = std::atoi(argv[1]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        die("cannot connect to the X server ($DISPLAY)");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    bool damage = false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (ext && ext->present) {
        xcb_damage_query_version_reply_t* v =
            xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr);
        damage = v != nullptr;
        std::free(v);
    }
    // Every window created or mapped on the root: the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* err = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (err)
        die("cannot watch the root window");

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror("bench-first-paint: exec");
        _exit(127);
    }

    std::set<xcb_window_t> windows;
    double mapped = -1;
    double painted = -1;
    const double deadline = start + 30000;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (painted < 0 && nowMs() < deadline) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c))
                die("lost the X server");
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                die("the program ended before it painted");
            poll(&pfd, 1, 100);
            continue;
        }
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation on, before it can be drawn into.
            const auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
            windows.insert(ev->window);
            if (damage) {
                xcb_damage_create(c, xcb_generate_id(c), ev->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (windows.count(ev->window) && mapped < 0) {
                mapped = nowMs();
                if (!damage)
                    painted = mapped;
            }
        } else if (damage && type == ext->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            if (windows.count(ev->drawable))
                painted = nowMs();
        }
        std::free(e);
    }

    long peak = -1;
    if (painted >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        peak = peakRssKb(pid);
    }
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    xcb_disconnect(c);
    if (painted < 0)
        die("no window was painted within 30 s");
    if (peak < 0)
        peak = usage.ru_maxrss;
    std::printf("first_paint_ms: %.1f\nmapped_ms: %.1f\npeak_rss_kb: %ld\nsignal: %s\n",
                painted - start, mapped - start, peak, damage ? "damage" : "map");
    return 0;
}
