#include "screens/briefings/briefing_slot_pages.h"

#include "kivo/pages/page_kit.h"
#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/briefings/briefing_slots_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <QUrl>

namespace {

std::function<void(QWidget*, const BriefingSlotModel&)>& slotDetailOpener() {
    static std::function<void(QWidget*, const BriefingSlotModel&)> opener;
    return opener;
}

constexpr char kSlotsGuideKey[] = "weekly_briefings";
// From this width the schedule shows its focus card beside the overview.
constexpr int kWideSchedule = 1100;

QString slotCopy(const QString& english) { return DesignContext::instance().copy(english); }

QLocale slotLocale() {
    return DesignContext::instance().isArabic() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString slotTimeText(const BriefingSlotModel& slot, const QDateTime& now, const QString& pattern) {
    return slotLocale().toString(slot.startDateTime(now).toLocalTime(), pattern);
}

PillTone detailPillTone(const QString& status) {
    switch (BriefingSlotDetailState::pillColour(status)) {
        case BriefingSlotDetailState::PillColour::green:
            return PillTone::success;
        case BriefingSlotDetailState::PillColour::orange:
            return PillTone::warning;
        case BriefingSlotDetailState::PillColour::red:
            return PillTone::danger;
        case BriefingSlotDetailState::PillColour::closedMuted:
        case BriefingSlotDetailState::PillColour::otherMuted:
            break;
    }
    return PillTone::neutral;
}

VirtualCard slotCard(const BriefingSlotModel& slot, const QDateTime& now) {
    VirtualCard card;
    card.key = slot.id;
    card.title = slotCopy(slot.title);
    const auto badge = briefing_display::badgeLabel(slot, now);
    const PillTone tone = detailPillTone(slot.status);
    card.pills.push_back(VirtualCardPill{slotCopy(badge), {}, status_pill::toneColor(tone)});
    card.pills.push_back(VirtualCardPill{slot.hasZoom() ? slotCopy(QStringLiteral("Zoom ready")) : slotCopy(QStringLiteral("In-person")),
                                         {}, status_pill::toneColor(slot.hasZoom() ? PillTone::info : PillTone::warning)});
    card.lines.push_back(VirtualCardLine{slotTimeText(slot, now, QStringLiteral("ddd, d MMM yyyy")) + QStringLiteral(" · ") +
                                             slotTimeText(slot, now, QStringLiteral("hh:mm AP")) + QStringLiteral(" - ") + slot.endTime,
                                         QStringLiteral("event"), 1, false});
    const auto duration = briefing_display::slotDuration(slot, now);
    card.lines.push_back(VirtualCardLine{
        ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("{hours}h {minutes}m")),
                                   {{QStringLiteral("hours"), QString::number(duration.hours)},
                                    {QStringLiteral("minutes"), QString::number(duration.minutes)}}),
        QStringLiteral("schedule"), 1, false});
    card.lines.push_back(VirtualCardLine{slotCopy(QStringLiteral("Lead host")) + QStringLiteral(": ") +
                                             slot.primaryHostOrDeveloper().value_or(slotCopy(QStringLiteral("ZELTO Team"))),
                                         QStringLiteral("person"), 1, false});
    if (slot.hasDistinctDeveloper()) {
        card.lines.push_back(VirtualCardLine{slotCopy(QStringLiteral("Developer")) + QStringLiteral(": ") + *slot.developerName(),
                                             QStringLiteral("apartment"), 1, false});
    }
    if (slot.bookedForMemberName && !slot.bookedForMemberName->trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{slotCopy(QStringLiteral("Booked for")) + QStringLiteral(": ") +
                                                 slot.bookedForMemberName->trimmed(),
                                             QStringLiteral("badge"), 1, false});
    }
    if (slot.location && !slot.location->trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{slotCopy(QStringLiteral("Location")) + QStringLiteral(": ") + slot.location->trimmed(),
                                             QStringLiteral("location_on"), 1, false});
    }
    card.footer = ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("Timezone: {value1}")), {{QStringLiteral("value1"), slot.timezone}});
    card.accessibleName = card.title + QStringLiteral(", ") + card.lines.front().text;
    card.accessibleDescription = slotCopy(badge);
    return card;
}

}  // namespace

