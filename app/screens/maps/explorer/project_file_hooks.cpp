// The installed file and developer-network hooks, with their honest defaults.
#include "screens/maps/explorer/project_file_hooks.h"

#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"

#include <QVBoxLayout>

namespace project_file_hooks {
namespace {

// Keeps one set of hooks for the whole process and sends file actions and tab requests through it.
// The lookup happens at call time, so an action uses whatever set install stored last. An empty
// hook turns an action into a notice and a tab into a widget with the notice text, so callers need
// no check of their own.
Hooks& store() {
    static Hooks hooks;
    return hooks;
}

// An empty std::function tests false and would throw if called, so it is tested first. The text in
// what names the feature for the notice and is read as Latin-1.
template <typename Hook, typename... Args>
void runOr(const Hook& hook, const char* what, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    } else {
        page_toast::showUnavailable(QString::fromLatin1(what));
    }
}

}  // namespace

void install(Hooks hooks) {
    // The whole set is replaced, not merged: a hook left empty in the new set is empty from then
    // on.
    store() = std::move(hooks);
}

const Hooks& installed() {
    return store();
}

void openPdf(QWidget* from, const QString& address, const QString& title) {
    runOr(store().openPdf, "The PDF viewer", from, address, title);
}

void downloadAndShare(QWidget* from, const QString& address, const QString& title) {
    runOr(store().downloadAndShare, "Downloading files", from, address, title);
}

void viewDocument(QWidget* from, const MaskedFileItem& file) {
    runOr(store().viewDocument, "The PDF viewer", from, file);
}

void saveDocument(QWidget* from, const MaskedFileItem& file) {
    runOr(store().saveDocument, "Downloading files", from, file);
}

void shareDocument(QWidget* from, const MaskedFileItem& file) {
    runOr(store().shareDocument, "Sharing files", from, file);
}

void saveImage(QWidget* from, const QString& address, int index) {
    runOr(store().saveImage, "Downloading files", from, address, index);
}

void shareImage(QWidget* from, const QString& address, int index) {
    runOr(store().shareImage, "Sharing files", from, address, index);
}

namespace {

// A tab whose feature is not installed: its honest notice.
QWidget* unavailableTab(const char* title, const char* what, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new EmptyState(DesignContext::instance().copy(QString::fromLatin1(title)),
                                     page_toast::unavailableText(QString::fromLatin1(what)), QStringLiteral("hub"), {}, {}, box));
    // The stretch takes the spare height and keeps the notice at the top.
    column->addStretch(1);
    return box;
}

}  // namespace

QWidget* networkTab(const project_files::NetworkBundle& bundle, QWidget* parent) {
    return store().networkTab ? store().networkTab(bundle, parent) : unavailableTab("QOVA", "The developer network", parent);
}

QWidget* mediaTab(const QStringList& images, const QList<MaskedFileItem>& documents, QWidget* parent) {
    // A hook that returns null counts like an empty one, so the caller gets a widget either way.
    QWidget* tab = store().mediaTab ? store().mediaTab(images, documents, parent) : nullptr;
    return tab != nullptr ? tab : unavailableTab("Media", "Downloading files", parent);
}

bool looksLikePdf(const QString& text) {
    // "Plan.PDF" and "pdf-list.html" both match, while empty text does not.
    return text.contains(QLatin1String("pdf"), Qt::CaseInsensitive);
}

}  // namespace project_file_hooks
