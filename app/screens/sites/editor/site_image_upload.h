// One image for a website: picked from the gallery, checked before anything is sent (an image file of
// at most 10 MB), and uploaded to the site's assets with its progress.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

class QWidget;
class QVBoxLayout;

namespace site_image_upload {

inline constexpr std::int64_t kMaxUploadBytes = 10LL * 1024 * 1024;

// Why the file may not be sent ("This image is over 10 MB." / "This file is not an image."), or none.
[[nodiscard]] std::optional<QString> refusal(const QString& path);

// The outcome of one pick and upload.
struct Outcome {
    bool picked = false;  // false: the agent cancelled the picker (nothing to say)
    QString url;          // the uploaded address (empty when the answer had none)
    QString failure;      // the refusal or the request's failure text (English for a refusal)
};

// Picks one image (gallery), refuses it before sending when `refusal` says so, and uploads it to the
// site's assets; `progress` gets 0…1 as the body goes out.
// `picked` runs once a file is picked and accepted, before it is sent.
[[nodiscard]] QCoro::Task<Outcome> pickAndUpload(std::int64_t siteId, std::function<void(double)> progress,
                                                 std::shared_ptr<CancelHandle> cancel = {},
                                                 std::function<void()> picked = {});

// A picture of a web address (http or https only: a local path is never read) `height` high and as wide
// as its holder, cropped to fill with rounded corners; the holder shows it, or nothing for any other text.
// Calling it again with another address replaces the picture; the same address keeps it.
class ImagePreview {
public:
    ImagePreview(QVBoxLayout* into, int height);
    void show(const QString& address);

private:
    QVBoxLayout* m_into;
    int m_height;
    QString m_address;
    QWidget* m_picture = nullptr;
};

// Whether the text is a web address (http or https) that may be shown as a picture.
[[nodiscard]] bool isWebImage(const QString& address);

// An item's 44 × 44 thumbnail of `address`, cropped to fill with radius 8 and decoded at its shown size by
// the shared image loader; a broken-image mark (size 28) in its place when the address cannot be loaded
// or is not a web address (a local path is never read). Nothing for an empty address.
[[nodiscard]] QWidget* itemThumbnail(const QString& address, QWidget* parent);

}  // namespace site_image_upload
