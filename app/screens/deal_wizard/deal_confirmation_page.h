// The deal confirmation page (commission overview, notes, disclaimer), the final confirmation dialog
// that saves the deal case, and the thank-you dialog that follows it.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/service_detail.h"
#include "components/price_widget.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/ai/ai_writing.h"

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
class QLabel;
class QLineEdit;
class ZeltoLiquidButton;
class GlassTextField;
class ConfirmBookingDialog;
class AiWritingPanel;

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
        // The configuration's cancellation charge; default: the configuration store's.
        std::optional<deal_confirmation::CancellationPolicy> cancellation;
        // The wallet balance request; default: GET "user-wallet-balance".
        WalletBalanceComponent::Loader walletBalance;
        // The notes' AI writing help; default: the AI chat.
        AiWritingState::Request notesAssistant;
    };
    explicit DealConfirmationPage(Options options, QWidget* parent = nullptr);

    [[nodiscard]] const BookingAmountModel& amounts() const { return m_amounts; }
    [[nodiscard]] const ServiceDetailResponse& data() const { return m_options.data; }
    // The confirm button: the final confirmation dialog.
    void confirm();
    // The notes' AI writing help (shown while the configuration's AI switch is on).
    void openNotesAssistant();
    [[nodiscard]] WalletBalanceComponent* walletBalance() const { return m_wallet; }
    [[nodiscard]] QPlainTextEdit* notes() const { return m_notes; }

private:
    void refreshConfiguration();
    Options m_options;
    QWidget* m_walletHost = nullptr;
    WalletBalanceComponent* m_wallet = nullptr;
    QWidget* m_assistantButton = nullptr;
    BookingAmountModel m_amounts;
    QPlainTextEdit* m_notes;
    QString m_address = QStringLiteral("--");
    QString m_dateTime;
    QPointer<ConfirmBookingDialog> m_dialog;
    ZeltoLiquidButton* m_confirmButton = nullptr;
};

// AI writing help for a text: what to write, Generate (Cancel while it runs), the suggestion with
// "Use this text", or the failure with the request kept for another try.
class AiWritingPanel final : public QWidget {
    Q_OBJECT
public:
    AiWritingPanel(AiWritingState* state, std::function<QString()> currentText,
                   std::function<void(const QString&)> useText, QWidget* parent = nullptr);
    // A panel with a state of its own writing `task` (ai_writing::composeMessage; the configuration's test
    // mode; the given request, else the back end's) for the text `currentText` reads and `useText` replaces.
    [[nodiscard]] static AiWritingPanel* forText(QString task, std::function<QString()> currentText,
                                                 std::function<void(const QString&)> useText,
                                                 std::function<QCoro::Task<QString>(QString)> request = {},
                                                 QWidget* parent = nullptr);
    [[nodiscard]] AiWritingState& state() { return *m_state; }

private:
    void refresh();
    AiWritingState* m_state;
    std::function<QString()> m_currentNotes;
    std::function<void(const QString&)> m_useText;
    GlassTextField* m_prompt;
    ZeltoLiquidButton* m_generate;
    ZeltoLiquidButton* m_cancel;
    ZeltoLiquidButton* m_use;
    QLabel* m_status;
    QPlainTextEdit* m_suggestion;
};

class ConfirmBookingDialog final : public QWidget {
    Q_OBJECT
public:
    // `cancellationNotice`: the notice shown above the terms, none without one.
    ConfirmBookingDialog(deal_confirmation::BookingSaveInput input,
                         std::shared_ptr<deal_confirmation::DealCaseSaver> saver,
                         std::function<void(qint64 bookingId)> onSaved,
                         std::optional<QString> cancellationNotice = std::nullopt, QWidget* parent = nullptr);
    void setTermsAccepted(bool accepted);
    void setKycRepresents(const QString& party);
    void setSellerLegalName(const QString& name);
    void bookServices();
    [[nodiscard]] bool isSaving() const { return m_saving; }

private:
    static QCoro::Task<void> save(QPointer<ConfirmBookingDialog> self);
    void refresh();
    void refreshConfirmLook();

    deal_confirmation::BookingSaveInput m_input;
    std::shared_ptr<deal_confirmation::DealCaseSaver> m_saver;
    std::function<void(qint64)> m_onSaved;
    QCheckBox* m_terms;
    QComboBox* m_party = nullptr;
    QLineEdit* m_sellerName = nullptr;
    GlassTextField* m_sellerNameField = nullptr;
    ZeltoLiquidButton* m_confirmButton = nullptr;
    QWidget* m_content;
    QWidget* m_contentHost = nullptr;  // the content, or the scroll area holding it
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

    // As wide as the overlay allows, up to 520.
    [[nodiscard]] QSize sizeHint() const override { return {520, QWidget::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_badge = nullptr;
};
