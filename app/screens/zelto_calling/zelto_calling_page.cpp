// The business telephony page.
#include "screens/zelto_calling/zelto_calling_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// A field of the back end's answer as the page shows it: cut to the shown length, so a number or a
// name of megabytes never reaches a label whole. Ids and modes are read whole with calling_page::text.
QString text(const boost::json::object& row, std::string_view key) {
    return shown_text::clipped(calling_page::text(row, key));
}

// Drops the task handle so a tap handler can return at once. A QCoro task starts running when it
// is called and keeps running after its handle is gone, so nothing is cancelled here. The outcome
// reaches the page through the state's changed signal and its message hook, not through a return
// value.
void detach(QCoro::Task<void> task) {
    (void)task;
}

// Builds a card whose first row is a 22 px icon and a heading that takes the rest of the width. No
// parent is handed in, so the caller must put the card into a layout or under a parent, or else
// delete it.
SectionCard* panel(const QString& title, const QString& icon) {
    auto* card = SectionCard::panel(nullptr, 8, 22);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* glyph = new QLabel(card);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(icon, design::palette().primaryText, 22).pixmap(22, 22));
    row->addWidget(glyph);
    row->addWidget(page_text::label(title, page_text::Role::heading, card), 1);
    card->body()->addLayout(row);
    return card;
}

// Builds a wrapping text label for a card. With leftToRight set, the whole line is treated as a
// phone number and keeps its plus sign in front on an Arabic page. Leave it off for sentences that
// merely contain a number, and isolate only that part, as the active call lines do.
QLabel* line(const QString& value, page_text::Role role, QWidget* parent, bool leftToRight = false) {
    QLabel* label = page_text::label(value, role, parent, true);
    if (leftToRight) {
        label->setLayoutDirection(Qt::LeftToRight);
        const QString shown = shown_text::clipped(value);
        label->setText(calling_page::leftToRight(shown));
        // The accessible name is the clipped text without the direction isolation, so assistive
        // tools get the plain number.
        label->setAccessibleName(shown);
    }
    return label;
}

}  // namespace

