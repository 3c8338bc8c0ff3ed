// The content queue ("Content Queue"): format chips over one card per post in the kit's VirtualList
// (slide thumbnails and pictures decoded at their shown size), with each post's status, its publish
// results and "Publish"; behind its module control.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/v2/yevo_v2_queue_state.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace yevo_v2_queue {
// The side of a slide's thumbnail and the height of a post's picture on its card.
inline constexpr int kThumb = 84;
inline constexpr int kPictureHeight = 150;
inline constexpr int kPictureWidth = 640;
// One post's card (texts in the current language); no publish button when `publishHidden`; pictures
// only from https or `backendOrigin`.
[[nodiscard]] VirtualCard cardOf(const YevoV2Post& post, bool publishing, bool publishHidden, const QUrl& backendOrigin);
}  // namespace yevo_v2_queue

class YevoV2QueuePage final : public QWidget {
    Q_OBJECT
public:
    explicit YevoV2QueuePage(QStringList connected, QWidget* parent = nullptr,
                             std::optional<YevoV2PostSources> sources = std::nullopt);

    [[nodiscard]] YevoV2QueueState& state() { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();

    YevoV2QueueState* m_state;
    QWidget* m_chips;
    QWidget* m_status;
    QVBoxLayout* m_statusColumn;
    VirtualList* m_list;
};
