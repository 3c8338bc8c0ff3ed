// The second-generation intelligence workspace's header.
#include "screens/intelligence_v2/intelligence_v2_header.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_text.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

using v3_text::pick;

namespace {

// The module picture in a square of the control size with 12 px corners; not read out.
class V2Brand final : public QWidget {
public:
    // The picture is loaded once, at construction, and paintEvent only scales it. A null picture
    // is allowed and leads to the drawn fallback.
    explicit V2Brand(QWidget* parent)
        : QWidget(parent), m_picture(app_assets::pixmap(QStringLiteral("assets/modules/maps-off.png"))) {
        setObjectName(QStringLiteral("v2-brand"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        // Set before either branch, so the picture and the fallback both get the rounded corners.
        painter.setClipPath(clip);
        if (!m_picture.isNull()) {
            painter.drawPixmap(rect(), m_picture);
            return;
        }
        painter.fillRect(rect(), design::palette().primarySoft);
        // The icon is inset by 10 px on each side: 28 px across in a 48 px square, 30 px in a 50
        // px one.
        app_icons::paint(painter, QRectF(rect()).adjusted(10, 10, -10, -10), u"map", design::palette().primaryText);
    }

private:
    QPixmap m_picture;
};

// The tab bar identifies tabs by QVariant, so a view travels as its integer. The tabs, the
// selected value and the callback's cast back must all use this same form.
QVariant viewValue(IntelligenceV2View view) { return QVariant::fromValue(static_cast<int>(view)); }

}  // namespace

// build must come first, because refresh writes to the buttons and tabs it creates. The state is
// held by reference and must outlive the header.
IntelligenceV2Header::IntelligenceV2Header(IntelligenceV2WorkspaceState& state, bool compact, QWidget* parent)
    : QWidget(parent), m_state(state), m_compact(compact) {
    setObjectName(QStringLiteral("v2-header"));
    setMaximumWidth(static_cast<int>(v2_workspace::kHeaderMaxWidth));
    build();
    refresh();
}

void IntelligenceV2Header::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Kept as a member because place later finds the gap after the back button by its position in
    // this row.
    m_first = new QHBoxLayout;
    m_first->setSpacing(0);
    m_back = new ZeltoBackButton(m_controlSize, this);
    m_back->setObjectName(QStringLiteral("v2-back"));
    m_back->setAccessibleName(pick(u"Back", u"رجوع"));
    m_back->setToolTip(pick(u"Back", u"رجوع"));
    connect(m_back, &TapControl::tapped, this, [this] { Q_EMIT m_state.closeRequested(); });
    m_first->addWidget(m_back);
    // This gap must stay item 1 of the row, right after the back button; place resizes the item at
    // that index.
    m_first->addSpacing(8);

