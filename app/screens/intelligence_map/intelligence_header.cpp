// The floating header of the intelligence workspace.
#include "screens/intelligence_map/intelligence_header.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "locale/app_language.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// The module picture (28 square, corners 8), or the hub glyph on a soft tile without it; not read out.
class HeaderLogo final : public QWidget {
public:
    // The picture is loaded once, here. A null pixmap is a valid result: paintEvent tests for it
    // and draws the glyph tile instead.
    explicit HeaderLogo(QWidget* parent) : QWidget(parent), m_picture(app_assets::pixmap(QStringLiteral("assets/modules/maps-off.png"))) {
        setFixedSize(28, 28);
        setObjectName(QStringLiteral("v3-header-logo"));
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        // Set before the branch so that the picture and the fallback tile both get the rounded
        // corners.
        painter.setClipPath(clip);
        if (!m_picture.isNull()) {
            painter.drawPixmap(rect(), m_picture);
            return;
        }
        painter.fillRect(rect(), design::palette().primarySoft);
        // Five pixels off each side of the 28 square leave an 18 by 18 glyph in the middle. The
        // palette is read at paint time, so a repaint picks up the current theme's colours.
        app_icons::paint(painter, QRectF(rect()).adjusted(5, 5, -5, -5), u"hub", design::palette().primaryText);
    }

private:
    QPixmap m_picture;
};

// Builds a chip that starts unselected and forwards its taps to the action. Selection is not
// decided here: refresh() sets it from the controller for the chips kept as members. The parent is
// the connection's context, so the action cannot run once the parent is gone.
SelectChip* choiceChip(const QString& label, const QString& name, QWidget* parent, std::function<void()> action) {
    auto* chip = new SelectChip(label, false, parent);
    chip->setObjectName(name);
    QObject::connect(chip, &TapControl::tapped, parent, [action = std::move(action)] {
        // An empty std::function throws when called, so a chip without an action must be caught
        // here.
        if (action) {
            action();
        }
    });
    return chip;
}

// A plain action chip: the chip's outline and label, no icon, never selected; a button to assistive
// technology (not a check box).
SelectChip* plainActionChip(const QString& label, const QString& name, QWidget* parent, std::function<void()> action) {
    SelectChip* chip = choiceChip(label, name, parent, std::move(action));
    accessibility::setChecked(chip, false, false);
    return chip;
}

ZeltoOverlayPillButton* actionChip(const QString& icon, const QString& label, const QString& name, QWidget* parent,
                                   std::function<void()> action) {
    auto* chip = new ZeltoOverlayPillButton(icon, label, parent);
    chip->setObjectName(name);
    chip->setAccessibleName(label);
    QObject::connect(chip, &TapControl::tapped, parent, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return chip;
}

// Runs a hook if the workspace gave one. Each hook is optional, and calling an empty std::function
// would throw std::bad_function_call.
void run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

// The controller is kept as a plain pointer and dereferenced without a null check, already during
// construction through build() and refresh(). It must be non-null and must outlive the header's
// use of it.
IntelligenceV3Header::IntelligenceV3Header(IntelligenceV3Controller* controller, IntelligenceV3HeaderHooks hooks,
                                           QWidget* parent)
    : QWidget(parent), m_controller(controller), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("v3-map-header"));
    setMaximumWidth(kMaximumWidth);
    build();
}

