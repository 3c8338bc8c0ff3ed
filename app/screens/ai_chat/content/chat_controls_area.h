// The controls area above the composer's end of the chat (the voice notice, the image bars, the mode
// suggestion and the composer): as tall as what it holds, but at most 80 % of the chat content's height,
// the rest scrolling. It is anchored at its bottom: it opens at its end, and when what it holds grows or
// shrinks the part shown keeps its distance from the end, so the composer stays in view.
#pragma once

#include <QScrollArea>

#include <functional>

class ChatControlsArea final : public QScrollArea {
    Q_OBJECT

public:
    static constexpr double kContentShare = 0.8;

    // A child of the chat content (`parent`), whose height sets the cap; `onContentHeight` hears that
    // height whenever it changes (the voice notice takes a share of it).
    explicit ChatControlsArea(QWidget* parent, std::function<void(int contentHeight)> onContentHeight = {});
    // `controls` becomes the area's column.
    void setControls(QWidget* controls);
    [[nodiscard]] int cap() const { return m_cap; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int controlsHeight() const;
    void setCap(int cap);

    std::function<void(int)> m_onContentHeight;
    int m_cap = QWIDGETSIZE_MAX;
    int m_fromEnd = 0;
    bool m_anchoring = false;
};
