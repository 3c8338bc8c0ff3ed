/*
 * Loads a directory of contacts and shows it as a searchable list of cards, with a detail page for
 * the card that is opened. QovaContactsState asks the source which directory applies, fetches and
 * sorts the rows in a coroutine, and emits changed(); the list screen answers by redrawing itself
 * from the state. A generation counter ties each fetch to the load() that began it, so a late
 * answer from an earlier load is dropped. Cards carry the contact's index in the state's full list
 * as their key, and taps are resolved back through it. Card buttons and the detail page's tiles
 * end in the same runAction().
 */
#include "screens/qova/legacy_contacts_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "models/qova/qova_directory.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"
#include "screens/ai_chat/content/chat_wrap_layout.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/qova/qova_application_entry.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_profile_screen.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace {

// Takes UTF-8 source text and returns it in the language in force at the moment of the call. Text
// already set on a widget is a plain string, so it stays as it was until it is set again.
QString contactsCopy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// For texts whose Arabic wording is given on the spot. Both literals are decoded as UTF-8, which
// the Arabic one needs to survive as readable text.
QString contactsPick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Fetches one page of the developer's own contacts. A failure leaves as an exception, which
// QovaContactsState::run() turns into the message on screen.
QCoro::Task<std::vector<boost::json::object>> resourcePage(int page, int limit) {
    const ApiResourceDefinition* resource = resource_registry::findResourceByPath(QStringLiteral("/api/v1/qova-contacts"));
    if (resource == nullptr) {
        throw ApiException(QStringLiteral("The contact resource is not available."));
    }
    // The client is declared before the repository built on it, so it is destroyed after it. Both
    // live in the coroutine's frame and therefore last across the await below.
    const std::unique_ptr<ResourceHttpClient> client = ApiClient::instance().createDio();
    ResourceRepository repository(*client);
    QCoro::Task<ParsedListResponse> asked = repository.list(*resource, boost::json::object{{"page", page}, {"limit", limit}});
    const ParsedListResponse answer = co_await std::move(asked);
    co_return std::vector<boost::json::object>(answer.items.begin(), answer.items.end());
}

// Returns the whole official list in one answer, so neither the paging nor the contact limit in
// run() applies to it. It is a plain function so that its address can be stored in a
// QovaContactsSource.
QCoro::Task<std::vector<boost::json::object>> officialMembers() {
    QCoro::Task<std::vector<boost::json::object>> asked = PublicQovaNetwork::shared().members();
    co_return co_await std::move(asked);
}

QCoro::Task<PublicQovaChoices> sharedChoices() {
    QCoro::Task<PublicQovaChoices> asked = PublicQovaNetwork::shared().choices();
    co_return co_await std::move(asked);
}

// The index must be the contact's place in the state's full list, not its place among the search
// results. If a search leaves contacts 4 and 9, their cards carry the keys "4" and "9", and the
// screen looks those numbers up again on a tap.
VirtualCard contactCard(const QovaContactProfile& profile, int index) {
    VirtualCard card;
    card.key = QString::number(index);
    // Beside the avatar: the name (bold 16), the title, then the small outlined badges (bold 10) of the
    // promo code and the first two languages.
    card.title = shown_text::clipped(profile.name);
    card.titlePixels = 16;
    card.subtitle.push_back(VirtualCardLine{shown_text::clipped(profile.title), {}, 1, false});
    card.pillsBesidePicture = true;
    card.badgePixels = 10;
    if (!profile.promoCode.isEmpty()) {
        card.pills.push_back(VirtualCardPill{profile.promoCode, {}, {}});
    }
    // mid(0, 2) copes with shorter lists: one language gives a badge with that name alone, while
    // three give the first two joined by a comma.
    if (!profile.languages.isEmpty()) {
        card.pills.push_back(VirtualCardPill{profile.languages.mid(0, 2).join(QStringLiteral(", ")), {}, {}});
    }
    if (!profile.qovaUniqueNumber.isEmpty()) {
        card.lines.push_back(VirtualCardLine{profile.qovaUniqueNumber, {}, 1, false, true});
    }
    // The round avatar, 62 across: the photo (a public https address) over the initials.
    VirtualCardPicture avatar;
    // Without a usable public address the picture's address stays empty, and the initials set
    // below are what the card has to show.
    if (const std::optional<QUrl> photo = qova_directory::publicUrl(profile.photoUrl)) {
        avatar.address = photo->toString(QUrl::FullyEncoded);
    }
    avatar.size = QSize(62, 62);
    avatar.icon = QStringLiteral("person");
    avatar.tone = status_pill::toneColor(PillTone::primary);
    avatar.initials = profile.initials();
    avatar.initialsPixels = 18;
    avatar.tinted = true;
    card.picture = avatar;
    card.radius = 20;
    // The compact actions: icon-only tiles 42 across, 8 apart.
    card.actionSize = 42;
    card.actionGap = 8;
    // The ids given here are the strings runAction() compares with, so an id changed in one place
    // must change in the other. The label goes in as the description of an icon-only button, its
    // visible text being left empty.
    const auto action = [&card](const char* id, const char* icon, const QString& label, bool enabled) {
        card.actions.push_back(VirtualCardAction{QString::fromLatin1(id), QString::fromLatin1(icon), {}, label, false, enabled});
    };
    // Each enabled flag repeats the test runAction() makes for the same id, so a button looks
    // active exactly when its field is filled in.
    action("call", "phone_in_talk", contactsPick("Call", "اتصال"), !profile.callNumber().isEmpty());
    action("whatsapp", "chat_bubble_outline", QStringLiteral("WhatsApp"), !profile.whatsappNumber().isEmpty());
    action("email", "mail_outline", contactsPick("Email", "البريد الإلكتروني"), !profile.email.isEmpty());
    action("instagram", "photo_camera", contactsCopy("Instagram"), !profile.instagram.isEmpty());
    action("link", "link", contactsCopy("Link"), !profile.firstLinkUrl().isEmpty());
    // The "open" id is not one of runAction()'s: the list screen catches it first and treats it as
    // a tap on the card. The chevron points left in right-to-left layouts, towards where the
    // reading goes.
    card.corner = VirtualCardAction{QStringLiteral("open"),
                                    DesignContext::instance().rightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), profile.name, false};
    card.accessibleName = profile.name;
    return card;
}

