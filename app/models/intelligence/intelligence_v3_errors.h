// The failures of the market-intelligence clients. None reaches a screen as an exception: the
// controllers turn them into their error fields.
#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// A format, state or argument error with its fixed English text ("Invalid Intelligence response", …).
class IntelligenceV3Error : public std::runtime_error {
public:
    enum class Kind { format, state, argument };
    IntelligenceV3Error(Kind kind, QString message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(std::move(message)) {}
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& message() const { return m_message; }

    [[nodiscard]] static IntelligenceV3Error format(const char* text) { return {Kind::format, QString::fromUtf8(text)}; }
    [[nodiscard]] static IntelligenceV3Error state(const char* text) { return {Kind::state, QString::fromUtf8(text)}; }

private:
    Kind m_kind;
    QString m_message;
};

// The published set of records moved while it was being read.
class IntelligenceV3CohortChanged : public std::runtime_error {
public:
    IntelligenceV3CohortChanged() : std::runtime_error("Intelligence cohort changed") {}
};

// A request of the intelligence service that ended without a usable answer: a status outside 2xx (kept),
// or none (no connection, time-out, an answer over its size cap).
class IntelligenceV3TransportError : public std::runtime_error {
public:
    IntelligenceV3TransportError(std::optional<int> status, const QString& detail)
        : std::runtime_error(detail.toStdString()), m_status(status) {}
    [[nodiscard]] std::optional<int> status() const { return m_status; }

private:
    std::optional<int> m_status;
};

// The module API's error: the message the tool screens show unchanged, and the status when there was one.
class IntelligenceV3ModuleError : public std::runtime_error {
public:
    IntelligenceV3ModuleError(QString message, std::optional<int> status)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_status(status) {}
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] std::optional<int> status() const { return m_status; }

private:
    QString m_message;
    std::optional<int> m_status;
};
