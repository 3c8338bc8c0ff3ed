// The reviews and total earnings pages.
#include "screens/employee/reviews_earnings_screens.h"

#include "components/price_widget.h"
#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "locale/formats.h"
#include "screens/employee/entrance_motion.h"
#include "screens/employee/review_list.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

// The brand orange as a text on `background`, deepened as far as it must be to read.
QColor brandText(const QColor& background) { return page_text::readable(QColor(0xFFFF5A1F), background, 4.5); }

QScrollArea* plainScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// The state image over a title (and a subtitle), centred in the room left.
QWidget* statePanel(QWidget* image, const QString& title, const QString& subtitle, const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 48, 16, 48);
    column->setSpacing(8);
    image->setParent(panel);
    column->addWidget(image, 0, Qt::AlignHCenter);
    QLabel* heading = page_text::named(page_text::label(title, page_text::Role::heading, panel, true), name + QStringLiteral("_title"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        QLabel* line = page_text::named(page_text::label(subtitle, page_text::Role::secondary, panel, true), name + QStringLiteral("_subtitle"));
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addStretch(1);
    return panel;
}

// A label and its value on one line, the value at the end.
QHBoxLayout* labelledLine(const QString& label, QWidget* value, QWidget* parent) {
    auto* line = new QHBoxLayout();
    line->setSpacing(12);
    line->addWidget(page_text::label(label, page_text::Role::body, parent), 1);
    line->addWidget(value, 0, Qt::AlignVCenter);
    return line;
}

class InnerBox final : public QWidget {
public:
    explicit InnerBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().surfaceCard);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace

TotalEarningWidget::TotalEarningWidget(const TotalData& row, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("total_earning_row"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    const KivoPalette& palette = design::palette();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    const QString methodLabel = pick("Payment Method ", "طريقة الدفع ");
    const QString method = TotalEarningState::paymentMethodText(row.paymentMethod.value_or(QString()));
    QLabel* methodText = page_text::named(page_text::label(method, page_text::Role::strong, this, false, brandText(palette.background)),
                                          QStringLiteral("total_earning_method"));
    column->addLayout(labelledLine(methodLabel, methodText, this));
    const QString description = row.description.value_or(QString());
    if (!description.isEmpty()) {
        column->addWidget(page_text::named(page_text::label(description, page_text::Role::secondary, this, true),
                                           QStringLiteral("total_earning_description")));
    }
    auto* inner = new InnerBox(this);
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(12, 10, 12, 10);
    box->setSpacing(6);
    PriceWidget::Options price;
    price.size = 14;
    auto* amount = new PriceWidget(row.amount ? row.amount->toDouble() : 0.0, price, inner);
    amount->setObjectName(QStringLiteral("total_earning_amount"));
    box->addLayout(labelledLine(pick("Amount", "المبلغ"), amount, inner));
    const QString date = common::formatDate(row.createdAt.value_or(QString()), common::currentDateSettings());
    box->addLayout(labelledLine(pick("Date", "التاريخ"),
                                page_text::named(page_text::label(date, page_text::Role::body, inner), QStringLiteral("total_earning_date")),
                                inner));
    column->addWidget(inner);
    setAccessibleName(methodLabel.trimmed() + QLatin1Char(' ') + method + QStringLiteral(", ") + amount->text() +
                      QStringLiteral(", ") + date);
}

void TotalEarningWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(palette.divider, 1));
    painter.setBrush(palette.background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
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
    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    AppScaffold::Options options;
    options.title = title;
    options.body = body;
    auto* scaffold = new AppScaffold(options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->load());
}

void RatingViewAllScreen::refresh() {
    layout_items::clear(m_column);
    m_list = nullptr;
    switch (m_state->view()) {
        case RatingViewAllState::View::loading:
            m_shown = new ReviewShimmer(this);
            break;
        case RatingViewAllState::View::failed: {
            QLabel* text = page_text::named(page_text::label(m_state->error(), page_text::Role::secondary, this, true), QStringLiteral("reviews_error"));
            text->setAlignment(Qt::AlignCenter);
            m_shown = text;
            break;
        }
        case RatingViewAllState::View::empty:
            m_shown = statePanel(new EmptyStateWidget(), pick("Get your first review", "احصل على أول تقييم لك"),
                                 pick("Capture high-quality product reviews for your Deal Request",
                                      "اجمع تقييمات عالية الجودة لطلبات الصفقات العقارية الخاصة بك"),
                                 QStringLiteral("reviews_empty"), this);
            break;
        case RatingViewAllState::View::list:
            m_list = new ReviewListViewComponent(m_state->reviews(), ReviewListViewComponent::Options{8, true}, this);
            m_shown = m_list;
            break;
    }
    m_column->addWidget(m_shown, 1);
}

TotalEarningScreen::TotalEarningScreen(QWidget* parent) : TotalEarningScreen({}, parent) {}

TotalEarningScreen::TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("total_earning"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setFocusPolicy(Qt::StrongFocus);
    const QString title = pick("Earning List", "قائمة الأرباح");
    setAccessibleName(title);
    QPointer<TotalEarningScreen> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<TotalEarningState>(std::move(collaborators));
    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_refreshIndicator = new LoaderWidget(body);
    m_refreshIndicator->setObjectName(QStringLiteral("total_earning_refreshing"));
    m_refreshIndicator->setFixedHeight(40);
    m_refreshIndicator->hide();
    bodyColumn->addWidget(m_refreshIndicator);
    m_states = new QWidget(body);
    m_stateColumn = new QVBoxLayout(m_states);
    m_stateColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(m_states, 1);
    m_area = plainScrollArea(body);
    m_area->setObjectName(QStringLiteral("total_earning_list"));
    m_area->setAccessibleName(title);
    m_rowBox = new QWidget(m_area);
    m_rowBox->setAutoFillBackground(false);
    m_rowColumn = new QVBoxLayout(m_rowBox);
    m_rowColumn->setContentsMargins(8, 8, 8, 8);
    m_rowColumn->setSpacing(8);
    m_rowColumn->addStretch(1);
    m_area->setWidget(m_rowBox);
    bodyColumn->addWidget(m_area, 1);
    AppScaffold::Options options;
    options.title = title;
    options.body = body;
    auto* scaffold = new AppScaffold(options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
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

bool TotalEarningScreen::showsRefreshIndicator() const { return !m_refreshIndicator->isHidden(); }

void TotalEarningScreen::refreshFromTop() {
    m_refreshIndicator->show();
    QPointer<QWidget> indicator(m_refreshIndicator);
    m_refreshTimer = appClock().singleShot(std::chrono::milliseconds(kRefreshShownMs), [indicator] {
        if (indicator) {
            indicator->hide();
        }
    });
    [[maybe_unused]] auto loading = drive(m_state->loadFirst());
}

void TotalEarningScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        refreshFromTop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TotalEarningScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void TotalEarningScreen::showRows() {
    const std::vector<TotalData>& rows = m_state->rows();
    // A new list starts again; rows appended to the one shown join it, and only they fade in.
    if (m_state->rowsEpoch() != m_rowsEpoch || rows.size() < m_rows.size()) {
        for (const QPointer<TotalEarningWidget>& row : m_rows) {
            delete row.data();
        }
        m_rows.clear();
        m_rowsEpoch = m_state->rowsEpoch();
    }
    for (std::size_t i = m_rows.size(); i < rows.size(); ++i) {
        auto* widget = new TotalEarningWidget(rows[i], m_rowBox);
        m_rowColumn->insertWidget(m_rowColumn->count() - 1, widget);
        m_rows.emplace_back(widget);
        entrance_motion::play(widget, entrance_motion::Timing{kRowFadeMs, 0, 0, 0});
    }
}

void TotalEarningScreen::refresh() {
    layout_items::clear(m_stateColumn);
    const TotalEarningState::View view = m_state->view();
    switch (view) {
        case TotalEarningState::View::loading:
            m_stateColumn->addWidget(new LoaderWidget(m_states), 1);
            break;
        case TotalEarningState::View::failed: {
            QWidget* panel = statePanel(new ErrorStateWidget(), m_state->error(), {}, QStringLiteral("total_earning_error"), m_states);
            auto* reload = page_buttons::primary(pick("Reload", "إعادة تحميل"), QStringLiteral("total_earning_reload"), panel);
            reload->setSyncAction([this] { [[maybe_unused]] auto loading = drive(m_state->reload()); });
            static_cast<QVBoxLayout*>(panel->layout())->insertWidget(panel->layout()->count() - 1, reload, 0, Qt::AlignHCenter);
            m_stateColumn->addWidget(panel, 1);
            break;
        }
        case TotalEarningState::View::empty:
            m_stateColumn->addWidget(statePanel(new EmptyStateWidget(), pick("No Earning Found", "لا توجد أرباح"), {},
                                                QStringLiteral("total_earning_empty"), m_states),
                                     1);
            break;
        case TotalEarningState::View::list:
            break;
    }
    m_states->setVisible(view != TotalEarningState::View::list);
    m_area->setVisible(view == TotalEarningState::View::list);
    if (view == TotalEarningState::View::list || view == TotalEarningState::View::empty) {
        showRows();
    }
}
