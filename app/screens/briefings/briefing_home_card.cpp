/*
 * Shows the next briefing on the home page, as a compact panel or as a highlight card, and keeps
 * it current. The state object reads one slot, from the slot list or from the native event, and
 * emits changed(); refresh() then rewrites the widgets from that state. Nothing is read until the
 * experience service knows the mode. After that, loads come from the first showing, a return to
 * the foreground and, in native mode, a repeating timer that runs only while the card is shown in
 * the foreground.
 */
#include "screens/briefings/briefing_home_card.h"

#include "components/home/home_cards.h"
#include "kivo/pages/page_kit.h"
#include "networks/briefings/briefing_slot_api.h"
#include "networks/briefings/native_briefing_api.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "screens/briefings/briefing_slots_parts.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/glass/liquid_surface.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "shell/app_lifecycle.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>

namespace {

QString homeCardCopy(const QString& english) { return DesignContext::instance().copy(english); }

// The card's own words for its title and its in-person chip: the schedule and the slot tile give the same
// English other Arabic texts through the copy table.
QString homeCardText(const QString& english, const QString& arabic) {
    return DesignContext::instance().isArabic() ? arabic : english;
}

QString homeCardTitle() { return homeCardText(QStringLiteral("Weekly Briefings"), QStringLiteral("الإحاطات الأسبوعية")); }

// Day and month names follow the app's language through a fixed region, not the device's locale.
QLocale homeCardLocale() {
    return DesignContext::instance().isArabic() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The header's small tile: the briefing module image, an event icon on a tint where it does not load.
QWidget* briefing_home_tile(QWidget* parent) {
    auto* fallback = new BriefingTintChip(BriefingTintChip::Kind::tile, QStringLiteral("event"), QString(),
                                          QColor::fromRgba(briefing_slots_colours::kAccent));
    fallback->setIconInTone(true);
    fallback->setTileSize(34);
    fallback->setAttribute(Qt::WA_TransparentForMouseEvents);
    fallback->setFocusPolicy(Qt::NoFocus);
    QWidget* image = moduleImage(QStringLiteral("briefing"), fallback, parent);
    image->setFixedSize(34, 34);
    image->setObjectName(QStringLiteral("briefing_home_image"));
    return image;
}

// The time the card shows: Dubai time for a native briefing, the device's for a slot.
QDateTime shownTime(const BriefingSlotModel& slot, const QDateTime& now) {
    // A slot that load() builds from a native event meets both conditions. A start at 08:00 UTC
    // then reads 12:00 on every device, while other slots follow the device's zone.
    if (slot.slotType == QLatin1String("native") && slot.startsAt) {
        return native_briefing::briefingDubaiTime(*slot.startsAt);
    }
    return slot.startDateTime(now).toLocalTime();
}

}  // namespace

namespace briefing_home_card {

// Native wins over Zoom for the icon and the text, and `liveNow` matters only in that branch. The
// colour is chosen separately, by hasZoom() alone.
ChipLook modeChip(const BriefingSlotModel& slot, bool native, bool liveNow) {
    ChipLook look;
    if (native) {
        look.icon = QStringLiteral("sensors");
        look.text = liveNow ? homeCardCopy(QStringLiteral("Live now")) : homeCardCopy(QStringLiteral("Private stream"));
    } else if (slot.hasZoom()) {
        look.icon = QStringLiteral("video_camera_front");
        look.text = homeCardCopy(QStringLiteral("Zoom ready"));
    } else {
        look.icon = QStringLiteral("location_on");
        look.text = homeCardText(QStringLiteral("In-person"), QStringLiteral("حضور شخصي"));
    }
    look.colour = QColor::fromRgba(slot.hasZoom() ? briefing_slots_colours::kZoom : briefing_slots_colours::kAccent);
    return look;
}

ChipLook countdownChip(const QString& text, bool urgent) {
    return urgent ? ChipLook{text, QStringLiteral("notifications_active"), QColor::fromRgba(0xFFFF5200)}
                  : ChipLook{text, QStringLiteral("schedule"), QColor::fromRgba(briefing_slots_colours::kUpcoming)};
}

// Both conditions must hold. At width 320 a scale of 1.5 gives 12 * 1.5 = 18, above 16, so the
// countdown goes below; a scale of 1.3 gives 15.6 and it stays beside the host. From width 340 up
// it stays beside at any scale.
bool countdownBelow(int panelWidth, double textScale) {
    return panelWidth < 340 && 12.0 * textScale > 16.0;
}

}  // namespace briefing_home_card

// Each empty function gets its real source here, so load() can call all three without checking
// them.
BriefingHomeCardState::BriefingHomeCardState(ListAll listAll, ApiFactory api, MayRead mayRead, QObject* parent)
    : QObject(parent), m_listAll(std::move(listAll)), m_api(std::move(api)), m_mayRead(std::move(mayRead)) {
    if (!m_listAll) {
        m_listAll = &briefing_slot_api::listAll;
    }
    if (!m_api) {
        m_api = [] { return std::make_unique<NativeBriefingApi>(); };
    }
    if (!m_mayRead) {
        // Asked anew on every native load, so a changed session or permission takes effect at the
        // next one.
        m_mayRead = [] {
            const auto& store = main::appStore();
            return store.isLoggedIn() && store.canAccessTeamFeature(u"home");
        };
    }
}

// Runs one load at a time: a call during a running load returns at once and is not queued. The
// result is gathered in locals and written to the members only at the end, so the card keeps its
// present content during the wait.
QCoro::Task<void> BriefingHomeCardState::load(BriefingExperienceMode mode) {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    m_failed = false;
    QPointer<BriefingHomeCardState> self(this);
    // The locals start from the present values because a native load without read permission
    // changes neither. It still ends as a successful load, which takes the card out of its loading
    // form.
    std::optional<BriefingSlotModel> shown = m_slot;
    bool live = m_liveNow;
    bool failed = false;
    try {
        if (mode != BriefingExperienceMode::native) {
            // The local copy lives in the coroutine's frame, so the function being awaited
            // survives even if this object is destroyed meanwhile.
            auto listAll = m_listAll;
            const auto slots = co_await listAll();
            const auto next = briefing_slots::upcomingOpen(slots, appClock().now());
            shown = next.empty() ? std::nullopt : std::optional<BriefingSlotModel>(next.front());
        } else if (m_mayRead()) {
            auto api = m_api();
            std::optional<BriefingEvent> event;
            std::exception_ptr failure;
            try {
                event = co_await api->current();
            } catch (...) {
                // The failure is held back so that close() runs on both paths. It is then thrown
                // again for the outer handler, which turns it into the failed state.
                failure = std::current_exception();
            }
            api->close();
            if (failure) {
                std::rethrow_exception(failure);
            }
            // Cleared before the event is looked at: no event, an event without a start time, or
            // one that is neither live nor waiting all leave the card without a briefing.
            shown.reset();
            live = event && event->live;
            if (event && event->startsAt && (event->live || event->waitingAt(appClock().now()))) {
                // The event is recast as a slot so that refresh() has one type to draw. Date and
                // start time are written in Dubai time, so a start at 21:30 UTC becomes 01:30 on
                // the following day.
                BriefingSlotModel made;
                made.id = event->id;
                made.startsAt = event->startsAt;
                made.endsAt = event->endsAt;
                const auto dubai = native_briefing::briefingDubaiTime(*event->startsAt);
                made.date = dubai.toString(QStringLiteral("yyyy-MM-dd"));
                made.startTime = dubai.toString(QStringLiteral("HH:mm"));
                made.title = event->title;
                made.slotType = QStringLiteral("native");
                made.status = QStringLiteral("booked");
                shown = made;
            }
        }
    } catch (...) {
        failed = true;
    }
    // The card may have been destroyed during a wait. Between the wait and this check only locals
    // are used; members may be touched only after it.
    if (!self) {
        co_return;
    }
    if (failed) {
        // A failure also drops the briefing shown before, so the card says that briefings are
        // unavailable and does not keep an outdated one.
        m_slot.reset();
        m_failed = true;
        m_liveNow = false;
    } else {
        m_slot = shown;
        m_liveNow = live;
    }
    m_busy = false;
    // Must be cleared before the signal: refresh() runs on changed() and starts a load whenever
    // the visible card is still loading. Nothing here sets it again, so later loads replace the
    // content without going back to the placeholder bars.
    m_loading = false;
    Q_EMIT changed();
}

// Arms the timer for the next native read, or only stops it. Every call cancels the previous timer
// first, so at most one is pending and calling again merely restarts the wait.
void BriefingHomeCardState::poll(BriefingExperienceMode mode, bool active, bool foreground) {
    m_timer.cancel();
    if (!active || !foreground || mode != BriefingExperienceMode::native) {
        return;
    }
    QPointer<BriefingHomeCardState> self(this);
    m_timer = appClock().singleShot(kPoll, [self, mode] {
        if (self) {
            // The next tick is armed before the load starts, so a slow or failed read does not end
            // the polling. If a load is still running at the next tick, load() ignores the extra
            // call. Passing true twice holds because hideEvent() and lifecycleChanged() cancel the
            // timer when either stops being so.
            self->poll(mode, true, true);
            QCoro::connect(self->load(mode), self.data(), [] {});
        }
    });
}

BriefingSlotsHomeWidget::BriefingSlotsHomeWidget(bool highlight, QWidget* parent)
    : BriefingSlotsHomeWidget(highlight, new BriefingHomeCardState(), parent) {}

BriefingSlotsHomeWidget::BriefingSlotsHomeWidget(bool highlight, BriefingHomeCardState* state, QWidget* parent)
    : QWidget(parent), m_highlight(highlight), m_state(state) {
    // The card takes ownership of the state it is given. A load still running when the card goes
    // sees this through its guarded pointer and stops.
    m_state->setParent(this);
    setObjectName(QStringLiteral("briefing_home_card"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // While the experience is not known: a centred indicator in a box 172 (highlight) or 110 high.
    m_waiting = new QWidget(this);
    m_waiting->setObjectName(QStringLiteral("briefing_home_waiting"));
    m_waiting->setFixedHeight(m_highlight ? 172 : 110);
    auto* waitingColumn = new QVBoxLayout(m_waiting);
    waitingColumn->addWidget(new ZeltoActivityIndicator(std::nullopt, m_waiting), 0, Qt::AlignCenter);
    outer->addWidget(m_waiting);

    auto* panel = new SectionCard(QString(), {}, this);
    panel->setObjectName(QStringLiteral("briefing_home_compact"));
    // Clicks pass through the panel and its children to the card itself, whose mouseReleaseEvent()
    // opens the page.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panel = panel;
    // The header: the module image in a small tinted tile, the title and a chevron.
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* tile = briefing_home_tile(panel);
    header->addWidget(tile);
    header->addWidget(page_text::label(homeCardTitle(), page_text::Role::strong, panel), 1);
    header->addWidget(GlyphView::inRole(QStringLiteral("chevron_right"), page_text::Role::secondary, 20, panel)->turnedInRightToLeft());
    panel->body()->addLayout(header);

    // The loading form: bars shaped like the content (label, title, two chips, info panel), fading in.
    m_skeleton = new QWidget(panel);
    m_skeleton->setObjectName(QStringLiteral("briefing_home_skeleton"));
    auto* bars = new QVBoxLayout(m_skeleton);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(8);
    bars->addWidget(new BriefingPlaceholderBlock(12, 96, std::nullopt, m_skeleton));
    bars->addWidget(new BriefingPlaceholderBlock(18, std::nullopt, std::nullopt, m_skeleton));
    auto* chipBars = new QHBoxLayout();
    chipBars->setSpacing(8);
    chipBars->addWidget(new BriefingPlaceholderBlock(24, 150, std::nullopt, m_skeleton));
    chipBars->addWidget(new BriefingPlaceholderBlock(24, 100, std::nullopt, m_skeleton));
    chipBars->addStretch(1);
    bars->addLayout(chipBars);
    bars->addWidget(new BriefingPlaceholderBlock(44, std::nullopt, std::nullopt, m_skeleton));
    panel->addWidget(m_skeleton);

    // Takes the place of the content when there is no slot. After each refresh() exactly one of
    // bars, message and content is set visible inside the panel.
    m_message = page_text::label(QString(), page_text::Role::secondary, panel, true);
    m_message->setObjectName(QStringLiteral("briefing_home_message"));
    panel->addWidget(m_message);

    m_content = new QWidget(panel);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(8);
    m_label = page_text::label(QString(), page_text::Role::accent, m_content);
    content->addWidget(m_label);
    m_title = page_text::label(QString(), page_text::Role::strong, m_content);
    m_title->setObjectName(QStringLiteral("briefing_home_title"));
    content->addWidget(m_title);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    m_when = new BriefingTintChip(BriefingTintChip::Kind::tag, QStringLiteral("calendar_today"), QString(), {}, m_content);
    m_when->setObjectName(QStringLiteral("briefing_home_when"));
    m_mode = new BriefingTintChip(BriefingTintChip::Kind::tag, QString(), QString(), {}, m_content);
    m_mode->setObjectName(QStringLiteral("briefing_home_mode"));
    for (BriefingTintChip* chip : {m_when, m_mode}) {
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keeps the keyboard focus on the card as a whole, where keyPressEvent() handles it.
        chip->setFocusPolicy(Qt::NoFocus);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    content->addLayout(chips);
    // The info panel: the host's icon, the host in capitals and the countdown.
    auto* info = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::inset, m_content);
    info->setObjectName(QStringLiteral("briefing_home_info"));
    info->setRadius(14);
    m_info = info;
    // A plain QBoxLayout, because placeCountdown() turns its direction at run time.
    m_infoLayout = new QBoxLayout(QBoxLayout::LeftToRight, info);
    m_infoLayout->setContentsMargins(12, 10, 12, 10);
    m_infoLayout->setSpacing(10);
    auto* hostRow = new QHBoxLayout();
    hostRow->setSpacing(8);
    m_hostIcon = new QWidget(info);
    auto* hostIconBox = new QVBoxLayout(m_hostIcon);
    hostIconBox->setContentsMargins(0, 0, 0, 0);
    hostRow->addWidget(m_hostIcon);
    m_host = page_text::label(QString(), page_text::Role::label, info);
    m_host->setObjectName(QStringLiteral("briefing_home_host"));
    // The label's text width is ignored by the layout, so a long host name cannot widen the card.
    // refresh() shortens the text to the width the label really gets.
    m_host->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hostRow->addWidget(m_host, 1);
    m_infoLayout->addLayout(hostRow, 1);
    m_countdown = new BriefingTintChip(BriefingTintChip::Kind::tag, QString(), QString(), {}, info);
    m_countdown->setObjectName(QStringLiteral("briefing_home_countdown"));
    m_countdown->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_countdown->setFocusPolicy(Qt::NoFocus);
    m_infoLayout->addWidget(m_countdown, 0, Qt::AlignVCenter);
    content->addWidget(info);
    panel->addWidget(m_content);
    outer->addWidget(panel);
    // The highlight form still builds the compact panel and keeps it hidden, so refresh() can
    // write its labels in both forms without checking for them.
    if (m_highlight) {
        panel->hide();
        QPointer<BriefingSlotsHomeWidget> card(this);
        ZeltoHomeHighlightData data;
        data.key = QStringLiteral("briefing_home_highlight");
        data.onTap = [card] {
            if (card) {
                card->openScreen();
            }
        };
        m_highlightCard = new ZeltoHomeHighlightCard(std::move(data), this);
        outer->addWidget(m_highlightCard);
    }
    connect(m_state, &BriefingHomeCardState::changed, this, [this] { refresh(); });
    QPointer<BriefingSlotsHomeWidget> self(this);
    connect(&BriefingExperienceService::instance(), &BriefingExperienceService::changed, this, [self] {
        if (self) {
            self->refresh();
        }
    });
    // Back in the foreground while shown: read again at once, and the native timer runs again.
    m_foreground = AppLifecycle::instance().isForeground();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState lifecycle) {
        if (self) {
            self->lifecycleChanged(lifecycle);
        }
    });
    // Sets the first look only. The card is not visible inside its constructor, so this call
    // starts no load.
    refresh();
}

// Only `resumed` counts as the foreground; any other state stops the timer. While the mode is
// unknown just the flag is kept, and showEvent() or refresh() uses it later. The immediate read on
// return happens in both modes, the timer in native mode only.
void BriefingSlotsHomeWidget::lifecycleChanged(AppLifecycleState lifecycle) {
    m_foreground = lifecycle == AppLifecycleState::resumed;
    const auto mode = BriefingExperienceService::instance().mode();
    if (!mode) {
        return;
    }
    m_state->poll(*mode, isVisible(), m_foreground);
    if (m_foreground && isVisible()) {
        QCoro::connect(m_state->load(*mode), this, [] {});
    }
}

BriefingSlotsHomeWidget::~BriefingSlotsHomeWidget() {
    // Pairs with the single retain() in showEvent(); a card that was never shown releases nothing.
    if (m_retained) {
        BriefingExperienceService::instance().release();
    }
}

void BriefingSlotsHomeWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto& service = BriefingExperienceService::instance();
    // A card can be shown many times, but it retains the service once and keeps it until it is
    // destroyed, also while hidden.
    if (!m_retained) {
        m_retained = true;
        service.retain();
    }
    if (const auto mode = service.mode()) {
        // Shown again, the card keeps what it shows: only its first showing reads.
        if (m_state->loading()) {
            QCoro::connect(m_state->load(*mode), this, [] {});
        }
        // Restarts the timer that hideEvent() stopped. In legacy mode the call arms nothing.
        m_state->poll(*mode, true, m_foreground);
    }
}

void BriefingSlotsHomeWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden views run no timer.
    m_state->poll(BriefingExperienceMode::legacy, false, false);
}

void BriefingSlotsHomeWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    openScreen();
}

void BriefingSlotsHomeWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openScreen();
        // Returning without the base class keeps the key event accepted, so it does not travel on
        // to the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

// Mouse, keyboard and the highlight card's tap all end here. The page is built inside the
// callback, under the parent that the navigation hands over.
void BriefingSlotsHomeWidget::openScreen() {
    desktop_navigation::desktopPush(
        this, [](QWidget* parent) { return briefing_pages::guarded(false, std::nullopt, parent); }, QStringLiteral("Weekly briefings"));
}

// Rewrites the whole card from the state, the mode and the clock. It runs after loads, mode
// changes and resizes, so it has to give the same result when repeated.
void BriefingSlotsHomeWidget::refresh() {
    auto& service = BriefingExperienceService::instance();
    // The first answer of the experience starts the card's first load.
    if (service.mode() && m_state->loading() && isVisible()) {
        QCoro::connect(m_state->load(*service.mode()), this, [] {});
        m_state->poll(*service.mode(), true, m_foreground);
    }
    const bool arabic = DesignContext::instance().isArabic();
    const auto& slot = m_state->slot();
    // An unknown mode compares unequal to native, so `native` is false until the service has
    // answered.
    const bool native = service.mode() == BriefingExperienceMode::native;
    const bool known = service.mode().has_value();
    m_waiting->setVisible(!known);
    m_panel->setVisible(known && !m_highlight);
    if (m_highlightCard) {
        m_highlightCard->setVisible(known);
    }
    QString title;
    if (m_state->loading()) {
        // The card's own words: the copy table's "Loading" is spelled otherwise in Arabic.
        title = homeCardText(QStringLiteral("Loading"), QStringLiteral("جاري التحميل"));
    } else if (!slot) {
        title = m_state->failed() ? homeCardCopy(QStringLiteral("Briefings temporarily unavailable"))
                                  : homeCardCopy(QStringLiteral("No upcoming briefings scheduled yet."));
    } else {
        title = homeCardCopy(slot->title);
    }
    m_skeleton->setVisible(m_state->loading());
    m_message->setVisible(!m_state->loading() && !slot);
    m_content->setVisible(!m_state->loading() && slot.has_value());
    page_text::setText(m_message, title);
    // Named by what it announces; the briefing itself is its description.
    QString name = homeCardTitle() + QStringLiteral(", ") + title;
    QString description;
    QString hostText;
    QString label;
    if (slot) {
        // One reading of the clock serves both the time and the countdown, so the two cannot
        // disagree.
        const auto now = appClock().now();
        label = m_state->liveNow() ? homeCardCopy(QStringLiteral("Live now")) : homeCardCopy(QStringLiteral("Next briefing"));
        page_text::setText(m_label, label);
        // The text is cut to the present width, with a floor of 40 for the time before the layout
        // has given the content its real size. resizeEvent() cuts it again later. The full title
        // goes into the accessible name, as the visible one may end in an ellipsis.
        m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, std::max(40, m_content->width())));
        m_title->setAccessibleName(title);
        // With AP in the format the hours run on a twelve-hour clock: 14:30 reads 02:30 PM.
        const auto when = homeCardLocale().toString(shownTime(*slot, now), QStringLiteral("ddd, d MMM | hh:mm AP"));
        m_when->setText(when);
        hostText = slot->developerName().value_or(homeCardCopy(QStringLiteral("ZELTO Team"))).toUpper();
        page_text::setText(m_host, m_host->fontMetrics().elidedText(hostText, Qt::ElideRight, std::max(40, m_host->width())));
        m_host->setAccessibleName(hostText);
        // A building for a distinct developer, else a badge.
        const QString hostIcon = slot->hasDistinctDeveloper() ? QStringLiteral("business") : QStringLiteral("badge");
        // The icon's name is kept as a property, so the glyph is rebuilt only when it changes and
        // not on each poll or resize.
        if (m_hostIcon->property("icon").toString() != hostIcon) {
            m_hostIcon->setProperty("icon", hostIcon);
            auto* box = static_cast<QVBoxLayout*>(m_hostIcon->layout());
            // takeAt() hands over the layout item, and the item does not own its widget, so both
            // are deleted.
            while (QLayoutItem* item = box->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            box->addWidget(GlyphView::inRole(hostIcon, page_text::Role::accent, 18, m_hostIcon));
        }
        const auto look = briefing_home_card::modeChip(*slot, native, m_state->liveNow());
        m_mode->setText(look.text);
        m_mode->setIcon(look.icon);
        m_mode->setTone(look.colour);
        const auto chip = briefing_display::countdown(slot->startDateTime(now), now, arabic);
        const auto countdown = briefing_home_card::countdownChip(chip.text, chip.urgent);
        m_countdown->setText(countdown.text);
        m_countdown->setIcon(countdown.icon);
        m_countdown->setTone(countdown.colour);
        // Depends on the panel's width and the text scale, so it is checked again on every refresh
        // that has a slot.
        placeCountdown();
        name = homeCardTitle() + QStringLiteral(", ") + label;
        description = title + QStringLiteral(", ") + when + QStringLiteral(", ") + look.text + QStringLiteral(", ") + chip.text;
    }
    setAccessibleName(name);
    setAccessibleDescription(description);
    if (m_highlightCard) {
        // Starts from the data the card already holds, which keeps the key and the tap handler set
        // in the constructor.
        ZeltoHomeHighlightData data = m_highlightCard->data();
        data.title = homeCardTitle();
        data.icon = QStringLiteral("event");
        data.assetPath = QStringLiteral("assets/modules/briefing.png");
        data.value = title;
        // These four still hold the last briefing's texts in the copied data. Without clearing
        // them, they would stay on the card after the slot is gone.
        data.subtitle.clear();
        data.metric.clear();
        data.caption.clear();
        data.footer.clear();
        if (slot) {
            const auto at = shownTime(*slot, appClock().now());
            data.value = homeCardLocale().toString(at, QStringLiteral("ddd, d MMM"));
            data.subtitle = label;
            data.metric = homeCardLocale().toString(at, QStringLiteral("hh:mm AP"));
            data.caption = m_state->liveNow() ? homeCardCopy(QStringLiteral("Live now")) : hostText;
            data.footer = homeCardCopy(slot->title);
        }
        m_highlightCard->setData(std::move(data));
    }
}

void BriefingSlotsHomeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a slot has shortened texts and a countdown to fit to the new width.
    if (m_state->slot()) {
        refresh();
    }
}

void BriefingSlotsHomeWidget::placeCountdown() {
    const bool below = briefing_home_card::countdownBelow(m_info->width(), DesignContext::instance().textScale());
    const auto direction = below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // The layout is touched only on a real change, so resizing on one side of the limit does not
    // set off further layout work.
    if (m_infoLayout->direction() != direction) {
        m_infoLayout->setDirection(direction);
        // The alignment has to turn with the direction: stacked, the countdown sits at the leading
        // edge under the host; side by side, it is centred on the row's height.
        m_infoLayout->setAlignment(m_countdown, below ? Qt::AlignLeading : Qt::AlignVCenter);
    }
}
