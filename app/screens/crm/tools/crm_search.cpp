// The CRM search: entries from the store, a plain substring match, and the full-window page showing them.
#include "screens/crm/tools/crm_search.h"

#include "kivo/controls/icon_button.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPromise>

#include <QStyledItemDelegate>
#include <memory>

// ---- CrmSearchDelegate --------------------------------------------------------------------------------

std::vector<CrmSearchEntry> CrmSearchDelegate::entries() const {
    // Each entry holds a copy of its record, so results stay usable when the store changes
    // afterwards. The order is fixed: leads, clients, projects, deals.
    std::vector<CrmSearchEntry> out;
    const AppState& state = *m_state;
    out.reserve(state.leads().size() + state.clients().size() + state.projects().size() +
                state.deals().size());
    const QChar space(u' ');
    for (const Lead& lead : state.leads()) {
        // The fields are joined with spaces into one text, so a query may run across them: "smith
        // 555" finds a lead named "Ann Smith" whose phone starts with 555.
        out.push_back(
            {QStringLiteral("Lead"), lead.name + space + lead.phone + space + lead.email, lead.name, lead});
    }
    for (const Client& client : state.clients()) {
        out.push_back({QStringLiteral("Client"), client.name + space + client.phone + space + client.email,
                       client.name, client});
    }
    for (const Project& project : state.projects()) {
        out.push_back({QStringLiteral("Project"), project.name, project.name, project});
    }
    for (const Deal& deal : state.deals()) {
        // A deal is matched by its id, its lead's id and its stage label. The lead's name is not
        // in the text, nor is the "Deal #" of the title.
        out.push_back({QStringLiteral("Deal"),
                       deal.id + space + deal.leadId + space + crm_home::enumLabel(deal.stage),
                       QStringLiteral("Deal #") + deal.id, deal});
    }
    return out;
}

std::vector<CrmSearchEntry> CrmSearchDelegate::results(const QString& query) const {
    // Query and text are both lowered, which makes the match ignore case: " ANN " becomes "ann"
    // and finds "Joanna".
    const QString q = query.trimmed().toLower();
    std::vector<CrmSearchEntry> all = entries();
    // An empty or blank query lists everything, which is what the page shows when it opens.
    if (q.isEmpty()) {
        return all;
    }
    std::vector<CrmSearchEntry> kept;
    for (CrmSearchEntry& entry : all) {
        if (entry.searchable.toLower().contains(q)) {
            // Moving is fine here, as `all` is a local copy that is dropped on return.
            kept.push_back(std::move(entry));
        }
    }
    return kept;
}

// ---- CrmSearchPage ------------------------------------------------------------------------------------

namespace {

// A row: the title over the kind, a chevron at the end, a thin divider below.
class ResultDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        (void)index;
        // The same height for every row; the list's uniform item sizes depend on it.
        return {option.rect.width(), 62};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const AppTheme& theme = design::theme();
        // The painter is shared with the view and the other rows, so its state is restored at the
        // end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect box = option.rect;
        // Hover, selection and keyboard focus share one tint, so a row reached by keyboard stands
        // out too.
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus)) {
            painter->fillRect(box, colors::withOpacity(theme.scheme.primary, 0.08));
        }
        const bool rtl = option.direction == Qt::RightToLeft;
        const int chevron = 20;
        // Leaves 16 at the start and 16 + 20 + 8 = 44 at the chevron's end, mirrored for
        // right-to-left. A row 400 wide and 62 high leaves text 340 wide and 46 high, so title and
        // kind get 23 each.
        const QRect textBox =
            box.adjusted(rtl ? 16 + chevron + 8 : 16, 8, rtl ? -16 : -(16 + chevron + 8), -8);
        QFont titleFont = design::font(theme.text.bodyLarge);
        titleFont.setWeight(QFont::DemiBold);
        painter->setFont(titleFont);
        painter->setPen(theme.scheme.onSurface);
        const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
        const QString title = index.data(Qt::DisplayRole).toString();
        painter->drawText(QRect(textBox.left(), textBox.top(), textBox.width(), textBox.height() / 2),
                          start | Qt::AlignVCenter,
                          QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, textBox.width()));
        painter->setFont(design::font(theme.text.bodySmall));
        painter->setPen(crm_home::secondaryText());
        painter->drawText(QRect(textBox.left(), textBox.top() + textBox.height() / 2, textBox.width(),
                                textBox.height() / 2),
                          start | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
        // Placed in the space that textBox left free, at the opposite end when the direction is
        // right-to-left.
        const QRectF chevronBox(rtl ? box.left() + 16 : box.right() - 16 - chevron,
                                box.center().y() - chevron / 2.0, chevron, chevron);
        app_icons::paint(*painter, chevronBox, rtl ? u"chevron_left" : u"chevron_right",
                         crm_home::secondaryText());
        // Drawn on the last pixel line inside the row, since anything below it belongs to the next
        // row.
        painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), theme.palette.divider);
        painter->restore();
    }
};

}  // namespace

