// The leads page, its stats strip, view toggle and filter sheet.
#include "screens/crm/leads/leads_page.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/virtual_board.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/leads/lead_boards.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_content.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QLoggingCategory>
#include <QVariantAnimation>

#include <map>

namespace {

// Lays out the leads page and keeps it in step with the store and with one shared LeadsPageState.
// Search, toggle, stat cards, the clearing pill and the filter sheet write to that state and then
// ask for a redraw; store changes ask for one too. redraw() works out the visible indexes once and
// feeds the strip, the pills and LeadsContent, and the strip and pills skip work when their
// figures or texts are unchanged. memories() ties a store to its current page and state, so a
// rebuilt page or an open sheet keeps working on the same filters.
Q_LOGGING_CATEGORY(lcLeadsPage, "zelto.crm.leads", QtInfoMsg)

TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

// The page state of the leads page now shown for a store. A page built while the previous one still
// exists (the shell rebuilding after a change of its layout) takes the same state; a page
// built after it is gone (the page chosen again) starts afresh.
struct PageMemory {
    // Weak, so that remembering a page does not extend the life of the store's token; its expiry
    // marks the entry as stale even if the address used as the key is given out again.
    std::weak_ptr<const bool> life;
    std::shared_ptr<LeadsPageState> state;
    QPointer<LeadsPage> page;
};

// One map for the whole process, made on the first call. The keys are only compared, not followed,
// so an entry whose store is gone may remain until the LeadsPage constructor removes it.
std::map<const AppState*, PageMemory>& memories() {
    static std::map<const AppState*, PageMemory> all;
    return all;
}

// Redraws whichever leads page now shows `state` (the sheet outlives rebuilds of the page).
void redrawPageOf(const std::shared_ptr<LeadsPageState>& state) {
    for (auto& [store, memory] : memories()) {
        // States are matched by identity, not by content, so pages working on another state are
        // left alone. `memory.page` empties itself when its page is destroyed, and the entry is
        // then skipped.
        if (memory.state == state && memory.page) {
            memory.page->redraw();
        }
    }
}

// The colour of the strip's cards.
QColor accentOf(LeadsFocus focus) {
    switch (focus) {
        case LeadsFocus::all:
        case LeadsFocus::hot:
            return crm_home::accentColor(CrmAccent::primary);
        case LeadsFocus::dueFollowUp:
            return crm_home::accentColor(CrmAccent::amber);
        case LeadsFocus::purchased:
            return crm_home::accentColor(CrmAccent::tertiary);
        case LeadsFocus::website:
            return crm_home::accentColor(CrmAccent::cyan);
    }
    return crm_home::accentColor(CrmAccent::primary);
}

// The filter sheet's content: the four drop-downs, the two chips, "Reset" and "Apply". Every change
// goes to the page at once; sync() shows the state's values again.
class LeadFilterSheet final : public QWidget {
public:
    LeadFilterSheet(std::shared_ptr<LeadsPageState> state, QStringList assignees)
        : m_state(std::move(state)), m_assignees(std::move(assignees)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);

