// The "Generate brochure (N/10)" shortcut over the brochure tray: hidden while the tray is empty; a round
// 48-pixel button with the count as its badge when compact, else a filled pill with the words and the
// count. A tap opens the brochure page with the tray as it is at that moment.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TapControl;

class MapsV3BrochureShortcut final : public QWidget {
    Q_OBJECT
public:
    static constexpr char kObjectName[] = "maps-v3-floating-generate-brochure";

    // `catalogue` gives the catalogue's projects at the tap; the shortcut hides when the store goes.
    MapsV3BrochureShortcut(MapsV3SelectionStore& store, std::function<MapsV3ProjectList()> catalogue,
                           bool compact, QWidget* parent = nullptr);

    // "Generate brochure (N/10)" in the current language.
    [[nodiscard]] static QString label(int count);
    [[nodiscard]] TapControl* control() const { return m_control; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    // Switches between the round button and the pill (the control is made again when it changes).
    void setCompact(bool compact);

Q_SIGNALS:
    // The page is opening (tests and hosts that need to know).
    void opened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    // The pill's count sits on the corner of its PDF icon, at the end side.
    void placeBadge();
    void open();

    QPointer<MapsV3SelectionStore> m_store;
    std::function<MapsV3ProjectList()> m_catalogue;
    bool m_compact;
    TapControl* m_control = nullptr;
    QWidget* m_badge = nullptr;
};
