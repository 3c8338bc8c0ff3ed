// The opportunity feed's page frame, navigation and panel.
#include "screens/zero/zero_shell.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_kit.h"
#include "models/zero/zero_models.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace zero_ui {

// Supplies the feed's colours, panel, page frame and a bottom navigation that folds its surplus
// entries behind a More button. The functions in zero_navigation decide how many entries fit and
// where the selection shows, without touching widgets; ZeroNavigation applies their answers.
// Resizing, showing and text scale changes go through one queued check, which rebuilds the bar
// only when the compact state flips. Taps on the bar and choices in the More sheet both end in
// run, and the selection changes only when the owner sets it. ZeroShell places the body and
// navigation in a scaffold.
QColor accent() { return QColor::fromRgba(0xFFFF5200); }

// Dark themes keep the accent itself; light themes take a darker shade of it. Both values are
// opaque ARGB.
QColor zeroAccentText(bool darkTheme) { return QColor::fromRgba(darkTheme ? 0xFFFF5200 : 0xFFB53A00); }

QColor zeroAccentText() { return zeroAccentText(DesignContext::instance().darkMode()); }

SectionCard* panel(QWidget* parent, std::optional<QColor> accentBorder, int spacing) {
    SectionCard* card = SectionCard::panel(parent, spacing, 20);
    card->setSurfaceRole(ZeltoSurfaceRole::overview);
    card->setLevel(ZeltoSurfaceLevel::standard);
    if (accentBorder) {
        card->setAccentBorder(*accentBorder);
    }
    return card;
}

QString languageCode() { return DesignContext::instance().isArabic() ? QStringLiteral("ar") : QStringLiteral("en"); }

// Both texts must be UTF-8. The choice is made at the call, so a label built from it keeps its
// language until it is built again.
QString pick(const char* english, const char* arabic) {
    return QString::fromUtf8(DesignContext::instance().isArabic() ? arabic : english);
}

}  // namespace zero_ui

namespace zero_navigation {

// Both limits are strict: 600 wide at scale 1.4 is still the full bar, while 599 wide, or 1000
// wide at scale 1.5, is compact.
bool compact(double windowWidth, double textScale) { return windowWidth < 600.0 || textScale > 1.4; }

// With five actions a compact bar shows three and leaves two to More; a wide bar shows all five
// and needs no More button.
int shownCount(int total, bool compact) { return std::min(total, compact ? 3 : 6); }

// Searches the visible entries only, so -1 means either that nothing is selected or that the
// selected entry is not on the bar. If an id occurs twice, the first one wins.
int selectedIndex(const QList<ZeroNavAction>& actions, int shown, const std::optional<QString>& selectedId) {
    if (!selectedId) {
        return -1;
    }
    for (int index = 0; index < shown && index < actions.size(); ++index) {
        if (actions[index].id == *selectedId) {
            return index;
        }
    }
    return -1;
}

bool moreHighlighted(const QList<ZeroNavAction>& actions, int shown, const std::optional<QString>& selectedId) {
    // Also keeps begin() + shown below from running past the end of the list.
    if (!selectedId || shown >= actions.size()) {
        return false;
    }
    if (selectedIndex(actions, shown, selectedId) >= 0) {
        return false;
    }
    // With actions a to e, three shown and "e" selected, the bar has no match and More lights up.
    // An id that matches no action at all lights neither.
    return std::any_of(actions.begin() + shown, actions.end(), [&](const ZeroNavAction& action) { return action.id == *selectedId; });
}

}  // namespace zero_navigation

// ---- Navigation --------------------------------------------------------------------------------------