// Fills in the confirm and message hooks when they are empty, then builds the state, the frame and
// the controls that outlive a rebuild. Signals are connected before the state opens, so no change
// made by the first load is missed.
CallingWorkspace::CallingWorkspace(CallingWorkspaceState::Hooks hooks, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calling_workspace"));
    if (!hooks.confirm) {
        // The lambda reads m_state only when a confirmation is asked for. By then the assignment
        // further down has run, although the pointer is not yet set when the hook is made.
        hooks.confirm = [this](QString title, QString message, QString confirm) {
            return confirm_dialog::askNamed(QPointer<QWidget>(this), QStringLiteral("calling"), std::move(title), std::move(message), std::move(confirm),
                           m_state->copy().cancel());
        };
    }
    if (!hooks.message) {
        hooks.message = [](const QString& message) { page_toast::show(message); };
    }
    // The state is a child of this widget, so Qt deletes it only after the destructor body has
    // run. That is why the destructor can still call close on it.
    m_state = new CallingWorkspaceState(std::move(hooks), this);
    const CallingCopy copy = m_state->copy();

    m_frame = new PageFrame(this);
    m_refresh = new KivoIconButton(QStringLiteral("refresh"), copy.pick("Refresh", "تحديث"), 40, 22);
    m_refresh->setObjectName(QStringLiteral("calling_refresh"));
    connect(m_refresh, &TapControl::tapped, this, [this] { detach(m_state->load()); });
    m_frame->setHeader(copy.title(), copy.subtitle(), {m_refresh});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_panels = new QWidget(m_frame->body());
    m_panelsLayout = new QVBoxLayout(m_panels);
    m_panelsLayout->setContentsMargins(0, 0, 0, 0);
    m_panelsLayout->setSpacing(16);
    m_frame->addWidget(m_panels);
    // The panel container is watched rather than the page, because its own width decides between
    // one column and two.
    m_panels->installEventFilter(this);
    // The scroll position is kept under the page's storage key and given back once the panels hold it.
    QScrollBar* scroll = m_frame->verticalScrollBar();
    connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int maximum) {
        if (const std::optional<int> offset = m_scroll.rangeChanged(maximum)) {
            // Setting the value makes the bar emit valueChanged, so the restored offset also
            // passes through scrolled below, like a scroll made by the user.
            scroll->setValue(*offset);
        }
    });
    connect(scroll, &QScrollBar::valueChanged, this, [this](int offset) { m_scroll.scrolled(offset); });

    // The dial box's lasting controls.
    m_dialBox = new QWidget();
    // The box is made once and moved from card to card, so a refresh every 15 seconds does not
    // wipe a half-typed number. It has no parent until dialPanel places it.
    auto* dial = new QVBoxLayout(m_dialBox);
    dial->setContentsMargins(0, 0, 0, 0);
    dial->setSpacing(10);
    m_phone = new GlassTextField(copy.pick("International phone number", "رقم الهاتف الدولي"), QStringLiteral("+971501234567"), 1.0, m_dialBox);
    m_phone->setObjectName(QStringLiteral("calling_phone"));
    m_phone->setLeadingIcon(QStringLiteral("dialpad"));
    m_phone->setLayoutDirection(Qt::LeftToRight);
    // This is a hint to on-screen keyboards and not a filter: pasted text can still hold other
    // characters, so the number has to be validated separately.
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phone->lineEdit()->setAccessibleName(copy.pick("International phone number", "رقم الهاتف الدولي"));
    // setPhone only stores the text and emits nothing, so typing does not rebuild the panels on
    // every key.
    connect(m_phone->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& value) { m_state->setPhone(value); });
    dial->addWidget(m_phone);
    dial->addWidget(page_text::label(copy.pick("Caller number", "رقم المتصل"), page_text::Role::label, m_dialBox));
    m_caller = new GlassComboBox(1.0, m_dialBox);
    m_caller->setObjectName(QStringLiteral("calling_caller"));
    m_caller->setAccessibleName(copy.pick("Caller number", "رقم المتصل"));
    // activated fires only for a choice made by the user. With currentIndexChanged, the clear and
    // refill in fillCallerChoice would report index changes of their own and overwrite the
    // selected number on each rebuild.
    connect(m_caller, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_caller->itemData(index);
        // The first entry carries an invalid QVariant, which becomes nullopt and means automatic
        // choice. The other entries carry the number's id.
        m_state->selectNumber(value.isValid() ? std::optional<std::int64_t>(value.toLongLong()) : std::nullopt);
    });
    dial->addWidget(m_caller);
    m_prepare = new ZeltoLiquidButton(copy.pick("Prepare call", "تجهيز المكالمة"), m_dialBox);
    m_prepare->setObjectName(QStringLiteral("calling_prepare"));
    m_prepare->setIcon(QStringLiteral("call"));
    m_prepare->setSyncAction([this] { detach(m_state->dial()); });
    dial->addWidget(m_prepare);

    // The three list panels are also made once. A rebuild only replaces their rows and moves the
    // panels, so the list widgets themselves survive.
    m_callsPanel = panel(copy.pick("Recent calls", "المكالمات الأخيرة"), QStringLiteral("phone_in_talk"));
    m_calls = new VirtualList(m_callsPanel);
    m_calls->setObjectName(QStringLiteral("calling_recent_calls"));
    m_calls->setAccessibleName(copy.pick("Recent calls", "المكالمات الأخيرة"));
    m_calls->setPlaceholder(copy.pick("Your call history appears here.", "يظهر سجل مكالماتك هنا."));
    m_calls->setMinimumHeight(320);
    // The member has a wider static type than the card that panel returned. The cast holds as long
    // as this pointer is assigned only from panel.
    static_cast<SectionCard*>(m_callsPanel)->addWidget(m_calls);
    m_ledgerPanel = panel(copy.pick("Balance activity", "حركة الرصيد"), QStringLiteral("schedule"));
    m_ledgerPanel->setObjectName(QStringLiteral("calling_ledger_panel"));
    m_ledger = new VirtualList(m_ledgerPanel);
    m_ledger->setObjectName(QStringLiteral("calling_ledger"));
    m_ledger->setAccessibleName(copy.pick("Balance activity", "حركة الرصيد"));
    m_ledger->setMinimumHeight(280);
    static_cast<SectionCard*>(m_ledgerPanel)->addWidget(m_ledger);
    m_ordersPanel = panel(copy.pick("Your orders", "طلباتك"), QStringLiteral("receipt_long"));
    m_orders = new VirtualList(m_ordersPanel);
    m_orders->setObjectName(QStringLiteral("calling_orders"));
    m_orders->setAccessibleName(copy.pick("Your orders", "طلباتك"));
    m_orders->setMinimumHeight(240);
    static_cast<SectionCard*>(m_ordersPanel)->addWidget(m_orders);
    connect(m_orders, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& actionId, const QRect&) {
        // The id must match the one fillLists gives the card's action, and key is the card's key,
        // which fillLists sets to the order's full id.
        if (actionId == QLatin1String("check")) {
            detach(m_state->checkOrder(key));
        }
    });

    connect(m_state, &CallingWorkspaceState::changed, this, [this] { refresh(); });
    // The signal's argument is ignored and the lifecycle object is asked instead, so one
    // foreground test covers all of its states.
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState) {
        m_state->setForeground(AppLifecycle::instance().isForeground());
    });
    m_state->open();
    // Draws the current state straight away, whether or not opening has already emitted a change.
    refresh();
}

