// One buyer order: its summary, the buyer's requirements, the deliveries made and the steps the back end
// offers now; declining asks for a reason and delivering for a note and file links in a dialog.
#pragma once

#include "platform/subscription.h"
#include "screens/pemqa_marketplace/order_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class GlassButton;

class PageHeader;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace pemqa_views {
class ErrorView;
}

// The decline dialog's content: the reason (3 to 5 lines) and "Cancel" / "Decline", sendable from 10
// characters; it hands the trimmed reason to `done` (none for Cancel).
class PemqaDeclineForm final : public QWidget {
    Q_OBJECT
public:
    explicit PemqaDeclineForm(std::function<void(std::optional<QString>)> done, QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* reason() const { return m_reason; }
    [[nodiscard]] GlassButton* sendButton() const { return m_send; }

private:
    QPlainTextEdit* m_reason;
    GlassButton* m_send;
};

// The delivery dialog's content: the note (5 to 8 lines), the links (one a line) and "Cancel" /
// "Send delivery", sendable from a note of 10 characters whatever the links hold.
class PemqaDeliveryForm final : public QWidget {
    Q_OBJECT
public:
    struct Delivery {
        QString note;
        QStringList links;
    };
    explicit PemqaDeliveryForm(std::function<void(std::optional<Delivery>)> done, QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* note() const { return m_note; }
    [[nodiscard]] QPlainTextEdit* links() const { return m_links; }
    [[nodiscard]] GlassButton* sendButton() const { return m_send; }

private:
    QPlainTextEdit* m_note;
    QPlainTextEdit* m_links;
    GlassButton* m_send;
};

class PemqaOrderDetailScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PemqaOrderDetailScreen(QString orderPublicId, QWidget* parent = nullptr);
    ~PemqaOrderDetailScreen() override;

    [[nodiscard]] PemqaOrderState& state() { return m_state; }
    // The step button of an action name (null when it is not offered).
    [[nodiscard]] GlassButton* stepButton(const QString& action) const;

    // The dialogs over `context`'s window (tests drive the open one through its form).
    static QCoro::Task<std::optional<QString>> askReason(QWidget* context);
    static QCoro::Task<std::optional<PemqaDeliveryForm::Delivery>> askDelivery(QWidget* context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    static QCoro::Task<void> decline(QPointer<PemqaOrderDetailScreen> self);
    static QCoro::Task<void> deliver(QPointer<PemqaOrderDetailScreen> self);

    PemqaOrderState m_state;
    QWidget* m_back = nullptr;
    PageHeader* m_header = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    pemqa_views::ErrorView* m_error = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    platform::Subscription m_changes;
};
