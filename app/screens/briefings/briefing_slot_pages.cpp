/*
 * Draws the weekly briefings schedule as three swapped faces (loading, error and content) and
 * holds the text and colour helpers for its slots. The constructor builds the faces once; the
 * first show starts the state's load, and the state's changed signal leads to refresh(), which
 * picks the face and refills the labels, the focus card and the month lists. arrange() runs on
 * show and resize to set margins, spacing and the wide or narrow form, and refills the lists if
 * the form flips while the content is up. Tab taps go to the state, and an opened tile comes back
 * by its slot id through openSlot().
 */
#include "screens/briefings/briefing_slot_pages.h"

#include "kivo/pages/page_kit.h"
#include "locale/ui_copy.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "screens/briefings/briefing_slot_text.h"
#include "screens/briefings/briefing_slots_parts.h"
#include "screens/briefings/briefing_slots_skeleton.h"
#include "screens/briefings/briefing_slots_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

namespace briefing_slot_text {

// Follows the app's chosen language, not the system's, so month and day names match the copy
// around them.
QLocale locale() {
    return DesignContext::instance().isArabic() ? QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)
                                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

// Formats the start in the machine's own time zone, which can move the date as well as the hour: a
// start at 22:30 UTC reads as 02:30 on the next day where the clock is four hours ahead.
QString startText(const BriefingSlotModel& slot, const QDateTime& now, const QString& pattern) {
    return locale().toString(slot.startDateTime(now).toLocalTime(), pattern);
}

// Uses the same status classification as badgeTone(), so the two cannot disagree on what is green,
// orange or red. The two muted kinds merge into neutral here, while badgeTone() keeps them apart.
PillTone pillTone(const QString& status) {
    switch (BriefingSlotDetailState::pillColour(status)) {
        case BriefingSlotDetailState::PillColour::green:
            return PillTone::success;
        case BriefingSlotDetailState::PillColour::orange:
            return PillTone::warning;
        case BriefingSlotDetailState::PillColour::red:
            return PillTone::danger;
        // The muted values are listed rather than left to a default, so a compiler that checks
        // switches over enums can point out a newly added colour.
        case BriefingSlotDetailState::PillColour::closedMuted:
        case BriefingSlotDetailState::PillColour::otherMuted:
            break;
    }
    return PillTone::neutral;
}

// A label equal to the slot's raw status is returned untranslated. "closed" is the exception: it
// goes through the copy table, as does a label that differs from the status.
QString badgeText(const BriefingSlotModel& slot, const QDateTime& now) {
    const QString label = briefing_display::badgeLabel(slot, now);
    if (label == slot.status && label != QLatin1String("closed")) {
        return label;
    }
    return DesignContext::instance().copy(label);
}

// The translated pattern has named places, so a language can reorder the parts; 1 hour and 30
// minutes fill the English one as "1h 30m".
QString durationText(const BriefingSlotModel& slot, const QDateTime& now) {
    const auto duration = briefing_display::slotDuration(slot, now);
    return ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("{hours}h {minutes}m")),
                                      {{QStringLiteral("hours"), QString::number(duration.hours)},
                                       {QStringLiteral("minutes"), QString::number(duration.minutes)}});
}

}  // namespace briefing_slot_text