        // The first entry carries an invalid QVariant, which stands for no filter: takeDropdowns()
        // turns it into nullopt and sync() selects index 0 for it. The others carry the enumerator
        // as an int, the form sync() later searches for with findData().
        QList<GlassDropdownField::Item> types{{design::context().copy(QStringLiteral("All types")), QVariant()}};
        for (const LeadType type : {LeadType::seller, LeadType::buyer}) {
            types.append({design::context().copy(crm_home::enumLabel(type)), static_cast<int>(type)});
        }
        QList<GlassDropdownField::Item> statuses{{design::context().copy(QStringLiteral("All status")), QVariant()}};
        for (const LeadStatus status : leads_rules::kStages) {
            statuses.append({design::context().copy(crm_home::enumLabel(status)), static_cast<int>(status)});
        }
        QList<GlassDropdownField::Item> priorities{{design::context().copy(QStringLiteral("All priority")), QVariant()}};
        for (const Priority priority : {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
            priorities.append({design::context().copy(crm_home::enumLabel(priority)), static_cast<int>(priority)});
        }
        // The people are added in the order of m_assignees, so a position in that list is also the
        // combo box's index; sync() depends on it. No entry with an invalid QVariant is put in
        // front here, unlike in the other three.
        QList<GlassDropdownField::Item> people;
        for (const QString& name : m_assignees) {
            people.append({name, name});
        }
        m_type = new GlassDropdownField(QStringLiteral("Type"), types, std::nullopt);
        m_status = new GlassDropdownField(QStringLiteral("Status"), statuses, std::nullopt);
        m_priority = new GlassDropdownField(QStringLiteral("Priority"), priorities, std::nullopt);
        m_assignee = new GlassDropdownField(QStringLiteral("Assignee"), people, std::nullopt);
        for (GlassDropdownField* field : {m_type, m_status, m_priority, m_assignee}) {
            // activated comes from a user's choice, not from setCurrentIndex(), so sync() can
            // write the boxes without being taken for input.
            connect(field->comboBox(), &QComboBox::activated, this, [this] { takeDropdowns(); });
        }
        // Side by side from 520 of the sheet's content width, one under another below it.
        column->addWidget(new CrmResponsiveSection(m_type, m_status, 1, 1, 520, 12));
        column->addWidget(new CrmResponsiveSection(m_priority, m_assignee, 1, 1, 520, 12));

        m_chips = new QVBoxLayout;
        m_chips->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_chips);

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        auto* reset = new CrmGlassButton(QStringLiteral("Reset"), QStringLiteral("restart_alt"), [this] {
            m_state->resetFilters();
            changed();
        });
        // The filters are already in force by now, so this only closes the sheet. The frame is
        // looked up on tap because this widget is built before it has a parent there; the nearest
        // GlassBottomSheet wins, and enclosingSheet() is asked only when there is none.
        auto* apply = new CrmPrimaryActionButton(QStringLiteral("Apply"), QStringLiteral("check"), [this] {
            for (QWidget* at = parentWidget(); at != nullptr; at = at->parentWidget()) {
                if (auto* frame = qobject_cast<GlassBottomSheet*>(at)) {
                    frame->closeSheet();
                    return;
                }
            }
            if (ZeltoBottomSheet* sheet = crm_home::enclosingSheet(this)) {
                sheet->close();
            }
        });
        buttons->addWidget(reset, 1);
        buttons->addWidget(apply, 1);
        column->addLayout(buttons);
        m_reset = reset;
        m_apply = apply;
        // Comes last because sync() fills m_chips and puts m_reset and m_apply in the tab order,
        // so all three must be set by then.
        sync();
    }

    // Copies the state into the drop-downs with their signals blocked, then builds both chips
    // anew, since a chip is given its selected look when it is constructed. Runs once from the
    // constructor and afterwards from changed().
    void sync() {
        const auto select = [](GlassDropdownField* field, const QVariant& value) {
            QComboBox* combo = field->comboBox();
            const QSignalBlocker quiet(combo);
            // findData() gives -1 for a value the box does not hold, which shows as no selection.
            combo->setCurrentIndex(value.isValid() ? combo->findData(value) : 0);
        };
        select(m_type, m_state->typeFilter ? QVariant(static_cast<int>(*m_state->typeFilter)) : QVariant());
        select(m_status, m_state->statusFilter ? QVariant(static_cast<int>(*m_state->statusFilter)) : QVariant());
        select(m_priority,
               m_state->priorityFilter ? QVariant(static_cast<int>(*m_state->priorityFilter)) : QVariant());
        {
            QComboBox* combo = m_assignee->comboBox();
            const QSignalBlocker quiet(combo);
            // An assignee no lead carries any more stays in force but shows no selection.
            combo->setCurrentIndex(static_cast<int>(m_assignees.indexOf(m_state->assigneeFilter)));
        }
        // The chip the keyboard was on is replaced by its successor, which keeps the focus.
        const qsizetype focused =
            m_chipRow != nullptr ? m_chipRow->items().indexOf(QApplication::focusWidget()) : -1;
        // These chips are deleted at once, not with deleteLater(), so the focused position has to
        // be read before this loop, and sync() must not run inside a chip's own tap handler.
        while (QLayoutItem* item = m_chips->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        auto* starred = new LeadChoiceChip(design::context().copy(QStringLiteral("Starred")), m_state->starredOnly, [this] {
            m_state->starredOnly = !m_state->starredOnly;
            changed();
        });
        auto* purchased =
            new LeadChoiceChip(design::context().copy(QStringLiteral("Purchased")), m_state->purchasedOnly, [this] {
                m_state->purchasedOnly = !m_state->purchasedOnly;
                changed();
            });
        m_chipRow = new CrmWrap({starred, purchased}, 8);
        m_chips->addWidget(m_chipRow);
        // Tab follows the sheet from top to bottom: the pickers, the chips, then "Reset" and "Apply".
        QWidget::setTabOrder(m_assignee->comboBox(), starred);
        QWidget::setTabOrder(starred, purchased);
        QWidget::setTabOrder(purchased, m_reset);
        QWidget::setTabOrder(m_reset, m_apply);
        // -1 means the focus was elsewhere and is left there. With the keyboard on "Purchased",
        // `focused` is 1 and the new chip at position 1 receives it.
        if (focused >= 0) {
            if (focused < m_chipRow->items().size()) {
                m_chipRow->items().at(focused)->setFocus(Qt::OtherFocusReason);
            }
        }
    }

private:
    void takeDropdowns() {
        const auto value = [](GlassDropdownField* field) { return field->comboBox()->currentData(); };
        const QVariant type = value(m_type);
        const QVariant status = value(m_status);
        const QVariant priority = value(m_priority);
        m_state->typeFilter = type.isValid() ? std::optional(static_cast<LeadType>(type.toInt())) : std::nullopt;
        m_state->statusFilter =
            status.isValid() ? std::optional(static_cast<LeadStatus>(status.toInt())) : std::nullopt;
        m_state->priorityFilter =
            priority.isValid() ? std::optional(static_cast<Priority>(priority.toInt())) : std::nullopt;
        // With no selection the current assignee filter is kept. Otherwise choosing a type would
        // also wipe a filter for someone who is no longer in the list.
        if (m_assignee->comboBox()->currentIndex() >= 0) {
            m_state->assigneeFilter = value(m_assignee).toString();
        }
        changed();
    }

    void changed() {
        // The chip that was tapped is replaced: sync after the tap has finished.
        QPointer<LeadFilterSheet> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->sync();
            }
        });
        // The page redraws at once, within the handler; only the sheet's own refresh waits,
        // because that is what deletes the chips.
        redrawPageOf(m_state);
    }

    std::shared_ptr<LeadsPageState> m_state;
    QStringList m_assignees;
    GlassDropdownField* m_type;
    GlassDropdownField* m_status;
    GlassDropdownField* m_priority;
    GlassDropdownField* m_assignee;
    QVBoxLayout* m_chips;
    CrmWrap* m_chipRow = nullptr;
    QWidget* m_reset = nullptr;
    QWidget* m_apply = nullptr;
};

}  // namespace

