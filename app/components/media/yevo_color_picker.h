// The brand colour picker: a chip per held colour (a tap removes it), "Tap a swatch to add" over the
// sixteen preset swatches, and a custom colour from the kit's hue slider with "Add". It never changes its list:
// each change goes to `onChanged` and the owner calls setColors with the new list. Texts as written.
#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QHBoxLayout;
class KivoSliderRow;
class QWidget;

class YevoColorPicker final : public QWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(const QStringList& colors)>;

    YevoColorPicker(QStringList colors, ChangeHandler onChanged, int maximum, QWidget* parent = nullptr);

    // The owner's new list: the chips are drawn again.
    void setColors(QStringList colors);
    [[nodiscard]] const QStringList& colors() const { return m_colors; }
    [[nodiscard]] int maximum() const { return m_maximum; }
    // The custom colour's hue in degrees (24 at the start).
    [[nodiscard]] double hue() const { return m_hue; }
    void setHue(double degrees);

    // What a tap on a swatch or "Add" does: the rule's new list to the owner, or its toast.
    void addColor(std::uint32_t argb);
    void removeColor(const QString& text);

private:
    void rebuildChips();
    void updateCustomPreview();

    QStringList m_colors;
    ChangeHandler m_onChanged;
    int m_maximum;
    double m_hue = 24.0;
    QWidget* m_chips = nullptr;
    QWidget* m_customDot = nullptr;
    KivoSliderRow* m_slider = nullptr;
};