namespace {

// One opener shared by every instance of the screen. It is returned by reference so that
// setDetailOpener() can assign to it, and it starts empty, which openSlot() reads as "use the
// default page".
std::function<void(QWidget*, const BriefingSlotModel&)>& slotDetailOpener() {
    static std::function<void(QWidget*, const BriefingSlotModel&)> opener;
    return opener;
}

// Used by both the Help action and the first-visit prompt, so the two open the same guide.
constexpr char kSlotsGuideKey[] = "weekly_briefings";
// The unscaled gap in pixels. arrange() multiplies it by the UI scale in the narrow layout.
constexpr int kGap = 14;

// A page of the schedule: a scrolling column, top-centred, at most `maxWidth` wide.
QScrollArea* scrollingColumn(QWidget* column, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(area);
    holder->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    // The 1 : 1000 : 1 stretch gives the column almost the full width until it meets its maximum;
    // what is left then goes equally to both sides. With a viewport of 1600 and a column limit of
    // 1424, 88 pixels stay free on each side.
    centre->addStretch(1);
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    // The area takes ownership of the holder, and the layout has already made the column the
    // holder's child, so callers may pass a column that has no parent.
    area->setWidget(holder);
    return area;
}

// The status badge's colour: booked green, open orange, cancelled red; closed white at 54 %, any other
// status white at 38 % (where white does not read on the card, the pill's text takes the text colour).
QColor badgeTone(const QString& status) {
    switch (BriefingSlotDetailState::pillColour(status)) {
        case BriefingSlotDetailState::PillColour::green:
            return QColor::fromRgba(0xFF4ADE80);
        case BriefingSlotDetailState::PillColour::orange:
            return QColor::fromRgba(0xFFFF5200);
        case BriefingSlotDetailState::PillColour::red:
            return QColor::fromRgba(0xFFFF3030);
        case BriefingSlotDetailState::PillColour::closedMuted:
            return QColor::fromRgbF(1, 1, 1, 0.54);
        case BriefingSlotDetailState::PillColour::otherMuted:
            break;
    }
    return QColor::fromRgbF(1, 1, 1, 0.38);
}

// A slot's tile: the date tile (the month over the day), the title and its status badge; the date, time,
// duration and mode chips; a framed box of the lead host, developer, booked member and location; then the
// time zone, the slot type's pill and a forward arrow at the row's end.
VirtualCard briefingSlotTile(const BriefingSlotModel& slot, const QDateTime& now) {
    const auto copy = [](const QString& english) { return DesignContext::instance().copy(english); };
    VirtualCard card;
    // The list reports this key when the tile is opened, and openSlot() uses it to find the slot
    // again, so it has to stay the slot's id.
    card.key = slot.id;
    card.title = copy(slot.title);
    card.titleLines = 2;
    // Both parts come from the same local start time, so the month and the day cannot fall on
    // different sides of midnight.
    card.titleTile = VirtualCardTile{briefing_slot_text::startText(slot, now, QStringLiteral("MMM")).toUpper(),
                                     briefing_slot_text::startText(slot, now, QStringLiteral("d")),
                                     QColor::fromRgba(briefing_slots_colours::kAccent)};
    const QString badge = briefing_slot_text::badgeText(slot, now);
    // The badge's words come from the label worked out for the current time, while its colour
    // comes from the stored status.
    card.titlePill = VirtualCardPill{badge, {}, badgeTone(slot.status)};
    const QString date = briefing_slot_text::startText(slot, now, QStringLiteral("ddd, d MMM yyyy"));
    card.pills.push_back(VirtualCardPill{date, QStringLiteral("calendar_today"), {}});
    card.pills.push_back(VirtualCardPill{briefing_slot_text::startText(slot, now, QStringLiteral("hh:mm AP")) + QStringLiteral(" - ") + slot.endTime,
                                         QStringLiteral("schedule"), {}});
    card.pills.push_back(VirtualCardPill{briefing_slot_text::durationText(slot, now), QStringLiteral("hourglass_empty"), {}});
    // Kept in a variable because its text is used again in the accessible name below.
    const VirtualCardPill mode = slot.hasZoom()
                                     ? VirtualCardPill{copy(QStringLiteral("Zoom ready")), QStringLiteral("video_camera_front"),
                                                       QColor::fromRgba(briefing_slots_colours::kZoom)}
                                     : VirtualCardPill{copy(QStringLiteral("In-person")), QStringLiteral("location_on"),
                                                       QColor::fromRgba(briefing_slots_colours::kAccent)};
    card.pills.push_back(mode);
    // The info box: rows of an icon, the small muted label and the value.
    const auto labelled = [&card](const QString& label, const QString& value, const QString& icon) {
        VirtualCardLine line{value, icon, 1, false};
        line.label = label;
        card.panel.push_back(std::move(line));
    };
    labelled(copy(QStringLiteral("Lead host")), copy(slot.primaryHostOrDeveloper().value_or(QStringLiteral("ZELTO Team"))),
             QStringLiteral("person"));
    // This test also guards the dereference of developerName() on the next line. When the
    // developer does not count as distinct, the row is left out.
    if (slot.hasDistinctDeveloper()) {
        labelled(copy(QStringLiteral("Developer")), copy(*slot.developerName()), QStringLiteral("apartment"));
    }
    // An absent name and one made up of blanks are treated alike: no row is added, rather than a
    // label with nothing beside it. The location below follows the same rule.
    if (slot.bookedForMemberName && !slot.bookedForMemberName->trimmed().isEmpty()) {
        labelled(copy(QStringLiteral("Booked for")), copy(slot.bookedForMemberName->trimmed()), QStringLiteral("person_outline"));
    }
    if (slot.location && !slot.location->trimmed().isEmpty()) {
        labelled(copy(QStringLiteral("Location")), copy(slot.location->trimmed()), QStringLiteral("push_pin"));
    }
    // A blank type leaves the footer pill unset, so no empty pill is asked for.
    if (!slot.slotType.trimmed().isEmpty()) {
        card.footerPill = VirtualCardPill{copy(slot.slotType), {}, {}};
    }
    card.footer = ui_copy::formatZeltoUiCopy(copy(QStringLiteral("Timezone: {value1}")), {{QStringLiteral("value1"), slot.timezone}});
    // The arrow points the way the text runs: left in a right-to-left layout, right otherwise.
    card.footerEnd = DesignContext::instance().rightToLeft() ? QStringLiteral("\u2190") : QStringLiteral("\u2192");
    // Gives screen readers the title, date and mode in one phrase; the status badge goes into the
    // description, so it is not part of the name.
    card.accessibleName = card.title + QStringLiteral(", ") + date + QStringLiteral(", ") + mode.text;
    card.accessibleDescription = badge;
    // A cancelled slot's tile is drawn at 55 %.
    if (slot.status == QLatin1String("cancelled")) {
        card.opacity = 0.55;
    }
    return card;
}

}  // namespace

