/*
 * Shows the content queue: format chips on top, then a spinner, a message or the list of post
 * cards. The page holds no posts itself; taps go to YevoV2QueueState, whose changed signal runs
 * refresh(), which redraws everything from that state. cardOf() turns one post into a card, and
 * the card's key carries the post id back when "Publish" is tapped. A change in the module gate
 * service also leads to refresh(), because the publish control decides whether cards have that
 * button.
 */
#include "screens/zelto_media/v2/yevo_v2_queue_page.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "networks/configs.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

// Takes the wording with its placeholders, such as "{count}", still in it. Callers fill in the
// numbers and names afterwards, so one wording serves every value.
QString queueCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QColor toneColor(yevo_v2_posts::Tone tone) {
    const KivoPalette& palette = design::palette();
    switch (tone) {
        case yevo_v2_posts::Tone::success: return palette.success;
        case yevo_v2_posts::Tone::accent: return QColor::fromRgba(yevo_v2_kit::kAccent);
        case yevo_v2_posts::Tone::danger: return palette.danger;
        case yevo_v2_posts::Tone::neutral: break;
    }
    // Neutral gives an invalid QColor, the same "no colour" that the format pill passes as empty
    // braces.
    return {};
}

QCoro::Task<bool> queueGate(QPointer<QWidget> context, QString key) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(key));
    co_return co_await std::move(asking);
}

}  // namespace

namespace yevo_v2_queue {

// Builds the card from its arguments, the palette and the copy alone, so the same post can be
// turned into a card again on each refresh. `publishing` is about this one post, while
// `publishHidden` holds for the whole queue.
VirtualCard cardOf(const YevoV2Post& post, bool publishing, bool publishHidden, const QUrl& backendOrigin) {
    const KivoPalette& palette = design::palette();
    VirtualCard card;
    // The page reads this key back with toLongLong() when an action fires, so it must stay the
    // plain decimal id.
    card.key = QString::number(post.id);
    card.title = post.headline;
    card.titleLines = 2;
    // Top to bottom: the format pill with the state pill at the row's end, the picture, the headline and
    // the caption, the result pills, the outlined Publish.
    const QString formatIcon = post.format == YevoPostFormat::carousel    ? QStringLiteral("view_carousel")
                               : post.format == YevoPostFormat::userImage ? QStringLiteral("photo_camera")
                                                                          : QStringLiteral("auto_awesome");
    card.pillsFirst = true;
    // Matches the two pills pushed below, format and status; keep the number in step with them.
    card.pillsFirstCount = 2;
    card.picturesFirst = true;
    QString formatLabel = queueCopy(post.format == YevoPostFormat::carousel ? QStringLiteral("Carousel · {count} slides") : post.formatLabel());
    // Changes just the carousel wording: with 5 slides it reads "Carousel · 5 slides". Labels
    // without the placeholder pass through as they are.
    formatLabel.replace(QLatin1String("{count}"), QString::number(post.slides.size()));
    card.pills.push_back({formatLabel, formatIcon, {}});
    const yevo_v2_posts::StatusPill status = yevo_v2_posts::statusPill(post);
    // statusPill() returns "2/5 rendering" with the numbers already in it, which would be a
    // different text to look up for each count. The copy is therefore asked for the wording with
    // placeholders, and the counts go in afterwards.
    QString statusText = queueCopy(post.isGenerating() && post.format == YevoPostFormat::carousel ? QStringLiteral("{done}/{all} rendering") : status.text);
    statusText.replace(QLatin1String("{done}"), QString::number(post.slidesCompleted()))
        .replace(QLatin1String("{all}"), QString::number(post.slides.size()));
    card.pills.push_back({statusText, status.glyph, toneColor(status.tone)});
    // The publish results under the headline and the caption, one pill per target in their order.
    for (const YevoPublishResult& result : post.publishResults) {
        // The target's name goes through the copy on its own and is then put into "{name} failed",
        // so both halves are in the page's language.
        const QString name = queueCopy(yevo_v2_models::platformLabel(result.target));
        card.chips.push_back(result.ok ? VirtualCardPill{name, QStringLiteral("check"), palette.success}
                                       : VirtualCardPill{queueCopy(QStringLiteral("{name} failed")).replace(QLatin1String("{name}"), name),
                                                         QStringLiteral("priority_high"), palette.danger});
    }
    // A carousel that has no slides yet falls to the next branch and gets a single picture if it
    // has a completed one, or none.
    if (post.format == YevoPostFormat::carousel && !post.slides.isEmpty()) {
        // The slides' thumbnails on one row that scrolls sideways.
        card.stripScrolls = true;
        for (const YevoPostSlide& slide : post.slides) {
            VirtualCardPicture tile;
            tile.size = QSize(kThumb, kThumb);
            // Each slide keeps its place in the strip whatever its state: a finished one shows its
            // picture, a failed one a danger icon, and the others an hourglass. The tiles
            // therefore don't shift as slides finish.
            if (slide.isDone()) {
                tile.address = yevo_v2_widgets::trustedPicture(slide.imageUrl, backendOrigin);
            } else if (slide.isFailed()) {
                tile.icon = QStringLiteral("priority_high");
                tile.tone = palette.danger;
            } else {
                tile.icon = QStringLiteral("hourglass_empty");
            }
            card.strip.push_back(tile);
        }
    } else if (post.hasCompletedImage()) {
        VirtualCardPicture picture;
        picture.size = QSize(kPictureWidth, kPictureHeight);
        picture.address = yevo_v2_widgets::trustedPicture(post.imageUrl, backendOrigin);
        // A picture that fails to load shows nothing.
        picture.bare = true;
        card.banner = picture;
    }
    if (!post.caption.isEmpty()) {
        card.lines.push_back({post.caption, {}, 3});
    }
    // A published post, or a hidden publish control, leaves the button out altogether; a post that
    // cannot be published yet keeps it, disabled, with a label that says what is still rendering.
    if (!post.isPublished() && !publishHidden) {
        VirtualCardAction publish;
        publish.id = QStringLiteral("publish");
        publish.icon = QStringLiteral("campaign");
        // While this post is the one being published: only a spinner, dimmed, and taps ignored.
        publish.label = queueCopy(yevo_v2_posts::queueButton(post));
        publish.tooltip = publish.label;
        // Both conditions are needed: a post being published may still answer canPublish(), and
        // without the second test another tap could send it again.
        publish.enabled = post.canPublish() && !publishing;
        publish.busy = publishing;
        publish.outlined = true;
        // Drawn as the studio's own buttons are while they cannot be pressed: at half strength, the
        // change fading over 150 ms.
        publish.disabledOpacity = 0.5;
        publish.enabledFadeMs = 150;
        card.actions.push_back(publish);
    }
    // A post without a headline is announced by its format, so the card is never nameless. The
    // description repeats format and status as text, since the pills tell the status partly by
    // colour and icon.
    card.accessibleName = post.headline.isEmpty() ? formatLabel : post.headline;
    card.accessibleDescription = formatLabel + QStringLiteral(" · ") + statusText;
    return card;
}

}  // namespace yevo_v2_queue

