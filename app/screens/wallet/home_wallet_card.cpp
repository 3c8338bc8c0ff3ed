// The home page's wallet card.
#include "screens/wallet/home_wallet_card.h"
#include "kivo/pages/page_controls.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/wallet_widgets.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>


namespace {

const QString kMask = QStringLiteral("••••••");

QString hintText(const HomeWalletCardState& state) {
    if (!state.shown() && DesignContext::instance().isArabic()) {
        return QStringLiteral("الرصيد مخفي. اضغط على \"إظهار\" لجلب الرصيد وعرضه.");
    }
    return design::context().copy(state.hint());
}

}  // namespace

HomeWalletSummaryCard::HomeWalletSummaryCard(std::function<void()> onTap, QString preferenceKey, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_state(std::move(preferenceKey)) {
    setObjectName(QStringLiteral("home_wallet_card"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(this, 6, 24);
    outer->addWidget(card);
    card->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* column = card->body();
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->addWidget(page_text::label(design::context().copy("Wallet"), page_text::Role::heading, card));
    titles->addWidget(page_text::label(design::context().copy("Total Amount:"), page_text::Role::caption, card));
    header->addLayout(titles, 1);
    m_pill = page_buttons::secondary(QString(), QStringLiteral("home_wallet_visibility"), card, 0);
    m_pill->setAction([this] { return access_tasks::toFuture(m_state.toggle()); });
    header->addWidget(m_pill, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* amountRow = new QHBoxLayout();
    m_total = page_text::label(kMask, page_text::Role::title, card);
    m_total->setObjectName(QStringLiteral("home_wallet_total"));
    amountRow->addWidget(m_total, 1);
    amountRow->addWidget(page_text::label(design::context().copy("Currency"), page_text::Role::caption, card));
    column->addLayout(amountRow);

    auto* pills = new QHBoxLayout();
    const auto pill = [card, pills](const char* caption, const QString& objectName, const QColor& colour) {
        auto* box = SectionCard::panel(card, 6, 14);
        box->setLevel(ZeltoSurfaceLevel::inset);
        box->setPadding(QMargins(10, 8, 10, 8));
        QVBoxLayout* layout = box->body();
        layout->addWidget(page_text::label(design::context().copy(caption), page_text::Role::caption, box));
        QLabel* value = page_text::label(kMask, page_text::Role::heading, box);
        value->setObjectName(objectName);
        page_text::setColor(value, colour);
        layout->addWidget(value);
        pills->addWidget(box, 1);
        return value;
    };
    m_available = pill("Available Balance", QStringLiteral("home_wallet_available"), wallet_ui::availableColour());
    m_locked = pill("Locked", QStringLiteral("home_wallet_locked"), wallet_ui::lockedColour());
    column->addLayout(pills);
    m_hint = page_text::label(QString(), page_text::Role::caption, card);
    m_hint->setObjectName(QStringLiteral("home_wallet_hint"));
    column->addWidget(m_hint);

    m_state.setOnChanged([this] { refresh(); });
    refresh();
}

void HomeWalletSummaryCard::refresh() {
    const bool shown = m_state.shown();
    const QString pillText = m_state.fetching() ? design::context().copy("Loading")
                                                : (shown ? design::context().copy("Hide") : design::context().copy("Show"));
    m_pill->setLabel(pillText);
    m_pill->setAccessibleName(shown ? design::context().copy("Hide") : design::context().copy("Show"));
    const bool amounts = m_state.showsAmounts();
    const auto set = [amounts](QLabel* label, double value) {
        const QString text = amounts ? wallet_ui::price(value) : kMask;
        label->setText(text);
        label->setAccessibleName(text);
    };
    set(m_total, m_state.amounts().shownTotal());
    set(m_available, m_state.amounts().available);
    set(m_locked, m_state.amounts().locked);
    const QString hint = hintText(m_state);
    m_hint->setText(hint);
    m_hint->setAccessibleName(hint);
}

void HomeWalletSummaryCard::mousePressEvent(QMouseEvent* event) {
    // Taken here so the release comes back to the card (the pill keeps its own taps).
    event->setAccepted(event->button() == Qt::LeftButton);
}

void HomeWalletSummaryCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

void HomeWalletSummaryCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