ZeroNavigation::ZeroNavigation(QList<ZeroNavAction> actions, std::optional<QString> selectedId, bool enabled, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_selectedId(std::move(selectedId)), m_enabled(enabled) {
    setObjectName(QStringLiteral("zero-navigation"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // A first value only, as the bar may not be in its final window yet; showEvent queues the
    // check that corrects it. It has to be set before rebuild, which reads it.
    m_compact = compactNow();
    rebuild();
    // A new text scale may fold the bar (above 1.4) or unfold it.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { scheduleFold(); });
}

bool ZeroNavigation::compactNow() const {
    const QWidget* top = window();
    // Measures the window, not the bar, so a bar in a narrow part of a wide window stays unfolded.
    // A bar that is its own window uses its own width.
    const double width = top != nullptr && top != this ? top->width() : this->width();
    return zero_navigation::compact(width, DesignContext::instance().textScale());
}

// Rebuilds even for an equal-looking list, because the callbacks in it cannot be compared.
void ZeroNavigation::setActions(QList<ZeroNavAction> actions) {
    m_actions = std::move(actions);
    rebuild();
}

void ZeroNavigation::setSelectedId(std::optional<QString> selectedId) {
    if (m_selectedId == selectedId) {
        return;
    }
    m_selectedId = std::move(selectedId);
    // Selection does not affect which entries are shown, so marking them anew is enough and the
    // widgets stay.
    refreshSelection();
}

void ZeroNavigation::setNavigationEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    refreshSelection();
}

void ZeroNavigation::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Out of the tree at once (a bar may show itself again before it is deleted), deleted later.
    if (m_bar != nullptr) {
        m_bar->hide();
        m_bar->setParent(nullptr);
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    if (m_moreBox != nullptr) {
        m_moreBox->hide();
        m_moreBox->setParent(nullptr);
        m_moreBox->deleteLater();
        m_moreBox = nullptr;
        // The button is a child of the box and goes with it; a pointer left here would let
        // refreshSelection use a deleted button when the new bar has no More.
        m_more = nullptr;
    }
    if (m_actions.isEmpty()) {
        // With no actions m_bar stays null, which is what makes refreshSelection return early
        // until actions arrive.
        m_shown = 0;
        setVisible(false);
        return;
    }
    m_shown = zero_navigation::shownCount(static_cast<int>(m_actions.size()), m_compact);
    QList<KivoNavItem> items;
    for (int index = 0; index < m_shown; ++index) {
        items.append({m_actions[index].label, m_actions[index].icon, {}});
    }
    m_bar = new KivoBottomNav(items, this);
    m_bar->setObjectName(QStringLiteral("zero-liquid-navigation"));
    m_bar->setMinimumBarHeight(68);
    m_bar->setMaximumBarWidth(1000);
    m_bar->setOuterMargin(QMargins());
    // The selected entry runs again when tapped.
    m_bar->setOnSelect([this](int index) { run(index); });
    m_bar->setOnReselect([this](int index) { run(index); });
    row->addWidget(m_bar, 1);
    if (m_shown < m_actions.size()) {
        m_moreBox = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
        // As tall as the bar's minimum height of 68. The radius of 30 is half the width of 60, so
        // the ends are fully round.
        m_moreBox->setFixedSize(60, 68);
        m_moreBox->setRadius(30);
        auto* box = new QVBoxLayout(m_moreBox);
        box->setContentsMargins(0, 0, 0, 0);
        const QString more = zero_ui::pick("More", "المزيد");
        m_more = new KivoIconButton(QStringLiteral("more_horiz"), more, 48, 24, m_moreBox);
        m_more->setObjectName(QStringLiteral("zero-navigation-more"));
        m_more->setAccessibleName(more);
        connect(m_more, &TapControl::tapped, this, [this] { openMore(); });
        box->addWidget(m_more, 0, Qt::AlignCenter);
        row->addWidget(m_moreBox, 0, Qt::AlignVCenter);
    }
    // The new widgets know nothing of the current selection or enabled state, so both are applied
    // again after each rebuild.
    refreshSelection();
    // Last: showing runs showEvent, which may ask for another fold (queued, never from inside here).
    setVisible(true);
}

// Many resize events before the next turn of the event loop lead to one check. Queuing also keeps
// rebuild from taking widgets away while their own resize or show event is being handled.
void ZeroNavigation::scheduleFold() {
    if (m_foldQueued) {
        return;
    }
    m_foldQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before rebuild, whose setVisible may queue another check. That one finds the
            // state unchanged and stops, so there is no endless loop.
            m_foldQueued = false;
            // At normal text scale, going from 700 to 650 wide changes nothing, while going from
            // 650 to 590 crosses the limit and rebuilds.
            if (const bool now = compactNow(); now != m_compact) {
                m_compact = now;
                rebuild();
            }
        },
        Qt::QueuedConnection);
}

void ZeroNavigation::refreshSelection() {
    if (m_bar == nullptr) {
        return;
    }
    // Sets -1 when the selected entry is hidden behind More, so no slot is marked and the More
    // icon below takes the primary colour instead.
    m_bar->setSelectedIndex(zero_navigation::selectedIndex(m_actions, m_shown, m_selectedId));
    for (TapControl* slot : m_bar->slotControls()) {
        slot->setInteractive(m_enabled);
    }
    if (m_more != nullptr) {
        m_more->setInteractive(m_enabled);
        const bool highlighted = zero_navigation::moreHighlighted(m_actions, m_shown, m_selectedId);
        m_more->setColor(highlighted ? std::optional<QColor>(design::palette().primary) : std::nullopt);
    }
    if (m_enabled) {
        // Removing the effect also deletes it, since the widget owns its graphics effect. The test
        // in the other branch keeps repeated calls while disabled from creating a new one each
        // time.
        setGraphicsEffect(nullptr);
    } else if (graphicsEffect() == nullptr) {
        auto* faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.5);
        setGraphicsEffect(faded);
    }
}

void ZeroNavigation::run(int index) {
    // The index counts in the full list. Bar slots are its first m_shown entries and the More
    // sheet lists all of it, so neither caller has to convert.
    if (!m_enabled || index < 0 || index >= m_actions.size()) {
        return;
    }
    // The bar shows the selection the owner sets; a tap only asks.
    refreshSelection();
    // Called through a copy, because the action may call setActions and so destroy the stored
    // function while it runs. Nothing of this object is used afterwards.
    if (const auto action = m_actions[index].onSelected) {
        action();
    }
}

