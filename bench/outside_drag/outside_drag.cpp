// The drag measured from outside the program, as the X server sees it: an X client of its own that drives
// the pointer through the XTEST extension and times each frame by the DAMAGE extension's reports on the
// two top-level windows it compares: the program's (the workspace page) and a bare window that pans a
// picture (zelto_bare_pan), each in a process of its own and placed side by side on the screen.
//
// Each drag is a press, `--moves` moves of one step and a release, at the same point of each window (the
// start in window coordinates). The moves are sent one at a time: a move goes out once the frame the move
// before caused has landed and the window has been quiet for a moment, so no frame waits behind another
// and a move that paints nothing shows as a time-out. A frame's time is from the move sent to the first
// damage report on that window that follows it: the program taking the pointer event, painting and
// handing its picture to the server (the rest of that frame's rectangles follow within microseconds). The
// gap between two reports would add the pause this client keeps between moves, which is not the
// program's. A drag's figure is its longest frame; the map's drag is followed by a settle (its clusters,
// figures and circles), then the bare window's drag, then a short quiet.
//
//   zelto_outside_drag --program <pid> --bare <pid> --at <x>,<y> [--drags 16] [--moves 30]
//                      [--settle-ms 900] [--frames]
// Prints a line a drag and the medians: the program's and the bare window's longest frame (median over
// drags) and the median of the drags' ratios, which is the figure compared with the goal (1.3).
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Options {
    long programPid = 0;
    long barePid = 0;
    int atX = -1;
    int atY = -1;
    int drags = 16;
    int moves = 30;
    int settleMs = 900;
    bool eachFrame = false;  // --frames: every frame's time, not only each drag's longest
};

std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        if (std::string(argv[i]) == "--frames") {
            options.eachFrame = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--program") {
            options.programPid = std::strtol(value, nullptr, 10);
        } else if (name == "--bare") {
            options.barePid = std::strtol(value, nullptr, 10);
        } else if (name == "--at") {
            if (std::sscanf(value, "%d,%d", &options.atX, &options.atY) != 2) {
                return std::nullopt;
            }
        } else if (name == "--drags") {
            options.drags = std::atoi(value);
        } else if (name == "--moves") {
            options.moves = std::atoi(value);
        } else if (name == "--settle-ms") {
            options.settleMs = std::atoi(value);
        } else {
            return std::nullopt;
        }
    }
    if (options.programPid <= 0 || options.barePid <= 0 || options.atX < 0 || options.atY < 0 ||
        options.drags <= 0 || options.moves <= 0) {
        return std::nullopt;
    }
    return options;
}

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

class Display {
public:
    Display() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] bool open(std::string& why) {
        if (xcb_connection_has_error(m_connection) != 0) {
            why = "no X display (DISPLAY)";
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) {
            why = "the X server offers no DAMAGE or no XTEST extension";
            return false;
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension answers nothing before its version is asked.
        (void)own(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        return true;
    }

    // The shown top-level window of the process `pid` (its _NET_WM_PID), the largest one.
    [[nodiscard]] xcb_window_t windowOf(long pid) const {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        auto tree = own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
        if (!tree) {
            return XCB_NONE;
        }
        xcb_window_t found = XCB_NONE;
        int foundArea = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t window = children[i];
            auto property = own(xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            if (!property || xcb_get_property_value_length(property.get()) != 4 ||
                *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) != std::uint32_t(pid)) {
                continue;
            }
            auto attributes = own(xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
            auto geometry =
                own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
            if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
                continue;
            }
            const int area = int(geometry->width) * int(geometry->height);
            if (area > foundArea) {
                found = window;
                foundArea = area;
            }
        }
        return found;
    }

    // The window's top left on the root window.
    [[nodiscard]] std::optional<std::pair<int, int>> originOf(xcb_window_t window) const {
        auto reply = own(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        if (!reply) {
            return std::nullopt;
        }
        return std::pair<int, int>{reply->dst_x, reply->dst_y};
    }

    // Gives the window the keyboard focus to keep: without a window manager the focus follows the
    // pointer, and the program would be left and activated again around each drag of the bare window.
    void focus(xcb_window_t window) {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // Reports every rectangle drawn into the window from now on.
    void watch(xcb_window_t window) {
        const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    }

    // The pointer moved to, pressed or released at a point of the root window, as a mouse would.
    void pointer(std::uint8_t type, int x, int y) {
        const std::uint8_t detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root, std::int16_t(x), std::int16_t(y),
                            0);
        xcb_flush(m_connection);
    }

    // The time of the next damage report on `window` within `timeoutMs`, the reports on other windows
    // passed over.
    [[nodiscard]] std::optional<Clock::time_point> nextDamage(xcb_window_t window, double timeoutMs) {
        const Clock::time_point until = Clock::now() + std::chrono::microseconds(std::lround(timeoutMs * 1000));
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const Clock::time_point at = Clock::now();
                const bool ours = (event->response_type & 0x7f) == m_damageEvent &&
                                  reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window;
                std::free(event);
                if (ours) {
                    return at;
                }
            }
            const double left = msBetween(Clock::now(), until);
            if (left <= 0) {
                return std::nullopt;
            }
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            // A millisecond at most, in case the connection's buffer was filled meanwhile.
            (void)::poll(&descriptor, 1, std::min(1, int(std::ceil(left))));
            if (xcb_connection_has_error(m_connection) != 0) {
                return std::nullopt;
            }
        }
    }

    // Waits until `window` has drawn nothing for `quietMs` (at most `capMs`); whether it went quiet.
    bool quiet(xcb_window_t window, double quietMs, double capMs) {
        const Clock::time_point start = Clock::now();
        while (msBetween(start, Clock::now()) < capMs) {
            if (!nextDamage(window, quietMs)) {
                return true;
            }
        }
        return false;
    }

