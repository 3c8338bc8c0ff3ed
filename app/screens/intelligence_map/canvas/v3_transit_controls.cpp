// The transport layers panel.
#include "screens/intelligence_map/canvas/v3_transit_controls.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "screens/intelligence_map/canvas/v3_map_layers.h"
#include "screens/intelligence_map/canvas/v3_panel_scroll.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v3_transit.h"
#include "ui/controls/kivo_controls.h"

#include <QLocale>
#include <QVBoxLayout>

using property_insight_models::insightCopy;

// Builds the panel's controls once and from then on only updates them. Data runs in a loop: a
// toggled switch or a tap on the retry button asks allowed() and then calls m_transit, whose
// changed signal runs refresh(), which copies modes, planned flag, loading and error back into the
// controls. The panel keeps no transit state of its own, and m_transit is held by reference, so it
// must outlive the panel.
V3TransitControls::V3TransitControls(IntelligenceV3Transit& transit, std::function<bool()> canRead,
                                     std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_transit(transit), m_canRead(std::move(canRead)) {
    setObjectName(QStringLiteral("v3-transport-layers"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    column->addWidget(page_text::label(insightCopy(u"Transport layers", u"طبقات النقل"), page_text::Role::title, content));
    const QLocale locale(app_language::currentCode());
    // Rows enter m_modes in the order of modeKeys(), because refresh() pairs the two by index. A
    // row added out of turn would show another mode's value.
    for (const QString& mode : v3_transit::modeKeys()) {
        auto* row = new KivoSwitchRow(v3_transit::modeLabel(locale, mode), QString(), v3_map_layers::stationIcon(mode), content);
        // The key is captured by value, since the loop variable is gone when the switch is
        // toggled.
        connect(row, &KivoSwitchRow::toggled, this, [this, mode](bool on) {
            if (allowed()) {
                m_transit.setMode(mode, on);
            }
        });
        column->addWidget(row);
        m_modes.push_back(row);
    }
    m_planned = new KivoSwitchRow(insightCopy(u"Planned routes", u"المسارات المخطط لها"), QString(), QStringLiteral("timeline"),
                                  content);
    connect(m_planned, &KivoSwitchRow::toggled, this, [this](bool on) {
        if (allowed()) {
            m_transit.setPlanned(on);
        }
    });
    column->addWidget(m_planned);
    auto* card = new SectionCard(
        insightCopy(u"Published transport geometry", u"هندسة النقل المنشورة"),
        insightCopy(u"Dashed planned routes are schematic, not operational services. Opening targets can change.",
                    u"المسارات المتقطعة المخطط لها تخطيطية وليست خدمات تشغيلية. قد تتغير مواعيد الافتتاح."),
        content);
    card->setSurfaceRole(ZeltoSurfaceRole::denseContent);
    card->setRadius(16);
    column->addWidget(card);
    // While the network loads: an indeterminate progress bar across the panel.
    m_loader = new V3ProgressBar(content);
    m_loader->setObjectName(QStringLiteral("v3-transit-progress"));
    column->addWidget(m_loader);
    m_retry = new KivoTextButton(insightCopy(u"Retry transport data", u"إعادة تحميل بيانات النقل"), content);
    m_retry->setObjectName(QStringLiteral("v3-transit-retry"));
    connect(m_retry, &TapControl::tapped, this, [this] {
        if (allowed()) {
            // The returned value is not used. Progress and failure reach the panel through
            // loading() and error() at the next refresh().
            [[maybe_unused]] auto loading = m_transit.load();
        }
    });
    column->addWidget(m_retry, 0, Qt::AlignLeading);
    auto* done = new KivoTextButton(insightCopy(u"Done", u"تم"), content);
    done->setObjectName(QStringLiteral("v3-transit-done"));
    // The callback moves into the button's handler, as no member keeps it, so onDone is empty in
    // the constructor from here on.
    connect(done, &TapControl::tapped, this, [onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
    });
    column->addWidget(done, 0, Qt::AlignTrailing);
    outer->addWidget(v3PanelScroll(content, this));
    connect(&m_transit, &IntelligenceV3Transit::changed, this, &V3TransitControls::refresh);
    // The signal reports later changes only, so this call gives the controls their first values
    // and hides the bar and the retry button when there is no load or error.
    refresh();
}

void V3TransitControls::refresh() {
    const std::vector<QString>& keys = v3_transit::modeKeys();
    // Both sizes bound the loop, so a key without a row, or a row without a key, is passed over.
    for (std::size_t i = 0; i < keys.size() && i < m_modes.size(); ++i) {
        m_modes[i]->setValue(m_transit.modes().contains(keys[i]));
    }
    m_planned->setValue(m_transit.planned());
    m_loader->setVisible(m_transit.loading());
    m_retry->setVisible(m_transit.error().has_value());
}
