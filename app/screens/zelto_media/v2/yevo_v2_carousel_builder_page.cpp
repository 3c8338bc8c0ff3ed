/*
 * Draws the carousel builder from YevoV2CarouselState: widgets call into the state, the state
 * emits changed, and rebuild() discards the widgets of the top and bottom columns and makes new
 * ones. Without a post in the state the picker is shown, with one the result. The trends list and
 * the slide pager last as long as the page, so they are refilled or hidden instead of replaced.
 * Callbacks given to the rebuilt widgets hold the state through a QPointer and test it before use.
 * The whole page sits inside the gate of its module.
 */
#include "screens/zelto_media/v2/yevo_v2_carousel_builder_page.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

QString carouselCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QLabel* carouselText(const QString& text, page_text::Role role, QWidget* parent) {
    QLabel* label = page_text::label(text, role, parent, true);
    // Topics, captions and failure texts come from outside the page. With QLabel's default
    // automatic format a text such as "<b>Sale</b>" would be read as markup instead of being shown
    // letter for letter.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A free coroutine rather than a lambda that awaits: its parameters are kept in the coroutine's
// own frame, whereas a lambda's captures go with the lambda object, possibly while the question is
// still open.
QCoro::Task<bool> carouselGate(QPointer<QWidget> context, QString key) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(key));
    co_return co_await std::move(asking);
}

}  // namespace

namespace yevo_v2_carousel {

// Builds plain card data without touching the page, so the list can be refilled at each rebuild.
// The key has to stay the id in decimal, because the page turns it back with toLongLong when the
// card is tapped: topic 42 travels as "42".
VirtualCard topicCard(const YevoTrendTopic& topic, bool selected) {
    VirtualCard card;
    card.key = QString::number(topic.id);
    card.title = topic.topic;
    card.titleLines = 2;
    VirtualCardAction tick;
    // The page's handler ignores this id, as the tick is the card's only action; a second action
    // would need the id to be told apart from it.
    tick.id = QStringLiteral("pick");
    tick.icon = selected ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked");
    tick.tooltip = carouselCopy(selected ? QStringLiteral("Selected") : QStringLiteral("Select"));
    tick.on = selected;
    card.corner = tick;
    // Angle and hook may be empty; their rows are then left out so that the card has no blank
    // lines.
    if (!topic.angle.isEmpty()) {
        card.subtitle.push_back({topic.angle, {}, 2});
    }
    // The hook in a tinted box after its quote mark, then the suggested count's pill.
    if (!topic.hook.isEmpty()) {
        card.panel.push_back({topic.hook, QStringLiteral("format_quote"), 3, true});
        card.panelTint = QColor::fromRgba(yevo_v2_kit::kAccent);
    }
    // The pattern goes through carouselCopy before the number is put in, so one text serves every
    // count: a suggestion of 5 gives "5 slides suggested" in English.
    card.chips.push_back({carouselCopy(QStringLiteral("{count} slides suggested")).replace(QLatin1String("{count}"), QString::number(topic.suggestedSlideCount)),
                          QStringLiteral("layers"), {}});
    if (selected) {
        // The chosen topic's text in the accent.
        card.titleTone = QColor::fromRgba(yevo_v2_kit::kAccent);
        card.accent = QColor::fromRgba(yevo_v2_kit::kAccent);
    }
    card.accessibleName = topic.topic;
    // Selection is otherwise told by icon and colour; this puts it into words for screen readers
    // and stays empty on the other cards.
    card.accessibleDescription = selected ? carouselCopy(QStringLiteral("Selected")) : QString();
    return card;
}

}  // namespace yevo_v2_carousel

namespace {

// The header's Reload (the desktop's pull to refresh) reloads the trends; it shows only with the picker.
QCoro::Task<void> carouselRefresh(QPointer<YevoV2CarouselState> state) {
    // Tested here although the header hides the action as well: with a carousel on show there is
    // no trends list to refresh, and with the state gone there is nothing to load. Either way the
    // task ends at once.
    if (state && !state->post()) {
        QCoro::Task<void> loading = state->loadTopics();
        co_await std::move(loading);
    }
}

}  // namespace