private:
    [[nodiscard]] xcb_atom_t atom(const char* name) const {
        auto reply = own(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, std::uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    std::uint8_t m_damageEvent = 0;
};

constexpr double kFrameTimeoutMs = 1000;  // a move that paints nothing by then counts as a missed frame
constexpr double kFrameQuietMs = 8;       // the pause after a frame before the next move
constexpr double kFrameQuietCapMs = 250;

struct DragResult {
    double longestMs = 0;
    int missed = 0;
    std::vector<double> frames;
    double firstSentS = 0;  // when the first move went out (the monotonic clock, seconds)
};

// One drag on `window` (origin on the root window) from `start` by `moves` steps of `step`.
DragResult drag(Display& display, xcb_window_t window, std::pair<int, int> origin, std::pair<int, int> start,
                std::pair<int, int> step, int moves) {
    int x = origin.first + start.first;
    int y = origin.second + start.second;
    display.pointer(XCB_MOTION_NOTIFY, x, y);
    (void)display.quiet(window, 100, 2000);
    display.pointer(XCB_BUTTON_PRESS, x, y);
    (void)display.quiet(window, 50, 1000);
    DragResult result;
    for (int i = 0; i < moves; ++i) {
        x += step.first;
        y += step.second;
        const Clock::time_point sent = Clock::now();
        if (i == 0) {
            result.firstSentS = std::chrono::duration<double>(sent.time_since_epoch()).count();
        }
        display.pointer(XCB_MOTION_NOTIFY, x, y);
        if (const auto painted = display.nextDamage(window, kFrameTimeoutMs)) {
            result.frames.push_back(msBetween(sent, *painted));
            result.longestMs = std::max(result.longestMs, result.frames.back());
            (void)display.quiet(window, kFrameQuietMs, kFrameQuietCapMs);
        } else {
            ++result.missed;
            result.frames.push_back(kFrameTimeoutMs);
            result.longestMs = std::max(result.longestMs, kFrameTimeoutMs);
        }
    }
    display.pointer(XCB_BUTTON_RELEASE, x, y);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: zelto_outside_drag --program <pid> --bare <pid> --at <x>,<y> [--drags 16] "
                     "[--moves 30] [--settle-ms 900] [--frames]\n");
        return 2;
    }
    Display display;
    std::string why;
    if (!display.open(why)) {
        std::fprintf(stderr, "zelto_outside_drag: %s\n", why.c_str());
        return 1;
    }
    const xcb_window_t program = display.windowOf(options->programPid);
    const xcb_window_t bare = display.windowOf(options->barePid);
    const auto programOrigin = program == XCB_NONE ? std::nullopt : display.originOf(program);
    const auto bareOrigin = bare == XCB_NONE ? std::nullopt : display.originOf(bare);
    if (!programOrigin || !bareOrigin) {
        std::fprintf(stderr, "zelto_outside_drag: no shown window of process %ld or %ld\n", options->programPid,
                     options->barePid);
        return 1;
    }
    std::printf("program window at %d,%d, bare window at %d,%d\n", programOrigin->first, programOrigin->second,
                bareOrigin->first, bareOrigin->second);
    display.focus(program);
    display.watch(program);
    display.watch(bare);
    (void)display.quiet(program, 200, 5000);

    std::vector<double> programLongest;
    std::vector<double> bareLongest;
    std::vector<double> ratios;
    int missed = 0;
    for (int i = 0; i < options->drags; ++i) {
        // Back and forth, a little further each time, as the in-process drag benchmark goes.
        const std::pair<int, int> step{i % 2 == 0 ? 8 : -8, i % 4 < 2 ? 3 : -3};
        const std::pair<int, int> start{options->atX - step.first * (options->moves / 2),
                                        options->atY - step.second * (options->moves / 2)};
        const Clock::time_point began = Clock::now();
        const DragResult mapped = drag(display, program, *programOrigin, start, step, options->moves);
        // The settle: its clusters, figures and circles, at least `settle-ms` after the drag began.
        (void)display.quiet(program, 300, 5000);
        while (msBetween(began, Clock::now()) < options->settleMs) {
            (void)display.quiet(program, 50, 1000);
        }
        const DragResult barely = drag(display, bare, *bareOrigin, start, step, options->moves);
        (void)display.quiet(bare, 50, 1000);
        programLongest.push_back(mapped.longestMs);
        bareLongest.push_back(barely.longestMs);
        ratios.push_back(mapped.longestMs / barely.longestMs);
        missed += mapped.missed + barely.missed;
        std::printf("drag %2d: program %.2f ms, bare %.2f ms, ratio %.2f%s\n", i + 1, mapped.longestMs,
                    barely.longestMs, ratios.back(), mapped.missed + barely.missed > 0 ? " (a frame missed)" : "");
        if (options->eachFrame) {
            for (const auto* frames : {&mapped.frames, &barely.frames}) {
                std::printf("  %s (from %.6f):", frames == &mapped.frames ? "program" : "bare   ",
                            frames == &mapped.frames ? mapped.firstSentS : barely.firstSentS);
                for (const double frame : *frames) {
                    std::printf(" %.1f", frame);
                }
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }
    std::printf("program_frame_ms_max_median %.2f\nbare_frame_ms_max_median %.2f\nprogram_frame_ms_max %.2f\n"
                "bare_frame_ms_max %.2f\nratio %.3f\nmissed_frames %d\n",
                median(programLongest), median(bareLongest),
                *std::max_element(programLongest.begin(), programLongest.end()),
                *std::max_element(bareLongest.begin(), bareLongest.end()), median(ratios), missed);
    return missed > 0 ? 3 : 0;
}
