// The installed sheets of the intelligence workspace and the guard around its own sheets.
#include "screens/intelligence_map/intelligence_openers.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace intelligence_map_openers {
namespace {

// One slot per installable sheet. An empty function means that nothing is installed.
struct Installed {
    SheetBuilder record;
    SheetBuilder compare;
    SheetBuilder tools;
};

// The static is created on the first call, so a setter works even when it runs during the start-up
// of another source file. All accessors share this one instance.
Installed& installed() {
    static Installed instance;
    return instance;
}

}  // namespace

// Replaces whatever was installed before; an empty builder uninstalls the sheet. The other two
// setters work the same way.
void setRecordSheet(SheetBuilder builder) {
    installed().record = std::move(builder);
}
void setCompareSheet(SheetBuilder builder) {
    installed().compare = std::move(builder);
}
void setToolsSheet(SheetBuilder builder) {
    installed().tools = std::move(builder);
}
// Returns the slot itself, not a copy: a later setter call changes what the reference shows. Test
// it before calling, as an empty builder throws.
const SheetBuilder& recordSheet() {
    return installed().record;
}
const SheetBuilder& compareSheet() {
    return installed().compare;
}
const SheetBuilder& toolsSheet() {
    return installed().tools;
}
void resetForTests() {
    // Assigning a fresh struct empties the three slots in place, so references handed out earlier
    // stay valid.
    installed() = Installed{};
}

}  // namespace intelligence_map_openers

// Sets up an empty stack inside the surface and lets recheck() fill it at once, so the first
// screen already follows the read right.
V3GuardedContent::V3GuardedContent(IntelligenceV3Controller* controller, std::function<bool()> canRead, Builder builder,
                                   ZeltoBottomSheet* sheet, QWidget* parent)
    : QWidget(parent), m_canRead(std::move(canRead)), m_builder(std::move(builder)), m_sheet(sheet) {
    auto* holder = new QWidget;
    m_stack = new QStackedLayout(holder);
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto* surface = new V3ContentSurface(holder, 24, QMargins(), ZeltoSurfaceRole::denseContent, {}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    // Without a controller there are no notifications, and the guard reacts only to direct calls
    // of recheck().
    if (controller != nullptr) {
        connect(controller, &IntelligenceV3Controller::changed, this, &V3GuardedContent::recheck);
    }
    recheck();
}

// Moves one way only, from content to notice. If reading is allowed, then refused, then allowed
// again, the sheet shows the content, the notice and still the notice, because m_denied stays set.
void V3GuardedContent::recheck() {
    // A missing callback counts as a refusal.
    const bool allowed = m_canRead && m_canRead();
    if (allowed && !m_denied) {
        // The content is built once and kept over later notifications. If the builder returns
        // null, the next notification tries again.
        if (!m_content && m_builder) {
            m_content = m_builder(this);
            if (m_content) {
                m_stack->addWidget(m_content);
                m_stack->setCurrentWidget(m_content);
            }
        }
        return;
    }
    // Allowed can be true here only when the notice is already up. Either way there is nothing
    // left to change, and a second notice must not be built.
    if (allowed || m_denied) {
        return;
    }
    // Reading is over: the content goes for good and the notice takes its place.
    if (m_content) {
        // This may run from a signal that started inside the content, so its deletion is deferred.
        // It leaves the stack right away, and the pointer is cleared by hand because the object
        // still exists.
        m_content->deleteLater();
        m_stack->removeWidget(m_content);
        m_content = nullptr;
    }
    auto* denied = new QWidget;
    denied->setObjectName(QStringLiteral("v3-sheet-access-changed"));
    auto* column = new QVBoxLayout(denied);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    const DesignContext& design = DesignContext::instance();
    column->addWidget(page_text::label(design.pick(QStringLiteral("Map access changed"), QStringLiteral("تغير الوصول إلى الخريطة")),
                                       page_text::Role::strong, denied, true));
    // A text button, as the sheets' other plain actions.
    auto* close = new KivoTextButton(design.pick(QStringLiteral("Close"), QStringLiteral("إغلاق")), denied);
    close->setObjectName(QStringLiteral("v3-sheet-close"));
    // The sheet is captured as a QPointer, so a tap after the sheet is gone does nothing.
    QObject::connect(close, &TapControl::tapped, close, [sheet = m_sheet] {
        if (sheet) {
            sheet->dismiss();
        }
    });
    column->addWidget(close, 0, Qt::AlignLeading);
    m_denied = denied;
    m_stack->addWidget(denied);
    m_stack->setCurrentWidget(denied);
}

namespace intelligence_sheets {
namespace {

BottomSheetOptions sheetOptions(const Options& options) {
    BottomSheetOptions out;
    out.maxWidth = options.maxWidth;
    out.isScrollControlled = options.fullHeight;
    out.useSafeArea = true;
    out.showDragHandle = false;
    return out;
}

// A sheet stands on the window, outside the presentation host that styles the app's controls: it takes
// the theme itself, or its scrolling panels would draw the platform's scroll bars (arrows and a light
// track over the surface's rounded corner).
ZeltoBottomSheet* themedSheet(QWidget* context, const Options& options) {
    // The sheet is opened on the top-level window of the context, which therefore must not be
    // null.
    auto* sheet = new ZeltoBottomSheet(context->window(), sheetOptions(options));
    presentation::applyTheme(sheet);
    return sheet;
}

}  // namespace

// The sheet is created before its content because both the builder and the guard's close button
// need it. The builder is copied into the callback, since the guard may call it again after this
// function has returned.
ZeltoBottomSheet* openGuarded(QWidget* context, IntelligenceV3Controller* controller, std::function<bool()> canRead,
                              const std::function<QWidget*(ZeltoBottomSheet* sheet, QWidget* parent)>& builder,
                              const Options& options) {
    ZeltoBottomSheet* sheet = themedSheet(context, options);
    sheet->setContent(new V3GuardedContent(
        controller, std::move(canRead), [builder, sheet](QWidget* parent) { return builder(sheet, parent); }, sheet));
    return sheet;
}

ZeltoBottomSheet* openPlain(QWidget* context, const std::function<QWidget*(ZeltoBottomSheet* sheet)>& builder,
                            const Options& options) {
    ZeltoBottomSheet* sheet = themedSheet(context, options);
    // A builder may return null; the sheet is then returned without content, so the caller gets a
    // sheet in either case.
    if (QWidget* content = builder(sheet)) {
        sheet->setContent(content);
    }
    return sheet;
}

}  // namespace intelligence_sheets
