// The notifications page, its panel and its detail sheet.
#include "screens/notifications/notification_fragment.h"

#include "kivo/content/content_blocks.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "shell/busy_overlay.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/modal_layer.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/shown_text.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVariantAnimation>

#include <cmath>
#include <functional>
#include <utility>

namespace {


NotificationOpeners& openersStore() {
    static NotificationOpeners openers;
    return openers;
}

// A server text in the current language: in Arabic through the dynamic copy, then the UI copy.
QString dynamicText(const QString& text) {
    if (!DesignContext::instance().isArabic()) {
        return text;
    }
    return ui_copy::zeltoUiCopy(QStringLiteral("ar"), ui_copy::zeltoArabicDynamicCopy(text));
}

QString messageOf(const NotificationData& notification) {
    // Cut before the markup is read: a message of megabytes would hold the UI thread in the tag scan.
    const QString raw = notification.data ? notification.data->message.value_or(QString()) : QString();
    return shown_text::clipped(common::parseHtmlString(shown_text::clipped(raw, 4 * shown_text::kLimit)));
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

// The category square: a gradient of the category colour with its icon in white.
void paintCategorySquare(QPainter& painter, const QRectF& box, const NotifVisual& visual) {
    // The white icon needs 3:1 on the lightest end of the square.
    const QColor base = text_contrast::atLeast(visual.colour, {QColor(Qt::white)}, text_contrast::kLargeText + 0.2);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, base);
    fill.setColorAt(1, base.darker(135));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    app_icons::paint(painter, box.adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25,
                                           -box.height() * 0.25),
                     visual.icon, Qt::white);
}

class CategorySquare final : public QWidget {
public:
    CategorySquare(NotifVisual visual, int size, QWidget* parent) : QWidget(parent), m_visual(std::move(visual)) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCategorySquare(painter, QRectF(rect()), m_visual);
    }

private:
    NotifVisual m_visual;
};


// The key of a row: the notification's id; a missing id, or one of the keys `used` already, takes its
// place in the list.
template <class Used>
QString keyOf(const NotificationData& notification, int index, const Used& used) {
    QString key = notification.id.value_or(QString());
    if (key.isEmpty() || used.contains(key)) {
        key = QStringLiteral("#%1").arg(index);
    }
    return key;
}

// One tab pill: icon, label and the count badge; the current one in the primary colour.
class TabPill final : public TapControl {
public:
    TabPill(const NotifTabInfo& info, QWidget* parent) : TapControl(parent), m_info(info) {
        setObjectName(QStringLiteral("notification_tab_%1").arg(static_cast<int>(info.tab)));
        m_fade.setDuration(220);
        m_fade.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_selection = value.toDouble();
            setProperty("highlight", m_selection);
            update();
        });
        accessibility::setRole(this, QAccessible::PageTab);
        setFocusPolicy(Qt::StrongFocus);
        show(0, false);
    }
    // The tab's count and whether it is the current one (repainted only when either changed).
    void show(int count, bool selected) {
        const QString badge = notification_rules::badgeText(count);
        if (badge == m_badge && selected == m_selected && !accessibleName().isEmpty()) {
            return;
        }
        m_badge = badge;
        if (selected != m_selected) {
            // The highlight moves over 220 ms, ease-out cubic (at once where motion is reduced).
            m_selected = selected;
            m_fade.stop();
            m_fade.setStartValue(m_selection);
            m_fade.setEndValue(selected ? 1.0 : 0.0);
            if (kivo_motion::reduceMotion(this) || !isVisible()) {
                m_selection = selected ? 1.0 : 0.0;
                setProperty("highlight", m_selection);
            } else {
                m_fade.start();
            }
        }
        accessibility::setChecked(this, true, selected);
        setAccessibleName(design::context().copy(m_info.label) + (m_badge.isEmpty() ? QString() : QStringLiteral(" ") + m_badge));
        update();
    }
    [[nodiscard]] QString badge() const { return m_badge; }
    // The width that shows the icon, the label and the count whole, with room at both ends.
    [[nodiscard]] int naturalWidth() const {
        const QFontMetricsF metrics(design::font(design::theme().text.labelLarge.withWeight(700)));
        const double label = metrics.horizontalAdvance(design::context().copy(m_info.label));
        const double badge = m_badge.isEmpty() ? 0 : 6 + metrics.horizontalAdvance(m_badge) + 14;
        return static_cast<int>(std::ceil(18 + 6 + label + badge + 2 * 16));
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const auto mix = [t = m_selection](const QColor& from, const QColor& to) {
            return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                                    from.blueF() + (to.blueF() - from.blueF()) * t,
                                    from.alphaF() + (to.alphaF() - from.alphaF()) * t);
        };
        painter.setPen(QPen(mix(palette.divider, palette.primary), 1));
        painter.setBrush(mix(palette.surfaceInset, palette.primarySoft));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The label changes its colour half way, so that it always reads on the fill beneath it.
        const QColor text = m_selection >= 0.5 ? palette.onSelected : palette.textPrimary;
        const double icon = 18;
        const QFont font = design::font(design::theme().text.labelLarge.withWeight(700));
        painter.setFont(font);
        const double badgeWidth = m_badge.isEmpty() ? 0 : QFontMetricsF(font).horizontalAdvance(m_badge) + 14;
        // The label takes what the icon and the badge leave, ending in an ellipsis when that is short.
        const double room = std::max(0.0, box.width() - 2 * 12 - icon - 6 - (badgeWidth > 0 ? 6 + badgeWidth : 0));
        const QString label = painted_text::elided(font, design::context().copy(m_info.label), static_cast<int>(room));
        const double labelWidth = std::min(room, QFontMetricsF(font).horizontalAdvance(label));
        const double total = icon + 6 + labelWidth + (badgeWidth > 0 ? 6 + badgeWidth : 0);
        double x = box.center().x() - total / 2;
        app_icons::paint(painter, QRectF(x, box.center().y() - icon / 2, icon, icon), m_info.icon, text);
        x += icon + 6;
        painter.setPen(text);
        painter.drawText(QRectF(x, box.top(), labelWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, label);
        x += labelWidth + 6;
        if (!m_badge.isEmpty()) {
            const QRectF badge(x, box.center().y() - 10, badgeWidth, 20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.primary);
            painter.drawRoundedRect(badge, 10, 10);
            painter.setPen(palette.onPrimary);
            painter.drawText(badge, Qt::AlignCenter, m_badge);
        }
    }

