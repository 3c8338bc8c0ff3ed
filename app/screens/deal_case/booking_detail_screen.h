// The deal case page: one deal case opened by its id. It paints the cached detail at once (or the
// loading skeleton), loads the fresh one, shows an error panel with "Reload" on failure, refreshes on
// demand (only the newest load is shown), lays its cards in one column or, from 1000 wide, two, and
// congratulates the agent once per closing status of an off-plan deal case.
#pragma once

#include "models/deals/booking_detail.h"
#include "models/deals/deal_case_status.h"
#include "screens/deal_case/deal_case_sections.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class LoaderWidget;
class GlassAppBar;

// The page's state without a window: the load, the shown detail, the failure, and the congratulations.
class BookingDetailScreenState {
public:
    using Load = std::function<QCoro::Task<BookingDetailResponse>(std::int64_t bookingId)>;
    // What happens when a load ends (the page rebuilds).
    using Changed = std::function<void()>;

    // Takes the cached detail of the deal case, if any, as the first one to show.
    explicit BookingDetailScreenState(std::int64_t bookingId, Load load = {});
    ~BookingDetailScreenState();
    BookingDetailScreenState(const BookingDetailScreenState&) = delete;
    BookingDetailScreenState& operator=(const BookingDetailScreenState&) = delete;

    [[nodiscard]] std::int64_t bookingId() const { return m_bookingId; }
    void setOnChanged(Changed changed) { m_changed = std::move(changed); }

    // The cached detail of this deal case, or none.
    [[nodiscard]] std::optional<BookingDetailResponse> initialData() const;
    // Starts a load; an earlier load still running is superseded (its answer is ignored here).
    void init();
    // Whether a load is running.
    [[nodiscard]] bool loading() const { return m_running > 0; }
    // What the body shows now.
    enum class Body { skeleton, error, content };
    [[nodiscard]] Body body() const;
    // The detail shown (the cached one on the first paint), or null.
    [[nodiscard]] BookingDetailResponse* detail() { return m_detail ? &*m_detail : nullptr; }
    [[nodiscard]] const BookingDetailResponse* detail() const { return m_detail ? &*m_detail : nullptr; }
    [[nodiscard]] const QString& error() const { return m_error; }
    // The retry: the busy flag raised, then init; a failed retry clears the busy flag.
    void retry();

    // Empty, "Deal details" or "Secondary" (English; the page passes them through the copy).
    [[nodiscard]] QString titleEnglish() const;

    // The body rule of an off-plan detail in a closing status: true (and the status noted) when the
    // congratulations pop-up should be scheduled for it now.
    [[nodiscard]] bool takeCongratsTurn();
    [[nodiscard]] bool congratsScheduled() const { return m_congratsScheduled; }
    [[nodiscard]] const QString& congratsStatus() const { return m_congratsStatus; }

    // Replaces the shown detail's client-KYC object (the KYC card's change) and writes it to the cache.
    void replaceKyc(std::optional<boost::json::object> kyc);
    // The shown detail was changed in place: keep the cache in step.
    void syncCache();

private:
    static QCoro::Task<void> run(std::shared_ptr<BookingDetailScreenState*> alive, BookingDetailScreenState* self,
                                 std::uint64_t generation, QCoro::Task<BookingDetailResponse> loading,
                                 bool clearBusyOnFailure);
    void start(bool retry);

    std::int64_t m_bookingId;
    Load m_load;
    Changed m_changed;
    std::optional<BookingDetailResponse> m_detail;
    QString m_error;
    std::uint64_t m_generation = 0;
    int m_running = 0;
    bool m_congratsScheduled = false;
    QString m_congratsStatus;
    // Cleared when the state goes, so a load that ends later touches nothing.
    std::shared_ptr<BookingDetailScreenState*> m_alive;
};

// The loading skeleton (no text, no input); the financing page shows it too.
class BookingDetailShimmer final : public QWidget {
    Q_OBJECT
public:
    explicit BookingDetailShimmer(QWidget* parent = nullptr);
};

class BookingDetailScreen final : public QWidget, public DealCaseContext {
    Q_OBJECT
public:
    struct Options {
        // Default: rest_apis::bookingDetail.
        BookingDetailScreenState::Load load;
        // The congratulations' "Go to Financing"; default: the installed financing opener.
        std::function<void(QWidget* from, std::int64_t bookingId)> openFinancing;
        // Whether the pop-up opens after its frame (tests may turn it off to look at the flags only).
        bool showCongrats = true;
    };

    explicit BookingDetailScreen(std::int64_t bookingId, QWidget* parent = nullptr);
    BookingDetailScreen(std::int64_t bookingId, Options options, QWidget* parent = nullptr);
    ~BookingDetailScreen() override;

    // Pushes the page for `bookingId` on the navigator of `from` (the root navigator when none).
    static void open(QWidget* from, std::int64_t bookingId);
    // The commission financing page for a deal case (the congratulations' "Go to Financing").
    static void setFinancingOpener(std::function<void(QWidget* from, std::int64_t bookingId)> opener);

    [[nodiscard]] BookingDetailScreenState& state() { return m_state; }
    // Pull-to-refresh: init, rebuild; completes after 600 ms whatever the load does.
    QCoro::Task<void> refresh();
    // Whether the cards stand in two columns.
    [[nodiscard]] bool twoColumns() const { return m_twoColumns; }
    // The cards' fade-in: 650 ms after a 50 ms wait, ease-out quart (none while motion is reduced).
    static constexpr int kFadeInMs = 650;
    static constexpr int kFadeInDelayMs = 50;
    [[nodiscard]] QString title() const;
    // The congratulations sheet now open, or null.
    [[nodiscard]] QWidget* congratsSheet() const { return m_congratsSheet; }

    // DealCaseContext
    [[nodiscard]] std::int64_t bookingId() const override { return m_state.bookingId(); }
    [[nodiscard]] BookingDetailResponse* detail() override { return m_state.detail(); }
    [[nodiscard]] QWidget* page() const override;
    void reload() override;
    void rebuild() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFrame();
    void buildBody();
    QWidget* errorPanel();
    void scheduleCongrats();
    void showCongratsPopup(bool financing);

    Options m_options;
    BookingDetailScreenState m_state;
    GlassAppBar* m_bar = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_host = nullptr;
    QVBoxLayout* m_column = nullptr;
    LoaderWidget* m_loader = nullptr;
    QPointer<QWidget> m_congratsSheet;
    bool m_twoColumns = false;
    bool m_building = false;
    // The last build showed the content: a rebuild of it does not fade the cards in again.
    bool m_contentShown = false;
    bool m_rebuildPending = false;
};
