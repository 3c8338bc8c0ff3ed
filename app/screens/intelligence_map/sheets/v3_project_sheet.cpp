// The project sheet of the intelligence map.
#include "screens/intelligence_map/sheets/v3_project_sheet.h"

#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "utils/toast_rules.h"

#include <QLabel>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

// Reads one project record from the module API and shows it in a sheet with save and compare
// buttons. The state owns the request and its outcome. Each changed() it emits makes the widget
// rebuild its whole body from the state, and a click comes back through act() as the id of the
// pressed block. Every load has its own cancel token, so a read that was replaced or stopped can't
// write over newer state. The widget must connect and create its frame before start(), because
// loading emits changed() at once.
IntelligenceV3ProjectSheetState::IntelligenceV3ProjectSheetState(IntelligenceV3SheetInputs inputs, QObject* parent)
    : V3EntitySheetState(std::move(inputs), parent) {}

IntelligenceV3ProjectSheetState::~IntelligenceV3ProjectSheetState() {
    dispose();
}

void IntelligenceV3ProjectSheetState::start() {
    listen();
    // Dropping the task doesn't stop a QCoro coroutine: load() runs on by itself, so it has to
    // check after its wait that the state still exists.
    [[maybe_unused]] QCoro::Task<void> loading = load(false);
}

// Runs twice when a sheet closes, from the sheet's destructor and then from the state's own, so
// the cancel depends on what stop() returns.
void IntelligenceV3ProjectSheetState::dispose() {
    if (stop() && m_cancel) {
        m_cancel->cancel(QStringLiteral("Closed"));
    }
}

void IntelligenceV3ProjectSheetState::accessLost() {
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("Access changed"));
    }
    // The record was read under the earlier access, so it is dropped along with the request.
    m_project.reset();
}

