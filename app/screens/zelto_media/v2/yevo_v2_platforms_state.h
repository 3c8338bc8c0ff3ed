// The platform connections without widgets: the connection list (loaded, silently reloaded), one
// connection under way at a time (module check, connect start, the authorisation page opened in the
// browser), and one refresh 1200 ms after the application returns while a connection is under way.
#pragma once

#include "models/social/yevo_records.h"
#include "models/social/yevo_v2_models.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

struct YevoV2PlatformsSources {
    std::function<QCoro::Task<YevoV2PlatformsData>()> platforms;
    std::function<QCoro::Task<YevoConnectStartData>(QString platform)> connectStart;
    // The module check before a connection (the page asks the module gate with its own context).
    std::function<QCoro::Task<bool>(QString moduleKey)> canOpen;
    // Opens the authorisation page; false when nothing opened it.
    std::function<bool(const QUrl& url)> openUrl;
    // The calls of the back end and the system browser; every module check allows.
    [[nodiscard]] static YevoV2PlatformsSources live();
};

class YevoV2PlatformsState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefreshDelay{1200};

    explicit YevoV2PlatformsState(YevoV2PlatformsSources sources, QObject* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& errorText() const { return m_errorText; }
    [[nodiscard]] const std::optional<YevoV2PlatformsData>& platforms() const { return m_platforms; }
    [[nodiscard]] const QString& connecting() const { return m_connecting; }
    [[nodiscard]] bool showsSpinner() const { return m_loading && !m_platforms; }
    [[nodiscard]] bool showsFailure() const { return !m_errorText.isEmpty() && !m_platforms; }
    [[nodiscard]] bool refreshPending() const { return m_refresh.isPending(); }

    QCoro::Task<void> load(bool silent = false, bool clearConnecting = false);
    // A pull: a silent load that leaves a connection under way as it is.
    QCoro::Task<void> refresh() { return load(true, false); }
    QCoro::Task<void> connectPlatform(QString platform);
    // The application came back to the foreground.
    void onResumed();

Q_SIGNALS:
    void changed();
    // An English text for the toast.
    void toast(const QString& text);

private:
    static QCoro::Task<void> runLoad(QPointer<YevoV2PlatformsState> self, bool silent, bool clearConnecting);
    static QCoro::Task<void> runConnect(QPointer<YevoV2PlatformsState> self, QString platform);
    void scheduleRefresh();

    YevoV2PlatformsSources m_sources;
    bool m_loading = true;
    QString m_errorText;
    std::optional<YevoV2PlatformsData> m_platforms;
    QString m_connecting;
    TimerHandle m_refresh;
};
