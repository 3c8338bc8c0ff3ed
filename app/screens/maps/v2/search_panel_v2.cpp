// The second-generation map's search panel.
#include "screens/maps/v2/search_panel_v2.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "services/maps/map_shared_format.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shows the map's search field, filter button and result drop-down on top of a
// MapCatalogController. Typing writes the field's text into the controller's query, while an
// observer on the visible list rebuilds the rows through buildResults(). Whether the drop-down
// shows is decided apart from that: syncVisibility() derives it from focus and text and records it
// in m_resultsOpen, which pick() and clear() reset themselves. resized() announces that the
// panel's height may have changed. Tapping a row closes the drop-down first and then hands the
// project to the pick callback.
bool english() {
    return !main::languages().isArabic();
}

// One result: a dot in the status colour, the name over the developer and district, the compact price.
class SearchResultRowV2 final : public TapControl {
public:
    SearchResultRowV2(projects::Project project, QWidget* parent) : TapControl(parent, 0.99), m_project(std::move(project)) {
        // The name with the developer and district: a pill of the map may carry the name alone.
        const QString meta = map_v2::metaLine(m_project);
        setAccessibleName(meta.isEmpty() ? m_project.name : m_project.name + QStringLiteral(", ") + meta);
        // A click must not take the focus from the field first (that would close the drop-down).
        setFocusPolicy(Qt::TabFocus);
        // Two text lines need 50 px, a lone name 36. After the 4 px insets in paintContent() that
        // leaves 21 px per line, or 28 px for the single line.
        setFixedHeight(map_v2::metaLine(m_project).isEmpty() ? 36 : 50);
    }
    [[nodiscard]] const projects::Project& project() const { return m_project; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF box = QRectF(rect()).adjusted(10, 4, -10, -4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The status is lowercased for the lookup, so its spelling in capitals does not affect the
        // colour.
        painter.setBrush(map_controls::statusColor(m_project.status.toLower()));
        // dotX is the left edge of the 8 px dot, hence the subtraction when it sits at the right
        // end.
        const double dotX = rtl ? box.right() - 8 : box.left();
        painter.drawEllipse(QRectF(dotX, box.center().y() - 4, 8, 8));
        const QString price = m_project.minPrice ? map_shared::formatMoneyCompact(m_project.minPrice) : QString();
        const QFont priceFont = page_text::font(page_text::Role::strong);
        // Includes an 8 px gap beside the price; without a price the width is 0 and the name gets
        // the room.
        const double priceWidth = price.isEmpty() ? 0 : QFontMetricsF(priceFont).horizontalAdvance(price) + 8;
        // Leaves 16 px for the dot and its gap on one side and the price on the other. With a box
        // 300 wide and a price of 60, left to right, the text starts 16 px in and is 300 - 16 - 68
        // = 216 px wide.
        QRectF text = box.adjusted(rtl ? priceWidth : 16, 0, rtl ? -16 : -priceWidth, 0);
        const QString meta = map_v2::metaLine(m_project);
        const QFont nameFont = page_text::font(page_text::Role::strong);
        // Placed by hand for either direction: absolute, so the painter does not mirror it again.
        const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
        painter.setFont(nameFont);
        painter.setPen(palette.textPrimary);
        // With a meta line the name takes the upper half and the meta line the lower; otherwise
        // the name is centred in the full height.
        const QRectF nameBox = meta.isEmpty() ? text : QRectF(text.left(), text.top(), text.width(), text.height() / 2);
        painter.drawText(nameBox, align, QFontMetricsF(nameFont).elidedText(m_project.name, Qt::ElideRight, text.width()));
        if (!meta.isEmpty()) {
            const QFont metaFont = page_text::font(page_text::Role::caption);
            painter.setFont(metaFont);
            painter.setPen(page_text::color(page_text::Role::caption));
            painter.drawText(QRectF(text.left(), text.center().y(), text.width(), text.height() / 2), align,
                             QFontMetricsF(metaFont).elidedText(meta, Qt::ElideRight, text.width()));
        }
        if (!price.isEmpty()) {
            painter.setFont(priceFont);
            painter.setPen(page_text::color(page_text::Role::accent));
            // Drawn in the whole box rather than the text area, so the price sits at the far edge,
            // centred across both lines.
            painter.drawText(box, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::AlignAbsolute, price);
        }
    }

private:
    projects::Project m_project;
};

}  // namespace

