// The live sources of the social-publishing pages.
#include "screens/zelto_media/yevo_sources.h"

#include "locale/launchers.h"
#include "networks/routing/routing_urls.h"
#include "networks/social/media_image_fetch.h"
#include "networks/social/yevo_api.h"
#include "platform/clipboard.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "services/maps/file_save_share.h"
#include "utils/cancel_handle.h"

#include <stdexcept>

namespace yevo_sources {

// Supplies the social-publishing pages with the real services behind their YevoSources callbacks,
// and turns Qt text into Boost.JSON values for request bodies. YevoSources::live() fills the
// callbacks with lambdas that forward to the API, file, clipboard and browser functions, so a page
// reaches them only through the struct. The exception is canOpen, which live() leaves empty:
// allowed() reads an empty canOpen as open, so a page that needs the gate has to set it before
// asking.
QCoro::Task<std::optional<QByteArray>> pickGalleryImage() {
    auto* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr) {
        // A missing picker is an error for the awaiting caller, kept apart from a cancelled pick,
        // which returns no value.
        throw std::runtime_error("no image picker");
    }
    QCoro::Task<std::optional<platform::PickedImage>> picking =
        picker->pickImageData(platform::ImageSource::gallery, platform::ImageShrink{0, 95});
    std::optional<platform::PickedImage> picked = co_await std::move(picking);
    if (!picked) {
        co_return std::nullopt;
    }
    co_return std::optional<QByteArray>(std::move(picked->bytes));
}

// The length is passed explicitly, so the text may hold null characters, and it counts bytes: "é"
// is one QChar but two here. The JSON string copies them before utf8 goes away.
boost::json::string jsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Order and duplicates are kept, and an empty list gives an empty array rather than null.
boost::json::array jsonList(const QStringList& texts) {
    boost::json::array out;
    for (const QString& text : texts) {
        out.emplace_back(jsonText(text));
    }
    return out;
}

// The key is taken by value because the coroutine can suspend; sources is only referenced, so it
// has to stay alive until the answer arrives.
QCoro::Task<bool> allowed(const YevoSources& sources, QString key) {
    if (!sources.canOpen) {
        co_return true;
    }
    QCoro::Task<bool> asking = sources.canOpen(std::move(key));
    co_return co_await std::move(asking);
}

}  // namespace yevo_sources

YevoSources YevoSources::live() {
    YevoSources s;
    s.overview = [] { return rest_apis::yevoOverview(); };
    s.saveProfile = [](boost::json::object brief) { return rest_apis::yevoSaveProfile(std::move(brief)); };
    s.uploadLogo = [](QByteArray bytes) { return rest_apis::yevoUploadLogo(std::move(bytes)); };
    s.pickImage = [] { return yevo_sources::pickGalleryImage(); };
    s.generate = [](boost::json::object request, std::shared_ptr<CancelHandle> cancel) {
        return rest_apis::yevoGeneratePost(std::move(request), std::move(cancel));
    };
    s.retryImage = [](std::int64_t id) { return rest_apis::yevoRetryPostImage(id); };
    s.publish = [](std::int64_t id) { return rest_apis::yevoPublishPost(id); };
    s.connectStart = [](QString platform) { return rest_apis::yevoConnectStart(std::move(platform)); };
    s.fetchBytes = [](QString url) { return media_image_fetch::fetchBytes(std::move(url)); };
    s.saveDownload = [](const QByteArray& bytes, const QString& name) { return file_save_share::saveDownload(bytes, name); };
    s.saveToTemp = [](const QByteArray& bytes, const QString& name) { return file_save_share::saveToTemp(bytes, name); };
    s.shareFile = [](const QString& path) { file_save_share::shareFile(path); };
    s.copyText = [](const QString& text) {
        // Looked up on each copy, not when live() runs, so the struct can be built before a
        // clipboard is registered.
        auto* clipboard = platform_services::get<platform::Clipboard>();
        if (clipboard == nullptr) {
            throw std::runtime_error("The clipboard is not available.");
        }
        clipboard->setText(text);
    };
    s.openBrowser = [](const QUrl& url) {
        // Sign-in pages open only over https, or plain http to this computer.
        if (!zelto_routing_service::isSecureDestination(url)) {
            return false;
        }
        // A launcher that throws is reported like a refused address: the page gets false and needs
        // no handler of its own.
        try {
            return common::launchUrlCustomTab(url.toString(QUrl::FullyEncoded));
        } catch (const std::exception&) {
            return false;
        }
    };
    return s;
}
