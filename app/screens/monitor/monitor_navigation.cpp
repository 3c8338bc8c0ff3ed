// The market monitor's rail and bottom bar.
#include "screens/monitor/monitor_navigation.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

// One rail entry: the symbol (and, wide, the title after it) on the primary container colour while
// current. A button named by the tab's title, checked while current.
class MonitorRailEntry final : public TapControl {
public:
    // A narrow entry is a fixed 52 by 52 square; a wide one fixes only its height and takes its
    // width from the layout. The unchecked state is announced here because setSelected(false) on a
    // new entry returns early and would never announce it.
    MonitorRailEntry(MonitorNavEntry entry, bool wide, QWidget* parent)
        : TapControl(parent, 0.97), m_entry(std::move(entry)), m_wide(wide) {
        setAccessibleName(m_entry.title);
        setToolTip(m_entry.title);
        setFocusRingRadius(14);
        setFixedHeight(m_wide ? 48 : 52);
        if (!m_wide) {
            setFixedWidth(52);
        }
        accessibility::setChecked(this, true, false);
    }
    // Does nothing when the state is unchanged, so MonitorRail::setCurrent() can call it on every
    // entry and only those that change are repainted.
    void setSelected(bool selected) {
        if (selected == m_selected) {
            return;
        }
        m_selected = selected;
        accessibility::setChecked(this, true, selected);
        update();
    }
    [[nodiscard]] bool selected() const { return m_selected; }

protected:
    // A narrow entry ends after its centred symbol. A wide one places symbol and title by hand, so
    // right-to-left layouts have to be mirrored here too.
    void paintContent(QPainter& painter) override {
        // The kit's selected look (the select chip's): the soft primary fill and its readable text.
        const KivoPalette& palette = design::palette();
        const QColor ink = m_selected ? palette.onSelected : page_text::color(page_text::Role::body);
        if (m_selected) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(path, palette.primarySoft);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double iconSize = 22;
        if (!m_wide) {
            const QRectF box(QRectF(rect()).center() - QPointF(iconSize / 2, iconSize / 2), QSizeF(iconSize, iconSize));
            app_icons::paint(painter, box, m_entry.icon, ink);
            return;
        }
        const double inset = 14;
        // At a width of 200 the symbol starts at 14, or at 200 - 14 - 22 = 164 when mirrored.
        const double iconLeft = rtl ? width() - inset - iconSize : inset;
        app_icons::paint(painter, QRectF(iconLeft, (height() - iconSize) / 2, iconSize, iconSize), m_entry.icon, ink);
        QFont font = page_text::font(m_selected ? page_text::Role::strong : page_text::Role::body);
        // The font must be set before the title is shortened, since fontMetrics() measures with
        // the painter's current font and the selected entry uses a different text role.
        painter.setFont(font);
        painter.setPen(ink);
        const double textStart = inset + iconSize + 12;
        // Both boxes are equally wide. At a width of 200, textStart is 48 and the box is 138 wide,
        // running from 48 to 186, or from 14 to 152 when mirrored, which keeps the gap of 12 to
        // the symbol at 164.
        const QRectF textBox = rtl ? QRectF(inset, 0, width() - textStart - inset, height())
                                   : QRectF(textStart, 0, width() - textStart - inset, height());
        const QString shown = painter.fontMetrics().elidedText(m_entry.title, Qt::ElideRight, static_cast<int>(textBox.width()));
        painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
    }

private:
    MonitorNavEntry m_entry;
    bool m_wide;
    bool m_selected = false;
};

}  // namespace

// No entry is selected until setCurrent() is called. A press only calls `go`; the highlight does
// not move by itself, so the receiver has to report the new tab back through setCurrent().
MonitorRail::MonitorRail(QList<MonitorNavEntry> entries, bool wide, int width, std::function<void(int)> go, QWidget* parent)
    : QWidget(parent), m_wide(wide) {
    setObjectName(QStringLiteral("monitor_rail"));
    setFixedWidth(width);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = SectionCard::panel(this, wide ? 6 : 8);
    if (!wide) {
        panel->setPadding(QMargins(8, 14, 8, 14));
    }
    outer->addWidget(panel);
    if (wide) {
        QLabel* brand = page_text::label(QStringLiteral("ZELTO"), design::theme().text.titleLarge, panel);
        panel->addWidget(brand);
        panel->body()->addSpacing(8);
    }
    for (int tab = 0; tab < entries.size(); ++tab) {
        auto* entry = new MonitorRailEntry(entries[tab], wide, panel);
        entry->setObjectName(QStringLiteral("monitor_rail_tab_%1").arg(tab));
        // Each entry keeps its own copy of `go` and its tab index. The callback may be empty, and
        // calling an empty std::function would throw.
        connect(entry, &TapControl::tapped, this, [go, tab] {
            if (go) {
                go(tab);
            }
        });
        // Without an alignment the wide entry fills the panel's width; the narrow square is
        // centred instead.
        panel->body()->addWidget(entry, 0, wide ? Qt::Alignment() : Qt::AlignHCenter);
        m_entries.append(entry);
    }
    // The stretch takes the spare height, so the entries stay together at the top.
    panel->body()->addStretch(1);
}