SearchFilterButtonV2::SearchFilterButtonV2(QWidget* parent) : TapControl(parent, 0.96) {
    setFixedSize(44, 44);
    setFocusRingRadius(22);
    // The tooltip and the name are English in both languages.
    setToolTip(QStringLiteral("Filters"));
    setAccessibleName(QStringLiteral("Filters"));
}

void SearchFilterButtonV2::setActiveCount(int count) {
    if (count == m_count) {
        return;
    }
    m_count = count;
    // The badge is merely painted, so assistive tools learn the count from this description; it is
    // emptied when no filter is active.
    setAccessibleDescription(count > 0 ? QString::number(count) : QString());
    update();
}

std::optional<QString> SearchFilterButtonV2::badgeText() const {
    return m_count > 0 ? std::optional<QString>(QString::number(m_count)) : std::nullopt;
}

QString SearchFilterButtonV2::icon() const {
    return m_count > 0 ? QStringLiteral("filter_alt") : QStringLiteral("filter_alt_outlined");
}

QRectF SearchFilterButtonV2::badgeRect() const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At the fixed width of 44 the badge spans x 27 to 42, or 2 to 17 when mirrored.
    return {rtl ? 2.0 : width() - 2.0 - 15.0, 2.0, 15.0, 15.0};
}

void SearchFilterButtonV2::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF glyph((width() - 24) / 2.0, (height() - 24) / 2.0, 24, 24);
    app_icons::paint(painter, glyph, icon(), m_count > 0 ? palette.primary : palette.textPrimary);
    // Painted after the icon because the two overlap: the icon covers 10 to 34 in both directions
    // and the badge reaches into its upper corner.
    if (const std::optional<QString> badge = badgeText()) {
        const QRectF box = badgeRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primary);
        painter.drawEllipse(box);
        painter.setPen(palette.onPrimary);
        painter.setFont(design::font(page_text::style(page_text::Role::small).withSize(9).withWeight(700)));
        painter.drawText(box, Qt::AlignCenter, *badge);
    }
}

