// The quick-action button at the end of the tab bar, the assistant and support menu panels, and the
// environment through which the dashboard's entries reach the rest of the application.
#pragma once

#include "kivo/foundation/motion_effect.h"
#include "screens/workspace/quick_actions/quick_actions.h"
#include "ui/controls/tap_control.h"

#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

#include <functional>

class FrameAnimation;

// How a menu panel appears and leaves: drawn at `opacity` and scaled by `scale` about its centre.
class QuickActionMenuEffect final : public KivoMotionEffect {
    Q_OBJECT
public:
    explicit QuickActionMenuEffect(QObject* parent = nullptr);
    void setLook(double opacity, double scale);
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    // Room for the slight overshoot past full size while the panel grows in.
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    double m_opacity = 1.0;
    double m_scale = 1.0;
};

// The square button (side = the bar height): a pill-shaped chrome glass with the cycling assistant
// icon, or the close icon while a menu is open. Named "Open quick actions" / "Close quick actions"
// through the copy table (tooltip and accessible name). Connect tapped() to the menu toggle.
class ProviderNavigationQuickAction final : public TapControl {
    Q_OBJECT
public:
    explicit ProviderNavigationQuickAction(double size, QWidget* parent = nullptr);
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_cycle.active(); }
    [[nodiscard]] const QuickActionIconCycle& cycle() const { return m_cycle; }
    [[nodiscard]] QSize sizeHint() const override;
    // The icon the button shows now, and whether a change of icon is playing.
    [[nodiscard]] const QString& shownIcon() const { return m_shownIcon; }
    [[nodiscard]] bool isChangingIcon() const;

protected:
    void paintContent(QPainter& painter) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    // A new icon cross-fades and scales in over 180 ms (at once while animations are off).
    void followIcon();
    double m_size;
    QuickActionIconCycle m_cycle;
    QString m_shownIcon;
    QColor m_shownColour;
    QString m_leavingIcon;
    QColor m_leavingColour;
    FrameAnimation* m_iconChange = nullptr;
};

// One tile of a menu: the accent circle with the icon, the label below it; a tap runs its action.
// Its accessible name is the label.
class QuickActionTile final : public TapControl {
    Q_OBJECT
public:
    QuickActionTile(const QuickActionEntrySpec& spec, double uiScale, QWidget* parent = nullptr);
    [[nodiscard]] QuickActionEntry entry() const { return m_spec.entry; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] QColor accent() const;
    QuickActionEntrySpec m_spec;
    double m_scale;
};

// A menu panel: surface colour, 1-pixel on-surface border at 12 %, radius 22 × scale, two rows of
// tiles. `onEntry` runs with the tapped entry. Named "Quick actions" (assistant) or "Support".
class QuickActionPanel final : public QWidget {
    Q_OBJECT
public:
    QuickActionPanel(QuickActionMenu menu, double uiScale, std::function<void(QuickActionEntry)> onEntry,
                     QWidget* parent = nullptr);
    [[nodiscard]] QuickActionMenu menu() const { return m_menu; }
    [[nodiscard]] QList<QuickActionTile*> tiles() const { return m_tiles; }
    // Taps reach the tiles only while the menu is open (not while it is closing).
    void setAcceptsTaps(bool accepts);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuickActionMenu m_menu;
    double m_scale;
    QList<QuickActionTile*> m_tiles;
};

// The entries' environment in the running application: the session's team permissions and user, the
// configuration's helpline, plain toasts, the launchers and pages of workspace_openers (a toast that
// the screen is not available in this version yet while none is installed), pages pushed on the
// navigator above `context`, support addresses through the URL launcher (https or mailto only).
class AppQuickActionEnvironment final : public QuickActionEnvironment {
public:
    explicit AppQuickActionEnvironment(QWidget* context);
    [[nodiscard]] bool canAccessTeamFeature(const QString& key) const override;
    void showToast(const QString& text) override;
    QCoro::Task<void> openAgent() override;
    QCoro::Task<void> openAi() override;
    void openAddDeal() override;
    void openTicket() override;
    void openExternal(const QUrl& url) override;
    [[nodiscard]] QString helplineNumber() const override;
    [[nodiscard]] QString userFirstName() const override;
    [[nodiscard]] qint64 userId() const override;

private:
    QPointer<QWidget> m_context;
};
