// The shell header.
#include "screens/workspace/desktop/shell_header.h"

#include "components/appearance/appearance_dialog.h"
#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "store/app_stores.h"
#include "store/filter_store.h"
#include "store/reactive.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QResizeEvent>

namespace {

std::function<void(QWidget*)>& notificationsOpener() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

std::function<void(QWidget*)>& dealsFilterOpener() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

// The commands every header ends with (notifications, appearance, profile), and the deals filter before
// them on the deals section.
int fixedCommandsOf(ProviderSectionId section) {
    return section == ProviderSectionId::deals ? 4 : 3;
}

QString glyph(const QString& name, const char* fallback) {
    return app_icons::has(name) ? name : QString::fromLatin1(fallback);
}

QFont labelFont() {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setPixelSize(qRound(14 * design::context().textScale()));
    font.setWeight(QFont::DemiBold);
    return font;
}

}  // namespace

void ProviderShellHeader::setNotificationsOpener(std::function<void(QWidget* context)> opener) {
    notificationsOpener() = std::move(opener);
}

void ProviderShellHeader::setDealsFilterOpener(std::function<void(QWidget* context)> opener) {
    dealsFilterOpener() = std::move(opener);
}

ProviderShellHeader::ProviderShellHeader(QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, parent) {
    setObjectName(QStringLiteral("provider-shell-header"));
    toast_clearance::keepClearOf(this);
    setRadius(28);
    setContentsMargins(12, 12, 12, 12);
    m_main = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_main->setContentsMargins(12, 12, 12, 12);
    m_main->setSpacing(16);
    m_titleBlock = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(m_titleBlock);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(4);
    m_title = new QLabel(m_titleBlock);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("provider_shell_header_title"));
    m_title->setWordWrap(true);
    m_subtitle = new QLabel(m_titleBlock);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setObjectName(QStringLiteral("provider_shell_header_subtitle"));
    m_subtitle->setWordWrap(true);
    // Font and colour follow every theme change: the header outlives a live switch of the colour mode.
    kivo_style::bindLabel(
        m_title, [] { return design::theme().text.titleLarge; }, [] { return design::theme().scheme.onSurface; });
    kivo_style::bindLabel(
        m_subtitle, [] { return design::theme().text.bodySmall; },
        [] { return design::theme().scheme.onSurfaceVariant; });
    for (QLabel* label : {m_title, m_subtitle}) {
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    titleColumn->addWidget(m_title);
    titleColumn->addWidget(m_subtitle);
    m_commands = new QWidget(this);
    m_commands->setObjectName(QStringLiteral("provider-header-commands"));
    m_commandRow = new QHBoxLayout(m_commands);
    m_commandRow->setContentsMargins(0, 0, 0, 0);
    m_commandRow->setSpacing(8);
    m_main->addWidget(m_titleBlock, 1);
    m_main->addWidget(m_commands, 0);
}

QString ProviderShellHeader::titleText() const { return m_title->text(); }
ZeltoOverlayCircleButton* ProviderShellHeader::dealsFilter() const {
    return m_dealsFilter;
}
QString ProviderShellHeader::subtitleText() const { return m_subtitle->text(); }

void ProviderShellHeader::setContent(const ProviderNavItem& item, std::optional<ProviderDesktopUtilityConfig> config,
                                     std::function<void()> onProfile) {
    m_title->setText(item.title);
    m_title->setAccessibleName(item.title);
    // A configuration's subtitle is English copy; the item's description is in the current language already.
    const QString subtitle =
        config && config->subtitle ? design::context().copy(*config->subtitle) : item.description;
    m_subtitle->setText(subtitle);
    m_subtitle->setAccessibleName(subtitle);
    m_config = std::move(config);
    m_section = item.id;
    m_onProfile = std::move(onProfile);
    relayout(true);
}

void ProviderShellHeader::resizeEvent(QResizeEvent* event) {
    ZeltoSurface::resizeEvent(event);
    relayout(false);
}