SearchPanelV2::SearchPanelV2(MapCatalogController& controller, std::function<void(const projects::Project&)> onPick,
                             std::function<void()> onOpenFilters, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_onPick(std::move(onPick)), m_onOpenFilters(std::move(onOpenFilters)) {
    setObjectName(QStringLiteral("search_panel_v2"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    const QString hint = english() ? QStringLiteral("Search projects, developers, areas…")
                                   : QStringLiteral("ابحث عن المشاريع والمطورين والمناطق…");
    m_search = new ZeltoOverlaySearchField(hint, english() ? QStringLiteral("Clear search") : QStringLiteral("مسح البحث"),
                                           [this] { clear(); }, this);
    m_search->setDense(true);
    // Filled before textChanged is connected, so restoring the controller's query does not run
    // onChanged() while m_results is still to be created.
    m_search->lineEdit()->setText(m_controller.query().peek());
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, &SearchPanelV2::onChanged);
    bar->addWidget(m_search, 1);
    m_filters = new SearchFilterButtonV2(this);
    m_filters->setObjectName(QStringLiteral("search_filters_v2"));
    connect(m_filters, &TapControl::tapped, this, [this] {
        // The callback may be empty, and calling an empty std::function throws.
        if (m_onOpenFilters) {
            m_onOpenFilters();
        }
    });
    bar->addWidget(m_filters);
    column->addLayout(bar);

    m_results = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    m_results->setObjectName(QStringLiteral("search_results_v2"));
    m_results->setRadius(18);
    m_results->setContentsMargins(4, 6, 4, 6);
    m_rows = new QVBoxLayout(m_results);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_results->hide();
    column->addWidget(m_results);

    // focusChanged reports focus moves across the whole application, so the drop-down also closes
    // when another widget takes the focus. Moves that make no difference end at the early return
    // in syncVisibility().
    connect(qApp, &QApplication::focusChanged, this, [this] { syncVisibility(); });
    // The filter button follows the active filter groups.
    reactive::observe(m_filters, [this] {
        m_filters->setActiveCount(m_controller.filters().current()->activeCount());
    });
    // The drop-down follows the visible list.
    reactive::observe(m_results, [this] {
        (void)m_controller.visible().get();
        // Rows are rebuilt even while the drop-down is closed; opening it just shows what is
        // already there.
        buildResults();
    });
}

QLineEdit* SearchPanelV2::field() const {
    return m_search->lineEdit();
}

QList<QWidget*> SearchPanelV2::resultRows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        // The layout also holds the "no match" and "more" labels; the cast filters them out.
        if (auto* row = dynamic_cast<SearchResultRowV2*>(m_rows->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

void SearchPanelV2::onChanged(const QString& text) {
    // The query is written before the visibility check, so the controller already has the new text
    // when the drop-down opens.
    m_controller.query().set(text);
    syncVisibility();
}

void SearchPanelV2::clear() {
    m_search->lineEdit()->clear();
    // Clearing a filled field already does this through onChanged(). An empty field emits no
    // textChanged, so the query is reset here as well.
    m_controller.query().set(QString());
    // Flag and widget must change together. If the flag stayed true, syncVisibility() would see no
    // change at the next typed letter and leave the list hidden.
    m_resultsOpen = false;
    m_results->hide();
    Q_EMIT resized();
}

void SearchPanelV2::syncVisibility() {
    // The window's focus widget counts too: a window the system has not activated yet still types there.
    const bool focused = field()->hasFocus() || (window() != nullptr && window()->focusWidget() == field());
    // Spaces alone do not open the drop-down, although onChanged() passes them to the query
    // untrimmed.
    const bool open = focused && !field()->text().trimmed().isEmpty();
    if (open == m_resultsOpen) {
        return;
    }
    m_resultsOpen = open;
    m_results->setVisible(open);
    // The panel takes its new size before the signal, so a slot that positions it reads the final
    // height.
    adjustSize();
    Q_EMIT resized();
}

void SearchPanelV2::pick(const projects::Project& project) {
    // Reset before clearFocus(), whose focus change runs syncVisibility(); that call then finds
    // nothing to do and resized() is not emitted twice. The search text stays in the field.
    m_resultsOpen = false;
    m_results->hide();
    field()->clearFocus();
    Q_EMIT resized();
    if (m_onPick) {
        m_onPick(project);
    }
}

void SearchPanelV2::buildResults() {
    // takeAt() detaches the item without deleting its widget, so both are deleted here. Otherwise
    // old rows would remain as children of m_results.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Both labels lived in the layout just emptied, so these pointers would dangle if the new list
    // does not need them.
    m_more = nullptr;
    m_empty = nullptr;
    const CatalogList& visible = m_controller.visible().peek();
    if (visible.isEmpty()) {
        m_empty = page_text::label(english() ? QStringLiteral("No projects match your search.")
                                             : QStringLiteral("لا توجد مشاريع مطابقة لبحثك."),
                                   page_text::Role::small, m_results);
        m_empty->setContentsMargins(10, 6, 10, 6);
        m_rows->addWidget(m_empty);
    } else {
        // Caps the rows at kResultsShown; a shorter list is shown whole.
        const std::size_t shown = std::min<std::size_t>(visible.size(), map_v2::kResultsShown);
        for (std::size_t i = 0; i < shown; ++i) {
            auto* row = new SearchResultRowV2(visible.project(i), m_results);
            // The row keeps its own copy of the project, so a tap does not depend on an index into
            // a list that may have changed.
            connect(row, &TapControl::tapped, this, [this, row] { pick(row->project()); });
            m_rows->addWidget(row);
        }
        // Gets the full count, not the remainder; an empty text means that no closing line is
        // added.
        const QString more = map_v2::moreOnMap(static_cast<int>(visible.size()));
        if (!more.isEmpty()) {
            m_more = page_text::label(more, page_text::Role::small, m_results);
            QFont bold = m_more->font();
            bold.setBold(true);
            m_more->setFont(bold);
            m_more->setContentsMargins(10, 6, 10, 4);
            m_rows->addWidget(m_more);
        }
    }
    // New rows can change the height of an open drop-down. While it is closed there is nothing to
    // announce, as syncVisibility() does so on opening.
    if (m_resultsOpen) {
        adjustSize();
        Q_EMIT resized();
    }
}
