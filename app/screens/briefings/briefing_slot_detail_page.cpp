// One slot's details: the header with the date badge, title, status and chips; the people on the
// booking; the Zoom meeting with its copy buttons and Join button; the booking data.
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/briefing_slots_parts.h"
#include "screens/briefings/briefing_slot_text.h"
#include "screens/briefings/briefing_slots_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_display.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>

namespace {

// One line of the details: its icon at the start edge, the label (small, muted) over the value, and the
// copy button at the end when the line has one. A line with an address opens it when tapped.
class BriefingSlotDetailRow final : public TapControl {
public:
    // The row reference is only used while the constructor runs. What the handlers need later
    // (link, label, value) is copied into them, and the icon name is kept in m_icon for painting.
    BriefingSlotDetailRow(const BriefingSlotDetailState::InfoRow& row, QWidget* parent) : TapControl(parent, 0.99), m_icon(row.icon) {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(10);
        // The spacer is 36 - 10 = 26 wide, which keeps the texts clear of the 20 wide icon that
        // paintContent draws. The icon is no widget, so the layout knows nothing of it.
        line->addSpacing(kIconSpace - 10);  // the icon, painted at the start edge
        auto* texts = new QVBoxLayout();
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        const QString label = DesignContext::instance().copy(row.label);
        auto* caption = page_text::label(label, page_text::Role::small, this);
        // A phone number reads left to right in either language.
        const QString shown = row.link.scheme() == QLatin1String("tel") ? QChar(0x2066) + row.value + QChar(0x2069) : row.value;
        // Only the visible label gets the direction marks around a phone number. The copy button
        // and the accessible name use row.value, so a pasted number carries no hidden characters.
        auto* value = page_text::label(shown, row.link.isValid() ? page_text::Role::accent : page_text::Role::body, this, true);
        value->setObjectName(QStringLiteral("briefing_detail_value"));
        for (QLabel* text : {caption, value}) {
            // The labels let mouse events through, so a press on the text reaches the row itself
            // and counts as a tap on it.
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(text);
        }
        line->addLayout(texts, 1);
        if (!row.copyLabel.isEmpty()) {
            const QString copyLabel = DesignContext::instance().copy(row.copyLabel);
            auto* copy = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Copy")), QStringLiteral("briefing_copy"), this, 34);
            copy->setIcon(QStringLiteral("content_copy"));
            // Both strings are captured by value, and copyValue is static, so the button needs
            // neither the row data nor a pointer to the screen.
            copy->setSyncAction([copyLabel, text = row.value] { BriefingSlotDetailScreen::copyValue(copyLabel, text); });
            // Named by what it copies (after the action: the button names itself by its label on a change).
            copy->setAccessibleName(copyLabel);
            copy->setAccessibleDescription(DesignContext::instance().copy(QStringLiteral("Copy")));
            line->addWidget(copy, 0, Qt::AlignVCenter);
        }
        setAccessibleName(label + QStringLiteral(": ") + row.value);
        const bool tappable = row.link.isValid();
        // A default QUrl is not valid, so a row without a link takes no taps, gets no hand cursor
        // and is announced as a list item instead.
        setInteractive(tappable);
        if (tappable) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            connect(this, &TapControl::tapped, this, [link = row.link] {
                // Nothing to open it with is no fault of the page.
                try {
                    (void)common::commonLaunchUrl(link.toString(QUrl::FullyEncoded));
                } catch (const std::exception&) {
                }
            });
        } else {
            accessibility::setRole(this, QAccessible::ListItem);
        }
        setFocusRingRadius(12);
    }

protected:
    void paintContent(QPainter& painter) override {
        if (m_icon.isEmpty()) {
            return;
        }
        // The icon is painted by hand, so mirroring is done here too: in a right-to-left row 300
        // wide it starts at x = 280, otherwise at 0. It stays 8 from the top, level with the first
        // lines even when a long value wraps.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF box(rtl ? width() - 20 : 0, 8, 20, 20);
        app_icons::paint(painter, box, m_icon, page_text::color(page_text::Role::accent));
    }

private:
    static constexpr int kIconSpace = 36;
    QString m_icon;
};

