// The in-app PDF viewer's load and its texts.
#include "services/maps/pdf_viewer_state.h"

#include "services/maps/download_texts.h"

#include <QtMath>

#include <algorithm>
#include <exception>

// Runs one PDF load at a time for the viewer and derives its phase and progress text from the
// result. start() clears the state, raises the generation and launches run(), which hands the
// loader a progress callback leading to report(). Both report() and the end of run() compare
// generations, so a restarted load is not disturbed by the one before it.
InAppPdfViewerState::InAppPdfViewerState(PdfLoader loader, QObject* parent)
    : QObject(parent), m_loader(std::move(loader)) {}

void InAppPdfViewerState::start() {
    ++m_generation;
    m_loading = true;
    m_error.reset();
    m_bytes.clear();
    m_received = 0;
    m_total.reset();
    Q_EMIT changed();
    run(QPointer<InAppPdfViewerState>(this), m_loader, m_generation);
}

// Static, with the loader passed by value, so the coroutine uses its own copies and reaches the
// object only through the guarded pointer, which turns null if the viewer is closed.
QCoro::Task<void> InAppPdfViewerState::run(QPointer<InAppPdfViewerState> self, PdfLoader loader, int generation) {
    const QPointer<InAppPdfViewerState> guard = self;
    PdfProgress progress = [guard, generation](std::int64_t received, std::optional<std::int64_t> total) {
        if (guard) {
            guard->report(generation, received, total);
        }
    };
    QByteArray bytes;
    bool failed = false;
    try {
        if (!loader) {
            throw std::runtime_error("no loader");
        }
        QCoro::Task<QByteArray> loading = loader(std::move(progress));
        bytes = co_await std::move(loading);
    } catch (...) {
        failed = true;
    }
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_loading = false;
    if (failed) {
        self->m_error = QString::fromLatin1(kFailedText);
    } else {
        self->m_bytes = std::move(bytes);
    }
    Q_EMIT self->changed();
}

void InAppPdfViewerState::report(int generation, std::int64_t received, std::optional<std::int64_t> total) {
    // The loading test also drops progress that arrives after the result of the same generation.
    if (generation != m_generation || !m_loading) {
        return;
    }
    m_received = received;
    m_total = total;
    Q_EMIT changed();
}

// An error is tested first, and a finished load with zero bytes counts as empty, not failed.
InAppPdfViewerState::Phase InAppPdfViewerState::phase() const {
    if (m_error) {
        return Phase::failed;
    }
    if (m_loading) {
        return Phase::loading;
    }
    return m_bytes.isEmpty() ? Phase::empty : Phase::shown;
}

std::optional<double> InAppPdfViewerState::fraction() const {
    if (!m_total || *m_total < 1) {
        return std::nullopt;
    }
    // 500 of 2000 bytes gives 0.25; 2100 of 2000 is held at 1.0.
    return std::clamp(static_cast<double>(m_received) / static_cast<double>(*m_total), 0.0, 1.0);
}

QString InAppPdfViewerState::progressText(const QString& lead) const {
    const std::optional<double> part = fraction();
    if (!part) {
        return lead + u' ' + project_explorer_page::fmtBytes(m_received);
    }
    // A part exists only when m_total is set, so it can be read here. Rounding can show 100%
    // early: 996 of 1000 bytes is 99.6, shown as 100.
    return lead + u' ' + QString::number(qRound(*part * 100.0)) + QStringLiteral("% \u2022 ") +
           project_explorer_page::fmtBytes(m_received) + QStringLiteral(" / ") +
           project_explorer_page::fmtBytes(*m_total);
}
