// The platform connections page: the intro panel and one card each for Facebook, Instagram and LinkedIn
// (state pill, page name, expiry notice, connect or reconnect), behind the studio's module controls.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_platforms_state.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

class YevoV2PlatformsPage final : public QWidget {
    Q_OBJECT
public:
    explicit YevoV2PlatformsPage(QWidget* parent = nullptr, std::optional<YevoV2PlatformsSources> sources = std::nullopt);

    [[nodiscard]] YevoV2PlatformsState& state() { return *m_state; }

private:
    void rebuild();
    QWidget* buildCard(const QString& platform);

    YevoV2PlatformsState* m_state;
    QWidget* m_content;
    QVBoxLayout* m_column;
};
