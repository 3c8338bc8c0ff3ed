// The security-code sheet that guards changes of payout accounts.
#include "screens/wallet/bank_security_otp_sheet.h"

#include "screens/auth/access_task_future.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

BankSecurityOtpSheet::BankSecurityOtpSheet(QString actionText, QString email, QString contactNumber,
                                           std::function<void(std::optional<payout_requests::PayoutApproval>)> finish,
                                           BankSecurityOtpState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(actionText), std::move(email), std::move(contactNumber),
              [&collaborators, this] {
                  BankSecurityOtpState::Collaborators c = std::move(collaborators);
                  if (!c.confirmed) {
                      c.confirmed = [this](const payout_requests::PayoutApproval& approval) {
                          if (m_finish) {
                              m_finish(approval);
                          }
                      };
                  }
                  return c;
              }()),
      m_finish(std::move(finish)) {
    setObjectName(QStringLiteral("bank_security_otp_sheet"));
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(context.copy(QStringLiteral("Security verification")));
    const QColor text = theme.scheme.onSurface;
    const QColor muted = theme_colors::onSurfaceMuted(theme.palette, 0.78);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 22);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    QFont titleFont = design::font(theme.text.titleMedium);
    titleFont.setBold(true);
    titles->addWidget(textLabel(context.copy(QStringLiteral("Security verification")), titleFont, text, this));
    auto* subtitle = textLabel(m_state.subtitle(), design::font(theme.text.bodySmall), muted, this);
    subtitle->setObjectName(QStringLiteral("otp_subtitle"));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new ZeltoLiquidButton(context.copy(QStringLiteral("Close")), this);
    close->setObjectName(QStringLiteral("otp_close"));
    close->setGlass(true);
    close->setAccessibleName(context.copy(QStringLiteral("Close")));
    close->setSyncAction([this] {
        if (m_finish) {
            m_finish(std::nullopt);
        }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_chipRow = new QWidget(this);
    auto* chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(10);
    for (const OtpChannel channel : m_state.channels()) {
        const QString label = BankSecurityOtpState::channelLabel(channel);
        auto* chip = new ZeltoLiquidButton(label, m_chipRow);
        chip->setObjectName(QStringLiteral("otp_chip_") + label.toLower());
        chip->setAccessibleName(label);
        chip->setProperty("channel", static_cast<int>(channel));
        chip->setSyncAction([this, channel] { m_state.selectChannel(channel); });
        chips->addWidget(chip);
        m_chips.push_back(chip);
    }
    chips->addStretch(1);
    column->addWidget(m_chipRow);

    m_codeStep = new QWidget(this);
    auto* step = new QVBoxLayout(m_codeStep);
    step->setContentsMargins(0, 0, 0, 0);
    step->setSpacing(10);
    m_sent = textLabel(QString(), design::font(theme.text.bodyMedium), text, m_codeStep);
    m_sent->setObjectName(QStringLiteral("otp_sent_sentence"));
    step->addWidget(m_sent);
    m_codeField = new GlassTextField(QString(), QStringLiteral("000000"), 1.0, m_codeStep);
    m_codeField->setObjectName(QStringLiteral("otp_code"));
    m_codeField->lineEdit()->setAccessibleName(context.copy(QStringLiteral("Security verification")));
    m_codeField->lineEdit()->setAlignment(Qt::AlignCenter);
    m_codeField->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_codeField->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = m_state.setCode(typed);
        if (kept != typed) {
            m_codeField->lineEdit()->setText(kept);
        }
    });
    connect(m_codeField->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_main->activate(); });
    step->addWidget(m_codeField);
    auto* row = new QHBoxLayout();
    m_resend = new ZeltoLiquidButton(QString(), m_codeStep);
    m_resend->setObjectName(QStringLiteral("otp_resend"));
    m_resend->setGlass(true);
    m_resend->setAction([this] { return access_tasks::toFuture(m_state.send()); });
    m_change = new ZeltoLiquidButton(QStringLiteral("Change method"), m_codeStep);
    m_change->setObjectName(QStringLiteral("otp_change_method"));
    m_change->setAccessibleName(QStringLiteral("Change method"));
    m_change->setGlass(true);
    m_change->setSyncAction([this] { m_state.changeMethod(); });
    row->addWidget(m_resend);
    row->addStretch(1);
    row->addWidget(m_change);
    step->addLayout(row);
    column->addWidget(m_codeStep);

    m_main = new ZeltoLiquidButton(QString(), this);
    m_main->setObjectName(QStringLiteral("otp_main"));
    m_main->setFill(QColor(0xFFFF5A1F));
    m_main->setRequestedHeight(52);
    m_main->setAction([this] {
        return access_tasks::toFuture(m_state.codeSent() ? m_state.verify() : m_state.send());
    });
    column->addWidget(m_main);

    m_state.setOnChanged([this] { refresh(); });
    refresh();
}

void BankSecurityOtpSheet::refresh() {
    for (ZeltoLiquidButton* chip : m_chips) {
        const bool selected = chip->property("channel").toInt() == static_cast<int>(m_state.channel());
        chip->setGlass(!selected);
        chip->setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    }
    m_codeStep->setVisible(m_state.codeSent());
    m_sent->setText(m_state.sentSentence());
    m_sent->setAccessibleName(m_sent->text());
    if (m_codeField->lineEdit()->text() != m_state.code()) {
        m_codeField->lineEdit()->setText(m_state.code());
    }
    m_resend->setLabel(m_state.resendLabel());
    m_resend->setAccessibleName(m_state.resendLabel());
    m_resend->setButtonEnabled(m_state.canResend());
    m_main->setLabel(m_state.mainButtonLabel());
    m_main->setAccessibleName(m_state.mainButtonLabel());
    m_main->setButtonEnabled(!m_state.busy());
    m_chipRow->setEnabled(!m_state.busy());
    if (m_state.codeSent() && !m_codeField->lineEdit()->hasFocus()) {
        m_codeField->lineEdit()->setFocus();
    }
}

QCoro::Task<std::optional<payout_requests::PayoutApproval>> BankSecurityOtpSheet::verify(QWidget* context,
                                                                                       QString actionText) {
    const AppStore& store = app_stores::appStore();
    const QString email = store.userEmail().trimmed();
    const QString phone = store.userContactNumber().trimmed();
    if (email.isEmpty() && phone.isEmpty()) {
        toasts::showAppToast(QStringLiteral(
            "No verified email or phone is attached to your account. Please update your profile first."));
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.barrierColor = QColor(0, 0, 0, 140);
    options.maxWidth = 520;
    options.showDragHandle = true;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [actionText, email, phone](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> guard(sheet);
            return new BankSecurityOtpSheet(
                actionText, email, phone, [guard](std::optional<payout_requests::PayoutApproval> approval) {
                    // A QString value (empty without a proof) is an approval; false is a close.
                    if (guard) {
                        guard->close(approval ? QVariant(approval->proof) : QVariant(false));
                    }
                });
        },
        options);
    const QVariant value = co_await closed;
    if (value.typeId() == QMetaType::QString) {
        co_return payout_requests::PayoutApproval{value.toString()};
    }
    co_return std::nullopt;
}
