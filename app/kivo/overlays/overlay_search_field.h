// The glass search field over maps and lists: search icon, one-line field, clear button or a suffix.
#pragma once

#include "ui/glass/liquid_surface.h"

#include <functional>

class KivoIconButton;
class QHBoxLayout;
class QLineEdit;
class QVariantAnimation;

class ZeltoOverlaySearchField final : public ZeltoSurface {
    Q_OBJECT
public:
    // `onClear` runs from the clear button (the page empties its text there); focus then returns to the
    // field.
    ZeltoOverlaySearchField(const QString& hint, const QString& clearTooltip, std::function<void()> onClear,
                            QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    // Runs on every edit with the new text.
    void setOnChanged(std::function<void(const QString&)> onChanged) { m_onChanged = std::move(onChanged); }
    // Shown at the end while the field is empty (the clear button takes its place otherwise).
    void setSuffix(QWidget* suffix);
    // Less vertical padding (9 instead of 15).
    void setDense(bool dense);
    // No panel of its own and no border: the icon, text and buttons stand on the panel it is placed in.
    void setBare(bool bare);
    [[nodiscard]] KivoIconButton* clearButton() const { return m_clear; }
    // The clear button fades in and out over `ms` as the text turns non-empty or empty (0, the default:
    // it shows and hides at once).
    void setClearFade(int ms) { m_clearFadeMs = ms; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshEnd();
    void restyle();
    std::function<void()> m_onClear;
    std::function<void(const QString&)> m_onChanged;
    QHBoxLayout* m_row;
    QLineEdit* m_edit;
    KivoIconButton* m_searchIcon;
    KivoIconButton* m_clear;
    QWidget* m_suffix = nullptr;
    bool m_dense = false;
    bool m_bare = false;
    int m_clearFadeMs = 0;
    QVariantAnimation* m_clearFade = nullptr;
};
