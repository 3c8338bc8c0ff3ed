// The classic map's full filter editor.
#include "screens/maps/filters/advanced_filter_panel.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/filters/filter_tabs.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "kivo/forms/glass_form_kit.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace maps {
namespace {

// Builds the filter editor from a header with a badge, a stack of six scrollable tabs, two buttons
// and a bottom tab bar. The tabs work on one filter draft and report each change through edited(),
// which renews the badge and then tells the owner. The result count comes back from outside
// through setResultCount. New projects change the options, which replaces just the two tabs that
// show them, while a reset builds all six again.
struct TabDef {
    QString label;
    QString icon;
};

// The position in this list is the tab's index everywhere: in the bar, in the view list of
// buildTabs and in the 3 and 5 of renewOptionTabs. A new order here needs the same order there.
const QList<TabDef>& tabDefs() {
    static const QList<TabDef> defs{
        {QStringLiteral("Status"), QStringLiteral("flag")},
        {QStringLiteral("Price"), QStringLiteral("payments")},
        {QStringLiteral("Area"), QStringLiteral("straighten")},
        {QStringLiteral("Units"), QStringLiteral("home_work")},
        {QStringLiteral("Handover"), QStringLiteral("event")},
        {QStringLiteral("More"), QStringLiteral("tune")},
    };
    return defs;
}

// One tab of the bottom bar: the icon above its one-line label, the selected one on a tinted box.
class FilterTabButton final : public TapControl {
public:
    FilterTabButton(TabDef def, QWidget* parent) : TapControl(parent), m_def(std::move(def)) {
        setAccessibleName(m_def.label);
        accessibility::setRole(this, QAccessible::PageTab);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(56);
        // Ignored drops the width hint, so a long label cannot widen its button, and the equal
        // stretch in the row gives equal widths.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void setSelected(bool selected) {
        m_selected = selected;
        accessibility::setChecked(this, true, selected);
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // At the minimum height of 56 the box runs from y 4 to 52, the icon from 8 to 28 and the
        // label from 30 to 52.
        const QRectF box = QRectF(rect()).adjusted(3, 4, -3, -4);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.primarySoft);
            painter.drawRoundedRect(box, 12, 12);
        }
        const QColor colour = m_selected ? palette.primaryText : palette.textSecondary;
        app_icons::paint(painter, QRectF(box.center().x() - 10, box.top() + 4, 20, 20), m_def.icon, colour);
        QFont font = design::font(design::theme().text.labelSmall.withWeight(m_selected ? 700 : 500));
        painter.setFont(font);
        painter.setPen(colour);
        const QRectF textBox(box.left() + 2, box.top() + 26, box.width() - 4, box.height() - 26);
        // The label is cut with an ellipsis at the width of its box, so it stays on one line in a
        // narrow panel.
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetrics(font).elidedText(m_def.label, Qt::ElideRight, static_cast<int>(textBox.width())));
    }

private:
    TabDef m_def;
    bool m_selected = false;
};

}  // namespace

// Six tabs of equal width, not scrollable.
class FilterBottomTabBar final : public QWidget {
public:
    // A tap does not select the button here. It passes the index to onTap, and the selection
    // changes when the panel calls setCurrent, so the bar and the stack move together.
    FilterBottomTabBar(std::function<void(int)> onTap, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FilterBottomTabBar"));
        setAccessibleName(QStringLiteral("Filter tabs"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(2);
        for (int i = 0; i < tabDefs().size(); ++i) {
            auto* button = new FilterTabButton(tabDefs().at(i), this);
            QObject::connect(button, &TapControl::tapped, this, [onTap, i] { onTap(i); });
            row->addWidget(button, 1);
            m_buttons.append(button);
        }
    }
    // Each button is set again, so at most one stays selected; an index outside the list selects
    // none.
    void setCurrent(int index) {
        for (int i = 0; i < m_buttons.size(); ++i) {
            m_buttons[i]->setSelected(i == index);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(palette.outline, 1));
        painter.setBrush(palette.surfaceElevated);
        // The inset of one pixel keeps the outline inside the widget, where its outer half would
        // otherwise be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
    }

private:
    QList<FilterTabButton*> m_buttons;
};

// The draft has to be ready before the panel is made, since the tabs and the badge are filled from
// it here. The child widgets come first and the calls that use them last.
AdvancedFilterPanel::AdvancedFilterPanel(projects::ProjectFilters& draft, AdvancedFilterPanelConfig config,
                                         QWidget* parent)
    : QWidget(parent), m_draft(draft), m_config(std::move(config)) {
    setObjectName(QStringLiteral("AdvancedFilterPanel"));
    setAccessibleName(m_config.title);
    // The options start from an empty project list, so the tabs can be built before setProjects
    // brings the real ones.
    m_options = map_shared::buildFilterOptions(QList<projects::Project>{});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* tile = new QLabel(this);
    tile->setTextFormat(Qt::PlainText);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(app_icons::icon(QStringLiteral("tune"), design::palette().primaryText, 20).pixmap(20, 20));
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(design::palette().primarySoft.name()));
    header->addWidget(tile);
    header->addWidget(page_text::label(m_config.title, page_text::Role::title, this));
    m_badge = page_text::label(QString(), page_text::Role::strong, this, false, design::palette().onPrimary);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumSize(24, 24);
    m_badge->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;padding:0 6px;")
                               .arg(design::palette().primaryStrong.name()));
    header->addWidget(m_badge);
    header->addStretch(1);
    // The close button exists just when the owner gave a close action, so its handler needs no
    // test.
    if (m_config.onClose) {
        auto* close = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close filters"), 36, 20, this);
        connect(close, &TapControl::tapped, this, [this] { m_config.onClose(); });
        header->addWidget(close);
    }
    column->addLayout(header);