// A card of detail rows: with a heading, a glass panel whose header row holds the icon in a small tile
// tinted with the accent and the heading; without, a plain inset box.
SectionCard* slotDetailRows(const QString& heading, const QString& icon, const QColor& accent,
                            const std::vector<BriefingSlotDetailState::InfoRow>& rows, QWidget* parent) {
    // An empty heading selects the plain form with the smaller sizes; the icon and accent
    // arguments are then not used, which is why the people card passes empty ones.
    auto* card = SectionCard::panel(parent, heading.isEmpty() ? 4 : 8, heading.isEmpty() ? 16 : 20);
    if (!heading.isEmpty()) {
        auto* header = new QWidget(card);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 4);
        headerRow->setSpacing(10);
        auto* tile = new BriefingTintChip(BriefingTintChip::Kind::tile, icon, QString(), accent, header);
        tile->setIconInTone(true);
        tile->setTileSize(34);
        // The tile is decoration: it lets mouse events through and refuses focus, so it adds no
        // stop for the Tab key.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        tile->setFocusPolicy(Qt::NoFocus);
        headerRow->addWidget(tile);
        auto* title = page_text::label(heading, page_text::Role::heading, header);
        title->setObjectName(QStringLiteral("briefing_slot_section_title"));
        headerRow->addWidget(title, 1);
        card->addWidget(header);
    }
    for (const auto& row : rows) {
        card->addWidget(new BriefingSlotDetailRow(row, card));
    }
    return card;
}

// A glass panel centred on the page (at most 420 wide), filled by `fill`.
QWidget* centredPanel(QWidget* parent, const QString& name, const std::function<void(SectionCard*)>& fill) {
    // The equal stretches above and below the panel centre it vertically, and the alignment
    // centres it horizontally.
    auto* face = new QWidget(parent);
    face->setObjectName(name);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    auto* panel = SectionCard::panel(face, 10, 22);
    panel->setMaximumWidth(420);
    // Called once, before this function returns, and not kept, so a caller's lambda may capture
    // local state or members that are already set.
    fill(panel);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return face;
}

}  // namespace

// The error view's content: the cloud-off icon, "Failed to load briefing", the error centred and Retry.
BriefingSlotErrorPanel::BriefingSlotErrorPanel(std::function<void()> retry, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new ZeltoFeedbackIcon(QStringLiteral("cloud_off"), QString(), this), 0, Qt::AlignHCenter);
    auto* heading = page_text::label(DesignContext::instance().copy(QStringLiteral("Failed to load briefing")), page_text::Role::heading, this, true);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // Starts empty; setMessage fills it before the screen shows this panel.
    m_message = page_text::label(QString(), page_text::Role::secondary, this, true);
    m_message->setAlignment(Qt::AlignCenter);
    column->addWidget(m_message);
    m_retry = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Retry")), QStringLiteral("briefing_slot_retry"), this);
    m_retry->setIcon(QStringLiteral("refresh"));
    m_retry->setSyncAction(std::move(retry));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
}

void BriefingSlotErrorPanel::setMessage(const QString& message) {
    page_text::setText(m_message, message);
    // Centring is set again after the text, so the message ends up centred whatever
    // page_text::setText does to the alignment.
    m_message->setAlignment(Qt::AlignCenter);
}

// Wraps the given slot in a new state, so details can be shown from data already at hand. The
// state is created here without a parent, and the other constructor adopts it.
BriefingSlotDetailScreen::BriefingSlotDetailScreen(BriefingSlotModel slot, QWidget* parent)
    : BriefingSlotDetailScreen(new BriefingSlotDetailState(slot.id, slot), parent) {}

