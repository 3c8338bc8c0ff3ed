// The three one-entry dialogs of profile editing: known language, essential skill, reason to choose the agent.
#include "components/add_item_dialogs.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "locale/text_direction.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QVBoxLayout>

// Builds and runs a small modal form with one text field, in three variants that differ in texts,
// header rounding and spacing. A helper picks the row of settings for a kind; the constructor, the
// title and the empty-field message read from it. Save and the close icon both end in the finished
// signal, with the typed text or with nullopt, and showAddItemDialog turns that signal into its
// return value. The handler for the empty-field message is shared by the whole process, so one
// setToastHandler call covers dialogs already open as well as later ones.
Q_LOGGING_CATEGORY(lcAddItem, "zelto.ui.add_item")

namespace {

// The English texts; the UI copy table holds their Arabic.
struct Texts {
    const char* title;
    const char* label;
    const char* empty;
    // Rounds the header here and the dialog's own shape in showAddItemDialog, so both curves stay
    // the same.
    double headerRadius;
    bool gapBeforeSave;
};

// The rows are function statics, so the returned reference stays valid after the call.
// knownLanguage breaks out of the switch to the last return, which also gives a value outside the
// enum a usable row.
const Texts& textsFor(AddItemComponent::Kind kind) {
    static const Texts language{"Add Known Language", "Known Languages", "Please add known language", 12, false};
    static const Texts skill{"Add Essential Skill", "Essential Skills", "Please add essential skill", 8, true};
    static const Texts reason{"Add Reason", "write reason", "Please add Reason!", 8, false};
    switch (kind) {
    case AddItemComponent::Kind::skill:
        return skill;
    case AddItemComponent::Kind::reason:
        return reason;
    case AddItemComponent::Kind::knownLanguage:
        break;
    }
    return language;
}

QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

void logToast(const QString& text) {
    qCInfo(lcAddItem) << text;
}

// Handed out by reference, which lets setToastHandler replace what save() calls.
std::function<void(const QString&)>& toastHandler() {
    static std::function<void(const QString&)> handler = logToast;
    return handler;
}

}  // namespace

void AddItemComponent::setToastHandler(std::function<void(const QString&)> handler) {
    // None puts the log back: an empty Save never finds no handler.
    toastHandler() = handler ? std::move(handler) : std::function<void(const QString&)>(logToast);
}

AddItemComponent::AddItemComponent(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    const Texts& t = textsFor(kind);
    // The header and Save are the brand orange itself; their texts and the close icon take the
    // on-surface colour, or its nearest shade that reads on the orange.
    const QColor orange = colors::argb(0xFFFF5A1F);
    // Reads the theme at each call instead of holding a colour, so running it again after a theme
    // change gives the new ink.
    const auto inkOnOrange = [orange] {
        return text_contrast::readableOn(orange, {design::theme().scheme.onSurface, colors::argb(0xFF17182A)});
    };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BoxDecoration headerDecoration;
    headerDecoration.color = orange;
    headerDecoration.radius = BorderRadiusSpec{{t.headerRadius, t.headerRadius, 0, 0}};
    auto* header = new ZeltoLiquidContainer(headerDecoration, this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 8, 16, 8);
    auto* titleLabel = new QLabel(title(), header);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    TextStyle titleStyle = design::theme().text.titleMedium;
    titleStyle.weight = 700;
    titleLabel->setFont(design::font(titleStyle));
    headerRow->addWidget(titleLabel, 1);
    auto* close = new GlassAppBarActionTile({QStringLiteral("close"), [this] { closeWithoutResult(); }, copy("Close")},
                                            22, header);
    headerRow->addWidget(close);
    outer->addWidget(header);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(16, 16, 16, 16);
    // The field and Save are each padded 16 on every side; the skill dialog adds a gap of 16 between.
    body->setSpacing(t.gapBeforeSave ? 48 : 32);
    m_field = new GlassTextField(copy(t.label), QString(), 1.0, this);
    body->addWidget(m_field);
    auto* saveButton = new ZeltoLiquidButton(copy("Save"), this);
    saveButton->setFill(orange);
    saveButton->setLabelWeight(700);
    saveButton->setSyncAction([this] { save(); });
    body->addWidget(saveButton);
    // Copies the palette, changes one role and sets it back, which keeps the label's other
    // colours. The connection below has this widget as its context, so it ends when the children
    // used here go.
    const auto ink = [titleLabel, close, saveButton, inkOnOrange] {
        const QColor colour = inkOnOrange();
        QPalette tp = titleLabel->palette();
        tp.setColor(QPalette::WindowText, colour);
        titleLabel->setPalette(tp);
        close->setIconColor(colour);
        saveButton->setTextColor(colour);
    };
    ink();
    connect(&DesignContext::instance(), &DesignContext::changed, this, ink);
    outer->addLayout(body);
    setAccessibleName(this->title());
}

QString AddItemComponent::title() const {
    const Texts& t = textsFor(m_kind);
    return copy(t.title);
}

QString AddItemComponent::emptyMessage() const {
    const Texts& t = textsFor(m_kind);
    return copy(t.empty);
}

void AddItemComponent::save() {
    const QString text = m_field->text();
    // Only the length counts: a single space is accepted and returned as a space.
    if (text.isEmpty()) {
        toastHandler()(emptyMessage());
        return;
    }
    Q_EMIT finished(text);
}

void AddItemComponent::closeWithoutResult() {
    Q_EMIT finished(std::nullopt);
}

std::optional<QString> showAddItemDialog(QWidget* parent, AddItemComponent::Kind kind) {
    // A liquid dialog inside the window, the component on it without padding.
    ZeltoLiquidDialog::Options options;
    options.shape = BorderRadiusSpec{CornerRadii::all(textsFor(kind).headerRadius)};
    auto* component = new AddItemComponent(kind);
    const QPointer<ZeltoLiquidDialog> dialog(new ZeltoLiquidDialog(component, options, parent));
    dialog->setAccessibleName(component->title());
    std::optional<QString> result;
    // Writing to the local result by reference works because exec() keeps this function on the
    // stack, and the dialog is deleted before the function returns.
    QObject::connect(component, &AddItemComponent::finished, dialog, [&result, dialog](std::optional<QString> value) {
        // Stored before accept(), which ends the exec() below.
        result = std::move(value);
        dialog->accept();
    });
    // A dialog that ends without the finished signal leaves result empty, the same answer as the
    // close icon gives.
    dialog->exec();
    // A parent destroyed during exec() deletes the dialog too; the QPointer is then null and
    // delete does nothing.
    delete dialog.data();
    return result;
}
