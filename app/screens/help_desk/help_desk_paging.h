// Where a paged load of the help desk's screens stands: the page, the requests running, and the outcome
// of the latest one (an earlier answer still fills the rows, but never decides the error or the end).
#pragma once

#include <QString>

#include <cstdint>

struct HelpDeskPaging {
    int page = 1;
    bool lastPage = false;
    bool answered = false;
    bool failed = false;
    int running = 0;
    QString failure;
    std::uint64_t serial = 0;

    // A request starts; its serial.
    std::uint64_t begin() {
        ++running;
        return ++serial;
    }
    // A request ended, with the error's text (empty: it succeeded) and whether its page was the last.
    // True when it was the latest request.
    bool finish(std::uint64_t of, const QString& error, bool last) {
        --running;
        if (of != serial) {
            return false;
        }
        failed = !error.isEmpty();
        failure = error;
        if (!failed) {
            answered = true;
            lastPage = last;
        }
        return true;
    }
    [[nodiscard]] bool canLoadMore() const { return !lastPage && !failed && running == 0 && answered; }
};
