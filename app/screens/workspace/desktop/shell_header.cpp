// The shell header.
#include "screens/workspace/desktop/shell_header.h"

#include "components/appearance/appearance_dialog.h"
#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "locale/main.h"
#include "store/filter_store.h"
#include "store/reactive.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {

// Lays out and fills the shell's header: a title block with the command buttons beside it or below
// it. setContent() stores the texts, configuration and callbacks, then forces relayout(); a resize
// calls the same method without force. relayout() measures the action labels, computes the
// arrangement, rebuilds the buttons when needed and finally cuts the texts to the width left over.
// The two openers are shared by all headers in the process and are looked up when a button is
// pressed.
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
    // Must match the buttons rebuildCommands() adds besides the configured actions: notifications,
    // appearance and profile, plus the filter on deals. The layout is computed from this number
    // before those buttons exist.
    return section == ProviderSectionId::deals ? 4 : 3;
}

QString glyph(const QString& name, const char* fallback) {
    // Only the first name is checked against the icon set, so the fallback has to be one that
    // exists there.
    return app_icons::has(name) ? name : QString::fromLatin1(fallback);
}

// Used for measuring in relayout() and sizeHint() and for painting, so the widths agree. The pixel
// size follows the text scale: at 1.5 it is 21.
QFont labelFont() {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setPixelSize(qRound(14 * design::context().textScale()));
    font.setWeight(QFont::DemiBold);
    return font;
}

// `text` cut to two lines at `width` in the label's font, the last ending in an ellipsis when more follows.
void setTwoLines(QLabel* label, const QString& text, int width) {
    // Without a usable width the text goes in uncut; the next relayout() with a real width cuts
    // it.
    const QString shown = width > 0 ? painted_text::lines(label->font(), text, width, 2, label->layoutDirection())
                                          .join(QLatin1Char('\n'))
                                    : text;
    // Setting a label's text or margins asks for a new layout, so both are touched only when they
    // differ; this runs on every resize.
    if (label->text() != shown) {
        label->setText(shown);
    }
    // Room above the first line and below the last for the letters that reach past the font's line box
    // (an Arabic yeh's dots), so the label's box does not clip them.
    const painted_text::Overhang room = painted_text::overhang(label->font(), shown);
    if (label->contentsMargins() != QMargins(0, room.above, 0, room.below)) {
        label->setContentsMargins(0, room.above, 0, room.below);
    }
}

}  // namespace