// ---- LeadStatCard ----------------------------------------------------------------------------------

namespace {
// The selected card's outline, laid over the card.
class SelectedOutline final : public QWidget {
public:
    SelectedOutline(QColor color, QWidget* parent) : QWidget(parent), m_color(std::move(color)) {
        // The outline covers the whole card, so without this it would take the taps meant for the
        // card below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors::withOpacity(m_color, 0.55), 1.4));
        painter.setBrush(Qt::NoBrush);
        // The inset of 0.7 is half the 1.4 pen, which keeps the full stroke inside the widget. On
        // a card 200 wide the line runs from 0.7 to 199.3 and its paint covers 0 to 200.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 28, 28);
    }

private:
    QColor m_color;
};

// Keeps a child the size of the widget it watches.
class FollowSize final : public QObject {
public:
    explicit FollowSize(QWidget* follower) : QObject(follower), m_follower(follower) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // rect() is in the watched widget's own coordinates, which fits only when the follower
            // is its direct child. The cast also requires that the filter be installed on a
            // QWidget.
            m_follower->setGeometry(static_cast<QWidget*>(watched)->rect());
        }
        return false;
    }

private:
    QWidget* m_follower;
};
}  // namespace

LeadStatCard::LeadStatCard(const QString& title, const QString& value, const QString& icon, const QString& caption,
                           const QColor& accent, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_title(design::context().copy(title)), m_caption(design::context().copy(caption)), m_selected(selected) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_card = new CrmMobileDashboardCard(title, value, caption, icon, accent, std::move(onTap));
    name(value);
    if (selected) {
        m_card->setAccessibleDescription(design::context().copy(QStringLiteral("Selected")));
    }
    layout->addWidget(m_card);
    if (selected) {
        auto* outline = new SelectedOutline(accent, m_card);
        // FollowSize acts on resizes only, so the outline gets its starting size here, and raise()
        // puts it over the card's other children.
        outline->setGeometry(m_card->rect());
        outline->raise();
        m_card->installEventFilter(new FollowSize(outline));
    }
}

void LeadStatCard::setValue(const QString& value) {
    m_card->setValue(value);
    name(value);
}

// Composes one phrase, for example "Hot Leads: 4. High, urgent or starred". It is set again on
// every value change, because the accessible name would otherwise keep the old figure.
void LeadStatCard::name(const QString& value) {
    m_card->setAccessibleName(m_title + QStringLiteral(": ") + value + QStringLiteral(". ") + m_caption);
}

// ---- LeadStatsStrip --------------------------------------------------------------------------------

