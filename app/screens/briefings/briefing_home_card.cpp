#include "screens/briefings/briefing_home_card.h"

#include "components/home/home_cards.h"
#include "kivo/pages/page_kit.h"
#include "networks/briefings/briefing_slot_api.h"
#include "networks/briefings/native_briefing_api.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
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

QLocale homeCardLocale() {
    return DesignContext::instance().isArabic() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The time the card shows: Dubai time for a native briefing, the device's for a slot.
QDateTime shownTime(const BriefingSlotModel& slot, const QDateTime& now) {
    if (slot.slotType == QLatin1String("native") && slot.startsAt) {
        return native_briefing::briefingDubaiTime(*slot.startsAt);
    }
    return slot.startDateTime(now).toLocalTime();
}

}  // namespace

BriefingHomeCardState::BriefingHomeCardState(ListAll listAll, ApiFactory api, MayRead mayRead, QObject* parent)
    : QObject(parent), m_listAll(std::move(listAll)), m_api(std::move(api)), m_mayRead(std::move(mayRead)) {
    if (!m_listAll) {
        m_listAll = &briefing_slot_api::listAll;
    }
    if (!m_api) {
        m_api = [] { return std::make_unique<NativeBriefingApi>(); };
    }
    if (!m_mayRead) {
        m_mayRead = [] {
            const auto& store = main::appStore();
            return store.isLoggedIn() && store.canAccessTeamFeature(u"home");
        };
    }
}

QCoro::Task<void> BriefingHomeCardState::load(BriefingExperienceMode mode) {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    m_failed = false;
    QPointer<BriefingHomeCardState> self(this);
    std::optional<BriefingSlotModel> shown = m_slot;
    bool live = m_liveNow;
    bool failed = false;
    try {
        if (mode != BriefingExperienceMode::native) {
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
                failure = std::current_exception();
            }
            api->close();
            if (failure) {
                std::rethrow_exception(failure);
            }
            shown.reset();
            live = event && event->live;
            if (event && event->startsAt && (event->live || event->waitingAt(appClock().now()))) {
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
    if (!self) {
        co_return;
    }
    if (failed) {
        m_slot.reset();
        m_failed = true;
        m_liveNow = false;
    } else {
        m_slot = shown;
        m_liveNow = live;
    }
    m_busy = false;
    m_loading = false;
    Q_EMIT changed();
}

void BriefingHomeCardState::poll(BriefingExperienceMode mode, bool active, bool foreground) {
    m_timer.cancel();
    if (!active || !foreground || mode != BriefingExperienceMode::native) {
        return;
    }
    QPointer<BriefingHomeCardState> self(this);
    m_timer = appClock().singleShot(kPoll, [self, mode] {
        if (self) {
            self->poll(mode, true, true);
            QCoro::connect(self->load(mode), self.data(), [] {});
        }
    });
}

BriefingHomeCard::BriefingHomeCard(bool highlight, QWidget* parent)
    : QWidget(parent), m_highlight(highlight), m_state(new BriefingHomeCardState({}, {}, {}, this)) {
    setObjectName(QStringLiteral("briefing_home_card"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new SectionCard(homeCardTitle(), {}, this);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = page_text::label(QString(), page_text::Role::accent, panel);
    m_title = page_text::label(QString(), page_text::Role::strong, panel);
    m_when = page_text::label(QString(), page_text::Role::body, panel);
    m_host = page_text::label(QString(), page_text::Role::secondary, panel);
    auto* chips = new QHBoxLayout();
    m_mode = new StatusPill(QString(), PillTone::info, {}, panel);
    m_countdown = new StatusPill(QString(), PillTone::success, {}, panel);
    chips->addWidget(m_mode);
    chips->addWidget(m_countdown);
    chips->addStretch(1);
    for (QWidget* line : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_when)}) {
        panel->addWidget(line);
    }
    panel->body()->addLayout(chips);
    panel->addWidget(m_host);
    outer->addWidget(panel);
    if (m_highlight) {
        panel->hide();
        QPointer<BriefingHomeCard> card(this);
        ZeltoHomeHighlightData data;
        data.key = QStringLiteral("briefing_home_highlight");
        data.onTap = [card] {
            if (card) {
                card->open();
            }
        };
        m_highlightCard = new ZeltoHomeHighlightCard(std::move(data), this);
        outer->addWidget(m_highlightCard);
    }
    connect(m_state, &BriefingHomeCardState::changed, this, [this] { refresh(); });
    QPointer<BriefingHomeCard> self(this);
    connect(&BriefingExperienceService::instance(), &BriefingExperienceService::changed, this, [self] {
        if (self) {
            self->refresh();
        }
    });
    refresh();
}

BriefingHomeCard::~BriefingHomeCard() {
    if (m_retained) {
        BriefingExperienceService::instance().release();
    }
}

void BriefingHomeCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto& service = BriefingExperienceService::instance();
    if (!m_retained) {
        m_retained = true;
        service.retain();
    }
    if (const auto mode = service.mode()) {
        QCoro::connect(m_state->load(*mode), this, [] {});
        m_state->poll(*mode, true, true);
    }
}

void BriefingHomeCard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden views run no timer.
    m_state->poll(BriefingExperienceMode::legacy, false, false);
}

void BriefingHomeCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    open();
}

void BriefingHomeCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BriefingHomeCard::open() {
    desktop_navigation::desktopPush(
        this, [](QWidget* parent) { return briefing_pages::guarded(false, std::nullopt, parent); }, QStringLiteral("Weekly briefings"));
}

void BriefingHomeCard::refresh() {
    auto& service = BriefingExperienceService::instance();
    // The first answer of the experience starts the card's first load.
    if (service.mode() && m_state->loading() && isVisible()) {
        QCoro::connect(m_state->load(*service.mode()), this, [] {});
        m_state->poll(*service.mode(), true, true);
    }
    const bool arabic = DesignContext::instance().isArabic();
    const auto& slot = m_state->slot();
    const bool native = service.mode() == BriefingExperienceMode::native;
    QString title;
    if (m_state->loading()) {
        title = homeCardCopy(QStringLiteral("Loading"));
    } else if (!slot) {
        title = m_state->failed() ? homeCardCopy(QStringLiteral("Briefings temporarily unavailable"))
                                  : homeCardCopy(QStringLiteral("No upcoming briefings scheduled yet."));
    } else {
        title = homeCardCopy(slot->title);
    }
    page_text::setText(m_title, title);
    m_label->setVisible(slot.has_value());
    m_when->setVisible(slot.has_value());
    m_host->setVisible(slot.has_value());
    m_mode->setVisible(slot.has_value());
    m_countdown->setVisible(slot.has_value());
    // Named by what it announces; the briefing itself is its description.
    QString name = homeCardTitle() + QStringLiteral(", ") + title;
    QString description;
    if (slot) {
        const auto now = appClock().now();
        page_text::setText(m_label, m_state->liveNow() ? homeCardCopy(QStringLiteral("Live now")) : homeCardCopy(QStringLiteral("Next briefing")));
        const auto when = homeCardLocale().toString(shownTime(*slot, now), QStringLiteral("ddd, d MMM | hh:mm AP"));
        page_text::setText(m_when, when);
        page_text::setText(m_host, slot->developerName().value_or(homeCardCopy(QStringLiteral("ZELTO Team"))).toUpper());
        if (native) {
            m_mode->setText(m_state->liveNow() ? homeCardCopy(QStringLiteral("Live now")) : homeCardCopy(QStringLiteral("Private stream")));
        } else {
            m_mode->setText(slot->hasZoom() ? homeCardCopy(QStringLiteral("Zoom ready")) : homeCardText(QStringLiteral("In-person"), QStringLiteral("حضور شخصي")));
        }
        m_mode->setTone(slot->hasZoom() || native ? PillTone::info : PillTone::warning);
        const auto chip = briefing_display::countdown(slot->startDateTime(now), now, arabic);
        m_countdown->setText(chip.text);
        m_countdown->setTone(chip.urgent ? PillTone::warning : PillTone::success);
        name = homeCardTitle() + QStringLiteral(", ") + m_label->text();
        description = title + QStringLiteral(", ") + when + QStringLiteral(", ") + chip.text;
    }
    setAccessibleName(name);
    setAccessibleDescription(description);
    if (m_highlightCard) {
        ZeltoHomeHighlightData data = m_highlightCard->data();
        data.title = homeCardTitle();
        data.icon = QStringLiteral("calendar_month");
        data.assetPath = QStringLiteral("assets/modules/briefing.png");
        data.value = title;
        data.subtitle.clear();
        data.metric.clear();
        data.caption.clear();
        data.footer.clear();
        if (slot) {
            const auto at = shownTime(*slot, appClock().now());
            data.value = homeCardLocale().toString(at, QStringLiteral("ddd, d MMM"));
            data.subtitle = m_label->text();
            data.metric = homeCardLocale().toString(at, QStringLiteral("hh:mm AP"));
            data.caption = m_state->liveNow() ? homeCardCopy(QStringLiteral("Live now")) : m_host->text();
            data.footer = homeCardCopy(slot->title);
        }
        m_highlightCard->setData(std::move(data));
    }
}
