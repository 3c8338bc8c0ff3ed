// The loading status strip of the second-generation workspace (key "v2-loading-status"): under the
// header on the map and at the top of the full-page catalogue. An activity indicator while loading, the
// text of the strip rule (a live region) and a refresh button ("v2-check-updates") that retries after a
// problem and checks for updates otherwise. Absent when nothing is loading, nothing failed and no
// record is loaded.
#pragma once

#include "services/intelligence/intelligence_v2_workspace_rules.h"

#include <QWidget>

#include <functional>

class IntelligenceV2Controller;
class KivoIconButton;
class QLabel;
class V3ContentSurface;
class ZeltoActivityIndicator;

class IntelligenceV2StatusStrip final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV2StatusStrip(IntelligenceV2Controller& controller, std::function<void()> onRefresh,
                              QWidget* parent = nullptr);
    // Draws the controller as it stands.
    void refresh();

    [[nodiscard]] const V2Strip& strip() const { return m_strip; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] KivoIconButton* updateButton() const { return m_button; }
    [[nodiscard]] ZeltoActivityIndicator* activity() const { return m_activity; }

    // The strip rule's facts for the controller as it stands.
    [[nodiscard]] static V2StripFacts factsOf(const IntelligenceV2Controller& controller);

private:
    IntelligenceV2Controller& m_controller;
    std::function<void()> m_refresh;
    V2Strip m_strip;
    V3ContentSurface* m_surface = nullptr;
    ZeltoActivityIndicator* m_activity = nullptr;
    QLabel* m_message = nullptr;
    KivoIconButton* m_button = nullptr;
};