namespace {

// The header's Reload: the list again, silently.
QCoro::Task<void> queueRefresh(QPointer<YevoV2QueueState> state) {
    // The callback that starts this holds a guarded pointer, so a reload after the state is gone
    // does nothing.
    if (state) {
        QCoro::Task<void> loading = state->load(true);
        co_await std::move(loading);
    }
}

}  // namespace

// Order matters here: the state is made first because the chips, the scaffold and the connections
// use it, and the first load comes last so that its changes already reach refresh(). The state is
// a child of the page and goes with it.
YevoV2QueuePage::YevoV2QueuePage(QStringList connected, QWidget* parent, std::optional<YevoV2PostSources> sources)
    : QWidget(parent),
      m_chips(new QWidget(this)),
      m_status(new QWidget(this)),
      m_statusColumn(new QVBoxLayout(m_status)),
      m_list(new VirtualList()) {
    YevoV2PostSources chosen = sources ? std::move(*sources) : YevoV2PostSources::live();
    // Fills in the gate just when the caller brought none, so a passed check is kept. The page is
    // captured as a guarded pointer because the check may be asked for after the page has closed.
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return queueGate(self, std::move(key)); };
    }
    m_state = new YevoV2QueueState(std::move(connected), std::move(chosen), this);
    m_statusColumn->setContentsMargins(0, 0, 0, 0);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    QPointer<YevoV2QueueState> state(m_state);
    // The empty key stands for all formats and is the chip selected at the start. In object names
    // it becomes "all", because refresh() finds a chip's format by its name.
    for (const auto& [key, label] : YevoV2QueueState::formats()) {
        // The chip labels are shown as written.
        auto* chip = new SelectChip(label, key.isEmpty(), m_chips);
        chip->setObjectName(QStringLiteral("yevo-v2-format-") + (key.isEmpty() ? QStringLiteral("all") : key));
        // `format` is a copy, as `key` refers to the loop's current entry and the tap comes long
        // after the loop.
        connect(chip, &TapControl::tapped, this, [state, format = key] {
            if (state) {
                (void)state->chooseFormat(format);
            }
        });
        chips->addWidget(chip);
    }
    // The row as wide as its chips need, never squeezed.
    chips->setSizeConstraint(QLayout::SetFixedSize);
    // The chips on one row that scrolls sideways when the page is too narrow for them; a chip that takes
    // the keyboard focus is scrolled into view.
    auto* chipRow = new QScrollArea(this);
    chipRow->setObjectName(QStringLiteral("yevo-v2-format-row"));
    chipRow->setFrameShape(QFrame::NoFrame);
    // Leaves the row at the fixed size its layout sets. Turned on, the area would resize the row
    // to the viewport and there would be nothing to scroll.
    chipRow->setWidgetResizable(false);
    chipRow->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    chipRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipRow->setFocusPolicy(Qt::NoFocus);
    chipRow->setAutoFillBackground(false);
    chipRow->viewport()->setAutoFillBackground(false);
    chipRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The area becomes the row's parent and deletes it with itself. The chips are in the layout by
    // now, which the size hint taken next for the height depends on.
    chipRow->setWidget(m_chips);
    chipRow->setFixedHeight(m_chips->sizeHint().height());
    // The signal covers focus changes in the whole application, so the handler picks out widgets
    // inside the chip row. `now` is null when focus leaves the application. With chipRow as the
    // context, the connection ends when the area is deleted.
    connect(qApp, &QApplication::focusChanged, chipRow, [chipRow, row = QPointer<QWidget>(m_chips)](QWidget*, QWidget* now) {
        if (row && now != nullptr && row->isAncestorOf(now)) {
            chipRow->ensureWidgetVisible(now, 0, 0);
        }
    });
    m_list->setObjectName(QStringLiteral("yevo-v2-queue-list"));
    m_list->setAccessibleName(queueCopy(QStringLiteral("Content Queue")));
    m_list->setGrowsWithRows(true);
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect&) {
        if (action == QLatin1String("publish")) {
            (void)m_state->publish(key.toLongLong());
        }
    });
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("Content Queue"), QStringLiteral("view_list"), {chipRow, m_status, m_list},
                                        [state] { return queueRefresh(state); });
    // The gate wraps the whole scaffold, and the page's layout holds just the gate, so the chips
    // and the list sit behind the screen's module check too.
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_posts::kQueueKey), scaffold, QStringLiteral("Content Queue"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    connect(m_state, &YevoV2QueueState::changed, this, &YevoV2QueuePage::refresh);
    connect(m_state, &YevoV2QueueState::toast, this, [](const QString& text, bool failure) {
        if (!text.isEmpty()) {
            // Messages are shown as written.
            page_toast::show(text, failure ? AppToastType::error : AppToastType::info);
        }
    });
    // The publish control hides or shows "Publish" as it changes.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        refresh();
    });
    (void)m_state->load();
}

