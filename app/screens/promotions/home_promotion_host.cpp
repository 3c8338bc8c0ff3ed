// The promotion host over the home page.
#include "screens/promotions/home_promotion_host.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

HomePromotionHost::HomePromotionHost(QWidget* home, const QString& scope, OpenMap openMap,
                                     std::unique_ptr<HomePromotionRepository> repository)
    : QObject(home), m_home(home), m_openMap(std::move(openMap)) {
    QPointer<QWidget> guard(home);
    m_presenter = std::make_unique<HomePromotionPresenter>(
        scope, [guard] { return guard && ZeltoGuideLauncher::onTop(guard); }, std::move(repository));
    connect(m_presenter.get(), &HomePromotionPresenter::popupRequested, this, &HomePromotionHost::showPopup);
    connect(m_presenter.get(), &HomePromotionPresenter::popupCloseRequested, this, &HomePromotionHost::closePopup);
    connect(m_presenter.get(), &HomePromotionPresenter::edgeRequested, this, &HomePromotionHost::showEdge);
    connect(m_presenter.get(), &HomePromotionPresenter::edgeHidden, this, &HomePromotionHost::hideEdge);
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this] { m_presenter->setResumed(AppLifecycle::instance().isForeground()); });
    if (QWidget* window = home->window()) {
        window->installEventFilter(this);
    }
    // The popup and the edge card float over the window: they go when the home does (another page
    // pushed over it, another section) and the edge card comes back with it.
    home->installEventFilter(this);
    // Keyboard focus entering or leaving the edge card (or a button on it) holds its countdown.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool focused = m_edge && now != nullptr && (now == m_edge || m_edge->isAncestorOf(now));
        if (m_edge && focused != m_focused) {
            m_focused = focused;
            m_presenter->setEdgeInteraction(m_hovered, m_focused, m_pressed);
        }
    });
}

HomePromotionHost::~HomePromotionHost() {
    if (m_popup) {
        m_popup->deleteLater();
    }
    if (m_edge) {
        m_edge->deleteLater();
    }
}

