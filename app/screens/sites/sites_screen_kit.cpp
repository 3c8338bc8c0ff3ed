// The website builder screens' shared pieces.
#include "screens/sites/sites_screen_kit.h"

#include "screens/sites/zelto_sites_widgets.h"

#include "kivo/pages/page_navigation.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "models/sites/zelto_sites_utils.h"
#include "networks/zelto_network_exception.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

namespace sites_kit {

// Gives the site screens a wrapping row, text and colour helpers, a change-then-reload coroutine,
// a page header and a card for a lead. The lead card draws on the others: its key comes from
// leadKey, its labels from ui and its highlight from accent. Palette and copy are read from
// DesignContext at the moment of the call, so a finished card keeps its old colours until it is
// built again.
WrapRow::WrapRow(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Reparenting hides a widget, hence the explicit show. The order of adding is the order in the
// row, and updateGeometry tells the surrounding layout that the needed size has changed.
void WrapRow::add(QWidget* child) {
    child->setParent(this);
    child->show();
    m_children.push_back(child);
    updateGeometry();
}

void WrapRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
}

// Returns the height needed at this width and moves the children only when asked, so measuring and
// placing share the same arithmetic. Three children of 40 by 20 in a width of 100: the first two
// start at 0 and 48, the third would reach 136 and wraps to y = 28, and the result is 48. Without
// children it is 0.
int WrapRow::place(int width, bool move) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int line = 0;
    for (QWidget* child : m_children) {
        const QSize size = child->sizeHint();
        // Requiring x > 0 keeps a child wider than the row on the current line when it comes
        // first, instead of leaving an empty line above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + 8;
            line = 0;
        }
        if (move) {
            // Right to left mirrors the position: in a width of 100, a child 40 wide at x = 0
            // lands at 60.
            const int left = rtl ? width - x - size.width() : x;
            child->setGeometry(left, y, std::min(size.width(), width), size.height());
        }
        x += size.width() + 8;
        line = std::max(line, size.height());
    }
    return y + line;
}

QString errorText(const std::exception& error) {
    // A network exception carries its own message as a QString; for the rest, what() is read as
    // UTF-8.
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        return network->message();
    }
    return QString::fromUtf8(error.what());
}

QString ui(const QString& english) {
    return DesignContext::instance().copy(english);
}

QColor accentBase() {
    return colors::argb(0xFFFF5A1F);
}

QColor accent() {
    // The studio's orange, made readable on the theme's card surface.
    return page_text::readable(accentBase(), DesignContext::instance().palette().surfaceCard, 4.5);
}

void toast(const QString& message) {
    page_toast::show(message);
}

// True means that both the change and the reload finished without throwing. A reload that throws
// gives a toast and false, although the change has been made and succeeded has already run. The
// token is not checked again after a successful reload, so true says nothing about whether the
// owner still exists.
QCoro::Task<bool> changeThenReload(std::weak_ptr<int> alive, QCoro::Task<void> change,
                                   std::function<QCoro::Task<void>()> reload, std::function<void()> succeeded) {
    try {
        co_await std::move(change);
        // Both callbacks may use the owner, so they are skipped once its token has expired; the
        // change itself is not undone.
        if (alive.expired()) {
            co_return false;
        }
        if (succeeded) {
            // Runs before the reload, so the success shows without waiting for the new data.
            succeeded();
        }
        QCoro::Task<void> reloading = reload();
        co_await std::move(reloading);
        co_return true;
    } catch (const std::exception& error) {
        if (!alive.expired()) {
            toast(errorText(error));
        }
    }
    co_return false;
}

GlobalGlassAppBar* header(QWidget* page, const HeaderOptions& options) {
    QPointer<QWidget> self(page);
    // On a page that hides its back button, the bar is marked as a section root and shows no
    // arrow. On other pages noBack alone removes it, together with the callback.
    const bool root = page_navigation::hidesBackButton(page);
    GlobalGlassAppBar::Options bar;
    bar.title = options.title;
    bar.icon = options.icon;
    bar.sectionRoot = root;
    bar.canGoBack = !root && !options.noBack;
    bar.showBack = !root && !options.noBack;
    if (!options.noBack) {
        bar.onBack = [self] {
            if (self) {
                page_navigation::safePop(self);
            }
        };
    }
    bar.onReload = options.onReload;
    bar.guideKey = options.guideKey;
    bar.trailing = options.trailing;
    return new GlobalGlassAppBar(bar, page);
}

