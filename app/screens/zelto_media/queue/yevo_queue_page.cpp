// The content queue page over its state.
#include "screens/zelto_media/queue/yevo_queue_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/zelto_media/brand_studio_page.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/media_hub_state.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

QString queueFilled(const QString& english, const QString& value) {
    QString text = DesignContext::instance().copy(english);
    text.replace(QLatin1String("{value1}"), value);
    return text;
}

// A post's picture address when the page may fetch it: https, or the back end's own origin.
QString trustedAddress(const QString& url, const QUrl& backendOrigin) {
    const QString trimmed = url.trimmed();
    return media_image_fetch::isFetchable(QUrl(trimmed), backendOrigin) ? trimmed : QString();
}

QString trustedAddress(const QString& url) {
    return trustedAddress(url, QUrl(configs::DOMAIN_URL()));
}

// The preview's picture: fitted inside the view, zoomed by the wheel between 0.8 and 4 times and moved by
// dragging; "Image preview unavailable" when it cannot be had.
class QueueZoomImage final : public QWidget {
public:
    QueueZoomImage(const QString& address, QWidget* parent) : QWidget(parent) {
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Generated image")));
        setFocusPolicy(Qt::StrongFocus);
        if (address.isEmpty()) {
            m_failed = true;
            return;
        }
        QPointer<QueueZoomImage> self(this);
        (void)cached_image::loadNetworkImage(address, cached_image::decodeWidth(1600, devicePixelRatioF()), this,
                                             [self](const QImage& image) {
                                                 if (self) {
                                                     self->m_image = image;
                                                     self->m_failed = image.isNull();
                                                     self->update();
                                                 }
                                             });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_image.isNull()) {
            if (m_failed) {
                p.setPen(QColor(Qt::white));
                p.setFont(page_text::font(page_text::Role::body));
                p.drawText(rect(), Qt::AlignCenter,
                           DesignContext::instance().copy(QStringLiteral("Image preview unavailable")));
            }
            return;
        }
        p.drawImage(shown(), m_image);
    }
    // Where the picture stands now.
    [[nodiscard]] QRectF shown() const {
        const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_scale;
        return {QPointF(width() - fitted.width(), height() - fitted.height()) / 2 + m_offset, fitted};
    }
    void wheelEvent(QWheelEvent* event) override {
        m_scale = std::clamp(m_scale * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15), 0.8, 4.0);
        update();
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A tap beside the picture goes to the barrier, which closes the preview.
        if (m_image.isNull() || !shown().contains(event->position())) {
            event->ignore();
            return;
        }
        m_drag = event->position();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_offset += event->position() - m_drag;
        m_drag = event->position();
        update();
    }

private:
    QImage m_image;
    bool m_failed = false;
    double m_scale = 1.0;
    QPointF m_offset;
    QPointF m_drag;
};

VirtualCardAction cardAction(const char* id, const char* icon, const char* label, bool enabled) {
    VirtualCardAction action;
    action.id = QString::fromLatin1(id);
    action.icon = QString::fromLatin1(icon);
    action.label = DesignContext::instance().copy(QString::fromLatin1(label));
    action.tooltip = action.label;
    action.enabled = enabled;
    return action;
}

}  // namespace

