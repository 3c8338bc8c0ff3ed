// The reviews and total earnings pages.
#include "screens/employee/reviews_earnings_screens.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "components/price_widget.h"
#include "kivo/indicators/loaders.h"
#include "locale/formats.h"
#include "screens/navigation/desktop_navigation.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "ui/controls/layout_items.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

QWidget* header(const QString& title, QWidget* page) {
    QVBoxLayout* column = nullptr;
    auto* bar = SectionCard::panel(page, 0);
    column = bar->body();
    auto* row = new QHBoxLayout();
    auto* back = new ZeltoBackButton(48, bar);
    back->setObjectName(QStringLiteral("page_back"));
    QPointer<QWidget> self(page);
    QObject::connect(back, &TapControl::tapped, page, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    row->addWidget(back);
    row->addWidget(page_text::named(page_text::label(title, page_text::Role::title, bar, true), QStringLiteral("page_title")), 1);
    column->addLayout(row);
    return bar;
}

}  // namespace

QWidget* reviewCard(const RatingData& review, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    auto* card = SectionCard::panel(parent, 4);
    column = card->body();
    card->setObjectName(QStringLiteral("review_card"));
    auto* top = new QHBoxLayout();
    top->addWidget(page_text::label(review.customerName.value_or(QString()), page_text::Role::heading, card, true), 1);
    top->addWidget(page_text::label(QString::number(review.rating ? review.rating->toDouble() : 0.0, 'f', 1) +
                                       QStringLiteral(" ★"), page_text::Role::accent, card, true));
    column->addLayout(top);
    column->addWidget(page_text::label(common::formatDate(review.createdAt.value_or(QString()),
                                                          common::currentDateSettings()), page_text::Role::caption, card, true));
    if (review.serviceName) {
        column->addWidget(page_text::label(pick("Deal Request", "طلب صفقة عقارية") + QStringLiteral(": ") + *review.serviceName, page_text::Role::secondary, card, true));
    }
    if (review.review && !review.review->isEmpty()) {
        column->addWidget(page_text::label(*review.review, page_text::Role::body, card, true));
    }
    return card;
}

namespace {

// A key for each row: the record's id, a repeated or missing one by its place.
QString rowKey(std::optional<QString> id, std::size_t place, QSet<QString>& taken) {
    QString key = id.value_or(QString());
    if (key.isEmpty() || taken.contains(key)) {
        key = QStringLiteral("row-%1").arg(place);
    }
    taken.insert(key);
    return key;
}

// The page's scrolling column: a box for the loading, failure and empty states, then the rows as
// painted cards of a list as tall as they are.
PageFrame* listColumn(const QString& listName, const QString& title, QWidget* page, QWidget*& states,
                      QVBoxLayout*& column, VirtualList*& list) {
    auto* frame = new PageFrame(PageFrame::Options{900, QMargins(16, 12, 16, 24), 12}, page);
    states = new QWidget(frame->body());
    column = new QVBoxLayout(states);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    frame->column()->addWidget(states);
    list = new VirtualList(frame->body());
    list->setObjectName(listName);
    list->setAccessibleName(title);
    list->setGrowsWithRows(true);
    frame->column()->addWidget(list);
    return frame;
}

}  // namespace

VirtualCard reviewRow(const RatingData& review, const QString& key) {
    VirtualCard card;
    card.key = key;
    card.title = review.customerName.value_or(QString());
    const QString rating = QString::number(review.rating ? review.rating->toDouble() : 0.0, 'f', 1) + QStringLiteral(" ★");
    card.pills.push_back(VirtualCardPill{rating, {}, status_pill::toneColor(PillTone::primary)});
    card.subtitle.push_back(VirtualCardLine{common::formatDate(review.createdAt.value_or(QString()), common::currentDateSettings()), {}, 1, false});
    if (review.serviceName) {
        card.lines.push_back(VirtualCardLine{pick("Deal Request", "طلب صفقة عقارية") + QStringLiteral(": ") + *review.serviceName, {}, 2, false});
    }
    if (review.review && !review.review->isEmpty()) {
        card.lines.push_back(VirtualCardLine{*review.review, {}, 6, true});
    }
    card.accessibleName = card.title + QStringLiteral(", ") + rating;
    card.accessibleDescription = review.review.value_or(QString());
    return card;
}

VirtualCard earningRow(const TotalData& row, const QString& key) {
    VirtualCard card;
    card.key = key;
    card.title = pick("Payment Method ", "طريقة الدفع ").trimmed();
    const QString method = TotalEarningState::paymentMethodText(row.paymentMethod.value_or(QString()));
    card.pills.push_back(VirtualCardPill{method, {}, status_pill::toneColor(PillTone::primary)});
    if (row.description && !row.description->isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{*row.description, {}, 2, false});
    }
    const QString amount = NumExtension::toPriceFormat(row.amount ? row.amount->toDouble() : 0.0, price_display::settings());
    card.lines.push_back(VirtualCardLine{pick("Amount", "المبلغ") + QStringLiteral(": ") + amount, {}, 1, true});
    card.lines.push_back(VirtualCardLine{pick("Date", "التاريخ") + QStringLiteral(": ") +
                                             common::formatDate(row.createdAt.value_or(QString()), common::currentDateSettings()),
                                         {}, 1, true});
    card.accessibleName = card.title + QLatin1Char(' ') + method + QStringLiteral(", ") + amount;
    return card;
}

