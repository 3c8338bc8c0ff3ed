// The content queue page ("Generated Content"): the library panel with "Refresh", the strip of created
// images, and one card per post in the kit's VirtualList (pictures decoded at their shown size). The
// whole page stands behind the module control "zelto_media.yevo.queue".
#pragma once

#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/queue/yevo_queue_state.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

class KivoTextButton;
class QLabel;
class SectionCard;

namespace yevo_queue {
// The card of one post as the list draws it (texts in the current language); its picture only from https
// or `backendOrigin`.
[[nodiscard]] VirtualCard cardOf(const YevoContentPost& post, const YevoQueueState& state, const QDateTime& now,
                                 bool publishHidden, const QUrl& backendOrigin);
// The height of a post's picture across its card, and the width it is decoded at.
inline constexpr int kCardPicture = 168;
inline constexpr int kCardPictureWidth = 800;
inline constexpr int kStripTile = 112;
// The strip's tiles: one created image each (picture, content type, platform), its picture only from https or
// `backendOrigin`; a tile takes at least this width.
[[nodiscard]] std::vector<VirtualCard> stripCards(const QList<YevoContentPost>& images,
                                                  const QUrl& backendOrigin);
inline constexpr int kStripCardWidth = 280;
}  // namespace yevo_queue

class YevoContentQueuePage final : public QWidget {
    Q_OBJECT
public:
    YevoContentQueuePage(YevoOverviewData overview, QWidget* parent = nullptr,
                         std::optional<YevoSources> sources = std::nullopt);

    // The page inside its module gate ("Generated Content" is the blocked screen's title).
    [[nodiscard]] static QWidget* gated(const YevoOverviewData& overview, QWidget* parent);

    [[nodiscard]] YevoQueueState& state() { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();
    void rebuildStrip();
    void onAction(const QString& key, const QString& actionId);
    void openImage(const QString& url);
    [[nodiscard]] std::optional<YevoContentPost> postOf(const QString& key) const;

    YevoQueueState* m_state;
    KivoTextButton* m_refresh = nullptr;
    SectionCard* m_strip = nullptr;
    VirtualList* m_stripList = nullptr;
    QLabel* m_empty = nullptr;
    VirtualList* m_list = nullptr;
};