namespace yevo_queue {

VirtualCard cardOf(const YevoContentPost& post, const YevoQueueState& state, const QDateTime& now, bool publishHidden,
                   const QUrl& backendOrigin) {
    const KivoPalette& palette = design::palette();
    const bool busy = state.cardBusy();
    VirtualCard card;
    card.key = QString::number(post.id);
    card.title = post.headline.isEmpty()
                     ? DesignContext::instance()
                           .copy(QStringLiteral("Generated {type}"))
                           .replace(QLatin1String("{type}"), DesignContext::instance().copy(post.contentType))
                     : post.headline;
    card.titleLines = 2;
    card.subtitle.push_back({metaLine(post), {}, 1});
    const ImageRow row = imageRow(post);
    if (const std::optional<QString> pill = imagePill(post)) {
        const QColor tone = row == ImageRow::failed    ? palette.danger
                            : row == ImageRow::pending ? QColor::fromRgba(media_hub::kAccent)
                            : row == ImageRow::completed ? palette.success
                                                         : QColor();
        card.titlePill = VirtualCardPill{queueFilled(QStringLiteral("IMAGE {value1}"), *pill), {}, tone};
    }
    // The header row: the headline, the image pill, then the publish state (shown even when empty); the
    // meta line under it.
    VirtualCardPill publish{post.publishStatus.toUpper(), {}, {}};
    if (card.titlePill) {
        card.titlePillAfter = std::move(publish);
    } else {
        card.titlePill = std::move(publish);
    }
    // Top to bottom: the picture across the card with its buttons under it, or the state of a picture on
    // its way (with its button); the caption with its copy buttons; the hashtags; the time and "Publish now".
    const auto actionsRow = [&card](int count, std::vector<VirtualCardLine>& lines) {
        lines.push_back(VirtualCardLine{.action = static_cast<int>(card.actions.size()) - count, .actionCount = count});
    };
    if (row == ImageRow::completed) {
        VirtualCardPicture picture;
        picture.address = trustedAddress(post.imageUrl, backendOrigin);
        picture.size = QSize(kCardPictureWidth, kCardPicture);
        card.banner = picture;
        // "Edit in Studio" is filled in the media accent.
        VirtualCardAction edit = cardAction("edit", "brush", "Edit in Studio", !busy);
        edit.fill = QColor::fromRgba(media_hub::kAccent);
        card.actions.push_back(edit);
        card.actions.push_back(cardAction("open", "open_in_full", "Open image", !busy));
        card.actions.push_back(cardAction("download", "download", "Download", !busy));
        card.actions.push_back(cardAction("share", "share", "Share", !busy));
        actionsRow(4, card.lines);
    } else if (row == ImageRow::failed || row == ImageRow::pending) {
        // A box above the caption, framed in red for a failed picture and in the accent for a pending one.
        const bool failed = row == ImageRow::failed;
        card.panelFirst = true;
        card.panelOutline = failed ? palette.danger : QColor::fromRgba(media_hub::kAccent);
        const QString error = post.imageError.trimmed();
        card.panel.push_back({DesignContext::instance().copy(failed ? QStringLiteral("Image failed")
                                                                    : QStringLiteral("Image generating")),
                              failed ? QStringLiteral("error_outline") : QStringLiteral("hourglass_empty"), 1,
                              true});
        card.panel.push_back(
            {failed
                 ? (error.isEmpty() ? DesignContext::instance().copy(QStringLiteral(
                                          "This is not a usable AI image. Retry to generate a real visual."))
                                    : error)
                 : DesignContext::instance().copy(
                       QStringLiteral("The AI image job is running. This page checks again automatically "
                                      "every few seconds.")),
             {},
             3});
        card.actions.push_back(failed ? cardAction("retry", "restart_alt", "Retry image", !busy)
                                      : cardAction("refresh", "refresh", "Refresh", !busy && !state.refreshing()));
        actionsRow(1, card.panel);
    }
    if (!post.caption.isEmpty()) {
        card.lines.push_back({post.caption, {}, 8, true});
    }
    card.actions.push_back(cardAction("copy_caption", "description", "Copy caption", !busy));
    card.actions.push_back(cardAction("copy_full", "description", "Copy full content", !busy));
    actionsRow(2, card.lines);
    for (const QString& tag : hashtagTexts(post)) {
        card.chips.push_back({tag, {}, {}});
    }
    const auto [pattern, value] = timeText(post, now);
    card.footer = queueFilled(pattern, value);
    if (canPublish(post) && !publishHidden) {
        card.actions.push_back(cardAction("publish", "campaign", "Publish now", !busy));
    }
    // A pending or failed picture is part of what the card says first.
    card.accessibleName =
        row == ImageRow::pending ? card.title + QStringLiteral(" · ") +
                                       DesignContext::instance().copy(QStringLiteral("Image generating"))
        : row == ImageRow::failed ? card.title + QStringLiteral(" · ") +
                                        DesignContext::instance().copy(QStringLiteral("Image failed"))
                                  : card.title;
    card.accessibleDescription = card.footer;
    return card;
}

std::vector<VirtualCard> stripCards(const QList<YevoContentPost>& images, const QUrl& backendOrigin) {
    std::vector<VirtualCard> cards;
    cards.reserve(static_cast<std::size_t>(images.size()));
    for (const YevoContentPost& post : images) {
        VirtualCard card;
        card.key = QString::number(post.id);
        card.title = post.contentType.toUpper();
        card.subtitle.push_back({post.platform.toUpper(), {}, 1});
        VirtualCardPicture picture;
        picture.address = trustedAddress(post.imageUrl, backendOrigin);
        picture.size = QSize(kStripTile, kStripTile);
        card.picture = picture;
        card.accessibleName = post.contentType.toUpper() + u' ' + post.platform.toUpper();
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace yevo_queue

YevoContentQueuePage::YevoContentQueuePage(YevoOverviewData overview, QWidget* parent, std::optional<YevoSources> sources)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yevo_content_queue"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    YevoSources chosen = sources ? std::move(*sources) : YevoSources::live();
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return ZeltoModuleGateTap::canOpen(self, std::move(key)); };
    }
    m_state = new YevoQueueState(std::move(overview), std::move(chosen), this);