void HomePromotionHost::showPopup(const HomePromotion& promotion) {
    if (!m_home) {
        return;
    }
    QPointer<HomePromotionHost> self(this);
    const QString id = promotion.id();
    auto* card = new PromotionCampaignCard(
        promotion,
        [self, promotion] {
            if (self) {
                self->closePopup();
                self->open(promotion);
            }
        },
        false, false,
        [self] {
            if (self) {
                self->closePopup();
            }
        });
    card->setMinimumSize(320, std::max(380, card->sizeHint().height()));
    auto* scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(card);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setMinimumSize(std::min(560, m_home->window()->width() - 40),
                           std::min(card->minimumHeight() + 4, m_home->window()->height() - 40));
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(20, 20, 20, 20);
    options.maxWidth = 600;
    auto* dialog = new ZeltoLiquidDialog(scroll, options, m_home->window());
    dialog->setObjectName(QStringLiteral("promotion_popup"));
    dialog->setAccessibleName(card->accessibleName());
    accessibility::setRole(dialog, QAccessible::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_popup = dialog;
    connect(dialog, &QDialog::finished, this, [self, dialog] {
        if (self && self->m_popup == dialog) {
            self->m_popup.clear();
            self->m_presenter->popupClosed();
        }
    });
    dialog->open();
}

void HomePromotionHost::closePopup() {
    if (QPointer<ZeltoLiquidDialog> dialog = m_popup) {
        m_popup.clear();
        dialog->reject();
        m_presenter->popupClosed();
    }
}

void HomePromotionHost::showEdge(const HomePromotion& promotion) {
    if (!m_home) {
        return;
    }
    hideEdge();
    QPointer<HomePromotionHost> self(this);
    QWidget* window = m_home->window();
    auto* card = new PromotionCampaignCard(
        promotion,
        [self, promotion] {
            if (self) {
                self->open(promotion);
            }
        },
        false, true,
        [self] {
            if (self) {
                self->m_presenter->dismissEdge();
            }
        },
        nullptr);
    card->setObjectName(QStringLiteral("promotion_edge_card"));
    card->installEventFilter(this);
    // The card scrolls when the window leaves it less than its height.
    auto* edge = new QScrollArea(window);
    edge->setObjectName(QStringLiteral("promotion_edge"));
    edge->setFrameShape(QFrame::NoFrame);
    edge->setWidgetResizable(true);
    edge->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edge->setWidget(card);
    edge->viewport()->setAutoFillBackground(false);
    edge->setAttribute(Qt::WA_TranslucentBackground);
    edge->setMouseTracking(true);
    edge->installEventFilter(this);
    m_edge = edge;
    m_edgeCard = card;
    m_hovered = m_pressed = m_focused = false;
    placeEdge();
    edge->show();
    edge->raise();
}

void HomePromotionHost::hideEdge() {
    if (m_edge) {
        m_edge->hide();
        m_edge->deleteLater();
        m_edge.clear();
    }
}

void HomePromotionHost::placeEdge() {
    if (!m_edge || !m_edge->parentWidget()) {
        return;
    }
    const QWidget* window = m_edge->parentWidget();
    // 12 from the window's left and 180 from its bottom, 0.68 of its width but at most 252, and at
    // most 0.55 of its height (the rest scrolls).
    const int width = std::min(252, static_cast<int>(window->width() * 0.68));
    int content = 220;
    if (m_edgeCard) {
        content = m_edgeCard->hasHeightForWidth() ? m_edgeCard->heightForWidth(width) : m_edgeCard->sizeHint().height();
        content = std::max(content, m_edgeCard->minimumSizeHint().height());
        // Kept whole inside the frame, which scrolls when it is lower.
        m_edgeCard->setMinimumHeight(content);
    }
    const int height = std::max(1, std::min(content, static_cast<int>(window->height() * 0.55)));
    m_edge->setGeometry(12, window->height() - 180 - height, width, height);
}

bool HomePromotionHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edge || (watched == m_edgeCard && m_edgeCard)) {
        bool changed = true;
        switch (event->type()) {
            case QEvent::Enter:
                changed = watched == m_edge;
                m_hovered = m_hovered || changed;
                break;
            case QEvent::Leave:
                changed = watched == m_edge;
                if (changed) {
                    m_hovered = false;
                    m_pressed = false;
                }
                break;
            case QEvent::MouseButtonPress:
                m_pressed = true;
                break;
            case QEvent::MouseButtonRelease:
                m_pressed = false;
                break;
            default:
                changed = false;
        }
        if (changed) {
            m_presenter->setEdgeInteraction(m_hovered, m_focused, m_pressed);
        }
    } else if (watched == m_home && !event->spontaneous() &&
               (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
        const bool shown = event->type() == QEvent::Show;
        if (!shown && m_popup) {
            closePopup();
        }
        if (m_edge) {
            m_edge->setVisible(shown);
            if (shown) {
                placeEdge();
                m_edge->raise();
            }
        }
    } else if (event->type() == QEvent::Resize) {
        placeEdge();
    }
    return QObject::eventFilter(watched, event);
}

void HomePromotionHost::open(const HomePromotion& promotion) {
    const std::optional<HomePromotion> found = m_presenter->beginOpen(promotion.id());
    if (!found) {
        return;
    }
    QCoro::connect(navigate(this, *found), this, [] {});
}

QCoro::Task<void> HomePromotionHost::navigate(QPointer<HomePromotionHost> self, HomePromotion promotion) {
    if (!self || !self->m_home) {
        co_return;
    }
    // However the opening ends, a failure included (passed on after), the host may open and present again.
    std::exception_ptr failure;
    try {
        if (promotion.opensMap()) {
            if (self->m_openMap) {
                auto opening = self->m_openMap(self->m_home.data(), promotion);
                co_await std::move(opening);
            }
        } else {
            const QString id = promotion.id();
            QPointer<HomePromotionController> controller = &self->controller();
            OpenMap openMap = self->m_openMap;
            auto page = std::make_shared<QPointer<QWidget>>();
            desktop_navigation::desktopPush(
                self->m_home,
                [id, controller, openMap, page](QWidget* parent) -> QWidget* {
                    auto* details = new PromotionDetailsPage(id, controller, openMap, parent);
                    *page = details;
                    return details;
                },
                QStringLiteral("/promotion"));
            if (QPointer<QWidget> shown = *page) {
                co_await qCoro(shown.data(), &QObject::destroyed);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->m_presenter->endOpen();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