private:
    NotifTabInfo m_info;
    QString m_badge;
    bool m_selected = false;
    // 0 plain, 1 highlighted.
    double m_selection = 0;
    QVariantAnimation m_fade;
};

// The row of tab pills: it tells the page its width, for the pills to be laid out in it.
class TabRow final : public QWidget {
public:
    TabRow(std::function<void()> resized, QWidget* parent) : QWidget(parent), m_resized(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_resized();
    }

private:
    std::function<void()> m_resized;
};

// The summary's round status dot: green with a glow while its "lit" property is true (unread
// notifications), faint otherwise; colours read when painting, each kept at 3:1 on the page.
class SummaryDot final : public QWidget {
public:
    explicit SummaryDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(18, 18);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = design::theme();
        const bool lit = property("lit").toBool();
        const QColor colour =
            text_contrast::atLeast(lit ? QColor(0xFF34D399) : withAlpha(theme.palette.textPrimary, 0.3),
                                   {theme.palette.surfaceCard, theme.qPalette().color(QPalette::Window)},
                                   text_contrast::kLargeText + 0.1);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre = QRectF(rect()).center();
        if (lit) {
            QRadialGradient glow(centre, width() / 2.0);
            glow.setColorAt(0.0, withAlpha(colour, 0.55));
            glow.setColorAt(1.0, withAlpha(colour, 0.0));
            painter.setBrush(glow);
            painter.drawEllipse(centre, width() / 2.0, height() / 2.0);
        }
        painter.setBrush(colour);
        painter.drawEllipse(centre, 4.5, 4.5);
    }
};

// The picture of a closing panel sliding out beyond the end edge (280 ms, ease-in cubic) over the window
// that already has its input and focus back: it takes no input and goes once out of sight.
class PanelExit final : public QWidget {
public:
    PanelExit(QWidget* window, QPixmap picture, QRect from, bool rightToLeft)
        : QWidget(window), m_picture(std::move(picture)), m_from(from), m_rightToLeft(rightToLeft) {
        setObjectName(QStringLiteral("notifications_panel_exit"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        auto* slide = new QVariantAnimation(this);
        slide->setDuration(280);
        slide->setStartValue(0.0);
        slide->setEndValue(1.0);
        slide->setEasingCurve(QEasingCurve::InCubic);
        QObject::connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_gone = value.toDouble();
            update();
        });
        QObject::connect(slide, &QVariantAnimation::finished, this, [this] {
            hide();
            deleteLater();
        });
        slide->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int away = static_cast<int>(std::lround(m_from.width() * m_gone));
        painter.drawPixmap(m_rightToLeft ? m_from.left() - away : m_from.left() + away, m_from.top(),
                           m_picture);
    }

private:
    QPixmap m_picture;
    QRect m_from;
    bool m_rightToLeft;
    double m_gone = 0;
};