// Every branch tests its field again, so an action whose value is empty falls through and does
// nothing, as does an unknown id. Both the list's cards and the detail page's tiles rely on this.
void runAction(const QovaContactProfile& profile, const QString& action) {
    if (action == QLatin1String("call") && !profile.callNumber().isEmpty()) {
        // Scheme and path are set separately, so the number is taken as path text and is not
        // parsed as a whole URL. Characters with a meaning in URLs, such as a hash sign, are then
        // encoded and do not cut the number short.
        QUrl url;
        url.setScheme(QStringLiteral("tel"));
        url.setPath(profile.callNumber());
        (void)qova_links::open(url);
    } else if (action == QLatin1String("whatsapp") && !profile.whatsappNumber().isEmpty()) {
        const QUrl url = qova_links::whatsapp(profile.whatsappNumber());
        // A path of just "/" has size 1 and holds no number, so nothing is opened for it. Any
        // longer path has something after the slash.
        if (url.path().size() > 1) {
            (void)qova_links::open(url);
        }
    } else if (action == QLatin1String("email") && !profile.email.isEmpty()) {
        // Built in parts for the same reason as the phone link: the address goes in as the path
        // and not as text to be parsed.
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(profile.email);
        (void)qova_links::open(url);
    } else if (action == QLatin1String("instagram") && !profile.instagram.isEmpty()) {
        (void)qova_links::open(qova_contacts::externalAddress(profile.instagram));
    } else if (action == QLatin1String("link") && !profile.firstLinkUrl().isEmpty()) {
        (void)qova_links::open(qova_contacts::externalAddress(profile.firstLinkUrl()));
    }
}

// A label of the page kit in its role's colour, `pixels` high at `weight`.
QLabel* sized(QLabel* label, double pixels, int weight) {
    label->setFont(design::font(page_text::style(page_text::Role::body).withSize(pixels).withWeight(weight)));
    // Handing back the same label lets the call be nested straight inside addWidget() or
    // page_text::named().
    return label;
}