RatingViewAllScreen::RatingViewAllScreen(std::int64_t userId, const QString& title, QWidget* parent)
    : RatingViewAllScreen(userId, title, {}, parent) {}

RatingViewAllScreen::RatingViewAllScreen(std::int64_t userId, const QString& title,
                                         RatingViewAllState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("rating_view_all"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(title);
    QPointer<RatingViewAllScreen> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<RatingViewAllState>(userId, std::move(collaborators));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(header(title, this));
    outer->addWidget(listColumn(QStringLiteral("reviews_list"), title, this, m_states, m_column, m_list), 1);
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->load());
}

void RatingViewAllScreen::refresh() {
    layout_items::clear(m_column);
    std::vector<VirtualCard> cards;
    switch (m_state->view()) {
        case RatingViewAllState::View::loading:
            for (int i = 0; i < 3; ++i) {
                m_column->addWidget(new LoadingBlock(96, m_states));
            }
            break;
        case RatingViewAllState::View::failed: {
            QLabel* text = page_text::named(page_text::label(m_state->error(), page_text::Role::secondary, m_states, true), QStringLiteral("reviews_error"));
            text->setAlignment(Qt::AlignCenter);
            m_column->addWidget(text);
            break;
        }
        case RatingViewAllState::View::empty:
            m_column->addWidget(page_text::named(page_text::label(pick("Get your first review", "احصل على أول تقييم لك"), page_text::Role::heading, m_states, true), QStringLiteral("reviews_empty")));
            m_column->addWidget(page_text::label(pick("Capture high-quality product reviews for your Deal Request",
                     "اجمع تقييمات عالية الجودة لطلبات الصفقات العقارية الخاصة بك"), page_text::Role::secondary, m_states, true));
            break;
        case RatingViewAllState::View::list: {
            QSet<QString> keys;
            const std::vector<RatingData>& reviews = m_state->reviews();
            cards.reserve(reviews.size());
            for (std::size_t i = 0; i < reviews.size(); ++i) {
                const std::optional<QString> id = reviews[i].id ? std::optional(reviews[i].id->toString()) : std::nullopt;
                cards.push_back(reviewRow(reviews[i], rowKey(id, i, keys)));
            }
            break;
        }
    }
    m_states->setVisible(m_state->view() != RatingViewAllState::View::list);
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

TotalEarningScreen::TotalEarningScreen(QWidget* parent) : TotalEarningScreen({}, parent) {}

TotalEarningScreen::TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("total_earning"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    const QString title = pick("Earning List", "قائمة الأرباح");
    setAccessibleName(title);
    QPointer<TotalEarningScreen> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<TotalEarningState>(std::move(collaborators));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(header(title, this));
    m_area = listColumn(QStringLiteral("total_earning_list"), title, this, m_states, m_column, m_list);
    outer->addWidget(m_area, 1);
    // Reaching the end of the list asks for the next page.
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && value == m_area->verticalScrollBar()->maximum() &&
            m_state->view() == TotalEarningState::View::list && !main::appStore().isLoading()) {
            [[maybe_unused]] auto loading = drive(m_state->loadNext());
        }
    });
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("total_earning_loader"));
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->loadFirst());
}

void TotalEarningScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void TotalEarningScreen::refresh() {
    layout_items::clear(m_column);
    std::vector<VirtualCard> cards;
    switch (m_state->view()) {
        case TotalEarningState::View::loading:
            m_column->addWidget(new LoaderWidget(m_states));
            break;
        case TotalEarningState::View::failed: {
            QVBoxLayout* errorColumn = nullptr;
            auto* panel = SectionCard::panel(m_states, 8);
            errorColumn = panel->body();
            panel->setObjectName(QStringLiteral("total_earning_error"));
            errorColumn->addWidget(page_text::label(m_state->error(), page_text::Role::heading, panel, true));
            auto* reload = page_buttons::primary(pick("Reload", "إعادة تحميل"), QStringLiteral("total_earning_reload"), panel);
            reload->setSyncAction([this] { [[maybe_unused]] auto loading = drive(m_state->reload()); });
            errorColumn->addWidget(reload);
            m_column->addWidget(panel);
            break;
        }
        case TotalEarningState::View::empty:
            m_column->addWidget(page_text::named(page_text::label(pick("No Earning Found", "لا توجد أرباح"), page_text::Role::heading, m_states, true), QStringLiteral("total_earning_empty")));
            break;
        case TotalEarningState::View::list: {
            QSet<QString> keys;
            const std::vector<TotalData>& rows = m_state->rows();
            cards.reserve(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::optional<QString> id = rows[i].id ? std::optional(QString::number(*rows[i].id)) : std::nullopt;
                cards.push_back(earningRow(rows[i], rowKey(id, i, keys)));
            }
            break;
        }
    }
    m_states->setVisible(m_state->view() != TotalEarningState::View::list);
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}
