// Money on screen: the price text with its per-hour suffix or free-service label, and the wallet balance line.
#include "components/price_widget.h"

#include "utils/future_watch.h"

#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>

namespace price_display {
namespace {
std::function<NumExtension::PriceSettings()>& provider() {
    static std::function<NumExtension::PriceSettings()> value;
    return value;
}
}  // namespace

void setSettingsProvider(std::function<NumExtension::PriceSettings()> settingsProvider) {
    provider() = std::move(settingsProvider);
}

NumExtension::PriceSettings settings() {
    return provider() ? provider()() : NumExtension::PriceSettings{};
}

QString amountText(double amount, bool isFreeService, bool arabic) {
    if (isFreeService) {
        return arabic ? QStringLiteral("شقة") : QStringLiteral("Apartment");
    }
    return NumExtension::toPriceFormat(amount, settings());
}

QString hourlySuffix(bool arabic) {
    return QStringLiteral("/") + (arabic ? QStringLiteral("ساعة") : QStringLiteral("hr"));
}

}  // namespace price_display

PriceWidget::PriceWidget(double amount, QWidget* parent) : PriceWidget(amount, Options{}, parent) {}

PriceWidget::PriceWidget(double amount, Options options, QWidget* parent)
    : QWidget(parent), m_amount(amount), m_options(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_amountLabel = new QLabel(this);
    m_amountLabel->setTextFormat(Qt::PlainText);
    m_suffix = new QLabel(this);
    m_suffix->setTextFormat(Qt::PlainText);
    row->addWidget(m_amountLabel);
    row->addWidget(m_suffix);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    refresh();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &PriceWidget::refresh);
}

QString PriceWidget::text() const {
    return m_amountLabel->text() + (m_suffix->isVisibleTo(this) ? m_suffix->text() : QString());
}

QColor PriceWidget::amountColor() const {
    if (m_options.color) {
        return *m_options.color;
    }
    // The price's own orange, darkened only as far as a light page needs for 4.5:1 (it reads as is on
    // the dark theme).
    const KivoPalette& p = design::palette();
    return text_contrast::atLeast(colors::argb(0xFFFF5A1F), {p.background, p.surface, p.surfaceCard},
                                  text_contrast::kNormalText);
}

void PriceWidget::refresh() {
    const bool arabic = DesignContext::instance().isArabic();
    const AppTheme& theme = design::theme();
    TextStyle amount = theme.text.bodyMedium;
    amount.size = std::trunc(m_options.size);
    amount.weight = 700;
    m_amountLabel->setFont(design::font(amount));
    QPalette p = m_amountLabel->palette();
    p.setColor(QPalette::WindowText, amountColor());
    m_amountLabel->setPalette(p);
    m_amountLabel->setText(price_display::amountText(m_amount, m_options.isFreeService, arabic));
    TextStyle suffix = theme.text.bodyMedium;
    suffix.size = 14;
    m_suffix->setFont(design::font(suffix));
    QPalette sp = m_suffix->palette();
    sp.setColor(QPalette::WindowText, m_options.hourlyTextColor.value_or(theme.palette.textSecondary));
    m_suffix->setPalette(sp);
    m_suffix->setText(price_display::hourlySuffix(arabic));
    m_suffix->setVisible(m_options.isHourlyService);
    setAccessibleName(text());
}

WalletBalanceComponent::WalletBalanceComponent(Loader loader, QWidget* parent)
    : QWidget(parent), m_loader(std::move(loader)) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch(1);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_row->addWidget(m_label);
    auto restyle = [this] {
        const DesignContext& c = DesignContext::instance();
        m_label->setText(c.copy(QStringLiteral("Wallet Balance")) + QStringLiteral(": "));
        TextStyle style = c.theme().text.bodyMedium;
        style.size = 14;
        m_label->setFont(design::font(style));
        QPalette p = m_label->palette();
        p.setColor(QPalette::WindowText, c.theme().palette.textSecondary);
        m_label->setPalette(p);
    };
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, restyle);
    loadBalance();
}

QString WalletBalanceComponent::valueText() const {
    return m_phase == Phase::done ? NumExtension::toPriceFormat(m_value, price_display::settings()) : QString();
}

void WalletBalanceComponent::loadBalance() {
    if (!m_loader) {
        return;
    }
    const quint64 request = ++m_request;
    show(Phase::waiting);
    future_watch::whenFinished(m_loader(), this, [this, request](const QFuture<double>& done) {
        if (request != m_request) {
            return;
        }
        try {
            m_value = done.result();
            show(Phase::done);
        } catch (...) {
            show(Phase::failed);
        }
    });
}

void WalletBalanceComponent::show(Phase phase) {
    m_phase = phase;
    delete m_content;
    m_content = nullptr;
    switch (phase) {
    case Phase::notStarted:
        return;
    case Phase::waiting:
        m_content = new KivoLoader(18, this);
        break;
    case Phase::done: {
        auto* label = new QLabel(valueText(), this);
        label->setTextFormat(Qt::PlainText);
        TextStyle style = design::theme().text.bodyMedium;
        style.size = 16;
        style.weight = 700;
        label->setFont(design::font(style));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, design::palette().successText);
        label->setPalette(p);
        m_content = label;
        break;
    }
    case Phase::failed:
        m_content = new GlassAppBarActionTile(
            {QStringLiteral("refresh"), [this] { loadBalance(); },
             DesignContext::instance().copy(QStringLiteral("Refresh"))},
            20, this);
        break;
    }
    m_row->addWidget(m_content);
    setAccessibleName(m_label->text() + valueText());
}
