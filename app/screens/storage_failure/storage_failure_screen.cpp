// The storage-failure screen.
#include "screens/storage_failure/storage_failure_screen.h"

#include "shell/app_navigator.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The screen is built once, in its constructor: a helper stacks centred labels in one column, and
// a row of two buttons closes it. The texts come from the state object, static ones by language
// and the path and reason from the failure it holds. A press goes back to that state, which runs
// the caller's action.
QLabel* addText(QVBoxLayout* column, QWidget* parent, const QString& text, const TextStyle& style,
                const QString& objectName) {
    auto* label = new QLabel(text, parent);
    // A path or reason may contain characters such as < or &; plain text keeps QLabel from taking
    // them for markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(design::font(style));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, style.color);
    label->setPalette(colours);
    label->setAccessibleName(text);
    // Lets the user mark and copy the path or the reason.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label);
    return label;
}

}  // namespace

// The failure and both actions are moved into m_state before the body runs, so the body reads them
// through m_state and not from the emptied parameters.
StorageFailureScreen::StorageFailureScreen(StorageFailure failure, StorageFailureState::Action retry,
                                           StorageFailureState::Action quit, QWidget* parent)
    : QWidget(parent), m_state(std::move(failure), std::move(retry), std::move(quit)) {
    setObjectName(QStringLiteral("storage_failure_screen"));
    const DesignContext& context = DesignContext::instance();
    const QString language = context.languageCode();
    const KivoTextTheme& text = context.theme().text;
    // Child widgets inherit this direction unless they set their own, as the path label does
    // below.
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(StorageFailureState::title(language));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    layout->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setAlignment(Qt::AlignCenter);
    column->setContentsMargins(48, 32, 48, 32);
    column->setSpacing(12);

    addText(column, canvas, StorageFailureState::title(language), text.headlineSmall,
            QStringLiteral("storage_failure_title"));
    addText(column, canvas, StorageFailureState::explanation(language), text.bodyLarge,
            QStringLiteral("storage_failure_explanation"));
    addText(column, canvas, StorageFailureState::fileLabel(language), text.titleSmall,
            QStringLiteral("storage_failure_file_label"));
    // A path reads left to right in either language.
    QLabel* path = addText(column, canvas, m_state.failure().filePath, text.bodyMedium,
                           QStringLiteral("storage_failure_file"));
    path->setLayoutDirection(Qt::LeftToRight);
    // Replaces the bare path that addText() set, so that a screen reader says what the path is.
    path->setAccessibleName(StorageFailureState::fileLabel(language) + QStringLiteral(": ") +
                            m_state.failure().filePath);
    addText(column, canvas, StorageFailureState::reasonLabel(language), text.titleSmall,
            QStringLiteral("storage_failure_reason_label"));
    QLabel* reason = addText(column, canvas, m_state.reasonText(language), text.bodyMedium,
                             QStringLiteral("storage_failure_reason"));
    reason->setAccessibleName(StorageFailureState::reasonLabel(language) + QStringLiteral(": ") +
                              m_state.reasonText(language));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    buttons->setAlignment(Qt::AlignCenter);
    m_retry = new ZeltoLiquidButton(StorageFailureState::retryLabel(language), canvas);
    m_retry->setObjectName(QStringLiteral("storage_failure_retry"));
    // The button is disabled before the action runs, and nothing in this class enables it again.
    // The state ignores a second retry as well, so a call that does not come through the button is
    // also held to one.
    m_retry->setSyncAction([this] {
        m_retry->setButtonEnabled(false);
        m_state.retry();
    });
    m_quit = new ZeltoLiquidButton(StorageFailureState::quitLabel(language), canvas);
    m_quit->setObjectName(QStringLiteral("storage_failure_quit"));
    m_quit->setGlass(true);
    m_quit->setSyncAction([this] { m_state.quit(); });
    buttons->addWidget(m_retry);
    buttons->addWidget(m_quit);
    // The row was made without a parent; adding it here hands it to the column.
    column->addLayout(buttons);

    // Comes last, when all labels and buttons exist.
    AppNavigator::logScreenTexts(this, QStringLiteral("Storage failure"));
}
