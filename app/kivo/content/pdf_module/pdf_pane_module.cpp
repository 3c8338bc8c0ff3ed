// The module behind the PDF seam: QPdfDocument in a QPdfView, loaded by the app on first use.
#include "kivo/content/pdf_pane.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QtGlobal>

namespace {

class QtPdfPane final : public PdfPane {
public:
    QtPdfPane() : m_document(std::make_unique<QPdfDocument>()), m_view(new QPdfView()) {
        m_view->setDocument(m_document.get());
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(m_document.get(), &QPdfDocument::statusChanged, m_document.get(), [this] {
            if (m_listener) {
                m_listener();
            }
        });
    }

    ~QtPdfPane() override {
        // The document closes after the pane is gone: its last notices reach nobody, and the view
        // (owned by the page) lets go of it first.
        m_listener = nullptr;
        QObject::disconnect(m_document.get(), nullptr, nullptr, nullptr);
        if (m_view) {
            m_view->setDocument(nullptr);
            if (m_view->parent() == nullptr) {
                delete m_view.data();
            }
        }
    }

    QWidget* view() const override { return m_view; }
    void open(const QString& path) override { m_document->load(path); }
    void open(QIODevice* device) override { m_document->load(device); }

    Status status() const override {
        switch (m_document->status()) {
            case QPdfDocument::Status::Ready:
                return Status::ready;
            case QPdfDocument::Status::Error:
                return Status::failed;
            case QPdfDocument::Status::Loading:
            case QPdfDocument::Status::Unloading:
                return Status::loading;
            case QPdfDocument::Status::Null:
                break;
        }
        return Status::empty;
    }

    int pageCount() const override { return m_document->pageCount(); }
    void onStatusChanged(std::function<void()> listener) override { m_listener = std::move(listener); }

private:
    std::unique_ptr<QPdfDocument> m_document;
    QPointer<QPdfView> m_view;
    std::function<void()> m_listener;
};

}  // namespace

extern "C" Q_DECL_EXPORT PdfPane* zelto_pdf_create_pane() {
    return new QtPdfPane();
}