// The dimmed layer that holds the panel against the end edge; a tap outside the panel closes it. A modal
// layer (ui/controls/modal_layer.h) while it is open.
class NotificationPanelHost final : public modal_layer::Layer<QWidget> {
public:
    explicit NotificationPanelHost(QWidget* window) : Layer(window) {
        setObjectName(QStringLiteral("notifications_panel"));
        setAccessibleName(design::context().copy(QStringLiteral("Notifications")));
        setAttribute(Qt::WA_StyledBackground, false);
        m_page = new NotificationFragment(this, true);
        // The panel sits on the window, outside the presentation host that styles the pages: it takes
        // the theme (its scroll bars among it) itself, and again on every theme change.
        presentation::applyTheme(m_page);
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, m_page,
                         [page = m_page] { presentation::applyTheme(page); });
        QObject::connect(m_page, &NotificationFragment::closeRequested, this, [this] { dismiss(); });
        window->installEventFilter(this);
        // A screen a notification opens is pushed on the root navigator, above the panel: the panel
        // steps aside while it stands there and is back, as it was, once it closes.
        if (AppNavigator* navigator = AppNavigator::root()) {
            m_navigator = navigator;
            m_depth = navigator->depth();
            QObject::connect(navigator, &AppNavigator::routeChanged, this, [this] { followNavigator(); });
        }
        // Slides in from the end edge (280 ms, ease-out cubic).
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(280);
        m_slide->setStartValue(0.0);
        m_slide->setEndValue(1.0);
        m_slide->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_shown = value.toDouble();
            place();
        });
        m_shown = kivo_motion::reduceMotion(window) ? 1.0 : 0.0;
        if (m_shown < 1.0) {
            m_slide->start();
        }
        place();
    }
    void dismiss() override {
        // The layer goes at once, so the page beneath takes the focus and input back; a picture of the
        // panel slides out over it.
        QWidget* window = parentWidget();
        if (isVisible() && window != nullptr && !kivo_motion::reduceMotion(window)) {
            auto* exit = new PanelExit(window, m_page->grab(), m_page->geometry(),
                                       DesignContext::instance().rightToLeft());
            exit->show();
            exit->raise();
        }
        m_slide->stop();
        hide();
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 115));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!m_page->geometry().contains(event->position().toPoint())) {
            dismiss();
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) {
            place();
        }
        return false;
    }

private:
    void followNavigator() {
        if (!m_navigator) {
            return;
        }
        const bool above = m_navigator->depth() > m_depth;
        if (above && isVisible()) {
            m_slide->stop();
            m_shown = 1.0;
            hide();
        } else if (!above && !isVisible()) {
            place();
            show();
        }
    }
    void place() {
        auto* window = parentWidget();
        setGeometry(window->rect());
        const int width = static_cast<int>(notification_rules::panelWidth(window->width()));
        const bool rtl = DesignContext::instance().rightToLeft();
        // One panel width beyond the end edge when hidden.
        const int away = static_cast<int>(std::lround(width * (1 - std::clamp(m_shown, 0.0, 1.0))));
        m_page->setGeometry(rtl ? -away : window->width() - width + away, 0, width, window->height());
        raise();
    }

    NotificationFragment* m_page;
    QPointer<AppNavigator> m_navigator;
    // The root navigator's depth as the panel opened: a deeper one has a page above the panel.
    int m_depth = 0;
    QVariantAnimation* m_slide = nullptr;
    // How far the panel stands in: 0 one panel width beyond the end edge, 1 in place.
    double m_shown = 1.0;
};

}  // namespace

void setNotificationOpeners(NotificationOpeners openers) {
    openersStore() = std::move(openers);
}

const NotificationOpeners& notificationOpeners() {
    return openersStore();
}

NotificationFragment::NotificationFragment(QWidget* parent, bool isDesktopPanel)
    : QWidget(parent), m_state(std::make_unique<NotificationScreenState>()), m_isDesktopPanel(isDesktopPanel) {
    setObjectName(QStringLiteral("notifications_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy(QStringLiteral("Notifications")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    if (isDesktopPanel) {
        // Against the window's end edge: the corners facing the screen are rounded.
        canvas->setCornerRadius(24);
        canvas->setSquareEdge(DesignContext::instance().rightToLeft() ? Qt::LeftEdge : Qt::RightEdge);
    }
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    m_column = column;
    m_chromeScale = scale();
    m_header = buildHeader(canvas);
    column->addWidget(m_header);
    m_summary = buildSummary(canvas);
    column->addWidget(m_summary);
    applyScale();
    // The tab pills in one row that scrolls sideways, about three in view.
    m_tabScroller = new QScrollArea(canvas);
    m_tabScroller->setObjectName(QStringLiteral("notifications_tabs"));
    m_tabScroller->setFrameShape(QFrame::NoFrame);
    m_tabScroller->setWidgetResizable(false);
    m_tabScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabScroller->viewport()->setAutoFillBackground(false);
    m_tabScroller->setFocusPolicy(Qt::NoFocus);
    // The scroller itself runs left to right (its offset is then plain); the row keeps the page's direction
    // and starts at the end the first tab stands at.
    m_tabScroller->setLayoutDirection(Qt::LeftToRight);
    m_tabRow = new TabRow([] {}, m_tabScroller);
    m_tabRow->setLayoutDirection(layoutDirection());
    m_tabRow->setAutoFillBackground(false);
    m_tabScroller->setWidget(m_tabRow);
    m_tabScroller->installEventFilter(this);
    column->addWidget(m_tabScroller);

    // The failure, the loader or the empty tab, in place of the list.
    m_stateBox = new QWidget(canvas);
    m_stateBox->setObjectName(QStringLiteral("notifications_state"));
    m_stateLayout = new QVBoxLayout(m_stateBox);
    m_stateLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stateBox, 1);
    m_list = new VirtualList(canvas);
    m_list->setObjectName(QStringLiteral("notifications_list"));
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Notifications")));
    column->addWidget(m_list, 1);
    connect(m_list, &VirtualList::opened, this, &NotificationFragment::openRow);
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString&, const QRect&) {
        openRow(key);
    });
    // The tab pills: made once, their counts and selection follow the list.
    for (const NotifTabInfo& info : notification_rules::tabs()) {
        auto* pill = new TabPill(info, m_tabRow);
        const NotifTab tab = info.tab;
        connect(pill, &TapControl::tapped, this, [this, tab] { m_state->setCurrentTab(tab); });
        pill->installEventFilter(this);
        m_tabs.append(pill);
    }
    busy_overlay::follow(this);
    // Pull to refresh has no pointer gesture on the desktop: the refresh key reloads as it does.
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, [this] { m_state->refresh(); });

    QPointer<NotificationFragment> self(this);
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->refresh();
        }
    });
    // A new language or theme: the cards are written again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_cards.clear();
        m_appendable = false;
        refresh();
    });
    m_state->start();
    refresh();
}