    auto* library = SectionCard::panel(nullptr, 10, 24);
    auto* head = new QHBoxLayout();
    head->addWidget(
        page_text::label(DesignContext::instance().copy(QStringLiteral("Generated Content Library")),
                         page_text::Role::heading, library, true),
        1);
    // The library's text button; "Refreshing..." and dimmed while a visible refresh runs.
    m_refresh = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Refresh")), library);
    m_refresh->setObjectName(QStringLiteral("yevo-queue-refresh"));
    m_refresh->setIcon(QStringLiteral("refresh"));
    m_refresh->setDimsWhenDisabled(true);
    QPointer<YevoQueueState> state(m_state);
    connect(m_refresh, &TapControl::tapped, this, [state] {
        if (state) {
            (void)state->refresh(false);
        }
    });
    head->addWidget(m_refresh);
    library->body()->addLayout(head);
    library->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral(
            "Everything YEVO created for this agent lives here. Review posts, open and download visuals, and "
            "publish when you are ready.")),
        page_text::Role::secondary, library, true));

    m_strip = SectionCard::panel(nullptr, 10, 24);
    m_strip->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Created Images")),
                                        page_text::Role::heading, m_strip));
    m_strip->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral("Every generated visual stays visible here so the "
                                                      "agent can review, open, and download it anytime.")),
        page_text::Role::secondary, m_strip, true));
    // The created images as the kit's list: tiles side by side, as many as the width holds, scrolling within
    // one tile's height; only the tiles in view are laid out and have their picture fetched.
    m_stripList = new VirtualList(m_strip);
    m_stripList->setObjectName(QStringLiteral("yevo-queue-images"));
    m_stripList->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Created Images")));
    m_stripList->setFrameShape(QFrame::NoFrame);
    m_stripList->setColumns([](int width) { return std::max(1, width / yevo_queue::kStripCardWidth); });
    m_stripList->setFixedHeight(yevo_queue::kStripTile + 64);
    // A tile opens the preview whatever the flags.
    connect(m_stripList, &VirtualList::opened, this, [this](const QString& key) {
        if (const std::optional<YevoContentPost> post = postOf(key)) {
            openImage(post->imageUrl);
        }
    });
    m_strip->addWidget(m_stripList);

    m_empty = page_text::label(DesignContext::instance().copy(QStringLiteral(
                                   "No YEVO posts yet. Open AI Content Studio to create the first one.")),
                               page_text::Role::secondary, nullptr, true);
    m_list = new VirtualList();
    m_list->setObjectName(QStringLiteral("yevo-queue-list"));
    m_list->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Generated Content")));
    m_list->setGrowsWithRows(true);
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect&) { onAction(key, actionId); });

    auto* scaffold = new YevoInnerScaffold(QStringLiteral("Generated Content"), QStringLiteral("dashboard_customize"),
                                           {library, m_strip, m_empty, m_list}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    connect(m_state, &YevoQueueState::changed, this, &YevoContentQueuePage::refresh);
    connect(m_state, &YevoQueueState::toastRequested, this, [](const QString& message, bool failure) {
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    // The publish control hides or shows "Publish now" as it changes.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        refresh();
    });
    m_state->start();
    refresh();
}

