// The studio's own small controls: the publish-target chips, the photo area of a post of the agent's
// own photo, and the checks before a picture address is fetched.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "ui/controls/tap_control.h"

#include <QScrollArea>

#include <functional>

class QHBoxLayout;
class QLabel;
class SectionCard;
class ZeltoLiquidButton;
struct YevoPostSlide;
struct YevoV2Post;

namespace yevo_v2_widgets {
// A post's picture address when it may be fetched: https, or the back end's own origin; else empty.
[[nodiscard]] QString trustedPicture(const QString& url, const QUrl& backendOrigin);
[[nodiscard]] QString trustedPicture(const QString& url);
// A row with the page's main action (the kit's filled button with `icon`, its indicator while `busy`)
// and, while busy, an outlined "Cancel" beside it; `below`, when given, stands under the action alone.
[[nodiscard]] QWidget* actionWithCancel(const QString& label, const QString& icon, const QString& objectName,
                                        bool busy, std::function<void()> onTap,
                                        std::function<void()> onCancel, QWidget* parent,
                                        QWidget* below = nullptr);
// One line per publish result, in order: a green tick and "Facebook — published", or a red error icon,
// the target, " — " and its error. " — published" is shown as written; the target's name through the UI
// copy when `copyNames` (the post studio), else as written too (the carousel builder).
void addPublishResults(SectionCard* panel, const YevoV2Post& post, bool copyNames = true);
}  // namespace yevo_v2_widgets

// One of a few choices side by side: the title in bold over its line (small, dimmed), tinted and edged
// in the accent while chosen, else neutral; with `radio`, a radio mark before the texts. Texts as given.
class YevoV2ChoiceTile final : public TapControl {
    Q_OBJECT
public:
    YevoV2ChoiceTile(const QString& title, const QString& line, bool selected, bool radio, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool hasRadio() const { return m_radio; }

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_selected;
    bool m_radio;
};

// A post's picture, 260 high across its card with the card's top corners: the picture cropped to fill
// (a broken-image icon when it cannot be had); for a failed image an error icon and its error ("Image
// failed" when none); else a spinner and "Rendering your image…". Its texts as written.
class YevoV2PostPicture final : public QWidget {
    Q_OBJECT
public:
    enum class Shows { picture, broken, failed, rendering };
    YevoV2PostPicture(const YevoV2Post& post, double radius, QWidget* parent = nullptr);
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    static constexpr int kHeight = 260;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shows m_shows;
    double m_radius;
    QImage m_image;
    QLabel* m_message = nullptr;
};

// One publish target's chip: the platform's glyph and label and, when it is not connected, a broken
// link after the label. Chosen: tinted and edged in the accent; else neutral. The glyph is in the accent
// when chosen and connected, dimmed when connected only, faint (with the label) when not connected.
class YevoV2TargetChip final : public TapControl {
    Q_OBJECT
public:
    YevoV2TargetChip(const QString& key, bool selected, bool connected, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QString glyph() const { return m_glyph; }
    // The colours the glyph and the label are drawn in now.
    [[nodiscard]] QColor glyphColor() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_glyph;
    bool m_selected;
    bool m_connected;
};

// Three chips, "Facebook", "Instagram", "LinkedIn", in this order, wrapping as the width asks. A tap
// hands its key to `onTap` (the page's state decides; the picker keeps no choice of its own).
class YevoV2TargetPicker final : public QWidget {
    Q_OBJECT
public:
    YevoV2TargetPicker(const QStringList& selected, const QStringList& connected, std::function<void(const QString&)> onTap,
                       QWidget* parent = nullptr);
    [[nodiscard]] YevoV2TargetChip* chip(const QString& key) const;
};

// The photo area, 180 high across the width: an add-photo icon and "Tap to add your photo" without a
// photo, else the photo cropped to fill with a "Change" badge at its top right; a tap picks a photo. Its
// texts as written.
class YevoV2PhotoArea final : public TapControl {
    Q_OBJECT
public:
    YevoV2PhotoArea(const QByteArray& photo, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {320, 180}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QImage m_photo;
};

// A slide of a carousel on a rounded card: the finished slide's picture covering it (a broken-image icon
// when it cannot be had); for a failed one an error icon, its error ("Render failed" when none) and a
// small outlined "Retry" that runs `onRetry`; else a small progress indicator. Its position plus one on a
// badge at the top left, its text on a dark strip along the bottom on two lines at most. Texts as written.
class YevoV2SlideTile final : public QWidget {
    Q_OBJECT
public:
    enum class Shows { picture, broken, failed, working };
    YevoV2SlideTile(const YevoPostSlide& slide, std::function<void()> onRetry, QWidget* parent = nullptr);
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QString number() const { return m_number; }
    [[nodiscard]] QString slideText() const { return m_text; }
    [[nodiscard]] QString address() const { return m_address; }
    // Null unless the slide failed.
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    static constexpr double kRadius = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QRect stripBox() const;
    Shows m_shows;
    QString m_number;
    QString m_text;
    QString m_address;
    QImage m_image;
    QLabel* m_message = nullptr;
    ZeltoLiquidButton* m_retry = nullptr;
    QWidget* m_indicator = nullptr;
};

// The slides side by side in a row that scrolls across, 260 high, each 72 % of the row's width, the
// first at the start.
class YevoV2SlidePager final : public QScrollArea {
    Q_OBJECT
public:
    explicit YevoV2SlidePager(QWidget* parent = nullptr);
    // Replaces the tiles (the pager takes them) and shows the first.
    void setTiles(const QList<YevoV2SlideTile*>& tiles);
    [[nodiscard]] QList<YevoV2SlideTile*> tiles() const { return m_tiles; }
    static constexpr int kHeight = 260;
    static constexpr double kShare = 0.72;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeTiles();
    QWidget* m_row;
    QHBoxLayout* m_layout;
    QList<YevoV2SlideTile*> m_tiles;
};