BriefingSlotsScreen::BriefingSlotsScreen(BriefingSlotsState* state, QWidget* parent)
    : QWidget(parent), m_state(state ? state : new BriefingSlotsState({}, {}, this)) {
    if (state && !state->parent()) {
        state->setParent(this);
    }
    setObjectName(QStringLiteral("briefing_slots"));
    setAccessibleName(slotCopy(QStringLiteral("Weekly Briefings")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* refreshButton = page_buttons::secondary(slotCopy(QStringLiteral("Refresh")), QStringLiteral("briefing_slots_refresh"), this, 38);
    refreshButton->setSyncAction([this] { QCoro::connect(m_state->load(), this, [] {}); });
    auto* help = new ZeltoGuideButton(QString::fromLatin1(kSlotsGuideKey), 38, 18, this);
    help->setObjectName(QStringLiteral("briefing_slots_help"));
    column->addWidget(new PageHeader(slotCopy(QStringLiteral("Weekly Briefings")),
                                     slotCopy(QStringLiteral("Weekly briefings schedule")), {help, refreshButton}, this));

    m_faces = new QStackedWidget(this);
    m_loading = new LoadingState(LoadingState::Style::skeleton, {}, 5, m_faces);
    m_error = new ErrorState(QString(), [this] { QCoro::connect(m_state->load(), this, [] {}); }, m_faces);
    m_content = new QWidget(m_faces);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    auto* overview = SectionCard::panel(m_content, 6);
    overview->setObjectName(QStringLiteral("briefing_slots_overview"));
    m_counts = page_text::label(QString(), page_text::Role::strong, overview);
    m_next = page_text::label(QString(), page_text::Role::body, overview, true);
    m_updated = page_text::label(QString(), page_text::Role::small, overview);
    overview->addWidget(m_counts);
    overview->addWidget(m_next);
    overview->addWidget(m_updated);
    // Wide windows put a focus card on the next briefing beside the overview.
    auto* overviewRow = new QHBoxLayout();
    overviewRow->setSpacing(14);
    overviewRow->addWidget(overview, 1);
    auto* focus = SectionCard::panel(m_content, 8);
    focus->setObjectName(QStringLiteral("briefing_slots_focus"));
    focus->setFixedWidth(332);
    focus->addWidget(page_text::label(slotCopy(QStringLiteral("Next on deck")), page_text::Role::heading, focus));
    m_focusBody = new QWidget(focus);
    auto* focusColumn = new QVBoxLayout(m_focusBody);
    focusColumn->setContentsMargins(0, 0, 0, 0);
    focusColumn->setSpacing(8);
    focus->addWidget(m_focusBody);
    m_focus = focus;
    m_focus->setVisible(false);
    overviewRow->addWidget(m_focus, 0, Qt::AlignTop);
    content->addLayout(overviewRow);
    auto* tabs = new QHBoxLayout();
    m_upcomingTab = new SelectChip(QString(), true, m_content);
    m_upcomingTab->setObjectName(QStringLiteral("briefing_slots_upcoming"));
    m_pastTab = new SelectChip(QString(), false, m_content);
    m_pastTab->setObjectName(QStringLiteral("briefing_slots_past"));
    connect(m_upcomingTab, &TapControl::tapped, this, [this] { m_state->selectPast(false); });
    connect(m_pastTab, &TapControl::tapped, this, [this] { m_state->selectPast(true); });
    tabs->addWidget(m_upcomingTab, 1);
    tabs->addWidget(m_pastTab, 1);
    content->addLayout(tabs);
    m_list = new VirtualList(m_content);
    m_list->setObjectName(QStringLiteral("briefing_slots_list"));
    m_list->setAccessibleName(slotCopy(QStringLiteral("Weekly Briefings")));
    m_list->setColumns(&BriefingSlotsState::columnsFor);
    m_list->cardDelegate()->setColumnGap(14);
    content->addWidget(m_list, 1);
    for (QWidget* face : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error), m_content}) {
        m_faces->addWidget(face);
    }
    column->addWidget(m_faces, 1);

    QPointer<BriefingSlotsScreen> self(this);
    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (!self) {
            return;
        }
        for (const auto& slot : self->m_state->selected()) {
            if (slot.id == key) {
                if (slotDetailOpener()) {
                    slotDetailOpener()(self, slot);
                } else {
                    desktop_navigation::desktopPush(
                        self, [slot](QWidget* parent) { return new BriefingSlotDetailPage(slot, parent); },
                        QStringLiteral("/briefing-slot"));
                }
                return;
            }
        }
    });
    connect(m_state, &BriefingSlotsState::changed, this, [this] { refresh(); });
    refresh();
}