LeadStatsStrip::LeadStatsStrip(const LeadStats& stats, std::optional<LeadsFocus> active,
                               std::function<void(LeadsFocus)> onFocus, QWidget* parent)
    : QWidget(parent) {
    struct Entry {
        const char* title;
        int value;
        const char* icon;
        QString caption;
        LeadsFocus focus;
    };
    // The order is fixed by setVisibleCount(), which treats the first card as the visible count.
    // That card's caption also depends on `active`, so a change of focus needs a new strip.
    const Entry entries[] = {
        {"Visible Leads", stats.visible, "person_search",
         active ? QStringLiteral("Tap to clear focus") : QStringLiteral("After filters"), LeadsFocus::all},
        {"Hot Leads", stats.hot, "local_fire_department", QStringLiteral("High, urgent or starred"), LeadsFocus::hot},
        {"Follow-ups", stats.dueFollowUp, "event_available", QStringLiteral("Due within 24h"), LeadsFocus::dueFollowUp},
        {"Purchased", stats.purchased, "shopping_bag", QStringLiteral("Lead store"), LeadsFocus::purchased},
        {"Website", stats.website, "public", QStringLiteral("KOLVARIS"), LeadsFocus::website},
    };
    QList<QWidget*> cards;
    for (const Entry& entry : entries) {
        const LeadsFocus focus = entry.focus;
        const bool selected = active && *active == focus;
        auto* card = new LeadStatCard(QString::fromLatin1(entry.title), QString::number(entry.value),
                                      QString::fromLatin1(entry.icon), entry.caption, accentOf(focus), selected,
                                      [onFocus, focus] {
                                          if (onFocus) {
                                              onFocus(focus);
                                          }
                                      });
        m_cards.append(card);
        cards.append(card);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CrmAdaptiveGrid(cards, CrmAdaptiveGrid::Columns{5, 3, 2}, 10, 88));
}

// Updates one figure in place, which spares the strip a rebuild while a search narrows the list.
// It fits only while the other figures and the focus stay the same; updateStrip() checks that.
void LeadStatsStrip::setVisibleCount(int visible) {
    m_cards.front()->setValue(QString::number(visible));
}

// ---- ToggleSegment / LeadsViewToggle ---------------------------------------------------------------

ToggleSegment::ToggleSegment(const QString& label, const QString& icon, bool selected, std::function<void()> onTap,
                             QWidget* parent)
    : TapControl(parent), m_label(label), m_icon(icon), m_selected(selected), m_tint(selected ? 1.0 : 0.0) {
    setFocusRingRadius(999);
    setAccessibleName(design::context().copy(label));
    accessibility::setRole(this, QAccessible::RadioButton);
    m_animation = new QVariantAnimation(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_tint = value.toDouble();
        update();
    });
    connect(this, &TapControl::tapped, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
}

void ToggleSegment::setSelected(bool selected) {
    // redraw() calls this through setKanban() every time, so an unchanged value has to leave a
    // running fade alone.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    const double target = selected ? 1.0 : 0.0;
    if (DesignContext::instance().environment().disableAnimations) {
        m_tint = target;
        update();
        return;
    }
    m_animation->stop();
    m_animation->setDuration(180);
    // Starting from the current tint avoids a jump when the choice flips midway: at 0.4 a new
    // selection fades from 0.4 to 1.0, not from 0.
    m_animation->setStartValue(m_tint);
    m_animation->setEndValue(target);
    m_animation->start();
}

QSize ToggleSegment::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    // Icon 18, gap 6 and 12 of room on either side of the content, so a label 40 wide gives 88 by
    // 40. The font and the 18 and 6 have to match paintContent(), or the label would no longer fit
    // as measured.
    return {QFontMetrics(font).horizontalAdvance(design::context().copy(m_label)) + 18 + 6 + 24, 40};
}

