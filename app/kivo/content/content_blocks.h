// Small content blocks: stars, dashed rule, selection mark, settings section, "View all", empty and error.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class KivoTextButton;

// The choice the image-source dialog closes with.
enum class GalleryFileTypes { CANCEL, CAMERA, GALLERY };
// "GalleryFileTypes.CANCEL" and so on.
[[nodiscard]] QString galleryFileTypeName(GalleryFileTypes type);

namespace rating_bar {
enum class Star { empty, half, full };
// Star `position` (0 … 4) for rating `x`: empty when x ≤ position, half when x − 1 < position < x,
// else full.
[[nodiscard]] Star star(int position, double rating);
// Full and half stars: 0xFFFF6200 for a whole part of 3, 0xFF73CB92 for 4 or 5, else 0xFFF5C609.
[[nodiscard]] QColor starColor(double rating);
}  // namespace rating_bar

// Five 18-point stars showing a rating; it ignores the pointer.
class DisabledRatingBarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit DisabledRatingBarWidget(double rating, QWidget* parent = nullptr);
    [[nodiscard]] double rating() const { return m_rating; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_rating;
};

namespace dotted_line {
struct Pattern {
    int dashes = 0;
    int gaps = 0;
    bool endsOnDash = false;
    friend bool operator==(const Pattern&, const Pattern&) = default;
};
// Dashes 8 and gaps 5 across `length`: n = ⌊length / 13⌋ gaps, and a last dash when the rest still holds one.
[[nodiscard]] Pattern pattern(double length);
}  // namespace dotted_line

// A horizontal rule of 8-long, 1-thick dashes with 5 gaps across the available width.
class DottedLine final : public QWidget {
    Q_OBJECT
public:
    explicit DottedLine(const QColor& dashColor, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// An 18-point round mark with an orange border: filled orange with a white check when selected.
class SelectedItemWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SelectedItemWidget(bool selected, QWidget* parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // The border and the selected fill (the check is white on it).
    [[nodiscard]] static QColor markerOrange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
};

// A glass panel with a heading in a padded full-width box and the rows stretched below it.
class SettingSectionCustom final : public QWidget {
    Q_OBJECT
public:
    SettingSectionCustom(QWidget* heading, const QList<QWidget*>& rows, QWidget* parent = nullptr);
};

// A bold heading and, for lists of 4 or more entries, a "View all" link at the end.
class ViewAllLabel final : public QWidget {
    Q_OBJECT
public:
    ViewAllLabel(const QString& label, int listLength, std::function<void()> onViewAll,
                 QWidget* parent = nullptr);
    [[nodiscard]] static bool showsLink(int listLength) { return listLength >= 4; }
    [[nodiscard]] KivoTextButton* link() const { return m_link; }

private:
    KivoTextButton* m_link;
};

// A 110-high block with the inbox badge, for lists without entries.
class EmptyStateWidget final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateWidget(QWidget* parent = nullptr);
};

// A 110-high block with the cloud-off badge, for content that could not be loaded.
class ErrorStateWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ErrorStateWidget(QWidget* parent = nullptr);
};