// The order of the steps matters: the sources are completed before the state takes them over, the
// state exists before callbacks and the scaffold refer to it, and changed is connected before
// loading starts, because loadTopics announces that it is loading before it first waits.
YevoV2CarouselBuilderPage::YevoV2CarouselBuilderPage(const YevoBrandProfile& profile, QStringList connected, QWidget* parent,
                                       std::optional<YevoV2PostSources> sources)
    : QWidget(parent),
      m_top(new QWidget(this)),
      m_topColumn(new QVBoxLayout(m_top)),
      m_topics(new VirtualList()),
      m_slides(new YevoV2SlidePager()),
      m_bottom(new QWidget(this)),
      m_bottomColumn(new QVBoxLayout(m_bottom)) {
    YevoV2PostSources chosen = sources ? std::move(*sources) : YevoV2PostSources::live();
    // Sources passed in may bring their own answer to the module question. If they do not, it is
    // asked with this page as context, held by a QPointer since the question can outlast the page.
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return carouselGate(self, std::move(key)); };
    }
    m_state = new YevoV2CarouselState(profile, std::move(connected), std::move(chosen), this);
    for (QVBoxLayout* column : {m_topColumn, m_bottomColumn}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
    }
    m_topics->setObjectName(QStringLiteral("yevo-v2-trends"));
    m_topics->setAccessibleName(carouselCopy(QStringLiteral("Trending today")));
    m_topics->setGrowsWithRows(true);
    // A tap on the card and a tap on its tick do the same: either one selects the topic, or clears
    // it when it is selected already.
    connect(m_topics, &VirtualList::opened, this, [this](const QString& key) { m_state->tapTopic(key.toLongLong()); });
    connect(m_topics, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString&, const QRect&) { m_state->tapTopic(key.toLongLong()); });
    m_slides->setAccessibleName(QStringLiteral("Slides"));
    QPointer<YevoV2CarouselState> state(m_state);
    // The list and the pager both have a fixed place between the two columns; the picker hides the
    // pager and the result hides the list, so the same four parts serve both views.
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("Trend Carousels"), QStringLiteral("view_carousel"), {m_top, m_topics, m_slides, m_bottom},
                                        [state] { return carouselRefresh(state); });
    m_frame = scaffold->frame();
    m_scaffold = scaffold;
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_posts::kCarouselKey), scaffold,
                                           QStringLiteral("Trend Carousels"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    connect(m_state, &YevoV2CarouselState::changed, this, &YevoV2CarouselBuilderPage::rebuild);
    connect(m_state, &YevoV2CarouselState::toast, this, [](const QString& text, bool failure) {
        // An empty text means that there is nothing to tell, so no blank toast appears.
        if (text.isEmpty()) {
            return;
        }
        // The page's toasts are shown as written.
        page_toast::show(text, failure ? AppToastType::error : AppToastType::info);
    });
    // Needed even though loading redraws the page: loadTopics returns without emitting changed
    // when there is no trends source, and the page would then stay blank.
    rebuild();
    (void)m_state->loadTopics();
}

