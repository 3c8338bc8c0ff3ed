// The map style button and its sheet.
#include "screens/maps/map_style_picker_button.h"

#include "kivo/controls/icon_button.h"
#include "screens/maps/map_controls.h"
#include "services/maps/map_styles.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

// Shows the current map style's icon on a button and opens a sheet of style tiles when it is
// tapped. The style lives in the shared notifier: a tile writes it there, and the change signal
// updates the button through follow() and the open tiles through the sheet's highlight function,
// so neither calls the other. Changes of the design context take the same two routes. The glass
// panel is painted by this widget, beneath the child button that takes the taps.
MapStylePickerButton::MapStylePickerButton(int size, int iconSize, bool plain, QWidget* parent)
    : QWidget(parent), m_size(size), m_plain(plain) {
    setFixedSize(size, size);
    m_button = new KivoIconButton(QStringLiteral("map"), QString(), size, iconSize, this);
    m_button->setGeometry(0, 0, size, size);
    connect(m_button, &TapControl::tapped, this, &MapStylePickerButton::showStylePicker);
    connect(&map_styles::mapStyleNotifier(), &MapStyleNotifier::changed, this, &MapStylePickerButton::follow);
    connect(&design::context(), &DesignContext::changed, this, &MapStylePickerButton::follow);
    // The signals report later changes only, so the first tooltip, accessible name and style icon
    // come from this call.
    follow();
}

void MapStylePickerButton::follow() {
    const MapStyleConfig config = map_styles::configFor(map_styles::mapStyleNotifier().value());
    m_button->setIcon(config.icon);
    // Prefix and label are looked up as separate texts and then joined; the prefix's trailing
    // space belongs to its lookup key.
    const QString tip = design::context().copy(QStringLiteral("Map style: ")) + design::context().copy(config.label);
    m_button->setToolTip(tip);
    m_button->setAccessibleName(tip);
    update();
}

void MapStylePickerButton::paintEvent(QPaintEvent*) {
    if (m_plain) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A glass panel's 28 on a square this small meets in the middle: round, like the side controls beside it.
    map_controls::paintGlassPanel(painter, this, QRectF(rect()), m_size / 2.0);
}

// Searches all descendants of the window by object name, so it yields null while no sheet of that
// name is among them.
ZeltoBottomSheet* MapStylePickerButton::openSheet() const {
    return window() ? window()->findChild<ZeltoBottomSheet*>(QStringLiteral("MapStyleSheet")) : nullptr;
}

void MapStylePickerButton::showStylePicker() {
    BottomSheetOptions options;
    options.showDragHandle = true;
    options.maxWidth = 560;
    (void)showZeltoLiquidBottomSheet(
        this,
        [](ZeltoBottomSheet* sheet) {
            // openSheet() finds the sheet by this name, so both strings must stay equal.
            sheet->setObjectName(QStringLiteral("MapStyleSheet"));
            auto* content = new QWidget();
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(20, 8, 20, 20);
            auto* title = new QLabel(design::context().copy(QStringLiteral("Map Style")), content);
            title->setTextFormat(Qt::PlainText);
            title->setFont(design::font(design::theme().text.titleMedium));
            layout->addWidget(title);
            auto* grid = new QGridLayout();
            grid->setSpacing(12);
            int column = 0;
            // Each button is stored with its own copy of the style's config, which lets the
            // highlight function outlive the loop that fills the list.
            QList<QPair<QToolButton*, MapStyleConfig>> tiles;
            for (const MapStyleConfig& style : map_styles::kMapStyles()) {
                auto* tile = new QToolButton(content);
                tile->setText(design::context().copy(style.label));
                tile->setAccessibleName(tile->text());
                tile->setIconSize(QSize(28, 28));
                tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                tile->setCheckable(true);
                tile->setMinimumSize(96, 84);
                // The sheet is the connection's context and the style is captured by value, so a
                // click does not depend on the loop variable.
                QObject::connect(tile, &QToolButton::clicked, sheet, [sheet, style = style.style] {
                    map_styles::mapStyleNotifier().setValue(style);
                    // The sheet closes with the style's number as its result, but
                    // showStylePicker() discards that; the choice travels through the notifier set
                    // just before.
                    sheet->close(static_cast<int>(style));
                });
                grid->addWidget(tile, 0, column++);
                tiles.append({tile, style});
            }
            // The current style's tile stands out and follows the style while the sheet is open; every colour
            // follows the theme.
            const auto highlight = [tiles, title] {
                QPalette titlePalette = title->palette();
                titlePalette.setColor(QPalette::WindowText, design::palette().textPrimary);
                title->setPalette(titlePalette);
                for (const auto& [tile, style] : tiles) {
                    const bool current = style.style == map_styles::mapStyleNotifier().value();
                    const QColor colour = current ? design::palette().primaryText : design::palette().textPrimary;
                    tile->setIcon(app_icons::icon(style.icon, colour, 28));
                    // A click toggles a checkable button by itself, and no exclusive group ties
                    // the tiles together, so the checked state is set again from the notifier's
                    // value.
                    tile->setChecked(current);
                    // The first arg fills the border width, and the two-string arg fills border
                    // colour and text colour in one pass: the current tile gets 2px in the primary
                    // colour, the others 1px in the outline colour.
                    tile->setStyleSheet(
                        QStringLiteral("QToolButton { border: %1px solid %2; border-radius: 14px; color: %3; }")
                            .arg(current ? 2 : 1)
                            .arg((current ? design::palette().primary : design::palette().outline).name(),
                                 colour.name()));
                }
            };
            // The tiles have no icon, colour or checked mark until this first run.
            highlight();
            // With the content widget as context, both connections end when it is destroyed, so
            // the captured title and tiles, its children, are not touched afterwards.
            QObject::connect(&map_styles::mapStyleNotifier(), &MapStyleNotifier::changed, content, highlight);
            QObject::connect(&design::context(), &DesignContext::changed, content, highlight);
            layout->addLayout(grid);
            return content;
        },
        options);
}