QString leadKey(const ZeltoSiteLead& lead) {
    // Lead 12 of site 3 becomes "3:12". The colon keeps lead 23 of site 1 ("1:23") apart from lead
    // 3 of site 12 ("12:3").
    return QString::number(lead.siteId) + QLatin1Char(':') + QString::number(lead.id);
}

// Builds the card as a plain value from the lead's filled fields; an empty phone, email or message
// adds neither a line nor an action.
VirtualCard leadCard(const ZeltoSiteLead& lead, bool showSite, bool withMarkRead) {
    const KivoPalette& palette = DesignContext::instance().palette();
    VirtualCard card;
    card.key = leadKey(lead);
    // The studio's lead card on its glass panel: the head row holds the 8-px dot (the accent while new,
    // faint once read), the name on one line (heavier while new) and the time since it arrived.
    card.glassFace = true;
    card.radius = 28;
    card.title = shown_text::clipped(lead.name);
    card.titleStartDot = lead.isNew() ? accent() : palette.textTertiary;
    card.titlePixels = design::theme().text.bodyMedium.size;
    card.titleWeight = lead.isNew() ? 700 : 400;
    // The elapsed time is worked out now and stays as it is until the card is built again.
    card.titleEnd = zelto_sites_utils::zsTimeAgo(lead.createdAt);
    if (showSite && !lead.siteName.isEmpty()) {
        // The globe in the faint colour, before the site's name.
        VirtualCardLine site{shown_text::clipped(lead.siteName), QStringLiteral("public"), 1, false};
        site.iconTone = palette.textTertiary;
        card.subtitle.push_back(site);
    }
    // Collected once and used twice: joined with dots for the visible line, and added to the
    // accessible description below.
    QStringList contact;
    if (!lead.phone.isEmpty()) {
        contact << lead.phone;
    }
    if (!lead.email.isEmpty()) {
        contact << lead.email;
    }
    if (!contact.isEmpty()) {
        card.lines.push_back(VirtualCardLine{contact.join(QStringLiteral("  ·  ")), {}, 1, false, true});
    }
    if (!lead.message.isEmpty()) {
        card.lines.push_back(VirtualCardLine{shown_text::clipped(lead.message), {}, 2, true});
    }
    // The quick actions: icon buttons from the start, "Mark read" as a text button at the far end.
    const auto iconButton = [&palette](const char* id, const char* icon, const char* tooltip) {
        VirtualCardAction action{QString::fromLatin1(id),
                                 QString::fromLatin1(icon),
                                 {},
                                 ui(QString::fromLatin1(tooltip)),
                                 false,
                                 true};
        action.flat = true;
        action.ink = palette.primaryText;
        return action;
    };
    // One phone number brings two actions, the call and the chat.
    if (!lead.phone.isEmpty()) {
        card.actions.push_back(iconButton(lead_action::kCall, "phone_in_talk", "Call"));
        card.actions.push_back(iconButton(lead_action::kWhatsApp, "chat_bubble_outline", "WhatsApp"));
    }
    if (!lead.email.isEmpty()) {
        card.actions.push_back(iconButton(lead_action::kEmail, "mail_outline", "Email"));
    }
    if (withMarkRead && lead.isNew()) {
        VirtualCardAction markRead{QString::fromLatin1(lead_action::kMarkRead),
                                   {},
                                   ui(QStringLiteral("Mark read")),
                                   ui(QStringLiteral("Mark read")),
                                   false,
                                   true};
        markRead.flat = true;
        markRead.ink = palette.primaryText;
        card.actions.push_back(markRead);
        // The flag applies to whichever action comes last, so "Mark read" must stay the final one
        // added and the flag is set only along with it.
        card.lastActionAtEnd = true;
    }
    // The full name, while the visible title uses the clipped one.
    card.accessibleName = lead.name;
    QStringList description;
    if (lead.isNew()) {
        description << ui(QStringLiteral("New"));
    }
    if (showSite && !lead.siteName.isEmpty()) {
        description << lead.siteName;
    }
    description << contact;
    // A new lead with a phone and no email, shown with its site, reads as "New", the site's name
    // and the number, separated by commas.
    card.accessibleDescription = description.join(QStringLiteral(", "));
    return card;
}

}  // namespace sites_kit
