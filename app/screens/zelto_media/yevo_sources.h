// What the social-publishing pages (brand brief, AI content studio, content queue, platforms) read and
// write: the "yevo/…" calls, images by address, the gallery picker, files, the clipboard, the browser
// and the module gate. The pages use the live ones; tests script their own.
#pragma once

#include "models/social/base_response_v2.h"
#include "models/social/yevo_overview.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

struct YevoSources {
    std::function<QCoro::Task<YevoOverviewData>()> overview;
    std::function<QCoro::Task<BaseResponseModelV2>(boost::json::object brief)> saveProfile;
    std::function<QCoro::Task<YevoBrandProfile>(QByteArray imageBytes)> uploadLogo;
    // One gallery image's own bytes (quality 95); none when the user cancelled.
    std::function<QCoro::Task<std::optional<QByteArray>>()> pickImage;
    // The generation; cancelling the handle withdraws the request at once.
    std::function<QCoro::Task<BaseResponseModelV2>(boost::json::object request, std::shared_ptr<CancelHandle> cancel)>
        generate;
    std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t postId)> retryImage;
    std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t postId)> publish;
    std::function<QCoro::Task<BaseResponseModelV2>(QString platform)> connectStart;
    // An image by address; none for any failure (never throws).
    std::function<QCoro::Task<std::optional<QByteArray>>(QString url)> fetchBytes;
    // The written file's path; throw when it cannot be written.
    std::function<QString(const QByteArray& bytes, const QString& name)> saveDownload;
    std::function<QString(const QByteArray& bytes, const QString& name)> saveToTemp;
    std::function<void(const QString& path)> shareFile;
    // Throws when the clipboard refuses the text.
    std::function<void(const QString& text)> copyText;
    // Opens a sign-in page in the browser; false when nothing opened it.
    std::function<bool(const QUrl& url)> openBrowser;
    // The module gate's answer for a key (it shows its own blocked sheet); none set: always open.
    std::function<QCoro::Task<bool>(QString key)> canOpen;

    // The main API's calls, media_image_fetch, the platform's picker, file_save_share, the platform's
    // clipboard and URL launcher; canOpen is left to the page (it needs the page as the gate's context).
    [[nodiscard]] static YevoSources live();
};

namespace yevo_sources {
// The platform's gallery picker: the picked image's own bytes (quality 95), none when cancelled.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> pickGalleryImage();
// A text or a list of texts as the request bodies carry them.
[[nodiscard]] boost::json::string jsonText(const QString& text);
[[nodiscard]] boost::json::array jsonList(const QStringList& texts);
// Asks `sources.canOpen` when set; true otherwise.
[[nodiscard]] QCoro::Task<bool> allowed(const YevoSources& sources, QString key);
}  // namespace yevo_sources
