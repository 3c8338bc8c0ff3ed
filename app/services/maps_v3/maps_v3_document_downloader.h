// Downloads a project's PDF document from the public maps service's media path and saves it where the
// agent chooses: the address is checked first, the body is capped at 64 MiB and must begin "%PDF-",
// the sheet's cancel token stops it (no save dialog opens afterwards), and nothing is written unless
// every check passed.
#pragma once

#include "services/maps_v3/maps_v3_documents.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

class MapsV3Http;
class MapsV3CancelToken;

// The agent closed the save dialog without choosing a place.
class MapsV3DocumentSaveCancelled : public std::runtime_error {
public:
    MapsV3DocumentSaveCancelled() : std::runtime_error("The save dialog was closed.") {}
};

// The document could not be had or kept: refused address, error status, not a PDF, not written.
class MapsV3DocumentFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapsV3SavedDocument {
    QString filename;
    QString path;
    QByteArray bytes;
};

class MapsV3DocumentDownloader {
public:
    // The bytes received so far and the announced total (below 1 while none is given).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    static constexpr std::chrono::seconds kConnectTimeout{15};
    static constexpr std::chrono::seconds kReceiveTimeout{120};
    static constexpr char kNotPdf[] = "The document service did not return a PDF.";
    static constexpr char kCancelled[] = "Document download cancelled.";
    static constexpr char kNotWritten[] = "The document could not be written.";

    // `http` sends (a network client of its own when none).
    explicit MapsV3DocumentDownloader(std::shared_ptr<MapsV3Http> http = {});

    // The PDF's bytes. Throws MapsV3DocumentFailure, MapsV3HttpFailure or MapsV3HttpCancelled.
    [[nodiscard]] QCoro::Task<QByteArray> bytes(MapsV3Document document, std::shared_ptr<MapsV3CancelToken> cancel,
                                                Progress progress);
    // The bytes, then the platform's save dialog (suggested name `filename()`, PDF files only), then the
    // file written whole. Throws as bytes() does, MapsV3HttpCancelled("Document download cancelled.")
    // when the token was cancelled during the download, and MapsV3DocumentSaveCancelled.
    [[nodiscard]] QCoro::Task<MapsV3SavedDocument> save(MapsV3Document document,
                                                        std::shared_ptr<MapsV3CancelToken> cancel, Progress progress);

private:
    std::shared_ptr<MapsV3Http> m_http;
};