// Builds the widgets, connects them and fills the list once. The page reads the store again on
// each refresh(), so `state` must outlive it. It closes nothing itself: it emits chosen() or
// closed(), and showCrmSearch() acts on them.
CrmSearchPage::CrmSearchPage(const AppState& state, QWidget* parent) : QWidget(parent), m_delegate(state) {
    setObjectName(QStringLiteral("crm_search_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Search CRM")));
    auto* canvas = new ZeltoAppCanvas(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout();
    top->setSpacing(10);
    auto* back = new ZeltoBackButton(52, canvas);
    back->setObjectName(QStringLiteral("crm_search_back"));
    back->setAccessibleName(design::context().copy(QStringLiteral("Back")));
    back->setToolTip(design::context().copy(QStringLiteral("Back")));
    QPointer<CrmSearchPage> self(this);
    connect(back, &TapControl::tapped, this, [self] {
        if (self) {
            Q_EMIT self->closed();
        }
    });
    top->addWidget(back);
    auto* fieldBox = new ZeltoSurface(ZeltoSurfaceRole::input, ZeltoSurfaceLevel::standard, canvas);
    fieldBox->setRadius(18);
    auto* fieldRow = new QHBoxLayout(fieldBox);
    fieldRow->setContentsMargins(14, 4, 6, 4);
    m_field = new QLineEdit(fieldBox);
    m_field->setObjectName(QStringLiteral("crm_search_field"));
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    m_field->setPlaceholderText(design::context().copy(QStringLiteral("Search CRM")));
    m_field->setAccessibleName(design::context().copy(QStringLiteral("Search CRM")));
    m_field->setFont(design::font(design::theme().text.bodyLarge));
    m_field->setMinimumHeight(44);
    fieldRow->addWidget(m_field, 1);
    auto* clear = new KivoIconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Clear search")),
                                     40, 20, fieldBox);
    clear->setObjectName(QStringLiteral("crm_search_clear"));
    connect(clear, &TapControl::tapped, this, [self] {
        if (self) {
            self->setQuery(QString());
        }
    });
    fieldRow->addWidget(clear);
    top->addWidget(fieldBox, 1);
    column->addLayout(top);

    // Despite its name this is not the list widget but a holder for two alternatives, the results
    // panel and the empty message, of which refresh() shows one.
    m_list = new QWidget(canvas);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    auto* results = new QListWidget(m_list);
    // refresh() finds the list by this name and uses the result unchecked, so the two must be
    // changed together. The same goes for the empty message's name below.
    results->setObjectName(QStringLiteral("crm_search_results"));
    results->setAccessibleName(design::context().copy(QStringLiteral("Search results")));
    results->setItemDelegate(new ResultDelegate(results));
    results->setFrameShape(QFrame::NoFrame);
    results->setUniformItemSizes(true);
    results->setMouseTracking(true);
    results->setStyleSheet(QStringLiteral("QListWidget{background:transparent;}"));
    results->viewport()->setAutoFillBackground(false);
    // Item rows match the indexes of m_results, so the row number is enough to identify the entry.
    connect(results, &QListWidget::itemClicked, this, [self, results](QListWidgetItem* item) {
        if (self) {
            self->choose(results->row(item));
        }
    });
    // Covers the keyboard. Where the platform activates on a single click, both signals arrive for
    // one click; showCrmSearch() takes the first and ignores the second.
    connect(results, &QListWidget::itemActivated, this, [self, results](QListWidgetItem* item) {
        if (self) {
            self->choose(results->row(item));
        }
    });
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_list);
    panel->setRadius(22);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 6, 4, 6);
    // Adding the list to this layout makes the panel its parent, which is why refresh() hides the
    // panel through parentWidget().
    panelLayout->addWidget(results);
    m_listColumn->addWidget(panel, 1);
    // A crossed-out magnifier.
    auto* empty = new ZeltoFeedback(
        QStringLiteral("search_off"), design::context().copy(QStringLiteral("No matching CRM records")),
        design::context().copy(QStringLiteral("Try a name, phone number, email or deal number.")), {}, {}, m_list);
    empty->setObjectName(QStringLiteral("crm_search_empty"));
    m_listColumn->addWidget(empty, 1);
    column->addWidget(m_list, 1);

    // Each keystroke rebuilds the results from the store, so there is no cached index to keep up
    // to date.
    connect(m_field, &QLineEdit::textChanged, this, [self] {
        if (self) {
            self->refresh();
        }
    });
    connect(m_field, &QLineEdit::returnPressed, this, [self] {
        if (self) {
            self->refresh();  // submitting shows the same list
        }
    });
    // Nothing has been typed yet, so this lists every record and decides whether the list or the
    // empty message shows.
    refresh();
}

