// The basemap choice and the map key.
#include "screens/intelligence_map/canvas/v3_map_sheets.h"

#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "screens/intelligence_map/canvas/v3_insight_views.h"
#include "screens/intelligence_map/canvas/v3_map_pin.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using property_insight_models::insightCopy;

// The language is read at the time of the call. The rows take their text once, in the constructor,
// so a panel that is already open keeps the language it was built with.
QString V3BasemapChoices::label(V3Basemap style) {
    return v3BasemapLabel(QLocale(app_language::currentCode()), style);
}

V3BasemapChoices::V3BasemapChoices(V3Basemap current, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("v3-basemap-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    for (const V3Basemap style : {V3Basemap::street, V3Basemap::dark, V3Basemap::satellite}) {
        // The mark is set from `current` at construction. A tap only emits chosen(); this class
        // does not move the mark to another row.
        auto* row = new V3RadioRow(label(style), style == current, this);
        // style is captured by value, since the loop variable is gone by the time a row is tapped.
        connect(row, &TapControl::tapped, this, [this, style] { Q_EMIT chosen(style); });
        column->addWidget(row);
        // The rows are children of this widget, which deletes them; m_rows only points to them, in
        // the order street, dark, satellite.
        m_rows.push_back(row);
    }
}

V3MapKeyPanel::V3MapKeyPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("v3-map-key-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    column->addWidget(page_text::label(insightCopy(u"Map key", u"مفتاح الخريطة"), page_text::Role::heading, this));
    column->addWidget(page_text::label(insightCopy(u"Pins show approved locations. Numbers group nearby buildings.",
                                                   u"تُظهر العلامات المواقع المعتمدة. تجمع الأرقام المباني المتقاربة."),
                                       page_text::Role::caption, this, true));
    struct Sample {
        V3MapPinFace face;
        QString text;
    };
    V3MapPinFace group;
    // Any count from 2 up gives the group face. Its widget is 60 px wide against 48 for the
    // others, so this row's text starts 12 px further in.
    group.count = 12;
    V3MapPinFace selected;
    selected.selected = true;
    V3MapPinFace saved;
    saved.saved = true;
    const std::vector<Sample> samples = {
        {V3MapPinFace{}, insightCopy(u"Building", u"مبنى")},
        {group, insightCopy(u"Building group · tap to zoom", u"مجموعة مبانٍ · اضغط للتكبير")},
        {selected, insightCopy(u"Selected building", u"المبنى المحدد")},
        {saved, insightCopy(u"Saved building", u"مبنى محفوظ")},
    };
    for (const Sample& sample : samples) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // With an empty tap the samples are pictures, not buttons. Their faces have no label, so
        // the text beside each one has to carry the meaning.
        row->addWidget(new V3MapPin(sample.face, {}, this));
        row->addWidget(page_text::label(sample.text, page_text::Role::body, this), 1);
        column->addLayout(row);
    }
    auto* close = new ZeltoLiquidButton(insightCopy(u"Close", u"إغلاق"), this);
    close->setObjectName(QStringLiteral("v3-map-key-close"));
    // The button only emits the signal; hiding or deleting the panel is left to whoever is
    // connected.
    close->setSyncAction([this] { Q_EMIT closeRequested(); });
    column->addWidget(close, 0, Qt::AlignTrailing);
}