// Accepts a null state and then makes an empty one owned by the screen, so m_state can be used
// without a null check. No load starts here; that waits for the first showEvent().
BriefingSlotsScreen::BriefingSlotsScreen(BriefingSlotsState* state, QWidget* parent)
    : QWidget(parent), m_state(state ? state : new BriefingSlotsState({}, {}, this)) {
    // A state without a parent is adopted and dies with the screen. One that already has a parent
    // stays with its owner, which must keep it alive while the screen uses it.
    if (state && !state->parent()) {
        state->setParent(this);
    }
    using namespace briefing_slots_colours;
    setObjectName(QStringLiteral("briefing_slots"));
    setAccessibleName(design::context().copy(QStringLiteral("Weekly Briefings")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(this);
    outer->addWidget(m_faces);

    // Loading: the app bar with Help only over placeholders shaped like the content; it does not scroll.
    m_loadingFace = new QWidget(m_faces);
    auto* loadingColumn = new QVBoxLayout(m_loadingFace);
    loadingColumn->setSpacing(kGap);
    // The loading face has no Refresh action, so a second load cannot be started from its bar
    // while the first is running.
    auto* loadingBar = appBar(false, m_loadingFace);
    loadingBar->setObjectName(QStringLiteral("briefing_slots_loading_app_bar"));
    loadingColumn->addWidget(loadingBar);
    m_loading = new BriefingSlotsSkeleton(m_loadingFace);
    // It does not scroll: what is taller than the page is cut off at its foot.
    m_loading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    loadingColumn->addWidget(m_loading, 1);

    // The error replaces the whole page: no app bar, a panel at most 460 wide at the top.
    auto* errorColumnWidget = new QWidget();
    m_errorColumn = errorColumnWidget;
    auto* errorColumn = new QVBoxLayout(errorColumnWidget);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    auto* errorCard = SectionCard::panel(errorColumnWidget, 10);
    errorCard->setObjectName(QStringLiteral("briefing_slots_error"));
    errorCard->setMaximumWidth(460);
    auto* errorIcon = new BriefingTintChip(BriefingTintChip::Kind::tile, QStringLiteral("cloud_off"), QString(), QColor(), errorCard);
    errorIcon->setTileSize(48);
    errorCard->body()->addWidget(errorIcon, 0, Qt::AlignHCenter);
    auto* errorTitle = page_text::label(design::context().copy(QStringLiteral("Failed to load briefings")), page_text::Role::strong, errorCard, true);
    errorTitle->setAlignment(Qt::AlignHCenter);
    errorCard->addWidget(errorTitle);
    // Left empty here; refresh() writes the state's error message into it before showing this
    // face.
    m_errorText = page_text::label(QString(), page_text::Role::secondary, errorCard, true);
    m_errorText->setObjectName(QStringLiteral("briefing_slots_error_text"));
    m_errorText->setAlignment(Qt::AlignHCenter);
    errorCard->addWidget(m_errorText);
    auto* retry = new BriefingTintChip(BriefingTintChip::Kind::button, QStringLiteral("refresh"), design::context().copy(QStringLiteral("Retry")), colors::argb(kAccent), errorCard);
    retry->setObjectName(QStringLiteral("briefing_slots_retry"));
    // The callback is empty because the page redraws from the state's changed signal. Passing the
    // screen as context ties the callback to its lifetime.
    connect(retry, &TapControl::tapped, this, [this] { QCoro::connect(m_state->load(), this, [] {}); });
    errorCard->body()->addWidget(retry, 0, Qt::AlignHCenter);
    auto* errorRow = new QHBoxLayout();
    errorRow->addStretch(1);
    // The same stretch trick as in scrollingColumn(): the card grows up to its 460 limit, and the
    // side stretches then centre it.
    errorRow->addWidget(errorCard, 100);
    errorRow->addStretch(1);
    errorColumn->addLayout(errorRow);
    errorColumn->addStretch(1);
    m_errorPanel = scrollingColumn(errorColumnWidget, m_faces);
    m_errorPanel->setObjectName(QStringLiteral("briefing_slots_error_view"));

    // Content: one scrolling column.
    m_contentColumn = new QWidget();
    auto* content = new QVBoxLayout(m_contentColumn);
    content->setSpacing(kGap);
    auto* bar = appBar(true, m_contentColumn);
    bar->setObjectName(QStringLiteral("briefing_slots_app_bar"));
    content->addWidget(bar);

    // The hero: title and purpose, the three figures, the next briefing and the last update.
    auto* overview = SectionCard::panel(m_contentColumn, 10);
    overview->setObjectName(QStringLiteral("briefing_slots_overview"));
    auto* heroRow = new QWidget(overview);
    auto* heroLine = new QHBoxLayout(heroRow);
    heroLine->setContentsMargins(0, 0, 0, 0);
    heroLine->setSpacing(12);
    auto* heroIcon = new BriefingTintChip(BriefingTintChip::Kind::tile, QStringLiteral("auto_awesome"), QString(), colors::argb(kAccent), heroRow);
    heroIcon->setObjectName(QStringLiteral("briefing_slots_hero_icon"));
    heroLine->addWidget(heroIcon, 0, Qt::AlignTop);
    auto* heroTexts = new QVBoxLayout();
    heroTexts->setSpacing(2);
    heroTexts->addWidget(page_text::clamped(design::context().copy(QStringLiteral("Weekly briefing")), page_text::Role::heading, 2, heroRow));
    // Both lengths of the text are built now, and arrange() shows one of them, so a change of
    // layout needs no new labels.
    m_heroWide = page_text::clamped(design::context().copy(QStringLiteral("Upcoming sessions, completed briefings, and the next meeting that needs your attention.")),
                                    page_text::Role::secondary, 3, heroRow);
    m_heroNarrow = page_text::clamped(design::context().copy(QStringLiteral("Upcoming sessions, completed briefings, and the next events.")),
                                      page_text::Role::secondary, 4, heroRow);
    heroTexts->addWidget(m_heroWide);
    heroTexts->addWidget(m_heroNarrow);
    heroLine->addLayout(heroTexts, 1);
    overview->addWidget(heroRow);
    auto* figures = new QWidget(overview);
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(0, 0, 0, 0);
    figureRow->setSpacing(10);
    // The order is fixed: refresh() writes upcoming, past and total by index 0, 1 and 2. arrange()
    // also reaches the row's layout through the first card's parent, so the cards must remain
    // direct children of this row widget.
    m_stats = {new BriefingStatCard(QStringLiteral("upcoming_tray"), design::context().copy(QStringLiteral("Upcoming")), colors::argb(kUpcoming), figures),
               new BriefingStatCard(QStringLiteral("history"), design::context().copy(QStringLiteral("Past")), colors::argb(kPast), figures),
               new BriefingStatCard(QStringLiteral("space_dashboard"), design::context().copy(QStringLiteral("Total")), colors::argb(kAccent), figures)};
    for (auto* stat : m_stats) {
        figureRow->addWidget(stat, 1);
    }
    overview->addWidget(figures);
    m_nextBox = SectionCard::panel(overview, 0, 14);
    m_nextBox->setObjectName(QStringLiteral("briefing_slots_next"));
    auto* nextRow = new QWidget(m_nextBox);
    auto* nextLine = new QHBoxLayout(nextRow);
    nextLine->setContentsMargins(0, 0, 0, 0);
    nextLine->setSpacing(10);
    auto* clock = new BriefingTintChip(BriefingTintChip::Kind::tile, QStringLiteral("schedule"), QString(), colors::argb(kAccent), nextRow);
    clock->setIconInTone(true);
    clock->setTileSize(30);
    nextLine->addWidget(clock, 0, Qt::AlignTop);
    m_next = page_text::clamped(QString(), page_text::Role::body, 2, nextRow);
    nextLine->addWidget(m_next, 1);
    // The cast holds because m_nextBox was made by SectionCard::panel() just above; putting
    // another kind of widget in that member would break it.
    static_cast<SectionCard*>(m_nextBox)->addWidget(nextRow);
    overview->addWidget(m_nextBox);
    m_updated = page_text::label(QString(), page_text::Role::small, overview);
    m_updated->setObjectName(QStringLiteral("briefing_slots_updated"));
    overview->addWidget(m_updated);
    // Takes up spare height at the foot when the focus card beside it is taller, so the hero's
    // rows stay together at the top.
    overview->body()->addStretch(1);

    // The focus card on the next briefing, beside the hero in the wide layout.
    auto* focus = SectionCard::panel(m_contentColumn, 10);
    focus->setObjectName(QStringLiteral("briefing_slots_focus"));
    // With a fixed width here and a stretch of 1 on the hero, changes in window width are taken up
    // by the hero alone.
    focus->setFixedWidth(332);
    auto* focusHead = new QWidget(focus);
    auto* focusHeadLine = new QHBoxLayout(focusHead);
    focusHeadLine->setContentsMargins(0, 0, 0, 0);
    focusHeadLine->setSpacing(10);
    auto* target = new BriefingTintChip(BriefingTintChip::Kind::tile, QStringLiteral("my_location"), QString(), colors::argb(kAccent), focusHead);
    target->setTileSize(34);
    focusHeadLine->addWidget(target);
    focusHeadLine->addWidget(page_text::label(design::context().copy(QStringLiteral("Next on deck")), page_text::Role::heading, focusHead), 1);
    focus->addWidget(focusHead);
    // An empty container whose children fillFocus() deletes and rebuilds on each content refresh.
    // The heading above and the notes below sit outside it, so they survive.
    m_focusBody = new QWidget(focus);
    auto* focusColumn = new QVBoxLayout(m_focusBody);
    focusColumn->setContentsMargins(0, 0, 0, 0);
    focusColumn->setSpacing(10);
    focus->addWidget(m_focusBody);
    auto* notes = SectionCard::panel(focus, 4, 14);
    notes->setObjectName(QStringLiteral("briefing_slots_focus_notes"));
    notes->addWidget(page_text::label(design::context().copy(QStringLiteral("Workspace notes")), page_text::Role::label, notes));
    m_focusNote = page_text::label(QString(), page_text::Role::secondary, notes, true);
    notes->addWidget(m_focusNote);
    focus->addWidget(notes);
    m_focus = focus;
    auto* overviewRow = new QHBoxLayout();
    overviewRow->setSpacing(kGap);
    overviewRow->addWidget(overview, 1);
    // In the narrow layout arrange() hides this card; a hidden widget takes no room in the row, so
    // the hero then has the full width.
    overviewRow->addWidget(m_focus, 0);
    content->addLayout(overviewRow);

    // The tab bar in a glass panel: Upcoming and Past with their counts.
    auto* tabPanel = SectionCard::panel(m_contentColumn, 0, 20);
    tabPanel->setObjectName(QStringLiteral("briefing_slots_tabs"));
    tabPanel->setPadding(QMargins(6, 6, 6, 6));
    accessibility::setRole(tabPanel, QAccessible::PageTabList);
    auto* tabRow = new QWidget(tabPanel);
    auto* tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    m_upcomingTab = new BriefingTab(QStringLiteral("upcoming_tray"), tabRow);
    m_upcomingTab->setObjectName(QStringLiteral("briefing_slots_upcoming"));
    m_pastTab = new BriefingTab(QStringLiteral("history"), tabRow);
    m_pastTab->setObjectName(QStringLiteral("briefing_slots_past"));
    // A tap changes only the state. The tabs' selected look and the list follow in refresh(), so
    // they cannot drift from what the state holds.
    connect(m_upcomingTab, &TapControl::tapped, this, [this] { m_state->selectPast(false); });
    connect(m_pastTab, &TapControl::tapped, this, [this] { m_state->selectPast(true); });
    tabs->addWidget(m_upcomingTab, 1);
    tabs->addWidget(m_pastTab, 1);
    tabPanel->addWidget(tabRow);
    content->addWidget(tabPanel);

    // The chosen tab's header: its icon, title and purpose (English in both languages) and its count.
    auto* listHeader = SectionCard::panel(m_contentColumn, 0);
    listHeader->setObjectName(QStringLiteral("briefing_slots_list_header"));
    auto* headerRow = new QWidget(listHeader);
    auto* headerLine = new QHBoxLayout(headerRow);
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->setSpacing(12);
    // Icon and tone are left blank because they depend on the chosen tab; refresh() sets them,
    // together with the title, subtitle and count.
    m_listIcon = new BriefingTintChip(BriefingTintChip::Kind::tile, QString(), QString(), QColor(), headerRow);
    m_listIcon->setObjectName(QStringLiteral("briefing_slots_list_icon"));
    m_listIcon->setIconInTone(true);
    headerLine->addWidget(m_listIcon, 0, Qt::AlignVCenter);
    auto* headerTexts = new QVBoxLayout();
    headerTexts->setSpacing(2);
    m_listTitle = page_text::label(QString(), page_text::Role::strong, headerRow);
    m_listSubtitle = page_text::label(QString(), page_text::Role::secondary, headerRow, true);
    headerTexts->addWidget(m_listTitle);
    headerTexts->addWidget(m_listSubtitle);
    headerLine->addLayout(headerTexts, 1);
    m_countPill = new BriefingTintChip(BriefingTintChip::Kind::count, QString(), QString(), QColor(), headerRow);
    m_countPill->setObjectName(QStringLiteral("briefing_slots_count"));
    headerLine->addWidget(m_countPill, 0, Qt::AlignVCenter);
    listHeader->addWidget(headerRow);
    content->addWidget(listHeader);

    // The selected tab's slots by month, or its empty state.
    m_groups = new QWidget(m_contentColumn);
    m_groups->setObjectName(QStringLiteral("briefing_slots_months"));
    auto* groups = new QVBoxLayout(m_groups);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(10);
    content->addWidget(m_groups);
    auto* empty = SectionCard::panel(m_contentColumn, 8);
    empty->setObjectName(QStringLiteral("briefing_slots_empty"));
    m_emptyIcon = new BriefingTintChip(BriefingTintChip::Kind::tag, QString(), QString(), QColor(), empty);
    m_emptyIcon->setObjectName(QStringLiteral("briefing_slots_empty_icon"));
    m_emptyIcon->setFixedSize(56, 56);
    empty->body()->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    m_emptyTitle = page_text::label(QString(), page_text::Role::strong, empty, true);
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    m_emptyHint = page_text::label(QString(), page_text::Role::secondary, empty, true);
    m_emptyHint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(m_emptyTitle);
    empty->addWidget(m_emptyHint);
    m_empty = empty;
    content->addWidget(m_empty);
    // Keeps a short page, such as the empty state, at the top instead of spreading its cards over
    // the height.
    content->addStretch(1);
    m_content = scrollingColumn(m_contentColumn, m_faces);
    m_content->setObjectName(QStringLiteral("briefing_slots_content"));

    // The first page added to a stacked widget becomes the current one, so the loading face is up
    // until refresh() chooses. Later switches go by pointer, not by index.
    for (QWidget* face : {m_loadingFace, m_errorPanel, m_content}) {
        m_faces->addWidget(face);
    }
    connect(m_state, &BriefingSlotsState::changed, this, [this] { refresh(); });
    // arrange() must come before refresh(), since refresh() may fill the month lists with the
    // m_wide and m_scale that arrange() sets. This first arrange() fills no lists itself, because
    // the loading face is still current.
    arrange();
    refresh();
}

// Makes a new bar each time, fixing the back setting at that moment. showEvent() relies on this
// when it replaces the bars built in the constructor.
GlassAppBar* BriefingSlotsScreen::appBar(bool withRefresh, QWidget* parent) {
    GlassAppBar::Config bar;
    // Back is allowed; the bar shows it only where there is a page to go back to, never on a section root.
    bar.showBack = true;
    // A screen under construction is not visible yet, so the bars made there start with canGoBack
    // false; the navigation questions are asked only once the screen is on show.
    bar.canGoBack = isVisible() && !page_navigation::hidesBackButton(this) && page_navigation::canGoBack(this);
    // The guarded pointer turns the action into a no-op if it is called after the screen has been
    // destroyed. The Help and Refresh actions below use the same guard.
    bar.onBack = [guard = QPointer<BriefingSlotsScreen>(this)] {
        if (guard) {
            page_navigation::safePop(guard.data());
        }
    };
    bar.icon = QStringLiteral("edit_note");
    bar.title = design::context().copy(QStringLiteral("Weekly Briefings"));
    QPointer<BriefingSlotsScreen> guard(this);
    bar.actions.append(GlassAppBarAction{QStringLiteral("help_outline"),
                                         [guard] {
                                             if (guard) {
                                                 QCoro::connect(ZeltoGuideLauncher::show(guard.data(), QString::fromLatin1(kSlotsGuideKey)),
                                                                guard.data(), [](bool) {});
                                             }
                                         },
                                         design::context().copy(QStringLiteral("Help"))});
    if (withRefresh) {
        bar.actions.append(GlassAppBarAction{QStringLiteral("refresh"),
                                             [guard] {
                                                 if (guard) {
                                                     QCoro::connect(guard->m_state->load(), guard.data(), [] {});
                                                 }
                                             },
                                             design::context().copy(QStringLiteral("Refresh"))});
    }
    auto* appBar = new GlassAppBar(bar, parent);
    const auto tiles = appBar->findChildren<GlassAppBarActionTile*>();
    for (auto* tile : tiles) {
        // A tile is recognised by its translated accessible name, and whatever is not Help is
        // named as Refresh. A third action would therefore need a case of its own here.
        tile->setObjectName(tile->accessibleName() == design::context().copy(QStringLiteral("Help")) ? QStringLiteral("briefing_slots_help")
                                                                                   : QStringLiteral("briefing_slots_refresh"));
    }
    return appBar;
}

// Replaces the opener for all instances of the screen at once. Passing an empty function brings
// back the default detail page.
void BriefingSlotsScreen::setDetailOpener(std::function<void(QWidget*, const BriefingSlotModel&)> opener) {
    slotDetailOpener() = std::move(opener);
}

// The width alone does not decide: whether the back button is hidden here goes into the choice
// too.
bool BriefingSlotsScreen::isWide() const {
    return BriefingSlotsState::isWide(page_navigation::hidesBackButton(this), width());
}

void BriefingSlotsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The geometry and the surrounding window may have changed since the last layout, so the form
    // and scale are worked out again on every show, not only the first.
    arrange();
    if (!m_loaded) {
        // Set before any work starts, so hiding and showing the screen again neither reloads the
        // slots nor offers the guide a second time.
        m_loaded = true;
        // Once placed, the app bars learn whether there is a page to go back to.
        if (!page_navigation::hidesBackButton(this) && page_navigation::canGoBack(this)) {
            // Both old bars are looked up before the loop begins. This matters because each
            // replacement takes over the old bar's name, and a later search by name could find the
            // wrong one.
            for (auto* old : {findChild<GlassAppBar*>(QStringLiteral("briefing_slots_loading_app_bar")),
                              findChild<GlassAppBar*>(QStringLiteral("briefing_slots_app_bar"))}) {
                const bool content = old->objectName() == QLatin1String("briefing_slots_app_bar");
                // The new bar gets the same parent as the old one, so it belongs to the widget
                // whose layout is about to hold it.
                auto* fresh = appBar(content, old->parentWidget());
                fresh->setObjectName(old->objectName());
                // replaceWidget() hands back the layout item that held the old bar and leaves it
                // to the caller, so it is deleted here. That frees the item only; the old bar
                // itself still exists until deleteLater() below takes effect.
                delete old->parentWidget()->layout()->replaceWidget(old, fresh);
                // The old bar lives on until control returns to the event loop. Clearing its name
                // keeps searches by name from finding it, and hiding it keeps it from showing over
                // the new bar.
                old->setObjectName(QString());
                old->hide();
                old->deleteLater();
            }
        }
        QCoro::connect(m_state->load(), this, [] {});
        // The schedule's guide on the first visit, once the slots are on screen.
        QPointer<BriefingSlotsScreen> self(this);
        // The condition holds only while the screen exists, is visible and its state is not
        // loading; the guarded pointer is tested first so that a destroyed screen is never read.
        ZeltoGuideLauncher::maybeShowFirstTime(this, QString::fromLatin1(kSlotsGuideKey),
                                               [self] { return self && self->isVisible() && !self->m_state->loading(); });
    }
}

void BriefingSlotsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Applies everything that depends on the width or the window's scale. It sets values outright
// instead of adjusting them, so it can run on every show and resize without drifting.
void BriefingSlotsScreen::arrange() {
    const bool wide = isWide();
    // Compared before m_wide is overwritten, since the refill at the end needs to know whether the
    // form flipped.
    const bool changed = wide != m_wide;
    m_wide = wide;
    m_focus->setVisible(wide);
    m_loading->setWide(wide);
    // The narrow layout's sizes follow the window's UI scale; the wide one's are fixed.
    const QWidget* frame = window();
    // A window with no size yet gives no usable scale, so 1.0 stands in until a later show or
    // resize.
    m_scale = wide || frame == nullptr || frame->size().isEmpty() ? 1.0 : page_metrics::uiScale(QSizeF(frame->size()));
    // Rounds to the nearest pixel rather than cutting off: at a scale of 0.9 the gap of 14 becomes
    // 12.6 and then 13, and the tab height of 44 becomes 39.6 and then 40.
    const auto scaled = [this](double size) { return int(std::lround(size * m_scale)); };
    // Wide: at most 1380 with margins of 22; narrow: at most 980 with margins of 12; 10 above, 28 below.
    const int side = wide ? 22 : scaled(12);
    // The margins lie inside the column, so both are added to the content's limit: 1380 + 2 * 22 =
    // 1424 when wide, and 980 + 2 * 12 = 1004 when narrow at a scale of 1.
    const int maxWidth = (wide ? 1380 : 980) + 2 * side;
    for (QWidget* column : {m_contentColumn, m_errorColumn}) {
        column->setMaximumWidth(maxWidth);
        column->layout()->setContentsMargins(side, scaled(10), side, scaled(28));
    }
    // The loading face is not in a scrollingColumn(), so its centring is done with margins. At a
    // width of 1600 with a limit of 1424 the side is 88 + 22 = 110, where the content will also
    // begin. At 1200 the sum is negative, and the plain margin of 22 applies.
    const int loadingSide = std::max(side, (width() - maxWidth) / 2 + side);
    m_loadingFace->layout()->setContentsMargins(loadingSide, scaled(10), loadingSide, scaled(28));
    m_loadingFace->layout()->setSpacing(scaled(kGap));
    m_contentColumn->layout()->setSpacing(scaled(kGap));
    m_groups->layout()->setSpacing(scaled(10));
    m_stats.front()->parentWidget()->layout()->setSpacing(scaled(10));
    for (auto* tab : {m_upcomingTab, m_pastTab}) {
        tab->setMinimumHeight(scaled(44));
    }
    // Covers the lists that exist already, hidden spares included; one made later takes the
    // current scale in fillGroups().
    for (auto* list : m_monthLists) {
        list->cardDelegate()->setColumnGap(scaled(kGap));
    }
    m_heroWide->setVisible(wide);
    m_heroNarrow->setVisible(!wide);
    // Switching between wide and narrow can change the number of columns, so the tiles are laid
    // out again. With another face up there is no need, because refresh() fills the lists whenever
    // it brings the content back.
    if (changed && m_faces->currentWidget() == m_content) {
        fillGroups(appClock().now());
    }
}

// Looks the key up in the tab now selected and opens the slot with that id. A key that is no
// longer there, for instance after a reload, does nothing.
void BriefingSlotsScreen::openSlot(const QString& key) {
    for (const auto& slot : m_state->selected()) {
        if (slot.id == key) {
            if (slotDetailOpener()) {
                slotDetailOpener()(this, slot);
            } else {
                // The slot is captured by value, so building the page does not depend on the
                // state's list staying as it is.
                desktop_navigation::desktopPush(
                    this, [slot](QWidget* parent) { return new BriefingSlotDetailScreen(slot, parent); }, QStringLiteral("/briefing-slot"));
            }
            return;
        }
    }
}

void BriefingSlotsScreen::fillFocus(const QDateTime& now) {
    using namespace briefing_slots_colours;
    auto* column = static_cast<QVBoxLayout*>(m_focusBody->layout());
    // Direct children only: deleting a child also deletes what is inside it, so a list with deeper
    // descendants would leave pointers to widgets already gone. Deleting a widget also takes it
    // out of the layout, which leaves the column empty for the new rows.
    for (auto* child : m_focusBody->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    const auto& upcoming = m_state->upcoming();
    if (upcoming.empty()) {
        column->addWidget(page_text::label(
            design::context().copy(QStringLiteral("No upcoming briefing is scheduled yet. New sessions will surface here as soon as they are published.")),
            page_text::Role::secondary, m_focusBody, true));
        return;
    }
    // The first upcoming slot is taken as the next one, so this card and the hero's "Next
    // briefing" line both depend on the state keeping that list with the nearest slot first.
    const auto& next = upcoming.front();
    column->addWidget(page_text::label(design::context().copy(next.title), page_text::Role::strong, m_focusBody, true));
    auto* tags = new QWidget(m_focusBody);
    auto* tagRow = new QHBoxLayout(tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(8);
    tagRow->addWidget(new BriefingTintChip(BriefingTintChip::Kind::tag, QStringLiteral("calendar_today"),
                                           briefing_slot_text::startText(next, now, QStringLiteral("ddd, d MMM | hh:mm AP")), QColor(), tags));
    auto* mode = next.hasZoom()
                     ? new BriefingTintChip(BriefingTintChip::Kind::tag, QStringLiteral("video_camera_front"), design::context().copy(QStringLiteral("Zoom ready")), colors::argb(kZoom), tags)
                     : new BriefingTintChip(BriefingTintChip::Kind::tag, QStringLiteral("location_on"), design::context().copy(QStringLiteral("In-person")), colors::argb(kAccent), tags);
    mode->setObjectName(QStringLiteral("briefing_slots_focus_mode"));
    tagRow->addWidget(mode);
    tagRow->addStretch(1);
    column->addWidget(tags);
    auto* inset = SectionCard::panel(m_focusBody, 10, 14);
    inset->setObjectName(QStringLiteral("briefing_slots_focus_insights"));
    // The developer fallback is the team's name, written as it is in both languages.
    inset->addWidget(new BriefingInsightRow(next.hasDistinctDeveloper() ? QStringLiteral("apartment") : QStringLiteral("verified"),
                                            design::context().copy(QStringLiteral("Developer")), next.developerName().value_or(QStringLiteral("ZELTO Team")), QColor(),
                                            inset));
    // The countdown counts from now, read as the page is built, and reads the same in both languages.
    const auto start = next.startDateTime(now);
    auto* starts = new BriefingInsightRow(QStringLiteral("schedule"), design::context().copy(QStringLiteral("Starts")), BriefingSlotsState::countdownLabel(start, now),
                                          BriefingSlotsState::countdownColor(start, now), inset);
    starts->setObjectName(QStringLiteral("briefing_slots_focus_starts"));
    inset->addWidget(starts);
    if (next.location && !next.location->trimmed().isEmpty()) {
        inset->addWidget(new BriefingInsightRow(QStringLiteral("location_on"), design::context().copy(QStringLiteral("Location")), next.location->trimmed(), QColor(), inset));
    }
    column->addWidget(inset);
}

// Keeps a pool of divider and list pairs that grows when needed and never shrinks. After a tab
// with five months, one with two reuses the first two pairs and hides the other three, ready for
// the next switch.
void BriefingSlotsScreen::fillGroups(const QDateTime& now) {
    const auto groups = BriefingSlotsState::groupByMonth(m_state->selected(), now);
    auto* column = static_cast<QVBoxLayout*>(m_groups->layout());
    while (m_monthLists.size() < groups.size()) {
        auto* divider = new BriefingMonthDivider(m_groups);
        auto* list = new VirtualList(m_groups);
        list->setObjectName(QStringLiteral("briefing_slots_list"));
        list->setGrowsWithRows(true);
        // Set here because arrange() has not seen this list yet; without it the gap would stay at
        // the default until the next show or resize.
        list->cardDelegate()->setColumnGap(int(std::lround(kGap * m_scale)));
        QPointer<BriefingSlotsScreen> self(this);
        // Reads m_wide when it is called, not when the list is made, so a reused list follows the
        // present form. One column is the answer if the screen is gone.
        list->setColumns([self](int width) { return self ? BriefingSlotsState::columnsFor(self->m_wide, width) : 1; });
        connect(list, &VirtualList::opened, this, [this](const QString& key) { openSlot(key); });
        column->addWidget(divider);
        column->addWidget(list);
        // The two vectors must grow together: the loop below uses one index for both.
        m_monthDividers.push_back(divider);
        m_monthLists.push_back(list);
    }
    for (std::size_t i = 0; i < m_monthLists.size(); ++i) {
        const bool shown = i < groups.size();
        m_monthDividers[i]->setVisible(shown);
        m_monthLists[i]->setVisible(shown);
        if (!shown) {
            // A spare list is emptied as well as hidden, so it does not hold on to tiles from an
            // earlier tab or load.
            m_monthLists[i]->setRows(std::vector<VirtualCard>{});
            continue;
        }
        const auto& group = groups[i];
        // Any slot of the group would name the month, so the first is used; this relies on
        // groupByMonth() giving no empty group.
        m_monthDividers[i]->setText(briefing_slot_text::startText(group.front(), now, QStringLiteral("MMMM yyyy")));
        // Each month's list is the schedule's, told apart by its month.
        m_monthLists[i]->setAccessibleName(design::context().copy(QStringLiteral("Weekly Briefings")));
        // Reads the text back from the divider, so it has to follow setText() above.
        m_monthLists[i]->setAccessibleDescription(m_monthDividers[i]->label()->text());
        std::vector<VirtualCard> cards;
        cards.reserve(group.size());
        for (const auto& slot : group) {
            cards.push_back(briefingSlotTile(slot, now));
        }
        m_monthLists[i]->setRows(std::move(cards));
        // Asks for the layout straight away, after the new rows are in, instead of leaving it to a
        // later pass.
        m_monthLists[i]->doItemsLayout();
    }
}

// Brings the page into line with the state. Loading is tested first, then the error, so an old
// error does not show during a retry. Both early returns leave the content widgets untouched; they
// are hidden and get refilled when the content comes back.
void BriefingSlotsScreen::refresh() {
    using namespace briefing_slots_colours;
    const auto& s = *m_state;
    if (s.loading()) {
        m_faces->setCurrentWidget(m_loadingFace);
        return;
    }
    if (s.error()) {
        page_text::setText(m_errorText, *s.error());
        m_errorText->setAlignment(Qt::AlignHCenter);
        m_faces->setCurrentWidget(m_errorPanel);
        return;
    }
    m_faces->setCurrentWidget(m_content);
    // Countdowns and tile badges count from now, read as the page is built; the lists are split at load.
    const auto now = appClock().now();
    // Gives plain digits with no group separators in either language: 1200 becomes "1200".
    const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
    m_upcomingTab->setLabel(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Upcoming ({value1})")), {{QStringLiteral("value1"), count(s.upcoming().size())}}));
    m_pastTab->setLabel(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Past ({value1})")), {{QStringLiteral("value1"), count(s.past().size())}}));
    m_upcomingTab->setSelected(!s.showingPast());
    m_pastTab->setSelected(s.showingPast());
    m_stats[0]->setValue(count(s.upcoming().size()));
    m_stats[1]->setValue(count(s.past().size()));
    // Added up from the two lists, so the total agrees with the other two figures: 3 upcoming and
    // 5 past give 8.
    m_stats[2]->setValue(count(s.upcoming().size() + s.past().size()));
    const bool past = s.showingPast();
    const QColor tone = colors::argb(past ? kPast : kUpcoming);
    m_listIcon->setIcon(past ? QStringLiteral("history") : QStringLiteral("event_available"));
    m_listIcon->setTone(tone);
    // The section's titles, subtitles, empty messages and hints have no Arabic form.
    page_text::setText(m_listTitle, past ? QStringLiteral("Past briefings") : QStringLiteral("Upcoming briefings"));
    page_text::setText(m_listSubtitle, past ? QStringLiteral("Review completed sessions and keep a clean record of prior briefings.")
                                            : QStringLiteral("Track upcoming weekly briefing sessions and stay prepared before they begin."));
    const std::size_t shown = s.selected().size();
    m_countPill->setText(ui_copy::formatZeltoUiCopy(
        design::context().copy(QStringLiteral("{value1} session{value2}")),
        {{QStringLiteral("value1"), count(shown)},
         {QStringLiteral("value2"), DesignContext::instance().isArabic() || shown == 1 ? QString() : QStringLiteral("s")}}));
    m_countPill->setTone(tone);
    // These two conditions are opposites, so either the empty card or the month lists are visible,
    // never both.
    m_empty->setVisible(shown == 0);
    m_groups->setVisible(shown > 0);
    m_emptyIcon->setIcon(past ? QStringLiteral("history_dashed_clock") : QStringLiteral("event_available"));
    page_text::setText(m_emptyTitle, past ? QStringLiteral("No past briefings yet") : QStringLiteral("No upcoming briefings"));
    page_text::setText(m_emptyHint, past ? QStringLiteral("Completed weekly briefings will be archived here.")
                                         : QStringLiteral("New weekly briefing sessions will appear here once scheduled."));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    m_emptyHint->setAlignment(Qt::AlignHCenter);
    const bool hasNext = !s.upcoming().empty();
    // The box is hidden when nothing is upcoming, and the test below also keeps front() from being
    // called on an empty list. This does not depend on the chosen tab: the next briefing stays
    // visible while past ones are listed.
    m_nextBox->setVisible(hasNext);
    if (hasNext) {
        const auto& next = s.upcoming().front();
        m_next->setText(ui_copy::formatZeltoUiCopy(
                                       design::context().copy(QStringLiteral("Next briefing: {value1} | {value2}")),
                                       {{QStringLiteral("value1"), design::context().copy(next.title)},
                                        {QStringLiteral("value2"), briefing_slot_text::startText(next, now, QStringLiteral("ddd, d MMM • hh:mm AP"))}}));
    }
    // Without a recorded update time the line is hidden, and the time is read only inside the test
    // below.
    m_updated->setVisible(s.lastUpdated().has_value());
    if (s.lastUpdated()) {
        page_text::setText(m_updated, ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Updated {value1}")),
                                                                 {{QStringLiteral("value1"), briefing_slot_text::locale().toString(s.lastUpdated()->toLocalTime(), QStringLiteral("hh:mm AP"))}}));
    }
    // Runs in the narrow layout too, although the card is hidden there, so its content is already
    // up to date when the window is widened.
    fillFocus(now);
    page_text::setText(m_focusNote,
                       design::context().copy(s.showingPast() ? QStringLiteral("You are reviewing archived sessions. Switch back to Upcoming when you need the next meeting queue.")
                                            : QStringLiteral("You are viewing the live agenda. Switch tabs to review past briefings without leaving the page.")));
    fillGroups(now);
}
