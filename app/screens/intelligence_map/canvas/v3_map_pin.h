// The one marker face of the intelligence map (V3MapPin): a single record as a dark disc with its icon
// or project logo and its saved and compared badges, or a group as a near-white rounded square with the
// count and a kind word. The faces are painted by `v3_map_pin::paint` (the map's marker look and the
// map key's sample pins share it); V3MapPin is the face as a widget, a button only when it has a tap.
#pragma once

#include "ui/controls/tap_control.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

struct V3MapPinFace {
    // 1 or less: a single pin; 2 or more: a group face.
    int count = 1;
    // Tooltip and accessibility label.
    QString label;
    bool selected = false;
    // Single pins only: a group never shows these badges.
    bool saved = false;
    bool compared = false;
    // A project's glyph in place of the apartment icon: its logo when loaded, else the building icon.
    bool projectGlyph = false;
    QImage logo;
    // The word under a group's count; none: "BUILDINGS" / "مبانٍ".
    std::optional<QString> kindBadge;

    [[nodiscard]] bool single() const { return count <= 1; }
    friend bool operator==(const V3MapPinFace&, const V3MapPinFace&) = default;
};

namespace v3_map_pin {

inline constexpr double kSide = 48.0;
inline constexpr double kGroupSide = 42.0;
// A group face's kind word is written no smaller than this (smaller letters are all antialiased edge and
// are seen far paler than their ink); the face widens past kGroupSide to hold it, up to kGroupBox.
inline constexpr double kKindWordSize = 9.0;
inline constexpr double kGroupBox = 60.0;
inline constexpr double kGroupRadius = 13.0;
inline constexpr double kBadge = 15.0;  // an 11 px icon with 2 px around it
// Near-white of the group face, dark slate of its texts and of the badges' borders and icons.
inline constexpr unsigned kGroupFill = 0xFFF8FAFB;
inline constexpr unsigned kSlate = 0xFF16232E;

[[nodiscard]] QString defaultKindBadge(bool arabic);
// Where the saved and compared badges sit in the 48 × 48 box: the top end corner, and the end side 7 px
// above the bottom (the end is the left in right-to-left text).
[[nodiscard]] QRectF savedBadgeRect(const QRectF& box, bool rightToLeft);
[[nodiscard]] QRectF comparedBadgeRect(const QRectF& box, bool rightToLeft);
// The group face's border: primary and 2.5 px when selected, else white and 1.5 px.
[[nodiscard]] QColor groupBorder(bool selected, const QColor& primary);
[[nodiscard]] double groupBorderWidth(bool selected);
// The width of a group face: kGroupSide, or its kind word's with the padding when that is wider.
[[nodiscard]] double groupWidth(const V3MapPinFace& face, bool arabic);
// Paints `face` into the 48 × 48 `box`, a group's face as wide as its word needs (a larger box keeps the
// face at its centre).
void paint(QPainter& painter, const QRectF& box, const V3MapPinFace& face, const QColor& primary, bool rightToLeft,
           bool arabic);

}  // namespace v3_map_pin

class V3MapPin final : public TapControl {
    Q_OBJECT
public:
    // Without `onTap` the pin shows its tooltip but is no button.
    explicit V3MapPin(V3MapPinFace face, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    [[nodiscard]] const V3MapPinFace& face() const { return m_face; }
    void setFace(V3MapPinFace face);
    [[nodiscard]] QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    void applyAccessibility();
    V3MapPinFace m_face;
    bool m_tappable;
};
