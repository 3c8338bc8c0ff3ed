// The ticket card.
#include "screens/help_desk/help_desk_item_component.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/help_desk/help_desk_kit.h"
#include "services/help_desk/help_topics.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

using help_desk_kit::text;

// The ticket number's pill in the primary container colours.
class NumberPill final : public QWidget {
public:
    NumberPill(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_text) + 24, std::max(26, metrics.height() + 8)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The container colour over the card it sits on: what the number is read against.
        const QColor fill = text_contrast::over(palette.primarySoft, palette.surfaceCard);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font());
        painter.setPen(page_text::readable(palette.primaryText, fill));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            updateGeometry();
        }
    }

private:
    QString m_text;
};

// A hairline across the card.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), design::palette().divider); }
};

}  // namespace

HelpDeskItemComponent::HelpDeskItemComponent(const HelpDeskListData& ticket, QWidget* parent)
    : TapControl(parent, 0.98), m_ticket(ticket) {
    setObjectName(QStringLiteral("help_desk_item"));
    setFocusPolicy(Qt::StrongFocus);
    setFocusRingRadius(20);
    const bool arabic = help_desk_kit::arabic();
    const QString status = ticket.status.value_or(QString());
    const QString number = QStringLiteral("#") + QString::number(ticket.id.value_or(0));
    const QString subject =
        shown_text::clipped(help_topics::ticketSubject(ticket.subject.value_or(QString()), arabic));
    const QString description =
        shown_text::clipped(help_topics::ticketDescription(ticket.description.value_or(QString()), arabic));
    const QString created = help_desk_kit::ticketDate(ticket.createdAt);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto* top = new QHBoxLayout();
    auto* numberPill = new NumberPill(number, this);
    numberPill->setFont(design::font(design::theme().text.labelMedium.withWeight(700)));
    top->addWidget(numberPill);
    top->addStretch(1);
    // The card compares the status exactly as received.
    top->addWidget(new HelpDeskStatusPill(help_desk_kit::statusText(status),
                                          help_desk_status::tone(status, false), this));
    column->addLayout(top);

    column->addWidget(page_text::label(created, page_text::Role::caption, this));
    column->addWidget(page_text::clamped(subject, page_text::Role::strong, 2, this));
    column->addWidget(page_text::clamped(description, page_text::Role::secondary, 3, this));

    if (help_desk_status::isClosedLike(status)) {
        m_closedRow = new QWidget(this);
        m_closedRow->setObjectName(QStringLiteral("help_desk_closed_on"));
        auto* closed = new QVBoxLayout(m_closedRow);
        closed->setContentsMargins(0, 2, 0, 0);
        closed->setSpacing(8);
        closed->addWidget(new Divider(m_closedRow));
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        row->addWidget(
            page_text::label(text(QStringLiteral("Closed on:")), page_text::Role::success, m_closedRow));
        row->addWidget(
            page_text::label(help_desk_kit::ticketDate(ticket.updatedAt), page_text::Role::body, m_closedRow),
            1);
        closed->addLayout(row);
        column->addWidget(m_closedRow);
    }

    m_chevron = DesignContext::instance().rightToLeft() ? QStringLiteral("chevron_left")
                                                        : QStringLiteral("chevron_right");
    auto* view = new QHBoxLayout();
    view->setSpacing(4);
    view->addWidget(page_text::label(text(QStringLiteral("View Detail")), page_text::Role::accent, this));
    view->addWidget(GlyphView::inRole(m_chevron, page_text::Role::accent, 18, this), 0, Qt::AlignVCenter);
    view->addStretch(1);
    column->addLayout(view);

    setAccessibleName(number + QStringLiteral(", ") + subject);
    setAccessibleDescription(help_desk_kit::statusText(status) + QStringLiteral(", ") + created);
}

void HelpDeskItemComponent::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(palette.divider, 1));
    painter.setBrush(palette.surfaceCard);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}
