// The home page's reminder of deal cases whose client still has to act on KYC: one page per deal case,
// refreshed every 60 s while in front and on every return to the foreground; a page opens its deal case.
#pragma once

#include "networks/rest_apis_kyc.h"
#include "screens/deal_case/kyc/booking_kyc_reminder_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <QList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class FrameAnimation;
class KivoIconButton;
class QLabel;
class QTimer;
class QVBoxLayout;

// The reminder's pages side by side, one filling the width; a move to another page slides there over
// 200 ms with an ease-out curve.
class ReminderPager final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSlide{200};
    explicit ReminderPager(QWidget* parent = nullptr);
    void addPage(QWidget* page);
    void jumpTo(int index);
    void slideTo(int index);
    // The page in view, taken to the nearest whole number.
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool sliding() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QList<QWidget*> m_pages;
    FrameAnimation* m_slide;
    double m_position = 0;
    double m_from = 0;
    double m_to = 0;
};

class BookingKycHomeReminder final : public QWidget {
    Q_OBJECT
public:
    using OpenDealCase = std::function<void(QWidget* from, std::int64_t bookingId)>;

    explicit BookingKycHomeReminder(OpenDealCase openDealCase, std::shared_ptr<BookingKycRepository> repository = {},
                                    QWidget* parent = nullptr);
    ~BookingKycHomeReminder() override;

    [[nodiscard]] const BookingKycReminderState& state() const { return m_state; }
    QCoro::Task<void> refresh();
    void timerTick();
    void showPage(int index);
    void openCurrent();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void refreshNavigation();

    OpenDealCase m_openDealCase;
    std::shared_ptr<BookingKycRepository> m_repository;
    BookingKycReminderState m_state;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    ReminderPager* m_pages = nullptr;
    QLabel* m_counter = nullptr;
    KivoIconButton* m_previous = nullptr;
    KivoIconButton* m_next = nullptr;
    QTimer* m_timer = nullptr;
    bool m_awaitingReturn = false;
};