void BriefingSlotsScreen::setDetailOpener(std::function<void(QWidget*, const BriefingSlotModel&)> opener) {
    slotDetailOpener() = std::move(opener);
}

void BriefingSlotsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        QCoro::connect(m_state->load(), this, [] {});
        // The schedule's guide on the first visit, once the slots are on screen.
        QPointer<BriefingSlotsScreen> self(this);
        ZeltoGuideLauncher::maybeShowFirstTime(this, QString::fromLatin1(kSlotsGuideKey),
                                               [self] { return self && self->isVisible() && !self->m_state->loading(); });
    }
}

void BriefingSlotsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_focus->setVisible(width() >= kWideSchedule);
}

void BriefingSlotsScreen::fillFocus(const QDateTime& now) {
    auto* column = static_cast<QVBoxLayout*>(m_focusBody->layout());
    for (auto* child : m_focusBody->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    const auto& upcoming = m_state->upcoming();
    if (upcoming.empty()) {
        column->addWidget(page_text::label(
            slotCopy(QStringLiteral("No upcoming briefing is scheduled yet. New sessions will surface here as soon as they are published.")),
            page_text::Role::secondary, m_focusBody, true));
        return;
    }
    const auto& next = upcoming.front();
    column->addWidget(page_text::label(slotCopy(next.title), page_text::Role::strong, m_focusBody, true));
    auto* tags = new QWidget(m_focusBody);
    auto* tagRow = new QHBoxLayout(tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(8);
    tagRow->addWidget(new StatusPill(slotTimeText(next, now, QStringLiteral("ddd, d MMM | hh:mm AP")), PillTone::neutral,
                                     QStringLiteral("calendar_today"), tags));
    tagRow->addWidget(new StatusPill(next.hasZoom() ? QStringLiteral("Zoom ready") : QStringLiteral("In-person"),
                                     next.hasZoom() ? PillTone::info : PillTone::warning,
                                     next.hasZoom() ? QStringLiteral("video_camera_front") : QStringLiteral("push_pin"), tags));
    tagRow->addStretch(1);
    column->addWidget(tags);
    const auto line = [this, column](const QString& label, const QString& value) {
        column->addWidget(page_text::label(slotCopy(label) + QStringLiteral(": ") + value, page_text::Role::body, m_focusBody, true));
    };
    line(QStringLiteral("Developer"), next.developerName().value_or(slotCopy(QStringLiteral("ZELTO Team"))));
    const auto countdown = briefing_display::countdown(next.startDateTime(now), now, DesignContext::instance().isArabic());
    auto* starts = new StatusPill(countdown.text, countdown.urgent ? PillTone::danger : PillTone::success, QStringLiteral("schedule"), m_focusBody);
    starts->setObjectName(QStringLiteral("briefing_slots_focus_starts"));
    column->addWidget(page_text::label(slotCopy(QStringLiteral("Starts")), page_text::Role::secondary, m_focusBody));
    column->addWidget(starts, 0, Qt::AlignLeading);
    if (next.location && !next.location->trimmed().isEmpty()) {
        line(QStringLiteral("Location"), next.location->trimmed());
    }
}

void BriefingSlotsScreen::refresh() {
    const auto& s = *m_state;
    if (s.loading() && !s.lastUpdated()) {
        m_faces->setCurrentWidget(m_loading);
        return;
    }
    if (s.error()) {
        m_error->setMessage(*s.error());
        m_faces->setCurrentWidget(m_error);
        return;
    }
    m_faces->setCurrentWidget(m_content);
    const auto now = s.loadedAt();
    const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
    m_upcomingTab->setLabel(ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("Upcoming ({value1})")), {{QStringLiteral("value1"), count(s.upcoming().size())}}));
    m_pastTab->setLabel(ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("Past ({value1})")), {{QStringLiteral("value1"), count(s.past().size())}}));
    m_upcomingTab->setSelected(!s.showingPast());
    m_pastTab->setSelected(s.showingPast());
    page_text::setText(m_counts, ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("{value1} session{value2}")),
                                                            {{QStringLiteral("value1"), count(s.upcoming().size() + s.past().size())},
                                                             {QStringLiteral("value2"), DesignContext::instance().isArabic() ? QString() : QStringLiteral("s")}}));
    const bool hasNext = !s.upcoming().empty();
    m_next->setVisible(hasNext);
    if (hasNext) {
        const auto& next = s.upcoming().front();
        page_text::setText(m_next, ui_copy::formatZeltoUiCopy(
                                       slotCopy(QStringLiteral("Next briefing: {value1} | {value2}")),
                                       {{QStringLiteral("value1"), slotCopy(next.title)},
                                        {QStringLiteral("value2"), slotTimeText(next, now, QStringLiteral("ddd, d MMM • hh:mm AP"))}}));
    }
    if (s.lastUpdated()) {
        page_text::setText(m_updated, ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("Updated {value1}")),
                                                                 {{QStringLiteral("value1"), slotLocale().toString(s.lastUpdated()->toLocalTime(), QStringLiteral("hh:mm AP"))}}));
    }
    fillFocus(now);
    std::vector<VirtualCard> cards;
    const auto month = [](const BriefingSlotModel& slot, const QDateTime& at) {
        return slotLocale().toString(slot.startDateTime(at).toLocalTime(), QStringLiteral("MMMM yyyy"));
    };
    for (const auto& group : BriefingSlotsState::groupByMonth(s.selected(), now)) {
        bool first = true;
        for (const auto& slot : group) {
            auto card = slotCard(slot, now);
            if (first) {
                card.subtitle.push_back(VirtualCardLine{month(slot, now), QStringLiteral("calendar_month"), 1, false});
                first = false;
            }
            cards.push_back(std::move(card));
        }
    }
    m_list->setRows(std::move(cards));
}

