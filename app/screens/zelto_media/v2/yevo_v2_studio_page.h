// The post studio ("Content Studio"): the form of one post (from a brief or the agent's own photo) and,
// once generated, the post followed while its picture renders and published to the chosen targets;
// behind its module control.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_studio_state.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

class YevoV2StudioPage final : public QWidget {
    Q_OBJECT
public:
    YevoV2StudioPage(const YevoBrandProfile& profile, QStringList connected, QWidget* parent = nullptr,
                     std::optional<YevoV2PostSources> sources = std::nullopt);

    [[nodiscard]] YevoV2StudioState& state() { return *m_state; }

private:
    void rebuild();
    void buildForm();
    void buildResult();
    QWidget* publishBlock(bool inResult);

    YevoV2StudioState* m_state;
    QWidget* m_content;
    QVBoxLayout* m_column;
};