    m_brand = new V2Brand(this);
    m_first->addWidget(m_brand);

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("v2-title"));
    auto* titleColumn = new QVBoxLayout(m_title);
    titleColumn->setContentsMargins(10, 0, 10, 0);
    titleColumn->setSpacing(0);
    QLabel* brand = page_text::label(QStringLiteral("ZELTO"), page_text::Role::title, m_title);
    brand->setObjectName(QStringLiteral("v2-brand"));
    titleColumn->addWidget(brand);
    const QString subtitle = pick(u"Intelligence V2", u"الذكاء V2");
    // In the primary colour (the role's, readable on the header) and the small label type.
    QLabel* sub = page_text::label(subtitle, page_text::Role::accent, m_title);
    sub->setObjectName(QStringLiteral("v2-subtitle"));
    // "ZELTO" in the medium title type at the heaviest weight, letters 1 apart; both follow the text scale.
    const auto typeset = [brand, sub] {
        const KivoTextTheme& text = design::theme().text;
        QFont heavy = design::font(text.titleMedium);
        heavy.setWeight(QFont::Black);
        heavy.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        brand->setFont(heavy);
        sub->setFont(design::font(text.labelSmall));
    };
    typeset();
    // The title block is the context object, so the connection ends with it and the captured
    // labels are not used after they are gone.
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, typeset);
    sub->setToolTip(subtitle);
    sub->setMinimumWidth(0);
    // The ignored width keeps a long subtitle from forcing the header wider. The tooltip still
    // gives the full text when it is cut.
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleColumn->addWidget(sub);
    m_first->addWidget(m_title, 1);
    // An empty widget with the same stretch as the title block. It takes over when the title is
    // hidden, so the buttons stay at the far end of the row.
    m_titleSpace = new QWidget(this);
    m_titleSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_first->addWidget(m_titleSpace, 1);

    m_filters = new ZeltoOverlayCircleButton(QStringLiteral("tune"), pick(u"Filters", u"الفلاتر"), m_controlSize, this);
    m_filters->setObjectName(QStringLiteral("v2-filters"));
    connect(m_filters, &TapControl::tapped, this, [this] { Q_EMIT filtersRequested(); });
    m_first->addWidget(m_filters);
    m_first->addSpacing(8);
    m_updates = new ZeltoOverlayCircleButton(QStringLiteral("refresh"), pick(u"Check for updates", u"البحث عن تحديثات"),
                                             m_controlSize, this);
    m_updates->setObjectName(QStringLiteral("v2-updates"));
    connect(m_updates, &TapControl::tapped, this, [this] { m_state.checkForUpdates(); });
    m_first->addWidget(m_updates);
    column->addLayout(m_first);

    // The clear callback reads m_search through the captured this when it runs, not now, while the
    // member is still null. It empties the visible field and then the state's search.
    m_search = new ZeltoOverlaySearchField(pick(u"Building, area, project or developer", u"مبنى أو منطقة أو مشروع أو مطور"),
                                           pick(u"Clear search", u"مسح البحث"), [this] {
                                               m_search->lineEdit()->clear();
                                               m_state.clearSearch();
                                           },
                                           this);
    m_search->setObjectName(QStringLiteral("v2-search"));
    m_search->lineEdit()->setAccessibleName(pick(u"Search", u"بحث"));
    // The state's text is put in before the change callback is set, so restoring it is not
    // reported as typing.
    m_search->lineEdit()->setText(m_state.searchFieldText());
    m_search->setOnChanged([this](const QString& text) { m_state.searchEdited(text); });
    column->addWidget(m_search);

    const QList<ZeltoOverlayTab> tabs{
        {viewValue(IntelligenceV2View::map), QStringLiteral("map_outlined"), pick(u"Map", u"خريطة")},
        {viewValue(IntelligenceV2View::list), QStringLiteral("view_list"), pick(u"List", u"قائمة")},
        {viewValue(IntelligenceV2View::grid), QStringLiteral("apps"), pick(u"Grid", u"شبكة")},
        {viewValue(IntelligenceV2View::saved), QStringLiteral("bookmark_border"), pick(u"Saved", u"المحفوظات")},
    };
    m_tabs = new ZeltoOverlayTabBar(tabs, viewValue(m_state.controller().view()),
                                    [this](const QVariant& value) {
                                        m_state.selectView(static_cast<IntelligenceV2View>(value.toInt()));
                                    },
                                    this);
    m_tabs->setObjectName(QStringLiteral("v2-views"));
    column->addWidget(m_tabs);
    // A first arrangement with whatever width the widget has now; resizeEvent repeats it once the
    // real width is known.
    place();
}

void IntelligenceV2Header::refresh() {
    const IntelligenceV2Controller& controller = m_state.controller();
    const int active = controller.filters().count();
    // No filters means no badge at all rather than a badge reading 0. With three active filters
    // the badge reads 3 and the button is drawn selected.
    m_filters->setBadgeCount(active > 0 ? std::optional<int>(active) : std::nullopt);
    m_filters->setSelected(active > 0);
    // Disabled while the controller loads, so a second check cannot be started from here on top of
    // the first.
    m_updates->setEnabled(!controller.loading());
    m_tabs->setValue(viewValue(controller.view()));
}

void IntelligenceV2Header::setCompact(bool compact) {
    if (m_compact != compact) {
        m_compact = compact;
        place();
    }
}

// Fits the first row to the width, the text scale and the compact flag. It only adjusts existing
// widgets, so it can run any number of times.
void IntelligenceV2Header::place() {
    const V2HeaderLook look = v2HeaderLook(width(), DesignContext::instance().textScale());
    if (look.controlSize != m_controlSize) {
        m_controlSize = look.controlSize;
        m_filters->setButtonSize(m_controlSize);
        m_updates->setButtonSize(m_controlSize);
    }
    // Outside the test above because the brand gets its very first size here: when the look asks
    // for the starting 48 px, that branch is skipped.
    m_brand->setFixedSize(static_cast<int>(m_controlSize), static_cast<int>(m_controlSize));
    m_back->setVisible(m_compact);
    // The 8 px after the back button lives and goes with it.
    if (QLayoutItem* gap = m_first->itemAt(1); gap != nullptr && gap->spacerItem() != nullptr) {
        // Changing a spacer already in a layout has no effect until the layout is invalidated,
        // hence the call after it.
        gap->spacerItem()->changeSize(m_compact ? 8 : 0, 0);
        m_first->invalidate();
    }
    // Exactly one of the two is visible, so the row always has one stretching item between the
    // brand and the buttons.
    m_title->setVisible(look.showTitle);
    m_titleSpace->setVisible(!look.showTitle);
}

void IntelligenceV2Header::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The look depends on the width, not the height. Skipping height-only changes also keeps place
    // from running again when its own adjustments alter the header's height.
    if (event->oldSize().width() != event->size().width()) {
        place();
    }
}
