/*
 * Turns a listing record into the VirtualCard that the list draws, with its texts, colours, pills,
 * tiles and buttons. card() assembles the whole from the smaller builders, and the rules for
 * status and next step come from listing_status. The accent is the shared thread: it colours the
 * location icon, tiles and picture, and also decides how the primary button is filled. Nothing is
 * stored here, but the primary label also depends on the payment journal, so the same listing can
 * give a different card after a payment step.
 */
#include "screens/listings/listing_card.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/listings/listing_checkout.h"
#include "screens/listings/listing_controls.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_status.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QUrl>

#include <cmath>

namespace {

QString cardCopy(const QString& english) { return design::context().copy(english); }

QString cardFormat(const QString& english, const QString& name, const QString& value) {
    return main::languages().uiFormat(english, {{name, value}});
}

QString primaryIcon(const ZeltoListingItem& item) {
    // The switch has no default: viewDetails, like a value without a case of its own, ends at the
    // eye icon below.
    switch (listing_status::primaryAction(item)) {
    case listing_status::PrimaryAction::pay:
        return QStringLiteral("credit_card");
    case listing_status::PrimaryAction::addImages:
        return QStringLiteral("add_a_photo");
    case listing_status::PrimaryAction::editAndResubmit:
        return QStringLiteral("edit_note");
    case listing_status::PrimaryAction::submit:
        return QStringLiteral("send");
    case listing_status::PrimaryAction::viewDetails:
        break;
    }
    return QStringLiteral("visibility");
}

}  // namespace

