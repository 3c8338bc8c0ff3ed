// Where later features install the intelligence workspace's sheets (a record's detail or project
// sheet, the compare sheet, the tools sheet), and the guard every sheet of the workspace is built
// through. Until a sheet is installed, its control shows the honest "not available in this version yet"
// notice.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class IntelligenceV3Controller;
class IntelligenceV3Modules;
class QStackedLayout;
class ZeltoBottomSheet;

// What an installed sheet is given.
struct IntelligenceV3SheetContext {
    IntelligenceV3Controller* controller = nullptr;
    std::function<bool()> canRead;
    // The tool the tools sheet opens on ("markets", "opportunities", "sourceCompare"; empty: none).
    QString tool;
    // The tools sheet's ways back into the workspace.
    std::function<void()> onCompare;
    std::function<void(IntelligenceV3Layer)> onLayer;
    std::function<void()> onTransport;
};

namespace intelligence_map_openers {

// Builds a sheet's content; `sheet` closes it.
using SheetBuilder = std::function<QWidget*(ZeltoBottomSheet* sheet, const IntelligenceV3SheetContext& context,
                                            const IntelligenceV3EntityPtr& entity)>;

void setRecordSheet(SheetBuilder builder);
void setCompareSheet(SheetBuilder builder);
void setToolsSheet(SheetBuilder builder);
[[nodiscard]] const SheetBuilder& recordSheet();
[[nodiscard]] const SheetBuilder& compareSheet();
[[nodiscard]] const SheetBuilder& toolsSheet();
void resetForTests();

}  // namespace intelligence_map_openers

// The content of a guarded sheet: a content surface (corner 24, dense content) that rebuilds on every
// notification of the controller and shows the builder's content while reading is allowed, otherwise
// "Map access changed" with a "Close" button that closes the sheet.
class V3GuardedContent final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;
    V3GuardedContent(IntelligenceV3Controller* controller, std::function<bool()> canRead, Builder builder,
                     ZeltoBottomSheet* sheet, QWidget* parent = nullptr);
    [[nodiscard]] bool showsAccessChanged() const { return m_denied != nullptr; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    // Re-checks the read right now (the controller's notifications call it).
    void recheck();

private:
    std::function<bool()> m_canRead;
    Builder m_builder;
    QPointer<ZeltoBottomSheet> m_sheet;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_denied;
};

namespace intelligence_sheets {

struct Options {
    int maxWidth = 640;
    bool fullHeight = false;
};

// Opens a bottom sheet over `context` whose content goes through the guard.
ZeltoBottomSheet* openGuarded(QWidget* context, IntelligenceV3Controller* controller, std::function<bool()> canRead,
                              const std::function<QWidget*(ZeltoBottomSheet* sheet, QWidget* parent)>& builder,
                              const Options& options);
// Opens a bottom sheet with the builder's content as it is (the installed sheets guard themselves).
ZeltoBottomSheet* openPlain(QWidget* context, const std::function<QWidget*(ZeltoBottomSheet* sheet)>& builder,
                            const Options& options);

}  // namespace intelligence_sheets