void ProviderShellHeader::relayout(bool force) {
    QList<double> labels;
    if (m_config) {
        const QFontMetricsF metrics(labelFont());
        for (const ProviderDesktopUtilityAction& action : m_config->actions) {
            labels.append(metrics.horizontalAdvance(design::context().copy(action.label)));
        }
    }
    const double contentWidth = std::max(0, width() - 24);
    const ShellHeaderLayout next = shell_header_layout::compute(
        contentWidth, labels, design::context().textScale(), fixedCommandsOf(m_section));
    const bool changed = !(next == m_layout);
    m_layout = next;
    m_main->setDirection(next.row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_main->setSpacing(next.row ? 16 : 12);
    m_main->setAlignment(m_commands, next.row ? Qt::Alignment() : Qt::AlignHCenter);
    if (force || changed || !m_built) {
        rebuildCommands();
    }
}

void ProviderShellHeader::rebuildCommands() {
    m_built = true;
    while (QLayoutItem* item = m_commandRow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const DesignContext& context = design::context();
    if (m_config) {
        for (const ProviderDesktopUtilityAction& action : m_config->actions) {
            const QString label = context.copy(action.label);
            const auto press = action.onPressed;
            if (m_layout.compact) {
                auto* button = new KivoIconButton(glyph(action.icon, "circle"), label, 48, 20, m_commands);
                button->setObjectName(QStringLiteral("provider_header_action"));
                if (action.primary) {
                    button->setColor(design::palette().primaryText);
                }
                connect(button, &TapControl::tapped, button, [button, press] {
                    if (press) {
                        press(button);
                    }
                });
                m_commandRow->addWidget(button);
            } else {
                auto* button = new ZeltoLiquidButton(label, m_commands);
                button->setObjectName(QStringLiteral("provider_header_action"));
                button->setAccessibleName(label);
                button->setGlass(!action.primary);
                button->setRequestedHeight(44);
                button->setMinimumWidth(48);
                button->setSyncAction([button, press] {
                    if (press) {
                        press(button);
                    }
                });
                m_commandRow->addWidget(button);
            }
        }
    }
    m_dealsFilter = nullptr;
    if (m_section == ProviderSectionId::deals) {
        const QString label = context.pick(QStringLiteral("Filter deals"), QStringLiteral("تصفية الصفقات"));
        auto* filter = new ZeltoOverlayCircleButton(QStringLiteral("filter_list"), label, 48, m_commands);
        filter->setObjectName(QStringLiteral("provider_header_deals_filter"));
        // The badge counts the filter store's selections, shown only while there is one; a screen reader
        // hears the count after the name.
        reactive::observe(filter, [filter] {
            const int count = app_stores::filterStore().getActiveFilterCount();
            filter->setBadgeCount(count);
            filter->setAccessibleDescription(overlay_controls::badgeText(count).value_or(QString()));
        });
        connect(filter, &TapControl::tapped, filter, [filter, label] {
            if (dealsFilterOpener()) {
                dealsFilterOpener()(filter);
                return;
            }
            toasts::showAppToast(FeatureUnavailablePage::messageFor(label));
        });
        m_dealsFilter = filter;
        m_commandRow->addWidget(filter);
    }
    auto* notifications = new KivoIconButton(glyph(QStringLiteral("notifications_none"), "inbox"),
                                             context.pick(QStringLiteral("Notifications"), QStringLiteral("الإشعارات")),
                                             48, 20, m_commands);
    notifications->setObjectName(QStringLiteral("provider_header_notifications"));
    connect(notifications, &TapControl::tapped, notifications, [notifications] {
        if (notificationsOpener()) {
            notificationsOpener()(notifications);
            return;
        }
        toasts::showAppToast(FeatureUnavailablePage::messageFor(
            design::context().pick(QStringLiteral("Notifications"), QStringLiteral("الإشعارات"))));
    });
    auto* appearance = new KivoIconButton(QStringLiteral("blur_on"), context.copy(QStringLiteral("Appearance")), 48, 20,
                                          m_commands);
    appearance->setObjectName(QStringLiteral("provider_header_appearance"));
    connect(appearance, &TapControl::tapped, appearance, [appearance] { showUiThemeSelector(appearance->window()); });
    auto* profile = new KivoIconButton(QStringLiteral("account_circle"), context.copy(QStringLiteral("Profile")), 48, 20,
                                       m_commands);
    profile->setObjectName(QStringLiteral("provider_header_profile"));
    const auto onProfile = m_onProfile;
    connect(profile, &TapControl::tapped, profile, [onProfile] {
        if (onProfile) {
            onProfile();
        }
    });
    for (QWidget* fixed : {static_cast<QWidget*>(notifications), static_cast<QWidget*>(appearance),
                           static_cast<QWidget*>(profile)}) {
        m_commandRow->addWidget(fixed);
    }
}
