// The controls of answer blocks that draw themselves: a chip, a project card, a tinted box, the
// analytics block, the image block with its viewer, and the map block on the shared map view.
#pragma once

#include "models/ai_chat/chat_blocks.h"
#include "screens/ai_chat/content/assistant_content_view.h"
#include "ui/controls/tap_control.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class MapTileProvider;
class MapView;
class QLabel;
class QNetworkReply;
class QVBoxLayout;

// The lines of a painted text at a width, laid out again only when the text, the font, the width or
// the direction changes (never at each paint), and its natural one-line width.
class ChatPaintedLines {
public:
    [[nodiscard]] const QStringList& at(const QString& text, const QFont& font, int width, int maxLines,
                                        Qt::LayoutDirection direction);
    [[nodiscard]] int naturalWidth(const QString& text, const QFont& font);

private:
    QString m_text;
    QString m_fontKey;
    int m_width = -1;
    int m_maxLines = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QStringList m_lines;
    QString m_naturalKey;
    int m_natural = 0;
};

// A rounded pill tinted with the accent colour, its label on one line.
class ChatChipPill final : public TapControl {
    Q_OBJECT
public:
    ChatChipPill(const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const QString& label() const { return m_label; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    mutable ChatPaintedLines m_lines;
};

// A box drawn in `colour` at `fill` and `border` opacity (rounded `radius`), its children laid out on it.
class ChatTintBox final : public QWidget {
    Q_OBJECT
public:
    ChatTintBox(QColor colour, double fill, double border, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    double m_fill;
    double m_border;
    double m_radius;
};

// A project of a project list: name, subtitle and price on one tap target 250 × 160.
class ChatProjectCard final : public TapControl {
    Q_OBJECT
public:
    ChatProjectCard(const ProjectCardData& card, bool arabic, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_name;
    QString m_subtitle;
    QString m_price;
    ChatPaintedLines m_nameLines;
    ChatPaintedLines m_subtitleLines;
    ChatPaintedLines m_priceLine;
};

// An analytics block: a header that folds the block's text (`text`, parsed and cut as shown) and items
// open and shut.
class ChatAnalyticsBlock final : public QWidget {
    Q_OBJECT
public:
    ChatAnalyticsBlock(const ChatBlock& block, const QString& title, AssistantPartsPtr text,
                       const AssistantViewContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] bool isExpandable() const { return m_expandable; }
    void toggle();
    // The chevron's turn, 0 collapsed to 0.5 expanded: it turns half a turn over 180 ms.
    [[nodiscard]] double chevronTurn() const { return m_turn; }

private:
    ChatBlock m_block;
    double m_turn = 0.0;
    class FrameAnimation* m_turnAnimation = nullptr;
    AssistantPartsPtr m_text;
    AssistantViewContext m_context;
    QList<ChatChip> m_items;
    bool m_expandable = false;
    bool m_expanded = false;
    TapControl* m_header = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout;
};

// An image block: loads from an allowed address; a box with a spinner while it loads, "Image
// unavailable" when it cannot; a tap opens the image whole in a viewer that pans and zooms. Its caption
// (`captionParts` as shown; null for none) stands below.
class ChatImageBlock final : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };
    ChatImageBlock(const QString& address, const QString& caption, AssistantPartsPtr captionParts,
                   const AssistantViewContext& context, QWidget* parent = nullptr);
    ~ChatImageBlock() override;
    [[nodiscard]] State state() const { return m_state; }
    // The back end's origin images may also come from (besides https); unset, the routing service's
    // current target.
    static void setBackendOrigin(std::function<QString()> origin);

private:
    void finish(const QImage& image);
    void openViewer();

    State m_state = State::loading;
    QImage m_image;
    QWidget* m_box = nullptr;
    QVBoxLayout* m_layout;
    QPointer<QNetworkReply> m_reply;
    AssistantViewContext m_context;
};

namespace chat_map_block {
// The tiles of chat maps: one provider for every map block, street tiles by `urlTemplate`
// (…/{z}/{x}/{y}.png). Unset: the network provider and the street-map template.
void setTiles(std::shared_ptr<MapTileProvider> provider, QString urlTemplate);
// A map 220 high centred on the block's position, with a pin marker per pin; pins with a project
// call `onOpenProject` when pressed, the others take no taps.
[[nodiscard]] MapView* create(const MapBlockData& map, std::function<void(const QString& projectKey)> onOpenProject,
                              QWidget* parent);
}  // namespace chat_map_block