BriefingSlotDetailScreen::BriefingSlotDetailScreen(BriefingSlotDetailState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_faces(new QStackedWidget(this)) {
    // A state without a parent becomes the screen's child and is deleted with it. One that has a
    // parent stays with its owner, who must keep it alive as long as the screen, since m_state is
    // used without a check.
    if (!m_state->parent()) {
        m_state->setParent(this);
    }
    setObjectName(QStringLiteral("briefing_slot_detail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_faces);
    // Loading: a glass panel in the middle with the activity indicator in the accent orange.
    m_loading = centredPanel(m_faces, QStringLiteral("briefing_slot_loading"), [](SectionCard* panel) {
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, panel);
        spinner->setColor(design::palette().primary);
        spinner->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
        panel->addWidget(spinner);
        // The alignment is set on the panel's layout after the spinner has been added, because a
        // layout can only align a widget it already holds.
        panel->body()->setAlignment(spinner, Qt::AlignCenter);
    });
    QPointer<BriefingSlotDetailScreen> self(this);
    m_error = new BriefingSlotErrorPanel([self] {
        if (self) {
            // The empty continuation is intended: the result reaches the page through the state's
            // changed signal, not through the finished task. The screen is given as context, so
            // nothing runs on it after its deletion.
            QCoro::connect(self->m_state->refresh(), self.data(), [] {});
        }
    });
    m_error->setObjectName(QStringLiteral("briefing_slot_error"));
    // The fill function reads m_error, so the error panel must be made before this call.
    m_errorPanel = centredPanel(m_faces, QStringLiteral("briefing_slot_error_panel"), [this](SectionCard* panel) { panel->addWidget(m_error); });
    auto* noData = page_text::label(DesignContext::instance().copy(QStringLiteral("No data")), page_text::Role::secondary, m_faces);
    noData->setAlignment(Qt::AlignCenter);
    m_noData = noData;
    // The slot view is not among these fixed faces; showState builds it when there is a slot to
    // show.
    for (QWidget* face : {static_cast<QWidget*>(m_loading), m_errorPanel, m_noData}) {
        m_faces->addWidget(face);
    }
    connect(m_state, &BriefingSlotDetailState::changed, this, [this] { showState(); });
    // The state may already hold a slot when it is handed over and need not signal again, so the
    // first face is chosen here instead of waiting for a change.
    showState();
}

// Picks one face by a fixed priority: loading, then error, then no data, then the slot. A refresh
// that sets loading thus covers a slot shown before, and an error hides a slot even if the state
// still holds one.
void BriefingSlotDetailScreen::showState() {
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
    setAccessibleName(DesignContext::instance().copy(s.slot()->title));
    // The old view is taken out at once but deleted later. The change may have been started by the
    // Refresh action inside that very view, and deleting it directly could destroy a control whose
    // handler is still running.
    if (m_view) {
        m_faces->removeWidget(m_view);
        m_view->deleteLater();
    }
    // The view is built anew from the slot on every change that reaches this point; nothing in the
    // old one is updated in place. Code elsewhere must not keep pointers to widgets inside it.
    m_view = buildSlotView(*s.slot());
    m_faces->addWidget(m_view);
    m_faces->setCurrentWidget(m_view);
}

// Builds the whole page for one slot and returns it without adding it to the stack, which
// showState does. The slot belongs to the state and may be replaced by a refresh, so handlers made
// here copy what they need instead of keeping the reference.
QWidget* BriefingSlotDetailScreen::buildSlotView(const BriefingSlotModel& slot) {
    QPointer<BriefingSlotDetailScreen> self(this);
    // Read once, so that the date badge, the status, the times and the duration are all worked out
    // from the same moment.
    const auto now = appClock().now();
    // The glass app bar over the scrolling column: Back to the schedule and Refresh.
    auto* view = new QWidget(m_faces);
    auto* viewColumn = new QVBoxLayout(view);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(0);
    GlassAppBar::Config bar;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    };
    bar.icon = QStringLiteral("fact_check");
    bar.title = DesignContext::instance().copy(QStringLiteral("Briefing Details"));
    bar.actions.append(GlassAppBarAction{QStringLiteral("refresh"),
                                         [self] {
                                             if (self) {
                                                 QCoro::connect(self->m_state->refresh(), self.data(), [] {});
                                             }
                                         },
                                         DesignContext::instance().copy(QStringLiteral("Refresh"))});
    auto* appBar = new GlassAppBar(bar, view);
    appBar->setObjectName(QStringLiteral("briefing_slot_app_bar"));
    // The same name goes to every action tile found, which is right as long as Refresh is the only
    // action. A second action would need its own way of being told apart.
    for (auto* tile : appBar->findChildren<GlassAppBarActionTile*>()) {
        tile->setObjectName(QStringLiteral("briefing_slot_refresh"));
    }
    // The app bar is the first item of the one scrolling list: it scrolls away with the slot.
    auto* frame = new PageFrame(view);
    viewColumn->addWidget(frame, 1);
    // The bar is created under the view and moved to the frame here, so it belongs to the
    // scrolling content from the start.
    appBar->setParent(frame);
    frame->addWidget(appBar);

    auto* main = new SectionCard({}, {}, frame);
    auto* head = new QWidget(main);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = new SectionCard({}, {}, head);
    badge->setObjectName(QStringLiteral("briefing_slot_date_badge"));
    auto* month = page_text::label(briefing_slot_text::startText(slot, now, QStringLiteral("MMM")).toUpper(), page_text::Role::secondary, badge);
    // The day is taken after conversion to local time: a start at 22:30 UTC on the 3rd shows 4 on
    // a device at UTC+4.
    auto* day = page_text::label(QString::number(slot.startDateTime(now).toLocalTime().date().day()), page_text::Role::strong, badge);
    month->setAlignment(Qt::AlignCenter);
    day->setAlignment(Qt::AlignCenter);
    badge->addWidget(month);
    badge->addWidget(day);
    headRow->addWidget(badge);
    // The title takes the stretch, so it uses the free width and wraps there, while the badge and
    // the status keep to the two ends.
    headRow->addWidget(page_text::label(DesignContext::instance().copy(slot.title), page_text::Role::strong, head, true), 1);
    auto* pill = new StatusPill(briefing_slot_text::badgeText(slot, now), briefing_slot_text::pillTone(slot.status), {}, head);
    pill->setAsWritten(true);  // already in the language it shows in
    pill->setObjectName(QStringLiteral("briefing_slot_status"));
    // "closed" in the on-surface colour at 38 %, any other status outside the three toned ones at 24 %,
    // both taken again when the theme changes.
    if (const auto colour = BriefingSlotDetailState::pillColour(slot.status);
        colour == BriefingSlotDetailState::PillColour::closedMuted || colour == BriefingSlotDetailState::PillColour::otherMuted) {
        // The condition above lets only the two muted kinds through, so anything that is not
        // closedMuted here is otherMuted. The other statuses keep the tone given to the pill when
        // it was made.
        const double share = colour == BriefingSlotDetailState::PillColour::closedMuted ? 0.38 : 0.24;
        // The theme is read inside the lambda, not captured, so each run takes the colours valid
        // at that time.
        const auto muted = [pill, share] {
            const AppTheme& theme = design::theme();
            pill->setColour(text_contrast::over(colors::withOpacity(theme.scheme.onSurface, share), theme.palette.surface));
        };
        // The first run sets the colour now, as the connection below only acts on later changes.
        muted();
        // The pill is the connection's context. Views are replaced on each change, and this drops
        // the connection together with the old pill instead of leaving a handler with a dangling
        // pointer.
        connect(&DesignContext::instance(), &DesignContext::changed, pill, muted);
    }
    headRow->addWidget(pill, 0, Qt::AlignTop);
    main->addWidget(head);
    auto* chips = new QWidget(main);
    chips->setObjectName(QStringLiteral("briefing_slot_chips"));
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->addWidget(new StatusPill(briefing_slot_text::startText(slot, now, QStringLiteral("dddd, d MMMM yyyy")), PillTone::neutral,
                                      QStringLiteral("calendar_today"), chips));
    // Only the start is formatted here; the end is the slot's own endTime text, put in as it
    // stands.
    chipRow->addWidget(new StatusPill(briefing_slot_text::startText(slot, now, QStringLiteral("hh:mm AP")) + QStringLiteral(" - ") + slot.endTime,
                                      PillTone::neutral, QStringLiteral("schedule"), chips));
    chipRow->addWidget(new StatusPill(briefing_slot_text::durationText(slot, now), PillTone::neutral, QStringLiteral("timer"), chips));
    // Text, tone and icon all follow from hasZoom and must be changed together, or the chip would
    // show a camera beside "In-person" or the reverse.
    chipRow->addWidget(new StatusPill(DesignContext::instance().copy(slot.hasZoom() ? QStringLiteral("Zoom ready") : QStringLiteral("In-person")),
                                      slot.hasZoom() ? PillTone::info : PillTone::warning,
                                      slot.hasZoom() ? QStringLiteral("video_camera_front") : QStringLiteral("location_on"), chips));
    chipRow->addStretch(1);
    main->addWidget(chips);
    // The empty heading gives the plain form without a header row.
    auto* people = slotDetailRows({}, {}, {}, BriefingSlotDetailState::peopleRows(slot), main);
    people->setObjectName(QStringLiteral("briefing_slot_people"));
    // A tinted box inside the main panel.
    people->setLevel(ZeltoSurfaceLevel::inset);
    main->addWidget(people);
    frame->addWidget(main);

    // The Zoom meeting only with a join link, even when a meeting id is known.
    if (const auto zoomRows = BriefingSlotDetailState::zoomRows(slot); !zoomRows.empty()) {
        auto* zoom = slotDetailRows(DesignContext::instance().copy(QStringLiteral("Zoom Meeting")), QStringLiteral("video_camera_front"),
                                    QColor::fromRgba(briefing_slots_colours::kZoom), zoomRows, frame);
        zoom->setObjectName(QStringLiteral("briefing_slot_zoom"));
        // The link is asked for separately from the rows, so the card can appear without a button,
        // but the button can't appear without a link.
        if (const auto join = BriefingSlotDetailState::joinLink(slot)) {
            auto* open = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Join Zoom Meeting")), QStringLiteral("briefing_join_zoom"), zoom, 44);
            // On Zoom blue with the open-in-new glyph; the label dark, as white would not read on that blue.
            open->setIcon(QStringLiteral("open_in_new"));
            open->setFill(QColor::fromRgba(briefing_slots_colours::kZoom));
            open->setTextColor(QColor::fromRgba(0xFF12102D));
            // The address is turned into text now and captured by value, so the button keeps
            // working on its own copy after the local link is gone. Full encoding keeps special
            // characters in the link escaped.
            open->setSyncAction([address = join->toString(QUrl::FullyEncoded)] {
                try {
                    (void)common::commonLaunchUrl(address);
                } catch (const std::exception&) {
                }
            });
            zoom->addWidget(open);
        }
        frame->addWidget(zoom);
    }
    // This card has no condition around it, unlike the Zoom card, so it closes the page for every
    // slot.
    auto* info = slotDetailRows(DesignContext::instance().copy(QStringLiteral("Booking Info")), QStringLiteral("assignment"),
                                QColor::fromRgba(briefing_slots_colours::kAccent), BriefingSlotDetailState::bookingInfo(slot, briefing_slot_text::locale()), frame);
    info->setObjectName(QStringLiteral("briefing_slot_booking_info"));
    frame->addWidget(info);
    return view;
}

// Static, so the detail rows can call it without knowing the screen. The label is expected already
// translated, and it only goes into the message; the clipboard gets the value alone.
void BriefingSlotDetailScreen::copyValue(const QString& label, const QString& value) {
    // The platform may offer no clipboard service, in which case the pointer is null and the write
    // is skipped.
    if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
        clipboard->setText(value);
    }
    // The sentence is translated with its placeholder still in it and filled afterwards, since a
    // text with the label already inserted would not match a fixed translation. With the label
    // "Meeting ID" the English result is "Meeting ID copied to clipboard".
    page_toast::show(ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("{value1} copied to clipboard")), {{QStringLiteral("value1"), label}}),
                     AppToastType::success);
}