// Creates every widget once, in two lines under one column. Afterwards refresh() only changes
// visibility and state, and place() moves the button group between the lines; nothing is rebuilt.
// The tap handlers capture this and look the hook up in m_hooks when the tap comes.
void IntelligenceV3Header::build() {
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(4);
    auto* surface = new V3ContentSurface(content, 18, QMargins(6, 6, 6, 6), ZeltoSurfaceRole::chrome, {}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);

    m_first = new QHBoxLayout;
    m_first->setSpacing(4);
    m_back = new ZeltoBackButton(44, content);
    m_back->setObjectName(QStringLiteral("v3-back"));
    m_back->setAccessibleName(pick(u"Back", u"رجوع"));
    m_back->setToolTip(pick(u"Back", u"رجوع"));
    connect(m_back, &TapControl::tapped, this, [this] { run(m_hooks.back); });
    m_first->addWidget(m_back);

    m_title = new QWidget(content);
    auto* titleRow = new QHBoxLayout(m_title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    titleRow->addWidget(new HeaderLogo(m_title));
    const QString name = pick(u"Intelligence Map", u"خريطة الذكاء");
    QLabel* title = page_text::label(name, page_text::Role::strong, m_title, true);
    title->setObjectName(QStringLiteral("v3-header-title"));
    title->setToolTip(name);
    // Leaves room for two lines of text and 2 pixels more: a line spacing of 20 gives a limit of
    // 42. The tooltip carries the whole name for when it does not fit.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    titleRow->addWidget(title, 1);
    m_first->addWidget(m_title, 1);

    // The field is created with an empty first argument because its hint depends on the selected
    // layer; refresh() fills the hint in. It has the same stretch as the title, and only one of
    // the two is visible at a time, so that one takes the free width of the line.
    m_search = new ZeltoOverlaySearchField(QString(), pick(u"Clear search", u"مسح البحث"), [this] { run(m_hooks.cleared); },
                                           content);
    m_search->setObjectName(QStringLiteral("v3-search"));
    m_search->setDense(true);
    m_search->setOnChanged([this](const QString& text) {
        // This hook takes the text as an argument, so run() does not fit and the empty check is
        // made here.
        if (m_hooks.typed) {
            m_hooks.typed(text);
        }
    });
    // The trailing button of the empty field: the close icon at 18 in the field's own 44 tap area.
    auto* close = new KivoIconButton(QStringLiteral("close"), pick(u"Close search", u"إغلاق البحث"), 44, 18, content);
    close->setObjectName(QStringLiteral("v3-close-search"));
    connect(close, &TapControl::tapped, this, [this] { run(m_hooks.closeSearch); });
    m_search->setSuffix(close);
    m_first->addWidget(m_search, 1);

    // The three buttons share one container so that place() can move them between the lines in a
    // single step.
    m_buttons = new QWidget(content);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    m_searchButton = new ZeltoOverlayCircleButton(QStringLiteral("search"), pick(u"Search", u"بحث"), 44, m_buttons);
    m_searchButton->setObjectName(QStringLiteral("v3-open-search"));
    connect(m_searchButton, &TapControl::tapped, this, [this] { run(m_hooks.openSearch); });
    m_filters = new ZeltoOverlayCircleButton(QStringLiteral("tune"), pick(u"Filters", u"الفلاتر"), 44, m_buttons);
    m_filters->setObjectName(QStringLiteral("v3-filters"));
    connect(m_filters, &TapControl::tapped, this, [this] { run(m_hooks.filters); });
    m_updates = new ZeltoOverlayCircleButton(QStringLiteral("refresh"), pick(u"Check for updates", u"البحث عن تحديثات"), 44,
                                             m_buttons);
    m_updates->setObjectName(QStringLiteral("v3-check-for-updates"));
    connect(m_updates, &TapControl::tapped, this, [this] {
        // Loading is asked again at the tap, because the disabled look is only as recent as the
        // last refresh().
        if (!m_controller->loading()) {
            run(m_hooks.checkForUpdates);
        }
    });
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_filters);
    buttons->addWidget(m_updates);
    m_first->addWidget(m_buttons);
    m_column->addLayout(m_first);

    m_second = new QHBoxLayout;
    m_second->setSpacing(6);
    m_chips = new QScrollArea(content);
    m_chips->setObjectName(QStringLiteral("v3-chips"));
    m_chips->setFrameShape(QFrame::NoFrame);
    // The row grows to fill a wide viewport but does not shrink below its minimum width, which is
    // what makes it scroll in a narrow one.
    m_chips->setWidgetResizable(true);
    m_chips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row's viewport is filled with the header sheet's own colour (a scroll area cannot show what
    // its parent painted underneath).
    const auto paintViewport = [this] {
        QPalette palette = m_chips->viewport()->palette();
        palette.setColor(QPalette::Window, design::palette().surface);
        m_chips->viewport()->setPalette(palette);
        m_chips->viewport()->setAutoFillBackground(true);
    };
    // The colour is copied into the viewport's palette and would go stale on a theme change, so it
    // is applied once now and again on every change of the design context.
    paintViewport();
    connect(&DesignContext::instance(), &DesignContext::changed, this, paintViewport);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    chips->addWidget(actionChip(QStringLiteral("apps"), pick(u"Tools", u"الأدوات"), QStringLiteral("v3-tools"), row,
                                [this] { run(m_hooks.tools); }));
    // Kept as a member, like the off-plan chip, because refresh() sets its selection. The other
    // chips have no state to update and are not stored.
    m_allLayers = choiceChip(pick(u"All layers", u"كل الطبقات"), QStringLiteral("v3-all-layers"), row,
                             [this] { run(m_hooks.allLayers); });
    chips->addWidget(m_allLayers);
    m_offPlan = choiceChip(pick(u"Off-plan", u"على الخارطة"), QStringLiteral("v3-off-plan"), row, [this] { run(m_hooks.offPlan); });
    chips->addWidget(m_offPlan);
    chips->addWidget(plainActionChip(pick(u"Market", u"السوق"), QStringLiteral("v3-market"), row, [this] { run(m_hooks.market); }));
    chips->addWidget(plainActionChip(pick(u"Opportunities", u"الفرص"), QStringLiteral("v3-opportunities"), row,
                                     [this] { run(m_hooks.opportunities); }));
    chips->addWidget(plainActionChip(pick(u"Transit", u"النقل"), QStringLiteral("v3-transit"), row, [this] { run(m_hooks.transit); }));
    // Takes up spare width so that the chips stay together at the leading edge.
    chips->addStretch(1);
    // Chips keep their whole label; the row scrolls sideways instead.
    for (QWidget* chip : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        chip->setMinimumWidth(chip->sizeHint().width());
    }
    m_chips->setWidget(row);
    // The scroll area takes exactly the row's height, so there is nothing to scroll vertically.
    m_chips->setFixedHeight(row->sizeHint().height());
    m_second->addWidget(m_chips, 1);
    m_column->addLayout(m_second);
    // Must come last: refresh() uses the widgets created above without null checks.
    refresh(false, false);
}

// Brings every widget in line with the two flags and the controller's current state. The header
// does not listen to the controller itself, so its owner has to call this after a change.
// Repeating it with the same state is harmless.
void IntelligenceV3Header::refresh(bool searchOpen, bool showBack) {
    m_searchOpen = searchOpen;
    m_showBack = showBack;
    const IntelligenceV3Controller& c = *m_controller;
    m_back->setVisible(showBack);
    m_title->setVisible(!searchOpen);
    m_search->setVisible(searchOpen);
    m_searchButton->setVisible(!searchOpen);
    // With the search closed, the selected button is the sign that a search text is still set. A
    // text of spaces only counts as none.
    m_searchButton->setSelected(!c.searchText().trimmed().isEmpty());
    const int count = c.filters().count();
    // A count of 0 is passed as no badge at all, and a count of 3 as a badge of 3.
    m_filters->setBadgeCount(count > 0 ? std::optional<int>(count) : std::nullopt);
    m_filters->setSelected(count > 0);
    m_updates->setInteractive(!c.loading());
    m_updates->setEnabled(!c.loading());
    const QString hint = v3SearchHint(QLocale(app_language::currentCode()), c.layer());
    m_search->lineEdit()->setPlaceholderText(hint);
    m_search->lineEdit()->setAccessibleName(hint);
    m_allLayers->setSelected(c.layer() == IntelligenceV3Layer::all);
    m_offPlan->setSelected(v3OffPlanSelected(c.layer(), c.filters()));
    // Opening or closing the search can change the compact state without any resize, so the
    // placement is checked here too.
    place();
}

void IntelligenceV3Header::setSearchText(const QString& text) {
    QLineEdit* edit = m_search->lineEdit();
    // Setting an equal text would still move the cursor to the end, which would disturb someone
    // typing in the middle of a word.
    if (edit->text() != text) {
        // Holds back the line edit's change signals while the text is set from code, so the typed
        // hook does not take it for user input.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
}

void IntelligenceV3Header::focusSearch() {
    m_search->lineEdit()->setFocus(Qt::ShortcutFocusReason);
}

void IntelligenceV3Header::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The action buttons sit at the end of the first line, or before the chips on the second line when the
// header is compact.
void IntelligenceV3Header::place() {
    // With the search closed, a width of 329 is compact and 330 is not. With the search open the
    // header is not compact at any width, so at 329 opening it brings the buttons back to the
    // first line.
    const bool compact = !m_searchOpen && width() < kCompactWidth;
    // Skips the move when the mode is unchanged, which spares layout work on each resize. The
    // visibility test lets the first call through: m_compact starts as false and may already
    // match, but the buttons have not been shown yet.
    if (compact == m_compact && m_buttons->parentWidget() != nullptr && m_buttons->isVisibleTo(m_buttons->parentWidget())) {
        return;
    }
    m_compact = compact;
    // Removing a widget from a layout that does not hold it does nothing, so both are cleared
    // without asking which one has the buttons.
    m_first->removeWidget(m_buttons);
    m_second->removeWidget(m_buttons);
    if (compact) {
        m_second->insertWidget(0, m_buttons);
    } else {
        m_first->addWidget(m_buttons);
    }
    // From here on the buttons count as visible to their parent, which the early return above
    // relies on.
    m_buttons->show();
}
