// The explorer page's side of its file actions.
#include "screens/maps/documents/explorer_files.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/zelto_file_actions.h"
#include "locale/ui_copy.h"
#include "networks/files/proxy_file_client.h"
#include "screens/maps/documents/download_progress_dialog.h"
#include "screens/maps/documents/in_app_pdf_viewer_page.h"
#include "services/maps/brochure_downloader.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// "Saved to <name>" with "Open" and a close button, along the page's bottom edge until dismissed or
// opened.
class SavedFileBar final : public QObject {
public:
    // Connects the explorer's file actions to the page they run on. One object per page owns the
    // file client, the actions and the progress dialog, and callers find it by walking up from
    // their widget. The actions report back through the host methods, which open the viewer, show
    // or close the dialog, and announce a saved file or a failure. The saved-file bar lives on the
    // page outside its layout and places itself again whenever the page is resized.
    SavedFileBar(QWidget* page, const QString& text, const QString& path) : QObject(page), m_page(page) {
        m_panel = SectionCard::panel(page, 8, 16);
        m_panel->setObjectName(QStringLiteral("explorer_saved_file_bar"));
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        QLabel* line = page_text::label(text, page_text::Role::body, m_panel, true);
        line->setObjectName(QStringLiteral("explorer_saved_file_text"));
        row->addWidget(line, 1);
        auto* open = new GlassButton(design::context().copy(QStringLiteral("Open")), QStringLiteral("open_in_full"),
                                     true, m_panel);
        open->setObjectName(QStringLiteral("explorer_saved_file_open"));
        // Its action opens the file and ends the bar.
        open->setOnPressed([this, path] {
            // A failure to open must not escape the button's handler, and the bar ends in either
            // case.
            try {
                zelto_file_actions::openZeltoFile(path);
            } catch (const std::exception&) {
                // Nothing on this page when no application opens the file.
            }
            deleteLater();
        });
        row->addWidget(open);
        auto* dismiss = new KivoIconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Close")),
                                           36, 20, m_panel);
        // The deletion is deferred because it also destroys the button that is sending this
        // signal.
        connect(dismiss, &KivoIconButton::tapped, this, [this] { deleteLater(); });
        row->addWidget(dismiss);
        m_panel->body()->addLayout(row);
        page->installEventFilter(this);
        place();
        m_panel->show();
        m_panel->raise();
    }
    // The panel is a child of the page, not of the bar, so it has to be deleted here. If the page
    // destroyed it first, the guarded pointer is null and nothing happens.
    ~SavedFileBar() override { delete m_panel.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_page && event->type() == QEvent::Resize) {
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        if (!m_panel) {
            return;
        }
        // Leaves 16 pixels on each side up to a width of 560: a 400 pixel page gives a 368 pixel
        // bar at x = 16, a 1000 pixel page a 560 pixel bar at x = 220.
        const int width = std::min(m_page->width() - 32, 560);
        const int height = m_panel->sizeHint().height();
        m_panel->setGeometry((m_page->width() - width) / 2, m_page->height() - height - 16, width, height);
    }

    QWidget* m_page;
    QPointer<SectionCard> m_panel;
};

}  // namespace

// The client is declared before the actions in the class and so is created first, which the
// reference passed to the actions relies on.
ExplorerFiles::ExplorerFiles(QWidget* page)
    : QObject(page), m_page(page), m_proxy(std::make_unique<ProxyFileClient>()),
      m_actions(new ExplorerFileActions(*this, *m_proxy, BrochureDownloader::instance(), this)) {
    connect(m_actions, &ExplorerFileActions::progressChanged, this, [this] {
        // Progress can change while no dialog is open, and is then ignored here.
        if (m_dialog) {
            m_dialog->setValues(m_actions->downloadProgress(), design::context().copy(m_actions->downloadLabel()));
        }
    });
}

ExplorerFiles& ExplorerFiles::of(QWidget* from) {
    for (QWidget* widget = from; widget != nullptr; widget = widget->parentWidget()) {
        // Only direct children count, so each step up tests exactly that widget and the nearest
        // owner wins. A search through all descendants could return the files of another page
        // nested below an ancestor.
        if (auto* files = widget->findChild<ExplorerFiles*>(QString(), Qt::FindDirectChildrenOnly)) {
            return *files;
        }
    }
    // The new object becomes a child of the starting widget, so later calls from it or from below
    // it find the same one.
    return *new ExplorerFiles(from);
}

// The explicit delete matters: left to the QObject parent, the actions would be destroyed only
// after the members, and so after the client they refer to.
ExplorerFiles::~ExplorerFiles() {
    // The actions go first (their late results are dropped), then the client ends its downloads.
    delete m_actions;
    m_dialog.reset();
    m_proxy->close();
}

void ExplorerFiles::openPdfViewer(const QString& title, PdfLoader loader) {
    pdf_viewer_pages::openPdf(m_page, title, std::move(loader));
}

void ExplorerFiles::showProgressDialog(const QString& title, std::function<void()> onCancel) {
    // The first values are read from the actions, so the dialog opens with the current progress.
    // Replacing the pointer closes a dialog that was still open.
    m_dialog = std::make_unique<DownloadProgressDialog>(design::context().copy(title), m_actions->downloadProgress(),
                                                        design::context().copy(m_actions->downloadLabel()),
                                                        std::move(onCancel), m_page);
    m_dialog->show();
}

void ExplorerFiles::closeProgressDialog() {
    // Destroying the owner object closes the dialog.
    m_dialog.reset();
}

void ExplorerFiles::showSaved(const QString& shownName, const QString& path) {
    const QString english = QStringLiteral("Saved to ") + shownName;
    // The file name varies, so the whole sentence goes through the dynamic Arabic copy instead of
    // the fixed lookup used for the other texts.
    const QString text = design::context().isArabic() ? ui_copy::zeltoArabicDynamicCopy(english) : english;
    // Not kept here: the page owns the bar, which deletes itself when dismissed or opened.
    new SavedFileBar(m_page, text, path);
}

void ExplorerFiles::showFailure(const QString& message) {
    page_toast::show(design::context().copy(message), AppToastType::error);
}