// Stops the state first, then frees the lasting widgets that Qt's parent and child deletion would
// not reach. They are parentless whenever the last rebuild stopped early: if the page closes
// during the first load, only the spinner is placed and all four are deleted here. Those with a
// parent are left to it.
CallingWorkspace::~CallingWorkspace() {
    m_state->close();
    for (QWidget* kept : {m_dialBox, m_callsPanel, m_ledgerPanel, m_ordersPanel}) {
        if (kept->parent() == nullptr) {
            delete kept;
        }
    }
}

// Watches the panel container's resizes and never consumes them. The hidden page and a page
// without a snapshot have no columns to arrange, so they are skipped.
bool CallingWorkspace::eventFilter(QObject* watched, QEvent* event) {
    // The content's width crossed 900: the panels are arranged again, once the layout has settled.
    if (watched == m_panels && event->type() == QEvent::Resize && (m_panels->width() >= 900) != m_wide &&
        m_state->snapshot() && !m_state->hiddenPage()) {
        // Recorded at once, so more resizes on the same side of the limit queue nothing. Going
        // from 880 to 920 queues one rebuild, and going on to 950 queues none.
        m_wide = m_panels->width() >= 900;
        // The rebuild waits for the event loop because it detaches and replaces children of the
        // very widget that is being resized. With this as the context object, the call is dropped
        // if the page is destroyed first.
        QTimer::singleShot(0, this, [this] { rebuildPanels(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on every change of the state. Controls that survive a rebuild get their enabled state and
// error here, while buttons inside the rebuilt panels read it when they are created.
void CallingWorkspace::refresh() {
    const CallingCopy copy = m_state->copy();
    const bool hidden = m_state->hiddenPage();
    m_frame->header()->setTitle(hidden ? copy.unavailable() : copy.title());
    // The phone icon leads the title; the subtitle shows once the first load has finished (while loading
    // the page shows only its progress indicator).
    m_frame->header()->setIcon(hidden ? QString() : QStringLiteral("phone_in_talk"));
    m_frame->header()->setSubtitle(hidden || m_state->loading() ? QString() : copy.subtitle());
    m_refresh->setVisible(!hidden);
    m_refresh->setInteractive(!m_state->busy());
    m_phone->setError(m_state->phoneError().value_or(QString()));
    // The number and caller fields are locked while an action runs, after a failed load and while
    // any call is active.
    m_phone->setEnabled(m_state->dialControlsEnabled());
    m_caller->setEnabled(m_state->dialControlsEnabled());
    m_prepare->setButtonEnabled(m_state->canPrepareCall());
    rebuildPanels();
}

// Empties the container and fills it again from the state. The cases are tested in order: hidden
// page, loading, load error, no snapshot, full page. The early returns leave the four lasting
// widgets without a parent, which the next rebuild and the destructor both allow for.
void CallingWorkspace::rebuildPanels() {
    // The lasting controls leave the old panels before these go.
    for (QWidget* kept : {m_dialBox, m_callsPanel, m_ledgerPanel, m_ordersPanel}) {
        // Without this, the lasting widgets would still be children of the old cards or grid and
        // would be destroyed together with them.
        kept->setParent(nullptr);
    }
    while (QLayoutItem* item = m_panelsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion is deferred because a rebuild can start inside a tap on one of these
            // buttons: the action may change the state while the button's handler is still on the
            // stack. Deleting the layout item alone does not delete its widget.
            widget->deleteLater();
        }
        delete item;
    }
    const CallingCopy copy = m_state->copy();
    if (m_state->hiddenPage()) {
        auto* text = page_text::named(page_text::label(copy.pick("This section is unavailable.", "هذا القسم غير متاح."),
                                                       page_text::Role::secondary, m_panels),
                                      QStringLiteral("calling_unavailable"));
        text->setAlignment(Qt::AlignCenter);
        m_panelsLayout->addWidget(text);
        return;
    }
    if (m_state->loading()) {
        // A centred progress indicator and nothing else.
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, m_panels);
        spinner->setObjectName(QStringLiteral("calling_loading"));
        spinner->setFixedSize(36, 36);
        spinner->setAccessibleName(design::context().copy(QStringLiteral("Loading…")));
        m_panelsLayout->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    // There is no return after the error card. If an earlier snapshot is held, its panels follow
    // below the card with their action buttons disabled, because canAct is false while loadError
    // is set.
    if (m_state->loadError()) {
        SectionCard* error = panel(copy.pick("Connection unavailable", "الاتصال غير متاح"), QStringLiteral("cloud_off"));
        error->setObjectName(QStringLiteral("calling_connection_error"));
        error->addWidget(line(copy.pick("Refresh to check the latest account balance and availability.",
                                        "حدّث الصفحة للتحقق من أحدث رصيد للحساب وتوفر الخدمة."),
                              page_text::Role::secondary, error));
        auto* retry = new ZeltoLiquidButton(copy.retry(), error);
        retry->setObjectName(QStringLiteral("calling_retry"));
        retry->setSyncAction([this] { detach(m_state->load()); });
        error->addWidget(retry);
        m_panelsLayout->addWidget(error);
    }
    if (!m_state->snapshot()) {
        return;
    }
    // The panel builders dereference the snapshot without a test, so they may only be called after
    // the check above.
    QWidget* minutes = minutesPanel();
    QWidget* dial = dialPanel();
    QWidget* rates = ratesPanel();
    fillLists();
    // A widget given a new parent is hidden until shown again.
    m_callsPanel->setParent(m_panels);
    m_callsPanel->show();
    // The balance activity always stands, its title alone while there are no rows.
    m_ledgerPanel->setParent(m_panels);
    m_ledgerPanel->show();
    m_ledger->setVisible(!m_state->snapshot()->rows("ledger").empty());
    std::vector<QWidget*> rest;
    if (m_state->snapshot()->canBuy()) {
        rest.push_back(packagesPanel());
    }
    // The order of these entries is the order on the page: top to bottom in one column, or left to
    // right and row by row in the grid.
    rest.push_back(numbersPanel());
    rest.push_back(m_callsPanel);
    rest.push_back(m_ledgerPanel);
    m_ordersPanel->setParent(m_panels);
    m_ordersPanel->setVisible(!m_state->snapshot()->rows("orders").empty());
    // isVisibleTo asks whether the panel would show once its container does. Plain isVisible is
    // false while the page is not yet on screen and would leave out the orders.
    if (m_ordersPanel->isVisibleTo(m_panels)) {
        rest.push_back(m_ordersPanel);
    }
    // Measured again because the width may have changed since the rebuild was queued. The first
    // rebuild runs in the constructor, before the page has its final size, and the event filter
    // corrects the arrangement later.
    m_wide = m_panels->width() >= 900;
    if (!m_wide) {
        for (QWidget* panel : {minutes, dial, rates}) {
            m_panelsLayout->addWidget(panel);
        }
        for (QWidget* panel : rest) {
            m_panelsLayout->addWidget(panel);
        }
    } else {
        // Minutes and rates at the start, the dial beside them (3 to 5), then the rest two by two.
        auto* top = new QWidget(m_panels);
        auto* columns = new QHBoxLayout(top);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(20);
        auto* start = new QVBoxLayout();
        start->setSpacing(20);
        start->addWidget(minutes);
        start->addWidget(rates);
        // The stretch takes up spare height, so the cards stay at the top when the other column is
        // taller.
        start->addStretch(1);
        // The factors 3 and 5 share the width left after the spacing. At 1000 px, 980 remain,
        // giving about 368 and 612, provided the contents' minimum widths allow it.
        columns->addLayout(start, 3);
        auto* end = new QVBoxLayout();
        end->addWidget(dial);
        end->addStretch(1);
        columns->addLayout(end, 5);
        m_panelsLayout->addWidget(top);
        auto* grid = new QWidget(m_panels);
        auto* pairs = new QGridLayout(grid);
        pairs->setContentsMargins(0, 0, 0, 0);
        pairs->setSpacing(20);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // With all five panels, the packages land at row 0 column 0, numbers at 0,1, calls at
            // 1,0, balance activity at 1,1 and orders at 2,0. Without packages, each of the others
            // moves up one place. Top alignment keeps a short card from stretching to its
            // neighbour's height.
            pairs->addWidget(rest[i], static_cast<int>(i / 2), static_cast<int>(i % 2), Qt::AlignTop);
        }
        pairs->setColumnStretch(0, 1);
        pairs->setColumnStretch(1, 1);
        m_panelsLayout->addWidget(grid);
    }
    // Moved into the grid: shown again (a new parent hides a widget shown before).
    m_callsPanel->show();
    m_ledgerPanel->show();
    m_panelsLayout->addWidget(line(copy.pick("Calling opens a secure browser window. Keep it open during the call. Mobile "
                                             "background calls and emergency calls are not supported.",
                                             "يُفتح الاتصال في نافذة متصفح آمنة. أبقها مفتوحة أثناء المكالمة. الاتصال في "
                                             "الخلفية على الهاتف ومكالمات الطوارئ غير مدعومين."),
                                   page_text::Role::small, m_panels));
}

QWidget* CallingWorkspace::minutesPanel() {
    const CallingCopy copy = m_state->copy();
    const CallingSnapshot& snapshot = *m_state->snapshot();
    SectionCard* card = panel(copy.pick("Your minutes", "دقائقك"), QStringLiteral("schedule"));
    card->addWidget(page_text::named(
        page_text::label(calling_page::number(static_cast<double>(snapshot.available()) / 60.0, copy.arabic()) +
                             QLatin1Char(' ') + copy.pick("minutes", "دقيقة"),
                         page_text::Role::value, card),
        QStringLiteral("calling_minutes")));
    card->addWidget(line(copy.pick("Available credit · ", "الرصيد المتاح · ") +
                             calling_page::number(static_cast<double>(snapshot.reserved()) / 60.0, copy.arabic()) +
                             copy.pick(" reserved", " محجوز"),
                         page_text::Role::secondary, card));
    const boost::json::value* low = snapshot.json().if_contains("low_balance");
    // Only a real boolean true shows the warning. A missing member or one of another type counts
    // as not low.
    if (low != nullptr && low->is_bool() && low->get_bool()) {
        card->addWidget(line(copy.pick("Your minute balance is running low.", "رصيد دقائقك منخفض."), page_text::Role::danger, card));
    }
    return card;
}

// Refills the caller list from the state and marks the selected number. It runs on every full
// rebuild, so the list follows the latest snapshot.
void CallingWorkspace::fillCallerChoice() {
    const CallingCopy copy = m_state->copy();
    m_caller->clear();
    m_caller->addItem(copy.pick("Choose automatically", "اختيار تلقائي"), QVariant());
    for (const boost::json::object& number : m_state->callerNumbers()) {
        // The id is stored as qlonglong, the same type that the lookup below and the activated
        // handler use.
        m_caller->addItem(text(number, "phone") + QStringLiteral(" · ") + text(number, "label"),
                          QVariant::fromValue<qlonglong>(CallingSnapshot::number(number.if_contains("id"))));
    }
    const int index = m_state->selectedNumber() ? m_caller->findData(QVariant::fromValue<qlonglong>(*m_state->selectedNumber())) : 0;
    // findData gives -1 when the selected number is no longer listed. The maximum turns that into
    // 0, so the box shows the automatic entry instead of a blank.
    m_caller->setCurrentIndex(std::max(0, index));
}

// Builds a new card around the lasting dial box and lists the active calls under it. The box stays
// in place while voice is not ready, with only a notice added above it.
QWidget* CallingWorkspace::dialPanel() {
    const CallingCopy copy = m_state->copy();
    SectionCard* card = panel(copy.pick("Make a call", "إجراء مكالمة"), QStringLiteral("phone_in_talk"));
    if (!m_state->snapshot()->ready()) {
        card->addWidget(line(copy.pick("Voice is being configured. Your balance is safe.", "جارٍ تهيئة الاتصال. رصيدك محفوظ."),
                             page_text::Role::secondary, card));
    }
    fillCallerChoice();
    m_dialBox->setParent(card);
    card->addWidget(m_dialBox);
    // Changing the parent hid the box, so it has to be shown again explicitly.
    m_dialBox->show();
    card->addWidget(line(copy.pick("Only enabled destinations are supported. Each started connected minute uses the listed "
                                   "country rate. No charge for unanswered calls.",
                                   "تدعم الخدمة الوجهات المفعلة فقط. تستهلك كل دقيقة اتصال بدأت تعرفة الدولة الموضحة. لا "
                                   "يُخصم رصيد للمكالمات دون إجابة."),
                         page_text::Role::small, card));
    for (const boost::json::object& call : m_state->activeCalls()) {
        // Only the number is isolated left to right. The rest of the line, with the status,
        // follows the page's direction.
        card->addWidget(line(calling_page::leftToRight(text(call, "to")) + QStringLiteral(" · ") + copy.state(text(call, "status")),
                             page_text::Role::body, card));
        auto* end = new ZeltoLiquidButton(copy.pick("End / release call", "إنهاء / إلغاء المكالمة"), card);
        end->setObjectName(QStringLiteral("calling_end_call"));
        end->setButtonEnabled(m_state->canAct());
        // The id is captured by value because the call object ends with the loop. It is read in
        // full, not through the clipping text helper, since a shortened id would not name the
        // call.
        end->setSyncAction([this, id = calling_page::text(call, "id")] { detach(m_state->endCall(id)); });
        card->addWidget(end);
    }
    return card;
}

QWidget* CallingWorkspace::ratesPanel() {
    const CallingCopy copy = m_state->copy();
    SectionCard* card = panel(copy.pick("Destinations & rates", "الوجهات والتعرفة"), QStringLiteral("public"));
    const std::vector<boost::json::object> countries = m_state->snapshot()->rows("countries");
    if (countries.empty()) {
        card->addWidget(line(copy.pick("No destinations are enabled yet.", "لم تُفعّل وجهات بعد."), page_text::Role::secondary, card));
    }
    for (const boost::json::object& country : countries) {
        // The rate is divided by 60 like the balances, so a rate of 90 is shown as 1.5 credits per
        // minute.
        const double rate = static_cast<double>(CallingSnapshot::number(country.if_contains("rate"))) / 60.0;
        card->addWidget(line(calling_page::localizedName(country, copy.arabic()) + QStringLiteral(" · ") +
                                 calling_page::number(rate, copy.arabic()) + copy.pick(" credits / minute", " رصيد / دقيقة"),
                             page_text::Role::body, card));
    }
    return card;
}

// Built only when the snapshot allows buying. An empty package list still gives a card, with a
// notice in it.
QWidget* CallingWorkspace::packagesPanel() {
    const CallingCopy copy = m_state->copy();
    SectionCard* card = panel(copy.pick("Add minutes", "إضافة دقائق"), QStringLiteral("add"));
    const std::vector<boost::json::object> packages = m_state->snapshot()->rows("packages");
    if (packages.empty()) {
        card->addWidget(line(copy.pick("Minute packages will appear here when available.", "تظهر باقات الدقائق هنا عند توفرها."),
                             page_text::Role::secondary, card));
    }
    for (const boost::json::object& package : packages) {
        card->addWidget(line(calling_page::localizedName(package, copy.arabic()) + QStringLiteral(" · ") +
                                 calling_page::number(static_cast<double>(CallingSnapshot::number(package.if_contains("minutes"))),
                                                      copy.arabic()) +
                                 QLatin1Char(' ') + copy.pick("minutes", "دقيقة"),
                             page_text::Role::body, card));
        auto* buy = new ZeltoLiquidButton(calling_page::price(package), card);
        buy->setObjectName(QStringLiteral("calling_buy_package"));
        buy->setButtonEnabled(m_state->canAct());
        // The whole row is copied into the action because the vector it comes from ends with this
        // function, and buy takes the full row.
        buy->setSyncAction([this, package] { detach(m_state->buy(QStringLiteral("minutes"), package)); });
        card->addWidget(buy);
    }
    return card;
}

QWidget* CallingWorkspace::numbersPanel() {
    const CallingCopy copy = m_state->copy();
    SectionCard* card = panel(copy.pick("Phone numbers", "أرقام الهاتف"), QStringLiteral("phone_in_talk"));
    const std::vector<boost::json::object> numbers = m_state->snapshot()->rows("numbers");
    if (numbers.empty()) {
        card->addWidget(line(copy.pick("Your administrator is preparing caller numbers.", "يجهز المسؤول أرقام الاتصال."),
                             page_text::Role::secondary, card));
    }
    for (const boost::json::object& number : numbers) {
        card->addWidget(line(text(number, "phone"), page_text::Role::strong, card, true));
        card->addWidget(line(text(number, "label") + QStringLiteral(" · ") + text(number, "country"), page_text::Role::secondary, card));
        const boost::json::value* owned = number.if_contains("owned");
        QString kind;
        // The mode is tested before ownership, so a pool number reads as shared even if it is also
        // marked owned. A number that is neither shows its lease, for example 30 days for
        // lease_days 30.
        if (calling_page::text(number, "mode") == QLatin1String("pool")) {
            kind = copy.pick("Shared caller number", "رقم اتصال مشترك");
        } else if (owned != nullptr && owned->is_bool() && owned->get_bool()) {
            kind = copy.pick("Assigned until ", "مخصص حتى ") + calling_page::date(number.if_contains("assigned_until"), copy.arabic());
        } else {
            kind = copy.pick("Dedicated number · ", "رقم مخصص · ") + text(number, "lease_days") + copy.pick(" days", " يوماً");
        }
        card->addWidget(line(kind, page_text::Role::small, card));
        // The state decides whether the button exists at all, and canAct only whether it can be
        // pressed. A number that can be reserved therefore keeps its button, disabled, while
        // another action runs.
        if (m_state->reservable(number)) {
            auto* reserve = new ZeltoLiquidButton(copy.pick("Reserve", "تخصيص") + QStringLiteral(" · ") + calling_page::price(number), card);
            reserve->setObjectName(QStringLiteral("calling_reserve_number"));
            reserve->setButtonEnabled(m_state->canAct());
            reserve->setSyncAction([this, number] { detach(m_state->buy(QStringLiteral("number"), number)); });
            card->addWidget(reserve);
        }
    }
    return card;
}

// Replaces the rows of the three lasting lists. Keys are ids read in full, while the visible
// fields are clipped. Every state change fills the lists again, which keeps the texts and the
// enabled flags current.
void CallingWorkspace::fillLists() {
    const CallingCopy copy = m_state->copy();
    std::vector<VirtualCard> calls;
    for (const boost::json::object& call : m_state->snapshot()->rows("calls")) {
        VirtualCard card;
        card.key = calling_page::text(call, "id");
        card.title = calling_page::leftToRight(text(call, "to"));
        card.subtitle.push_back({copy.state(text(call, "status")) + QStringLiteral(" · ") +
                                     calling_page::date(call.if_contains("created_at"), copy.arabic()),
                                 {}, 1, false, false});
        // The duration is printed as the seconds received, but the charge is divided by 60. A call
        // with duration_seconds 75 and charged_seconds 120 reads as 75 seconds and 2 credit
        // minutes.
        card.lines.push_back({text(call, "duration_seconds") + copy.pick(" seconds · ", " ثانية · ") +
                                  calling_page::number(static_cast<double>(CallingSnapshot::number(call.if_contains("charged_seconds"))) / 60.0,
                                                       copy.arabic()) +
                                  copy.pick(" credit minutes", " دقيقة رصيد"),
                              {}, 1, false, false});
        calls.push_back(std::move(card));
    }
    m_calls->setRows(std::move(calls));
    std::vector<VirtualCard> ledger;
    for (const boost::json::object& row : m_state->snapshot()->rows("ledger")) {
        VirtualCard card;
        card.key = calling_page::text(row, "id");
        card.title = copy.state(text(row, "kind")) + QStringLiteral(" · ") +
                     calling_page::number(static_cast<double>(CallingSnapshot::number(row.if_contains("seconds"))) / 60.0, copy.arabic()) +
                     QLatin1Char(' ') + copy.pick("minutes", "دقيقة") + QStringLiteral(" · ") +
                     calling_page::date(row.if_contains("created_at"), copy.arabic());
        // The kind, minutes and date all sit in the title, so it is allowed a second line.
        card.titleLines = 2;
        ledger.push_back(std::move(card));
    }
    m_ledger->setRows(std::move(ledger));
    std::vector<VirtualCard> orders;
    for (const boost::json::object& order : m_state->snapshot()->rows("orders")) {
        VirtualCard card;
        card.key = calling_page::text(order, "id");
        card.title = copy.state(text(order, "status")) + QStringLiteral(" · ") + calling_page::orderAmount(order);
        VirtualCardAction check;
        // The constructor's actionTriggered handler compares against this exact id. Changing only
        // one of the two would make the button do nothing.
        check.id = QStringLiteral("check");
        check.label = copy.pick("Check order", "التحقق من الطلب");
        check.enabled = m_state->canAct();
        card.actions.push_back(std::move(check));
        orders.push_back(std::move(card));
    }
    m_orders->setRows(std::move(orders));
}

ZeltoCallingPage::ZeltoCallingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_calling_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The boundary receives a function and not a finished workspace, so none exists until it calls
    // that function. This matters because constructing a workspace already opens its state, which
    // loads and starts the refresh timer. The empty hooks select the defaults.
    layout->addWidget(new WorkspaceModuleBoundary(
        QStringLiteral("workspace.zeltoCalling"), [](QWidget* boundaryParent) { return new CallingWorkspace({}, boundaryParent); },
        this));
}