// The contact's round avatar: a light tint of the primary colour inside a light outline, the photo (a
// public https address) filling it, the initials centred until it arrives and when it fails.
class ContactAvatar final : public QWidget {
public:
    ContactAvatar(const QovaContactProfile& profile, int size, QWidget* parent) : QWidget(parent), m_initials(profile.initials()), m_size(size) {
        setFixedSize(size, size);
        setObjectName(QStringLiteral("qova_contact_avatar"));
        setAccessibleName(profile.name);
        if (const std::optional<QUrl> photo = qova_directory::publicUrl(profile.photoUrl)) {
            // The image may arrive after the widget has been deleted, so the callback holds a
            // guarded pointer and not a bare this.
            QPointer<ContactAvatar> self(this);
            (void)cached_image::loadNetworkImage(photo->toString(QUrl::FullyEncoded), cached_image::decodeWidth(size, devicePixelRatioF()), this,
                                                 [self](const QImage& image) {
                                                     // A null image means the load gave nothing; m_photo
                                                     // then stays null and paintEvent() goes on drawing
                                                     // the initials.
                                                     if (self && !image.isNull()) {
                                                         self->m_photo = image;
                                                         self->update();
                                                     }
                                                 });
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // The half-pixel inset puts the centre of the one-pixel outline on pixel centres and keeps
        // it inside the widget. At size 104 the box runs from 0.5 to 103.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath circle;
        circle.addEllipse(box);
        // The translucent tint is first blended over the card's surface into one solid colour. The
        // contrast check for the initials below needs that real background, not a colour with an
        // alpha value.
        const QColor tint = text_contrast::over(colors::withOpacity(palette.primary, 0.12), palette.surfaceCard);
        painter.fillPath(circle, tint);
        if (!m_photo.isNull()) {
            // The clip must be undone before the outline is drawn; otherwise the circle would cut
            // away the outer half of its line.
            painter.save();
            painter.setClipPath(circle);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The device-independent size is used so that an image decoded for a high-density
            // screen is fitted by its logical size. Cover fills the whole circle and lets the
            // longer side run over, where the clip removes it.
            painter.drawImage(cached_image::fitRect(m_photo.deviceIndependentSize(), box, ImageFit::cover), m_photo);
            painter.restore();
        } else {
            // The detail page's 104 avatar is over 80 and gets 30-pixel initials; smaller ones get
            // 18.
            QFont font = design::font(page_text::style(page_text::Role::body).withSize(m_size > 80 ? 30 : 18).withWeight(700));
            painter.setFont(font);
            // A margin over 4.5:1: the check measures the drawn strokes, which antialiasing softens.
            painter.setPen(text_contrast::atLeast(palette.primaryText, {tint}, text_contrast::kNormalText + 0.3));
            painter.drawText(rect(), Qt::AlignCenter, m_initials);
        }
        // The outline comes last so that the photo doesn't cover it. Clearing the brush first
        // keeps the ellipse from being filled over the picture.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette.hairline, 1));
        painter.drawEllipse(box);
    }

private:
    QString m_initials;
    QImage m_photo;
    int m_size;
};

// A fully rounded pill with the outline, its text bold 10 on one line.
class MiniBadge final : public QWidget {
public:
    MiniBadge(const QString& text, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        // The badge has no fixed size: the label plus 9 at each side and 3 above and below decide
        // it, so it follows the font's height.
        row->setContentsMargins(9, 3, 9, 3);
        QLabel* label = sized(page_text::label(text, page_text::Role::body, this), 10, 700);
        row->addWidget(label);
        setAccessibleName(label->text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(design::palette().outlineStrong, 1));
        painter.setBrush(Qt::NoBrush);
        // Half the box's height as radius gives round ends whatever height the text needs.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// The texts as pills, 8 apart and wrapping; "Not provided" for none.
QWidget* chipWrap(const QStringList& texts, QWidget* parent) {
    // An empty list gives a text label in place of an empty wrap, so a caller can add the result
    // to its layout without testing for it.
    if (texts.isEmpty()) {
        return page_text::label(contactsCopy("Not provided"), page_text::Role::secondary, parent);
    }
    auto* wrap = new QWidget(parent);
    auto* layout = new ChatWrapLayout(wrap, 8);
    for (const QString& text : texts) {
        layout->addWidget(new MiniBadge(text, wrap));
    }
    return wrap;
}

// One action of the labelled row: its icon over its label in a bordered tile 54 high; disabled, drawn at
// 38 % and deaf to taps and keys.
class ContactActionTile final : public TapControl {
public:
    ContactActionTile(const QString& icon, const QString& label, bool enabled, std::function<void()> action, QWidget* parent)
        : TapControl(parent), m_icon(icon), m_label(label) {
        setFixedHeight(54);
        setMinimumWidth(44);
        // With Ignored the width of the label's text plays no part in the layout, so equal stretch
        // factors give equal tiles. The minimum of 44 still keeps each one wide enough to hit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(label);
        setToolTip(label);
        setEnabled(enabled);
        setFocusRingRadius(14);
        // The enabled state is read at the moment of the tap, not remembered from construction,
        // and an empty callback is tolerated.
        connect(this, &TapControl::tapped, this, [this, action = std::move(action)] {
            if (isEnabled() && action) {
                action();
            }
        });
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity is set before anything is drawn, so it fades border, fill, icon and label
        // together.
        painter.setOpacity(isEnabled() ? 1.0 : 0.38);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.outline, 1));
        painter.setBrush(isHovered() ? colors::withOpacity(palette.primary, 0.10) : palette.surfaceElevated);
        painter.drawRoundedRect(box, 14, 14);
        const QColor ink = page_text::color(page_text::Role::body);
        // The icon is centred across the tile: at a width of 100 it starts at (100 - 20) / 2 = 40.
        // It covers 8 to 28 from the top, which leaves 3 before the label's line at 31.
        app_icons::paint(painter, QRectF((width() - 20) / 2.0, 8, 20, 20), m_icon, page_text::color(page_text::Role::accent));
        QFont font = design::font(page_text::style(page_text::Role::body).withSize(11).withWeight(700));
        painter.setFont(font);
        painter.setPen(ink);
        const QFontMetrics metrics(font);
        const QRect line(2, 31, width() - 4, metrics.height());
        // A label too long for the tile is shortened with an ellipsis; the full text remains
        // available as the tooltip and the accessible name.
        painter.drawText(line, Qt::AlignCenter, metrics.elidedText(m_label, Qt::ElideRight, line.width()));
    }

private:
    QString m_icon;
    QString m_label;
};

// The five actions sharing the row's width equally.
QWidget* labelledActions(const QovaContactProfile& profile, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("qova_contact_actions"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The tiles outlive the profile reference passed in, so they share one copy of it. It is freed
    // when the last tile's callback goes.
    const auto shared = std::make_shared<const QovaContactProfile>(profile);
    const auto add = [line, row, shared](const char* id, const char* icon, const QString& label, bool enabled) {
        const QString which = QString::fromLatin1(id);
        auto* tile = new ContactActionTile(QString::fromLatin1(icon), label, enabled, [shared, which] { runAction(*shared, which); }, row);
        tile->setObjectName(QStringLiteral("qova_contact_action_") + which);
        // The same stretch factor for all five, together with the tiles' Ignored width, is what
        // makes them equally wide.
        line->addWidget(tile, 1);
    };
    add("call", "phone_in_talk", contactsPick("Call", "اتصال"), !profile.callNumber().isEmpty());
    add("whatsapp", "chat_bubble_outline", QStringLiteral("WhatsApp"), !profile.whatsappNumber().isEmpty());
    add("email", "mail_outline", contactsPick("Email", "البريد الإلكتروني"), !profile.email.isEmpty());
    add("instagram", "photo_camera", contactsCopy("Instagram"), !profile.instagram.isEmpty());
    add("link", "link", contactsCopy("Link"), !profile.firstLinkUrl().isEmpty());
    return row;
}

// A panel of the detail page: its icon (18) and bold 14 title, 12, then its lines.
SectionCard* detailSection(const QString& icon, const QString& title, QWidget* parent) {
    // Builds only the panel and its heading. The caller appends the content to the returned panel
    // and places the panel on the page itself.
    auto* panel = SectionCard::panel(parent, 8);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    head->addWidget(new QovaGlyph(icon, 18, panel), 0, Qt::AlignVCenter);
    head->addWidget(sized(page_text::label(title, page_text::Role::heading, panel), 14, 700), 1);
    panel->body()->addLayout(head);
    panel->body()->addSpacing(4);
    return panel;
}

// The label (small, muted) in a column 108 wide and the value (bold 12) beside it.
QWidget* infoLine(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLabel* name = page_text::label(label, page_text::Role::small, row);
    name->setFixedWidth(108);
    // Aligned to the top so that the label stays level with the start of a value that takes more
    // height than one line.
    line->addWidget(name, 0, Qt::AlignTop);
    // A number or an address reads left to right in either language, held at the start edge.
    QLabel* shown = sized(page_text::label(value, page_text::Role::strong, row, true), 12, 700);
    shown->setLayoutDirection(Qt::LeftToRight);
    // Because the label's own direction is forced to left-to-right, Qt does not mirror its
    // alignment. The right edge therefore has to be chosen by hand when the interface runs right
    // to left.
    shown->setAlignment((DesignContext::instance().rightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    line->addWidget(shown, 1);
    return row;
}

// A link's tile (radius 14, the outline): its icon, the label bold 12 over the subtitle on one line ("No
// URL" when empty), and an open-in-new mark when it opens something, a lock when it does not.
class ContactLinkRow final : public TapControl {
public:
    // The callback decides the whole behaviour of the row: with an empty one it is not
    // interactive, gets no connection and shows the lock. m_opens is read from the callback before
    // the constructor's body moves it away.
    ContactLinkRow(const QString& icon, const QString& label, const QString& subtitle, std::function<void()> action, QWidget* parent)
        : TapControl(parent), m_icon(icon), m_label(label), m_subtitle(subtitle.isEmpty() ? contactsCopy("No URL") : subtitle),
          m_opens(static_cast<bool>(action)) {
        setFixedHeight(58);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(m_label);
        setAccessibleDescription(m_subtitle);
        setFocusRingRadius(14);
        setInteractive(m_opens);
        if (m_opens) {
            connect(this, &TapControl::tapped, this, [action = std::move(action)] { action(); });
        }
    }
    [[nodiscard]] bool opens() const { return m_opens; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.outline, 1));
        painter.setBrush(isHovered() && m_opens ? colors::withOpacity(palette.primary, 0.08) : Qt::transparent);
        painter.drawRoundedRect(box, 14, 14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Positions below are written for left to right and mirrored here. In a row 300 wide, an
        // icon at x 14 with width 20 lands at 300 - 14 - 20 = 266 in a right-to-left layout.
        const auto place = [this, rtl](double x, double y, double w, double h) {
            return rtl ? QRectF(width() - x - w, y, w, h) : QRectF(x, y, w, h);
        };
        const double middle = height() / 2.0;
        app_icons::paint(painter, place(14, middle - 10, 20, 20), m_icon, page_text::color(page_text::Role::accent));
        app_icons::paint(painter, place(width() - 14 - 18, middle - 9, 18, 18), m_opens ? QStringLiteral("open_in_new") : QStringLiteral("lock"),
                         page_text::color(page_text::Role::secondary));
        const double textStart = 14 + 20 + 12;
        // What remains after the leading icon and the trailing mark with their gaps: a row 300
        // wide leaves 300 - 46 - 14 - 18 - 12 = 210 for the text. The lower bound of zero prevents
        // a negative width in a very narrow row.
        const double textWidth = std::max(0.0, width() - textStart - 14 - 18 - 12);
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        QFont bold = design::font(page_text::style(page_text::Role::strong).withSize(12).withWeight(700));
        QFont small = page_text::font(page_text::Role::small);
        const QFontMetrics boldMetrics(bold);
        const QFontMetrics smallMetrics(small);
        // The two lines and the gap of 2 between them are centred as one block, so the text stays
        // in the middle of the row when the font metrics change.
        const double top = middle - (boldMetrics.height() + 2 + smallMetrics.height()) / 2.0;
        painter.setFont(bold);
        painter.setPen(page_text::color(page_text::Role::strong));
        painter.drawText(place(textStart, top, textWidth, boldMetrics.height()), start,
                         boldMetrics.elidedText(m_label, Qt::ElideRight, static_cast<int>(textWidth)));
        painter.setFont(small);
        painter.setPen(page_text::color(page_text::Role::secondary));
        painter.drawText(place(textStart, top + boldMetrics.height() + 2, textWidth, smallMetrics.height()), start,
                         smallMetrics.elidedText(m_subtitle, Qt::ElideRight, static_cast<int>(textWidth)));
    }

private:
    QString m_icon;
    QString m_label;
    QString m_subtitle;
    bool m_opens;
};

}  // namespace

namespace qova_contacts {

// Turns typed text into an absolute address. A host written without a scheme would be parsed by
// QUrl as a relative path, so https is put in front; text that already contains "://" keeps the
// scheme it has. Callers test for empty text first, since here it would give a scheme with no
// host.
QUrl externalAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    return QUrl(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed);
}

}  // namespace qova_contacts

// Wires the state to the live functions above. As the state calls only what it is given, another
// set of three functions can drive the screen in the same way.
QovaContactsSource QovaContactsSource::main() {
    return {&sharedChoices, &officialMembers, &resourcePage};
}

// Construction fetches nothing. The owner connects to changed() and then calls load(), so that it
// doesn't miss the first signal.
QovaContactsState::QovaContactsState(QovaContactsSource source, QObject* parent) : QObject(parent), m_source_(std::move(source)) {}

QovaContactsState::~QovaContactsState() {
    // Makes the number held by a coroutine that is still waiting out of date, in addition to its
    // guarded pointer becoming null.
    ++m_generation;
}

// The loading state is announced before the fetch starts, so listeners can show it straight away.
// Calling this again while a fetch runs is allowed: if runs 1 and 2 overlap, run 1 finds the
// counter at 2 and its result is discarded.
void QovaContactsState::load() {
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    (void)run(QPointer<QovaContactsState>(this), ++m_generation, m_source_);
}

// Static, with its own copy of the source and a guarded pointer to the state, so it can be resumed
// after the state is gone. Results are gathered in locals and handed over in one step at the end.
QCoro::Task<void> QovaContactsState::run(QPointer<QovaContactsState> self, quint64 generation, QovaContactsSource source) {
    QString error;
    QString directory;
    std::vector<QovaContactProfile> contacts;
    try {
        QCoro::Task<PublicQovaChoices> asked = source.choices();
        const PublicQovaChoices choices = co_await std::move(asked);
        directory = choices.directorySource;
        std::vector<boost::json::object> rows;
        // There are three cases: the official network's member list, a hidden directory that
        // leaves the rows empty without any further request, and for every other value the paged
        // contact resource.
        if (directory == QLatin1String("zeltoai")) {
            QCoro::Task<std::vector<boost::json::object>> members = source.members();
            rows = co_await std::move(members);
        } else if (directory != QLatin1String("hidden")) {
            // Page after page until a short page, up to 2,000 contacts.
            for (int page = 1; static_cast<int>(rows.size()) < kMaxContacts; ++page) {
                QCoro::Task<std::vector<boost::json::object>> next = source.page(page, kPageSize);
                std::vector<boost::json::object> part = co_await std::move(next);
                // A page with fewer rows than asked for is taken as the last. When the total is an
                // exact multiple of the page size, one more request is made and its empty answer
                // ends the loop, unless the limit has been reached first.
                const bool last = static_cast<int>(part.size()) < kPageSize;
                for (boost::json::object& row : part) {
                    // Checked for each row as well as in the loop's condition, because a page may
                    // straddle the limit; the rows beyond it are left out.
                    if (static_cast<int>(rows.size()) < kMaxContacts) {
                        rows.push_back(std::move(row));
                    }
                }
                // Once the state is gone or a newer load has begun, no further pages are
                // requested. The rows gathered so far are discarded by the check after the try
                // block.
                if (last || !self || self->m_generation != generation) {
                    break;
                }
            }
        }
        // Conversion happens inside the try block, so a single row that throws fails the whole
        // load and no partial list is published.
        for (const boost::json::object& row : rows) {
            contacts.push_back(QovaContactProfile::fromJson(row));
        }
        // Names are compared without regard to case, and the stable sort keeps contacts with equal
        // names in the order they were received. The index used as a card's key refers to this
        // sorted order.
        std::stable_sort(contacts.begin(), contacts.end(), [](const QovaContactProfile& a, const QovaContactProfile& b) {
            return a.name.toLower() < b.name.toLower();
        });
    } catch (const QovaFormatError&) {
        // A format error is replaced by a general message, since its own text would mean little to
        // a user. This handler has to stay ahead of the std::exception one, because the first
        // matching handler wins.
        error = contactsCopy("QOVA service is temporarily unavailable. Please try again.");
    } catch (const ApiException& failure) {
        error = failure.message();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // The last suspension point lies above, so nothing can destroy or restart the state between
    // this check and the writes below. Leaving without a signal is right here, as a newer load
    // sends its own.
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_loading = false;
    self->m_error = error;
    // Contacts and directory name are replaced together and only on success. After a failure the
    // earlier values remain in the state, while the error makes the screen show the message in
    // place of the list.
    if (error.isEmpty()) {
        self->m_contacts = std::move(contacts);
        self->m_source = directory;
    }
    Q_EMIT self->changed();
}

void QovaContactsState::setQuery(const QString& text) {
    // Trimmed and lowercased once here, so matches() receives the text in that form. Going from
    // "arabic" to " Arabic " leaves the query equal, and no redraw is triggered.
    const QString query = text.trimmed().toLower();
    if (query != m_query) {
        m_query = query;
        Q_EMIT changed();
    }
}

// The pointers lead into m_contacts and keep its order. They hold until a later load replaces that
// list, so they are meant for immediate use and not for storing.
std::vector<const QovaContactProfile*> QovaContactsState::filtered() const {
    std::vector<const QovaContactProfile*> out;
    for (const QovaContactProfile& contact : m_contacts) {
        if (contact.matches(m_query)) {
            out.push_back(&contact);
        }
    }
    return out;
}

QString QovaContactsState::countLine() const {
    // Counts the matches and not the whole directory: with 120 contacts loaded and 3 matching, the
    // line starts with 3. Each call runs the filter again.
    return QString::number(filtered().size()) + contactsPick(" contacts", " جهة اتصال");
}

QString QovaContactsState::sourceLine() const {
    // Follows the same three-way choice as the fetch in run(), so a directory value added there
    // needs its own text here.
    return contactsCopy(m_source == QLatin1String("zeltoai")  ? "Official QOVA network"
                : m_source == QLatin1String("hidden") ? "QOVA contacts are hidden"
                                                      : "QOVA developer contacts");
}

SoftIconTile::SoftIconTile(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(44, 44);
}

void SoftIconTile::setIcon(const QString& icon) {
    m_icon = icon;
    // A repaint is enough because the tile's size is fixed and no layout depends on the icon.
    update();
}

void SoftIconTile::setOrange(bool orange) {
    m_orange = orange;
    update();
}

void SoftIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette.outline, 1));
    p.setBrush(palette.surfaceElevated);
    p.drawRoundedRect(box, 14, 14);
    // The warning colour is adjusted against the tile's own fill, which is what the icon is drawn
    // on. The threshold for large text is used, as the icon is 22 pixels high.
    const QColor ink = m_orange ? text_contrast::atLeast(palette.warning, {palette.surfaceElevated},
                                                         text_contrast::kLargeText)
                                : page_text::color(page_text::Role::body);
    // An offset of 11 centres the icon: (44 - 22) / 2.
    app_icons::paint(p, QRectF(11, 11, 22, 22), m_icon, ink);
}