// Redraws chips, status area and list in full from the state, so it can run at any time and any
// number of times in a row. It needs m_state, which the constructor sets before connecting
// anything.
void YevoV2QueuePage::refresh() {
    const YevoV2QueueState& s = *m_state;
    for (SelectChip* chip : m_chips->findChildren<SelectChip*>()) {
        // Cuts off the prefix the constructor put in front: "yevo-v2-format-all" gives "all". The
        // prefix must be the same in both places, or no chip is ever shown as selected.
        const QString key = chip->objectName().mid(QStringLiteral("yevo-v2-format-").size());
        chip->setSelected(key == (s.format().isEmpty() ? QStringLiteral("all") : s.format()));
    }
    // takeAt() hands over the layout item, which is deleted here, but not its widget. That one
    // goes through deleteLater() because this can run from a tap on its own "Try again" button,
    // which must outlive the call. It is hidden first so that it doesn't show beside its
    // replacement until then.
    while (QLayoutItem* item = m_statusColumn->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QPointer<YevoV2QueueState> state(m_state);
    // True exactly when none of the three branches below applies, so the page shows either one
    // status widget or the list, never both.
    const bool listed = !s.loading() && s.errorText().isEmpty() && !s.posts().isEmpty();
    if (s.loading()) {
        m_statusColumn->addWidget(yevoV2Spinner(m_status));
    } else if (!s.errorText().isEmpty()) {
        auto* failure = new YevoV2EmptyState(queueCopy(QStringLiteral("Could not load your content")), s.errorText(), QStringLiteral("cloud_off"),
                                       queueCopy(QStringLiteral("Try again")),
                                       [state] {
                                           if (state) {
                                               (void)state->load();
                                           }
                                       },
                                       m_status);
        // The message is text from a failure; left to itself, a QLabel would take anything that
        // looks like markup for rich text.
        failure->messageLabel()->setTextFormat(Qt::PlainText);
        m_statusColumn->addWidget(failure);
    } else if (s.posts().isEmpty()) {
        m_statusColumn->addWidget(new YevoV2EmptyState(queueCopy(QStringLiteral("Nothing here yet")),
                                                 queueCopy(QStringLiteral("Make a trend carousel or a post in the Studio and it will show up here.")),
                                                 QStringLiteral("inbox"), {}, {}, m_status));
    }
    // Read once for all the cards, so one refresh cannot show the button on some and hide it on
    // others.
    const bool publishHidden = ZeltoModuleGateService::instance().isHidden(QString::fromLatin1(yevo_v2_posts::kPublishKey));
    std::vector<VirtualCard> cards;
    const QUrl origin(configs::DOMAIN_URL());
    // Otherwise the cards stay empty, and setRows() below replaces the rows of the previous list
    // with none instead of leaving them in the hidden list.
    if (listed) {
        cards.reserve(static_cast<std::size_t>(s.posts().size()));
        for (const YevoV2Post& post : s.posts()) {
            cards.push_back(yevo_v2_queue::cardOf(post, s.publishing(post.id), publishHidden, origin));
        }
    }
    m_list->setRows(std::move(cards));
    m_list->setVisible(listed);
}
