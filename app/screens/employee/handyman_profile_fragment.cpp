// The employee profile tab.
#include "screens/employee/handyman_profile_fragment.h"

#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "locale/main.h"
#include "networks/rest_apis_dashboards.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/about/about_us_screen.h"
#include "screens/employee/entrance_motion.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/profile/profile_widgets.h"
#include "shell/notification_routes.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/reactive.h"
#include "store/roles_and_permission_store.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

namespace {

// Builds the employee's profile tab as one column of cards and tile groups, drawn from the app
// stores, the stored preferences and the tab's state object. refresh() empties the item list and
// builds it anew; store changes, a theme change and the state's `changed` callback all lead to it.
// The availability card stands outside that list and survives rebuilds, so that its tint can move
// between colours. Taps go through open() or start a task on the state, whose result comes back as
// another rebuild. The state and both layouts must exist before the first refresh().
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Taking the task by value keeps it in this coroutine's frame until it has finished. Callers drop
// the returned task and do not wait, so the interface goes on while the work runs.
QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

// The result can be null; each caller tests it and falls back to a default or skips the write.
platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

constexpr QRgb kOrange = 0xFFFF5A1F;

// A colour as a text on `background` (4.5:1), or as an icon (3:1).
QColor asText(const QColor& colour, const QColor& background) { return text_contrast::atLeast(colour, {background}, 4.5); }

// A rounded card on the card colour (or a face of its own), with a hairline outline.
class TabCard : public QWidget {
public:
    // The face is a function and not a colour, so it is asked again at each paint and follows a
    // theme change. Left empty, it gives the palette's card colour.
    explicit TabCard(QWidget* parent, std::function<QColor()> face = {}) : QWidget(parent), m_face(std::move(face)) {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& p = design::palette();
        painter.setPen(QPen(p.divider, 1));
        painter.setBrush(m_face ? m_face() : p.surfaceCard);
        // Half a pixel inwards on each side: the 1 px pen is centred on its path, so the outline
        // fills whole pixels and is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    std::function<QColor()> m_face;
};

// A titled group of tiles: the title in its colour on a header tinted 10 % with it, the tiles below,
// separated by hairlines.
class SettingsSection final : public QWidget {
public:
    SettingsSection(const QString& title, std::function<QColor()> accent, QWidget* parent)
        : QWidget(parent), m_accent(std::move(accent)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 6);
        column->setSpacing(0);
        // The title's own margins give the header its height, since paintEvent() tints down to the
        // bottom of this label.
        m_title = page_text::label(title, design::theme().text.titleSmall.withSize(14).withWeight(800), this);
        m_title->setContentsMargins(16, 12, 16, 12);
        m_title->setAccessibleName(title);
        column->addWidget(m_title);
        m_rows = new QVBoxLayout();
        m_rows->setSpacing(0);
        column->addLayout(m_rows);
        setAccessibleName(title);
    }
    void addTile(QWidget* tile) {
        // Only a tile that follows another gets a line above it, so three tiles have two lines.
        // The line widget merely holds 1 px of room; paintEvent() draws the visible line at its
        // position.
        if (m_rows->count() > 0) {
            auto* line = new QWidget(this);
            line->setFixedHeight(1);
            line->setObjectName(QStringLiteral("settings_hairline"));
            m_rows->addWidget(line);
            m_lines.append(line);
        }
        m_rows->addWidget(tile);
    }
    [[nodiscard]] QColor accent() const { return m_accent(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& p = design::palette();
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(card, p.surfaceCard);
        painter.save();
        // The clip makes the header's tint follow the round upper corners. It has to end before
        // the outline is drawn, or the outer half of that line would be cut away.
        painter.setClipPath(card);
        const QColor accent = m_accent();
        const QColor tint = colors::withOpacity(accent, 0.10);
        // QRect::bottom() is the last row inside the rectangle, hence the 1: a title at 0 that is
        // 41 px high has its bottom at 40 and gets a tint of 41 px.
        painter.fillRect(QRectF(0, 0, width(), m_title->geometry().bottom() + 1), tint);
        painter.restore();
        painter.setPen(QPen(p.divider, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(card);
        for (const QWidget* line : m_lines) {
            // The lines are children of this section, so y() is already in its coordinates. They
            // keep 14 px from both sides: at a width of 400 a line runs from 14 to 386.
            painter.fillRect(QRectF(14, line->y(), width() - 28, 1), p.divider);
        }
        // Contrast has to be measured against what is seen, so the translucent tint is first laid
        // over the card colour. Doing this at paint time keeps the title readable after a change
        // of palette.
        const QColor face = text_contrast::over(tint, p.surfaceCard);
        page_text::setColor(m_title, asText(accent, face));
    }

private:
    std::function<QColor()> m_accent;
    QLabel* m_title;
    QVBoxLayout* m_rows;
    QList<QWidget*> m_lines;
};

// The employee's photo, name and e-mail; a tap opens the profile editor.
class HeaderCard final : public TapControl {
public:
    // The store is read once, here; a changed name, e-mail or photo shows because refresh() builds
    // a new header.
    explicit HeaderCard(QWidget* parent) : TapControl(parent, 0.98) {
        setFocusRingRadius(16);
        AppStore& store = main::appStore();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(14);
        const QString photo = store.userProfileImage();
        // Without a photo nothing takes its place, and the texts start at the card's left padding,
        // or at the right one in a right-to-left layout.
        if (!photo.isEmpty()) {
            CachedImageWidget::Options options;
            options.height = 66;
            options.width = 66;
            options.circle = true;
            options.fit = ImageFit::cover;
            auto* image = new CachedImageWidget(photo, options, this);
            image->setObjectName(QStringLiteral("handyman_profile_photo"));
            row->addWidget(image, 0, Qt::AlignVCenter);
        }
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        m_name = page_text::label(store.userFullName(), design::theme().text.titleMedium.withSize(16).withWeight(700), this, true);
        m_name->setObjectName(QStringLiteral("handyman_profile_name"));
        texts->addWidget(m_name);
        texts->addWidget(page_text::named(page_text::label(store.userEmail(), page_text::Role::secondary, this, true),
                                          QStringLiteral("handyman_profile_email")));
        row->addLayout(texts, 1);
        // The card is one control, so it carries the name and e-mail itself for assistive
        // technology.
        setAccessibleName(store.userFullName());
        setAccessibleDescription(store.userEmail());
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(p.divider, 1));
        painter.setBrush(p.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        // The orange is adjusted against the card colour at each paint, as the same orange may not
        // reach 4.5:1 on both a light and a dark card.
        page_text::setColor(m_name, asText(QColor(kOrange), p.surfaceCard));
    }

private:
    QLabel* m_name;
};

// A label and its value at the end of the line, after an optional icon.
QHBoxLayout* statLine(const QString& label, const QString& value, const QString& name, QWidget* icon, QWidget* parent) {
    // The layout has no parent yet; the caller's addLayout() takes it over. The labels belong to
    // `parent` from the start.
    auto* line = new QHBoxLayout();
    line->setSpacing(10);
    if (icon != nullptr) {
        line->addWidget(icon, 0, Qt::AlignVCenter);
    }
    // The stretch of 1 gives the label the spare width, which pushes the value to the far end.
    line->addWidget(page_text::label(label + QLatin1Char(':'), page_text::Role::body, parent, true), 1);
    line->addWidget(page_text::named(page_text::label(value, page_text::Role::strong, parent), name), 0, Qt::AlignVCenter);
    return line;
}

// The orange round badge with the percent icon at the end of the commission card.
class PercentBadge final : public QWidget {
public:
    explicit PercentBadge(QWidget* parent) : QWidget(parent) {
        setFixedSize(40, 40);
        // The badge is decoration, so mouse events pass through it to what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kOrange));
        painter.drawEllipse(QRectF(rect()));
        // Insets of 10 px leave the icon a 20 px square in the middle of the 40 px circle.
        app_icons::paint(painter, QRectF(rect()).adjusted(10, 10, -10, -10), u"percent", QColor(Qt::white));
    }
};

// Dark mode uses a fixed colour; light mode lays 10 % grey over the page background. The card
// calls this at each paint, so the colour is opaque and current in both modes.
QColor commissionFace() {
    const KivoPalette& p = design::palette();
    return p.dark ? QColor(0xFF1C1F26) : text_contrast::over(colors::withOpacity(QColor(Qt::gray), 0.10), p.background);
}

}  // namespace

// The availability switch on a card tinted 10 % green while available and red while not; the tint moves
// to its new colour over 300 ms.
class AvailabilityCard final : public QWidget {
public:
    static constexpr int kTintMs = 300;
    explicit AvailabilityCard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("handyman_availability_card"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 4);
        m_row = new KivoSwitchRow(pick("Available Status", "حالة التوفر"), QString(), QString(), this);
        m_row->setObjectName(QStringLiteral("handyman_availability"));
        m_row->setSwitchScale(0.8);
        m_row->setLeadingIcon(0, 0);  // no icon: the texts start at the card's padding
        // A function again, as the subtitle must stay readable on a background that moves: face()
        // depends on m_share, which changes during the animation.
        m_row->setSubtitleColor([this] { return asText(statusColour(m_on), face()); });
        column->addWidget(m_row);
        m_tint = new QVariantAnimation(this);
        m_tint->setEasingCurve(QEasingCurve::Linear);
        connect(m_tint, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_share = value.toDouble();
            update();
            // The row needs its own repaint, because its subtitle colour is worked out from the
            // face that has just changed.
            m_row->update();
        });
    }
    [[nodiscard]] KivoSwitchRow* row() const { return m_row; }
    // Called at each rebuild, mostly with an unchanged value; the early return then leaves a
    // running tint alone instead of starting it over. m_known lets the first call through even for
    // `false`, which m_on already holds.
    void present(bool on) {
        if (m_known && on == m_on) {
            return;
        }
        const bool first = !m_known;
        m_known = true;
        m_on = on;
        m_row->setValue(on);
        m_row->setActiveColor(statusColour(true));
        m_row->setSubtitle(pick("You are", "أنت") + QLatin1Char(' ') + (on ? QStringLiteral("Online") : QStringLiteral("Offline")));
        m_tint->stop();
        // The first value is no change to show, so the card takes its colour at once, as it does
        // when reduced motion is asked for.
        if (first || kivo_motion::reduceMotion(this)) {
            m_share = on ? 1.0 : 0.0;
            update();
            return;
        }
        m_tint->setDuration(kTintMs);
        // Starts from the share reached so far, not from 0 or 1. A switch turned back when the
        // share is 0.4 goes on from 0.4, without a jump, and takes the full 300 ms.
        m_tint->setStartValue(m_share);
        m_tint->setEndValue(on ? 1.0 : 0.0);
        m_tint->start();
    }
    // 1: all green, 0: all red.
    [[nodiscard]] double greenShare() const { return m_share; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(design::palette().divider, 1));
        painter.setBrush(face());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    static QColor statusColour(bool on) {
        const KivoPalette& p = design::palette();
        return on ? p.success : p.danger;
    }
    [[nodiscard]] QColor face() const {
        // The mix comes first and the 10 % tint after it: at a share of 0.5 the card is tinted
        // with the colour halfway between red and green.
        const QColor tint = colors::lerp(statusColour(false), statusColour(true), m_share);
        return text_contrast::over(colors::withOpacity(tint, 0.10), design::palette().surfaceCard);
    }
    KivoSwitchRow* m_row;
    QVariantAnimation* m_tint;
    double m_share = 0;
    bool m_on = false;
    bool m_known = false;
};

HandymanProfileFragment::HandymanProfileFragment(QWidget* parent) : HandymanProfileFragment(Openers{}, {}, parent) {}

HandymanProfileFragment::HandymanProfileFragment(Openers openers, QWidget* parent)
    : HandymanProfileFragment(std::move(openers), {}, parent) {}

HandymanProfileFragment::HandymanProfileFragment(Openers openers, HandymanProfileState::Collaborators collaborators,
                                                 QWidget* parent)
    : QWidget(parent), m_openers(std::move(openers)) {
    setObjectName(QStringLiteral("handyman_profile"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // Key events go to the focused widget and climb to its parents when ignored, so the tab must
    // be able to take focus itself for F5 to work before a child has it.
    setFocusPolicy(Qt::StrongFocus);
    QPointer<HandymanProfileFragment> self(this);
    // Replaces any `changed` the caller passed in. The guarded pointer covers a task that ends
    // after the tab is gone: the callback then does nothing.
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    // Must come before the observer and the theme connection below, since refresh() reads the
    // state without testing the pointer.
    m_state = std::make_unique<HandymanProfileState>(std::move(collaborators));
    // Counted once, when the tab opens.
    m_experience = HandymanProfileState::experienceText(
        main::appStore().createdAt(), dart::DartDateTime::now(), DesignContext::instance().isArabic());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* indicator = new LoaderWidget(this);
    indicator->setObjectName(QStringLiteral("handyman_profile_refreshing"));
    indicator->setFixedHeight(40);
    indicator->hide();
    m_refreshIndicator = indicator;
    outer->addWidget(m_refreshIndicator);
    auto* pageFrame = new PageFrame(PageFrame::Options{900, QMargins(16, 12, 16, 24), 0}, this);
    m_column = pageFrame->column();
    // The rebuilt items have a layout of their own inside the page's column. refresh() can empty
    // it without touching the availability card, which is put into the outer column.
    m_items = new QVBoxLayout();
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(0);
    m_column->addLayout(m_items);
    outer->addWidget(pageFrame);
    reactive::observe(this, [this] {
        // Rebuilt when the store values it shows change.
        AppStore& store = main::appStore();
        // The tuple itself is thrown away; the values are read for the observer's sake, so that a
        // change to one of them runs this function again.
        [[maybe_unused]] const auto values = std::make_tuple(
            store.handymanAvailability(), store.userFullName(), store.userEmail(), store.userProfileImage(),
            store.completedBooking(), store.userWalletAmount(), store.isDarkMode(), store.isLoggedIn());
        (void)glass_panel::uiThemeNotifier().get();
        refresh();
    });
    // And when the glass theme changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refresh(); });
    // Started last, because the state may report back through `changed` and the rebuild needs the
    // layouts and the indicator in place.
    [[maybe_unused]] auto loading = drive(m_state->load());
}

// The indicator stays for a fixed time that does not depend on the load: a quick answer does not
// hide it sooner, and a slow one does not keep it longer. The first rebuild comes at once, from
// the values already known.
void HandymanProfileFragment::refreshFromTop() {
    m_refreshIndicator->show();
    // The timer can fire after the tab and its indicator are destroyed, so it holds a guarded
    // pointer and not `this`.
    QPointer<QWidget> indicator(m_refreshIndicator);
    m_refreshTimer = appClock().singleShot(std::chrono::milliseconds(kRefreshShownMs), [indicator] {
        if (indicator) {
            indicator->hide();
        }
    });
    [[maybe_unused]] auto loading = drive(m_state->load());
    refresh();
}

// isVisible() would also be false while the tab itself is not on screen; isHidden() answers for
// the indicator alone.
bool HandymanProfileFragment::showsRefreshIndicator() const { return !m_refreshIndicator->isHidden(); }

void HandymanProfileFragment::keyPressEvent(QKeyEvent* event) {
    // Takes the platform's own refresh shortcut besides F5; other keys go on to the base class.
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        refreshFromTop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The names come from the tiles built in refresh(). Only "about" is opened here; the others go to
// the opener given to the constructor, so a new tile also needs that opener to know its name.
void HandymanProfileFragment::open(const QString& page) {
    if (page == QLatin1String("about")) {
        [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
            this, [](QWidget* parent) -> QWidget* { return new AboutUsScreen(parent); }, QStringLiteral("About"));
        return;
    }
    if (m_openers.openPage) {
        m_openers.openPage(this, page);
    } else {
        // With no opener set, the tap is answered with a message instead of being silently lost.
        page_toast::show(notification_routes::unavailableMessage());
    }
}

void HandymanProfileFragment::refresh() {
    layout_items::clear(m_items);
    AppStore& store = main::appStore();
    const bool arabic = DesignContext::instance().isArabic();
    const bool signedIn = store.isLoggedIn();
    std::vector<QWidget*> items;
    // The gaps are widgets of fixed height rather than layout spacing, so they leave with the
    // other items at the next rebuild. Equal minimum and maximum heights are also how the loop at
    // the end tells them from content.
    const auto gap = [this, &items](int height) {
        auto* space = new QWidget(this);
        space->setFixedHeight(height);
        items.push_back(space);
    };

    // 1. Availability: kept across rebuilds, so its tint can move to the new colour.
    if (signedIn && store.userType() == QLatin1String("handyman")) {
        if (!m_availability) {
            m_availability = new AvailabilityCard(this);
            // The switch only passes a request to the state. The card's colour and text change
            // when a rebuild calls present() with the value the state then holds.
            connect(m_availability->row(), &KivoSwitchRow::toggled, this, [this](bool requested) {
                [[maybe_unused]] auto toggling = drive(m_state->toggleAvailability(requested));
            });
            // The card goes to place 0 and its spacing to place 1, both ahead of the item list;
            // the removal below relies on this order.
            m_column->insertWidget(0, m_availability);
            m_column->insertSpacing(1, 8);
            // Fades in only during the tab's first build. A card created later, such as after
            // signing in, simply appears.
            if (!m_entered) {
                entrance_motion::play(m_availability, entrance_motion::Timing{kItemFadeMs, 0, 0, 0, true});
            }
        }
        m_availability->present(m_state->available());
    } else if (m_availability) {
        // Deleting the widget also takes its entry out of the layout, so the spacing moves from
        // place 1 to place 0. takeAt() hands that entry over, and it must be deleted here. Taking
        // place 1 instead would remove the item list.
        delete m_availability.data();
        delete m_column->takeAt(0);  // the spacing after it
    }

    // 2. Header.
    if (signedIn) {
        auto* header = new HeaderCard(this);
        header->setObjectName(QStringLiteral("handyman_profile_header"));
        connect(header, &TapControl::tapped, this, [this] { open(QStringLiteral("edit_profile")); });
        items.push_back(header);
        gap(8);
    }

    // 3. Statistics.
    auto* stats = new TabCard(this);
    stats->setObjectName(QStringLiteral("handyman_stats"));
    auto* statsColumn = new QVBoxLayout(stats);
    statsColumn->setContentsMargins(16, 14, 16, 14);
    statsColumn->setSpacing(10);
    statsColumn->addLayout(statLine(pick("Deal Requests Delivered", "طلبات الصفقات العقارية المسلّمة"),
                                    QString::number(store.completedBooking()), QStringLiteral("handyman_delivered"), nullptr, stats));
    auto* briefcase = new GlyphView(QStringLiteral("work"), 20, [] {
        // Looked up when the icon is drawn: plain white in dark mode, otherwise a grey brought to
        // at least 3:1 against the card, the ratio used for icons and not the 4.5:1 for text.
        const KivoPalette& p = design::palette();
        return p.dark ? QColor(Qt::white) : text_contrast::atLeast(QColor(0xFF6C757D), {p.surfaceCard}, 3.0);
    }, stats);
    briefcase->setObjectName(QStringLiteral("handyman_experience_icon"));
    statsColumn->addLayout(statLine(pick("Experience", "الخبرة"), m_experience,
                                    QStringLiteral("handyman_experience"), briefcase, stats));
    items.push_back(stats);
    gap(8);

    // 4. Commission.
    const QString stored = preferences() != nullptr
                               ? preferences()->getText(QString::fromLatin1(rest_apis::kDashboardCommissionKey)).value_or(QString())
                               : QString();
    // A missing preference store and a missing entry both arrive here as an empty text, so
    // storedCommission() alone decides whether there is a card.
    if (const std::optional<Commission> commission = HandymanProfileState::storedCommission(stored)) {
        const HandymanProfileState::CommissionLines lines = HandymanProfileState::commissionLines(
            *commission, m_state->account(), main::appConfigurationStore().currencySymbol(), arabic);
        auto* card = new TabCard(this, [] { return commissionFace(); });
        card->setObjectName(QStringLiteral("handyman_commission"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(4);
        // The label, value and suffix sit side by side, and the stretch at the end keeps them
        // together at the start of the line. A suffix gets the value's object name with "_suffix"
        // added, so the two can be found separately.
        const auto line = [card](const QString& label, const QString& value, const QString& suffix, const QString& name) {
            auto* box = new QHBoxLayout();
            box->setSpacing(0);
            box->addWidget(page_text::label(label + QStringLiteral(": "), page_text::Role::body, card));
            box->addWidget(page_text::named(page_text::label(value, page_text::Role::strong, card), name));
            if (!suffix.isEmpty()) {
                box->addWidget(page_text::named(page_text::label(suffix, page_text::Role::secondary, card), name + QStringLiteral("_suffix")));
            }
            box->addStretch(1);
            return box;
        };
        texts->addLayout(line(pick("Referral Partner Type", "نوع شريك الإحالة"), lines.typeValue, {}, QStringLiteral("handyman_partner_type")));
        texts->addLayout(line(pick("My Commission", "عمولتي"), lines.commissionValue, lines.suffix, QStringLiteral("handyman_my_commission")));
        // An empty plan line gets no label, as an empty one would still take up the 4 px spacing
        // and a line's height.
        if (!lines.planLine.isEmpty()) {
            texts->addWidget(page_text::named(page_text::label(lines.planLine, page_text::Role::small, card, true),
                                              QStringLiteral("handyman_plan_line")));
        }
        row->addLayout(texts, 1);
        auto* badge = new PercentBadge(card);
        badge->setObjectName(QStringLiteral("handyman_commission_badge"));
        row->addWidget(badge, 0, Qt::AlignVCenter);
        items.push_back(card);
        gap(8);
    }

    // 5. The split proposal.
    if (m_state->showsProposal()) {
        auto* card = new TabCard(this);
        card->setObjectName(QStringLiteral("handyman_split_proposal"));
        auto* proposalColumn = new QVBoxLayout(card);
        proposalColumn->setContentsMargins(16, 14, 16, 14);
        proposalColumn->setSpacing(8);
        proposalColumn->addWidget(page_text::label(QStringLiteral("Commission split approval pending"), page_text::Role::heading, card, true));
        proposalColumn->addWidget(page_text::label(m_state->proposalText(), page_text::Role::body, card, true));
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(12);
        auto* approve = page_buttons::primary(QStringLiteral("Approve"), QStringLiteral("handyman_split_approve"), card);
        approve->setFill(QColor(kOrange));
        // Both buttons start the same state call, with true to approve and false to reject. The
        // card itself is not removed here; it is left out when a later rebuild finds
        // showsProposal() false.
        approve->setSyncAction([this] { [[maybe_unused]] auto deciding = drive(m_state->decideSplit(true)); });
        auto* reject = page_buttons::primary(QStringLiteral("Reject"), QStringLiteral("handyman_split_reject"), card);
        const QColor red = design::palette().danger;
        reject->setFill(red);
        // The text is picked from white and a near-black against the palette's red, because that
        // red may differ between themes. Both are read while building, so a theme change reaches
        // them through the rebuild.
        reject->setTextColor(text_contrast::readableOn(red, {QColor(Qt::white), QColor(0xFF17182A)}));
        reject->setSyncAction([this] { [[maybe_unused]] auto deciding = drive(m_state->decideSplit(false)); });
        buttons->addWidget(approve, 1);
        buttons->addWidget(reject, 1);
        proposalColumn->addLayout(buttons);
        items.push_back(card);
        gap(8);
    }

    // `page` serves twice: as the end of the object name and as the argument of open().
    // "help_desk" gives a row named "handyman_row_help_desk" that opens "help_desk", so renaming
    // it changes both.
    const auto tile = [this](const QString& title, const QString& page, const QString& icon, ProfileIconTint tint,
                             bool destructive, QWidget* parent) {
        ProfileTileRow::Look look;
        look.icon = icon;
        look.tint = tint;
        look.destructive = destructive;
        look.iconSize = icon == u"logout" ? 18 : 22;
        auto* row = new ProfileTileRow(title, QString(), look, parent);
        row->setObjectName(QStringLiteral("handyman_row_") + page);
        // `page` is captured by value, since the tap comes long after this call has returned.
        connect(row, &TapControl::tapped, this, [this, page] { open(page); });
        return row;
    };
    const auto orange = [] { return QColor(kOrange); };

    // 6. GENERAL.
    gap(16);
    auto* general = new SettingsSection(pick("GENERAL", "عام"), orange, this);
    general->setObjectName(QStringLiteral("handyman_section_general"));
    {
        ProfileTileRow::Look look;
        look.icon = QStringLiteral("account_balance_wallet");
        // Built without the tile helper, because it shows an amount at its end and its tap has a
        // condition.
        auto* wallet = new ProfileTileRow(pick("Wallet Balance", "رصيد المحفظة"), QString(), look, general);
        wallet->setObjectName(QStringLiteral("handyman_row_wallet_history"));
        wallet->setTrailingText(NumExtension::toPriceFormat(store.userWalletAmount().toDouble(), price_display::settings()));
        connect(wallet, &TapControl::tapped, this, [this] {
            // Asked at the tap and not while building, so the current setting counts. With online
            // payment off, the row still shows the balance and the tap does nothing.
            if (main::appConfigurationStore().onlinePaymentStatus()) {
                open(QStringLiteral("wallet_history"));
            }
        });
        general->addTile(wallet);
    }
    // Needs both a signed-in user and the help desk permission; otherwise the wallet is the
    // group's only tile and no hairline is added.
    if (signedIn && main::rolesAndPermissionStore().helpDeskList()) {
        general->addTile(tile(pick("Help Desk", "مركز المساعدة"), QStringLiteral("help_desk"), QStringLiteral("support_agent"),
                              ProfileIconTint::muted, false, general));
    }
    items.push_back(general);

    // 7. SETTING.
    gap(16);
    auto* settings = new SettingsSection(pick("SETTING", "الإعدادات"), orange, this);
    settings->setObjectName(QStringLiteral("handyman_section_setting"));
    settings->addTile(tile(pick("App Theme", "مظهر التطبيق"), QStringLiteral("theme"), QStringLiteral("palette"), ProfileIconTint::muted, false, settings));
    settings->addTile(tile(pick("App Language", "لغة التطبيق"), QStringLiteral("language"), QStringLiteral("translate"), ProfileIconTint::muted, false, settings));
    settings->addTile(tile(pick("Change Password", "تغيير كلمة المرور"), QStringLiteral("change_password"), QStringLiteral("lock_outline"),
                           ProfileIconTint::muted, false, settings));
    settings->addTile(tile(pick("About", "حول"), QStringLiteral("about"), QStringLiteral("info_outline"), ProfileIconTint::muted, false, settings));
    if (signedIn) {
        ProfileTileRow::Look look;
        look.icon = QStringLiteral("notifications_none");
        auto* push =
            new ProfileTileRow(pick("App Notifications", "إشعارات الدفع"), QString(), look, settings);
        push->setObjectName(QStringLiteral("handyman_push"));
        // The switch takes its position from the state, and a toggle goes back to the state as a
        // request, as with the availability switch.
        push->setToggle(m_state->pushShown());
        connect(push, &ProfileTileRow::toggled, this, [this](bool requested) {
            [[maybe_unused]] auto toggling = drive(m_state->togglePush(requested));
        });
        settings->addTile(push);
    }
    {
        ProfileTileRow::Look look;
        look.icon = QStringLiteral("restart_alt");
        look.tint = ProfileIconTint::updateNotify;
        look.toggleScale = 0.7;
        auto* update = new ProfileTileRow(pick("Optional Update Notify", "إشعار تحديث اختياري"), QString(), look, settings);
        update->setObjectName(QStringLiteral("handyman_update_notify"));
        // Counts as on until a value has been stored, and also when there is no preference store.
        update->setToggle(preferences() != nullptr ? preferences()->getBool(QStringLiteral("UPDATE_NOTIFY")).value_or(true) : true);
        connect(update, &ProfileTileRow::toggled, this, [this](bool requested) {
            if (preferences() != nullptr) {
                [[maybe_unused]] const bool written = preferences()->setBool(QStringLiteral("UPDATE_NOTIFY"), requested);
            }
            // This preference is not among the values observed in the constructor, so the rebuild
            // is asked for here. The new row reads the stored value instead of trusting
            // `requested`.
            refresh();
        });
        settings->addTile(update);
    }
    items.push_back(settings);

    // 8. Danger Zone.
    gap(16);
    // Upper case matches the English headings of the other groups; Arabic has no letter case, so
    // its title stays as it is.
    auto* danger = new SettingsSection(pick("Danger Zone", "منطقة الخطر").toUpper(), [] { return QColor(profile_look::kDanger); }, this);
    danger->setObjectName(QStringLiteral("handyman_section_danger"));
    danger->addTile(tile(pick("Delete Account", "حذف الحساب"), QStringLiteral("delete_account"), QStringLiteral("delete"),
                         ProfileIconTint::danger, true, danger));
    danger->addTile(tile(pick("Logout", "تسجيل الخروج"), QStringLiteral("logout"), QStringLiteral("logout"), ProfileIconTint::danger, true, danger));
    items.push_back(danger);

    // 9. The version.
    gap(20);
    const auto* info = platform_services::get<platform::AppInfo>();
    // Without app information the label is just "v".
    QLabel* version = page_text::named(page_text::label(QStringLiteral("v") + (info != nullptr ? info->describe().version : QString()),
                                                        page_text::Role::caption, this, true),
                                       QStringLiteral("handyman_version"));
    version->setAlignment(Qt::AlignCenter);
    items.push_back(version);

    // The availability card has already used the first step with a delay of 0, so the items start
    // one step later when it is there. The header then waits one kItemStaggerMs and the statistics
    // two; without the card they wait none and one.
    int place = m_availability ? 1 : 0;
    for (QWidget* item : items) {
        m_items->addWidget(item);
        // Gaps are skipped and do not raise `place`, so the delay between two neighbouring cards
        // is one step despite the gap between them.
        if (!m_entered && item->minimumHeight() != item->maximumHeight()) {
            entrance_motion::play(item, entrance_motion::Timing{kItemFadeMs, place++ * kItemStaggerMs, 0, 0, true});
        }
    }
    // Set only after the whole first build, as both the availability card and the loop above test
    // it. From then on rebuilds show their items at once; otherwise each store change would fade
    // the page in again.
    m_entered = true;
}
