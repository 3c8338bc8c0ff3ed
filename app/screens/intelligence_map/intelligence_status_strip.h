// The loading status strip of the intelligence workspace: under the header on the map and at the top of
// the catalogue. It tells how far the current layer's records loaded, whether something failed (with
// "Retry"), and carries the insight summary of the map. It draws the strip rule's answer (v3StatusStrip)
// for the controller as it stands; the insight summary is given by the map canvas.
#pragma once

#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include <QWidget>

#include <functional>

class IntelligenceV3Controller;
class KivoIconButton;
class QLabel;
class V3ContentSurface;
class V3Glyph;
class V3ProgressBar;

class IntelligenceV3StatusStrip final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV3StatusStrip(IntelligenceV3Controller* controller, std::function<void()> retry, QWidget* parent = nullptr);
    // Draws the controller; `insightOn` tells whether the map's insight mode is not off.
    void refresh(bool insightOn);
    // The insight summary (shown under the strip, or alone, while the rule asks for it).
    void setSummary(QWidget* summary);

    [[nodiscard]] const V3Strip& strip() const { return m_strip; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] KivoIconButton* retryButton() const { return m_retry; }
    [[nodiscard]] V3ProgressBar* progressBar() const { return m_bar; }
    // The full strip (keyed "v3-loading-status") is on screen.
    [[nodiscard]] bool showsFull() const;

    // The strip's rule input for the controller as it stands.
    [[nodiscard]] static V3StripInput inputOf(const IntelligenceV3Controller& controller, bool insightOn);

private:
    IntelligenceV3Controller* m_controller;
    std::function<void()> m_retryAction;
    V3Strip m_strip;
    V3ContentSurface* m_surface = nullptr;
    V3Glyph* m_icon = nullptr;
    QLabel* m_message = nullptr;
    KivoIconButton* m_retry = nullptr;
    V3ProgressBar* m_bar = nullptr;
    QWidget* m_summary = nullptr;
};
