// The deal confirmation page (commission overview, notes, disclaimer), the final confirmation dialog
// that saves the deal case, and the thank-you dialog that follows it.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/service_detail.h"
#include "services/deal_wizard/deal_confirmation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class ZeltoLiquidButton;
class GlassTextField;
class ConfirmBookingDialog;

class DealConfirmationPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ServiceDetailResponse data;
        std::optional<ShopModel> selectedShop;
        qint64 serviceId = 0;
        boost::json::object dealContext;
        std::shared_ptr<deal_confirmation::DealCaseSaver> saver;
        std::function<void()> onBack;
        std::function<void()> goHome;
        std::function<void(qint64)> openDealCase;
        int priceDecimals = 2;
        qint64 userId = 0;
    };
    explicit DealConfirmationPage(Options options, QWidget* parent = nullptr);

    [[nodiscard]] const BookingAmountModel& amounts() const { return m_amounts; }
    [[nodiscard]] const ServiceDetailResponse& data() const { return m_options.data; }
    // The confirm button: the final confirmation dialog.
    void confirm();

private:
    Options m_options;
    BookingAmountModel m_amounts;
    QPlainTextEdit* m_notes;
    QString m_address = QStringLiteral("--");
    QString m_dateTime;
    QPointer<ConfirmBookingDialog> m_dialog;
    ZeltoLiquidButton* m_confirmButton = nullptr;
};

class ConfirmBookingDialog final : public QWidget {
    Q_OBJECT
public:
    ConfirmBookingDialog(deal_confirmation::BookingSaveInput input,
                         std::shared_ptr<deal_confirmation::DealCaseSaver> saver,
                         std::function<void(qint64 bookingId)> onSaved, QWidget* parent = nullptr);
    void setTermsAccepted(bool accepted);
    void setKycRepresents(const QString& party);
    void setSellerLegalName(const QString& name);
    void bookServices();
    [[nodiscard]] bool isSaving() const { return m_saving; }

private:
    static QCoro::Task<void> save(QPointer<ConfirmBookingDialog> self);
    void refresh();

    deal_confirmation::BookingSaveInput m_input;
    std::shared_ptr<deal_confirmation::DealCaseSaver> m_saver;
    std::function<void(qint64)> m_onSaved;
    QCheckBox* m_terms;
    QComboBox* m_party = nullptr;
    QLineEdit* m_sellerName = nullptr;
    GlassTextField* m_sellerNameField = nullptr;
    ZeltoLiquidButton* m_confirmButton = nullptr;
    QWidget* m_content;
    QWidget* m_loader;
    bool m_saving = false;
};

class BookingConfirmationDialog final : public QWidget {
    Q_OBJECT
public:
    BookingConfirmationDialog(const ServiceDetailResponse& data, qint64 bookingId, std::optional<double> totalAmount,
                              std::function<void()> goHome, std::function<void(qint64)> openDealCase,
                              QWidget* parent = nullptr);
    // "1 Mar, 2025" of the slot date or the booking date-time.
    [[nodiscard]] static QString dateText(const ServiceData& record);
    [[nodiscard]] static QString timeText(const ServiceData& record);
};
