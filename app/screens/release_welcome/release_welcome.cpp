// The release welcome, its confetti and its launcher.
#include "screens/release_welcome/release_welcome.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_text.h"
#include "services/guide/release_notes_rules.h"
#include "shell/app_lifecycle.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVariantAnimation>

#include <exception>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcReleaseWelcome, "zelto.release_welcome")

namespace {

const QColor kBrand(0xE9, 0x67, 0x32);

QString welcomePick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QColor welcomeAlpha(QColor colour, double a) {
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// Paints the confetti for the animation's value; ignores the pointer and assistive technologies.
class ConfettiLayer final : public QWidget {
public:
    ConfettiLayer(const QVariantAnimation* animation, QWidget* parent) : QWidget(parent), m_animation(animation) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double t = m_animation->currentValue().toDouble();
        const QList<release_welcome_rules::ConfettiPiece> pieces = release_welcome_rules::confetti(t, width(), height());
        if (pieces.isEmpty()) {
            return;
        }
        const QColor palette[] = {kBrand, QColor(0xDC, 0xA4, 0x4F), QColor(0x83, 0x82, 0xC6)};
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const auto& piece : pieces) {
            painter.save();
            painter.translate(piece.centre);
            painter.rotate(piece.rotation * 180.0 / 3.14159265358979);
            painter.setBrush(welcomeAlpha(palette[piece.colour], release_welcome_rules::confettiOpacity(t)));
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

QWidget* welcomeMilestone(const QString& number, const QString& label, const QString& icon, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("release_milestone"));
    tile->setAccessibleName(number + u' ' + label);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(4);
    column->addWidget(new ZeltoGuideIconTile(icon, kBrand, 40, 22, tile), 0, Qt::AlignHCenter);
    column->addWidget(welcomeCentred(number, page_text::Role::value, tile));
    column->addWidget(welcomeCentred(label, page_text::Role::strong, tile));
    tile->setAutoFillBackground(true);
    QPalette colours = tile->palette();
    colours.setColor(QPalette::Window, welcomeAlpha(kBrand, 0.08));
    tile->setPalette(colours);
    return tile;
}

// The three milestone tiles: in a row of equal tiles when three fit (with their widest word), else
// stacked full width.
class WelcomeMilestones final : public QWidget {
public:
    explicit WelcomeMilestones(QWidget* parent) : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        setObjectName(QStringLiteral("release_milestones"));
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(10);
    }
    void add(const QString& number, const QString& label, const QString& icon) {
        QWidget* tile = welcomeMilestone(number, label, icon, this);
        m_layout->addWidget(tile, 1);
        // The label's style is the tile's strong text.
        const auto* shown = tile->findChildren<QLabel*>().last();
        const QFontMetrics metrics(shown->font());
        for (const QString& word : label.split(u' ', Qt::SkipEmptyParts)) {
            m_widestWord = std::max(m_widestWord, metrics.horizontalAdvance(word));
        }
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
        if (m_layout->direction() != direction) {
            m_layout->setDirection(direction);
        }
    }
    QBoxLayout* m_layout;
    int m_widestWord = 0;
};

}  // namespace