void ZeroNavigation::openMore() {
    // One sheet at a time.
    if (!m_enabled || m_actions.isEmpty() || m_moreOpen) {
        return;
    }
    m_moreOpen = true;
    const QList<ZeroNavAction> actions = m_actions;
    const std::optional<QString> selected = m_selectedId;
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.showDragHandle = true;
    options.maxWidth = 680;
    const auto builder = [actions, selected](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* content = new QWidget();
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 12, 20, 20);
        column->setSpacing(6);
        column->addWidget(page_text::label(zero_ui::pick("Choose a view or action", "اختر عرضاً أو إجراءً"),
                                           page_text::Role::title, content, true));
        const QPointer<ZeltoBottomSheet> open(sheet);
        // Lists every action, including those already on the bar, so the row number can be
        // returned as the result and given straight to run.
        for (int index = 0; index < actions.size(); ++index) {
            const bool current = selected && actions[index].id == *selected;
            auto* row = new ListRow(actions[index].label, {}, actions[index].icon, [open, index] {
                if (open) {
                    open->close(index);
                }
            }, content);
            row->setObjectName(QStringLiteral("zero-more-") + actions[index].id);
            if (current) {
                row->addTrailing(page_text::glyph(QStringLiteral("check"), 20, row));
                row->setAccessibleDescription(zero_ui::pick("Selected", "محدد"));
            }
            column->addWidget(row);
        }
        // Caps the content at three quarters of the height of the sheet's parent, for example 600
        // of 800. Without a parent the limit is 0 and no cap is set.
        const int limit = sheet != nullptr && sheet->parentWidget() != nullptr ? sheet->parentWidget()->height() * 3 / 4 : 0;
        if (limit > 0) {
            content->setMaximumHeight(limit);
        }
        return content;
    };
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(this, builder, options);
    // As a child of the bar, the watcher is deleted with it, so a sheet that closes later calls
    // nothing.
    auto* watcher = new QFutureWatcher<QVariant>(this);
    const QPointer<ZeroNavigation> self(this);
    connect(watcher, &QFutureWatcher<QVariant>::finished, this, [self, watcher] {
        // A future can finish without a result, for example when it is cancelled. That is treated
        // like a dismissal: the QVariant stays invalid and no action runs.
        const QVariant chosen = watcher->future().isValid() && watcher->future().resultCount() > 0 ? watcher->future().result() : QVariant();
        watcher->deleteLater();
        if (self) {
            // Reset before run, so that the chosen action may open the sheet again. It is reset
            // after a dismissal too, or More would stay dead.
            self->m_moreOpen = false;
        }
        if (self && chosen.isValid()) {
            self->run(chosen.toInt());
        }
    });
    // Set after the connection is made, so that the finished signal of a future that is already
    // done is not missed.
    watcher->setFuture(closed);
}

void ZeroNavigation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scheduleFold();
}

void ZeroNavigation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The bar can be shown again in a different window, so the filter moves from the old one to
    // the new one. A bar that is its own window needs no filter, as its resizeEvent covers that
    // case.
    if (QWidget* top = window(); top != m_watchedWindow && top != this) {
        if (m_watchedWindow != nullptr) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    scheduleFold();
}

bool ZeroNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        scheduleFold();
    }
    // The resize is only observed; passing it on lets the window handle it as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- Shell -------------------------------------------------------------------------------------------

ZeroShell::ZeroShell(Options options, QWidget* parent)
    : QWidget(parent),
      m_navigation(options.navigation),
      m_showHeader(options.showHeader),
      m_hasReload(static_cast<bool>(options.onReload)),
      m_reloadAvailable(m_hasReload && options.showHeader) {
    setObjectName(QStringLiteral("zero-shell"));
    GlassScaffold::Options frame;
    frame.title = options.title;
    frame.showHeader = options.showHeader;
    // Without a header the scaffold gets no actions. The loop below then hides those widgets and
    // makes them children of the shell, so they still have an owner and do not appear on their
    // own.
    frame.actions = options.showHeader ? options.actions : QList<QWidget*>{};
    frame.body = options.body;
    frame.bottomBar = options.navigation;
    frame.onReload = options.onReload;
    frame.onBack = options.onBack;
    if (!options.showHeader) {
        for (QWidget* action : options.actions) {
            if (action != nullptr) {
                action->hide();
                action->setParent(this);
            }
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new GlassScaffold(std::move(frame), this);
    layout->addWidget(m_scaffold);
}

void ZeroShell::setReloadAvailable(bool available) {
    // Availability needs all three: the caller's wish, a reload handler and a header. With no
    // handler, setting true still gives false.
    m_reloadAvailable = available && m_hasReload && m_showHeader;
    if (GlobalGlassAppBar* header = m_scaffold->header(); header != nullptr) {
        header->setActionVisible(QStringLiteral("refresh"), m_reloadAvailable);
    }
}
