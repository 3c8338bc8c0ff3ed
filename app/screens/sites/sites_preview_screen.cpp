// The site preview page.
#include "screens/sites/sites_preview_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

namespace {

// Builds the page around a SitesPreviewState and shows what that state reports. The constructor
// branches once on validUrl: an invalid link gets an error body and nothing more, a valid one gets
// the panel with icon, title, link box and buttons. Reload, the header button and the main button
// share one lambda that calls openExternal; the state then signals its change and render copies
// the new values into the widgets. showEvent queues the first opening.
constexpr int kLinkLines = 2;

}  // namespace

// The state is built before any widget, so the link is already checked when the layout is chosen;
// the result stays fixed for the page's life. The given title goes to the header and the
// accessible name, while the panel's headline comes from the state.
SitesPreviewScreen::SitesPreviewScreen(const QString& title, const QString& link, QWidget* parent,
                                       SitesPreviewState::Opener opener)
    : QWidget(parent), m_state(link, std::move(opener)) {
    setObjectName(QStringLiteral("sites_preview"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Callbacks hold this guarded pointer, so one that runs after the page is destroyed finds null
    // and does nothing.
    QPointer<SitesPreviewScreen> self(this);
    const auto open = [self] {
        if (self) {
            self->m_state.openExternal();
        }
    };
    sites_kit::HeaderOptions bar;
    bar.title = title;
    bar.icon = QStringLiteral("visibility");
    if (m_state.validUrl()) {
        // Reload here means handing the same link to the browser again. For an invalid link the
        // callback stays empty.
        bar.onReload = open;
        auto* inBrowser = new KivoIconButton(QStringLiteral("open_in_new"), QStringLiteral("Open in browser"), 40, 22, this);
        inBrowser->setObjectName(QStringLiteral("sites_preview_open_in_browser"));
        connect(inBrowser, &TapControl::tapped, this, open);
        bar.trailing = {inBrowser};
    }
    column->addWidget(sites_kit::header(this, bar));

    if (!m_state.validUrl()) {
        column->addWidget(new ZsErrorState(QStringLiteral("Preview link is not available yet. Save your site and try again."), [self] {
            if (self) {
                page_navigation::safePop(self);
            }
        }, this), 1);
        // Leaving here keeps m_icon, m_title, m_notice and m_open null and makes no subscription;
        // render checks for this through m_title and showEvent through validUrl.
        return;
    }

    auto* frame = new PageFrame(PageFrame::Options{680, QMargins(8, 16, 8, 24), 16, false}, this);
    frame->setObjectName(QStringLiteral("zelto-sites-external-preview"));
    auto* panel = new SectionCard({}, {}, frame);
    m_icon = new QLabel(panel);
    m_icon->setTextFormat(Qt::PlainText);
    m_icon->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_icon);
    // Created empty; the render call at the end of the constructor fills it.
    m_title = page_text::label(QString(), page_text::Role::title, panel, true);
    m_title->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_title);
    auto* explain = page_text::label(QStringLiteral("On this device, ZELTO opens the secure preview in your default browser. The editor "
                                                    "remains open here so you can return and continue working."),
                                     page_text::Role::secondary, panel, true);
    explain->setAlignment(Qt::AlignCenter);
    panel->addWidget(explain);
    auto* linkBox = SectionCard::panel(panel, 4, 14);
    // The link as selectable text broken anywhere, in a box at most two lines high: a longer link
    // scrolls inside it and is still selected and copied whole.
    auto* linkText = new QPlainTextEdit(linkBox);
    linkText->setObjectName(QStringLiteral("sites_preview_link"));
    linkText->setReadOnly(true);
    linkText->setPlainText(m_state.shownLink());
    linkText->setAccessibleName(m_state.shownLink());
    linkText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    linkText->setWordWrapMode(QTextOption::WrapAnywhere);
    linkText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    linkText->setFrameShape(QFrame::NoFrame);
    // Lines wrap at the widget's width, so there is nothing to scroll sideways.
    linkText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A link reads left to right even when the application's layout runs the other way.
    linkText->setLayoutDirection(Qt::LeftToRight);
    linkText->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; }"));
    // Without the document's own margin, the height set in styleLink is spent on the text lines.
    linkText->document()->setDocumentMargin(0);
    // The font has to be set before the height is worked out, because fontMetrics follows the
    // current font. With a line spacing of 20 px the box becomes 20 * 2 + 2 = 42 px high.
    const auto styleLink = [linkText] {
        linkText->setFont(page_text::font(page_text::Role::body));
        QPalette colours = linkText->palette();
        colours.setColor(QPalette::Text, page_text::color(page_text::Role::body));
        linkText->setPalette(colours);
        linkText->setFixedHeight(linkText->fontMetrics().lineSpacing() * kLinkLines + 2);
    };
    styleLink();
    // linkText is the connection's context object, so the connection ends with the widget and the
    // raw pointer in the lambda is not used afterwards.
    connect(&DesignContext::instance(), &DesignContext::changed, linkText, styleLink);
    linkBox->addWidget(linkText);
    panel->addWidget(linkBox);
    m_notice = page_text::label(QString(), page_text::Role::danger, panel, true);
    panel->addWidget(m_notice);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    m_open = page_buttons::primary(m_state.openLabel(), QStringLiteral("zelto-sites-open-external-preview"), panel);
    m_open->setIcon(QStringLiteral("open_in_new"));
    m_open->setSyncAction(open);
    auto* copy = new GlassButton(QStringLiteral("Copy link"), QStringLiteral("content_copy"), false, panel);
    copy->setObjectName(QStringLiteral("sites_preview_copy"));
    copy->setOnPressed([self] {
        if (self) {
            self->copyLink();
        }
    });
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(copy);
    buttons->addStretch();
    panel->body()->addLayout(buttons);
    frame->addWidget(panel);
    column->addWidget(frame, 1);

    // m_changes is declared after m_state and is therefore destroyed before it, while the state
    // still exists.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The mark's colour is the theme's: a live theme switch draws it again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &SitesPreviewScreen::render);
    // No change has been signalled yet, so the first texts and icon must be drawn by hand.
    render();
}

