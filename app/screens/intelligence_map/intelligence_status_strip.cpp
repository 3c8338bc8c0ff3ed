// The loading status strip of the intelligence workspace.
#include "screens/intelligence_map/intelligence_status_strip.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shows how far the intelligence records have loaded, offers a retry, and makes room for the map's
// insight summary. The constructor builds the widgets once; refresh() then packs the controller's
// state into a V3StripInput, keeps the answer of v3StatusStrip in m_strip and copies it onto them.
// The retry handler and strip() read that same stored answer, so they follow the latest refresh
// and not the controller directly. The strip hides itself when neither the full surface nor the
// summary has something to show.
QString iconName(V3Strip::Icon icon) {
    switch (icon) {
        case V3Strip::Icon::info:
            return QStringLiteral("info_outline");
        case V3Strip::Icon::sync:
            return QStringLiteral("sync");
        case V3Strip::Icon::check:
            return QStringLiteral("check_circle_outline");
    }
    // The switch has no default label, so a compiler's switch warning can point at a newly added
    // icon. A value outside the listed cases ends here with an empty name.
    return {};
}

}  // namespace

IntelligenceV3StatusStrip::IntelligenceV3StatusStrip(IntelligenceV3Controller* controller, std::function<void()> retry,
                                                     QWidget* parent)
    : QWidget(parent), m_controller(controller), m_retryAction(std::move(retry)) {
    setObjectName(QStringLiteral("v3-status"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* inner = new QWidget;
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_icon = new V3Glyph(QStringLiteral("sync"), 18, inner);
    row->addWidget(m_icon);
    // The message in the small label type.
    m_message = page_text::label(QString(), page_text::Role::small, inner, true);
    m_message->setObjectName(QStringLiteral("v3-status-text"));
    row->addWidget(m_message, 1);
    const DesignContext& design = DesignContext::instance();
    m_retry = new KivoIconButton(QStringLiteral("refresh"), design.pick(QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")),
                                 32, 20, inner);
    m_retry->setObjectName(QStringLiteral("v3-check-updates"));
    // The tap checks m_strip again when it arrives, so it follows the last refresh. The callback
    // may be an empty std::function, and calling an empty one would throw.
    connect(m_retry, &TapControl::tapped, this, [this] {
        if (m_strip.retryEnabled && m_retryAction) {
            m_retryAction();
        }
    });
    row->addWidget(m_retry);
    rows->addLayout(row);
    m_bar = new V3ProgressBar(inner);
    rows->addWidget(m_bar);
    m_surface = new V3ContentSurface(inner, 14, QMargins(12, 8, 8, 8), ZeltoSurfaceRole::denseContent, {}, this);
    m_surface->setObjectName(QStringLiteral("v3-loading-status"));
    column->addWidget(m_surface);
    // Must come last: refresh() dereferences the controller, which therefore may not be null, and
    // writes to the child widgets created above.
    refresh(false);
}

V3StripInput IntelligenceV3StatusStrip::inputOf(const IntelligenceV3Controller& controller, bool insightOn) {
    V3StripInput input;
    input.view = controller.view();
    input.loading = controller.loading();
    input.refreshing = controller.refreshing();
    input.loadError = controller.loadError().has_value();
    input.items = controller.items().size();
    const IntelligenceV3Batch* batch = controller.batch();
    input.hasBatch = batch != nullptr;
    // Without a batch the total, complete and partialError fields keep the defaults of
    // V3StripInput, and hasBatch tells the rule so.
    if (batch != nullptr) {
        input.total = batch->total;
        input.complete = batch->complete;
        input.partialError = batch->partialError.has_value();
    }
    input.insightOn = insightOn;
    return input;
}

void IntelligenceV3StatusStrip::setSummary(QWidget* summary) {
    if (m_summary == summary) {
        return;
    }
    m_summary = summary;
    if (summary != nullptr) {
        // The strip becomes the Qt parent, so it deletes the summary along with itself. The cast
        // below relies on the constructor having installed a QVBoxLayout.
        summary->setParent(this);
        static_cast<QVBoxLayout*>(layout())->addWidget(summary);
    }
    refresh(m_strip.summaryShown);
}

void IntelligenceV3StatusStrip::refresh(bool insightOn) {
    m_strip = v3StatusStrip(QLocale(app_language::currentCode()), inputOf(*m_controller, insightOn));
    const bool full = m_strip.kind == V3Strip::Kind::full;
    m_surface->setVisible(full);
    if (full) {
        m_icon->setIcon(iconName(m_strip.icon));
        // Refreshes can repeat with an unchanged message. Comparing first means three refreshes
        // with the same text announce it at most once to a screen reader.
        if (m_message->text() != m_strip.message) {
            page_text::setText(m_message, m_strip.message);
            if (m_strip.liveRegion) {
                accessibility::announce(m_message, m_strip.message);
            }
        }
        m_retry->setVisible(m_strip.retryShown);
        m_retry->setInteractive(m_strip.retryEnabled);
        m_retry->setEnabled(m_strip.retryEnabled);
        m_bar->setVisible(m_strip.progressShown);
        m_bar->setValue(m_strip.progress);
    }
    if (m_summary != nullptr) {
        m_summary->setVisible(m_strip.summaryShown || (m_strip.kind == V3Strip::Kind::summaryOnly && insightOn));
    }
    // isHidden() reads the summary's own flag. isVisible() would also be false while this strip is
    // hidden, so a hidden strip could never bring itself back for its summary.
    setVisible(full || (m_summary != nullptr && !m_summary->isHidden()));
}

// Tests the explicit hidden flags of the strip and its surface, so the answer does not change when
// a parent page is hidden or not yet shown.
bool IntelligenceV3StatusStrip::showsFull() const {
    return !isHidden() && !m_surface->isHidden();
}