QovaContactsScreen::QovaContactsScreen(QovaContactsSource source, QWidget* parent)
    : QWidget(parent), m_state(new QovaContactsState(std::move(source), this)) {
    setObjectName(QStringLiteral("qova_contacts"));
    setAccessibleName(contactsPick("QOVA Managers", "مديرو QOVA"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    // Works with the stretch given to the list further down: the page fills the window's height
    // and the list takes what the panels above it leave.
    options.fillHeight = true;
    auto* frame = new PageFrame(options);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), contactsCopy("Reload"), 40, 22);
    // Each tap starts a fresh load. render() hides the button while one is running, which keeps
    // repeated taps from piling up requests.
    connect(reload, &TapControl::tapped, m_state, &QovaContactsState::load);
    m_reload = reload;
    // The glass app bar: the title, a way back and Reload.
    GlobalGlassScaffold::Options bar;
    bar.title = contactsPick("QOVA Managers", "مديرو QOVA");
    bar.showBack = true;
    // The scaffold keeps this callback, so it holds a guarded pointer and does nothing if the page
    // has already gone.
    bar.onBack = [page = QPointer<QWidget>(this)] {
        if (page) {
            desktop_navigation::desktopSafePop(page);
        }
    };
    bar.actions = {reload};
    bar.body = frame;
    outer->addWidget(new GlobalGlassScaffold(bar, this));
    frame->addWidget(new QovaApplicationEntry(&PublicQovaNetwork::applicationsOpen, frame->body()));
    auto* panel = SectionCard::panel(frame->body(), 8);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new SoftIconTile(QStringLiteral("person_search"), panel), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // The count, source and message labels start empty. The first render(), set off by load() at
    // the end of the constructor, fills them in.
    m_count = page_text::named(page_text::label(QString(), page_text::Role::heading, panel), QStringLiteral("qova_contacts_count"));
    texts->addWidget(m_count);
    m_sourceLine = page_text::label(QString(), page_text::Role::secondary, panel);
    texts->addWidget(m_sourceLine);
    head->addLayout(texts, 1);
    panel->body()->addLayout(head);
    QPointer<QovaContactsScreen> self(this);
    auto* search = new ZeltoOverlaySearchField(contactsPick("Search name, promo or language…", "ابحث بالاسم أو الرمز الترويجي أو اللغة…"),
                                               contactsCopy("Clear search"), {}, panel);
    search->setDense(true);
    search->setRadius(18);
    search->lineEdit()->setAccessibleName(contactsPick("Search name, promo or language…", "ابحث بالاسم أو الرمز الترويجي أو اللغة…"));
    QPointer<ZeltoOverlaySearchField> field(search);
    connect(search->clearButton(), &TapControl::tapped, this, [field] {
        if (field) {
            field->lineEdit()->clear();
        }
    });
    // Typing only changes the filter over contacts that are already loaded; no request is sent for
    // a search.
    search->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setQuery(text);
        }
    });
    panel->addWidget(search);
    frame->addWidget(panel);
    // While loading, the activity indicator, centred, 40 below the panel.
    m_loading = new QWidget(frame->body());
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(0, 40, 0, 0);
    loadingColumn->addWidget(new LoaderWidget(m_loading), 0, Qt::AlignHCenter);
    frame->addWidget(m_loading);
    // The message card: a warning icon with an error, a person-off icon when nothing matches.
    m_messageCard = SectionCard::panel(frame->body(), 8);
    auto* messageRow = new QHBoxLayout();
    messageRow->setSpacing(12);
    m_messageIcon = new SoftIconTile(QStringLiteral("person_off"), m_messageCard);
    m_messageIcon->setOrange(true);
    messageRow->addWidget(m_messageIcon, 0, Qt::AlignVCenter);
    m_message = page_text::named(page_text::label(QString(), page_text::Role::body, m_messageCard, true), QStringLiteral("qova_contacts_message"));
    messageRow->addWidget(m_message, 1);
    m_messageCard->body()->addLayout(messageRow);
    frame->addWidget(m_messageCard);
    m_list = new VirtualList(frame->body());
    m_list->setObjectName(QStringLiteral("qova_contacts_list"));
    m_list->setAccessibleName(contactsPick("QOVA Managers", "مديرو QOVA"));
    frame->addWidget(m_list, 1);
    // Reads self without testing it, so a caller must do that first, as both handlers below do.
    // The range check returns null for a key that no longer fits the current list, for example one
    // from a longer list before a reload.
    const auto profileAt = [self](const QString& key) -> const QovaContactProfile* {
        const auto& contacts = self->m_state->contacts();
        const int index = key.toInt();
        return index >= 0 && index < static_cast<int>(contacts.size()) ? &contacts[static_cast<std::size_t>(index)] : nullptr;
    };
    connect(m_list, &VirtualList::opened, this, [self, profileAt](const QString& key) {
        if (!self) {
            return;
        }
        if (const QovaContactProfile* profile = profileAt(key)) {
            // The detail page is built from a copy. The pointer leads into the state's list, which
            // a later reload replaces, while the factory passed to desktopPush() keeps what it
            // captured.
            const QovaContactProfile shown = *profile;
            desktop_navigation::desktopPush(
                self, [shown](QWidget* parent) { return new QovaContactDetailScreen(shown, parent); }, QStringLiteral("/qova-contact"));
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this, [self, profileAt](const QString& key, const QString& action, const QRect&) {
        if (!self) {
            return;
        }
        // The corner button is sent on as the list's opened signal, so it and a tap on the card
        // share one path to the detail page.
        if (action == QLatin1String("open")) {
            Q_EMIT self->m_list->opened(key);
        } else if (const QovaContactProfile* profile = profileAt(key)) {
            runAction(*profile, action);
        }
    });
    // Connected before load() is called below, because load() emits changed() at once and that
    // first signal is what puts the page into its loading look.
    connect(m_state, &QovaContactsState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    m_state->load();
}

// Rebuilds everything visible from the state and keeps nothing of its own, so it can run after any
// change, be it a load, an error or a new query.
void QovaContactsScreen::render() {
    const QovaContactsState& state = *m_state;
    m_reload->setVisible(!state.loading());
    page_text::setText(m_count, state.countLine());
    page_text::setText(m_sourceLine, state.sourceLine());
    m_loading->setVisible(state.loading());
    const auto shown = state.filtered();
    // The order sets the priority: loading silences any message, an error comes before "nothing
    // found", and an empty result hides the card altogether. Without this order, a first load
    // would briefly claim that there are no contacts.
    const QString message = state.loading()         ? QString()
                            : !state.error().isEmpty() ? state.error()
                            : shown.empty()            ? contactsPick("No QOVA contacts found.", "لم يتم العثور على جهات اتصال QOVA.")
                                                       : QString();
    page_text::setText(m_message, message);
    m_messageIcon->setIcon(!state.error().isEmpty() ? QStringLiteral("warning_amber") : QStringLiteral("person_off"));
    m_messageCard->setVisible(!message.isEmpty());
    std::vector<VirtualCard> cards;
    // While loading or after an error the rows stay empty and the list is cleared, even though the
    // state may still hold contacts from an earlier load.
    if (!state.loading() && state.error().isEmpty()) {
        const auto& all = state.contacts();
        for (const QovaContactProfile* contact : shown) {
            // Each pointer in shown leads into the same contiguous list, so subtracting its start
            // gives the full-list index that the card's key needs. A search position would open
            // the wrong contact.
            cards.push_back(contactCard(*contact, static_cast<int>(contact - all.data())));
        }
    }
    m_list->setRows(std::move(cards));
}

// Lays out the page once from its own copy of the profile. It has no link to the list's state, so
// a reload there changes nothing on a page that is already open.
QovaContactDetailScreen::QovaContactDetailScreen(QovaContactProfile profile, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qova_contact"));
    setAccessibleName(contactsCopy("Manager Profile"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* canvasColumn = new QVBoxLayout(canvas);
    canvasColumn->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.spacing = 12;
    auto* frame = new PageFrame(options, canvas);
    canvasColumn->addWidget(frame);
    QWidget* body = frame->body();

    // The header: the round back button, the title and the unique number under it.
    auto* header = new QWidget(body);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    auto* back = new ZeltoBackButton(52, header);
    back->setObjectName(QStringLiteral("qova_contact_back"));
    back->setAccessibleName(contactsCopy("Back"));
    connect(back, &TapControl::tapped, back, [back] { (void)desktop_navigation::desktopSafePop(back); });
    headerRow->addWidget(back, 0, Qt::AlignVCenter);
    auto* heading = new QVBoxLayout();
    heading->setSpacing(2);
    heading->addWidget(page_text::named(sized(page_text::label(contactsCopy("Manager Profile"), page_text::Role::title, header), 24, 700),
                                        QStringLiteral("qova_contact_title")));
    if (!profile.qovaUniqueNumber.isEmpty()) {
        auto* number = page_text::clamped(profile.qovaUniqueNumber, page_text::Role::secondary, 2, header);
        number->setObjectName(QStringLiteral("qova_contact_number"));
        heading->addWidget(number);
    }
    headerRow->addLayout(heading, 1);
    frame->addWidget(header);

    // The profile panel, centred: the avatar, the name, the title, the pills and the labelled actions.
    auto* card = SectionCard::panel(body, 8);
    card->setObjectName(QStringLiteral("qova_contact_card"));
    card->body()->addWidget(new ContactAvatar(profile, 104, card), 0, Qt::AlignHCenter);
    QLabel* name = sized(page_text::label(profile.name, page_text::Role::title, card, true), 22, 700);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    card->body()->addWidget(name);
    QLabel* title = page_text::label(profile.title, page_text::Role::secondary, card, true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    card->body()->addWidget(title);
    QStringList pills;
    if (!profile.promoCode.isEmpty()) {
        pills.append(contactsCopy("Promo") + u' ' + profile.promoCode);
    }
    if (!profile.role.isEmpty()) {
        pills.append(profile.role);
    }
    // Added without a condition, so the list is never empty and chipWrap() does not show "Not
    // provided" in this place.
    pills.append(contactsCopy(profile.active ? "Active" : "Inactive"));
    auto* pillRow = new QHBoxLayout();
    pillRow->setSpacing(0);
    // Equal stretches on both sides keep the pills centred when they need less than the full
    // width.
    pillRow->addStretch(1);
    pillRow->addWidget(chipWrap(pills, card), 0);
    pillRow->addStretch(1);
    card->body()->addLayout(pillRow);
    card->body()->addSpacing(4);
    card->body()->addWidget(labelledActions(profile, card));
    frame->addWidget(card);

    auto* contact = detailSection(QStringLiteral("contact_phone"), contactsCopy("Contact"), body);
    contact->setObjectName(QStringLiteral("qova_contact_contact"));
    // A value made only of spaces counts as missing and gets no line. With neither value present
    // the panel still appears with its heading.
    for (const auto& [label, value] : {std::pair{contactsCopy("Mobile"), profile.mobile}, std::pair{contactsPick("Email", "البريد الإلكتروني"), profile.email}}) {
        if (!value.trimmed().isEmpty()) {
            contact->addWidget(infoLine(label, value, contact));
        }
    }
    frame->addWidget(contact);
    // The elements of a braced list in a loop must share one type, hence the plain literals for
    // the icon names, converted inside the loop. Both panels are shown even when their lists are
    // empty, since chipWrap() supplies a text for that.
    for (const auto& [icon, title, texts] : {std::tuple{"translate", contactsCopy("Languages"), profile.languages},
                                             std::tuple{"business", contactsCopy("Developer Patterns"), profile.developerPatterns}}) {
        auto* section = detailSection(QString::fromLatin1(icon), title, body);
        section->addWidget(chipWrap(texts, section));
        frame->addWidget(section);
    }
    auto* links = detailSection(QStringLiteral("link"), contactsCopy("Links"), body);
    links->setObjectName(QStringLiteral("qova_contact_links"));
    if (!profile.instagram.isEmpty()) {
        // The address is worked out now and captured by value, because the profile parameter ends
        // with the constructor while the row's callback lives on.
        const QUrl address = qova_contacts::externalAddress(profile.instagram);
        links->addWidget(new ContactLinkRow(QStringLiteral("photo_camera"), contactsCopy("Instagram"), profile.instagram,
                                            [address] { (void)qova_links::open(address); }, links));
    }
    for (const QovaContactLink& link : profile.links) {
        // Left empty for a link without an address, which turns the row into a locked one. Its
        // subtitle is then the storage id, or "No URL" when that is empty too.
        std::function<void()> open;
        if (!link.url.isEmpty()) {
            const QUrl address = qova_contacts::externalAddress(link.url);
            open = [address] { (void)qova_links::open(address); };
        }
        links->addWidget(new ContactLinkRow(QStringLiteral("open_in_new"), link.label, link.url.isEmpty() ? link.storageId : link.url,
                                            std::move(open), links));
    }
    // Tests both sources of rows above, so the text appears exactly when the panel would otherwise
    // hold only its heading.
    if (profile.instagram.isEmpty() && profile.links.empty()) {
        links->addWidget(page_text::label(contactsCopy("No profile links available."), page_text::Role::secondary, links, true));
    }
    frame->addWidget(links);
}