void CrmSearchPage::setQuery(const QString& query) {
    m_field->setText(query);
    // setText() signals only when the text differs. The direct call also picks up store changes
    // when the query is the same; otherwise it just repeats the refresh.
    refresh();
}

void CrmSearchPage::refresh() {
    // Replaced together with the items below, so that row n of the widget is always m_results[n].
    m_results = m_delegate.results(m_field->text());
    auto* results = m_list->findChild<QListWidget*>(QStringLiteral("crm_search_results"));
    auto* empty = m_list->findChild<ZeltoFeedback*>(QStringLiteral("crm_search_empty"));
    // Painting is held back while the rows are replaced, so the list does not flicker through
    // partial states.
    results->setUpdatesEnabled(false);
    results->clear();
    for (const CrmSearchEntry& entry : m_results) {
        auto* item = new QListWidgetItem(entry.title.isEmpty() ? QStringLiteral("—") : entry.title);
        // ResultDelegate::paint() reads the second line of the row from this role.
        item->setData(Qt::UserRole, design::context().copy(entry.kind));
        // The kind is only painted, so it is added to the spoken text: "Ann Smith, Lead".
        item->setData(Qt::AccessibleTextRole,
                      QString(entry.title + QStringLiteral(", ") + design::context().copy(entry.kind)));
        results->addItem(item);
    }
    results->setUpdatesEnabled(true);
    const bool none = m_results.empty();
    results->parentWidget()->setVisible(!none);
    empty->setVisible(none);
}

void CrmSearchPage::choose(int row) {
    // QListWidget::row() gives -1 for an item it does not hold; such a row is dropped, so
    // receivers of chosen() can index the results directly.
    if (row >= 0 && row < static_cast<int>(m_results.size())) {
        Q_EMIT chosen(row);
    }
}

