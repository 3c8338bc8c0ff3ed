#include "screens/briefings/briefing_slot_pages.h"

#include "kivo/pages/page_kit.h"
#include "locale/ui_copy.h"
#include "screens/briefings/briefing_slot_text.h"
#include "screens/briefings/briefing_slots_skeleton.h"
#include "screens/briefings/briefing_slots_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>

namespace briefing_slot_text {

QLocale locale() {
    return DesignContext::instance().isArabic() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString startText(const BriefingSlotModel& slot, const QDateTime& now, const QString& pattern) {
    return locale().toString(slot.startDateTime(now).toLocalTime(), pattern);
}

PillTone pillTone(const QString& status) {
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

QString durationText(const BriefingSlotModel& slot, const QDateTime& now) {
    const auto duration = briefing_display::slotDuration(slot, now);
    return ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("{hours}h {minutes}m")),
                                      {{QStringLiteral("hours"), QString::number(duration.hours)},
                                       {QStringLiteral("minutes"), QString::number(duration.minutes)}});
}

}  // namespace briefing_slot_text

namespace {

std::function<void(QWidget*, const BriefingSlotModel&)>& slotDetailOpener() {
    static std::function<void(QWidget*, const BriefingSlotModel&)> opener;
    return opener;
}

constexpr char kSlotsGuideKey[] = "weekly_briefings";
// From this width the schedule shows its focus card beside the overview.
constexpr int kWideSchedule = 1100;

VirtualCard slotCard(const BriefingSlotModel& slot, const QDateTime& now) {
    VirtualCard card;
    card.key = slot.id;
    card.title = DesignContext::instance().copy(slot.title);
    const auto badge = briefing_display::badgeLabel(slot, now);
    const PillTone tone = briefing_slot_text::pillTone(slot.status);
    card.pills.push_back(VirtualCardPill{DesignContext::instance().copy(badge), {}, status_pill::toneColor(tone)});
    card.pills.push_back(VirtualCardPill{slot.hasZoom() ? DesignContext::instance().copy(QStringLiteral("Zoom ready")) : DesignContext::instance().copy(QStringLiteral("In-person")),
                                         {}, status_pill::toneColor(slot.hasZoom() ? PillTone::info : PillTone::warning)});
    card.lines.push_back(VirtualCardLine{briefing_slot_text::startText(slot, now, QStringLiteral("ddd, d MMM yyyy")) + QStringLiteral(" · ") +
                                             briefing_slot_text::startText(slot, now, QStringLiteral("hh:mm AP")) + QStringLiteral(" - ") + slot.endTime,
                                         QStringLiteral("calendar_today"), 1, false});
    card.lines.push_back(VirtualCardLine{briefing_slot_text::durationText(slot, now),
                                         QStringLiteral("schedule"), 1, false});
    card.lines.push_back(VirtualCardLine{DesignContext::instance().copy(QStringLiteral("Lead host")) + QStringLiteral(": ") +
                                             slot.primaryHostOrDeveloper().value_or(DesignContext::instance().copy(QStringLiteral("ZELTO Team"))),
                                         QStringLiteral("person"), 1, false});
    if (slot.hasDistinctDeveloper()) {
        card.lines.push_back(VirtualCardLine{DesignContext::instance().copy(QStringLiteral("Developer")) + QStringLiteral(": ") + *slot.developerName(),
                                             QStringLiteral("apartment"), 1, false});
    }
    if (slot.bookedForMemberName && !slot.bookedForMemberName->trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{DesignContext::instance().copy(QStringLiteral("Booked for")) + QStringLiteral(": ") +
                                                 slot.bookedForMemberName->trimmed(),
                                             QStringLiteral("person_outline"), 1, false});
    }
    if (slot.location && !slot.location->trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{DesignContext::instance().copy(QStringLiteral("Location")) + QStringLiteral(": ") + slot.location->trimmed(),
                                             QStringLiteral("push_pin"), 1, false});
    }
    card.footer = ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Timezone: {value1}")), {{QStringLiteral("value1"), slot.timezone}});
    card.accessibleName = card.title + QStringLiteral(", ") + card.lines.front().text + QStringLiteral(", ") + card.pills.back().text;
    card.accessibleDescription = DesignContext::instance().copy(badge);
    return card;
}

}  // namespace