BriefingSlotDetailPage::BriefingSlotDetailPage(BriefingSlotModel slot, QWidget* parent)
    : BriefingSlotDetailPage(new BriefingSlotDetailState(slot.id, slot), parent) {}

BriefingSlotDetailPage::BriefingSlotDetailPage(BriefingSlotDetailState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_faces(new QStackedWidget(this)) {
    if (!m_state->parent()) {
        m_state->setParent(this);
    }
    setObjectName(QStringLiteral("briefing_slot_detail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_faces);
    m_loading = new LoadingState(LoadingState::Style::line, {}, 3, m_faces);
    QPointer<BriefingSlotDetailPage> self(this);
    m_error = new ErrorState(QString(),
                             [self] {
                                 if (self) {
                                     QCoro::connect(self->m_state->refresh(), self.data(), [] {});
                                 }
                             },
                             m_faces);
    m_error->setObjectName(QStringLiteral("briefing_slot_error"));
    m_errorPanel = new SectionCard(slotCopy(QStringLiteral("Failed to load briefing")), {}, m_faces);
    m_errorPanel->setObjectName(QStringLiteral("briefing_slot_error_panel"));
    m_error->setParent(m_errorPanel);
    static_cast<SectionCard*>(m_errorPanel)->addWidget(m_error);
    auto* noData = page_text::label(slotCopy(QStringLiteral("No data")), page_text::Role::secondary, m_faces);
    noData->setAlignment(Qt::AlignCenter);
    m_noData = noData;
    for (QWidget* face : {static_cast<QWidget*>(m_loading), m_errorPanel, m_noData}) {
        m_faces->addWidget(face);
    }
    connect(m_state, &BriefingSlotDetailState::changed, this, [this] { showState(); });
    showState();
}

void BriefingSlotDetailPage::showState() {
    const auto& s = *m_state;
    if (s.loading()) {
        m_faces->setCurrentWidget(m_loading);
        return;
    }
    if (s.error()) {
        m_error->setMessage(*s.error());
        m_faces->setCurrentWidget(m_errorPanel);
        return;
    }
    if (!s.slot()) {
        m_faces->setCurrentWidget(m_noData);
        return;
    }
    setAccessibleName(slotCopy(s.slot()->title));
    if (m_view) {
        m_faces->removeWidget(m_view);
        m_view->deleteLater();
    }
    m_view = buildSlotView(*s.slot());
    m_faces->addWidget(m_view);
    m_faces->setCurrentWidget(m_view);
}

QWidget* BriefingSlotDetailPage::buildSlotView(const BriefingSlotModel& slot) {
    auto* frame = new PageFrame(m_faces);
    auto* back = page_buttons::secondary(slotCopy(QStringLiteral("Back")), QStringLiteral("briefing_slot_back"), frame, 38);
    QPointer<BriefingSlotDetailPage> self(this);
    back->setSyncAction([self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    });
    const auto now = appClock().now();
    auto* refresh = page_buttons::secondary(slotCopy(QStringLiteral("Refresh")), QStringLiteral("briefing_slot_refresh"), frame, 38);
    refresh->setSyncAction([self] {
        if (self) {
            QCoro::connect(self->m_state->refresh(), self.data(), [] {});
        }
    });
    frame->setHeader(slotCopy(QStringLiteral("Briefing Details")), {}, {back, refresh});
    auto* main = new SectionCard({}, {}, frame);
    auto* head = new QWidget(main);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = new SectionCard({}, {}, head);
    badge->setObjectName(QStringLiteral("briefing_slot_date_badge"));
    auto* month = page_text::label(slotTimeText(slot, now, QStringLiteral("MMM")).toUpper(), page_text::Role::secondary, badge);
    auto* day = page_text::label(QString::number(slot.startDateTime(now).toLocalTime().date().day()), page_text::Role::strong, badge);
    month->setAlignment(Qt::AlignCenter);
    day->setAlignment(Qt::AlignCenter);
    badge->addWidget(month);
    badge->addWidget(day);
    headRow->addWidget(badge);
    headRow->addWidget(page_text::label(slotCopy(slot.title), page_text::Role::strong, head), 1);
    auto* pill = new StatusPill(briefing_display::badgeLabel(slot, now), detailPillTone(slot.status), {}, head);
    pill->setObjectName(QStringLiteral("briefing_slot_status"));
    headRow->addWidget(pill, 0, Qt::AlignTop);
    main->addWidget(head);
    auto* chips = new QWidget(main);
    chips->setObjectName(QStringLiteral("briefing_slot_chips"));
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    const auto duration = briefing_display::slotDuration(slot, now);
    chipRow->addWidget(new StatusPill(slotTimeText(slot, now, QStringLiteral("dddd, d MMMM yyyy")), PillTone::neutral, QStringLiteral("calendar_today"), chips));
    chipRow->addWidget(new StatusPill(slotTimeText(slot, now, QStringLiteral("hh:mm AP")) + QStringLiteral(" - ") + slot.endTime, PillTone::neutral,
                                      QStringLiteral("schedule"), chips));
    chipRow->addWidget(new StatusPill(ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("{hours}h {minutes}m")),
                                                                 {{QStringLiteral("hours"), QString::number(duration.hours)},
                                                                  {QStringLiteral("minutes"), QString::number(duration.minutes)}}),
                                      PillTone::neutral, QStringLiteral("hourglass_empty"), chips));
    chipRow->addWidget(new StatusPill(slot.hasZoom() ? QStringLiteral("Zoom ready") : QStringLiteral("In-person"),
                                      slot.hasZoom() ? PillTone::info : PillTone::warning,
                                      slot.hasZoom() ? QStringLiteral("video_camera_front") : QStringLiteral("push_pin"), chips));
    chipRow->addStretch(1);
    main->addWidget(chips);
    frame->addWidget(main);
    auto* people = new SectionCard(slotCopy(QStringLiteral("Booking")), {}, frame);
    people->addWidget(page_text::label(slotCopy(QStringLiteral("Lead host")) + QStringLiteral(": ") +
                                           slot.primaryHostOrDeveloper().value_or(slotCopy(QStringLiteral("ZELTO Team"))),
                                       page_text::Role::body, people));
    if (slot.hasDistinctDeveloper()) {
        people->addWidget(page_text::label(slotCopy(QStringLiteral("Developer")) + QStringLiteral(": ") + *slot.developerName(),
                                           page_text::Role::body, people));
    }
    if (slot.bookedForMemberName && !slot.bookedForMemberName->trimmed().isEmpty()) {
        people->addWidget(page_text::label(slotCopy(QStringLiteral("Booked for")) + QStringLiteral(": ") + slot.bookedForMemberName->trimmed(),
                                           page_text::Role::body, people));
    }
    if (slot.location && !slot.location->trimmed().isEmpty()) {
        people->addWidget(page_text::label(slotCopy(QStringLiteral("Location")) + QStringLiteral(": ") + slot.location->trimmed(),
                                           page_text::Role::body, people));
    }
    frame->addWidget(people);
    if (slot.hasZoom() || slot.zoomMeetingId) {
        auto* zoom = new SectionCard(QStringLiteral("Zoom"), {}, frame);
        zoom->setObjectName(QStringLiteral("briefing_slot_zoom"));
        if (slot.zoomMeetingId) {
            const auto id = QString::number(*slot.zoomMeetingId);
            zoom->addWidget(page_text::label(slotCopy(QStringLiteral("Meeting ID")) + QStringLiteral(": ") + id, page_text::Role::body, zoom));
            auto* copyId = page_buttons::secondary(slotCopy(QStringLiteral("Copy meeting ID")), QStringLiteral("briefing_copy_meeting_id"), zoom, 38);
            copyId->setSyncAction([id] { BriefingSlotDetailPage::copyValue(slotCopy(QStringLiteral("Meeting ID")), id); });
            zoom->addWidget(copyId);
        }
        if (slot.zoomMeetingPassword && !slot.zoomMeetingPassword->isEmpty()) {
            const auto password = *slot.zoomMeetingPassword;
            auto* copyPassword = page_buttons::secondary(slotCopy(QStringLiteral("Copy passcode")), QStringLiteral("briefing_copy_passcode"), zoom, 38);
            copyPassword->setSyncAction([password] { BriefingSlotDetailPage::copyValue(slotCopy(QStringLiteral("Passcode")), password); });
            zoom->addWidget(copyPassword);
        }
        const QUrl join(slot.zoomJoinUrl.value_or(QString()));
        if (join.isValid() && join.scheme() == QLatin1String("https") && !join.host().isEmpty()) {
            auto* open = page_buttons::primary(slotCopy(QStringLiteral("Join Zoom")), QStringLiteral("briefing_join_zoom"), zoom, 40);
            open->setSyncAction([join] {
                try {
                    (void)launchers::launchUrl(join.toString(QUrl::FullyEncoded));
                } catch (const std::exception&) {
                }
            });
            zoom->addWidget(open);
        }
        frame->addWidget(zoom);
    }
    auto* info = new SectionCard(slotCopy(QStringLiteral("Booking Info")), {}, frame);
    info->setObjectName(QStringLiteral("briefing_slot_booking_info"));
    for (const auto& row : BriefingSlotDetailState::bookingInfo(slot, slotLocale())) {
        auto* line = new QWidget(info);
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->addWidget(page_text::label(slotCopy(row.label), page_text::Role::secondary, line));
        texts->addWidget(page_text::label(row.value, page_text::Role::body, line));
        lineRow->addLayout(texts, 1);
        if (!row.copyLabel.isEmpty()) {
            auto* copy = page_buttons::secondary(slotCopy(QStringLiteral("Copy")), QStringLiteral("briefing_copy_contact_id"), line, 34);
            copy->setAccessibleName(slotCopy(row.copyLabel));
            copy->setSyncAction([label = row.copyLabel, value = row.value] { BriefingSlotDetailPage::copyValue(slotCopy(label), value); });
            lineRow->addWidget(copy);
        }
        info->addWidget(line);
    }
    frame->addWidget(info);
    return frame;
}

void BriefingSlotDetailPage::copyValue(const QString& label, const QString& value) {
    if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
        clipboard->setText(value);
    }
    page_toast::show(ui_copy::formatZeltoUiCopy(slotCopy(QStringLiteral("{value1} copied to clipboard")), {{QStringLiteral("value1"), label}}),
                     AppToastType::success);
}
