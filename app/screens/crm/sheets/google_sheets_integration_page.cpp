/*
 * Builds the Google Sheets page from a shared state object: a connection card, an error card, and,
 * once connected, a mapping editor and a list of mappings. Input goes one way, from the widgets
 * into the state through setters or coroutine tasks; the state answers with its changed signal,
 * which queues one full rebuild of the scrolled content. Nothing the user enters may therefore
 * live only in a widget, because the next rebuild throws that widget away. The busy layer and the
 * snack bar are children of the page itself, so they outlast the rebuilds. Callbacks and tasks can
 * run after the page is gone, so they hold a QPointer and test it first.
 */
#include "screens/crm/sheets/google_sheets_integration_page.h"

#include "kivo/pages/page_controls.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_viewport_insets.h"
#include "screens/crm/sheets/google_sheets_logs_page.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/accessibility.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>

namespace {

// The context is qApp and not the page, so the task isn't tied to the page's lifetime and runs on
// after the page closes. Code inside a task must therefore check that the page still exists after
// each wait, as askDisconnect() does. The empty callback means that nobody waits for the end:
// results come back only through the state's signals.
void detachTask(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

// Wrapping is on by default. Callers turn it off for names that share a row with other widgets,
// and there they also let the label shrink below its text's width.
QLabel* text(const QString& value, const TextStyle& style, const QColor& color, QWidget* parent, bool wrap = true) {
    QLabel* label = crm_home::label(value, style, color, parent);
    label->setWordWrap(wrap);
    return label;
}


// A pill tinted with `colour` holding `text` in that colour.
StatusPill* colouredPill(const QString& text, const QColor& colour, bool asWritten, QWidget* parent) {
    auto* pill = new StatusPill(text, PillTone::neutral, {}, parent);
    pill->setColour(colour);
    pill->setAsWritten(asWritten);
    return pill;
}

// Returns the English source text, which the caller still has to pass through the copy table. The
// switch has no default, so a compiler can warn when a new state isn't handled; notConnected
// leaves the switch and shares the last return.
QString subtitleOf(SheetsConnectionState state) {
    switch (state) {
        case SheetsConnectionState::connected:
            return QStringLiteral("Connected and ready to synchronize");
        case SheetsConnectionState::expired:
            return QStringLiteral("Connection expired. Reconnect required.");
        case SheetsConnectionState::error:
            return QStringLiteral("Connection error. Review the message below.");
        case SheetsConnectionState::notConnected:
            break;
    }
    return QStringLiteral("Connect a Google account to begin.");
}

// A row of widgets that wraps onto further lines when narrow.
class WrapRow final : public CrmPlacedView {
public:
    // The buttons arrive without a parent. Making them children of the row gives them an owner,
    // and it also makes the positions set in place() relative to the row.
    WrapRow(QList<QWidget*> children, QWidget* parent) : CrmPlacedView(parent), m_children(std::move(children)) {
        for (QWidget* child : m_children) {
            child->setParent(this);
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // The hints run place() without applying it, at an assumed width of 400 or 100, so their
    // height already counts the line breaks that this width would cause.
    [[nodiscard]] QSize sizeHint() const override { return {400, place(400, false)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {100, place(100, false)}; }

protected:
    // Lays the children out from the start edge and returns the height they need; with `apply`
    // false it only measures. Example at width 300, with children 120, 150 and 100 wide and 40
    // high: the second starts at 128 and ends at 278, the third would start at 286 and end at 386,
    // so it moves to x 0, y 48, and the result is 88. An empty list gives 0.
    int place(int width, bool apply) const override {
        const int gap = 8;
        int x = 0;
        int y = 0;
        int line = 0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (QWidget* child : m_children) {
            const QSize hint = child->sizeHint();
            // A child wider than the row is cut to the row's width, so a child alone on a line
            // always fits.
            const int w = std::min(hint.width(), width);
            if (x > 0 && x + w > width) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            if (apply) {
                // `x` counts from the start edge in both directions and is mirrored only here. In
                // a right-to-left row of width 300, a first child 120 wide gets the left edge 300
                // - 0 - 120 = 180.
                child->setGeometry(rtl ? width - x - w : x, y, w, hint.height());
            }
            x += w + gap;
            line = std::max(line, hint.height());
        }
        return y + line;
    }

private:
    QList<QWidget*> m_children;
};

// The dimming layer over the page while an action runs; it takes every pointer event.
class BusyLayer final : public QWidget {
public:
    explicit BusyLayer(QWidget* parent) : QWidget(parent) {
        // Together with the empty handlers below, this stops clicks and wheel turns from reaching
        // the page underneath. QWidget's own handlers ignore such events, which would offer them
        // to the parent.
        setAttribute(Qt::WA_NoMousePropagation);
        setAccessibleName(design::context().copy(QStringLiteral("Loading")));
        auto* column = new QVBoxLayout(this);
        column->addStretch();
        auto* indicator = new ZeltoActivityIndicator(std::nullopt, this);
        column->addWidget(indicator, 0, Qt::AlignCenter);
        column->addStretch();
        // The layer starts hidden and belongs to no layout: render() shows or hides it by the
        // state's busy flag, and its size has to be set by hand there and in resizeEvent().
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor dim(Qt::black);
        dim.setAlphaF(0.32);
        painter.fillRect(rect(), dim);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
};

}  // namespace

// The page's snack bar: the message on a bar along the page's foot (clear of the CRM shell's bottom bar),
// red (0xFFD32F2F) for a failure, else the theme's inverse surface; each stays 4 s and then goes by
// itself, a message that comes meanwhile waiting for its turn.
class GoogleSheetsSnackBar final : public QWidget {
public:
    static constexpr std::chrono::milliseconds kShownFor{4000};
    static constexpr QRgb kErrorRed = 0xFFD32F2F;

    explicit GoogleSheetsSnackBar(QWidget* page) : QWidget(page) {
        setObjectName(QStringLiteral("google_sheets_snack_bar"));
        setAttribute(Qt::WA_NoMousePropagation);
        accessibility::setRole(this, QAccessible::StaticText);
        hide();
    }

    // The message joins the queue before the visibility test, because next() takes its text from
    // the front of the queue. A hidden bar thus shows it at once, while a visible bar leaves it
    // for the running timer to fetch.
    void showMessage(const QString& text, bool error) {
        m_waiting.push_back({text, error});
        if (!isVisible()) {
            next();
        }
    }
    // Tells of the message shown last, even after the bar has gone: next() hides the bar on an
    // empty queue without clearing the flag or the text.
    [[nodiscard]] bool error() const { return m_error; }
    [[nodiscard]] const QString& text() const { return m_text; }

    // Fits the bar to the current text and the page's width. It is in no layout, so this must run
    // again after a resize or a change of insets. A text 20 high gives 20 + 28 = 48, the least
    // height; one 40 high gives 68. On a page 800 high with a bottom inset of 60, a bar of 48
    // starts at y 692.
    void place() {
        QWidget* page = parentWidget();
        const int bottom = static_cast<int>(CrmViewportInsets::bottomOf(page));
        const QFontMetrics metrics(font());
        const int room = std::max(40, page->width() - 2 * kPadX);
        // The height of 10000 is only a generous limit, so that the wrapped text is measured in
        // full. The width must match the padding used in paintEvent(), or the lines would break
        // elsewhere than measured and could be cut off.
        const int textHeight =
            metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, m_text).height();
        const int height = std::max(48, textHeight + 2 * kPadY);
        setGeometry(0, page->height() - bottom - height, page->width(), height);
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        const QColor fill = m_error ? QColor::fromRgba(kErrorRed) : palette.inverseSurface;
        painter.fillRect(rect(), fill);
        painter.setFont(font());
        painter.setPen(text_contrast::readableOn(
            fill, {m_error ? QColor(Qt::white) : palette.onInverseSurface, QColor(Qt::white), QColor(Qt::black)}));
        // At the start edge of the language's direction.
        const bool rtl = DesignContext::instance().rightToLeft();
        painter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The side has already been chosen from the language, so AlignAbsolute keeps Qt from
        // mirroring it a second time. Without it, AlignRight under a right-to-left painter would
        // end up at the left.
        painter.drawText(rect().adjusted(kPadX, kPadY, -kPadX, -kPadY),
                         int(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter) |
                             Qt::TextWordWrap,
                         m_text);
    }

private:
    static constexpr int kPadX = 16;
    static constexpr int kPadY = 14;

    // Shows the front message and starts its timer, which calls this method again; the chain ends
    // when the queue is empty and the bar hides. Text and font have to be set before place(),
    // since that measures with both.
    void next() {
        if (m_waiting.empty()) {
            hide();
            return;
        }
        m_text = m_waiting.front().first;
        m_error = m_waiting.front().second;
        m_waiting.pop_front();
        QFont shown = design::font(design::theme().text.bodyMedium);
        setFont(shown);
        setAccessibleName(m_text);
        place();
        show();
        update();
        // The timer can fire after the page has been closed and has taken the bar with it, so the
        // callback reaches the bar only through a guarded pointer.
        QPointer<GoogleSheetsSnackBar> self(this);
        m_timer = appClock().singleShot(kShownFor, [self] {
            if (self) {
                self->next();
            }
        });
    }

    std::deque<std::pair<QString, bool>> m_waiting;
    QString m_text;
    bool m_error = false;
    TimerHandle m_timer;
};

namespace {

PremiumCrmCard* panel(QWidget* body, QWidget* parent) {
    auto* card = new PremiumCrmCard(body, QMargins(16, 16, 16, 16), parent);
    return card;
}

}  // namespace

// Pages that are open at the same time share one state, and with it the editor's input and any
// running action. Only a weak pointer is kept here, so the state goes when its last owner lets go,
// and the next call builds a new one. `deps` is used only in that case: while a state is alive,
// the passed ones are dropped.
std::shared_ptr<GoogleSheetsIntegrationState> GoogleSheetsIntegrationPage::sharedState(GoogleSheetsIntegrationState::Deps deps) {
    static std::weak_ptr<GoogleSheetsIntegrationState> last;
    if (auto state = last.lock()) {
        return state;
    }
    auto state = std::make_shared<GoogleSheetsIntegrationState>(std::move(deps));
    last = state;
    return state;
}

GoogleSheetsIntegrationPage::GoogleSheetsIntegrationPage(std::shared_ptr<GoogleSheetsIntegrationState> state, Hooks hooks,
                                                         QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("google_sheets_integration_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Google Sheets Integration")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
    // The busy layer and the snack bar must both exist before the first render() below, which uses
    // them without a null check.
    m_busyLayer = new BusyLayer(this);

    QPointer<GoogleSheetsIntegrationPage> self(this);
    // The signal queues a rebuild instead of running one, because it may come from a handler of a
    // widget that the rebuild would replace.
    connect(m_state.get(), &GoogleSheetsIntegrationState::changed, this, &GoogleSheetsIntegrationPage::scheduleRender);
    m_snackBar = new GoogleSheetsSnackBar(this);
    // The state sends its messages as source text; they are looked up in the copy table here,
    // before they join the bar's queue.
    connect(m_state.get(), &GoogleSheetsIntegrationState::message, this, [this](const QString& message, bool error) {
        m_snackBar->showMessage(design::context().copy(message), error);
    });
    // The insets are part of the content's margins, which only render() sets, so a change of them
    // needs a rebuild. A page placed where no insets are found goes without this connection.
    if (auto* insets = CrmViewportInsets::maybeOf(parent)) {
        connect(insets, &CrmViewportInsets::changed, this, &GoogleSheetsIntegrationPage::scheduleRender);
    }
    render();
    // A page that joins a state which has finished loading, or already holds a status, shows what
    // is there and starts no request of its own.
    if (!m_state->loading() || m_state->connectionStatus()) {
        return;
    }
    // A new state: its first refresh starts with the first page.
    if (!m_state->property("zeltoRefreshStarted").toBool()) {
        // The mark sits on the shared state and not on the page, so a second page opened while the
        // first refresh is still running doesn't start another one. It is set before the task
        // starts, since a coroutine may run some way before it first waits.
        m_state->setProperty("zeltoRefreshStarted", true);
        start(m_state->refresh());
    }
}

QWidget* GoogleSheetsIntegrationPage::snackBar() const {
    return m_snackBar;
}

bool GoogleSheetsIntegrationPage::snackBarShowsError() const {
    return m_snackBar->error();
}

void GoogleSheetsIntegrationPage::start(QCoro::Task<void> task) {
    detachTask(std::move(task));
}

void GoogleSheetsIntegrationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_busyLayer->setGeometry(rect());
    if (m_snackBar->isVisible()) {
        m_snackBar->place();
    }
    // The 32 is the sum of the left and right margins of 16 that render() gives the content, and
    // the test must stay the same as the one there. Only crossing the limit needs a rebuild; for
    // other changes of width the layouts adapt by themselves.
    const bool wide = width() - 32 >= GoogleSheetsIntegrationState::kSideBySideWidth;
    if (wide != m_sideBySide) {
        scheduleRender();
    }
}

// Joins several requests into one rebuild: if the state reports three changes before control
// returns to the event loop, the first queues the timer and the other two return at once. The
// delay also lets the handler that caused the change finish before its widget is replaced.
void GoogleSheetsIntegrationPage::scheduleRender() {
    if (m_renderQueued) {
        return;
    }
    m_renderQueued = true;
    QPointer<GoogleSheetsIntegrationPage> self(this);
    QTimer::singleShot(0, this, [self] {
        // render() clears the flag, so if it has been called directly in the meantime, this queued
        // run has nothing left to do.
        if (self && self->m_renderQueued) {
            self->render();
        }
    });
}

// Builds the whole content anew from the state and swaps it into the scroll area. While the state
// is loading there is only a spinner; after that the connection card is there in any state, and
// the editor and the list need a connected account.
void GoogleSheetsIntegrationPage::render() {
    m_renderQueued = false;
    // Read before the swap, because the scroll bar's range and value follow the content and would
    // be lost with the old one.
    const int scrollValue = m_scroll->verticalScrollBar()->value();
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    const int top = static_cast<int>(CrmViewportInsets::topOf(this));
    const int bottom = static_cast<int>(CrmViewportInsets::bottomOf(this));
    column->setContentsMargins(16, 16 + top, 16, 16 + bottom);
    column->setSpacing(14);
    m_sideBySide = width() - 32 >= GoogleSheetsIntegrationState::kSideBySideWidth;

    if (m_state->loading()) {
        column->addStretch();
        column->addWidget(new ZeltoActivityIndicator(std::nullopt, content), 0, Qt::AlignCenter);
        column->addStretch();
    } else {
        column->addWidget(connectionCard(content));
        if (m_state->errorText()) {
            column->addWidget(errorCard(content));
        }
        if (m_state->connected()) {
            QWidget* editor = setupCard(content);
            QWidget* list = mappingsCard(content);
            if (m_sideBySide) {
                auto* row = new QHBoxLayout();
                row->setSpacing(14);
                // The editor and the list share the row 3 to 2: of 1014 pixels the gap takes 14,
                // leaving about 600 and 400 as long as the minimum widths allow it. Top alignment
                // keeps the shorter card from being stretched to the height of the other.
                row->addWidget(editor, 3, Qt::AlignTop);
                row->addWidget(list, 2, Qt::AlignTop);
                column->addLayout(row);
            } else {
                column->addWidget(editor);
                column->addWidget(list);
            }
        }
        column->addStretch();
    }
    // setWidget() would delete the old content on the spot. Taking it out first hands it over to
    // this method, which must then delete it; deleteLater() waits for the event loop, so a handler
    // of an old widget that is still on the stack doesn't lose its object. On the first run there
    // is nothing to take.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(content);
    m_content = content;
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
    QPointer<QScrollArea> scroll(m_scroll);
    // The new content gets its height only when it has been laid out, and until then setValue()
    // would be cut to a range that is too short. If the new content is shorter than before, the
    // position ends at its new maximum.
    QTimer::singleShot(0, this, [scroll, scrollValue] {
        if (scroll) {
            scroll->verticalScrollBar()->setValue(scrollValue);
        }
    });
    m_busyLayer->setGeometry(rect());
    m_busyLayer->setVisible(m_state->busy());
    // The order matters: the layer is raised above the new content first, then place() raises the
    // bar above the layer, so a message stays readable while an action runs.
    m_busyLayer->raise();
    if (m_snackBar->isVisible()) {
        m_snackBar->place();
    }
}

// Which buttons appear depends on two values: the connection state decides on connecting and
// syncing, the raw status text on disconnecting and the logs. An expired account whose text isn't
// "disconnected" thus gets Reconnect, Refresh status, Disconnect and Sync logs, but no Sync now.
QWidget* GoogleSheetsIntegrationPage::connectionCard(QWidget* parent) {
    const AppTheme& theme = design::theme();
    const SheetsConnectionState state = m_state->connectionState();
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    // A circle tinted with the state's colour holding the table icon in that colour (pushed to 3:1 on the tint).
    auto* badge = new RoundTintBadge(QStringLiteral("table_chart"), google_sheets_rules::stateColour(state), 42, 22, 0.16,
                                     3.0, body);
    badge->setObjectName(QStringLiteral("sheets_state_badge"));
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(text(design::context().copy(QStringLiteral("Google Sheets Integration")), theme.text.titleMedium, theme.scheme.onSurface, body));
    titles->addWidget(text(design::context().copy(subtitleOf(state)), theme.text.bodyMedium, crm_home::secondaryText(), body));
    head->addLayout(titles, 1);
    QString pill = m_state->statusText();
    // Only the underscores are replaced, for reading: "a_b" becomes "a b". Tests on the status,
    // such as the one for "disconnected" below, use the unchanged text.
    pill.replace(QLatin1Char('_'), QLatin1Char(' '));
    // The status text as the back end sent it, not through the copy table.
    auto* chip = colouredPill(pill, google_sheets_rules::stateColour(state), true, body);
    chip->setObjectName(QStringLiteral("sheets_status_pill"));
    chip->setAccessibleName(pill);
    head->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(head);

    const auto& status = m_state->connectionStatus();
    if (status && status->lastError && !status->lastError->isEmpty()) {
        column->addWidget(text(*status->lastError, theme.text.bodyMedium, theme.scheme.error, body));
    }
    if (status && status->lastSyncAt) {
        // The template is looked up with its placeholder still in it and filled in afterwards;
        // with the time already inserted, the text would no longer match an entry of the copy
        // table.
        column->addWidget(text(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Last sync: {value1}")),
                                                    {{QStringLiteral("value1"), google_sheets_rules::formatMoment(*status->lastSyncAt)}}),
                               theme.text.bodySmall, crm_home::secondaryText(), body));
    }

    QPointer<GoogleSheetsIntegrationPage> self(this);
    const bool busy = m_state->busy();
    QList<QWidget*> buttons;
    // Collects the buttons in the order in which they will be shown; they have no parent until
    // WrapRow takes them over. `busy` is read once per build, so a button's enabled state changes
    // only with the next render().
    const auto button = [&](const QString& label, const QString& icon, bool primary, std::function<void()> action,
                            bool alwaysEnabled = false) {
        auto* control = new CrmGlassButton(label, icon, std::move(action), primary);
        control->setButtonEnabled(alwaysEnabled || !busy);
        buttons.append(control);
        return control;
    };
    if (state != SheetsConnectionState::connected) {
        const bool reconnect = state == SheetsConnectionState::expired || state == SheetsConnectionState::error;
        button(reconnect ? QStringLiteral("Reconnect") : QStringLiteral("Connect Google Sheets"), QStringLiteral("link"), true,
               [self] {
                   if (self) {
                       self->start(self->m_state->connectAccount());
                   }
               });
    }
    button(QStringLiteral("Refresh status"), QStringLiteral("refresh"), false, [self] {
        if (self) {
            self->start(self->m_state->refresh());
        }
    });
    if (state == SheetsConnectionState::connected) {
        button(QStringLiteral("Sync now"), QStringLiteral("sync"), false, [self] {
            if (self) {
                self->start(self->m_state->syncNow());
            }
        })->setTonal(true);
    }
    if (m_state->statusText() != QLatin1String("disconnected")) {
        button(QStringLiteral("Disconnect"), QStringLiteral("link_off"), false, [self] {
            if (self) {
                self->start(self->askDisconnect());
            }
        });
        // Stays enabled while an action runs, because opening the logs starts none of the state's
        // actions. The openLogs hook, when set, replaces the built-in logs page.
        button(QStringLiteral("Sync logs"), QStringLiteral("receipt"), false,
               [self] {
                   if (!self) {
                       return;
                   }
                   if (self->m_hooks.openLogs) {
                       self->m_hooks.openLogs(self);
                   } else {
                       google_sheets_logs::open(self, self->m_hooks.send);
                   }
               },
               true);
    }
    column->addWidget(new WrapRow(buttons, body));
    return panel(body, parent);
}

// Must only be called when the state has an error text, as render() checks: the optional is read
// here without a test.
QWidget* GoogleSheetsIntegrationPage::errorCard(QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget();
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* icon = new CrmGlyph(QStringLiteral("error_outline"), theme.scheme.error, 22, body);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text(*m_state->errorText(), theme.text.bodyMedium, theme.scheme.error, body), 1);
    return panel(body, parent);
}

// Asks first and disconnects only on a yes. The hook, when set, takes the place of the built-in
// dialog and receives the title as source text, while the dialog gets it from the copy table.
QCoro::Task<void> GoogleSheetsIntegrationPage::askDisconnect() {
    QPointer<GoogleSheetsIntegrationPage> self(this);
    const QString title = QStringLiteral("Disconnect Google Sheets?");
    const QString message = QStringLiteral("Automatic imports and exports will stop. Existing CRM leads and mappings are kept.");
    bool yes = false;
    if (m_hooks.confirm) {
        auto asking = m_hooks.confirm(this, title, message, QStringLiteral("Disconnect"));
        yes = co_await std::move(asking);
    } else {
        auto asking = crm_home::confirm(this, design::context().copy(title), message);
        yes = co_await std::move(asking);
    }
    // The page can be closed while the question is open. `self` lives in the coroutine's frame and
    // must be tested before m_state is touched, as that is a member of the page; a page that has
    // gone counts as a no.
    if (!self || !yes) {
        co_return;
    }
    auto running = m_state->disconnect();
    co_await std::move(running);
}

QWidget* GoogleSheetsIntegrationPage::mappingsCard(QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->addWidget(text(design::context().copy(QStringLiteral("Active mappings")), theme.text.titleMedium, theme.scheme.onSurface, body), 1);
    QPointer<GoogleSheetsIntegrationPage> self(this);
    head->addWidget(new CrmIconAction(QStringLiteral("Refresh"), QStringLiteral("refresh"),
                                      [self] {
                                          if (self) {
                                              self->start(self->m_state->refresh());
                                          }
                                      },
                                      body));
    column->addLayout(head);
    if (m_state->mappings().empty()) {
        auto* empty = text(design::context().copy(QStringLiteral("No sheet mappings yet.")), theme.text.bodyMedium, crm_home::secondaryText(), body);
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    }
    for (const GoogleSheetsMapping& mapping : m_state->mappings()) {
        column->addWidget(mappingTile(mapping, body));
    }
    return panel(body, parent);
}

// Shows one mapping with its own actions. A mapping without a spreadsheet name is titled with the
// spreadsheet's ID instead, so the tile still tells which sheet it belongs to.
QWidget* GoogleSheetsIntegrationPage::mappingTile(const GoogleSheetsMapping& mapping, QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* tile = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::inset, parent);
    tile->setRadius(16);
    tile->setObjectName(QStringLiteral("sheets_mapping_tile"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto* head = new QHBoxLayout();
    const QString name = mapping.spreadsheetName.value_or(mapping.spreadsheetId);
    auto* title = text(name, theme.text.titleSmall, theme.scheme.onSurface, tile, false);
    // The name comes from the user's spreadsheet. QLabel guesses the format by default and would
    // render a name such as "<b>Leads</b>" as bold text instead of showing it as typed.
    title->setTextFormat(Qt::PlainText);
    title->setMinimumWidth(40);
    // Ignored makes the layout disregard the text's natural width, so a long name can't push the
    // pill out or widen the page; the title gets the space that is left, but not less than 40.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(title, 1);
    const QString state = mapping.isActive ? QStringLiteral("active") : QStringLiteral("paused");
    head->addWidget(colouredPill(state, google_sheets_rules::mappingColour(mapping.isActive), false, tile));
    column->addLayout(head);
    column->addWidget(text(mapping.sheetName + QStringLiteral(" • ") + google_sheets_rules::directionLabel(mapping.syncDirection),
                           theme.text.bodyMedium, crm_home::secondaryText(), tile));
    if (mapping.lastSyncAt) {
        column->addWidget(text(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Last sync {value1}")),
                                                    {{QStringLiteral("value1"), google_sheets_rules::formatMoment(*mapping.lastSyncAt, false)}}),
                               theme.text.bodySmall, crm_home::secondaryText(), tile));
    }
    auto* actions = new QHBoxLayout();
    actions->addStretch();
    QPointer<GoogleSheetsIntegrationPage> self(this);
    // The callbacks below keep copies of the id or of the mapping. `mapping` refers to an entry of
    // the state's list, which may have been replaced by the time the user clicks.
    const std::int64_t id = mapping.id;
    actions->addWidget(new CrmIconAction(QStringLiteral("Sync this mapping"), QStringLiteral("sync"),
                                         [self, id] {
                                             if (self) {
                                                 self->start(self->m_state->syncNow(id));
                                             }
                                         },
                                         tile));
    actions->addWidget(new CrmIconAction(QStringLiteral("Edit"), QStringLiteral("edit"),
                                         [self, mapping] {
                                             if (self) {
                                                 self->start(self->m_state->editMapping(mapping));
                                             }
                                         },
                                         tile));
    // No confirmation: the mapping goes at once (the leads it imported stay).
    actions->addWidget(new CrmIconAction(QStringLiteral("Delete"), QStringLiteral("delete"),
                                         [self, mapping] {
                                             if (self) {
                                                 self->start(self->m_state->deleteMapping(mapping));
                                             }
                                         },
                                         tile));
    column->addLayout(actions);
    return tile;
}

// Grows with the progress of the setup: the spreadsheet ID and the template are there from the
// start, the tab list comes once tabs are known, and the field mapping, the options and the save
// button once headers are known. All values shown are read from the state, so a rebuild in the
// middle of typing keeps the input.
QWidget* GoogleSheetsIntegrationPage::setupCard(QWidget* parent) {
    const AppTheme& theme = design::theme();
    GoogleSheetsIntegrationState& state = *m_state;
    QPointer<GoogleSheetsIntegrationPage> self(this);
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("sheets_setup_card"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const bool editing = state.editingMappingId().has_value();
    column->addWidget(text(design::context().copy(editing ? QStringLiteral("Edit sheet mapping") : QStringLiteral("Setup a sheet")),
                           theme.text.titleMedium, theme.scheme.onSurface, body));
    column->addWidget(text(design::context().copy(QStringLiteral("Select an existing spreadsheet, enter its ID, or create the ZELTO CRM Leads template.")),
                           theme.text.bodyMedium, crm_home::secondaryText(), body));

    if (!state.spreadsheets().empty()) {
        QList<GlassDropdownField::Item> items;
        for (const GoogleSpreadsheet& sheet : state.spreadsheets()) {
            items.append({sheet.name, sheet.id});
        }
        const int chosen = state.chosenSpreadsheetIndex();
        // A negative index means that no listed spreadsheet matches; the field then starts without
        // a selection. The index is converted to an unsigned type only after that test.
        auto* field = new GlassDropdownField(QStringLiteral("Existing spreadsheet"), items,
                                             chosen >= 0 ? std::optional<QVariant>(state.spreadsheets()[static_cast<std::size_t>(chosen)].id)
                                                         : std::nullopt,
                                             1.0, body);
        field->comboBox()->setInlineLabel(QString(), QStringLiteral("table_chart"));
        field->setOnChanged([self](const QVariant& value) {
            if (!self) {
                return;
            }
            // The field reports just the ID, so the sheet is looked up in the state's present
            // list, not in the one this field was built from. An ID that is no longer listed
            // starts nothing.
            for (const GoogleSpreadsheet& sheet : self->m_state->spreadsheets()) {
                if (sheet.id == value.toString()) {
                    self->start(self->m_state->chooseSpreadsheet(sheet));
                    return;
                }
            }
        });
        column->addWidget(field);
    }

    auto* idRow = new QHBoxLayout();
    auto* idField = new GlassTextField(design::context().copy(QStringLiteral("Spreadsheet ID")), design::context().copy(QStringLiteral("Paste the ID from the Google Sheets URL")),
                                       1.0, body);
    idField->setLeadingIcon(QStringLiteral("key"));
    idField->setText(state.spreadsheetIdText());
    // textEdited fires for the user's typing but not for setText(), so filling the field during a
    // rebuild doesn't write back to the state. With `body` as the context, the connection ends
    // together with this build of the card.
    connect(idField->lineEdit(), &QLineEdit::textEdited, body, [self](const QString& value) {
        if (self) {
            self->m_state->setSpreadsheetIdText(value);
        }
    });
    // Enter does the same as the Load tabs button. Neither passes the ID on, since each keystroke
    // has already stored it in the state.
    connect(idField->lineEdit(), &QLineEdit::returnPressed, body, [self] {
        if (self) {
            self->start(self->m_state->loadTabs());
        }
    });
    idRow->addWidget(idField, 1);
    idRow->addWidget(new CrmIconAction(QStringLiteral("Load tabs"), QStringLiteral("arrow_forward"),
                                       [self] {
                                           if (self) {
                                               self->start(self->m_state->loadTabs());
                                           }
                                       },
                                       body),
                     0, Qt::AlignVCenter);
    column->addLayout(idRow);

    auto* templateRow = new QHBoxLayout();
    auto* nameField = new GlassTextField(design::context().copy(QStringLiteral("Template name")), QString(), 1.0, body);
    nameField->setText(state.templateNameText());
    connect(nameField->lineEdit(), &QLineEdit::textEdited, body, [self](const QString& value) {
        if (self) {
            self->m_state->setTemplateNameText(value);
        }
    });
    templateRow->addWidget(nameField, 1);
    auto* create = new CrmGlassButton(QStringLiteral("Create template"), QStringLiteral("add_to_drive"),
                                      [self] {
                                          if (self) {
                                              self->start(self->m_state->createTemplate());
                                          }
                                      },
                                      false, body);
    create->setTonal(true);
    templateRow->addWidget(create, 0, Qt::AlignVCenter);
    column->addLayout(templateRow);

    if (!state.sheetTabs().empty()) {
        QList<GlassDropdownField::Item> items;
        // Stays empty when no tab is selected or the selected one isn't among the loaded tabs, and
        // the field then shows no choice.
        std::optional<QVariant> shown;
        for (const GoogleSheetTab& tab : state.sheetTabs()) {
            items.append({tab.name, tab.name});
            if (state.selectedSheet() && *state.selectedSheet() == tab.name) {
                shown = tab.name;
            }
        }
        auto* field = new GlassDropdownField(QStringLiteral("Sheet tab"), items, shown, 1.0, body);
        field->comboBox()->setInlineLabel(QString(), QStringLiteral("tab"));
        field->setOnChanged([self](const QVariant& value) {
            if (self) {
                self->start(self->m_state->chooseTab(value.toString()));
            }
        });
        column->addWidget(field);
    }

    if (!state.sheetHeaders().isEmpty()) {
        column->addWidget(text(design::context().copy(QStringLiteral("Field mapping")), theme.text.titleSmall, theme.scheme.onSurface, body));
        column->addWidget(text(design::context().copy(QStringLiteral("Choose which ZELTO CRM field each Google Sheets column controls.")),
                               theme.text.bodyMedium, crm_home::secondaryText(), body));
        QList<GlassDropdownField::Item> options;
        for (const auto& [key, label] : google_sheets_rules::fieldOptions()) {
            // The pairs from fieldOptions() have the key first, those from directionOptions()
            // further down the label. An item takes the label first, so the two are swapped here
            // but not there.
            options.append({label, key});
        }
        for (const QString& header : state.sheetHeaders()) {
            auto* row = new QHBoxLayout();
            row->setSpacing(8);
            auto* name = text(header, theme.text.bodyMedium, theme.scheme.onSurface, body, false);
            name->setTextFormat(Qt::PlainText);
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(name, 1);
            const bool rtl = design::context().rightToLeft();
            // The arrow points from the sheet's column to the CRM field, so it turns round when
            // the row runs from right to left.
            row->addWidget(new CrmGlyph(rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                                        crm_home::secondaryText(), 18, body),
                           0, Qt::AlignVCenter);
            auto* field = new GlassDropdownField(header, options, state.shownFieldFor(header), 1.0, body);
            // The column's name already stands at the start of the row, so the field's own label
            // would show it twice. The accessible name still tells a screen reader which column
            // the box belongs to.
            field->labelView()->hide();
            field->comboBox()->setAccessibleName(header);
            // Changes only the editor's values in the state and starts no task, unlike the choice
            // of a spreadsheet or a tab; saveMapping() is started by the button below.
            field->setOnChanged([self, header](const QVariant& value) {
                if (self) {
                    self->m_state->setFieldFor(header, value.toString());
                }
            });
            row->addWidget(field, 2);
            column->addLayout(row);
        }
        QList<GlassDropdownField::Item> directions;
        for (const auto& [label, value] : google_sheets_rules::directionOptions()) {
            directions.append({design::context().copy(label), value});
        }
        auto* direction = new GlassDropdownField(QStringLiteral("Sync direction"), directions, state.syncDirection(), 1.0, body);
        direction->comboBox()->setInlineLabel(QString(), QStringLiteral("swap_vert"));
        direction->setOnChanged([self](const QVariant& value) {
            if (self) {
                self->m_state->setSyncDirection(value.toString());
            }
        });
        column->addWidget(direction);
        // Builds one on/off row around a getter's value and a pointer to the matching setter. The
        // inner callback copies `self` and `setter`, because it outlives this function and with it
        // the lambda's own references.
        const auto switchRow = [&](const QString& title, bool value, void (GoogleSheetsIntegrationState::*setter)(bool)) {
            auto* row = new KivoSwitchRow(design::context().copy(title), QString(), QString(), body);
            // Set before the signal is connected, so that filling the row can't call the setter.
            row->setValue(value);
            connect(row, &KivoSwitchRow::toggled, body, [self, setter](bool requested) {
                if (self) {
                    (self->m_state.get()->*setter)(requested);
                }
            });
            column->addWidget(row);
        };
        switchRow(QStringLiteral("Auto create leads from new rows"), state.autoCreateLeads(), &GoogleSheetsIntegrationState::setAutoCreateLeads);
        switchRow(QStringLiteral("In-app notification"), state.notifyInApp(), &GoogleSheetsIntegrationState::setNotifyInApp);
        switchRow(QStringLiteral("Email notification"), state.notifyEmail(), &GoogleSheetsIntegrationState::setNotifyEmail);
        switchRow(QStringLiteral("Mapping active"), state.isActive(), &GoogleSheetsIntegrationState::setActive);
        auto* actions = new QHBoxLayout();
        // New and edited mappings go through the same saveMapping() call; here only the label
        // tells them apart.
        actions->addWidget(new CrmGlassButton(editing ? QStringLiteral("Update mapping") : QStringLiteral("Save mapping"),
                                              QStringLiteral("save"),
                                              [self] {
                                                  if (self) {
                                                      self->start(self->m_state->saveMapping());
                                                  }
                                              },
                                              true, body));
        // There is something to cancel only while an existing mapping is being edited.
        // resetEditor() is a plain call and not a task, so it doesn't go through start().
        if (editing) {
            actions->addWidget(new CrmGlassButton(QStringLiteral("Cancel"), QString(),
                                                  [self] {
                                                      if (self) {
                                                          self->m_state->resetEditor();
                                                      }
                                                  },
                                                  false, body));
        }
        actions->addStretch();
        column->addLayout(actions);
    }
    return panel(body, parent);
}
