/*
 * Builds the sync log page's frame once and afterwards swaps only its body. A filter change or the
 * refresh action starts a load in the state object that the page owns. The state answers with its
 * changed signal, which queues one redraw, and render() then puts a spinner, an error, an empty
 * note or a list of cards in place. Loads run as detached coroutines and callbacks can outlast the
 * page, so the lambdas hold a guarded pointer and test it before touching anything.
 */
#include "screens/crm/sheets/google_sheets_logs_page.h"

#include "kivo/pages/page_controls.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/sheets/google_sheets_integration_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lets a load run on without anyone awaiting it. The callback is empty because there is nothing to
// do at the end: the state reports its result through its own signal. The application object is
// the context, so closing the page does not cut the connection.
void detachTask(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}


// A pill tinted with `colour`, its text through the copy table.
StatusPill* colouredPill(const QString& text, const QColor& colour, QWidget* parent) {
    auto* pill = new StatusPill(text, PillTone::neutral, QString(), parent);
    pill->setColour(colour);
    return pill;
}

QLabel* text(const QString& value, const TextStyle& style, const QColor& color, QWidget* parent) {
    QLabel* label = crm_home::label(value, style, color, parent);
    label->setWordWrap(true);
    // Lead names and log messages are data, so they must show literally; QLabel would otherwise
    // guess and might render markup found in them.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The two filters side by side at equal widths, the second on a line of its own below the first when
// the row is too narrow for both.
class FilterPair final : public QWidget {
public:
    explicit FilterPair(QWidget* parent) : QWidget(parent) {
        // The height depends on the width, since the pair may break into two lines. The policy
        // flag and the hasHeightForWidth() override both say so, which makes the enclosing layout
        // ask heightForWidth().
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // No layout manages the children: place() positions them on a resize event. updateGeometry()
    // makes the parent layout ask for the new sizes.
    void add(QWidget* child) {
        child->setParent(this);
        m_children.append(child);
        updateGeometry();
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    // Asks for room for two columns. With a widest filter of 180 the hint is 12 + 2 * 180 = 372,
    // exactly the width at which place() still keeps two filters on one line.
    [[nodiscard]] QSize sizeHint() const override { return {kGap + 2 * widest(), place(kGap + 2 * widest(), false)}; }
    // The width may shrink to that of the widest single child, so that a narrow window can force
    // the stacked form instead of being held open for both columns.
    [[nodiscard]] QSize minimumSizeHint() const override {
        int least = 0;
        for (const QWidget* child : m_children) {
            least = std::max(least, child->minimumSizeHint().width());
        }
        return {least, place(least, false)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    static constexpr int kGap = 12;
    [[nodiscard]] int widest() const {
        int widest = 0;
        for (const QWidget* child : m_children) {
            // The room a filter needs to show its label and its longest item.
            widest = std::max(widest, child->sizeHint().width());
        }
        return widest;
    }
    // Measures and lays out with the same arithmetic, so the height promised to the parent matches
    // what is drawn; without `apply` nothing moves. With two filters at most 180 wide, a width of
    // 400 gives each (400 - 12) / 2 = 194 on one line. A width of 300 is below 372, so each gets
    // the full 300 on its own line.
    int place(int width, bool apply) const {
        const int count = static_cast<int>(m_children.size());
        const bool together = count > 0 && width >= count * widest() + (count - 1) * kGap;
        const int each = together ? (width - (count - 1) * kGap) / std::max(1, count) : width;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = 0;
        int line = 0;
        for (QWidget* child : m_children) {
            const int h = child->hasHeightForWidth() ? child->heightForWidth(each) : child->sizeHint().height();
            if (apply) {
                // Right-to-left layouts mirror the x position: at width 400 with columns of 194,
                // the first filter lands at 206 and the second at 0.
                child->setGeometry(rtl ? width - x - each : x, y, each, h);
            }
            if (together) {
                x += each + kGap;
                line = std::max(line, h);
            } else {
                y += h + kGap;
            }
        }
        // Stacking adds a gap after each child, so the last one is taken off: two filters 50 high
        // give 50 + 12 + 50 = 112. With no children the clamp turns -12 into 0.
        return together ? line : std::max(0, y - kGap);
    }
    QList<QWidget*> m_children;
};

}  // namespace

GoogleSheetsSyncLogsScreen::GoogleSheetsSyncLogsScreen(GoogleSheetsSend send, QWidget* parent)
    : QWidget(parent), m_state(new GoogleSheetsSyncLogsState(std::move(send), this)) {
    setObjectName(QStringLiteral("google_sheets_sync_logs"));
    QPointer<GoogleSheetsSyncLogsScreen> self(this);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);

    // The filters, kept across redraws so that an open list is never pulled away.
    auto* filters = new FilterPair(nullptr);
    // Only the visible name goes through the copy table; the raw value travels with the item and
    // is what reaches the state, so the filter does not depend on the language.
    const auto dropdown = [&](const QString& label, const std::vector<std::pair<QString, QString>>& items, bool status) {
        QList<GlassDropdownField::Item> list;
        for (const auto& [name, value] : items) {
            list.append({design::context().copy(name), value});
        }
        // The empty start value selects the first item of either list, which matches the empty
        // filters the state starts with.
        auto* field = new GlassDropdownField(label, list, QVariant(QString()), 1.0, filters);
        // `status` is captured by value because the handler runs long after this helper has
        // returned. A change is accepted even while a load is running; the state then drops the
        // older answer.
        field->setOnChanged([self, status](const QVariant& value) {
            if (!self) {
                return;
            }
            detachTask(status ? self->m_state->setStatusFilter(value.toString())
                              : self->m_state->setDirectionFilter(value.toString()));
        });
        filters->add(field);
    };
    dropdown(QStringLiteral("Status"), google_sheets_logs_rules::statusFilters(), true);
    dropdown(QStringLiteral("Direction"), google_sheets_logs_rules::directionFilters(), false);
    column->addWidget(new PremiumCrmCard(filters, QMargins(14, 12, 14, 12), content));
    m_filters = filters;
    m_bodyHost = new QVBoxLayout();
    column->addLayout(m_bodyHost, 1);

    // The button is also disabled while loading, but only once the queued redraw has run. The
    // check here covers a click that arrives before that.
    m_refresh = new CrmIconAction(QStringLiteral("Refresh"), QStringLiteral("refresh"), [self] {
        if (self && !self->m_state->loading()) {
            detachTask(self->m_state->load());
        }
    });
    GlobalGlassScaffold::Options options;
    options.title = QStringLiteral("Google Sheets Sync Logs");
    options.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
        }
    };
    options.showBack = true;
    options.actions = {m_refresh};
    options.body = content;
    auto* scaffold = new GlobalGlassScaffold(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // Connected before the load starts, because load() emits its first change before it waits for
    // the answer. The state begins as loading, so the render() below already shows the spinner.
    connect(m_state, &GoogleSheetsSyncLogsState::changed, this, &GoogleSheetsSyncLogsScreen::scheduleRender);
    render();
    detachTask(m_state->load());
}

// Merges changes that arrive close together into one redraw. The zero timer runs it after the
// current event has been handled, not in the middle of the signal that asked for it.
void GoogleSheetsSyncLogsScreen::scheduleRender() {
    if (m_renderQueued) {
        return;
    }
    m_renderQueued = true;
    QPointer<GoogleSheetsSyncLogsScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->render();
        }
    });
}