// The header on its glass panel, its sizes at the page's scale.
QWidget* NotificationFragment::buildHeader(QWidget* canvas) {
    const AppTheme& theme = design::theme();
    const double s = m_chromeScale;
    auto* header = new QWidget(canvas);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(int(14 * s), int(8 * s), int(8 * s), int(8 * s));
    if (!m_isDesktopPanel) {
        auto* back = new ZeltoBackButton(40 * s, header);
        back->setObjectName(QStringLiteral("notifications_back"));
        back->setAccessibleName(design::context().copy(QStringLiteral("Back")));
        connect(back, &TapControl::tapped, this, [this] { desktop_navigation::desktopSafePop(this); });
        headerRow->addWidget(back);
    }
    const TextStyle titleStyle = theme.text.titleLarge.withWeight(800);
    auto* title = page_text::label(design::context().copy(QStringLiteral("Notifications")),
                                   titleStyle.withSize(titleStyle.size * s), header);
    title->setObjectName(QStringLiteral("notifications_title"));
    headerRow->addWidget(title, 1);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), design::context().copy(QStringLiteral("Reload")), 40 * s,
                                      22 * s, header);
    reload->setObjectName(QStringLiteral("notifications_reload"));
    connect(reload, &TapControl::tapped, this, [this] { m_state->refresh(); });
    headerRow->addWidget(reload);
    if (m_isDesktopPanel) {
        auto* close = new KivoIconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Close")), 40 * s,
                                         22 * s, header);
        close->setObjectName(QStringLiteral("notifications_close"));
        connect(close, &TapControl::tapped, this, &NotificationFragment::closeRequested);
        headerRow->addWidget(close);
    }
    return glass_panel::glassPanel(header, {}, canvas);
}

// The summary bar: its dot, its line and the mark-all pill, at the page's scale.
QWidget* NotificationFragment::buildSummary(QWidget* canvas) {
    const double s = m_chromeScale;
    auto* summary = new QWidget(canvas);
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(int(14 * s), int(6 * s), int(14 * s), int(6 * s));
    m_summaryDot = new SummaryDot(summary);
    m_summaryDot->setFixedSize(int(18 * s), int(18 * s));
    m_summaryDot->setObjectName(QStringLiteral("notifications_summary_dot"));
    summaryRow->addWidget(m_summaryDot, 0, Qt::AlignVCenter);
    m_summaryText = new QLabel(summary);
    m_summaryText->setObjectName(QStringLiteral("notifications_summary"));
    m_summaryText->setTextFormat(Qt::RichText);
    summaryRow->addWidget(m_summaryText, 1);
    m_markAll = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Mark all as Read")), summary);
    m_markAll->setObjectName(QStringLiteral("notifications_mark_all"));
    m_markAll->setIcon(QStringLiteral("done_all"));
    // The pill keeps its whole label; the summary's line wraps in what is left.
    m_markAll->setSizePolicy(QSizePolicy::Fixed, m_markAll->sizePolicy().verticalPolicy());
    m_summaryText->setWordWrap(true);
    m_markAll->setSyncAction([this] { confirmMarkAll(); });
    summaryRow->addWidget(m_markAll);
    return summary;
}

// The page's own margins and gaps at its scale.
void NotificationFragment::applyScale() {
    const double s = m_chromeScale;
    m_column->setContentsMargins(int(12 * s), int(12 * s), int(12 * s), int(12 * s));
    m_column->setSpacing(int(10 * s));
}

NotificationFragment::~NotificationFragment() = default;