QWidget* YevoContentQueuePage::gated(const YevoOverviewData& overview, QWidget* parent) {
    return new ZeltoModuleScreenGate(QString::fromLatin1(yevo_queue::kQueueKey), new YevoContentQueuePage(overview),
                                      QStringLiteral("Generated Content"), parent);
}

void YevoContentQueuePage::refresh() {
    const YevoQueueState& s = *m_state;
    m_refresh->setLabel(DesignContext::instance().copy(s.refreshing() ? QStringLiteral("Refreshing...")
                                                                      : QStringLiteral("Refresh")));
    m_refresh->setEnabled(!s.refreshing());
    const QDateTime now = appClock().now();
    const bool publishHidden = ZeltoModuleGateService::instance().isHidden(QString::fromLatin1(yevo_queue::kPublishKey));
    std::vector<VirtualCard> cards;
    cards.reserve(static_cast<std::size_t>(s.overview().posts.size()));
    const QUrl origin(configs::DOMAIN_URL());
    for (const YevoContentPost& post : s.overview().posts) {
        cards.push_back(yevo_queue::cardOf(post, s, now, publishHidden, origin));
    }
    m_list->setRows(std::move(cards));
    m_list->setVisible(!s.overview().posts.isEmpty());
    m_empty->setVisible(s.overview().posts.isEmpty());
    rebuildStrip();
}

void YevoContentQueuePage::rebuildStrip() {
    const QList<YevoContentPost> images = m_state->createdImages();
    m_strip->setVisible(!images.isEmpty());
    m_stripList->setRows(yevo_queue::stripCards(images, QUrl(configs::DOMAIN_URL())));
}

std::optional<YevoContentPost> YevoContentQueuePage::postOf(const QString& key) const {
    for (const YevoContentPost& post : m_state->overview().posts) {
        if (QString::number(post.id) == key) {
            return post;
        }
    }
    return std::nullopt;
}

void YevoContentQueuePage::onAction(const QString& key, const QString& actionId) {
    const std::optional<YevoContentPost> post = postOf(key);
    if (!post) {
        return;
    }
    YevoQueueState& s = *m_state;
    if (actionId == QLatin1String("publish")) {
        (void)s.publish(post->id);
    } else if (actionId == QLatin1String("retry")) {
        (void)s.retryImage(post->id);
    } else if (actionId == QLatin1String("refresh")) {
        (void)s.refresh(false);
    } else if (actionId == QLatin1String("download")) {
        (void)s.download(*post);
    } else if (actionId == QLatin1String("share")) {
        (void)s.share(*post);
    } else if (actionId == QLatin1String("copy_caption")) {
        s.copyCaption(*post);
    } else if (actionId == QLatin1String("copy_full")) {
        s.copyFullContent(*post);
    } else if (actionId == QLatin1String("open")) {
        openImage(post->imageUrl);
    } else if (actionId == QLatin1String("edit")) {
        // The queue does not reload when the brand studio closes.
        const YevoBrandProfile profile = s.overview().profile;
        const YevoContentPost chosen = *post;
        (void)desktop_navigation::pushAndWait(
            this, [profile, chosen](QWidget* parent) { return BrandStudioPage::gated(profile, chosen, parent); },
            QStringLiteral("/brand-studio"));
    }
}

void YevoContentQueuePage::openImage(const QString& url) {
    if (url.trimmed().isEmpty()) {
        page_toast::show(QStringLiteral("Image is not available"), AppToastType::info);
        return;
    }
    auto* frame = new QWidget();
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* close = new GlassButton(DesignContext::instance().copy(QStringLiteral("Close")),
                                  QStringLiteral("close"), false, frame);
    column->addWidget(close, 0, Qt::AlignRight);
    column->addWidget(new QueueZoomImage(trustedAddress(url), frame), 1);
    auto* layer = new YevoModalLayer(this, frame, 0.88,
                                     DesignContext::instance().copy(QStringLiteral("Generated image")));
    QPointer<YevoModalLayer> held(layer);
    const auto dismiss = [held] {
        if (held) {
            held->hide();
            held->deleteLater();
        }
    };
    close->setOnPressed(dismiss);
    // A tap outside the picture closes the preview.
    layer->setOnBarrierTap(dismiss);
}
