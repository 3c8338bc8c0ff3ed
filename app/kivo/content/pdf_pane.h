// The PDF side of the "View PDF" page behind a seam: the Qt PDF libraries live in a module of their own
// in the data folder, loaded the first time a PDF page opens, never with the application library.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QWidget;

// One document in a page-by-page viewer (all pages, fit to width). UI thread only.
class PdfPane {
public:
    enum class Status { empty, loading, ready, failed };

    virtual ~PdfPane() = default;

    // The viewer, without a parent until the caller places it; the caller's widget tree owns it then.
    [[nodiscard]] virtual QWidget* view() const = 0;
    virtual void open(const QString& path) = 0;
    // The device must stay open for as long as the pane shows its document.
    virtual void open(QIODevice* device) = 0;
    [[nodiscard]] virtual Status status() const = 0;
    [[nodiscard]] virtual int pageCount() const = 0;
    // Runs on every change of status(); an empty function stops the notices.
    virtual void onStatusChanged(std::function<void()> listener) = 0;
};

namespace pdf_module {

// What the module exports, under kFactorySymbol: a new pane owned by the caller.
using Factory = PdfPane* (*)();
inline constexpr char kFactorySymbol[] = "zelto_pdf_create_pane";
// The module's base name in the data folder ("zelto_pdf": libzelto_pdf.so, zelto_pdf.dll).
inline constexpr char kModuleName[] = "zelto_pdf";

// A pane from the module in the data folder in force, loaded on the first call for that folder and kept
// for the run; null with the reason when the module is missing or cannot be loaded.
[[nodiscard]] std::unique_ptr<PdfPane> createPane(QString* error = nullptr);

}  // namespace pdf_module
