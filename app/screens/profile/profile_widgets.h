// The profile page's own pieces: its tile (a square holding the icon, a bold title over a muted
// subtitle, then a trailing element or a chevron to the end), its titled section panel, the round
// avatar in its ring, and the stat pill of the desktop header.
#pragma once

#include "screens/profile/profile_state.h"
#include "ui/controls/kivo_controls.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QNetworkReply;
class QVBoxLayout;

namespace profile_look {
// The brand orange of the page's own icons (team, support, assistant, managed access).
inline constexpr quint32 kAccent = 0xFFFF5A1F;
// The red of the destructive tiles and the Danger Zone's title.
inline constexpr quint32 kDanger = 0xFFFF0000;
// The tint as drawn now: the tile's own colour where it reaches the contrast icons need (3:1) on the
// page's surfaces, else nudged towards it by the least step.
[[nodiscard]] QColor iconColor(ProfileIconTint tint);
// The red as a text colour (4.5:1 on the surfaces).
[[nodiscard]] QColor dangerText();
}  // namespace profile_look

class ProfileTileRow final : public KivoListRow {
    Q_OBJECT
public:
    enum class Trailing { chevron, text, toggle };
    struct Look {
        double scale = 1.0;
        QString icon;
        ProfileIconTint tint = ProfileIconTint::muted;
        bool destructive = false;
        // Smaller icon inside the square (the Logout icon is 18 × scale).
        double iconSize = 22;
        // The switch of a toggle tile at this share of its size.
        double toggleScale = 0.85;
    };

    ProfileTileRow(const QString& title, const QString& subtitle, Look look, QWidget* parent = nullptr);

    void setTitleText(const QString& title);
    void setSubtitleText(const QString& subtitle);
    // A text at the end (bold, 14 × scale) in the success colour.
    void setTrailingText(const QString& text);
    // A switch at the end, drawn at the look's toggle scale (85 % unless set); a tap asks for the opposite value.
    void setToggle(bool value);
    [[nodiscard]] Trailing trailing() const { return m_trailing; }
    [[nodiscard]] QString trailingText() const { return m_trailingText; }
    [[nodiscard]] bool toggleValue() const { return m_toggle; }
    [[nodiscard]] const Look& look() const { return m_look; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

Q_SIGNALS:
    void toggled(bool requested);

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] double trailingSpace() const;
    [[nodiscard]] QFont titleFont() const;
    [[nodiscard]] QFont subtitleFont() const;
    QString m_titleText;
    QString m_subtitleText;
    Look m_look;
    Trailing m_trailing = Trailing::chevron;
    QString m_trailingText;
    bool m_toggle = false;
};

// A titled glass panel of tiles separated by hairlines (1 px, inset 14 × scale): the title in bold, a
// gap of 6 × scale opening the list and a closing gap after it.
class ProfileSection final : public QWidget {
    Q_OBJECT
public:
    ProfileSection(const QString& title, double scale, double closingGap, QWidget* parent = nullptr);
    // Red and in capitals (the Danger Zone).
    void setDanger(bool danger);
    void addTile(QWidget* tile);
    [[nodiscard]] int tileCount() const { return m_tiles; }
    [[nodiscard]] QString title() const { return m_titleText; }

private:
    QString m_titleText;
    double m_scale;
    QWidget* m_title = nullptr;
    QVBoxLayout* m_rows = nullptr;
    int m_tiles = 0;
};

// The tile's leading square on its own: a soft tint of the icon's colour with the icon centred (the
// managed-access card's business icon).
class ProfileIconSquare final : public QWidget {
    Q_OBJECT
public:
    ProfileIconSquare(const QString& icon, ProfileIconTint tint, double side, double iconSize, QWidget* parent = nullptr);
    // Paints the square and its icon in `box` (the tiles draw theirs with it).
    static void paint(QPainter& painter, const QRectF& box, const QString& icon, ProfileIconTint tint, double iconSize,
                      bool enabled = true, bool mirrored = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    ProfileIconTint m_tint;
    double m_iconSize;
};

// A round avatar: the image at the address cropped to cover, else a person icon, inside a ring with a
// soft shadow.
class ProfileAvatar final : public QWidget {
    Q_OBJECT
public:
    ProfileAvatar(const QString& address, double diameter, double iconSize, QWidget* parent = nullptr);
    ~ProfileAvatar() override;
    [[nodiscard]] bool showsImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_diameter;
    double m_iconSize;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};

// A rounded box at most 300 wide: an icon (15, muted), the label (11, muted) and the value (12, weight
// 800, up to two lines with "…") in the value colour.
class ProfileStatPill final : public QWidget {
    Q_OBJECT
public:
    ProfileStatPill(const QString& icon, const QString& label, const QString& value, QWidget* parent = nullptr);
    [[nodiscard]] QString value() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    QString m_value;
};
