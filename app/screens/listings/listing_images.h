// Images picked for a listing, made ready to upload off the UI thread: each decoded at reduced size to at
// most 2400 pixels wide and written as JPEG at quality 88 into a folder of its own, which goes with the
// last copy of the batch. A 50 MB photo is never sent whole.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class QWidget;

struct PreparedListingImages {
    QStringList files;
    // The files' folder; removed when the last copy of the batch goes.
    std::shared_ptr<QTemporaryDir> folder;
    // Picked files that could not be read as images.
    QStringList refused;
};

namespace listing_images {

inline constexpr int kMaxWidth = 2400;
inline constexpr int kJpegQuality = 88;

// Re-encodes `paths` in order (off the UI thread).
[[nodiscard]] QCoro::Task<PreparedListingImages> prepare(QStringList paths);
// The platform's picker for several images, then prepare(); nothing picked gives no files.
[[nodiscard]] QCoro::Task<PreparedListingImages> pickAndPrepare();

}  // namespace listing_images
