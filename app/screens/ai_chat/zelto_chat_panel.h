// A chat page in a panel over the current screen: it rises from the bottom, compact (480 wide at the
// bottom trailing corner from 900 wide, 72 % of the height, resizable by dragging its header) or
// expanded to the whole window. It cannot be closed while the chat finishes a request, and closes itself
// when the user may no longer use the chat or the signed-in account changes.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class FrameAnimation;
class QVariantAnimation;
class KivoIconButton;
class QVBoxLayout;

class ZeltoChatPanel final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString icon;
        QString idPrefix;  // "ai" or "agent"
        // Builds the hosted chat, given the busy callback it reports to.
        std::function<QWidget*(std::function<void(bool)> onBusyChanged, QWidget* parent)> builder;
        std::function<bool()> isAllowed;
        // The account the panel belongs to; it closes when the session's changes.
        std::function<qint64()> account;
    };
    // A child of `window`, covering it.
    ZeltoChatPanel(Options options, QWidget* window);

    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] double heightFactor() const { return m_heightFactor; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    // The panel is moving to its new size (220 ms, ease-out).
    [[nodiscard]] bool resizing() const { return m_sizeAnimation != nullptr; }
    // The panel is coming in from below (240 ms, ease-out cubic; none while motion is reduced).
    [[nodiscard]] bool entering() const { return m_entrance != nullptr; }
    void setExpanded(bool expanded);
    // Closes unless the chat is busy; true when it closed.
    bool requestClose();
    // Looks at the permission and the account again; closes when either changed.
    void recheckAccess();

    // Whether `widget` lies inside a chat panel.
    [[nodiscard]] static bool contains(const QWidget* widget);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the panel to where it belongs: over 220 ms with an ease-out curve, at once while dragging,
    // while motion is reduced or when `animate` is off.
    void place(bool animate = true);
    void setBusy(bool busy);
    void finish();

    Options m_options;
    qint64 m_account = 0;
    bool m_expanded = false;
    bool m_busy = false;
    bool m_dragging = false;
    bool m_finished = false;
    double m_heightFactor;
    int m_dragStartY = 0;
    QWidget* m_panel;
    QWidget* m_header;
    KivoIconButton* m_expand;
    KivoIconButton* m_close;
    FrameAnimation* m_sizeAnimation = nullptr;
    // The entrance: how far the panel has come in (1: in its place).
    QVariantAnimation* m_entrance = nullptr;
    double m_rise = 1.0;
};
