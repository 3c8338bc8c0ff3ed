// One GET of the academy's own clients (the catalogue and the standard curriculum): straight to an
// absolute address, with the session's default headers, bounded on the application clock and capped at
// the transport's answer size. No failover,
// no session renewal, no shared response handler.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <stdexcept>

namespace academy_http {

// The request got no answer: time-out, no connection, refused, TLS, an address Qt cannot use.
// `insecure`: the address was refused before anything was sent; `tooLarge`: the body went over the
// transport's cap (8 MiB) and was cut off.
class NoAnswer : public std::runtime_error {
public:
    enum class Cause { timeout, connection, insecure, tooLarge };
    explicit NoAnswer(Cause cause)
        : std::runtime_error(cause == Cause::timeout ? "The request timed out." : "The request could not be completed."),
          m_cause(cause) {}
    [[nodiscard]] Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

struct Answer {
    int status = 0;
    QByteArray body;
};

// `url` must be https, or http to this computer: the session's bearer never travels elsewhere, so any
// other address fails with NoAnswer before anything is sent.
[[nodiscard]] QCoro::Task<Answer> get(QUrl url, std::chrono::milliseconds timeout);

}  // namespace academy_http
