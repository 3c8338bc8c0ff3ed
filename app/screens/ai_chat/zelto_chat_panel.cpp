// The embedded chat panel.
#include "screens/ai_chat/zelto_chat_panel.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// Lays a dimmed layer over the host window with one card on it, made of a header to drag by and
// the widget the builder returns. place() turns the current state (expanded, height factor,
// entrance progress, dragging) into the card's geometry; the other methods change that state and
// then call it. Escape and the close button go through requestClose(), which refuses while the
// chat is busy, whereas recheckAccess() calls finish() directly.
QString panelCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The ease-out curve: cubic Bézier (0, 0) (0.58, 1).
double easeOut(double progress) {
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        // The third point is the end of the segment; it has to be (1, 1) for the curve to finish
        // at full progress.
        bezier.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return bezier;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

// The ease-out cubic curve of the entrance: cubic Bézier (0.215, 0.61) (0.355, 1).
double easeOutCubic(double progress) {
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
        return bezier;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

constexpr std::chrono::milliseconds kSizeChange{220};
constexpr std::chrono::milliseconds kEntrance{240};

}  // namespace

ZeltoChatPanel::ZeltoChatPanel(Options options, QWidget* window)
    : QWidget(window), m_options(std::move(options)), m_heightFactor(chat_panel_geometry::kStartHeightFactor) {
    setObjectName(m_options.idPrefix + QStringLiteral("_panel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // The account the panel was opened for, which recheckAccess() compares with later. With no
    // account source both sides are 0, so only isAllowed can close the panel.
    m_account = m_options.account ? m_options.account() : 0;

    m_panel = SectionCard::panel(this, 0, chat_panel_geometry::cornerRadius(false));
    m_panel->setObjectName(m_options.idPrefix + QStringLiteral("_panel_body"));
    // The cast is unchecked: m_panel must stay a SectionCard, and place() relies on the same.
    auto* card = static_cast<SectionCard*>(m_panel);
    // A raised glass panel, its shadow under it.
    card->setLevel(ZeltoSurfaceLevel::raised);
    card->setPadding(QMargins(8, 6, 8, 8));
    m_header = new QWidget(m_panel);
    m_header->setObjectName(m_options.idPrefix + QStringLiteral("_panel_handle"));
    m_header->setCursor(Qt::SizeVerCursor);
    m_header->installEventFilter(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(8, 2, 4, 2);
    header->setSpacing(8);
    // The icon in orange (the palette's accent, kept at 3:1 on the panel), the title bold on one line.
    auto* icon = KivoIconButton::decoration(m_options.icon, 28, 20, m_header);
    icon->setObjectName(m_options.idPrefix + QStringLiteral("_panel_icon"));
    const auto orange = [] {
        const KivoPalette& palette = design::palette();
        return text_contrast::atLeast(palette.accent, {palette.surfaceCard, palette.surface}, 3.0);
    };
    icon->setColor(orange());
    // The icon is the connection's context object, so the connection ends when the icon is
    // destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, icon, [icon, orange] { icon->setColor(orange()); });
    header->addWidget(icon);
    header->addWidget(page_text::named(page_text::label(m_options.title, page_text::Role::strong, m_header),
                                       m_options.idPrefix + QStringLiteral("_panel_title")),
                      1);
    m_expand = new KivoIconButton(QStringLiteral("open_in_full"), panelCopy(QStringLiteral("Full page")), 36, 20, m_header);
    m_expand->setObjectName(m_options.idPrefix + QStringLiteral("_panel_expand"));
    connect(m_expand, &TapControl::tapped, this, [this] { setExpanded(!m_expanded); });
    header->addWidget(m_expand);
    m_close = new KivoIconButton(QStringLiteral("keyboard_arrow_down"), panelCopy(QStringLiteral("Minimize chat")), 36, 20, m_header);
    m_close->setObjectName(m_options.idPrefix + QStringLiteral("_panel_close"));
    connect(m_close, &TapControl::tapped, this, [this] { requestClose(); });
    header->addWidget(m_close);
    card->addWidget(m_header);

    // The builder's widget may keep the callback longer than the panel lives; the guarded pointer
    // turns a late report into a no-op.
    QPointer<ZeltoChatPanel> self(this);
    QWidget* chat = m_options.builder ? m_options.builder(
                                            [self](bool busy) {
                                                if (self) {
                                                    self->setBusy(busy);
                                                }
                                            },
                                            m_panel)
                                      : new QWidget(m_panel);
    // The stretch of 1 gives the chat all the height the header leaves.
    card->addWidget(chat, 1);

    if (window != nullptr) {
        // The panel is in no layout of the window, so it has to watch the window's resizes to keep
        // covering it.
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    place(false);
    // A child added to a window that is already visible stays hidden until shown. Raising puts it
    // above its siblings, and taking focus lets Escape reach keyPressEvent().
    show();
    raise();
    setFocus();
    // The dialog comes in from one full height below its place, over 240 ms on an ease-out cubic curve
    // (at once while motion is reduced). It runs on the wall clock: a run whose app clock is held still
    // still sees the dialog arrive.
    if (!kivo_motion::reduceMotion(this)) {
        m_entrance = new QVariantAnimation(this);
        m_entrance->setDuration(static_cast<int>(kEntrance.count()));
        m_entrance->setStartValue(0.0);
        m_entrance->setEndValue(1.0);
        m_rise = 0.0;
        connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
            m_rise = std::min(1.0, easeOutCubic(progress.toDouble()));
            // The last step is left to the finished handler, which places the card once at its
            // exact position.
            if (m_rise < 1.0) {
                place(false);
            }
        });
        connect(m_entrance, &QVariantAnimation::finished, this, [this] {
            // Must come before place(), which would otherwise still treat the card as coming in.
            m_rise = 1.0;
            place(false);
            if (m_entrance != nullptr) {
                // Deleted later because this handler runs inside the animation's own signal.
                m_entrance->deleteLater();
                m_entrance = nullptr;
            }
        });
        // With m_rise at 0 this moves the card to its starting point at once, so it is not first
        // seen in its final place.
        place(false);
        m_entrance->start();
    }
}

bool ZeltoChatPanel::contains(const QWidget* widget) {
    // The walk starts at the widget itself, so a panel contains itself; null gives false.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const ZeltoChatPanel*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

void ZeltoChatPanel::setExpanded(bool expanded) {
    m_expanded = expanded;
    // The icon and the tooltip name what the next tap will do, not the present state.
    m_expand->setIcon(expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"));
    m_expand->setToolTip(panelCopy(expanded ? QStringLiteral("Compact chat") : QStringLiteral("Full page")));
    m_expand->setAccessibleName(m_expand->toolTip());
    place();
}

void ZeltoChatPanel::setBusy(bool busy) {
    m_busy = busy;
    // Covers the button only; Escape does not pass through it, so requestClose() checks m_busy as
    // well.
    m_close->setInteractive(!busy);
    m_close->setToolTip(panelCopy(busy ? QStringLiteral("Finishing your request…") : QStringLiteral("Minimize chat")));
    m_close->setAccessibleName(m_close->toolTip());
}

bool ZeltoChatPanel::requestClose() {
    if (m_busy) {
        return false;
    }
    finish();
    return true;
}

void ZeltoChatPanel::recheckAccess() {
    const bool allowed = !m_options.isAllowed || m_options.isAllowed();
    const qint64 account = m_options.account ? m_options.account() : 0;
    // Losing access outranks a running request: a panel opened for account 7 closes when the
    // source reports -1, even while busy.
    if (!allowed || account != m_account) {
        finish();
    }
}

void ZeltoChatPanel::finish() {
    // The object lives on until the event loop deletes it, so a second call can still arrive. The
    // flag is set before closed is emitted, so a slot that leads back here returns and the signal
    // goes out once.
    if (m_finished) {
        return;
    }
    m_finished = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

void ZeltoChatPanel::place(bool animate) {
    const QRect area = rect();
    const QRect box = chat_panel_geometry::panelRect(area.size(), m_expanded, false, m_heightFactor, DesignContext::instance().rightToLeft());
    const double radius = chat_panel_geometry::cornerRadius(m_expanded);
    auto* card = static_cast<SectionCard*>(m_panel);
    // A running size change still aims at its old box and would overwrite the new one. Stopped
    // midway, it leaves the card where it is, and the next change starts from there.
    if (m_sizeAnimation != nullptr) {
        m_sizeAnimation->stop();
        m_sizeAnimation->deleteLater();
        m_sizeAnimation = nullptr;
    }
    // During the entrance the animate argument has no effect. In an area 800 px high with m_rise
    // at 0.25, the card sits 600 px below its place.
    if (m_rise < 1.0) {
        // Coming in: below its place by what is left of one full height.
        m_panel->setGeometry(box.translated(0, static_cast<int>(std::lround((1.0 - m_rise) * area.height()))));
        card->setRadius(radius);
        return;
    }
    // While dragging, the card has to keep up with the pointer, so it jumps to the new box. A card
    // already in place needs no animation, but its radius is still set.
    if (!animate || m_dragging || kivo_motion::reduceMotion(this) || m_panel->geometry() == box) {
        m_panel->setGeometry(box);
        card->setRadius(radius);
        return;
    }
    const QRect from = m_panel->geometry();
    const double fromRadius = card->radii().topLeft;
    m_sizeAnimation = new FrameAnimation(kSizeChange, this);
    connect(m_sizeAnimation, &FrameAnimation::valueChanged, this, [this, card, from, box, fromRadius, radius](double progress) {
        const double t = easeOut(progress);
        // Halfway between 400 and 600 this gives 500. Position and size are mixed separately, each
        // rounded to whole pixels.
        const auto mix = [t](int a, int b) { return a + static_cast<int>(std::lround((b - a) * t)); };
        m_panel->setGeometry(QRect(QPoint(mix(from.left(), box.left()), mix(from.top(), box.top())),
                                   QSize(mix(from.width(), box.width()), mix(from.height(), box.height()))));
        card->setRadius(fromRadius + (radius - fromRadius) * t);
    });
    connect(m_sizeAnimation, &FrameAnimation::completed, this, [this, card, box, radius] {
        // Sets the exact target, whatever the last step's rounding gave.
        m_panel->setGeometry(box);
        card->setRadius(radius);
        if (m_sizeAnimation != nullptr) {
            m_sizeAnimation->deleteLater();
            m_sizeAnimation = nullptr;
        }
    });
    m_sizeAnimation->forward();
}

void ZeltoChatPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    // Black at 77 of 255, about 30 % opaque. The card is a child widget and is painted on top of
    // it.
    painter.fillRect(rect(), QColor(0, 0, 0, 77));
}

void ZeltoChatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZeltoChatPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The key is used up even when a busy chat refuses to close, so it does not travel on to
        // the window behind.
        requestClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZeltoChatPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The window already has its new size when this event arrives. The change of geometry
        // leads to resizeEvent(), which places the card again.
        setGeometry(parentWidget()->rect());
    }
    if (watched == m_header) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
            // Global coordinates, because the header moves with the card during the drag and a
            // position relative to it would shift under a still pointer.
            m_dragStartY = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            const int y = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
            // Only the step since the last event is passed on, as the factor already holds the
            // earlier ones: a press at 500 followed by moves to 490 and 470 gives -10 and then
            // -20.
            m_heightFactor = chat_panel_geometry::dragged(m_heightFactor, y - m_dragStartY, height(), m_expanded);
            m_dragStartY = y;
            place();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    // The filter only watches; the base class result lets the events go on to the header and the
    // window.
    return QWidget::eventFilter(watched, event);
}