// An index outside the list, such as -1, leaves every entry unselected.
void MonitorRail::setCurrent(int tab) {
    m_current = tab;
    for (int i = 0; i < m_entries.size(); ++i) {
        // The cast holds because m_entries is filled only in the constructor, and only with
        // MonitorRailEntry objects.
        static_cast<MonitorRailEntry*>(m_entries[i])->setSelected(i == tab);
    }
}

MonitorBottomBar::MonitorBottomBar(QList<MonitorNavEntry> entries, std::function<void(int)> go, QWidget* parent)
    : QWidget(parent), m_entries(std::move(entries)), m_go(std::move(go)) {
    setObjectName(QStringLiteral("monitor_bottom_bar"));
    QList<KivoNavItem> items;
    // Reads the member, since the parameter of the same content has already been moved from. With
    // fewer than three tabs the bar simply gets fewer items.
    for (int tab = 0; tab < kBarTabs && tab < m_entries.size(); ++tab) {
        items.append(KivoNavItem{m_entries[tab].title, m_entries[tab].icon, {}});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new KivoBottomNav(std::move(items), this);
    m_bar->setMinimumBarHeight(68);
    m_more = new KivoIconButton(QStringLiteral("more_horiz"), design::context().pick(QStringLiteral("More"), QStringLiteral("المزيد")),
                                52, 24, nullptr);
    m_more->setObjectName(QStringLiteral("monitor_more"));
    m_bar->setTrailing(m_more);
    // The selection callback is a plain function without a receiver object, so Qt does not
    // disconnect it when this widget goes. The QPointer turns null then and the call is skipped.
    QPointer<MonitorBottomBar> self(this);
    m_bar->setOnSelect([self](int index) {
        if (self && self->m_go) {
            self->m_go(index);
        }
    });
    connect(m_more, &TapControl::tapped, this, &MonitorBottomBar::openMore);
    layout->addWidget(m_bar);
}

// For tab 4 the bar gets -1, which highlights none of its items, and the "More" button takes that
// tab's symbol. An index past the last entry falls back to the ellipsis, which also keeps the list
// access in range.
void MonitorBottomBar::setCurrent(int tab) {
    m_current = tab;
    m_bar->setSelectedIndex(tab < kBarTabs ? tab : -1);
    m_more->setIcon(tab < kBarTabs || tab >= m_entries.size() ? QStringLiteral("more_horiz") : m_entries[tab].icon);
}

// Builds a new menu each time, so the check mark follows m_current, and the menu deletes itself on
// closing. It must be on the heap because popup() returns while the menu is still open.
void MonitorBottomBar::openMore() {
    auto* menu = new QMenu(m_more);
    menu->setObjectName(QStringLiteral("monitor_more_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 18px;}"));
    QPointer<MonitorBottomBar> self(this);
    // Starts at kBarTabs, so the captured index is the real tab number and not the row in the
    // menu: the first row goes to tab 3.
    for (int tab = kBarTabs; tab < m_entries.size(); ++tab) {
        QAction* action = menu->addAction(m_entries[tab].title);
        action->setCheckable(true);
        action->setChecked(tab == m_current);
        connect(action, &QAction::triggered, this, [self, tab] {
            if (self && self->m_go) {
                self->m_go(tab);
            }
        });
    }
    // Opens the menu above the button with its bottom at the button's top edge, aligned to the
    // button's right edge, or to its left edge in right-to-left layouts. For a right edge at x
    // 380, a top at y 700 and a menu of 160 by 150, it opens at (220, 550). The size hint is used
    // because the menu has not been laid out yet.
    const bool rtl = m_more->layoutDirection() == Qt::RightToLeft;
    const QPoint at = m_more->mapToGlobal(QPoint(rtl ? 0 : m_more->width(), 0));
    const QSize size = menu->sizeHint();
    menu->popup(QPoint(rtl ? at.x() : at.x() - size.width(), at.y() - size.height()));
}