// The commands: side by side, 8 apart, as narrow as they need on one line; given less width they flow
// into lines, 8 apart both ways, each line centred.
class ShellHeaderCommands final : public QWidget {
public:
    explicit ShellHeaderCommands(QWidget* parent) : QWidget(parent) {}
    // Takes over the list only; removing the former buttons is the caller's task. The new ones are
    // placed at once, because an unchanged width would bring no resize event to do it.
    void setCommands(QList<QWidget*> commands) {
        m_commands = std::move(commands);
        updateGeometry();
        place(width(), true);
    }
    [[nodiscard]] const QList<QWidget*>& list() const { return m_commands; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    [[nodiscard]] QSize sizeHint() const override {
        int width = 0;
        int height = 0;
        for (const QWidget* each : m_commands) {
            // The gap is added from the second command on: three commands of 48 give 48 + 8 + 48 +
            // 8 + 48 = 160.
            width += sizeOf(each).width() + (width > 0 ? kGap : 0);
            height = std::max(height, sizeOf(each).height());
        }
        return {width, height};
    }
    // The narrowest useful width is that of the widest single command, and the height is what the
    // wrapped lines need at that width.
    [[nodiscard]] QSize minimumSizeHint() const override {
        int width = 0;
        for (const QWidget* each : m_commands) {
            width = std::max(width, sizeOf(each).width());
        }
        return {width, place(width, false)};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place(width(), true);
    }

private:
    static constexpr int kGap = 8;
    // A command's size: its hint within its own limits (a fixed-size button may hint nothing).
    static QSize sizeOf(const QWidget* each) {
        // The maximum is applied last, so it wins over both the hint and the minimum.
        return each->sizeHint().expandedTo(each->minimumSize()).boundedTo(each->maximumSize());
    }
    // Measures and places with the same line breaking, so the height promised by heightForWidth()
    // is the height the buttons take. With apply false no widget is moved.
    int place(int width, bool apply) const {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Starts with one empty line so that lines.back() is valid from the first command on.
        std::vector<std::vector<QWidget*>> lines(1);
        int used = 0;
        for (QWidget* each : m_commands) {
            const int w = sizeOf(each).width();
            // An empty line takes its command whatever the width, so one that is too wide stands
            // alone instead of leaving a blank line before it. At width 150, three commands of 48
            // reach 104 after two; the third would need 160 and starts a new line.
            if (!lines.back().empty() && used + kGap + w > width) {
                lines.emplace_back();
                used = 0;
            }
            used += (lines.back().empty() ? 0 : kGap) + w;
            lines.back().push_back(each);
        }
        int y = 0;
        for (const std::vector<QWidget*>& line : lines) {
            int lineWidth = 0;
            int lineHeight = 0;
            for (const QWidget* each : line) {
                lineWidth += sizeOf(each).width() + (lineWidth > 0 ? kGap : 0);
                lineHeight = std::max(lineHeight, sizeOf(each).height());
            }
            // A line wider than the room starts at the leading edge rather than at a negative
            // offset.
            int x = std::max(0, (width - lineWidth) / 2);
            for (QWidget* each : line) {
                const QSize size = sizeOf(each);
                if (apply) {
                    // x counts from the leading edge and is mirrored for right-to-left: in a width
                    // of 200, a 48 wide command at x = 20 gets left = 132.
                    const int left = rtl ? width - x - size.width() : x;
                    each->setGeometry(left, y + (lineHeight - size.height()) / 2, size.width(), size.height());
                }
                x += size.width() + kGap;
            }
            y += lineHeight + kGap;
        }
        // Takes off the gap added after the last line: two lines of 48 give 112 - 8 = 104. With no
        // commands the single empty line adds just the gap, and the result is 0.
        return std::max(0, y - kGap);
    }
    QList<QWidget*> m_commands;
};

ProviderHeaderActionButton::ProviderHeaderActionButton(QString label, QString icon, bool primary, QWidget* parent)
    : TapControl(parent), m_label(std::move(label)), m_icon(std::move(icon)), m_primary(primary) {
    setAccessibleName(m_label);
    // The focus ring's radius below is half of this height of 44, matching the rounded ends that
    // paintContent() draws.
    setMinimumSize(48, 44);
    setFocusRingRadius(22);
}

QSize ProviderHeaderActionButton::sizeHint() const {
    // Rounded up so that a fractional text width is not cut to an ellipsis. The 60 is the same
    // allowance paintContent() subtracts: 20 for the icon, 8 for the gap and 16 at either end.
    // Change both together.
    const int label = static_cast<int>(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(m_label)));
    return {std::max(48, label + 60), 44};
}

void ProviderHeaderActionButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    // Inset by half a pixel so that the one pixel outline falls on whole pixels and stays inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    painter.setRenderHint(QPainter::Antialiasing);
    QColor content = palette.primaryText;
    if (m_primary) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primary);
        content = palette.onPrimary;
    } else {
        painter.setPen(QPen(palette.outlineStrong, 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, radius, radius);
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Icon and label centred together, the icon at the start edge; a label too long for the room ends
    // in an ellipsis.
    const double room = std::max(0.0, width() - 60.0);
    const QString shown = painted_text::elided(font, m_label, room);
    const double textWidth = std::min(room, metrics.horizontalAdvance(shown));
    // For a label 70 wide in a button of 130, total is 98 and start is 16: the icon lies at 16 and
    // the text at 44. Right-to-left, the icon lies at 94 and the text at 16.
    const double total = 20 + 8 + textWidth;
    const double start = (width() - total) / 2.0;
    const double iconX = rtl ? width() - start - 20 : start;
    app_icons::paint(painter, QRectF(iconX, (height() - 20) / 2.0, 20, 20), m_icon, content);
    const double textX = rtl ? start : start + 28;
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(textX, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignHCenter, shown);
}

// Replaces the opener for every header, including those already built, since the buttons ask for
// it when pressed. An empty function brings back the toast.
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
    // The 24 taken off the width in cutTexts() and relayout() is the sum of the left and right
    // margins set here.
    setContentsMargins(12, 12, 12, 12);
    m_main = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_main->setContentsMargins(0, 0, 0, 0);
    m_main->setSpacing(16);
    m_titleBlock = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(m_titleBlock);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(4);
    m_title = new QLabel(m_titleBlock);
    // Plain text keeps a title or subtitle containing markup characters from being read as rich
    // text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("provider_shell_header_title"));
    // Wrapping stays off because setTwoLines() puts in the line breaks itself; a second wrapping
    // by the label could exceed two lines.
    m_title->setWordWrap(false);
    m_subtitle = new QLabel(m_titleBlock);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setObjectName(QStringLiteral("provider_shell_header_subtitle"));
    m_subtitle->setWordWrap(false);
    // The deals section's title: the animated page identity.
    m_identity = new ZeltoPageIdentity(QString(), m_titleBlock);
    m_identity->setObjectName(QStringLiteral("desktop-page-identity-deals"));
    m_identity->hide();
    // Font and colour follow every theme change: the header outlives a live switch of the colour mode.
    kivo_style::bindLabel(
        m_title, [] { return design::theme().text.titleLarge; }, [] { return design::theme().scheme.onSurface; });
    kivo_style::bindLabel(
        m_subtitle, [] { return design::theme().text.bodySmall; },
        [] { return design::theme().scheme.onSurfaceVariant; });
    for (QLabel* label : {m_title, m_subtitle}) {
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    // The identity and the plain title share this place in the column, and setContent() shows
    // exactly one of them.
    titleColumn->addWidget(m_identity);
    titleColumn->addWidget(m_title);
    titleColumn->addWidget(m_subtitle);
    m_commands = new ShellHeaderCommands(this);
    m_commands->setObjectName(QStringLiteral("provider-header-commands"));
    // The title block takes the stretch, so in a row the commands keep their hinted width and the
    // texts get the rest.
    m_main->addWidget(m_titleBlock, 1);
    m_main->addWidget(m_commands, 0);
}

// Returns the full title; the label itself may hold a version with line breaks and an ellipsis.
QString ProviderShellHeader::titleText() const { return m_titleFull; }
// Each rebuild replaces this button, so callers should ask again rather than keep the pointer.
ZeltoOverlayCircleButton* ProviderShellHeader::dealsFilter() const {
    return m_dealsFilter;
}
QString ProviderShellHeader::subtitleText() const { return m_subtitleFull; }

QWidget* ProviderShellHeader::commands() const { return m_commands; }

// Depends on m_layout and on the size hint of the current commands, so it has to run after both
// are up to date.
void ProviderShellHeader::cutTexts() {
    // The title block's width: the header's content less the commands beside it in a row.
    const int content = std::max(0, width() - 24);
    // The 16 is the row spacing set in relayout(). A header 1000 wide with commands of 160 in a
    // row leaves 976 - 16 - 160 = 800; stacked, the texts get all 976.
    const int block = m_layout.row ? content - 16 - m_commands->sizeHint().width() : content;
    setTwoLines(m_title, m_titleFull, block);
    setTwoLines(m_subtitle, m_subtitleFull, block);
}

void ProviderShellHeader::setContent(const ProviderNavItem& item, std::optional<ProviderDesktopUtilityConfig> config,
                                     std::function<void()> onProfile) {
    m_titleFull = item.title;
    // The accessible name carries the whole title, because the visible text may be cut.
    m_title->setAccessibleName(item.title);
    const bool identity = item.id == ProviderSectionId::deals;
    m_identity->setVisible(identity);
    m_title->setVisible(!identity);
    if (identity) {
        m_identity->setTitle(item.title);
        m_identity->setAccessibleName(item.title);
    }
    // A configuration's subtitle is English copy; the item's description is in the current language already.
    m_subtitleFull = config && config->subtitle ? design::context().copy(*config->subtitle) : item.description;
    m_subtitle->setAccessibleName(m_subtitleFull);
    // The configuration is moved away only now, after its subtitle has been read above.
    m_config = std::move(config);
    m_section = item.id;
    m_onProfile = std::move(onProfile);
    // Forced, because another section's actions can lead to an equal layout and the old buttons
    // would then stay.
    relayout(true);
}

void ProviderShellHeader::resizeEvent(QResizeEvent* event) {
    ZeltoSurface::resizeEvent(event);
    relayout(false);
}

void ProviderShellHeader::relayout(bool force) {
    QList<double> labels;
    if (m_config) {
        // Measures the translated labels in the font the buttons paint with; the untranslated text
        // could have quite another width.
        const QFontMetricsF metrics(labelFont());
        for (const ProviderDesktopUtilityAction& action : m_config->actions) {
            labels.append(metrics.horizontalAdvance(design::context().copy(action.label)));
        }
    }
    const double contentWidth = std::max(0, width() - 24);
    const ShellHeaderLayout next = shell_header_layout::compute(
        contentWidth, labels, design::context().textScale(), fixedCommandsOf(m_section));
    // Most resizes leave the arrangement as it is, and then the buttons are kept rather than
    // recreated, along with their focus and pressed state.
    const bool changed = !(next == m_layout);
    m_layout = next;
    m_main->setDirection(next.row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_main->setSpacing(next.row ? 16 : 12);
    // m_built covers the first pass, where the computed layout may happen to equal the initial one
    // while no buttons exist.
    if (force || changed || !m_built) {
        rebuildCommands();
    }
    // Comes last, since the rebuild can change the width of the commands and with it the room for
    // the texts.
    cutTexts();
}

void ProviderShellHeader::rebuildCommands() {
    m_built = true;
    // A press can itself lead to new content and so to this rebuild while the button is still
    // sending its signal; deleteLater() lets that call finish. Hiding at once keeps old and new
    // buttons from showing together.
    for (QWidget* widget : m_commands->list()) {
        widget->hide();
        widget->deleteLater();
    }
    QList<QWidget*> commands;
    const DesignContext& context = design::context();
    if (m_config) {
        for (const ProviderDesktopUtilityAction& action : m_config->actions) {
            const QString label = context.copy(action.label);
            // Copied into the button's handler, so the press does not depend on m_config, which
            // the next setContent() replaces.
            const auto press = action.onPressed;
            // Compact actions are 48 wide icon buttons, otherwise the label is drawn beside the
            // icon. Both kinds share one object name and pass themselves to the action as its
            // context.
            if (m_layout.compact) {
                auto* button = new KivoIconButton(glyph(action.icon, "circle"), label, 48, 20, m_commands);
                button->setObjectName(QStringLiteral("provider_header_action"));
                if (action.primary) {
                    button->setFill([] { return design::palette().primary; });
                    button->setColor(design::palette().onPrimary);
                } else {
                    button->setOutlined(true);
                    button->setColor(design::palette().primaryText);
                }
                connect(button, &TapControl::tapped, button, [button, press] {
                    if (press) {
                        press(button);
                    }
                });
                commands.append(button);
            } else {
                auto* button =
                    new ProviderHeaderActionButton(label, glyph(action.icon, "circle"), action.primary, m_commands);
                button->setObjectName(QStringLiteral("provider_header_action"));
                connect(button, &TapControl::tapped, button, [button, press] {
                    if (press) {
                        press(button);
                    }
                });
                commands.append(button);
            }
        }
    }
    // Cleared first, because the former filter button is already due for deletion and other
    // sections create none.
    m_dealsFilter = nullptr;
    if (m_section == ProviderSectionId::deals) {
        const QString label = context.pick(QStringLiteral("Filter deals"), QStringLiteral("تصفية الصفقات"));
        auto* filter = new ZeltoOverlayCircleButton(QStringLiteral("filter_list"), label, 48, m_commands);
        filter->setObjectName(QStringLiteral("provider_header_deals_filter"));
        // The badge counts the filter store's selections, shown only while there is one; a screen reader
        // hears the count after the name.
        reactive::observe(filter, [filter] {
            const int count = main::filterStore().getActiveFilterCount();
            filter->setBadgeCount(count);
            filter->setAccessibleDescription(overlay_controls::badgeText(count).value_or(QString()));
        });
        connect(filter, &TapControl::tapped, filter, [filter, label] {
            if (dealsFilterOpener()) {
                dealsFilterOpener()(filter);
                return;
            }
            common::showAppToast(FeatureUnavailablePage::messageFor(label));
        });
        m_dealsFilter = filter;
        commands.append(filter);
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
        common::showAppToast(FeatureUnavailablePage::messageFor(
            design::context().pick(QStringLiteral("Notifications"), QStringLiteral("الإشعارات"))));
    });
    auto* appearance = new KivoIconButton(QStringLiteral("blur_on"), context.copy(QStringLiteral("Appearance")), 48, 20,
                                          m_commands);
    appearance->setObjectName(QStringLiteral("provider_header_appearance"));
    connect(appearance, &TapControl::tapped, appearance, [appearance] { showUiThemeSelector(appearance->window()); });
    auto* profile = new KivoIconButton(QStringLiteral("account_circle"), context.copy(QStringLiteral("Profile")), 48, 20,
                                       m_commands);
    profile->setObjectName(QStringLiteral("provider_header_profile"));
    // A copy of the callback is captured, so the handler needs neither the header nor its member
    // when it runs.
    const auto onProfile = m_onProfile;
    connect(profile, &TapControl::tapped, profile, [onProfile] {
        if (onProfile) {
            onProfile();
        }
    });
    // The fixed commands follow the configured actions, and on deals the filter comes just before
    // these three.
    commands << notifications << appearance << profile;
    // Qt leaves a child hidden when it is created under a parent that is already visible, so each
    // new button is shown explicitly.
    for (QWidget* each : commands) {
        each->show();
    }
    m_commands->setCommands(commands);
}