void GoogleSheetsSyncLogsScreen::render() {
    // Cleared first, so that a change arriving from here on queues a redraw of its own.
    m_renderQueued = false;
    const AppTheme& theme = design::theme();
    m_refresh->setEnabled(!m_state->loading());
    QWidget* body = nullptr;
    const auto centred = [&](QWidget* inner) {
        auto* holder = new QWidget();
        auto* column = new QVBoxLayout(holder);
        column->addStretch();
        column->addWidget(inner, 0, Qt::AlignCenter);
        column->addStretch();
        return holder;
    };
    // The order of the cases matters: the state keeps its old entries during a reload and after a
    // failure, so loading and error must be tested before the list.
    if (m_state->loading()) {
        body = centred(new ZeltoActivityIndicator());
    } else if (m_state->errorText()) {
        auto* label = text(*m_state->errorText(), theme.text.bodyMedium, theme.scheme.error, nullptr);
        label->setAlignment(Qt::AlignCenter);
        body = centred(label);
    } else if (m_state->entries().empty()) {
        auto* label = text(design::context().copy(QStringLiteral("No sync logs match these filters.")), theme.text.bodyMedium,
                           crm_home::secondaryText(), nullptr);
        label->setAlignment(Qt::AlignCenter);
        body = centred(label);
    } else {
        auto* scroll = new QScrollArea();
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget();
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        for (const GoogleSheetsSyncLog& log : m_state->entries()) {
            column->addWidget(entryCard(log, list));
        }
        // Takes up the spare height, so a few cards stay at the top instead of spreading over the
        // page.
        column->addStretch();
        scroll->setWidget(list);
        body = scroll;
    }
    body->setObjectName(QStringLiteral("sheets_logs_body"));
    // Deletion is deferred, so the old body is hidden at once; otherwise it would stay visible
    // under the new one until then. On the first render there is no old body.
    if (m_body) {
        m_bodyHost->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_bodyHost->addWidget(body, 1);
    m_body = body;
}

QWidget* GoogleSheetsSyncLogsScreen::entryCard(const GoogleSheetsSyncLog& log, QWidget* parent) const {
    const AppTheme& theme = design::theme();
    const SyncLogLook look = google_sheets_logs_rules::lookOf(log.status);
    auto* inner = new QWidget();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* badge = new RoundTintBadge(look.icon, look.colour, 36, 20, 0.16, 3.0, inner);
    badge->setObjectName(QStringLiteral("sheets_log_badge"));
    accessibility::setRole(badge, QAccessible::Graphic);
    // Colour and icon mean nothing to a screen reader, so the badge carries the status as its
    // name.
    badge->setAccessibleName(design::context().copy(log.status));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    // The name and the pills on a line that wraps.
    QList<QWidget*> line;
    // Only the fallback title is translated; a lead's name is shown as stored.
    auto* name = text(google_sheets_logs_rules::titleOf(log) == QLatin1String("Lead sync") ? design::context().copy(QStringLiteral("Lead sync"))
                                                                                           : google_sheets_logs_rules::titleOf(log),
                      theme.text.titleSmall, theme.scheme.onSurface, inner);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setObjectName(QStringLiteral("sheets_log_name"));
    line << name;
    line << colouredPill(log.status, look.colour, inner);
    line << new StatusPill(log.direction, PillTone::primary, QString(), inner);
    if (log.externalRowNumber) {
        auto* rowPill =
            colouredPill(design::context().copy(QStringLiteral("Row ")) + QString::number(*log.externalRowNumber),
                         google_sheets_logs_rules::blueGrey(), inner);
        // The word is already translated and joined to the number, as in "Row 14", so the finished
        // text must not go through the copy table again.
        rowPill->setAsWritten(true);
        line << rowPill;
    }
    auto* wrap = new CrmWrap(line, 6, false, inner);
    wrap->setObjectName(QStringLiteral("sheets_log_line"));
    column->addWidget(wrap);
    // Message and time are optional; leaving the label out avoids a blank line in the card.
    if (log.message && !log.message->isEmpty()) {
        column->addWidget(text(*log.message, theme.text.bodyMedium, theme.scheme.onSurface, inner));
    }
    if (log.createdAt) {
        column->addWidget(text(google_sheets_rules::formatMoment(*log.createdAt), theme.text.bodySmall, crm_home::secondaryText(), inner));
    }
    row->addLayout(column, 1);
    return new PremiumCrmCard(inner, QMargins(14, 12, 14, 12), parent);
}

namespace google_sheets_logs {

// The builder keeps its own copy of `send`, so it does not rely on this call's argument still
// existing.
void open(QWidget* context, GoogleSheetsSend send) {
    desktop_navigation::desktopPush(
        context, [send](QWidget* parent) -> QWidget* { return new GoogleSheetsSyncLogsScreen(send, parent); },
        QStringLiteral("GoogleSheetsSyncLogsScreen"));
}

}  // namespace google_sheets_logs
