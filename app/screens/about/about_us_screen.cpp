// The About page.
#include "screens/about/about_us_screen.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "locale/launchers.h"
#include "screens/navigation/desktop_navigation.h"
#include "kivo/pages/page_controls.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/profile/routing_control_page.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>

namespace {

constexpr int kLongPressMs = 500;

// A page that shows an HTML text under its title.
QWidget* htmlPage(const QString& html, const QString& title, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("about_html_page"));
    page->setAccessibleName(title);
    auto* column = new QVBoxLayout(page);
    auto* back = new ZeltoBackButton(48, page);
    QPointer<QWidget> self(page);
    QObject::connect(back, &TapControl::tapped, page, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    column->addWidget(back);
    column->addWidget(page_text::label(title, page_text::Role::title, page, true));
    QLabel* body = page_text::label(QString(), page_text::Role::body, page, true);
    body->setTextFormat(Qt::RichText);
    body->setText(shown_text::withoutResources(html));
    body->setAccessibleName(launchers::parseHtmlString(html));
    body->setOpenExternalLinks(false);
    column->addWidget(body, 1, Qt::AlignTop);
    return page;
}

AboutUsState::Collaborators withDefaults(AboutUsState::Collaborators collaborators, QPointer<QWidget> page) {
    if (!collaborators.openLink) {
        collaborators.openLink = [page](const QString& value, const QString& title) {
            launchers::checkIfLink(value, title, [page](const QString& html, const QString& heading) {
                if (page) {
                    [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
                        page.data(), [html, heading](QWidget* parent) { return htmlPage(html, heading, parent); }, heading);
                }
            });
        };
    }
    if (!collaborators.openRoutingControl) {
        collaborators.openRoutingControl = [page] {
            if (page) {
                routing_control_access::push(page.data());
            }
        };
    }
    return collaborators;
}

}  // namespace

AboutUsScreen::AboutUsScreen(QWidget* parent) : AboutUsScreen({}, parent) {}

AboutUsScreen::AboutUsScreen(AboutUsState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(withDefaults(std::move(collaborators), QPointer<QWidget>(this))) {
    setObjectName(QStringLiteral("about_us_screen"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const QString title = context.pick(QStringLiteral("About"), QStringLiteral("حول"));
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* barRow = new QHBoxLayout();
    barRow->setContentsMargins(12, 8, 12, 0);
    auto* back = new ZeltoBackButton(48, this);
    back->setObjectName(QStringLiteral("about_back"));
    QPointer<QWidget> self(this);
    connect(back, &TapControl::tapped, this, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    barRow->addWidget(back);
    barRow->addWidget(page_text::named(page_text::label(title, page_text::Role::title, this, true), QStringLiteral("about_title")), 1);
    outer->addLayout(barRow);
    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{900, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    outer->addWidget(area, 1);
    auto* grid = new QGridLayout();
    grid->setSpacing(16);
    int position = 0;
    for (const AboutEntry& entry : m_state.entries()) {
        auto* tile = page_buttons::secondary(entry.model.title, QStringLiteral("about_entry_") + entry.key, this);
        tile->setRequestedHeight(64);
        tile->setSyncAction([this, entry] { m_state.tap(entry); });
        grid->addWidget(tile, position / 2, position % 2);
        ++position;
    }
    column->addLayout(grid);
    column->addStretch(1);
    QLabel* label = page_text::named(page_text::label(m_state.label(), page_text::Role::caption, this, true), QStringLiteral("about_build_label"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(20, 0, 20, 16);
    label->installEventFilter(this);
    m_label = label;
    outer->addWidget(label);
}

bool AboutUsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label) {
        static QElapsedTimer pressed;
        if (event->type() == QEvent::MouseButtonPress) {
            pressed.start();
        } else if (event->type() == QEvent::MouseButtonRelease && pressed.isValid()) {
            if (pressed.elapsed() >= kLongPressMs) {
                m_state.longPress();
            }
            pressed.invalidate();
        } else if (event->type() == QEvent::ContextMenu) {
            // The keyboard's and touchpad's long-press equivalent.
            m_state.longPress();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
