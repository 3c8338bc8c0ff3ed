// The carousel builder ("Trend Carousels"): the day's trends as a list to pick from or an own topic,
// the slide count and publish targets, and once generated the carousel's slides filling in (a failed
// one can be rendered again), its caption to copy and its publication; behind its module control.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/v2/yevo_v2_carousel_state.h"

#include <QWidget>

#include <optional>

class PageFrame;
class QVBoxLayout;
class YevoV2Scaffold;
class YevoV2SlidePager;

namespace yevo_v2_carousel {
// One topic's card; its key is the topic's id.
[[nodiscard]] VirtualCard topicCard(const YevoTrendTopic& topic, bool selected);
}  // namespace yevo_v2_carousel

class YevoV2CarouselBuilderPage final : public QWidget {
    Q_OBJECT
public:
    YevoV2CarouselBuilderPage(const YevoBrandProfile& profile, QStringList connected, QWidget* parent = nullptr,
                       std::optional<YevoV2PostSources> sources = std::nullopt);

    [[nodiscard]] YevoV2CarouselState& state() { return *m_state; }
    [[nodiscard]] VirtualList* topicList() const { return m_topics; }
    [[nodiscard]] YevoV2SlidePager* slidePager() const { return m_slides; }

private:
    void rebuild();
    void buildPicker();
    void buildResult();
    QWidget* publishBlock(bool inResult, QWidget* parent);
    static void clear(QVBoxLayout* column);

    YevoV2CarouselState* m_state;
    QWidget* m_top;
    QVBoxLayout* m_topColumn;
    VirtualList* m_topics;
    YevoV2SlidePager* m_slides;
    QWidget* m_bottom;
    QVBoxLayout* m_bottomColumn;
    PageFrame* m_frame = nullptr;
    YevoV2Scaffold* m_scaffold = nullptr;
    bool m_showsResult = false;
};