namespace listing_cards {

// The order of the tests is the priority. A listing that both lacks images and requires payment
// gets the image colour, and a pocket listing is violet whatever its state. The payment amber here
// is compared by value in primaryButton, so both places must change together.
QColor accentColor(const ZeltoListingItem& item, bool pocket) {
    if (pocket) {
        return colors::argb(0xFF8F5CFF);
    }
    if (listing_status::needsImages(item)) {
        return colors::argb(0xFFFF5A1F);
    }
    if (listing_status::requiresPayment(item)) {
        return colors::argb(0xFFFFC24D);
    }
    if (listing_status::hasChangesRequested(item)) {
        return colors::argb(0xFFFF8A3D);
    }
    // Only these two keys turn the accent green; other statuses that reach this point, unknown
    // ones included, are blue.
    const QString key = listing_status::statusKey(item);
    return colors::argb(key == u"published_ready" || key == u"paid" ? 0xFF44BBA4 : 0xFF4DB1FF);
}

QColor paymentColor(bool paid) { return colors::argb(paid ? 0xFF4CAF50 : 0xFFFFC107); }

QColor statusColor(const QString& status) {
    // Works on the raw status text, not on statusKey as the accent does, so case and surrounding
    // blanks are removed here: " Paid " is matched as "paid".
    const QString key = status.trimmed().toLower();
    if (key == u"draft") {
        return colors::argb(0xFF90A4AE);  // light blue-grey
    }
    if (key == u"pending_review") {
        return colors::argb(0xFFFFC107);  // amber
    }
    if (key == u"changes_requested") {
        return colors::argb(0xFFFF9800);  // orange
    }
    if (key == u"pending_payment") {
        return colors::argb(0xFF03A9F4);  // light blue
    }
    if (key == u"paid") {
        return colors::argb(0xFF4CAF50);  // green
    }
    if (key == u"published" || key == u"ready" || key == u"published_ready") {
        return colors::argb(0xFF009688);  // teal
    }
    // An unknown or empty status yields an invalid QColor, which stands for no colour of its own.
    return {};
}

std::vector<VirtualCardTile> factTiles(const ZeltoListingItem& item, const QColor& accent) {
    // The Images tile sets the image count against all media entries of the listing: 3 images
    // among 4 entries read "3/4". The facts line instead counts against a fixed 5.
    return {{cardCopy(QStringLiteral("total")),
             ZeltoListingFormatting::label(ZeltoListingFormatting::money(item.price, item.currency)), accent},
            {cardCopy(QStringLiteral("Images")),
             ZeltoListingFormatting::label(QString::number(listing_status::imageCount(item)) + u'/' +
                                           QString::number(item.media.size())),
             accent},
            {cardCopy(QStringLiteral("Payments")),
             ZeltoListingFormatting::label(cardCopy(listing_status::normalizedPaymentLabel(item))), accent}};
}

VirtualCardPill qualityPill(int score) {
    const QColor green = status_pill::toneColor(PillTone::success);
    VirtualCardPill pill{cardCopy(QStringLiteral("Quality")), {}, green};
    // Only the ring is clamped, not the text: a score of 130 fills the ring to 1.0 and still reads
    // "130", while -5 leaves it empty and reads "-5". Dividing by 100.0 keeps the fraction, so 85
    // becomes 0.85.
    pill.ring = VirtualCardRing{std::clamp(score, 0, 100) / 100.0, QString::number(score), green, 32};
    return pill;
}

VirtualCardAction primaryButton(const QString& icon, const QString& label, const QColor& accent) {
    VirtualCardAction button{QString::fromLatin1(kPrimaryAction), icon, label, label};
    // On the payment amber the accent itself with dark text; otherwise orange-red with the text colour.
    const bool amber = accent == colors::argb(0xFFFFC24D);
    // The accent itself is the signal for payment. A pocket listing has the violet accent, so its
    // button is orange-red even when its next step is to pay.
    button.fill = amber ? accent : colors::argb(0xFFFF5A1F);
    if (amber) {
        button.ink = colors::argb(0xFF17122F);
    }
    return button;
}

QString factsLine(const ZeltoListingItem& item) {
    QStringList facts;
    // Blank texts are left out instead of leaving an empty place between two separators; the
    // numbers below are likewise left out at zero or less.
    for (const QString* text : {&item.purpose, &item.propertyType}) {
        if (!text->trimmed().isEmpty()) {
            facts.push_back(cardCopy(ZeltoListingFormatting::label(*text)));
        }
    }
    if (item.bedrooms > 0) {
        facts.push_back(cardFormat(QStringLiteral("{count} bed"), QStringLiteral("count"), QString::number(item.bedrooms)));
    }
    if (item.bathrooms > 0) {
        facts.push_back(cardFormat(QStringLiteral("{count} bath"), QStringLiteral("count"), QString::number(item.bathrooms)));
    }
    if (item.sizeSqft > 0) {
        facts.push_back(cardFormat(QStringLiteral("{size} sqft"), QStringLiteral("size"),
                                   QString::number(item.sizeSqft, 'f', 0)));
    }
    // Added without a condition, so the line is never empty. With blank purpose and type, 2
    // bedrooms, 0 bathrooms, 850 sqft and 3 images, the English line is "2 bed • 850 sqft • 3/5
    // images".
    facts.push_back(cardFormat(QStringLiteral("{count}/5 images"), QStringLiteral("count"),
                               QString::number(listing_status::imageCount(item))));
    return facts.join(QStringLiteral(" • "));
}

QStringList channelChips(const ZeltoListingItem& item) {
    QStringList chips;
    // The limit is the smaller of 3 and the list's size, so a short or empty list is not read past
    // its end.
    for (int index = 0; index < std::min<qsizetype>(3, item.selectedChannels.size()); ++index) {
        chips.push_back(cardCopy(ZeltoListingFormatting::label(item.selectedChannels[index])));
    }
    // Five channels give three chips and "+2"; exactly three give no counter.
    if (item.selectedChannels.size() > 3) {
        chips.push_back(u'+' + QString::number(item.selectedChannels.size() - 3));
    }
    return chips;
}

bool photoAllowed(const QString& url, const QString& backEnd) {
    const QUrl address(url.trimmed());
    // Relative addresses have no host and are refused here, before the scheme is looked at.
    if (!address.isValid() || address.host().isEmpty()) {
        return false;
    }
    if (address.scheme() == u"https") {
        return true;
    }
    // An address that is not https must share scheme, host and port with the back end. QUrl gives
    // -1 for a port that is not written, so one written out and one left to the default do not
    // match. With an empty backEnd only https passes.
    const QUrl origin(backEnd);
    return !origin.host().isEmpty() && address.scheme() == origin.scheme() && address.host() == origin.host() &&
           address.port() == origin.port();
}

QString thumbnailAddress(const ZeltoListingItem& item, const QString& backEnd) {
    for (const ZeltoListingMediaItem& media : item.media) {
        if (!media.url.trimmed().isEmpty()) {
            // The search ends at the first address that is not blank, even when it is refused: a
            // later allowed picture is not tried, and the card shows its icon.
            return photoAllowed(media.url, backEnd) ? media.url.trimmed() : QString();
        }
    }
    return {};
}

// The pocket flag changes nothing but the accent and what is coloured by it.
VirtualCard card(const ZeltoListingItem& item, bool pocket, const QString& backEnd) {
    VirtualCard card;
    card.key = QString::number(item.id);
    card.title = listing_status::displayTitle(item);
    card.titleLines = 2;
    VirtualCardLine reference{listing_status::displayReference(item)};
    reference.pill = true;
    card.subtitle.push_back(reference);
    VirtualCardLine location{listing_status::displayLocation(item), QStringLiteral("location_on")};
    location.iconTone = accentColor(item, pocket);
    card.subtitle.push_back(location);
    card.pills.push_back({cardCopy(listing_controls::statusBadgeText(item.status)), QStringLiteral("circle"),
                          statusColor(item.status)});
    const bool paid = listing_status::isPaymentPaid(item);
    card.pills.push_back({cardCopy(listing_controls::paymentBadgeText(item.paymentStatus)),
                          paid ? QStringLiteral("verified") : QStringLiteral("payments"),
                          paymentColor(paid)});
    card.pills.push_back(qualityPill(item.qualityScore));
    card.accent = accentColor(item, pocket);
    card.accentFace = true;
    card.tiles = factTiles(item, card.accent);
    card.lines.push_back({factsLine(item), {}, 2, false});
    // The "+n" counter arrives as one more chip and gets the same check icon as the channels.
    for (const QString& chip : channelChips(item)) {
        VirtualCardPill portal{chip, QStringLiteral("check")};
        portal.iconTone = status_pill::toneColor(PillTone::success);
        card.chips.push_back(portal);
    }
    VirtualCardAction details{QString::fromLatin1(kDetailsAction), QStringLiteral("open_in_new"),
                              cardCopy(QStringLiteral("Listing Details")), cardCopy(QStringLiteral("Listing Details"))};
    details.outlined = true;
    card.actions.push_back(details);
    // A payment of this listing that was charged and not yet confirmed is offered for its confirmation only.
    const bool awaitsConfirmation = listing_status::primaryAction(item) == listing_status::PrimaryAction::pay &&
                                    listing_checkout::awaitsConfirmation(item.id);
    // The next step's label ("Pay now", "Add images", "Edit & resubmit", "Submit", "View details") is English
    // in both languages.
    const QString primary = awaitsConfirmation ? cardCopy(QString::fromLatin1(listing_checkout::kRetryConfirmation))
                                               : listing_status::primaryActionLabel(item);
    // While a charged payment waits for its confirmation only the label changes; the icon is still
    // that of the pay action.
    card.actions.push_back(primaryButton(primaryIcon(item), primary, card.accent));
    card.actionsSplitWidth = kActionsBesideWidth;
    card.picture = VirtualCardPicture{thumbnailAddress(item, backEnd), QSize(72, 72), QStringLiteral("apartment"), card.accent};
    card.accessibleName = card.title;
    // Uses the same primary text as the button, so the spoken description names the retry when the
    // button offers it.
    card.accessibleDescription = QStringList{listing_status::displayReference(item), listing_status::displayLocation(item),
                                             cardCopy(listing_controls::statusBadgeText(item.status)), primary}
                                     .join(QStringLiteral(", "));
    return card;
}

}  // namespace listing_cards