QCoro::Task<void> IntelligenceV3ProjectSheetState::load(bool refresh) {
    if (!allowed() || m_disposed) {
        co_return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    // The local copy identifies this run. m_cancel may hold a later run's token by the time the
    // answer arrives.
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_loading = true;
    m_failed = false;
    m_project.reset();
    Q_EMIT changed();
    QPointer<IntelligenceV3ProjectSheetState> self(this);
    try {
        QCoro::Task<V3Json> reading =
            m_inputs.source->moduleGet(QStringLiteral("/projects/") + m_inputs.entity->serverId(), token, refresh);
        V3Json answer = co_await std::move(reading);
        // self is tested first: if the object is gone, reading m_disposed would touch freed
        // memory.
        if (!self || m_disposed) {
            co_return;
        }
        // The id must be the same text: a number, or another project, is a mismatch.
        const boost::json::value* id = answer ? answer->if_contains("id") : nullptr;
        if (id == nullptr || !id->is_string() || v3StringOf(id) != m_inputs.entity->serverId()) {
            // Caught by the handler below, so a mismatch ends like a network failure, with
            // m_failed set and the retry card shown. An empty answer takes the same path, since id
            // is then null.
            throw IntelligenceV3Error::format("Project identity mismatch");
        }
        // Access is asked again because it can change during the wait.
        if (allowed() && !token->isCancelled()) {
            m_project = *answer;
            Q_EMIT changed();
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled()) {
            m_failed = true;
            Q_EMIT changed();
        }
    }
    // A cancelled run leaves m_loading alone. If load(true) starts while load(false) is waiting,
    // the first run ends here and the second still shows as loading until its own answer.
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}

// False covers both a missing controller and a toggle the controller refused; the sheet shows the
// same message for either.
bool IntelligenceV3ProjectSheetState::toggleComparison() {
    return m_inputs.controller && m_inputs.controller->toggleComparison(m_inputs.entity);
}

void IntelligenceV3ProjectSheetState::toggleFavorite() {
    if (m_inputs.controller) {
        m_inputs.controller->toggleFavorite(m_inputs.entity);
    }
}

IntelligenceV3ProjectSheet::IntelligenceV3ProjectSheet(IntelligenceV3SheetInputs inputs, std::function<void()> close,
                                                       QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<IntelligenceV3ProjectSheetState>(std::move(inputs))) {
    setObjectName(QStringLiteral("v3-project-sheet"));
    // The title is read through m_state because the inputs parameter has already been moved from.
    m_frame = new V3ModuleFrame(m_state->inputs().entity->title(), std::move(close), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    connect(m_state.get(), &IntelligenceV3ProjectSheetState::changed, this, &IntelligenceV3ProjectSheet::redraw);
    m_state->start();
    // Needed when load() returns early for lack of access: no changed() is emitted then, and the
    // frame would stay without a body.
    redraw();
}

IntelligenceV3ProjectSheet::~IntelligenceV3ProjectSheet() {
    // Disconnected first, so that nothing emitted while the state shuts down can call redraw() on
    // a sheet being destroyed.
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

V3Blocks IntelligenceV3ProjectSheet::blocks() const {
    const IntelligenceV3ProjectSheetState& state = *m_state;
    if (!state.allowed()) {
        return {V3Block::text(pick(u"Access changed", u"تغيرت صلاحية الوصول"), V3Block::Tone::strong)};
    }
    const IntelligenceV3Entity& entity = *state.inputs().entity;
    IntelligenceV3Controller* controller = state.inputs().controller;
    const bool saved = controller != nullptr && controller->isSaved(entity);
    const bool compared = controller != nullptr && controller->isCompared(entity);
    // Two text buttons side by side, wrapping when narrow.
    V3Blocks out{V3Block::wrap(
        {V3Block::textButton(saved ? pick(u"Saved", u"محفوظ") : pick(u"Save", u"حفظ"), QStringLiteral("save"),
                             saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border")),
         V3Block::textButton(compared ? pick(u"Added to comparison", u"تمت الإضافة للمقارنة")
                                      : pick(u"Add to compare", u"إضافة للمقارنة"),
                             QStringLiteral("compare"), compared ? QStringLiteral("check") : QStringLiteral("compare_arrows"))},
        12)};
    // Loading, failure and record are tested separately, not as alternatives. load() emits
    // changed() with the record set while m_loading is still true, so one pass can show both, and
    // the next removes the loading block.
    if (state.loading()) {
        out.push_back(V3Block::loading(pick(u"Loading published project", u"تحميل المشروع المنشور"), 2));
    }
    if (state.failed()) {
        V3Block card = V3Block::info(pick(u"Project temporarily unavailable", u"المشروع غير متوفر مؤقتاً"), {});
        card.children.push_back(V3Block::textButton(pick(u"Retry", u"إعادة المحاولة"), QStringLiteral("retry")));
        out.push_back(card);
    }
    if (state.project()) {
        const V3Blocks content = v3_records::projectContent(uiLocale(), *state.project());
        out.insert(out.end(), content.begin(), content.end());
    }
    return out;
}

// The ids are those given to the buttons in blocks(). For an "open:" id the link is opened inside
// the condition itself, and the branch runs only when that fails; an unknown id does nothing.
void IntelligenceV3ProjectSheet::act(const QString& id) {
    if (id == QLatin1String("save")) {
        m_state->toggleFavorite();
    } else if (id == QLatin1String("compare")) {
        if (!m_state->toggleComparison()) {
            // A short message at the bottom of the screen.
            toasts::center().showPlainToast(pick(u"Compare up to four records of one type.", u"قارن حتى أربعة سجلات من نفس النوع."));
        }
    } else if (id == QLatin1String("retry")) {
        [[maybe_unused]] QCoro::Task<void> loading = m_state->load(true);
    } else if (id.startsWith(QLatin1String("open:")) && !v3_records::openAction(id)) {
        page_toast::show(pick(u"Couldn’t open this link.", u"تعذر فتح هذا الرابط."));
    }
}

void IntelligenceV3ProjectSheet::redraw() {
    if (!m_state->allowed()) {
        // Only the access text, centred in the sheet.
        QLabel* text = page_text::label(pick(u"Access changed", u"تغيرت صلاحية الوصول"), page_text::Role::strong, nullptr, true);
        text->setObjectName(QStringLiteral("v3-project-access-changed"));
        text->setAlignment(Qt::AlignCenter);
        m_frame->setBody(text);
        return;
    }
    // The callback may outlive the sheet, so it holds a guarded pointer. A retry also redraws
    // before act() returns, since load() emits changed() ahead of its first wait.
    QPointer<IntelligenceV3ProjectSheet> self(this);
    m_frame->setBody(v3ScrollingBlocks(blocks(), [self](const QString& id) {
        if (self) {
            self->act(id);
        }
    }));
}
