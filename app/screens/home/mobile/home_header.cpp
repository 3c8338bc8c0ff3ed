// The mobile home's header.
#include "screens/home/mobile/home_header.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/home/mobile/home_mobile_kit.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// Lays out the home's top row: the wordmark takes the spare width, and the round buttons follow
// it. The constructor builds the wordmark, the wallet button if asked for, and the notifications
// button. An observer on the app store then feeds the badge and passes the picture address to
// placeProfile, which creates the profile button or replaces it when the address has changed. Taps
// go through the callbacks held in m_actions, where an empty callback makes the tap do nothing.
constexpr char kWordmark[] = "assets/logos/logo_text.png";

// The wordmark: the image fitted in 145 × 48, or "ZELTO" in its place; on the light theme it stands
// on a dark rounded box.
class Wordmark final : public QWidget {
public:
    explicit Wordmark(QWidget* parent)
        : QWidget(parent), m_image(app_assets::pixmap(QString::fromLatin1(kWordmark))) {
        setObjectName(QStringLiteral("home-wordmark"));
        accessibility::setRole(this, QAccessible::Graphic);
        setAccessibleName(QStringLiteral("ZELTO"));
        // The 14 extra pixels on the light theme are the 7-pixel inset that paintEvent takes off
        // at top and bottom, so the content keeps its 48 either way. Change both numbers together.
        setFixedHeight(48 + (design::context().darkMode() ? 0 : 14));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = design::context().darkMode();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QFont font = design::font(design::theme().text.headlineSmall.withSize(27).withWeight(900));
        // An image gets a fixed 145 whatever its own size; the text is measured in the font it is
        // drawn with. With the image on the light theme the box is 145 + 2 × 7 = 159 wide and 62
        // high.
        const double contentWidth =
            hasImage() ? 145.0 : QFontMetricsF(font).horizontalAdvance(QStringLiteral("ZELTO")) + 2;
        const double inset = dark ? 0 : 7;
        QRectF box(0, 0, contentWidth + 2 * inset, height());
        // The widget is usually wider than the box because it expands in the row, so right-to-left
        // has to move the box to the reading start itself.
        if (rtl) {
            box.moveRight(width());
        }
        if (!dark) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xFF161B2B));
            painter.drawRoundedRect(box, 12, 12);
        }
        const QRectF content = box.adjusted(inset, inset, -inset, -inset);
        if (hasImage()) {
            // The tighter side sets the scale: a 290 × 48 image in 145 × 48 becomes 145 × 24,
            // centred with 12 free above and below.
            const QSizeF fitted = QSizeF(m_image.size()).scaled(content.size(), Qt::KeepAspectRatio);
            painter.drawPixmap(QRectF(QPointF(content.center().x() - fitted.width() / 2,
                                              content.center().y() - fitted.height() / 2),
                                      fitted),
                               m_image, QRectF(m_image.rect()));
            return;
        }
        painter.setFont(font);
        // On the light theme the text stands on the dark box, so the theme's own dark text colour
        // would not show there.
        painter.setPen(dark ? design::theme().scheme.onSurface : QColor(Qt::white));
        painter.drawText(content, Qt::AlignCenter, QStringLiteral("ZELTO"));
    }

private:
    QPixmap m_image;
};

}  // namespace

ProviderHomeHeader::ProviderHomeHeader(bool showWallet, Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("home-header"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(9);
    auto* wordmark = new Wordmark(this);
    m_wordmarkImage = wordmark->hasImage();
    m_row->addWidget(wordmark, 1, Qt::AlignVCenter);
    if (showWallet) {
        m_wallet = new ZeltoOverlayCircleButton(QString(), design::context().copy(QStringLiteral("Wallet")),
                                                48, this);
        m_wallet->setObjectName(QStringLiteral("home-wallet-shortcut"));
        // The glyph keeps its 30 pixels, centred in the circle.
        auto* centre = new QWidget(m_wallet);
        auto* centring = new QGridLayout(centre);
        centring->setContentsMargins(0, 0, 0, 0);
        centring->addWidget(new ZeltoHomeWalletGlyph(centre), 0, 0, Qt::AlignCenter);
        m_wallet->setChild(centre);
        connect(m_wallet, &TapControl::tapped, this, [this] {
            if (m_actions.wallet) {
                m_actions.wallet();
            }
        });
        m_row->addWidget(m_wallet, 0, Qt::AlignVCenter);
    }
    m_notifications =
        new ZeltoOverlayCircleButton(home_kit::glyph("notifications", "inbox"),
                                     design::context().copy(QStringLiteral("Notifications")), 48, this);
    m_notifications->setObjectName(QStringLiteral("home-notifications"));
    connect(m_notifications, &TapControl::tapped, this, [this] {
        if (m_actions.notifications) {
            m_actions.notifications();
        }
    });
    m_row->addWidget(m_notifications, 0, Qt::AlignVCenter);

    // One callback handles both store values, so a run caused by the unread count also reaches
    // placeProfile; its early return keeps the button in place then.
    reactive::observe(this, [this] {
        const AppStore& store = main::appStore();
        const auto count = store.notificationCount().toInt64();
        // Zero or a negative count clears the badge instead of showing a number.
        m_notifications->setBadgeCount(count > 0 ? std::optional<int>(static_cast<int>(count))
                                                 : std::nullopt);
        placeProfile(store.userProfileImage());
    });
}

void ProviderHomeHeader::placeProfile(const QString& imageAddress) {
    // The null test matters on the first run: m_profileAddress starts empty, so a user without a
    // picture would compare equal and never get a button.
    if (m_profile != nullptr && imageAddress == m_profileAddress) {
        return;
    }
    m_profileAddress = imageAddress;
    // Deleting the old button also takes it out of the row and drops its connection; on the first
    // run the pointer is null and nothing happens. A pointer taken from profileButton() earlier is
    // dangling after this, so ask for it again.
    delete m_profile;
    m_profile =
        new ZeltoHomeProfileButton(imageAddress, design::context().copy(QStringLiteral("Profile")), this);
    m_profile->setObjectName(QStringLiteral("home-profile"));
    connect(m_profile, &TapControl::tapped, this, [this] {
        if (m_actions.profile) {
            m_actions.profile();
        }
    });
    m_row->addWidget(m_profile, 0, Qt::AlignVCenter);
}
