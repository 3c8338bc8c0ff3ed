// The loading status strip of the second-generation workspace.
#include "screens/intelligence_v2/intelligence_v2_status_strip.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "ui/controls/accessibility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Shows the controller's loading state as one row of indicator, text and button. refresh()
// collects plain facts with factsOf, lets v2StatusStrip decide from them and applies the answer,
// which stays in m_strip so that a tap is judged by what was last drawn. The strip does not listen
// to the controller itself, so its owner must call refresh() after a change. The controller is
// held by reference and must outlive the strip.
IntelligenceV2StatusStrip::IntelligenceV2StatusStrip(IntelligenceV2Controller& controller,
                                                     std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_refresh(std::move(onRefresh)) {
    setObjectName(QStringLiteral("v2-status"));
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_activity = new ZeltoActivityIndicator(std::nullopt, inner);
    m_activity->setFixedSize(16, 16);
    row->addWidget(m_activity);
    m_message = page_text::label(QString(), page_text::Role::body, inner, true);
    m_message->setObjectName(QStringLiteral("v2-status-text"));
    row->addWidget(m_message, 1);
    m_button = new KivoIconButton(QStringLiteral("refresh"), v3_text::pick(u"Check for updates", u"البحث عن تحديثات"),
                                  32, 20, inner);
    m_button->setObjectName(QStringLiteral("v2-check-updates"));
    connect(m_button, &TapControl::tapped, this, [this] {
        // An empty callback is allowed and makes the tap do nothing.
        if (m_strip.buttonEnabled && m_refresh) {
            m_refresh();
        }
    });
    row->addWidget(m_button);
    m_surface = new V3ContentSurface(inner, 28, QMargins(14, 8, 8, 8), ZeltoSurfaceRole::overlay, {}, this);
    m_surface->setObjectName(QStringLiteral("v2-loading-status"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_surface);
    // This comes last because refresh() uses the indicator, the label and the button, which must
    // exist by then.
    refresh();
}

V2StripFacts IntelligenceV2StatusStrip::factsOf(const IntelligenceV2Controller& controller) {
    V2StripFacts facts;
    facts.loading = controller.loading();
    facts.refreshing = controller.refreshing();
    facts.error = controller.error().has_value();
    facts.items = controller.items().size();
    // Without a batch the four batch facts keep the defaults of V2StripFacts.
    if (const IntelligenceV2Batch* batch = controller.batch()) {
        facts.hasBatch = true;
        facts.locating = batch->locating;
        facts.batchFailure = batch->failure.has_value();
        facts.complete = batch->complete;
    }
    return facts;
}

void IntelligenceV2StatusStrip::refresh() {
    m_strip = v2StatusStrip(v3_text::uiLocale(), factsOf(m_controller));
    setVisible(m_strip.shown);
    // A hidden strip keeps its last text in the label, so coming back with the same text is not
    // announced again.
    if (!m_strip.shown) {
        return;
    }
    // The indicator follows loading() alone; refreshing() has an effect only through the facts
    // given to the rule.
    m_activity->setVisible(m_controller.loading());
    // The workspace calls this on every change of its state. Comparing first means that three
    // refreshes with one text are read out once, not three times.
    if (m_message->text() != m_strip.text) {
        page_text::setText(m_message, m_strip.text);
        accessibility::announce(m_message, m_strip.text);
    }
    m_button->setToolTip(m_strip.buttonTooltip);
    // The button shows only an icon, so assistive tools need the name, and it has to change
    // together with the tooltip.
    m_button->setAccessibleName(m_strip.buttonTooltip);
    m_button->setInteractive(m_strip.buttonEnabled);
    m_button->setEnabled(m_strip.buttonEnabled);
}