SitesPreviewScreen::~SitesPreviewScreen() = default;

void SitesPreviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once, right after the first frame, while the page is still open.
    if (!m_scheduled && m_state.validUrl()) {
        // Set before the timer is queued and not cleared again: a second show event, or hiding and
        // showing the page later, does not open the browser another time.
        m_scheduled = true;
        QPointer<SitesPreviewScreen> self(this);
        // The zero timer waits for the event loop, which keeps the synchronous opener out of the
        // show handling. Passing this as context cancels the call if the page is destroyed first.
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->m_state.openExternal();
            }
        });
    }
}

void SitesPreviewScreen::copyLink() {
    // False means an invalid link or a copy that did not succeed, so no toast claims otherwise.
    if (!m_state.copyLink()) {
        return;
    }
    page_toast::showFor(QStringLiteral("Preview link copied"), kCopiedLife);
}

// Reads everything afresh from the state and keeps nothing between calls, so the state's signal
// and a theme change can both trigger it in any order.
void SitesPreviewScreen::render() {
    if (m_title == nullptr) {
        return;
    }
    const int size = 40;
    // opened() keeps the previous result while a new try runs, so "Open again" after a success
    // shows the check mark beside the opening title; a failed try brings the open icon back.
    m_icon->setPixmap(app_icons::icon(m_state.opened() ? QStringLiteral("check_circle") : QStringLiteral("open_in_new"),
                                      sites_kit::accent(), size)
                          .pixmap(size, size));
    page_text::setText(m_title, m_state.title());
    m_title->setAlignment(Qt::AlignCenter);
    page_text::setText(m_notice, m_state.notice().value_or(QString()));
    // Hidden without a notice, so the empty label takes no room in the panel.
    m_notice->setVisible(m_state.notice().has_value());
    m_open->setLabel(m_state.openLabel());
    // While opening: the spinner in place of its icon, no second start.
    m_open->setBusyShown(m_state.opening());
}
