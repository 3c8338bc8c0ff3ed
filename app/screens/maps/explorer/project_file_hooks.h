// Where the details sheet and the project explorer hand files and the developer network over to the
// feature that downloads, views, saves and shares them. That feature installs its hooks at start-up;
// until it does, each action shows the honest "… is not available in this version yet." notice, the
// bundle is empty, no masked documents are listed and the media and developer-network tabs say they are
// unavailable.
#pragma once

#include "models/projects/project_record.h"
#include "services/maps/project_files.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>

class QWidget;

namespace project_file_hooks {

struct Hooks {
    // The developer-network bundle of a project; never throws (the empty bundle instead).
    std::function<QCoro::Task<project_files::NetworkBundle>(projects::Project)> loadBundle;
    // The masked documents of a details record, its project and the bundle, deduplicated.
    std::function<QList<MaskedFileItem>(const boost::json::object&, const projects::Project&,
                                                   const project_files::NetworkBundle&)>
        documents;
    // A PDF in the in-app viewer (address, title).
    std::function<void(QWidget* from, QString address, QString title)> openPdf;
    // Any other file: downloaded with its progress dialog, then handed to the share sheet.
    std::function<void(QWidget* from, QString address, QString title)> downloadAndShare;
    // The explorer's document and image actions.
    std::function<void(QWidget* from, MaskedFileItem file)> viewDocument;
    std::function<void(QWidget* from, MaskedFileItem file)> saveDocument;
    std::function<void(QWidget* from, MaskedFileItem file)> shareDocument;
    std::function<void(QWidget* from, QString address, int index)> saveImage;
    std::function<void(QWidget* from, QString address, int index)> shareImage;
    // The developer-network tab for a bundle.
    std::function<QWidget*(const project_files::NetworkBundle&, QWidget* parent)> networkTab;
    // The explorer's media tab (image vault and masked documents) for its images and documents.
    std::function<QWidget*(const QStringList& images, const QList<MaskedFileItem>& documents, QWidget* parent)>
        mediaTab;
};

void install(Hooks hooks);
[[nodiscard]] const Hooks& installed();

// The actions through the installed hooks, or the honest notice.
void openPdf(QWidget* from, const QString& address, const QString& title);
void downloadAndShare(QWidget* from, const QString& address, const QString& title);
void viewDocument(QWidget* from, const MaskedFileItem& file);
void saveDocument(QWidget* from, const MaskedFileItem& file);
void shareDocument(QWidget* from, const MaskedFileItem& file);
void saveImage(QWidget* from, const QString& address, int index);
void shareImage(QWidget* from, const QString& address, int index);
[[nodiscard]] QWidget* networkTab(const project_files::NetworkBundle& bundle, QWidget* parent);
// The installed media tab (image vault and masked documents), else the honest notice.
[[nodiscard]] QWidget* mediaTab(const QStringList& images, const QList<MaskedFileItem>& documents,
                                QWidget* parent);

// The media tab's test: "pdf" anywhere in the text, in any letter case.
[[nodiscard]] bool looksLikePdf(const QString& text);

}  // namespace project_file_hooks
