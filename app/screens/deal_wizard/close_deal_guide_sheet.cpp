// The close-deal guide sheet.
#include "screens/deal_wizard/close_deal_guide_sheet.h"

#include "kivo/controls/icon_button.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>

using deal_wizard_ui::copy;

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QColor accent() {
    return DesignContext::instance().theme().palette.primaryText;
}

// One segment a step: the steps up to the current one in the accent, the later ones faint.
class ProgressSegments final : public QWidget {
public:
    ProgressSegments(int count, QWidget* parent) : QWidget(parent), m_count(count) { setFixedHeight(4); }
    void setCurrent(int current) {
        m_current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double gap = 2;
        const double width = (this->width() - gap * (m_count - 1)) / std::max(1, m_count);
        QColor faint = DesignContext::instance().theme().scheme.onSurface;
        faint.setAlphaF(0.12F);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < m_count; ++i) {
            const int slot = rtl ? m_count - 1 - i : i;
            painter.setBrush(i <= m_current ? accent() : faint);
            painter.drawRoundedRect(QRectF(slot * (width + gap), 0, width, 4), 2, 2);
        }
    }

private:
    int m_count;
    int m_current = 0;
};

QLabel* iconTile(const QString& icon, QWidget* parent) {
    auto* tile = new QLabel(parent);
    tile->setTextFormat(Qt::PlainText);
    tile->setFixedSize(88, 88);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(app_icons::icon(icon, accent(), 44).pixmap(44, 44));
    tile->setAutoFillBackground(true);
    QPalette colours = tile->palette();
    QColor fill = accent();
    fill.setAlphaF(0.14F);
    colours.setColor(QPalette::Window, fill);
    tile->setPalette(colours);
    return tile;
}

}  // namespace

CloseDealGuideContent::CloseDealGuideContent(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("close_deal_guide"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    const close_deal_guide::Guide& guide = close_deal_guide::guide();
    setAccessibleName(copy(guide.title));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 12, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* title = deal_wizard_ui::label(copy(guide.title), this, true);
    title->setObjectName(QStringLiteral("close_deal_guide_title"));
    header->addWidget(title, 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), copy("Close"), 40, 22, this);
    close->setObjectName(QStringLiteral("close_deal_guide_close"));
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(deal_wizard_ui::label(copy(guide.subtitle), this, false, true));

    m_pages = new QStackedWidget(this);
    const int count = static_cast<int>(guide.steps.size());
    for (int index = 0; index < count; ++index) {
        const close_deal_guide::Step& step = guide.steps.at(index);
        auto* page = new QWidget(m_pages);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 8, 0, 4);
        pageColumn->setSpacing(10);
        pageColumn->addWidget(iconTile(step.icon, page), 0, Qt::AlignHCenter);
        QLabel* pill = deal_wizard_ui::label(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count),
                                             page, true, true);
        // Digits only: "1 / 3" reads left to right in Arabic too (the label stays at the start edge).
        pill->setLayoutDirection(Qt::LeftToRight);
        pageColumn->addWidget(pill);
        pageColumn->addWidget(deal_wizard_ui::label(copy(step.title), page, true));
        pageColumn->addWidget(deal_wizard_ui::label(copy(step.text), page, false, true));
        m_pages->addWidget(page);
    }
    column->addWidget(m_pages);

    auto* progress = new ProgressSegments(count, this);
    m_progress = progress;
    column->addWidget(progress);
    m_counter = deal_wizard_ui::label(QString(), this, false, true);
    m_counter->setObjectName(QStringLiteral("close_deal_guide_counter"));
    m_counter->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_counter);
    auto* buttons = new QHBoxLayout();
    m_back = deal_wizard_ui::glassButton(pick("Back", "رجوع"), this);
    m_back->setObjectName(QStringLiteral("close_deal_guide_back"));
    m_back->setSyncAction([this] { go(m_step - 1); });
    m_next = new ZeltoLiquidButton(pick("Next", "التالي"), this);
    m_next->setObjectName(QStringLiteral("close_deal_guide_next"));
    m_next->setSyncAction([this] { go(m_step + 1); });
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_next, 2);
    column->addLayout(buttons);
    refresh();
}

int CloseDealGuideContent::stepCount() const {
    return static_cast<int>(close_deal_guide::guide().steps.size());
}

void CloseDealGuideContent::go(int index) {
    if (index < 0) {
        return;
    }
    if (index >= stepCount()) {
        if (m_onClose) {
            m_onClose();
        }
        return;
    }
    m_step = index;
    refresh();
}

void CloseDealGuideContent::refresh() {
    m_pages->setCurrentIndex(m_step);
    static_cast<ProgressSegments*>(m_progress)->setCurrent(m_step);
    const QString counter = QString::number(m_step + 1) + QStringLiteral(" / ") + QString::number(stepCount());
    if (m_counter->text() != counter) {
        m_counter->setText(counter);
        m_counter->setAccessibleName(counter);
        QAccessibleValueChangeEvent announce(m_counter, counter);
        QAccessible::updateAccessibility(&announce);
    }
    m_back->setVisible(m_step > 0);
    const bool last = m_step + 1 >= stepCount();
    const QString label = last ? pick("Ok", "حسنًا") : pick("Next", "التالي");
    m_next->setLabel(label);
    m_next->setAccessibleName(label);
}

namespace close_deal_guide_sheet {

QFuture<QVariant> show(QWidget* context) {
    BottomSheetOptions options;
    options.maxWidth = 720;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    close_deal_guide::setSheetOpen(true);
    QFuture<QVariant> result = showZeltoLiquidBottomSheet(
        context,
        [](ZeltoBottomSheet* sheet) {
            QPointer<ZeltoBottomSheet> guard(sheet);
            auto* content = new CloseDealGuideContent([guard] {
                if (guard) {
                    guard->close(QVariant(true));
                }
            });
            content->setMaximumHeight(std::min(760, static_cast<int>(sheet->height() * 0.9)));
            return content;
        },
        options);
    // A dismissed sheet finishes without a value: the continuation reads none.
    return result.then([](QFuture<QVariant> closed) {
        close_deal_guide::setSheetOpen(false);
        return closed.resultCount() > 0 ? closed.result() : QVariant();
    });
}

}  // namespace close_deal_guide_sheet
