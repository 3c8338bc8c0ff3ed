// The assistant shortcut's settings sheet.
#include "screens/agent/assistant_dock_settings.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "services/agent/assistant_dock_copy.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>

namespace {

// The order must match the enum's numeric values: row() and refreshMarks() use a mode's integer
// value as its index in m_rows, and the constructor fills m_rows in this order. A mode listed out
// of place would mark and return the wrong row.
constexpr ZeltoAssistantDockMode kModes[] = {ZeltoAssistantDockMode::both, ZeltoAssistantDockMode::agent,
                                             ZeltoAssistantDockMode::ai};

// Stores the choice and reports only a failure. The arguments are taken by value, so they live in
// the coroutine's frame across the wait. The view may be destroyed meanwhile, which the QPointer
// detects; `preferences` is a plain pointer and must outlive the save.
QCoro::Task<void> selectAndReport(QPointer<ZeltoAssistantDockSettingsView> view, ZeltoAssistantDockPreferences* preferences,
                                  ZeltoAssistantDockMode mode) {
    QCoro::Task<bool> selecting = preferences->select(mode);
    const bool saved = co_await std::move(selecting);
    // Checked after the wait, because the sheet may have been closed during it. The null test has
    // to come before isVisible().
    if (saved || !view || !view->isVisible()) {
        co_return;
    }
    // The copy is built here, after the wait, so the notice uses the language in force now. It
    // goes up before the signal, so listeners to saveFailed() run with the notice already
    // requested.
    page_toast::show(ZeltoAssistantDockCopy{design::context().isArabic()}.saveFailed(), AppToastType::error);
    Q_EMIT view->saveFailed();
}

}  // namespace

// The preferences are kept by reference, so an instance passed in must outlive the view.
ZeltoAssistantDockSettingsView::ZeltoAssistantDockSettingsView(std::function<void()> onClose, QWidget* parent,
                                                               ZeltoAssistantDockPreferences* preferences)
    : QWidget(parent), m_preferences(preferences != nullptr ? *preferences : ZeltoAssistantDockPreferences::instance()) {
    setObjectName(QStringLiteral("assistant_dock_settings"));
    const ZeltoAssistantDockCopy copy = ZeltoAssistantDockCopy{design::context().isArabic()};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(page_text::label(copy.title(), page_text::Role::heading, this), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Close")), 40, 22, this);
    close->setObjectName(QStringLiteral("assistant_dock_settings_close"));
    // An empty `onClose` is allowed; the button then does nothing.
    connect(close, &TapControl::tapped, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addWidget(page_text::label(copy.explanation(), page_text::Role::secondary, this, true));
    for (const ZeltoAssistantDockMode mode : kModes) {
        auto* row = new ListRow(copy.mode(mode), {}, {}, [this, mode] { choose(mode); }, this);
        row->setObjectName(QStringLiteral("assistant_dock_mode_") + assistant_dock_mode::name(mode));
        m_rows.append(row);
        column->addWidget(row);
    }
    // choose() does not touch the marks itself: they follow the stored mode through this signal,
    // so a change made elsewhere shows here too.
    connect(&m_preferences, &ZeltoAssistantDockPreferences::modeChanged, this, [this] { refreshMarks(); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refreshMarks(); });
    // Neither signal has fired yet, so without this call the rows would open with no mark.
    refreshMarks();
}

// QList::value() gives a null pointer when the index is out of range, so callers can test the
// result.
ListRow* ZeltoAssistantDockSettingsView::row(ZeltoAssistantDockMode mode) const {
    return m_rows.value(static_cast<int>(mode));
}

// Rebuilds the marks of all rows from the stored mode. On the first pass there is no old mark:
// findChild() returns null, and deleting null does nothing.
void ZeltoAssistantDockSettingsView::refreshMarks() {
    const QString selected = DesignContext::instance().copy(QStringLiteral("Selected"));
    for (int index = 0; index < m_rows.size(); ++index) {
        ListRow* row = m_rows.at(index);
        // With a stored mode of value 1, index 1 gets the checked mark and indexes 0 and 2 the
        // unchecked one.
        const bool current = static_cast<int>(m_preferences.mode()) == index;
        // The row's leading glyph is its radio mark.
        delete row->findChild<KivoIconButton*>(QStringLiteral("radio_mark"));
        // The row carries the choice and its state; the mark only shows it.
        auto* mark = KivoIconButton::decoration(
            current ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_unchecked"), 32, 22, row);
        // The next pass finds the old mark by this name; without it, each refresh would add
        // another mark to the row.
        mark->setObjectName(QStringLiteral("radio_mark"));
        mark->setColor(current ? design::palette().primaryText : design::palette().textSecondary);
        row->addTrailing(mark);
        // The current mode's row shows as selected: its name in the accent colour.
        page_text::setColor(row->titleLabel(),
                            page_text::color(current ? page_text::Role::accent : page_text::Role::strong));
        accessibility::setChecked(row, true, current);
        // The empty text clears the description of the row that was current before.
        row->setAccessibleDescription(current ? selected : QString());
    }
}

// A QCoro task starts when called and carries on after its Task object is dropped, so this returns
// at the first wait and the result is handled in selectAndReport().
void ZeltoAssistantDockSettingsView::choose(ZeltoAssistantDockMode mode) {
    QCoro::Task<void> choosing = selectAndReport(QPointer<ZeltoAssistantDockSettingsView>(this), &m_preferences, mode);
    (void)choosing;
}

namespace ZeltoAssistantDockSettings {

void show(QWidget* context) {
    if (context == nullptr) {
        return;
    }
    BottomSheetOptions options;
    options.maxWidth = 600;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.showDragHandle = true;
    (void)showZeltoLiquidBottomSheet(
        context,
        [](ZeltoBottomSheet* sheet) -> QWidget* {
            // The close callback lives in the view and can be called late, so it holds the sheet
            // weakly.
            QPointer<ZeltoBottomSheet> held(sheet);
            return new ZeltoAssistantDockSettingsView([held] {
                if (held) {
                    held->close();
                }
            });
        },
        options);
}

}  // namespace ZeltoAssistantDockSettings
