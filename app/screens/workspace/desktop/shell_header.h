// The header above a section's root page: the section's title and subtitle, its utility actions, the
// deals filter on the deals section, and the notifications, appearance and profile commands, laid out
// by the width it gets.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"
#include "screens/workspace/desktop/shell_state.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"

#include <QPointer>

#include <functional>
#include <optional>

class QBoxLayout;
class ShellHeaderCommands;
class ZeltoOverlayCircleButton;
class ZeltoPageIdentity;
class QLabel;

// A labelled utility action of the header: its icon (20) and label side by side, 16 from each end,
// at least 48 × 44; filled with the primary colour when primary, outlined otherwise.
class ProviderHeaderActionButton final : public TapControl {
    Q_OBJECT
public:
    ProviderHeaderActionButton(QString label, QString icon, bool primary, QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] bool isPrimary() const { return m_primary; }
    // The label measured in the header's label style, rounded up, plus 60 (icon, gap and padding).
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_primary;
};

class ProviderShellHeader final : public ZeltoSurface {
    Q_OBJECT
public:
    explicit ProviderShellHeader(QWidget* parent = nullptr);

    // `config`: the resolved configuration when the section shows the utility bar, else none (the
    // item's title and description with the three fixed commands).
    void setContent(const ProviderNavItem& item, std::optional<ProviderDesktopUtilityConfig> config,
                    std::function<void()> onProfile);
    [[nodiscard]] const ShellHeaderLayout& currentLayout() const { return m_layout; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    // The commands group ("provider-header-commands").
    [[nodiscard]] QWidget* commands() const;

    // Opens the notification list (the notifications feature installs it); without one a toast says
    // it is not available in this version yet.
    static void setNotificationsOpener(std::function<void(QWidget* context)> opener);
    // Opens the deals list's filter (the deals list installs it through the wiring); without one a toast
    // says it is not available in this version yet.
    static void setDealsFilterOpener(std::function<void(QWidget* context)> opener);
    // The deals section's filter button ("provider_header_deals_filter"), null on every other section.
    [[nodiscard]] ZeltoOverlayCircleButton* dealsFilter() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout(bool force);
    void rebuildCommands();
    // The title and the subtitle cut to two lines at the title block's width, with an ellipsis.
    void cutTexts();
    QBoxLayout* m_main;
    QWidget* m_titleBlock;
    QLabel* m_title;
    QLabel* m_subtitle;
    ZeltoPageIdentity* m_identity;
    QString m_titleFull;
    QString m_subtitleFull;
    ShellHeaderCommands* m_commands;
    std::optional<ProviderDesktopUtilityConfig> m_config;
    ProviderSectionId m_section{};
    QPointer<ZeltoOverlayCircleButton> m_dealsFilter;
    std::function<void()> m_onProfile;
    ShellHeaderLayout m_layout;
    bool m_built = false;
};
