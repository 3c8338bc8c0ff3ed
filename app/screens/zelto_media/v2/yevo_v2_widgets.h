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

#include <functional>

class SectionCard;
struct YevoV2Post;

namespace yevo_v2_widgets {
// A post's picture address when it may be fetched: https, or the back end's own origin; else empty.
[[nodiscard]] QString trustedPicture(const QString& url, const QUrl& backendOrigin);
[[nodiscard]] QString trustedPicture(const QString& url);
// A row with the page's main action (the kit's filled button with `icon`, its indicator while `busy`)
// and, while busy, an outlined "Cancel" beside it.
[[nodiscard]] QWidget* actionWithCancel(const QString& label, const QString& icon, const QString& objectName, bool busy,
                                        std::function<void()> onTap, std::function<void()> onCancel, QWidget* parent);
// One pill per publish result, in order: "Facebook — published", or the target, " — " and its error.
void addPublishResults(SectionCard* panel, const YevoV2Post& post);
}  // namespace yevo_v2_widgets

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

// The photo area, 180 high across the width: "Tap to add your photo" without a photo, else the photo
// cropped to fill with a "Change" badge; a tap picks a photo.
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
