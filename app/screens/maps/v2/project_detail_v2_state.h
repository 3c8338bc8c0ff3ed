// The state of the second-generation project detail sheet, without a window: the project's facts,
// tags and brochure, and one brochure download at a time with its progress, cancellation, saved file
// and error. The sheet draws it; a download ends with the saved file or an error unless the user
// cancelled it or the sheet closed.
#pragma once

#include "models/projects/project_record.h"
#include "services/maps/brochure_downloader.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CancelHandle;

class ProjectDetailV2State final : public QObject {
    Q_OBJECT
public:
    using Download = std::function<QCoro::Task<BrochureDownloadResult>(
        QString url, QString fallbackName, std::shared_ptr<CancelHandle> cancel, BrochureDownloader::Progress)>;

    // One fact row: its icon, its label (an English UI-copy key) and its value.
    struct Fact {
        QString icon;
        QString label;
        QString value;
        friend bool operator==(const Fact&, const Fact&) = default;
    };

    static constexpr char kDownloadFailed[] = "Download failed. Please try again.";

    // `download` defaults to the run's BrochureDownloader.
    explicit ProjectDetailV2State(projects::Project project, Download download = {}, QObject* parent = nullptr);
    ~ProjectDetailV2State() override;

    [[nodiscard]] const projects::Project& project() const { return m_project; }
    [[nodiscard]] std::vector<Fact> facts() const;
    // The unit types, then the unit layouts.
    [[nodiscard]] QStringList tags() const;
    // The developer, district and emirate that are not empty, joined by " • ".
    [[nodiscard]] QString locationLine() const;
    [[nodiscard]] std::optional<QString> brochureUrl() const;

    [[nodiscard]] bool downloading() const { return m_progress.has_value(); }
    [[nodiscard]] std::optional<double> progress() const { return m_progress; }
    [[nodiscard]] bool progressUnknown() const { return m_unknown; }
    [[nodiscard]] const std::optional<QString>& savedFile() const { return m_savedFile; }
    [[nodiscard]] const std::optional<QString>& downloadError() const { return m_error; }

    // Starts a download (nothing without a brochure or while one runs).
    void download();
    // Cancels the running download ("user"): it ends without an error.
    void cancel();
    // The sheet is going: a running download is cancelled and its late news ignored.
    void close();

Q_SIGNALS:
    void changed();
    // A download finished: the saved file's name.
    void saved(const QString& fileName);

private:
    static QCoro::Task<void> run(QPointer<ProjectDetailV2State> self, QString url, QString name,
                                 std::shared_ptr<CancelHandle> token, Download download);
    void onProgress(std::int64_t received, std::int64_t total);

    projects::Project m_project;
    Download m_download;
    std::optional<double> m_progress;
    bool m_unknown = false;
    std::optional<QString> m_savedFile;
    std::optional<QString> m_error;
    std::shared_ptr<CancelHandle> m_token;
    bool m_closed = false;
};