    m_tabs = new QStackedWidget(this);
    column->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* reset = new GlassButton(QStringLiteral("Reset"), QStringLiteral("refresh"), false, this);
    reset->setObjectName(QStringLiteral("FilterPanelReset"));
    reset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    reset->setOnPressed([this] { resetPressed(); });
    buttons->addWidget(reset, 1);
    m_mainButton = new GlassButton(mainButtonText(0), QString(), true, this);
    m_mainButton->setObjectName(QStringLiteral("FilterPanelMainButton"));
    m_mainButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a close action the main button is shown and does nothing.
    m_mainButton->setOnPressed([this] {
        if (m_config.onClose) {
            m_config.onClose();
        }
    });
    buttons->addWidget(m_mainButton, 2);
    column->addLayout(buttons);

    m_tabBar = new FilterBottomTabBar([this](int index) { setCurrentTab(index); }, this);
    column->addWidget(m_tabBar);

    // From here the stack, badge, main button and tab bar must all exist, because these calls
    // write to them. The pages are built before one is selected.
    buildTabs();
    setCurrentTab(std::clamp(m_config.initialTab, 0, kTabCount - 1));
    setResultCount(0);
    showHeader();
}

AdvancedFilterPanel::~AdvancedFilterPanel() = default;

QString AdvancedFilterPanel::mainButtonText(int count) {
    // A count of 1 gives "Show 1 result", while 0 and 2 give "Show 0 results" and "Show 2
    // results".
    return QStringLiteral("Show %1 result%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QStringList AdvancedFilterPanel::tabLabels() {
    QStringList labels;
    for (const TabDef& def : tabDefs()) {
        labels.append(def.label);
    }
    return labels;
}

// Replaces all six pages and keeps the selected index. On the first build the stack is empty,
// current is -1 and the constructor selects the page.
void AdvancedFilterPanel::buildTabs() {
    const int current = m_tabs->count() > 0 ? m_tabs->currentIndex() : -1;
    while (m_tabs->count() > 0) {
        QWidget* old = m_tabs->widget(0);
        m_tabs->removeWidget(old);
        old->hide();
        // removeWidget neither deletes the page nor clears its parent, so it is hidden and deleted
        // here. The delete waits for the event loop, so a page whose handler is still running is
        // not destroyed under it.
        old->deleteLater();
    }
    m_tabViews.clear();
    // The new views get the present options, so a renewal still waiting is settled by this build.
    m_optionsStale = false;
    auto onChanged = [this] { edited(); };
    // The views stand in the order of tabDefs, as the index alone joins a button to its page.
    const QList<FilterTabView*> views{
        new FiltersTabStatus(m_draft, onChanged),          new FiltersTabPrice(m_draft, onChanged),
        new FiltersTabArea(m_draft, onChanged),            new FiltersTabUnits(m_draft, m_options, onChanged),
        new FiltersTabHandover(m_draft, onChanged),        new FiltersTabMore(m_draft, m_options, onChanged),
    };
    for (FilterTabView* view : views) {
        auto* scroll = new QScrollArea();
        scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own: Tab goes to the tab's controls
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        // The scroll area takes ownership of the view, and the stack takes the scroll area.
        scroll->setWidget(view);
        // The tabs stand on the panel's own surface (setWidget turned the fill on).
        view->setAutoFillBackground(false);
        m_tabs->addWidget(scroll);
        m_tabViews.append(view);
    }
    if (current >= 0) {
        m_tabs->setCurrentIndex(current);
    }
}

void AdvancedFilterPanel::setProjects(const QList<projects::Project>& projects) {
    setOptions(map_shared::buildFilterOptions(projects));
}

void AdvancedFilterPanel::setProjects(const QList<std::shared_ptr<const projects::Project>>& projects) {
    setOptions(map_shared::buildFilterOptions(projects));
}

void AdvancedFilterPanel::setOptions(map_shared::FilterOptions options) {
    // Equal options leave the tabs alone, so loading the same projects again does not replace
    // fields in use.
    if (options == m_options) {
        return;
    }
    m_options = std::move(options);
    // Set before the attempt; renewOptionTabs then clears it or leaves it set for a tab it had to
    // skip.
    m_optionsStale = true;
    renewOptionTabs();
}

void AdvancedFilterPanel::renewOptionTabs() {
    // Only the Units and More tabs show options; a tab the user is typing in is renewed once left.
    bool waiting = false;
    for (int index : {3, 5}) {
        QWidget* holder = m_tabs->widget(index);
        QWidget* focus = QApplication::focusWidget();
        // With the focus in a Units field, Units is skipped and marked as waiting, while More is
        // replaced at once.
        if (holder != nullptr && focus != nullptr && holder->isAncestorOf(focus)) {
            waiting = true;
            continue;
        }
        auto onChanged = [this] { edited(); };
        // The cast gives both branches of the conditional one common pointer type.
        FilterTabView* view = index == 3 ? static_cast<FilterTabView*>(new FiltersTabUnits(m_draft, m_options, onChanged))
                                         : new FiltersTabMore(m_draft, m_options, onChanged);
        auto* scroll = qobject_cast<QScrollArea*>(holder);
        if (scroll == nullptr) {
            delete view;
            continue;
        }
        // takeWidget hands the old view back to this code. Without it, setWidget would delete the
        // old view at once instead of through deleteLater.
        QWidget* old = scroll->takeWidget();
        scroll->setWidget(view);
        view->setAutoFillBackground(false);
        // The list must follow the swap, or refresh() would miss the new view.
        m_tabViews[index] = view;
        if (old != nullptr) {
            old->hide();
            old->deleteLater();
        }
    }
    // Stays true while a tab was skipped. The next setCurrentTab tries again and goes over both
    // tabs, so one already renewed is built once more.
    m_optionsStale = waiting;
}

void AdvancedFilterPanel::setResultCount(int count) {
    m_resultCount = count;
    m_mainButton->setLabel(mainButtonText(count));
}

int AdvancedFilterPanel::currentTab() const { return m_tabs->currentIndex(); }

void AdvancedFilterPanel::setCurrentTab(int index) {
    // An index outside the range goes to the nearest end, so -1 selects Status.
    const int tab = std::clamp(index, 0, kTabCount - 1);
    m_tabs->setCurrentIndex(tab);
    m_tabBar->setCurrent(tab);
    // The retry follows the page switch, because a page that still holds the focus would be
    // skipped again.
    if (m_optionsStale) {
        renewOptionTabs();
    }
}

void AdvancedFilterPanel::refresh() {
    for (const QPointer<QWidget>& view : std::as_const(m_tabViews)) {
        // The list holds guarded pointers: a view already destroyed reads as null and is passed
        // over.
        if (auto* tab = qobject_cast<FilterTabView*>(view.data())) {
            tab->refresh();
        }
    }
    showHeader();
}

void AdvancedFilterPanel::showHeader() {
    const int active = m_draft.activeCount();
    // With no active filter the badge is hidden, though its text and accessible name are still set
    // to 0.
    m_badge->setVisible(active > 0);
    page_text::setText(m_badge, QString::number(active));
    m_badge->setAccessibleName(QStringLiteral("%1 active filters").arg(active));
}

// The tabs call this after a change. The badge is renewed before the owner hears of it, so it
// already shows the new number while onChanged runs.
void AdvancedFilterPanel::edited() {
    showHeader();
    if (m_config.onChanged) {
        m_config.onChanged();
    }
}

void AdvancedFilterPanel::resetPressed() {
    // The owner's reset must run before buildTabs, since the new views are filled from the draft.
    // The selected tab stays the same, as buildTabs restores its index.
    if (m_config.onReset) {
        m_config.onReset();
    }
    // A new identity: every tab is created again and refills its fields from the reset draft.
    buildTabs();
    showHeader();
}

}  // namespace maps
