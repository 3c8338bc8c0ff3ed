// The release welcome, its confetti and its launcher.
#include "screens/release_welcome/release_welcome.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "services/guide/release_notes_rules.h"
#include "shell/app_lifecycle.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPromise>
#include <QScrollArea>
#include <QVariantAnimation>

#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcReleaseWelcome, "zelto.release_welcome")

namespace {

const QColor kBrand(0xE9, 0x67, 0x32);

// Chooses once, when called: a text built from it stays in that language until the widget is built
// again.
QString welcomePick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The readable name of an error's type ("std::runtime_error", not its mangled form).
QString typeName(const std::type_info& type) {
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A status
    // other than 0 means there is no readable form, and the raw name is returned instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

// Takes the colour by value, so the shared kBrand keeps its own alpha.
QColor welcomeAlpha(QColor colour, double a) {
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// Paints the confetti for the animation's value; ignores the pointer and assistive technologies.
class ConfettiLayer final : public QWidget {
public:
    // The animation is borrowed, not owned: the layer reads its current value at each paint, so it
    // must live as long as the layer can be painted. The celebration is the parent of both.
    ConfettiLayer(const QVariantAnimation* animation, QWidget* parent)
        : QWidget(parent), m_animation(animation) {
        // The layer lies over the whole welcome; without this attribute it would swallow the
        // clicks meant for the buttons below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double t = m_animation->currentValue().toDouble();
        const QList<release_welcome_rules::ConfettiPiece> pieces =
            release_welcome_rules::confetti(t, width(), height());
        if (pieces.isEmpty()) {
            return;
        }
        const QColor palette[] = {kBrand, QColor(0xDC, 0xA4, 0x4F), QColor(0x83, 0x82, 0xC6)};
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const auto& piece : pieces) {
            // Each piece moves and turns the coordinate system; without save and restore the next
            // piece would start from the previous one's position and angle.
            painter.save();
            painter.translate(piece.centre);
            // The rotation is in radians and QPainter wants degrees: 1.5708 becomes about 90.
            painter.rotate(piece.rotation * 180.0 / 3.14159265358979);
            // The piece's colour is an index into the three palette entries, so it has to stay
            // within 0 to 2. The opacity depends on the time alone and is the same for all pieces
            // of one frame.
            painter.setBrush(welcomeAlpha(palette[piece.colour], release_welcome_rules::confettiOpacity(t)));
            // The 4 × 8 rectangle is centred on the origin, so a piece turns about its own centre
            // rather than a corner.
            painter.drawRoundedRect(QRectF(-2, -4, 4, 8), 1, 1);
            painter.restore();
        }
    }

private:
    const QVariantAnimation* m_animation;
};

QLabel* welcomeCentred(const QString& text, page_text::Role role, QWidget* parent) {
    QLabel* label = page_text::label(text, role, parent, true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A text style of the welcome: `size` at `weight`.
TextStyle welcomeStyle(page_text::Role role, double size, int weight) {
    return page_text::style(role).withSize(size).withWeight(weight);
}

// The milestone label's style: 13 at weight 600 (the tile width is measured in it).
TextStyle milestoneLabelStyle() {
    // Shared by the caption and by the word measuring in WelcomeMilestones::add; if the two used
    // different fonts, the choice between row and stack would rest on wrong widths.
    return welcomeStyle(page_text::Role::body, 13, 600);
}

// The release chip: always left to right, on the brand colour at 12 % with corner radius 20.
class ReleaseChip final : public QWidget {
public:
    explicit ReleaseChip(QWidget* parent) : QWidget(parent), m_text(QStringLiteral("ZELTO · 26.10")) {
        setObjectName(QStringLiteral("release_welcome_chip"));
        setLayoutDirection(Qt::LeftToRight);
        setAccessibleName(m_text);
        accessibility::setRole(this, QAccessible::StaticText);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // The same style as in paintEvent, so the text fits what was measured. The 24 leaves 12 on
        // either side of it and the 10 leaves 5 above and below.
        const QFontMetrics metrics(design::font(welcomeStyle(page_text::Role::strong, 13, 700)));
        return {metrics.horizontalAdvance(m_text) + 24, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = welcomeAlpha(kBrand, 0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The radius is capped at half the height, which turns a low chip into a pill: at a height
        // of 28 it is 14, not 20.
        painter.drawRoundedRect(QRectF(rect()), std::min(20.0, height() / 2.0),
                                std::min(20.0, height() / 2.0));
        painter.setFont(design::font(welcomeStyle(page_text::Role::strong, 13, 700)));
        // The fill is mostly transparent, so the text colour is chosen against the fill laid over
        // the surface, not against the fill alone.
        const QColor behind = text_contrast::over(fill, DesignContext::instance().theme().scheme.surface);
        painter.setPen(page_text::readable(kBrand, behind));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The product logo in an 86 × 86 tile: corner radius 28, a diagonal gradient of the brand colour from
// 24 % to 5 %, a border of it at 25 %; a decoration assistive technologies pass over.
class LogoTile final : public QWidget {
public:
    explicit LogoTile(QWidget* parent)
        : QWidget(parent), m_logo(app_assets::pixmap(QStringLiteral("assets/logos/logo.png"))) {
        setObjectName(QStringLiteral("release_welcome_logo"));
        setFixedSize(86, 86);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        accessibility::setRole(this, QAccessible::NoRole);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, welcomeAlpha(kBrand, 0.24));
        gradient.setColorAt(1, welcomeAlpha(kBrand, 0.05));
        painter.setPen(QPen(welcomeAlpha(kBrand, 0.25), 1));
        painter.setBrush(gradient);
        // The outline is 1 wide and centred on its path; moving the path in by half a pixel keeps
        // the whole line inside the tile, from 0 to 86, instead of cutting off its outer half.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 28, 28);
        // 18 off each side of the 86 leaves a 50 × 50 box for the logo.
        const QRectF inner = QRectF(rect()).adjusted(18, 18, -18, -18);
        if (!m_logo.isNull()) {
            // Fits the logo into the box without distorting it: a 200 × 100 image becomes 50 × 25
            // and, centred on (43, 43), is drawn from (18, 30.5).
            const QSizeF shown = QSizeF(m_logo.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            painter.drawPixmap(QRectF(inner.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                               m_logo, QRectF(m_logo.rect()));
        } else {
            // When the logo could not be loaded, an icon fills the same box, so the tile is never
            // empty.
            app_icons::paint(
                painter, inner, QStringLiteral("auto_awesome"),
                page_text::readable(kBrand, DesignContext::instance().theme().scheme.surface, 3.0));
        }
    }

private:
    QPixmap m_logo;
};

QWidget* welcomeMilestone(const QString& number, const QString& label, const QString& icon, QWidget* parent) {
    // On a liquid container of corner radius 22 in the theme's inset surface (taken again on a theme
    // switch); read as "<number> <label>".
    auto* tile = new ZeltoLiquidContainer({}, parent);
    const auto restyle = [tile] {
        BoxDecoration decoration;
        decoration.color = design::theme().tokens.surfaceInset;
        decoration.radius = BorderRadiusSpec{CornerRadii::all(22), false};
        tile->setDecoration(decoration);
    };
    restyle();
    // The tile is the connection's context object, so the connection ends with it and the captured
    // pointer is not used after the tile is gone.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, tile, restyle);
    tile->setObjectName(QStringLiteral("release_milestone"));
    tile->setAccessibleName(number + u' ' + label);
    accessibility::setRole(tile, QAccessible::StaticText);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(10, 14, 10, 14);
    column->setSpacing(4);
    column->addWidget(
        new GlyphView(
            icon, 22,
            [] { return page_text::readable(kBrand, DesignContext::instance().theme().scheme.surface, 3.0); },
            tile),
        0, Qt::AlignHCenter);
    QLabel* figure = page_text::label(number, welcomeStyle(page_text::Role::value, 26, 800), tile, false);
    figure->setAlignment(Qt::AlignCenter);
    column->addWidget(figure);
    QLabel* caption = page_text::label(label, milestoneLabelStyle(), tile, true);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return tile;
}

// The three milestone tiles: in a row of equal tiles when three fit (with their widest word), else
// stacked full width.
class WelcomeMilestones final : public QWidget {
public:
    // Starts as a row; arrange() corrects the direction after each added tile and on each resize,
    // so callers only need to add tiles.
    explicit WelcomeMilestones(QWidget* parent)
        : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        setObjectName(QStringLiteral("release_milestones"));
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(10);
    }
    void add(const QString& number, const QString& label, const QString& icon) {
        QWidget* tile = welcomeMilestone(number, label, icon, this);
        // Equal stretch factors give the tiles equal shares of the row.
        m_layout->addWidget(tile, 1);
        const QFontMetrics metrics(design::font(milestoneLabelStyle()));
        // The widest single word counts, not the whole label, so a label of two words asks only
        // for the longer one. The maximum is kept across all tiles because they share one width.
        for (const QString& word : label.split(u' ', Qt::SkipEmptyParts)) {
            m_widestWord = std::max(m_widestWord, metrics.horizontalAdvance(word));
        }
        // The new label may have raised the widest word, so a row that fitted before may have to
        // become a stack now.
        arrange(width());
    }
    [[nodiscard]] bool inRow() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    void arrange(int available) {
        const bool row = release_welcome_rules::milestonesInRow(
            available, release_welcome_rules::milestoneTileWidth(m_widestWord));
        const auto direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Set only on a real change, so that a resize which keeps the arrangement does not
        // invalidate the layout again.
        if (m_layout->direction() != direction) {
            m_layout->setDirection(direction);
        }
    }
    QBoxLayout* m_layout;
    int m_widestWord = 0;
};

}  // namespace

// Builds the whole page in one scrolling column, then lays the confetti over it and starts the
// motion. The close button and the main button each keep a copy of onClose and call it unchecked,
// so it must not be empty.
ZeltoReleaseCelebration::ZeltoReleaseCelebration(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
    const DesignContext& design = DesignContext::instance();
    const bool arabic = design.isArabic();
    setObjectName(QStringLiteral("release_welcome"));
    setLayoutDirection(design.layoutDirection());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    header->addWidget(new ReleaseChip(body));
    header->addStretch(1);
    const QString closeText = welcomePick("Close welcome", "إغلاق الترحيب");
    auto* close = new KivoIconButton(QStringLiteral("close"), closeText, 40, 22, body);
    close->setAccessibleName(closeText);
    connect(close, &TapControl::tapped, this, [onClose] { onClose(); });
    header->addWidget(close);
    column->addLayout(header);

    column->addWidget(new LogoTile(body), 0, Qt::AlignHCenter);
    column->addWidget(
        welcomeCentred(welcomePick("Welcome to", "أهلًا بك في"), page_text::Role::secondary, body));
    QLabel* title = welcomeCentred(QStringLiteral("ZELTO V2.0"), page_text::Role::value, body);
    // Keeps the name and version in their order on an Arabic page, which is otherwise laid out
    // from right to left.
    title->setLayoutDirection(Qt::LeftToRight);
    title->setObjectName(QStringLiteral("release_welcome_title"));
    // Weight 900, letters 1 closer.
    TextStyle titleStyle =
        welcomeStyle(page_text::Role::value, page_text::style(page_text::Role::value).size * 1.4, 900);
    titleStyle.letterSpacing = -1;
    title->setFont(design::font(titleStyle));
    accessibility::setRole(title, QAccessible::Heading);
    column->addWidget(title);
    column->addWidget(welcomeCentred(welcomePick("A new chapter. Together.", "بداية جديدة، معًا."),
                                     page_text::Role::heading, body));
    TextStyle message = page_text::style(page_text::Role::secondary);
    message.height = 1.5;
    QLabel* messageLabel = page_text::label(
        welcomePick(
            "ZELTO grows with you. A refined experience, smarter tools, and a community growing every day.",
            "تجربة زيلتو تتطور معك. واجهة أجمل، أدوات أذكى، ومجتمع يكبر كل يوم."),
        message, body, true);
    // The label comes back as a plain QLabel; only a FittingLabel can follow the colour, and
    // another kind simply keeps the one it was given.
    if (auto* fitting = dynamic_cast<FittingLabel*>(messageLabel)) {
        fitting->followColour([] { return page_text::color(page_text::Role::secondary); });
    }
    messageLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(messageLabel);
    column->addWidget(page_text::label(welcomePick("Look how far we’ve come", "كبرنا معكم"),
                                       page_text::Role::strong, body));
    auto* milestones = new WelcomeMilestones(body);
    milestones->add(release_welcome_rules::number(150, arabic), welcomePick("Members", "عضو"),
                    QStringLiteral("people_outline"));
    milestones->add(release_welcome_rules::number(120, arabic), QStringLiteral("QOVA"),
                    QStringLiteral("verified"));
    milestones->add(release_welcome_rules::number(420, arabic), welcomePick("Developers", "مطوّر عقاري"),
                    QStringLiteral("apartment"));
    column->addWidget(milestones);
    column->addWidget(welcomeCentred(
        welcomePick("Thank you for being part of the ZELTO story.", "شكرًا لأنك جزء من قصة زيلتو."),
        page_text::Role::body, body));
    const QString go = welcomePick("Let’s go, ZELTO", "لنبدأ مع زيلتو");
    auto* button = new ZeltoLiquidButton(go, body);
    button->setObjectName(QStringLiteral("release_welcome_go"));
    button->setAccessibleName(go);
    button->setRequestedHeight(52);
    button->setSyncAction([onClose] { onClose(); });
    column->addWidget(button);
    scroll->setWidget(body);
    m_body = body;
    // Has to come after setWidget(), because QScrollArea switches the background filling of its
    // widget on there. With body and viewport both unfilled, the surface behind the page shows
    // through.
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    // Runs from 0 to 1 once over kConfettiMs; the layer turns that value into positions and
    // opacity.
    m_confetti = new QVariantAnimation(this);
    m_confetti->setStartValue(0.0);
    m_confetti->setEndValue(1.0);
    m_confetti->setDuration(release_welcome_rules::kConfettiMs);
    // A child of the celebration rather than of the scrolled body, so the confetti stays in place
    // while the content scrolls.
    m_layer = new ConfettiLayer(m_confetti, this);
    connect(m_confetti, &QVariantAnimation::valueChanged, m_layer, [this] { m_layer->update(); });
    // Needs both the animation and the layer, so it may not move further up.
    evaluateMotion();
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            &ZeltoReleaseCelebration::evaluateMotion);
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this] { followLifecycle(AppLifecycle::instance().isForeground()); });
    // Queued, so the focus is set only after control returns to the event loop, not while the page
    // is still under construction. With the button as context, the call is dropped if the button
    // is deleted first.
    QMetaObject::invokeMethod(
        button, [button] { button->setFocus(); }, Qt::QueuedConnection);
}

QSize ZeltoReleaseCelebration::sizeHint() const {
    // Asks the body, not the layout: a QScrollArea limits its own size hint, which would hide the
    // content's real height from show().
    return m_body->sizeHint();
}

double ZeltoReleaseCelebration::confettiValue() const {
    return m_confetti->currentValue().toDouble();
}

bool ZeltoReleaseCelebration::motionAllowed() {
    const DesignContext& design = DesignContext::instance();
    return !design.animationsDisabled() && !design.environment().accessibleNavigation;
}

// Called once by the constructor and again whenever the design context changes, so it must bear
// repeated calls in any state of the animation.
void ZeltoReleaseCelebration::evaluateMotion() {
    if (!motionAllowed()) {
        // Straight to its end, where nothing is painted.
        m_confetti->stop();
        // Stopping leaves the value where it was; setting the time to the full duration moves it
        // to 1. The repaint below is asked for explicitly, since valueChanged stays silent when
        // the value was 1 already.
        m_confetti->setCurrentTime(release_welcome_rules::kConfettiMs);
        m_layer->update();
        return;
    }
    // A theme switch also ends up here, and the flag keeps it from replaying the confetti. If
    // motion was not allowed at first, the flag is still false and the confetti plays once it
    // becomes allowed; a run cut short is not repeated.
    if (!m_started) {
        m_started = true;
        m_confetti->start();
    }
}

void ZeltoReleaseCelebration::followLifecycle(bool resumed) {
    // Going to the background freezes the confetti at its current value. Coming back resumes only
    // a paused animation, so one that has run out or was stopped by evaluateMotion() does not
    // start again.
    if (!resumed) {
        m_confetti->pause();
    } else if (m_confetti->state() == QAbstractAnimation::Paused && motionAllowed()) {
        m_confetti->resume();
    }
}

void ZeltoReleaseCelebration::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layer belongs to no layout, so its size is set by hand here and it is raised above the
    // scroll area again.
    m_layer->setGeometry(rect());
    m_layer->raise();
}

// Opens the welcome over the window of `context` and completes when the dialog has closed. The
// context is a QPointer because the widget may disappear during the wait; a null one ends the call
// without a dialog.
QCoro::Task<void> ZeltoReleaseCelebration::show(QPointer<QWidget> context) {
    if (!context) {
        co_return;
    }
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(16, 20, 16, 20);
    options.maxWidth = 640;
    options.shape = BorderRadiusSpec{CornerRadii::all(32), false};
    options.insetAnimationDuration = DesignContext::instance().animationsDisabled()
                                         ? std::chrono::milliseconds(0)
                                         : std::chrono::milliseconds(100);
    // The content needs a way to close the dialog, but the dialog is created from the content.
    // Both buttons therefore share this slot, which is filled once the dialog exists; its QPointer
    // turns a tap after the dialog's deletion into nothing.
    auto slot = std::make_shared<QPointer<ZeltoLiquidDialog>>();
    auto* content = new ZeltoReleaseCelebration([slot] {
        if (*slot) {
            (*slot)->accept();
        }
    });
    // As tall as its content, within the window (the rest scrolls).
    content->setMinimumSize(std::min(560, context->window()->width() - 32),
                            std::min(content->sizeHint().height() + 40, context->window()->height() - 40));
    QPointer<ZeltoLiquidDialog> dialog = new ZeltoLiquidDialog(content, options, context->window());
    *slot = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("release_welcome_dialog"));
    dialog->setAccessibleName(QStringLiteral("ZELTO V2.0"));
    accessibility::setRole(dialog, QAccessible::Dialog);
    // Remembered before the wait, since `context` itself may be gone afterwards while its window
    // is still there.
    QPointer<QWidget> window = context->window();
    // Turns the end of the dialog into something the coroutine can await. It is shared because
    // both handlers below and this coroutine hold it.
    auto closed = std::make_shared<QPromise<void>>();
    closed->start();
    QFuture<void> whenClosed = closed->future();
    // Covers a dialog destroyed without finishing, for example together with its parent window;
    // otherwise the wait would never end. After a normal close this signal comes second, and the
    // check makes it do nothing.
    QObject::connect(dialog, &QObject::destroyed, [closed] {
        if (!closed->future().isFinished()) {
            closed->finish();
        }
    });
    QObject::connect(dialog, &QDialog::finished, [closed] {
        if (!closed->future().isFinished()) {
            closed->finish();
        }
    });
    // open() returns at once, unlike exec(), so the event loop keeps running and the wait happens
    // in the co_await below. Both handlers are connected by then, so no close can be missed.
    dialog->open();
    co_await whenClosed;
    // The window the welcome covered takes the focus back (no window manager may do it for us).
    if (window) {
        window->activateWindow();
    }
}

namespace ZeltoReleaseCelebrationLauncher {

QCoro::Task<void> maybeShow(QPointer<QWidget> context) {
    // Of several callers only one gets through: the busy flag is set before the first suspension,
    // so a call made while the welcome is open returns here.
    if (release_welcome_rules::busy() || release_welcome_rules::shown() || !context) {
        co_return;
    }
    release_welcome_rules::busy() = true;
    try {
        // If one of these conditions fails, neither shown() nor the seen mark is set, so a later
        // call can try again, for instance once the app is in the foreground.
        if (!release_welcome_rules::seen() && context && ZeltoGuideLauncher::onTop(context) &&
            AppLifecycle::instance().isForeground()) {
            // A QCoro task starts running when it is called, so the dialog is already open when
            // the first line is logged. An error inside show() surfaces at the co_await and leaves
            // the flags below unset.
            auto showing = ZeltoReleaseCelebration::show(context);
            qCInfo(lcReleaseWelcome) << "release welcome shown";
            co_await std::move(showing);
            qCInfo(lcReleaseWelcome) << "release welcome closed";
            // Recorded only after the welcome has closed; if the app ends while it is open, it has
            // not been marked as seen.
            release_welcome_rules::shown() = true;
            (void)release_welcome_rules::markSeen();
        }
    } catch (const std::exception& error) {
        // Logs the type of the error but not its message, and lets it go no further: a failed
        // welcome must not disturb the caller.
        qCDebug(lcReleaseWelcome).noquote()
            << "ZELTO release welcome unavailable: " << typeName(typeid(error));
    } catch (...) {
        qCDebug(lcReleaseWelcome).noquote() << "ZELTO release welcome unavailable: unknown";
    }
    // Both handlers swallow their error, so success, failure and unmet conditions all arrive here.
    // Left at true, the flag would block every later call.
    release_welcome_rules::busy() = false;
}

}  // namespace ZeltoReleaseCelebrationLauncher
