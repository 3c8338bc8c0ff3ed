// The intelligence evidence page of an opportunity's subject.
#include "screens/zero/zero_intelligence_evidence.h"

#include "kivo/pages/page_kit.h"
#include "models/intelligence/intelligence_v3_models.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zero/zero_detail_page.h"
#include "screens/zero/zero_evidence.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "shell/module_gates/module_gate_views.h"

#include <boost/json/value.hpp>

#include <QBoxLayout>
#include <QLabel>

namespace zero_intelligence {

// Draws the intelligence sheet for one opportunity's subject, or a message in its place once
// access fails. makeZeroIntelligenceEvidence fixes the account and wraps the widget in a module
// boundary; the constructor then creates the controller and sets up the access watch, and refresh
// builds a whole new frame for the current state. The sheet gets its subject from entity, where a
// type that is missing or is not the string "area" counts as a building, and a missing id becomes
// JSON null in all three id fields. The callbacks handed out hold a QPointer, so they do nothing
// after the widget is gone.
std::shared_ptr<const IntelligenceV3Entity> entity(const ZeroOpportunity& opportunity) {
    const boost::json::object subject = opportunity.subject();
    const auto* type = subject.if_contains("type");
    const bool area = type != nullptr && type->is_string() && type->get_string() == "area";
    const auto* id = subject.if_contains("id");
    const boost::json::value identifier = id != nullptr ? *id : boost::json::value();
    const auto text = [](const QString& value) { return boost::json::value(value.toStdString()); };
    boost::json::object record{{"id", identifier},
                               {"rootId", identifier},
                               {"canonicalBuildingId", identifier},
                               {"name", text(opportunity.name())},
                               {"officialName", text(opportunity.name())},
                               {"officialAreaName", text(opportunity.area())}};
    return std::make_shared<const IntelligenceV3Entity>(std::move(record),
                                                        area ? IntelligenceV3Layer::areas : IntelligenceV3Layer::buildings);
}

}  // namespace zero_intelligence

ZeroIntelligenceEvidence::ZeroIntelligenceEvidence(const ZeroOpportunity& opportunity, ZeroScreenHooks hooks,
                                                   std::optional<QString> owner, QWidget* parent)
    : QWidget(parent), m_access(opportunity, std::move(hooks), ZeroOwnedAccess::Kind::intelligence, std::move(owner)) {
    setObjectName(QStringLiteral("zero-intelligence-evidence"));
    const ZeroScreenHooks& live = m_access.hooks();
    setAccessibleName(live.copy(QStringLiteral("Intelligence evidence"), QStringLiteral("أدلة السوق الذكية")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The controller is created once here and not in refresh, so redraws go on using the same one.
    // It must exist before the first refresh, which passes it to the sheet.
    m_controller = live.intelligenceController(live.intelligenceIdentity(), this);
    QPointer<ZeroIntelligenceEvidence> self(this);
    zero_page::watchAccess(
        this, [self] { return self && self->m_access.allowed(); },
        [self](bool allowed) {
            // m_shownAllowed starts empty, and an empty optional differs from both true and false,
            // so the first report draws the page whatever it says. After that a report of true
            // over a page drawn as true is skipped, which keeps the open sheet and its state.
            if (self && self->m_shownAllowed != allowed) {
                self->refresh();
            }
        });
}

ZeroIntelligenceEvidence::~ZeroIntelligenceEvidence() {
    // Runs before QWidget's destructor deletes the children. The QPointer is null if the
    // controller has already been deleted, and then there is nothing to dispose of.
    if (m_controller) {
        m_controller->dispose();
    }
}

IntelligenceV3Controller* ZeroIntelligenceEvidence::controller() const {
    return m_controller.data();
}

void ZeroIntelligenceEvidence::refresh() {
    const ZeroScreenHooks& hooks = m_access.hooks();
    const bool allowed = m_access.allowed();
    m_shownAllowed = allowed;
    // The old frame is hidden at once but deleted from the event loop, because refresh may be
    // running inside a callback that one of its own children started.
    if (m_frame != nullptr) {
        m_frame->hide();
        m_frame->deleteLater();
    }
    const QString title = hooks.copy(QStringLiteral("Intelligence evidence"), QStringLiteral("أدلة السوق الذكية"));
    QWidget* body = nullptr;
    QWidget* bar = nullptr;
    if (allowed) {
        QPointer<ZeroIntelligenceEvidence> self(this);
        // The sheet gets a test to call, not the value of allowed, so it can ask again after this
        // redraw. A destroyed page answers false.
        m_sheet = hooks.intelligenceSheet(zero_intelligence::entity(m_access.opportunity()), m_controller.data(),
                                          [self] { return self && self->m_access.allowed(); },
                                          [self] {
                                              if (self) {
                                                  desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
                                              }
                                          },
                                          nullptr);
        body = m_sheet;
        bar = zero_page::bar({{QStringLiteral("intelligence"),
                               hooks.copy(QStringLiteral("Explore Intelligence Map"), QStringLiteral("استكشاف خريطة الذكاء")),
                               QStringLiteral("map_outlined"),
                               [self] {
                                   if (self) {
                                       self->explore();
                                   }
                               }}},
                             true, nullptr);
    } else {
        // The old sheet lives until its deferred deletion, so without this line sheet() would
        // still return it under the access message.
        m_sheet = nullptr;
        PageFrame* column = zero_page::column();
        column->addWidget(zero_page::accessChanged(zero_detail::accessChangedText(hooks), column->body()));
        body = column;
    }
    m_frame = zero_page::frame(title, body, bar, {}, this);
    layout()->addWidget(m_frame);
}

void ZeroIntelligenceEvidence::explore() {
    if (!m_access.allowed()) {
        return;
    }
    // The map opens in its own coroutine: a QCoro task starts at once and runs on after this local
    // is destroyed, so nothing here waits for the map to close.
    QCoro::Task<void> opening = m_access.hooks().openIntelligenceMap(QPointer<QWidget>(this));
    (void)opening;
}

QWidget* makeZeroIntelligenceEvidence(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent) {
    const ZeroScreenHooks live = hooks.withDefaults();
    // Read now and captured by value, so the page is bound to the account of this moment even if
    // the boundary runs the builder later, after another account has signed in.
    const QString owner = live.identity();
    return new WorkspaceModuleBoundary(
        QStringLiteral("workspace.intelligenceMap"),
        [item, live, owner](QWidget* inside) -> QWidget* { return new ZeroIntelligenceEvidence(item, live, owner, inside); },
        parent);
}
