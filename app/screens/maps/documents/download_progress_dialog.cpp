// The download progress dialog on the liquid alert dialog.
#include "screens/maps/documents/download_progress_dialog.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_text.h"
#include "services/maps/download_texts.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Drives a modal download dialog whose lifetime is tied to a small owner object. The constructor
// builds the bar, the text line and the optional cancel button, and hands them to the alert
// dialog. Later progress goes through one setter that updates bar and line together. Closing
// clears the guarded pointer first, after which showing, updating and closing again do nothing.
constexpr int kDialogBarSteps = 1000;

// Escape does not close the dialog: only the end of the download does.
class DownloadDialogKeepOpen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

DownloadProgressDialog::DownloadProgressDialog(const QString& title, std::optional<double> progress,
                                               const QString& label, std::function<void()> onCancel,
                                               QWidget* parent) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_bar = new QProgressBar(content);
    m_bar->setObjectName(QStringLiteral("download_progress_bar"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setAccessibleName(title);
    column->addWidget(m_bar);
    m_line = page_text::label({}, page_text::Role::secondary, content, true);
    m_line->setObjectName(QStringLiteral("download_progress_line"));
    m_line->setAlignment(Qt::AlignCenter);
    column->addWidget(m_line);

    ZeltoLiquidAlertDialog::Content parts;
    parts.title = title;
    parts.content = content;
    if (onCancel) {
        // A fixed English text in both languages.
        m_cancel = new QPushButton(QStringLiteral("Cancel"));
        m_cancel->setObjectName(QStringLiteral("download_progress_cancel"));
        m_cancel->setFlat(true);
        m_cancel->setAccessibleName(m_cancel->text());
        // Cancel only runs the caller's action and does not close the dialog. The action is stored
        // in the connection and goes away with the button.
        QObject::connect(m_cancel, &QPushButton::clicked, m_cancel, [action = std::move(onCancel)] { action(); });
        parts.actions = {m_cancel};
    }
    // The dialog attaches to the top-level window of the given widget, or to none when the widget
    // is null.
    m_dialog = new ZeltoLiquidAlertDialog(parts, parent != nullptr ? parent->window() : nullptr);
    m_dialog->setAccessibleName(title);
    m_dialog->setModal(true);
    m_dialog->installEventFilter(new DownloadDialogKeepOpen(m_dialog));
    // Has to come after the dialog is created, because the setter returns early without one and
    // the first values would be lost.
    setValues(progress, label);
}

DownloadProgressDialog::~DownloadProgressDialog() {
    close();
}

void DownloadProgressDialog::setValues(std::optional<double> progress, const QString& label) {
    // The bar and the line are raw pointers into the dialog, so they must not be touched once it
    // is closed or destroyed.
    if (m_dialog == nullptr) {
        return;
    }
    if (progress) {
        m_bar->setRange(0, kDialogBarSteps);
        // The fraction is clamped before scaling: 0.4567 becomes step 457 of 1000, and 1.2 becomes
        // 1000.
        m_bar->setValue(qRound(std::clamp(*progress, 0.0, 1.0) * kDialogBarSteps));
    } else {
        // Indeterminate.
        m_bar->setRange(0, 0);
    }
    const QString line = download_progress::dialogText(progress, label);
    // The figures keep their left-to-right order inside an Arabic dialog.
    m_line->setText(design::context().isArabic() ? QChar(0x2066) + line + QChar(0x2069) : line);
}

void DownloadProgressDialog::show() {
    if (m_dialog != nullptr) {
        // Opening returns at once, unlike exec, so the caller carries on while the dialog is up.
        m_dialog->open();
    }
}

void DownloadProgressDialog::close() {
    if (m_dialog != nullptr) {
        ZeltoLiquidAlertDialog* dialog = m_dialog.data();
        // Cleared before hiding, so a nested or second close finds nothing to do. The deletion is
        // deferred because the close may come from inside the cancel button's click.
        m_dialog = nullptr;
        dialog->hide();
        dialog->deleteLater();
    }
}
