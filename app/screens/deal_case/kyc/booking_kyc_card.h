// The client-KYC card of a deal case: the buyer's compliance state, kept fresh every 60 s while the
// page is in front and on every return to the foreground; opens the KYC portal or the client-link
// sheet, and hands every record it adopts to the page.
#pragma once

#include "models/deals/booking_kyc.h"
#include "networks/rest_apis_kyc.h"
#include "screens/deal_case/kyc/booking_kyc_card_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QVariantAnimation;
class ZeltoSurface;

class BookingKycCard final : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<void(const BookingKyc&)>;
    // How long the status icon cross-fades when the title changes, and how long the card's height
    // follows the details opening or closing.
    static constexpr int kIconFadeMs = 180;
    static constexpr int kResizeMs = 220;

    BookingKycCard(std::int64_t bookingId, BookingKyc record, OnChange onChange,
                   std::shared_ptr<BookingKycRepository> repository = {}, QWidget* parent = nullptr);
    ~BookingKycCard() override;

    [[nodiscard]] const BookingKycCardState& state() const { return m_state; }
    // The refresh (also the refresh button); dropped while one runs.
    QCoro::Task<void> refresh();
    // One tick of the 60 s timer: refreshes only while shown, in front and in the foreground.
    void timerTick();
    void openPortal();
    void toggleDetails();
    // The height the card is drawn at while its details open or close (none at rest).
    [[nodiscard]] std::optional<int> animatedHeight() const { return m_animatedHeight; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void placePanel();
    [[nodiscard]] int panelHeight(int width) const;
    [[nodiscard]] int bodyHeight(int width) const;
    void animateHeight(int from, int to);
    [[nodiscard]] bool inFront() const;
    QCoro::Task<void> openInvitationSheet();

    std::int64_t m_bookingId;
    OnChange m_onChange;
    std::shared_ptr<BookingKycRepository> m_repository;
    BookingKycCardState m_state;
    ZeltoSurface* m_panel = nullptr;
    QWidget* m_body = nullptr;
    QTimer* m_timer = nullptr;
    QVariantAnimation* m_heightAnimation = nullptr;
    std::optional<int> m_animatedHeight;
    // The title and status icon drawn last: a new title fades the icon over from the old one.
    QString m_shownTitle;
    QString m_shownIcon;
    // The control that held the keyboard focus before a rebuild, given it back when it can take it.
    QString m_focusName;
};
