// The administration console's shared controls.
#include "screens/ai_chat/admin/chat_admin_controls.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "ui/controls/app_icons.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/glass_form_style.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace admin_controls {

// Builds the small widgets the console's pages are put together from: texts, cards, notes, fields,
// choice rows, buttons and icons. Each builder takes a parent, which owns the result under Qt's
// rules, and reports user input through a callback handed in by the caller. Colours come from the
// current theme. Fields take theirs again when the design context changes, and icons receive a
// function instead of a fixed colour. Several builders use the visible caption or hint as the
// object name too, so rewording one also changes the name a lookup would need.
QColor accentGlyph() {
    // The console's orange, #FF5A1F, held at 3:1 on the card it marks.
    return page_text::readable(QColor(0xFF, 0x5A, 0x1F), design::palette().surfaceCard, 3.0);
}

// The direction is fixed along with the alignment because Qt mirrors AlignLeft in a right-to-left
// layout; with both set, the text stays on the left in an Arabic interface too.
QLabel* text(const QString& text, page_text::Role role, QWidget* parent, bool wrap) {
    QLabel* label = page_text::label(text, role, parent, wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

SectionCard* rowCard(QWidget* parent) {
    return SectionCard::panel(parent, 6, 14);
}

QWidget* centerNote(const QString& text, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    // Takes the label from page_text directly, since text() above would align it to the left.
    QLabel* note = page_text::label(text, page_text::Role::secondary, holder, true);
    note->setAlignment(Qt::AlignCenter);
    note->setObjectName(QStringLiteral("adminNote"));
    layout->addWidget(note);
    return holder;
}

QWidget* loadingView(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("adminLoading"));
    // The indicator carries no text, so the holder is given a name for screen readers.
    holder->setAccessibleName(QStringLiteral("Loading"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, holder);
    indicator->setColor(accentGlyph());
    indicator->setFixedSize(28, 28);
    layout->addStretch();
    layout->addWidget(indicator);
    layout->addStretch();
    return holder;
}

// The message and its Retry button are stacked in one holder; `retry` is handed on to the button
// and runs on its click.
QWidget* failure(const QString& text, std::function<void()> retry, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("adminFailure"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);
    QLabel* message = page_text::label(text, page_text::Role::danger, holder, true);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    layout->addWidget(button(QStringLiteral("Retry"), false, std::move(retry), holder), 0, Qt::AlignCenter);
    return holder;
}

namespace {

// The console's fields: filled, rounded at the input border's 18, without a side line; the typed text in
// the form kit's text colour. The fill is the form kit's in the dark theme and the inset surface in the
// light one (the form kit's light fill is the white of the card the field stands on). Taken again on every
// theme change.
void fillField(QWidget* edit, const char* type) {
    // `type` is kept as a bare pointer and read again on later theme changes, so callers must pass
    // a string that lasts, such as a literal. It has to name the widget's class, because it
    // becomes the style sheet's selector.
    const auto apply = [edit, type] {
        const ColorScheme& scheme = design::theme().scheme;
        const QColor fill = design::palette().dark ? GlassFormStyle::fill(scheme) : design::palette().surfaceInset;
        const QColor ink = GlassFormStyle::textStyle(scheme, 1.0).color;
        const QColor hint = GlassFormStyle::hintStyle(scheme, 1.0).color;
        // The first arg() fills %1 to %3 in one go, so a percent sign in one value cannot be taken
        // for a later placeholder. The next two calls each fill the lowest number left: the radius
        // goes to %4 and the selection colour to %5.
        edit->setStyleSheet(QStringLiteral("%1 { background: %2; color: %3; border: none; border-radius: %4px; "
                                           "padding: 8px 14px; selection-background-color: %5; }")
                                .arg(QLatin1String(type), fill.name(QColor::HexArgb), ink.name(QColor::HexArgb))
                                .arg(ZeltoLiquidInputBorder{}.radius)
                                .arg(design::palette().primary.name(QColor::HexArgb)));
        // The sheet sets only the typed text's colour, so the hint's colour goes through the
        // palette.
        QPalette colours = edit->palette();
        colours.setColor(QPalette::PlaceholderText, hint);
        edit->setPalette(colours);
    };
    apply();
    // Queued, so the restyling runs from the event loop after the signal's emission and not in the
    // middle of it. With the field as context, a field deleted in the meantime is skipped.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, edit, apply, Qt::QueuedConnection);
}

}  // namespace

QLineEdit* field(const QString& hint, const QString& text, QWidget* parent, bool enabled) {
    auto* edit = new QLineEdit(text, parent);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setObjectName(hint);
    edit->setEnabled(enabled);
    edit->setMinimumHeight(40);
    fillField(edit, "QLineEdit");
    return edit;
}

QPlainTextEdit* multiLineField(const QString& hint, const QString& text, int lines, QWidget* parent) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setObjectName(hint);
    // Tab moves to the next control instead of typing a tab character, so the dialog stays usable
    // by keyboard.
    edit->setTabChangesFocus(true);
    fillField(edit, "QPlainTextEdit");
    const int line = edit->fontMetrics().lineSpacing();
    // The height is fixed and longer text scrolls. With a line spacing of 16 and 5 lines it is 16
    // * 5 + 20 = 100 pixels, 16 of which go to the sheet's 8 pixels of padding above and below.
    edit->setFixedHeight(line * lines + 20);
    return edit;
}

QWidget* dropdownRow(const QString& caption, const QString& current, const QStringList& options,
                     std::function<void(const QString&)> onChosen, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* label = text(caption, page_text::Role::label, row);
    // One width for the captions, so that the boxes of stacked rows begin at the same place.
    label->setFixedWidth(70);
    layout->addWidget(label);
    auto* combo = new GlassComboBox(1.0, row);
    combo->setAccessibleName(caption);
    combo->setObjectName(caption);
    combo->addItems(chat_admin::dropdownOptions(current, options));
    // Selected before the signal is connected, so building the row does not call onChosen.
    combo->setCurrentText(current);
    QObject::connect(combo, &QComboBox::currentTextChanged, row,
                     [onChosen = std::move(onChosen), current](const QString& text) {
                         // An empty text is reported as the value the row was built with, not as
                         // the last choice: built with "general", changed to "law" and then
                         // emptied, it reports "general".
                         onChosen(text.isEmpty() ? current : text);
                     });
    layout->addWidget(combo, 1);
    return row;
}

QWidget* switchRow(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* parent) {
    auto* row = new KivoSwitchRow(label, {}, {}, parent);
    row->setObjectName(label);
    row->setAccessibleName(label);
    row->setValue(value);
    QObject::connect(row, &KivoSwitchRow::toggled, row, [row, onChanged = std::move(onChanged)](bool requested) {
        // The row takes the new position before the callback runs and is not touched afterwards.
        // The initial setValue() above comes before the connection, so it does not reach
        // onChanged.
        row->setValue(requested);
        onChanged(requested);
    });
    return row;
}

ZeltoLiquidButton* button(const QString& text, bool primary, std::function<void()> action, QWidget* parent) {
    ZeltoLiquidButton* made = primary ? page_buttons::primary(text, text, parent, 40)
                                      : page_buttons::secondary(text, text, parent, 40);
    made->setSyncAction(std::move(action));
    return made;
}

QWidget* icon(const QString& name, bool accent, QWidget* parent, int size) {
    // Both branches are wrapped in std::function because a function pointer and a lambda have no
    // common type for the conditional operator. The colour is passed as a function, so it can be
    // worked out when it is needed.
    return icon(name, accent ? std::function<QColor()>(&accentGlyph)
                             : std::function<QColor()>([] { return page_text::color(page_text::Role::small); }),
                parent, size);
}

QWidget* icon(const QString& name, std::function<QColor()> ink, QWidget* parent, int size) {
    auto* view = new GlyphView(name, size, std::move(ink), parent);
    view->setFixedSize(size, size);
    return view;
}

QLabel* amberText(const QString& text, QWidget* parent) {
    // Qualified because the parameter `text` hides the function of that name.
    QLabel* label = admin_controls::text(text, page_text::Role::caption, parent);
    // The amber is applied only if the label is a FittingLabel; otherwise it keeps the caption
    // colour. The colour is given as a function and then taken once at once, so the label starts
    // out amber.
    if (auto* fitting = dynamic_cast<FittingLabel*>(label)) {
        fitting->followColour([] { return page_text::readable(design::palette().warning, design::palette().surfaceCard); });
        fitting->takeFollowedColour();
    }
    return label;
}

}  // namespace admin_controls
