// The site preview page.
#include "screens/sites/sites_preview_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/sites/sites_screen_kit.h"
#include "ui/controls/app_bars.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTimer>

SitesPreviewScreen::SitesPreviewScreen(const QString& title, const QString& link, QWidget* parent,
                                       SitesPreviewState::Opener opener)
    : QWidget(parent), m_state(link, std::move(opener)) {
    setObjectName(QStringLiteral("sites_preview"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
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
        return;
    }

    auto* frame = new PageFrame(PageFrame::Options{680, QMargins(8, 16, 8, 24), 16, false}, this);
    frame->setObjectName(QStringLiteral("zelto-sites-external-preview"));
    auto* panel = new SectionCard({}, {}, frame);
    m_icon = new QLabel(panel);
    m_icon->setTextFormat(Qt::PlainText);
    m_icon->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_icon);
    m_title = page_text::label(QString(), page_text::Role::title, panel, true);
    m_title->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_title);
    auto* explain = page_text::label(QStringLiteral("On this device, ZELTO opens the secure preview in your default browser. The editor "
                                                    "remains open here so you can return and continue working."),
                                     page_text::Role::secondary, panel, true);
    explain->setAlignment(Qt::AlignCenter);
    panel->addWidget(explain);
    auto* linkBox = SectionCard::panel(panel, 4, 14);
    auto* linkText = page_text::label(m_state.shownLink(), page_text::Role::body, linkBox, true);
    linkText->setObjectName(QStringLiteral("sites_preview_link"));
    linkText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    linkText->setLayoutDirection(Qt::LeftToRight);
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
            self->m_state.copyLink();
        }
    });
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(copy);
    buttons->addStretch();
    panel->body()->addLayout(buttons);
    frame->addWidget(panel);
    column->addWidget(frame, 1);

    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    render();
}

SitesPreviewScreen::~SitesPreviewScreen() = default;

void SitesPreviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once, right after the first frame, while the page is still open.
    if (!m_scheduled && m_state.validUrl()) {
        m_scheduled = true;
        QPointer<SitesPreviewScreen> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->m_state.openExternal();
            }
        });
    }
}

void SitesPreviewScreen::render() {
    if (m_title == nullptr) {
        return;
    }
    const int size = 40;
    m_icon->setPixmap(app_icons::icon(m_state.opened() ? QStringLiteral("check_circle") : QStringLiteral("open_in_new"),
                                      sites_kit::accent(), size)
                          .pixmap(size, size));
    page_text::setText(m_title, m_state.title());
    m_title->setAlignment(Qt::AlignCenter);
    page_text::setText(m_notice, m_state.notice().value_or(QString()));
    m_notice->setVisible(m_state.notice().has_value());
    m_open->setLabel(m_state.openLabel());
    // While opening: the spinner in place of its icon, no second start.
    m_open->setBusyShown(m_state.opening());
}
