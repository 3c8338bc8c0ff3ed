// The project page's downloads: at most one at a time, its progress for the page's buttons and the
// brochure bar, and the messages that end it ("Saved to your selected folder." with "Share", or
// "Download failed. Please try again."); a closed save dialog and a closed page say nothing.
#pragma once

#include "services/maps_v3/maps_v3_document_downloader.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MapsV3CancelToken;
class MapsV3Http;

class MapsV3DocumentDownloads final : public QObject {
    Q_OBJECT
public:
    static constexpr char kSaved[] = "Saved to your selected folder.";
    static constexpr char kFailed[] = "Download failed. Please try again.";
    static constexpr char kShare[] = "Share";
    static constexpr char kShareFailed[] = "Unable to share this file.";

    // A message for the page's strip: English text, and an action (English label and what it does) that
    // keeps it shown until dismissed.
    struct Message {
        QString text;
        QString actionLabel;
        std::function<void()> action;
    };

    // `cancel` is the page's token: cancelling it stops a download and silences everything after.
    explicit MapsV3DocumentDownloads(std::shared_ptr<MapsV3CancelToken> cancel, std::shared_ptr<MapsV3Http> http = {},
                                     QObject* parent = nullptr);

    void setMessageHandler(std::function<void(const Message&)> handler) { m_onMessage = std::move(handler); }

    // The address of the document being downloaded.
    [[nodiscard]] const std::optional<QString>& downloading() const { return m_downloading; }
    [[nodiscard]] bool busy() const { return m_downloading.has_value(); }
    // 0..1, none while the total size is not known.
    [[nodiscard]] const std::optional<double>& progress() const { return m_progress; }

    // Downloads and saves `document`; does nothing while another download runs.
    QCoro::Task<void> download(MapsV3Document document);

Q_SIGNALS:
    void changed();

private:
    void say(Message message);

    std::shared_ptr<MapsV3CancelToken> m_cancel;
    MapsV3DocumentDownloader m_downloader;
    std::optional<QString> m_downloading;
    std::optional<double> m_progress;
    std::function<void(const Message&)> m_onMessage;
};
