// The platform connections page ("Platforms"): the control centre with its pills and hints, "Refresh
// status", the format guide, and the Facebook and Instagram tiles with "Connect" / "Reconnect". The whole
// page stands behind "zelto_media.yevo.platforms", each tile behind "zelto_media.yevo.connect".
#pragma once

#include "screens/zelto_media/platforms/yevo_platforms_state.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

class YevoPlatformsPage final : public QWidget {
    Q_OBJECT
public:
    YevoPlatformsPage(YevoOverviewData overview, QWidget* parent = nullptr, std::optional<YevoSources> sources = std::nullopt,
                      std::optional<yevo_platforms::Config> config = std::nullopt);

    // The page inside its module gate ("Platforms" is the blocked screen's title).
    [[nodiscard]] static QWidget* gated(const YevoOverviewData& overview, QWidget* parent);

    [[nodiscard]] YevoPlatformsState& state() { return *m_state; }

private:
    void refresh();
    void syncLoader();
    QWidget* controlPanel(QWidget* parent);
    QWidget* tile(const QString& platform, QWidget* parent);

    YevoPlatformsState* m_state;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_loader;
};
