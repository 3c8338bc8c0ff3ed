// The section card: a rounded panel of the page with an optional heading and caption over its body.
#pragma once

#include "ui/glass/liquid_surface.h"

#include <QMargins>
#include <QString>

class QLabel;
class QVBoxLayout;

// An overview-role surface (radius 24, padding 16 unless set); the heading (heading role) and the
// caption (caption role) when given, then the body's children `spacing` apart.
class SectionCard : public ZeltoSurface {
    Q_OBJECT
public:
    explicit SectionCard(const QString& heading = {}, const QString& caption = {}, QWidget* parent = nullptr);
    // A plain panel without heading: radius `radius`, padding 16 × 14, its children `spacing` apart.
    [[nodiscard]] static SectionCard* panel(QWidget* parent, int spacing = 8, double radius = 20);
    void setPadding(const QMargins& padding);
    void setSpacing(int spacing);
    // Adds one child to the body.
    void addWidget(QWidget* child, int stretch = 0);
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    [[nodiscard]] QLabel* headingLabel() const { return m_heading; }
    [[nodiscard]] QLabel* captionLabel() const { return m_caption; }

private:
    QVBoxLayout* m_layout;
    QVBoxLayout* m_body;
    QLabel* m_heading = nullptr;
    QLabel* m_caption = nullptr;
};

// A figure on an inset tile: its caption (caption role) over its value (heading role, in `colour` when
// valid). The value label is named by its text.
class FigureTile final : public ZeltoSurface {
    Q_OBJECT
public:
    FigureTile(const QString& caption, const QString& value = {}, const QColor& colour = {}, QWidget* parent = nullptr);
    void setValue(const QString& value);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_value;
};