QWidget* NotificationFragment::open(QWidget* context) {
    QWidget* window = context != nullptr ? context->window() : nullptr;
    if (window != nullptr && notification_rules::opensAsPanel(window->width())) {
        auto* host = new NotificationPanelHost(window);
        host->show();
        return host;
    }
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) { return new NotificationFragment(parent, false); },
        QStringLiteral("/notifications"));
    return nullptr;
}

double NotificationFragment::scale() const {
    const QWidget* top = window();
    return notification_rules::layoutScale(top != nullptr ? top->width() : width());
}

void NotificationFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_header != nullptr && scale() != m_chromeScale) {
        // Another window width: the header and the summary are made again at the new scale.
        m_chromeScale = scale();
        QWidget* canvas = m_header->parentWidget();
        QWidget* header = buildHeader(canvas);
        delete m_column->replaceWidget(m_header, header);
        delete std::exchange(m_header, header);
        QWidget* summary = buildSummary(canvas);
        delete m_column->replaceWidget(m_summary, summary);
        delete std::exchange(m_summary, summary);
        applyScale();
        refresh();
    }
    placeTabs();
}

bool NotificationFragment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabScroller && event->type() == QEvent::Resize) {
        placeTabs();
    }
    if (event->type() == QEvent::FocusIn && m_tabScroller != nullptr) {
        if (auto* pill = qobject_cast<QWidget*>(watched); pill != nullptr && m_tabs.contains(static_cast<TapControl*>(pill))) {
            m_tabScroller->ensureWidgetVisible(pill, 8, 0);
        }
    }
    // The swipe between tabs: the arrow keys on a pill take the tab before or after it along the
    // reading direction (the pill taking the focus along).
    if (event->type() == QEvent::KeyPress) {
        const int at = m_tabs.indexOf(static_cast<TapControl*>(qobject_cast<QWidget*>(watched)));
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (at >= 0 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            const bool forward = (key == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
            const int next = at + (forward ? 1 : -1);
            if (next >= 0 && next < m_tabs.size()) {
                m_state->setCurrentTab(static_cast<NotifTab>(next));
                m_tabs[next]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NotificationFragment::placeTabs() {
    if (m_tabRow == nullptr || m_tabs.isEmpty()) {
        return;
    }
    // Scaled by the window's width (also in the side panel); each pill about a third of the row.
    const double s = scale();
    const int available = std::max(1, m_tabScroller->width());
    const int height = static_cast<int>(42 * s);
    const int pillWidth = notification_rules::tabPillWidth(available, s);
    const int gap = 8;
    const int count = static_cast<int>(m_tabs.size());
    const int rowWidth = count * pillWidth + (count - 1) * gap;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_tabRow->setFixedSize(rowWidth, height);
    for (int i = 0; i < count; ++i) {
        const int x = i * (pillWidth + gap);
        m_tabs[i]->setGeometry(rightToLeft ? rowWidth - x - pillWidth : x, 0, pillWidth, height);
    }
    const int bar = rowWidth > available ? m_tabScroller->horizontalScrollBar()->sizeHint().height() : 0;
    m_tabScroller->setFixedHeight(height + bar);
    if (rightToLeft && m_tabRowWidth != rowWidth) {
        // The first tab, at the right end, in view.
        m_tabScroller->horizontalScrollBar()->setRange(0, std::max(0, rowWidth - m_tabScroller->viewport()->width()));
        m_tabScroller->horizontalScrollBar()->setValue(m_tabScroller->horizontalScrollBar()->maximum());
    }
    m_tabRowWidth = rowWidth;
}

void NotificationFragment::refresh() {
    const AppTheme& theme = design::theme();
    // Summary bar: only its texts and colours change, so an answer moves nothing around it.
    const int unread = m_state->unreadCount();
    const int total = m_state->totalCount();
    if (m_summaryDot->property("lit").toBool() != (unread > 0)) {
        m_summaryDot->setProperty("lit", unread > 0);
        m_summaryDot->update();
    }
    const QString lead = unread > 0 ? QStringLiteral("%1 %2").arg(unread).arg(design::context().copy(QStringLiteral("Unread")))
                                    : design::context().copy(QStringLiteral("All caught up"));
    const QString totalText = QStringLiteral("%1 %2").arg(total).arg(design::context().copy(QStringLiteral("total")));
    const QString summaryText = QStringLiteral("<b>%1</b>  \u00B7  %2").arg(lead.toHtmlEscaped(), totalText.toHtmlEscaped());
    if (m_summaryText->text() != summaryText) {
        m_summaryText->setText(summaryText);
        m_summaryText->setAccessibleName(QStringLiteral("%1  \u00B7  %2").arg(lead, totalText));
    }
    m_summaryText->setFont(design::font(theme.text.bodyMedium.withSize(theme.text.bodyMedium.size * m_chromeScale)));
    QPalette colours = m_summaryText->palette();
    colours.setColor(QPalette::WindowText, theme.palette.textPrimary);
    m_summaryText->setPalette(colours);
    m_markAll->setLabel(design::context().copy(QStringLiteral("Mark all as Read")));
    m_markAll->setVisible(unread > 0);

    // Tab pills.
    for (TapControl* pill : m_tabs) {
        const NotifTab tab = static_cast<NotifTab>(m_tabs.indexOf(pill));
        static_cast<TabPill*>(pill)->show(m_state->countFor(tab), tab == m_state->currentTab());
    }
    placeTabs();

    if (appendRows()) {
        return;
    }
    m_appendable = false;
    // The current tab's list, or the block shown in its place.
    layout_items::clear(m_stateLayout);
    std::vector<std::shared_ptr<const VirtualCard>> cards;
    const auto showBlock = [this](QWidget* block) {
        m_listedTab.reset();
        m_stateLayout->addWidget(block);
        m_stateLayout->addStretch(1);
        m_stateBox->show();
        m_list->hide();
    };
    if (m_state->phase() == NotificationScreenState::Phase::failed) {
        auto* failure = new QWidget(m_stateBox);
        failure->setObjectName(QStringLiteral("notifications_error"));
        auto* column = new QVBoxLayout(failure);
        column->addWidget(new ErrorStateWidget(failure), 0, Qt::AlignHCenter);
        auto* title = page_text::label(m_state->failureText(), theme.text.titleMedium, failure, true);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* reload = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Reload")), failure);
        reload->setObjectName(QStringLiteral("notifications_retry"));
        NotificationScreenState* state = m_state.get();
        reload->setSyncAction([state] { state->retry(); });
        column->addWidget(reload, 0, Qt::AlignHCenter);
        showBlock(failure);
    } else if (m_state->showsLoader()) {
        auto* loader = new QWidget(m_stateBox);
        auto* column = new QVBoxLayout(loader);
        column->addWidget(new LoaderWidget(loader), 0, Qt::AlignCenter);
        showBlock(loader);
    } else {
        const auto rows = m_state->rowsFor(m_state->currentTab());
        if (rows.empty()) {
            const NotifTabInfo& info = notification_rules::tabs()[static_cast<std::size_t>(m_state->currentTab())];
            auto* empty = new QWidget(m_stateBox);
            empty->setObjectName(QStringLiteral("notifications_empty"));
            auto* column = new QVBoxLayout(empty);
            column->setContentsMargins(0, 32, 0, 32);
            column->addWidget(new EmptyStateWidget(empty), 0, Qt::AlignHCenter);
            auto* title = page_text::label(design::context().copy(info.emptyTitle), theme.text.titleMedium.withWeight(700), empty, true);
            title->setAlignment(Qt::AlignCenter);
            column->addWidget(title);
            auto* subtitle = page_text::label(design::context().copy(info.emptySubtitle),
                                             theme.text.bodyMedium.withColor(theme.palette.textSecondary), empty, true);
            subtitle->setAlignment(Qt::AlignCenter);
            column->addWidget(subtitle);
            showBlock(empty);
        } else {
            m_stateBox->hide();
            m_list->show();
        }
        cards.reserve(rows.size());
        QHash<QString, CachedCard> kept;
        kept.reserve(static_cast<qsizetype>(rows.size()));
        for (const NotificationData* notification : rows) {
            const QString key = keyOf(*notification, static_cast<int>(cards.size()), kept);
            auto found = m_cards.find(key);
            if (found == m_cards.end() || !(found->notification == *notification)) {
                found = m_cards.insert(key, CachedCard{*notification, std::make_shared<const VirtualCard>(cardOf(*notification, key, scale()))});
                ++m_cardsMade;
            }
            cards.push_back(found->card);
            kept.insert(key, std::move(*found));
        }
        m_cards = std::move(kept);
        // Rows added at the end of these from now on are taken in alone.
        m_appendable = !rows.empty();
        m_builtEpoch = m_state->epoch();
        m_builtTab = m_state->currentTab();
        m_taken = m_state->shown().size();
    }
    // Only what changed reaches the view: the rows added, removed, moved or changed.
    const bool entering = !cards.empty() && m_listedTab != m_state->currentTab();
    m_list->setRows(std::move(cards));
    if (entering) {
        // A tab's tiles, shown anew, fade in one after the other.
        m_listedTab = m_state->currentTab();
        m_list->fadeRowsIn(kTileFadeMs, kTileStaggerMs, QEasingCurve::OutQuart);
    }
}

bool NotificationFragment::appendRows() {
    // The list shown with the rows of the same epoch and tab, and only rows added after them since.
    const std::vector<NotificationData>& shown = m_state->shown();
    if (!m_appendable || m_state->phase() == NotificationScreenState::Phase::failed || m_state->showsLoader() ||
        m_state->epoch() == 0 || m_state->epoch() != m_builtEpoch || m_state->currentTab() != m_builtTab ||
        shown.size() < m_taken) {
        return false;
    }
    std::vector<VirtualListModel::NewCard> added;
    const int held = m_list->cards()->rowCount();
    for (std::size_t at = m_taken; at < shown.size(); ++at) {
        const NotificationData& notification = shown[at];
        if (!notification_rules::matchesTab(notification, m_builtTab)) {
            continue;
        }
        const int row = held + static_cast<int>(added.size());
        const QString key = keyOf(notification, row, m_cards);
        auto card = std::make_shared<const VirtualCard>(cardOf(notification, key, scale()));
        ++m_cardsMade;
        m_cards.insert(key, CachedCard{notification, card});
        added.push_back(VirtualListModel::NewCard{row, std::move(card)});
    }
    m_taken = shown.size();
    if (!added.empty() && !m_list->cards()->insertCards(std::move(added))) {
        return false;
    }
    return true;
}

void NotificationFragment::openRow(const QString& key) {
    const auto found = m_cards.constFind(key);
    if (found == m_cards.constEnd()) {
        return;
    }
    QPointer<NotificationFragment> self(this);
    m_state->handleTap(found->notification, [self](const NotificationScreenState::TapOutcome& outcome) {
        if (self) {
            self->carryOut(outcome);
        }
    });
}

void NotificationFragment::confirmMarkAll() {
    auto* no = new KivoTextButton(design::context().copy(QStringLiteral("No")));
    auto* yes = new KivoTextButton(design::context().copy(QStringLiteral("Yes")));
    no->setObjectName(QStringLiteral("confirm_no"));
    yes->setObjectName(QStringLiteral("confirm_yes"));
    yes->setColor(design::palette().primaryText);
    ZeltoLiquidAlertDialog::Content content;
    content.title = design::context().copy(QStringLiteral("Are you sure want to perform this action?"));
    content.actions = {no, yes};
    content.background = &KivoPalette::surface;
    auto* dialog = new ZeltoLiquidAlertDialog(content, window());
    dialog->setObjectName(QStringLiteral("notifications_mark_all_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(no, &TapControl::tapped, dialog, &QDialog::reject);
    connect(yes, &TapControl::tapped, dialog, &QDialog::accept);
    QPointer<NotificationFragment> self(this);
    connect(dialog, &QDialog::accepted, this, [self] {
        if (self) {
            self->m_state->markAllRead();
        }
    });
    dialog->open();
}

void NotificationFragment::carryOut(const NotificationScreenState::TapOutcome& outcome) {
    using notification_rules::TapAction;
    const NotificationOpeners& openers = openersStore();
    switch (outcome.action) {
    case TapAction::weeklyBrief:
        if (openers.openWeeklyBrief) {
            openers.openWeeklyBrief(this);
        } else {
            page_toast::showUnavailable(QStringLiteral("The weekly briefing"));
        }
        return;
    case TapAction::propertyInsight:
        if (openers.openPropertyInsight) {
            openers.openPropertyInsight(this, outcome.insightId);
        } else {
            page_toast::showUnavailable(QStringLiteral("Property insights"));
        }
        return;
    case TapAction::dealCase:
        if (openers.openDealCase) {
            openers.openDealCase(this, outcome.id);
        } else {
            page_toast::showUnavailable(QStringLiteral("The deal case"));
        }
        return;
    case TapAction::dealRecord:
        if (openers.openDealRecord) {
            openers.openDealRecord(this, outcome.id);
        } else {
            page_toast::showUnavailable(QStringLiteral("The deal record"));
        }
        return;
    case TapAction::walletHistory:
        if (openers.openWalletHistory) {
            openers.openWalletHistory(this);
        } else {
            page_toast::showUnavailable(QStringLiteral("The wallet history"));
        }
        return;
    case TapAction::detailSheet:
        showDetailSheet(outcome.notification);
        return;
    }
}

ZeltoBottomSheet* NotificationFragment::showDetailSheet(const NotificationData& notification) {
    const AppTheme& theme = design::theme();
    const double s = scale();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    options.maxWidth = 640;
    auto* sheet = new ZeltoBottomSheet(window(), options);
    sheet->setObjectName(QStringLiteral("notification_detail_sheet"));
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(static_cast<int>(20 * s), 12, static_cast<int>(20 * s), static_cast<int>(20 * s));
    column->setSpacing(12);
    const NotifVisual visual = notification_rules::visualFor(notification);
    const QString title = shown_text::clipped(dynamicText(notification_rules::titleFor(notification)));
    auto* headerRow = new QHBoxLayout();
    headerRow->addWidget(new CategorySquare(visual, static_cast<int>(48 * s), content), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    auto* titleLabel = page_text::label(title, theme.text.titleMedium.withWeight(800), content, true);
    titleLabel->setObjectName(QStringLiteral("notification_detail_title"));
    titles->addWidget(titleLabel);
    // Under the title: the category chip (its icon and label in its colour) and the read state.
    auto* stateRow = new QHBoxLayout();
    stateRow->setSpacing(static_cast<int>(8 * s));
    auto* chip = new StatusPill(visual.label, PillTone::neutral, visual.icon, content);
    chip->setObjectName(QStringLiteral("notification_detail_category"));
    chip->setColour(visual.colour);
    stateRow->addWidget(chip);
    auto* readState = page_text::label(
        design::context().copy(notification_rules::isUnread(notification) ? QStringLiteral("Unread") : QStringLiteral("Read")),
        theme.text.labelMedium.withColor(theme.palette.textSecondary), content);
    readState->setObjectName(QStringLiteral("notification_detail_read_state"));
    stateRow->addWidget(readState);
    stateRow->addStretch(1);
    titles->addLayout(stateRow);
    headerRow->addLayout(titles, 1);
    column->addLayout(headerRow);
    const QString subject = notification.data ? notification.data->subject.value_or(QString()) : QString();
    if (!subject.isEmpty() && subject != title) {
        column->addWidget(page_text::label(subject, theme.text.bodyLarge.withWeight(700), content, true));
    }
    // The message is the back end's text: in Arabic through the dynamic copy only.
    QString message = messageOf(notification);
    if (DesignContext::instance().isArabic()) {
        message = ui_copy::zeltoArabicDynamicCopy(message);
    }
    if (message.isEmpty()) {
        message = QStringLiteral("\u2014");
    }
    auto* messageScroller = new QScrollArea(content);
    messageScroller->setFrameShape(QFrame::NoFrame);
    messageScroller->setWidgetResizable(true);
    messageScroller->viewport()->setAutoFillBackground(false);
    auto* messageLabel = page_text::label(message, theme.text.bodyMedium, nullptr, true);
    messageLabel->setObjectName(QStringLiteral("notification_detail_message"));
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messageScroller->setWidget(messageLabel);
    messageScroller->setMaximumHeight(static_cast<int>(window()->height() * 0.4));
    column->addWidget(messageScroller);
    // A clock icon with the time it came.
    auto* timeRow = new QHBoxLayout();
    timeRow->setSpacing(6);
    timeRow->addWidget(GlyphView::inRole(QStringLiteral("schedule"), page_text::Role::secondary,
                                         static_cast<int>(std::lround(16 * s)), content),
                       0, Qt::AlignVCenter);
    auto* received = page_text::label(notification.createdAt.value_or(QString()),
                                      theme.text.labelMedium.withColor(theme.palette.textSecondary), content);
    received->setObjectName(QStringLiteral("notification_detail_time"));
    timeRow->addWidget(received, 1);
    column->addLayout(timeRow);
    auto* close = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Close")), content);
    close->setObjectName(QStringLiteral("notification_detail_close"));
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<ZeltoBottomSheet> sheetRef(sheet);
    close->setSyncAction([sheetRef] {
        if (sheetRef) {
            sheetRef->close();
        }
    });
    column->addWidget(close);
    sheet->setContent(content);
    sheet->show();
    return sheet;
}

// One notification's card: beside the category's square, the title (one line, cut with an ellipsis)
// with the time at its end, the message (one line), the category and "New" pills; the "Open" chevron.
VirtualCard NotificationFragment::cardOf(const NotificationData& notification, const QString& key, double scale) {
    const NotifVisual visual = notification_rules::visualFor(notification);
    const bool unread = notification_rules::isUnread(notification);
    const bool rtl = DesignContext::instance().rightToLeft();
    VirtualCard card;
    card.key = key;
    card.title = shown_text::clipped(dynamicText(notification_rules::titleFor(notification)));
    const QString message = dynamicText(messageOf(notification));
    card.corner = VirtualCardAction{QStringLiteral("open"), rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), design::context().copy(QStringLiteral("Open")), false};
    if (!message.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{message, {}, 1, false});
    }
    // The category chip and the "New" badge under the message, in the column beside the square.
    card.pillsBesidePicture = true;
    card.pills.push_back(VirtualCardPill{design::context().copy(visual.label), visual.icon, visual.colour});
    if (unread) {
        card.pills.push_back(VirtualCardPill{design::context().copy(QStringLiteral("New")), {}, design::palette().primary});
    }
    // The category's square, its gradient under the white icon; the texts beside it.
    const double s = scale;
    VirtualCardPicture square;
    square.size = QSize(static_cast<int>(std::lround(44 * s)), static_cast<int>(std::lround(44 * s)));
    square.icon = visual.icon;
    square.tone = visual.colour;
    square.solid = true;
    card.picture = square;
    // The bar at the start edge: the category's colour with its glow while unread, the faint foreground
    // once read; a read title is dimmed.
    card.accent = unread ? visual.colour
                         : text_contrast::over(withAlpha(design::palette().textPrimary, 0.18), design::palette().surfaceCard);
    card.accentGlow = unread;
    card.titleMuted = !unread;
    // The time at the title's end, in its own order inside a right-to-left card.
    const QString time = notification.createdAt.value_or(QString());
    card.titleEnd = time.isEmpty() ? time : QStringLiteral("\u2066") + time + QStringLiteral("\u2069");
    card.accessibleName = card.title + QStringLiteral(", ") + message;
    card.accessibleDescription = design::context().copy(visual.label) + (unread ? QStringLiteral(", ") + design::context().copy(QStringLiteral("New")) : QString());
    return card;
}