ZeltoReleaseCelebration::ZeltoReleaseCelebration(std::function<void()> onClose, QWidget* parent) : QWidget(parent) {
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
    QLabel* chip = page_text::label(QStringLiteral("ZELTO · 26.10"), page_text::Role::strong, body);
    chip->setLayoutDirection(Qt::LeftToRight);
    chip->setContentsMargins(12, 4, 12, 4);
    chip->setAutoFillBackground(true);
    QPalette chipColours = chip->palette();
    chipColours.setColor(QPalette::Window, welcomeAlpha(kBrand, 0.12));
    chip->setPalette(chipColours);
    header->addWidget(chip);
    header->addStretch(1);
    const QString closeText = welcomePick("Close welcome", "إغلاق الترحيب");
    auto* close = new KivoIconButton(QStringLiteral("close"), closeText, 40, 22, body);
    close->setAccessibleName(closeText);
    connect(close, &TapControl::tapped, this, [onClose] { onClose(); });
    header->addWidget(close);
    column->addLayout(header);

    auto* logo = new ZeltoGuideIconTile(QStringLiteral("auto_awesome"), kBrand, 86, 40, body);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(welcomeCentred(welcomePick("Welcome to", "أهلًا بك في"), page_text::Role::secondary, body));
    QLabel* title = welcomeCentred(QStringLiteral("ZELTO V2.0"), page_text::Role::value, body);
    title->setLayoutDirection(Qt::LeftToRight);
    title->setObjectName(QStringLiteral("release_welcome_title"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setWeight(QFont::Black);
    title->setFont(big);
    accessibility::setRole(title, QAccessible::Heading);
    column->addWidget(title);
    column->addWidget(welcomeCentred(welcomePick("A new chapter. Together.", "بداية جديدة، معًا."), page_text::Role::heading, body));
    column->addWidget(welcomeCentred(welcomePick("ZELTO grows with you. A refined experience, smarter tools, and a community growing every day.",
                                   "تجربة زيلتو تتطور معك. واجهة أجمل، أدوات أذكى، ومجتمع يكبر كل يوم."),
                              page_text::Role::secondary, body));
    column->addWidget(page_text::label(welcomePick("Look how far we’ve come", "كبرنا معكم"), page_text::Role::strong, body));
    auto* milestones = new WelcomeMilestones(body);
    milestones->add(release_welcome_rules::number(150, arabic), welcomePick("Members", "عضو"),
                    QStringLiteral("people_outline"));
    milestones->add(release_welcome_rules::number(120, arabic), QStringLiteral("QOVA"), QStringLiteral("verified"));
    milestones->add(release_welcome_rules::number(420, arabic), welcomePick("Developers", "مطوّر عقاري"),
                    QStringLiteral("apartment"));
    column->addWidget(milestones);
    column->addWidget(welcomeCentred(welcomePick("Thank you for being part of the ZELTO story.", "شكرًا لأنك جزء من قصة زيلتو."),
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
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    m_confetti = new QVariantAnimation(this);
    m_confetti->setStartValue(0.0);
    m_confetti->setEndValue(1.0);
    m_confetti->setDuration(release_welcome_rules::kConfettiMs);
    m_layer = new ConfettiLayer(m_confetti, this);
    connect(m_confetti, &QVariantAnimation::valueChanged, m_layer, [this] { m_layer->update(); });
    if (design.animationsDisabled()) {
        m_confetti->setCurrentTime(release_welcome_rules::kConfettiMs);
    } else {
        m_confetti->start();
    }
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this] { followLifecycle(AppLifecycle::instance().isForeground()); });
    QMetaObject::invokeMethod(button, [button] { button->setFocus(); }, Qt::QueuedConnection);
}

QSize ZeltoReleaseCelebration::sizeHint() const {
    return m_body->sizeHint();
}

double ZeltoReleaseCelebration::confettiValue() const {
    return m_confetti->currentValue().toDouble();
}

void ZeltoReleaseCelebration::followLifecycle(bool resumed) {
    if (!resumed) {
        m_confetti->pause();
    } else if (m_confetti->state() == QAbstractAnimation::Paused) {
        m_confetti->resume();
    }
}

void ZeltoReleaseCelebration::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_layer->setGeometry(rect());
    m_layer->raise();
}

QCoro::Task<void> ZeltoReleaseCelebration::show(QPointer<QWidget> context) {
    if (!context) {
        co_return;
    }
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(16, 20, 16, 20);
    options.maxWidth = 640;
    options.shape = BorderRadiusSpec{CornerRadii::all(32), false};
    options.insetAnimationDuration =
        DesignContext::instance().animationsDisabled() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(100);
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
    QPointer<QWidget> window = context->window();
    auto closed = std::make_shared<QPromise<void>>();
    closed->start();
    QFuture<void> whenClosed = closed->future();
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
    dialog->open();
    co_await whenClosed;
    // The window the welcome covered takes the focus back (no window manager may do it for us).
    if (window) {
        window->activateWindow();
    }
}

namespace ZeltoReleaseCelebrationLauncher {

QCoro::Task<void> maybeShow(QPointer<QWidget> context) {
    if (release_welcome_rules::busy() || release_welcome_rules::shown() || !context) {
        co_return;
    }
    release_welcome_rules::busy() = true;
    try {
        if (!release_welcome_rules::seen() && context && ZeltoGuideLauncher::onTop(context) &&
            AppLifecycle::instance().isForeground()) {
            auto showing = ZeltoReleaseCelebration::show(context);
            qCInfo(lcReleaseWelcome) << "release welcome shown";
            co_await std::move(showing);
            qCInfo(lcReleaseWelcome) << "release welcome closed";
            release_welcome_rules::shown() = true;
            (void)release_welcome_rules::markSeen();
        }
    } catch (const std::exception& error) {
        qCDebug(lcReleaseWelcome).noquote() << "ZELTO release welcome unavailable: " << typeid(error).name();
    }
    release_welcome_rules::busy() = false;
}

}  // namespace ZeltoReleaseCelebrationLauncher