void ToggleSegment::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    const QColor base = theme.palette.surfaceCard;
    // The pill is painted translucent, but contrast has to be judged against the colour that
    // results, so the same tint is blended over the card surface first.
    const QColor fill = text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.22 * m_tint), base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(theme.scheme.primary, 0.22 * m_tint));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor foreground = m_tint > 0.5
                                  ? text_contrast::readableOn(fill, {theme.palette.primaryText, theme.scheme.onSurface})
                                  : text_contrast::readableOn(base, {theme.palette.textSecondary, theme.scheme.onSurface});
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString text = design::context().copy(m_label);
    const QFontMetrics metrics(font);
    const int contentWidth = 18 + 6 + metrics.horizontalAdvance(text);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Centres icon and label as one block. At width 120 with a label 40 wide the block is 64 and x
    // is 28: left to right the icon starts at 28 and the label at 52, right to left the label
    // starts at 28 and the icon at 74.
    const double x = (width() - contentWidth) / 2.0;
    app_icons::paint(painter, QRectF(rtl ? x + contentWidth - 18 : x, (height() - 18) / 2.0, 18, 18), m_icon,
                     foreground);
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + 24, 0, metrics.horizontalAdvance(text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

LeadsViewToggle::LeadsViewToggle(bool kanban, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    // A tap does not mark the segment itself. It reports the wish, and the look changes when the
    // page's redraw() calls setKanban().
    m_kanban = new ToggleSegment(QStringLiteral("Kanban"), QStringLiteral("view_kanban"), kanban, [onChange] {
        if (onChange) {
            onChange(true);
        }
    });
    m_list = new ToggleSegment(QStringLiteral("List"), QStringLiteral("view_list"), !kanban, [onChange] {
        if (onChange) {
            onChange(false);
        }
    });
    row->addWidget(m_kanban);
    row->addWidget(m_list);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LeadsViewToggle::setKanban(bool kanban) {
    m_kanban->setSelected(kanban);
    m_list->setSelected(!kanban);
}

void LeadsViewToggle::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.palette.outlineStrong, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// ---- LeadsPage -------------------------------------------------------------------------------------

void LeadsPage::openSheetsPage(QWidget* context, AppState& store) {
    // A full page over the CRM, with a back of its own (the page itself is the CRM shell's ninth page,
    // made without a header); nothing is read from it when it closes.
    AppState* storePointer = &store;
    desktop_navigation::desktopPush(
        context,
        [storePointer](QWidget* parent) -> QWidget* {
            // The back goes to the leads page the entry was tapped on.
            auto guard = std::make_shared<QPointer<QWidget>>();
            GlobalGlassScaffold::Options options;
            options.title = design::context().copy(QStringLiteral("Google Sheets Integration"));
            options.showBack = true;
            // The back action is part of the options and so exists before the page does. It
            // reaches the page through the shared guard, filled in below, and does nothing once
            // the page is gone.
            options.onBack = [guard] {
                if (*guard) {
                    desktop_navigation::desktopSafePop(*guard, DesktopFallbackTarget::dismiss);
                }
            };
            options.body = crm_pages::build(crm_pages::googleSheets, *storePointer, nullptr);
            auto* page = new GlobalGlassScaffold(options, parent);
            page->setObjectName(QStringLiteral("crm_sheets_full_page"));
            *guard = page;
            return page;
        },
        QStringLiteral("GoogleSheetsIntegrationPage"));
}

// Order matters here: the state is settled first because the search field and the toggle read it,
// the timer exists before the store listener that may start it, and redraw() runs only when the
// widgets it updates have been made.
LeadsPage::LeadsPage(AppState& store, QWidget* parent)
    : QWidget(parent), m_store(&store), m_finder(store), m_storeLife(store.lifeToken()) {
    m_sinceStart.start();
    setObjectName(QStringLiteral("crm_leads_page"));

    // The state: the previous page's while it still exists (a rebuild), otherwise a fresh one.
    auto& all = memories();
    for (auto it = all.begin(); it != all.end();) {
        // Runs before the lookup, so a stale entry cannot be mistaken for this store's. erase()
        // returns the next iterator, which keeps the loop valid.
        it = it->second.life.expired() || !it->second.page ? all.erase(it) : std::next(it);
    }
    QPointer<LeadsPage> previous;
    int previousScroll = 0;
    bool searchHadFocus = false;
    if (auto it = all.find(&store); it != all.end() && it->second.page) {
        previous = it->second.page;
        m_state = it->second.state;
        m_state->takePendingFocus();
        if (previous->m_page != nullptr) {
            previousScroll = previous->m_page->verticalScrollBar()->value();
        }
        searchHadFocus = previous->m_search != nullptr && previous->m_search->edit()->hasFocus();
    } else {
        m_state = std::make_shared<LeadsPageState>(store);
    }
    // From here on redrawPageOf() reaches this page, also for a sheet opened from the previous
    // one, because the state pointer they share is the same.
    all[&store] = PageMemory{store.lifeToken(), m_state, this};

    // The page has no laid-out size of its own yet, so the parent's width decides where there is a
    // parent. A width of 0 counts as wide; resizeEvent() corrects the choice later.
    const int width = CrmResponsive::widthOf(parent != nullptr ? parent : this);
    m_narrow = width > 0 && width < CrmResponsive::kTabletWidth;

    QPointer<LeadsPage> self(this);
    // Strip.
    auto* statsHost = new QWidget;
    m_stats = new QVBoxLayout(statsHost);
    m_stats->setContentsMargins(0, 0, 0, 0);

    // Spreadsheet entry.
    const AppTheme& theme = design::theme();
    auto* sheetsBody = new QWidget;
    auto* sheetsRow = new QHBoxLayout(sheetsBody);
    sheetsRow->setContentsMargins(0, 0, 0, 0);
    sheetsRow->setSpacing(12);
    sheetsRow->addWidget(new CrmIconTile(QStringLiteral("table_chart")));
    auto* sheetsText = new QVBoxLayout;
    sheetsText->setSpacing(2);
    sheetsText->addWidget(new ClampedText(design::context().copy(QStringLiteral("Google Sheets Integration")),
                                          styled(theme.text.titleSmall, 15, 800), theme.scheme.onSurface, 1));
    sheetsText->addWidget(
        new ClampedText(design::context().copy(QStringLiteral("Connect sheets, configure two-way lead sync, and review logs.")),
                        theme.text.bodySmall, crm_home::secondaryText(), 2));
    sheetsRow->addLayout(sheetsText, 1);
    sheetsRow->addWidget(new LeadGlyph(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                            : QStringLiteral("chevron_right"),
                                       crm_home::secondaryText(), 20));
    auto* sheets = new PremiumCrmCard(sheetsBody, QMargins(14, 12, 14, 12));
    AppState* sheetsStore = &store;
    sheets->setOnTap([self, sheetsStore] {
        if (self) {
            openSheetsPage(self, *sheetsStore);
        }
    });
    sheets->setAccessibleName(design::context().copy(QStringLiteral("Google Sheets Integration")));

    // Toolbar.
    m_search = new CrmSearchField(design::context().copy(QStringLiteral("Search leads")), [self](const QString& text) {
        if (self && self->m_state->query != text) {
            self->m_state->query = text;
            // The clock starts at the first key since the last redraw and later keys leave it
            // alone, so with keys at 0 and 5 ms the log counts from the key at 0 ms.
            if (!self->m_sinceKey.isValid()) {
                self->m_sinceKey.start();
            }
            self->scheduleRedraw();
        }
    });
    m_search->setText(m_state->query);
    m_toggle = new LeadsViewToggle(m_state->kanbanView, [self](bool kanban) {
        if (self) {
            self->m_state->kanbanView = kanban;
            // A direct redraw works here because the toggle stays in place; taps on parts that
            // redraw() replaces go through scheduleRedraw().
            self->redraw();
        }
    });
    auto* filters = new CrmIconAction(QStringLiteral("Filters"), QStringLiteral("tune"), [self] {
        if (self) {
            leads_ui::detach(self->openLeadFilters());
        }
    });
    // The tooltip is kept as written in both languages; the accessible name follows the language.
    filters->setToolTip(QStringLiteral("Filters"));
    AppState* storePointer = &store;
    m_add = new CrmPrimaryActionButton(m_narrow ? QStringLiteral("Add") : QStringLiteral("Add Lead"),
                                       QStringLiteral("add"), [self, storePointer] {
                                           if (self) {
                                               leads_ui::detach(crm_home::showCrmLeadEditor(self, *storePointer));
                                           }
                                       });
    auto* toolbarBody = new QWidget;
    auto* toolbarColumn = new QVBoxLayout(toolbarBody);
    toolbarColumn->setContentsMargins(0, 0, 0, 0);
    toolbarColumn->setSpacing(10);
    toolbarColumn->addWidget(new CrmActionBar(m_search, {m_toggle, filters, m_add}));
    auto* pillsHost = new QWidget;
    m_pills = new QVBoxLayout(pillsHost);
    m_pills->setContentsMargins(0, 0, 0, 0);
    toolbarColumn->addWidget(pillsHost);
    auto* toolbar = new PremiumCrmCard(toolbarBody, QMargins(12, 12, 12, 12));

    auto* contentHost = new QWidget;
    m_content = new QVBoxLayout(contentHost);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(10);
    m_contentView = new LeadsContent(store);
    m_contentView->setViewHeight(boardHeight());
    connect(m_contentView, &LeadsContent::opened, this, [self](const QString& id) {
        if (self) {
            self->openLead(id);
        }
    });
    m_content->addWidget(m_contentView);
    // Paint events go to a list's viewport, so the filter sits on each column's viewport and on
    // the plain list's. eventFilter() uses the first suitable one to time the page.
    for (int i = 0; i < m_contentView->board()->columnCount(); ++i) {
        m_contentView->board()->list(i)->viewport()->installEventFilter(this);
    }
    m_contentView->list()->viewport()->installEventFilter(this);

    m_redraw = new QTimer(this);
    m_redraw->setSingleShot(true);
    m_redraw->setInterval(0);
    connect(m_redraw, &QTimer::timeout, this, &LeadsPage::redraw);
    m_listener = store.addListener([self] {
        if (self) {
            self->scheduleRedraw();
        }
    });

    m_page = new CrmPage({statsHost, sheets, toolbar, contentHost},
                         CrmResponsive::pagePadding(parent != nullptr ? parent : this), this);
    m_page->column()->setSpacing(14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    redraw();

    if (previousScroll > 0 || searchHadFocus) {
        // Waits one turn so the new rows can be laid out; before that the scroll bar's range may
        // be too short and setValue() would clamp the old position. end(false) puts the caret
        // after the restored text without selecting it.
        QTimer::singleShot(0, this, [self, previousScroll, searchHadFocus] {
            if (!self) {
                return;
            }
            self->m_page->verticalScrollBar()->setValue(previousScroll);
            if (searchHadFocus) {
                self->m_search->edit()->setFocus();
                self->m_search->edit()->end(false);
            }
        });
    }
}

LeadsPage::~LeadsPage() {
    // The token is tested first because m_store may point to a destroyed store, and then even
    // disposed() must not be called.
    if (!m_storeLife.expired() && !m_store->disposed()) {
        m_store->removeListener(m_listener);
    }
}

VirtualBoard* LeadsPage::board() const {
    return m_contentView->board();
}

VirtualList* LeadsPage::list() const {
    return m_contentView->list();
}

void LeadsPage::clear(QVBoxLayout* layout) {
    // deleteLater() leaves the widget alive until control is back in the event loop, which a
    // handler still running inside it needs. hide() takes it off the screen in the meantime.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void LeadsPage::scheduleRedraw() {
    // Requests made before the timer fires fold into one: a key, a store change and a stage tap in
    // the same turn lead to a single redraw().
    if (!m_redraw->isActive()) {
        m_redraw->start();
    }
}

// Brings the strip, toggle, pills and content up to date from the state and the store. It may be
// called directly or by the timer; stopping the timer first means a direct call also settles a
// pending request.
void LeadsPage::redraw() {
    m_redraw->stop();
    if (m_storeLife.expired() || m_store->disposed()) {
        return;
    }
    QElapsedTimer took;
    took.start();
    const crm_home::DateTime now = crm_home::DateTime::now();
    const std::vector<int> shown = m_state->visibleIndexes(m_finder, now);
    updateStrip(static_cast<int>(shown.size()), now);
    m_toggle->setKanban(m_state->kanbanView);
    m_add->setLabel(m_narrow ? QStringLiteral("Add") : QStringLiteral("Add Lead"));
    updatePills();
    QPointer<LeadsPage> self(this);
    // The picker's callback only records the stage and schedules, because the coming redraw
    // replaces the picker the tap came from.
    m_contentView->show(shown, *m_state, m_narrow, [self](LeadStatus stage) {
        if (self) {
            self->m_state->mobileStage = stage;
            self->scheduleRedraw();
        }
    });
    if (m_sinceKey.isValid()) {
        // Logged once the rows it settled on have been painted (the next turn of the loop).
        const qint64 updated = took.nsecsElapsed();
        const qint64 sinceKey = m_sinceKey.nsecsElapsed();
        const int count = static_cast<int>(shown.size());
        const QString query = m_state->query;
        // Cleared so that the next key starts a new measurement and a redraw without typing logs
        // nothing.
        m_sinceKey.invalidate();
        // The log line is written on a later turn, and paintWait adds the time until then to
        // sinceKey: 12 ms up to here and 3 ms of waiting are logged as 15 ms.
        QElapsedTimer paintWait;
        paintWait.start();
        QTimer::singleShot(0, this, [updated, sinceKey, count, query, paintWait] {
            qCInfo(lcLeadsPage).noquote()
                << QStringLiteral("leads search \"%1\": %2 leads, rows updated in %3 ms, settled %4 ms after the key")
                       .arg(query)
                       .arg(count)
                       .arg(double(updated) / 1e6, 0, 'f', 2)
                       .arg(double(sinceKey + paintWait.nsecsElapsed()) / 1e6, 0, 'f', 2);
        });
    }
}

// Does as little as the change allows: nothing when figures and focus are the same, one card's
// value when only the visible count differs, a new strip otherwise. Going from 12 to 7 visible
// leads during a search touches the first card only.
void LeadsPage::updateStrip(int visible, const crm_home::DateTime& now) {
    // The store-wide figures are computed again only when the leads' generation moves. They are
    // taken with a visible count of 0 and the real one is put in on a copy, so a search does not
    // alter the cached value.
    if (!m_storeStats || m_statsGeneration != m_store->leadsGeneration()) {
        m_storeStats = m_state->stats(0, now);
        m_statsGeneration = m_store->leadsGeneration();
    }
    LeadStats stats = *m_storeStats;
    stats.visible = visible;
    const auto shown = std::make_pair(stats, m_state->activeFocus());
    if (m_shownStats == shown) {
        return;
    }
    const auto othersOf = [](std::pair<LeadStats, std::optional<LeadsFocus>> figures) {
        figures.first.visible = 0;
        return figures;
    };
    if (m_strip && m_shownStats && othersOf(*m_shownStats) == othersOf(shown)) {
        m_shownStats = shown;
        m_strip->setVisibleCount(visible);
        return;
    }
    m_shownStats = shown;
    QPointer<LeadsPage> self(this);
    clear(m_stats);
    auto* strip = new LeadStatsStrip(stats, shown.second, [self](LeadsFocus focus) {
        if (self) {
            self->focusSegment(focus);
        }
    });
    m_stats->addWidget(strip);
    strip->show();
    m_strip = strip;
}

void LeadsPage::updatePills() {
    const QList<LeadFilterPill> pills = m_state->filterPills();
    QStringList texts;
    for (const LeadFilterPill& pill : pills) {
        texts.append(pill.text);
    }
    if (m_shownPills == texts) {
        return;
    }
    m_shownPills = texts;
    clear(m_pills);
    if (pills.isEmpty()) {
        return;
    }
    QPointer<LeadsPage> self(this);
    QList<QWidget*> views;
    for (const LeadFilterPill& pill : pills) {
        // Only a pill marked `clears` reacts to a tap, and it resets the filters as a whole; the
        // others are plain labels. The redraw is scheduled because it replaces the tapped chip.
        if (!pill.clears) {
            views.append(new Pill(pill.text));
            continue;
        }
        auto* clear = new LeadChoiceChip(pill.text, false, [self] {
            if (self) {
                self->m_state->resetFilters();
                self->scheduleRedraw();
            }
        });
        clear->setTint([] { return design::theme().scheme.error; });
        views.append(clear);
    }
    auto* wrap = new CrmWrap(views, 8);
    m_pills->addWidget(wrap);
    wrap->show();
}

// Times the first paint that has leads to show: a paint in the empty view does not count, and
// m_shownLogged limits it to one log line per page. The number logged is that of all leads in the
// store, not just the filtered ones.
bool LeadsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_shownLogged && m_contentView->view() != LeadsContent::View::empty) {
        m_shownLogged = true;
        const qint64 elapsed = m_sinceStart.nsecsElapsed();
        const int count = static_cast<int>(m_store->leads().size());
        QTimer::singleShot(0, this, [elapsed, count] {
            qCInfo(lcLeadsPage).noquote() << QStringLiteral("leads page shown: %1 leads, first rows painted %2 ms after it was asked for")
                                                 .arg(count)
                                                 .arg(double(elapsed) / 1e6, 0, 'f', 1);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void LeadsPage::openLead(const QString& id) {
    // Looked up by id again, since the lead may have left the store or moved within it after the
    // card was built. An unknown id opens nothing.
    const std::optional<int> index = m_store->leadIndex(id);
    if (index) {
        leads_ui::detach(crm_home::openLeadDetails(this, *m_store, m_store->leads()[static_cast<std::size_t>(*index)]));
    }
}

void LeadsPage::focusSegment(LeadsFocus focus) {
    m_state->applyFocus(focus);
    // The tapped card is replaced: draw after the tap has finished.
    scheduleRedraw();
}

QCoro::Task<void> LeadsPage::openLeadFilters() {
    // State and names are copied into locals and captured by value, so the builder and the filter
    // sheet do not depend on the page's members and keep the state alive after a rebuild.
    const std::shared_ptr<LeadsPageState> state = m_state;
    const QStringList assignees = state->assigneeOptions();
    std::function<QWidget*(ZeltoBottomSheet*)> builder = [state, assignees](ZeltoBottomSheet*) -> QWidget* {
        return new GlassBottomSheet(QStringLiteral("Lead Filters"), QString(), new LeadFilterSheet(state, assignees));
    };
    auto closing = crm_home::showCrmBottomSheet(this, std::move(builder));
    co_await std::move(closing);
}

int LeadsPage::boardHeight() const {
    return crm_list_view::height(this);
}

void LeadsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The height set in the constructor was worked out before the page was in place, so it is
    // asked for again once the page is shown.
    m_contentView->setViewHeight(boardHeight());
}

void LeadsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setViewHeight(boardHeight());
    const int width = CrmResponsive::widthOf(this);
    // Same rule as in the constructor. Only crossing kTabletWidth schedules a redraw, as that
    // changes the "Add" label and, in kanban mode, the view; other resizes just set the height.
    const bool narrow = width > 0 && width < CrmResponsive::kTabletWidth;
    if (narrow != m_narrow) {
        m_narrow = narrow;
        scheduleRedraw();
    }
}