void CrmSearchPage::keyPressEvent(QKeyEvent* event) {
    // Reaches the page when the focused child leaves the key unhandled. Returning without the base
    // call keeps the event accepted, so the window behind does not react to it as well.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closed();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// Keeps the search page over the whole window while the window changes size.
class WindowCover final : public QObject {
public:
    // Owned by the page and deleted with it; Qt then drops the event filter from the window by
    // itself.
    WindowCover(QWidget* page, QWidget* window) : QObject(page), m_page(page) {
        window->installEventFilter(this);
        // Resize events report only later changes, so the first size is set here.
        page->setGeometry(window->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_page && watched == m_page->parentWidget()) {
            m_page->setGeometry(m_page->parentWidget()->rect());
        }
        // The event is only observed; returning true would keep the window from handling its own
        // resize.
        return false;
    }

private:
    QPointer<QWidget> m_page;
};

}  // namespace

namespace crm_home {

QCoro::Task<std::optional<CrmSearchEntry>> showCrmSearch(QWidget* context, const AppState& state) {
    // Without a widget there is no window to cover, and the search ends as if it had been closed.
    if (context == nullptr || context->window() == nullptr) {
        co_return std::nullopt;
    }
    QWidget* window = context->window();
    // A child of the window, so closing the application or deleting the window can destroy the
    // page while the coroutine waits. The guarded pointer shows that afterwards.
    QPointer<CrmSearchPage> page = new CrmSearchPage(state, window);
    new WindowCover(page, window);
    page->show();
    page->raise();
    page->field()->setFocus();
    auto promise = std::make_shared<QPromise<std::optional<CrmSearchEntry>>>();
    promise->start();
    QFuture<std::optional<CrmSearchEntry>> closed = promise->future();
    // The first outcome wins. Choosing an entry settles the promise, and the page's later
    // destruction calls this again without effect. The lambdas share the promise, so it lives as
    // long as any of them.
    const auto settle = [promise](std::optional<CrmSearchEntry> entry) {
        if (!promise->future().isFinished()) {
            promise->addResult(std::move(entry));
            promise->finish();
        }
    };
    QObject::connect(page, &CrmSearchPage::chosen, page, [page, settle](int row) {
        if (page) {
            // The entry is handed over by value, so it remains valid after the page is deleted.
            settle(page->results()[static_cast<std::size_t>(row)]);
        }
    });
    QObject::connect(page, &CrmSearchPage::closed, page, [settle] { settle(std::nullopt); });
    // Covers a page destroyed without a choice or a close; otherwise the promise would stay open
    // and the caller would wait forever.
    QObject::connect(page, &QObject::destroyed, [settle] { settle(std::nullopt); });
    std::optional<CrmSearchEntry> chosen = co_await std::move(closed);
    // Null when the destruction itself ended the wait. Otherwise the page vanishes at once and is
    // deleted from the event loop, not in the middle of its own signal handling.
    if (page) {
        page->hide();
        page->deleteLater();
    }
    co_return chosen;
}

QCoro::Task<void> openCrmSearch(QWidget* context, AppState& state) {
    // The widget that opened the search may be destroyed while it is open; in that case the choice
    // is dropped, as there is nothing left to open the record over.
    QPointer<QWidget> caller(context);
    auto searching = showCrmSearch(context, state);
    const std::optional<CrmSearchEntry> entry = co_await std::move(searching);
    if (!entry || !caller) {
        co_return;
    }
    // The stored type decides the target, not the entry's kind text. `entry` lives in the
    // coroutine's frame, so the pointer into it stays valid during the wait, and the coroutine
    // completes only after the opened view's task does.
    if (const Lead* lead = std::get_if<Lead>(&entry->value)) {
        auto opened = openLeadDetails(caller, state, *lead);
        co_await std::move(opened);
    } else if (const Client* client = std::get_if<Client>(&entry->value)) {
        auto opened = openClientEditor(caller, state, *client);
        co_await std::move(opened);
    } else if (const Project* project = std::get_if<Project>(&entry->value)) {
        auto opened = openProjectEditor(caller, state, *project);
        co_await std::move(opened);
    } else if (const Deal* deal = std::get_if<Deal>(&entry->value)) {
        auto opened = openDealEditor(caller, state, *deal);
        co_await std::move(opened);
    }
}

}  // namespace crm_home