// Often reached from a signal of one of these very widgets, such as the slider's release or the
// generate button. Deleting the sender there would leave its signal running on freed memory, so
// deletion waits for the event loop, and hide() takes the old widget off the screen until then.
// The layout item belongs to the caller after takeAt and is deleted directly.
void YevoV2CarouselBuilderPage::clear(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        // Finds widgets that were added to the column itself. Widgets in a layout nested directly
        // in the column would be missed and stay on screen, so rows are built inside a card or
        // another widget first.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Runs at every changed signal, so nothing it calls may make the state emit changed, or it would
// enter itself again. Whatever must survive a redraw belongs in the state, not in a widget of the
// columns.
void YevoV2CarouselBuilderPage::rebuild() {
    clear(m_topColumn);
    clear(m_bottomColumn);
    if (m_state->post()) {
        buildResult();
    } else {
        buildPicker();
    }
    // The carousel takes the place of the trends the page was scrolled through to pick one: it opens
    // at its top, with its title and how many slides are ready.
    const bool showsResult = m_state->post().has_value();
    if (showsResult && !m_showsResult && m_frame != nullptr) {
        m_frame->verticalScrollBar()->setValue(0);
    }
    // Remembered so that the redraws that follow, one for each update of the slides, leave the
    // scroll position alone. Back in the picker it becomes false, and the next carousel opens at
    // its top again.
    m_showsResult = showsResult;
    // The result has no refresh.
    if (m_scaffold != nullptr) {
        m_scaffold->header()->setActionVisible(QStringLiteral("refresh"), !showsResult);
    }
}

void YevoV2CarouselBuilderPage::buildPicker() {
    QPointer<YevoV2CarouselState> state(m_state);
    m_slides->setVisible(false);
    // The pager is outside the cleared columns, so the tiles of the previous carousel have to be
    // taken out here.
    m_slides->setTiles({});
    // The page's own texts are shown as written; what it hands the kit (buttons, pills, hints, the empty
    // state) the kit shows in the user's language.
    // Headed "Trending today" after the trending icon.
    auto* intro = SectionCard::panel(m_top, 8, 24);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(8);
    heading->addWidget(new YevoGlyph(QStringLiteral("trending_up"), 20, intro), 0, Qt::AlignVCenter);
    heading->addWidget(carouselText(QStringLiteral("Trending today"), page_text::Role::heading, intro), 1);
    intro->body()->addLayout(heading);
    intro->addWidget(carouselText(
        QStringLiteral("ZELTO refreshes these every day for UAE real estate, then builds the whole carousel around your brief — your name, your areas, your colours."),
        page_text::Role::secondary, intro));
    m_topColumn->addWidget(intro);
    // A failed reload leaves the earlier topics in the state. Without the test of the error they
    // would be listed below the failure message.
    const bool listed = !m_state->topicsLoading() && m_state->topicsError().isEmpty();
    if (m_state->topicsLoading()) {
        auto* loading = new ZeltoActivityIndicator(std::nullopt, m_top);
        loading->setObjectName(QStringLiteral("yevo-v2-trends-loading"));
        loading->setAccessibleName(carouselCopy(QStringLiteral("Loading…")));
        loading->setFixedSize(28, 28);
        m_topColumn->addWidget(loading, 0, Qt::AlignHCenter);
    } else if (!m_state->topicsError().isEmpty()) {
        auto* failure = new YevoV2EmptyState(carouselCopy(QStringLiteral("Could not load trends")), m_state->topicsError(), QStringLiteral("cloud_off"),
                                       carouselCopy(QStringLiteral("Try again")),
                                       [state] {
                                           if (state) {
                                               (void)state->loadTopics();
                                           }
                                       },
                                       m_top);
        failure->messageLabel()->setTextFormat(Qt::PlainText);
        m_topColumn->addWidget(failure);
    }
    std::vector<VirtualCard> cards;
    if (listed) {
        for (const YevoTrendTopic& topic : m_state->topics()) {
            cards.push_back(yevo_v2_carousel::topicCard(topic, m_state->selected() && m_state->selected()->id == topic.id));
        }
    }
    // Also runs while loading and after a failure, then with no cards, so that rows of an earlier
    // load do not linger in the list.
    m_topics->setRows(std::move(cards));
    m_topics->setVisible(listed && !m_state->topics().isEmpty());

    auto* own = new SectionCard(QStringLiteral("Or use your own topic"), {}, m_bottom);
    // Filled from the state because the field is made anew at each rebuild; what was typed would
    // otherwise be lost, for instance when a publish target is tapped.
    own->addWidget(new YevoV2Field(QStringLiteral("e.g. 5 mistakes first-time Dubai investors make"), m_state->ownTopic(), 1, 300,
                                   [state](const QString& text) {
                                       if (state) {
                                           state->setOwnTopic(text);
                                       }
                                   },
                                   own));
    m_bottomColumn->addWidget(own);

    auto* settings = new SectionCard(QStringLiteral("Slides: ") + QString::number(m_state->slideCount()),
                                     QStringLiteral("Each slide is its own AI image — more slides cost more credits."), m_bottom);
    // 3 to 7 is the range to which setSlideCount and holdSlideCount clamp, so the limits have to
    // change together. The slider works in doubles and the count is rounded: 4.6 is shown and
    // stored as 5.
    auto* slider = new KivoSliderRow(QStringLiteral("Slides"), 3, 7, 4, [](double value) { return QString::number(qRound(value)); }, settings);
    // Set before the signals are connected, so that showing the stored count cannot write it back.
    slider->setShownValue(m_state->slideCount());
    // The count follows the slider as it moves; the page is drawn again once it is let go.
    connect(slider, &KivoSliderRow::dragged, this,
            [state, heading = QPointer<QLabel>(settings->headingLabel())](double value) {
                if (state) {
                    // Stores the count without emitting changed, as a rebuild now would replace
                    // the slider in the middle of the drag. The heading is therefore updated by
                    // hand, with the count read back from the state after clamping.
                    state->holdSlideCount(qRound(value));
                    if (heading) {
                        heading->setText(QStringLiteral("Slides: ") + QString::number(state->slideCount()));
                    }
                }
            });
    connect(slider, &KivoSliderRow::released, this, [state](double value) {
        if (state) {
            // Emits changed, so this slider is replaced while its own signal is still running; the
            // deferred deletion in clear() is what makes that possible.
            state->setSlideCount(qRound(value));
        }
    });
    settings->addWidget(slider);
    settings->addWidget(publishBlock(false, settings));
    m_bottomColumn->addWidget(settings);

    // While generating, "Writing your slides…" is centred under the busy button, "Cancel" beside both.
    QLabel* writing = nullptr;
    if (m_state->generating()) {
        writing = carouselText(QStringLiteral("Writing your slides…"), page_text::Role::secondary, m_bottom);
        writing->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    m_bottomColumn->addWidget(yevo_v2_widgets::actionWithCancel(
        carouselCopy(QStringLiteral("Generate carousel")), QStringLiteral("auto_awesome"),
        QStringLiteral("yevo-v2-generate-carousel"), m_state->generating(),
        [state] {
            // The returned task is dropped on purpose of the call's form: the coroutine runs on
            // without it and reports through changed and toast.
            if (state) {
                (void)state->generate();
            }
        },
        [state] {
            if (state) {
                state->cancel();
            }
        },
        m_bottom, writing));
}

// Serves both views: in the picker it sets the targets and automatic publishing for the coming
// request, in the result it publishes the finished post. The targets are kept in the state, so a
// choice made before generating is still ticked afterwards. With inResult the state must hold a
// post, which is read without a test.
QWidget* YevoV2CarouselBuilderPage::publishBlock(bool inResult, QWidget* parent) {
    QPointer<YevoV2CarouselState> state(m_state);
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(carouselText(QStringLiteral("Publish to"), page_text::Role::heading, block));
    column->addWidget(new YevoV2TargetPicker(m_state->targets(), m_state->connected(),
                                             [state](const QString& key) {
                                                 if (state) {
                                                     state->tapTarget(key);
                                                 }
                                             },
                                             block));
    if (!inResult) {
        if (m_state->connected().isEmpty()) {
            column->addWidget(carouselText(QStringLiteral("No platforms connected yet — you can still generate and publish later."),
                                           page_text::Role::secondary, block));
        }
        auto* autoPublish = new KivoSwitchRow(QStringLiteral("Publish automatically when every slide is ready"), {},
                                              QStringLiteral("campaign"), block);
        // Value and enabled state are set before toggled is connected, so filling in the switch
        // cannot reach setAutoPublish and start another rebuild.
        autoPublish->setValue(m_state->autoPublish());
        autoPublish->setEnabled(m_state->autoPublishEnabled());
        connect(autoPublish, &KivoSwitchRow::toggled, this, [state](bool on) {
            if (state) {
                state->setAutoPublish(on);
            }
        });
        column->addWidget(autoPublish);
    } else {
        // As long as the post cannot be published, onPublish stays an empty function and the
        // button has nothing to run.
        const bool can = m_state->post()->canPublish();
        std::function<void()> onPublish;
        if (can) {
            onPublish = [state] {
                if (state) {
                    (void)state->publish();
                }
            };
        }
        // The first condition that holds picks the label: a publication under way reads
        // "Publishing…" even if the post could be published, then comes "Publish carousel", and
        // "Waiting for slides…" is left for the rest.
        auto* publish = new YevoV2Button(carouselCopy(m_state->publishing() ? QStringLiteral("Publishing…")
                                                      : can                 ? QStringLiteral("Publish carousel")
                                                                            : QStringLiteral("Waiting for slides…")),
                                         QStringLiteral("send"), std::move(onPublish), m_state->publishing(), false, block);
        publish->setObjectName(QStringLiteral("yevo-v2-publish-carousel"));
        column->addWidget(publish);
    }
    // The gate covers the target picker as well as the button or switch. The state asks for the
    // same key again when publishing starts.
    return new ZeltoModuleGate(QString::fromLatin1(yevo_v2_posts::kPublishKey), block, parent);
}

void YevoV2CarouselBuilderPage::buildResult() {
    // Relies on rebuild() having found a post. The reference is for this pass only: later updates
    // overwrite the post in the state, so the callbacks below capture the state and, for a retry,
    // the slide's id.
    const YevoV2Post& post = *m_state->post();
    QPointer<YevoV2CarouselState> state(m_state);
    m_topics->setVisible(false);

    auto* header = SectionCard::panel(m_top, 10, 24);
    auto* head = new QHBoxLayout();
    head->addWidget(carouselText(post.headline, page_text::Role::heading, header), 1);
    const yevo_v2_posts::ReadyPill ready = yevo_v2_posts::readyPill(post);
    // Translated as a pattern first and filled afterwards, so a translation may place the numbers
    // where it likes: 3 finished slides of 5 read "3/5 ready" in English.
    head->addWidget(new YevoV2Pill(carouselCopy(QStringLiteral("{done}/{all} ready"))
                                       .replace(QLatin1String("{done}"), QString::number(post.slidesCompleted()))
                                       .replace(QLatin1String("{all}"), QString::number(post.slides.size())),
                                   QColor::fromRgba(ready.complete ? yevo_v2_kit::kGreen : yevo_v2_kit::kAccent), {}, header));
    header->body()->addLayout(head);
    if (!post.topic.isEmpty()) {
        header->addWidget(carouselText(post.topic, page_text::Role::secondary, header));
    }
    if (post.isGenerating()) {
        auto* bar = new YevoProgressBar(header);
        bar->setObjectName(QStringLiteral("yevo-v2-slides-progress"));
        // A post can be generating before it has slides; the share would then be 0 divided by 0,
        // so the bar runs without a value. Otherwise both counts become doubles first, since 2 of
        // 5 has to give 0.4 and whole numbers would give 0.
        if (post.slides.isEmpty()) {
            bar->setIndeterminate(true);
        } else {
            bar->setValue(double(post.slidesCompleted()) / double(post.slides.size()));
        }
        header->addWidget(bar);
        header->addWidget(carouselText(QStringLiteral("Rendering your slides — this takes a minute or two. You can leave this screen; they keep rendering."),
                                       page_text::Role::secondary, header));
    }
    // The state passes the follower's stalledChanged on as changed, so the banner and its button
    // come and go with a rebuild and need no connection of their own.
    if (m_state->stalled()) {
        header->addWidget(
            new WarningBanner(carouselCopy(QString::fromLatin1(yevo_v2_posts::kStillRendering)), header));
        auto* again = new YevoV2Button(
            carouselCopy(QStringLiteral("Check again")), QStringLiteral("refresh"),
            [state] {
                if (state) {
                    state->checkAgain();
                }
            },
            false, true, header);
        again->setObjectName(QStringLiteral("yevo-v2-carousel-check-again"));
        header->addWidget(again);
    }
    m_topColumn->addWidget(header);

    QList<YevoV2SlideTile*> tiles;
    for (const YevoPostSlide& slide : post.slides) {
        // The id is captured by value because slide refers to an entry of a list that the next
        // update of the post replaces.
        tiles.append(new YevoV2SlideTile(slide, [state, id = slide.id] {
            if (state) {
                (void)state->retrySlide(id);
            }
        }));
    }
    m_slides->setTiles(tiles);
    m_slides->setVisible(!post.slides.isEmpty());

    // "Caption" with "Copy" at the end of its row.
    auto* caption = SectionCard::panel(m_bottom, 10, 24);
    ZeltoLiquidButton* copy = page_buttons::secondary(QStringLiteral("Copy"), QStringLiteral("yevo-v2-copy-caption"), caption, 36);
    copy->setSyncAction([state] {
        if (state) {
            state->copyCaption();
        }
    });
    auto* copyRow = new QHBoxLayout();
    copyRow->addWidget(carouselText(QStringLiteral("Caption"), page_text::Role::heading, caption), 1, Qt::AlignVCenter);
    copyRow->addWidget(copy);
    caption->body()->addLayout(copyRow);
    caption->addWidget(carouselText(post.caption, page_text::Role::body, caption));
    if (!post.callToAction.isEmpty()) {
        caption->addWidget(carouselText(post.callToAction, page_text::Role::strong, caption));
    }
    if (!post.hashtags.isEmpty()) {
        caption->addWidget(carouselText(post.hashtags.join(u' '), page_text::Role::accent, caption));
    }
    m_bottomColumn->addWidget(caption);

    auto* publish = new SectionCard(QString(), {}, m_bottom);
    // Once the post is published, its results take the place of the targets and the button, so
    // this view offers no second publication.
    if (post.isPublished()) {
        yevo_v2_widgets::addPublishResults(publish, post, false);
    } else {
        publish->addWidget(publishBlock(true, publish));
    }
    m_bottomColumn->addWidget(publish);
    auto* another = new YevoV2Button(carouselCopy(QStringLiteral("Build another")), QStringLiteral("add"), [state] {
        if (state) {
            // Emits changed with the post gone, which brings back the picker; slide count, targets
            // and the automatic publishing choice stay as they were.
            state->buildAnother();
        }
    }, false, true, m_bottom);
    another->setObjectName(QStringLiteral("yevo-v2-build-another"));
    m_bottomColumn->addWidget(another);
}