BriefingSlotsScreen::BriefingSlotsScreen(BriefingSlotsState* state, QWidget* parent)
    : QWidget(parent), m_state(state ? state : new BriefingSlotsState({}, {}, this)) {
    if (state && !state->parent()) {
        state->setParent(this);
    }
    setObjectName(QStringLiteral("briefing_slots"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Weekly Briefings")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    // The glass app bar: the section's title, its guide and Refresh (the section root has no Back).
    auto* help = new ZeltoGuideButton(QString::fromLatin1(kSlotsGuideKey), 40, 18);
    help->setObjectName(QStringLiteral("briefing_slots_help"));
    GlassAppBar::Config bar;
    bar.icon = QStringLiteral("calendar_month");
    bar.title = DesignContext::instance().copy(QStringLiteral("Weekly Briefings"));
    QPointer<BriefingSlotsScreen> guard(this);
    bar.actions.append(GlassAppBarAction{QStringLiteral("refresh"),
                                         [guard] {
                                             if (guard) {
                                                 QCoro::connect(guard->m_state->load(), guard.data(), [] {});
                                             }
                                         },
                                         DesignContext::instance().copy(QStringLiteral("Refresh"))});
    bar.trailing = help;
    auto* appBar = new GlassAppBar(bar, this);
    appBar->setObjectName(QStringLiteral("briefing_slots_app_bar"));
    for (auto* tile : appBar->findChildren<GlassAppBarActionTile*>()) {
        tile->setObjectName(QStringLiteral("briefing_slots_refresh"));
    }
    column->addWidget(appBar);

    m_faces = new QStackedWidget(this);
    m_loading = new BriefingSlotsSkeleton(m_faces);
    // The failure in a panel at most 460 wide under its heading, at the top.
    m_errorPanel = new QWidget(m_faces);
    auto* errorColumn = new QVBoxLayout(m_errorPanel);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    auto* errorCard = new SectionCard(DesignContext::instance().copy(QStringLiteral("Failed to load briefings")), {}, m_errorPanel);
    errorCard->setObjectName(QStringLiteral("briefing_slots_error"));
    errorCard->setMaximumWidth(460);
    m_error = new ErrorState(QString(), [this] { QCoro::connect(m_state->load(), this, [] {}); }, errorCard);
    errorCard->addWidget(m_error);
    errorColumn->addWidget(errorCard, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_content = new QWidget(m_faces);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    auto* overview = SectionCard::panel(m_content, 6);
    overview->setObjectName(QStringLiteral("briefing_slots_overview"));
    overview->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Weekly briefing")), page_text::Role::heading, overview));
    m_heroSubtitle = page_text::label(QString(), page_text::Role::secondary, overview, true);
    overview->addWidget(m_heroSubtitle);
    auto* figures = new QWidget(overview);
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(0, 4, 0, 4);
    figureRow->setSpacing(10);
    m_upcomingFigure = new FigureTile(DesignContext::instance().copy(QStringLiteral("Upcoming")), {}, {}, figures);
    m_pastFigure = new FigureTile(DesignContext::instance().copy(QStringLiteral("Past")), {}, {}, figures);
    m_totalFigure = new FigureTile(DesignContext::instance().copy(QStringLiteral("Total")), {}, {}, figures);
    for (FigureTile* figure : {m_upcomingFigure, m_pastFigure, m_totalFigure}) {
        figureRow->addWidget(figure, 1);
    }
    overview->addWidget(figures);
    m_next = page_text::label(QString(), page_text::Role::body, overview, true);
    m_updated = page_text::label(QString(), page_text::Role::small, overview);
    overview->addWidget(m_next);
    overview->addWidget(m_updated);
    overview->body()->addStretch(1);  // the texts held together at the top beside a taller focus card
    // Wide windows put a focus card on the next briefing beside the overview.
    auto* overviewRow = new QHBoxLayout();
    overviewRow->setSpacing(14);
    overviewRow->addWidget(overview, 1);
    auto* focus = SectionCard::panel(m_content, 8);
    focus->setObjectName(QStringLiteral("briefing_slots_focus"));
    focus->setFixedWidth(332);
    focus->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Next on deck")), page_text::Role::heading, focus));
    m_focusBody = new QWidget(focus);
    auto* focusColumn = new QVBoxLayout(m_focusBody);
    focusColumn->setContentsMargins(0, 0, 0, 0);
    focusColumn->setSpacing(8);
    focus->addWidget(m_focusBody);
    // Last, what the chosen tab is for.
    auto* notes = SectionCard::panel(focus, 4, 14);
    notes->setObjectName(QStringLiteral("briefing_slots_focus_notes"));
    notes->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Workspace notes")), page_text::Role::label, notes));
    m_focusNote = page_text::label(QString(), page_text::Role::secondary, notes, true);
    notes->addWidget(m_focusNote);
    focus->addWidget(notes);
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
    // The chosen tab's header: its title and purpose (English in both languages) and its count.
    auto* listHeader = SectionCard::panel(m_content, 0);
    listHeader->setObjectName(QStringLiteral("briefing_slots_list_header"));
    auto* headerRow = new QWidget(listHeader);
    auto* headerLine = new QHBoxLayout(headerRow);
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->setSpacing(12);
    auto* headerTexts = new QVBoxLayout();
    headerTexts->setSpacing(2);
    m_listTitle = page_text::label(QString(), page_text::Role::strong, headerRow);
    m_listSubtitle = page_text::label(QString(), page_text::Role::secondary, headerRow, true);
    headerTexts->addWidget(m_listTitle);
    headerTexts->addWidget(m_listSubtitle);
    headerLine->addLayout(headerTexts, 1);
    m_countPill = new StatusPill(QString(), PillTone::success, {}, headerRow);
    m_countPill->setObjectName(QStringLiteral("briefing_slots_count"));
    headerLine->addWidget(m_countPill, 0, Qt::AlignVCenter);
    listHeader->addWidget(headerRow);
    content->addWidget(listHeader);
    m_list = new VirtualList(m_content);
    m_list->setObjectName(QStringLiteral("briefing_slots_list"));
    m_list->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Weekly Briefings")));
    m_list->setColumns(&BriefingSlotsState::columnsFor);
    m_list->cardDelegate()->setColumnGap(14);
    content->addWidget(m_list, 1);
    for (QWidget* face : {static_cast<QWidget*>(m_loading), m_errorPanel, m_content}) {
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
    m_loading->setWide(width() >= kWideSchedule);
    page_text::setText(m_heroSubtitle,
                       DesignContext::instance().copy(width() >= kWideSchedule
                                                    ? QStringLiteral("Upcoming sessions, completed briefings, and the next meeting that needs your attention.")
                                                    : QStringLiteral("Upcoming sessions, completed briefings, and the next events.")));
}

void BriefingSlotsScreen::fillFocus(const QDateTime& now) {
    auto* column = static_cast<QVBoxLayout*>(m_focusBody->layout());
    for (auto* child : m_focusBody->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    const auto& upcoming = m_state->upcoming();
    if (upcoming.empty()) {
        column->addWidget(page_text::label(
            DesignContext::instance().copy(QStringLiteral("No upcoming briefing is scheduled yet. New sessions will surface here as soon as they are published.")),
            page_text::Role::secondary, m_focusBody, true));
        return;
    }
    const auto& next = upcoming.front();
    column->addWidget(page_text::label(DesignContext::instance().copy(next.title), page_text::Role::strong, m_focusBody, true));
    auto* tags = new QWidget(m_focusBody);
    auto* tagRow = new QHBoxLayout(tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(8);
    tagRow->addWidget(new StatusPill(briefing_slot_text::startText(next, now, QStringLiteral("ddd, d MMM | hh:mm AP")), PillTone::neutral,
                                     QStringLiteral("calendar_today"), tags));
    tagRow->addWidget(new StatusPill(next.hasZoom() ? QStringLiteral("Zoom ready") : QStringLiteral("In-person"),
                                     next.hasZoom() ? PillTone::info : PillTone::warning,
                                     next.hasZoom() ? QStringLiteral("video_camera_front") : QStringLiteral("push_pin"), tags));
    tagRow->addStretch(1);
    column->addWidget(tags);
    const auto line = [this, column](const QString& label, const QString& value) {
        column->addWidget(page_text::label(DesignContext::instance().copy(label) + QStringLiteral(": ") + value, page_text::Role::body, m_focusBody, true));
    };
    // The developer fallback is the team's name, written as it is in both languages.
    line(QStringLiteral("Developer"), next.developerName().value_or(QStringLiteral("ZELTO Team")));
    const auto countdown = briefing_display::countdown(next.startDateTime(now), now, DesignContext::instance().isArabic());
    auto* starts = new StatusPill(countdown.text, countdown.urgent ? PillTone::danger : PillTone::success, QStringLiteral("schedule"), m_focusBody);
    starts->setObjectName(QStringLiteral("briefing_slots_focus_starts"));
    column->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Starts")), page_text::Role::secondary, m_focusBody));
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
        m_faces->setCurrentWidget(m_errorPanel);
        return;
    }
    m_faces->setCurrentWidget(m_content);
    const auto now = s.loadedAt();
    const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
    m_upcomingTab->setLabel(ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Upcoming ({value1})")), {{QStringLiteral("value1"), count(s.upcoming().size())}}));
    m_pastTab->setLabel(ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Past ({value1})")), {{QStringLiteral("value1"), count(s.past().size())}}));
    m_upcomingTab->setSelected(!s.showingPast());
    m_pastTab->setSelected(s.showingPast());
    m_upcomingFigure->setValue(count(s.upcoming().size()));
    m_pastFigure->setValue(count(s.past().size()));
    m_totalFigure->setValue(count(s.upcoming().size() + s.past().size()));
    const bool past = s.showingPast();
    page_text::setText(m_listTitle, past ? QStringLiteral("Past briefings") : QStringLiteral("Upcoming briefings"));
    page_text::setText(m_listSubtitle, past ? QStringLiteral("Review completed sessions and keep a clean record of prior briefings.")
                                            : QStringLiteral("Track upcoming weekly briefing sessions and stay prepared before they begin."));
    const std::size_t shown = s.selected().size();
    m_countPill->setText(ui_copy::formatZeltoUiCopy(
        DesignContext::instance().copy(QStringLiteral("{value1} session{value2}")),
        {{QStringLiteral("value1"), count(shown)},
         {QStringLiteral("value2"), DesignContext::instance().isArabic() || shown == 1 ? QString() : QStringLiteral("s")}}));
    m_countPill->setTone(past ? PillTone::info : PillTone::success);
    m_list->setPlaceholder(past ? QStringLiteral("No past briefings yet") : QStringLiteral("No upcoming briefings"));
    const bool hasNext = !s.upcoming().empty();
    m_next->setVisible(hasNext);
    if (hasNext) {
        const auto& next = s.upcoming().front();
        page_text::setText(m_next, ui_copy::formatZeltoUiCopy(
                                       DesignContext::instance().copy(QStringLiteral("Next briefing: {value1} | {value2}")),
                                       {{QStringLiteral("value1"), DesignContext::instance().copy(next.title)},
                                        {QStringLiteral("value2"), briefing_slot_text::startText(next, now, QStringLiteral("ddd, d MMM • hh:mm AP"))}}));
    }
    if (s.lastUpdated()) {
        page_text::setText(m_updated, ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Updated {value1}")),
                                                                 {{QStringLiteral("value1"), briefing_slot_text::locale().toString(s.lastUpdated()->toLocalTime(), QStringLiteral("hh:mm AP"))}}));
    }
    fillFocus(now);
    page_text::setText(m_focusNote,
                       DesignContext::instance().copy(s.showingPast() ? QStringLiteral("You are reviewing archived sessions. Switch back to Upcoming when you need the next meeting queue.")
                                                                : QStringLiteral("You are viewing the live agenda. Switch tabs to review past briefings without leaving the page.")));
    std::vector<VirtualCard> cards;
    const auto month = [](const BriefingSlotModel& slot, const QDateTime& at) {
        return briefing_slot_text::locale().toString(slot.startDateTime(at).toLocalTime(), QStringLiteral("MMMM yyyy"));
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

