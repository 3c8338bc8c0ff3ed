/*
 * Builds the studio's widgets from a `YevoV2StudioState` and sends taps and edits back to it.
 * Control runs in a circle: a handler calls the state, the state emits `changed`, and `rebuild`
 * discards the column's widgets and makes new ones, the form while there is no post and the result
 * once there is one. Nothing typed or chosen may therefore live only in a widget. The constructor
 * also supplies the permission question and the photo source sheet where the given sources have
 * none.
 */
#include "screens/zelto_media/v2/yevo_v2_studio_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Passes an English text through the design context's `copy`. Buttons, sheet rows and the stalled
// banner use it, while labels shown as written skip it.
QString studioCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Plain text is forced because captions and headlines come from the post: QLabel's default format
// detects markup and would render it instead of showing the characters.
QLabel* studioText(const QString& text, page_text::Role role, QWidget* parent) {
    QLabel* label = page_text::label(text, role, parent, true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A text input of the studio bound to `onChanged`, at most `maxLength` characters, its count under it.
QWidget* studioField(const QString& hint, const QString& text, int lines, int maxLength,
                     std::function<void(const QString&)> onChanged, QWidget* parent) {
    return new YevoV2Field(hint, text, lines, maxLength, std::move(onChanged), parent);
}

// Both parameters are taken by value so that the coroutine's frame owns them while it is
// suspended. A reference could dangle before the answer arrives.
QCoro::Task<bool> studioGate(QPointer<QWidget> context, QString key) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(key));
    co_return co_await std::move(asking);
}

// A bottom sheet on the surface colour (top corners 22) with "Choose from gallery" and "Take a photo":
// true for the camera, false for the gallery, none when it is dismissed. The gallery at once where this
// computer has no camera.
QCoro::Task<std::optional<bool>> studioPhotoSource(QPointer<QWidget> context) {
    auto* picker = platform_services::get<platform::ImagePicker>();
    // A missing picker or a context already destroyed also gives false. That means "gallery", not
    // "dismissed", so the caller goes on to pick a photo.
    if (picker == nullptr || !picker->hasCamera() || !context) {
        co_return std::optional<bool>(false);
    }
    BottomSheetOptions options;
    options.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius = BorderRadiusSpec{CornerRadii{22, 22, 0, 0}, false};
    options.shape = shape;
    options.useSafeArea = true;
    options.maxWidth = 560;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [](ZeltoBottomSheet* sheet) -> QWidget* {
            // The row handlers hold the sheet weakly, so a tap that arrives after the sheet is
            // gone does nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* rows = new QWidget();
            rows->setAccessibleName(studioCopy(QStringLiteral("Add your photo")));
            auto* column = new QVBoxLayout(rows);
            column->setContentsMargins(8, 12, 8, 12);
            // False comes first, which puts the gallery row above the camera row.
            for (const bool camera : {false, true}) {
                column->addWidget(new ListRow(studioCopy(camera ? QStringLiteral("Take a photo") : QStringLiteral("Choose from gallery")), {},
                                              camera ? QStringLiteral("photo_camera") : QStringLiteral("photo_library"), [owner, camera] {
                                                  if (owner) {
                                                      // The choice travels as a QVariant holding a bool,
                                                      // which is valid even when the bool is false.
                                                      owner->close(QVariant(camera));
                                                  }
                                              }));
            }
            return rows;
        },
        options);
    const QVariant answer = co_await std::move(closed);
    // Validity is tested before the value: the gallery row closes with QVariant(false), which is
    // valid and gives false, while a dismissed sheet gives an invalid QVariant and so no value.
    // Testing `toBool()` alone would make the two the same.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return std::optional<bool>(answer.toBool());
}

}  // namespace

// `m_content` is declared before `m_column` in the class and so is initialised first, which the
// layout needs as it is installed on that widget. `m_state` is set only in the body, after the
// sources are complete, and must exist before the first `rebuild`.
YevoV2StudioPage::YevoV2StudioPage(const YevoBrandProfile& profile, QStringList connected, QWidget* parent,
                                   std::optional<YevoV2PostSources> sources)
    : QWidget(parent), m_content(new QWidget(this)), m_column(new QVBoxLayout(m_content)) {
    YevoV2PostSources chosen = sources ? std::move(*sources) : YevoV2PostSources::live();
    // Only empty functions are filled in, so a caller that passes its own sources keeps its own
    // answers and sees no dialog from here. The closures hold the page weakly because they are
    // stored in the state and hand the page on to coroutines that can outlast it.
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return studioGate(self, std::move(key)); };
    }
    if (!chosen.chooseSource) {
        chosen.chooseSource = [self = QPointer<QWidget>(this)] { return studioPhotoSource(self); };
    }
    m_state = new YevoV2StudioState(profile, std::move(connected), std::move(chosen), this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("Content Studio"), QStringLiteral("auto_awesome"), {m_content});
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_posts::kStudioKey), scaffold,
                                           QStringLiteral("Content Studio"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    // Connected before the first build, so every later change of the state reaches the page.
    connect(m_state, &YevoV2StudioState::changed, this, &YevoV2StudioPage::rebuild);
    // Messages are shown as written.
    connect(m_state, &YevoV2StudioState::toast, this, [](const QString& text, bool failure) {
        // An empty text shows no toast at all.
        if (!text.isEmpty()) {
            page_toast::show(text, failure ? AppToastType::error : AppToastType::info);
        }
    });
    // The first build is called by hand: the state filled in its platform and targets in its
    // constructor, before this page was connected.
    rebuild();
}

// Replaces the whole content of the column. It often runs inside the signal of a widget it
// removes: a tap on a goal chip calls `setGoal`, which emits `changed`, which lands here while the
// chip is still emitting `tapped`. Hence `deleteLater` and not `delete`, which would destroy the
// sender in the middle of its own signal.
void YevoV2StudioPage::rebuild() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, as the widget lives until control returns to the event loop and
            // would otherwise stay visible among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // `takeAt` hands over the layout item, which must be deleted here. That does not delete
        // its widget; the closing stretch has none, so for it this is all there is to do.
        delete item;
    }
    if (m_state->post()) {
        buildResult();
    } else {
        buildForm();
    }
    // Takes up spare height so the cards keep to the top. The next rebuild removes it with the
    // rest.
    m_column->addStretch(1);
}

// Lays out the form from the state's current inputs. `in` is a reference used only while building;
// the handlers copy the weak state pointer and their own value, because they run long after this
// method has returned.
void YevoV2StudioPage::buildForm() {
    using yevo_v2_posts::Source;
    const yevo_v2_posts::StudioInputs& in = m_state->inputs();
    QPointer<YevoV2StudioState> state(m_state);

    // The page's own labels (section titles, tile and chip texts, switch labels) are shown as written.
    auto* source = new SectionCard(QStringLiteral("Where does the picture come from?"), {}, m_content);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(10);
    // The helper itself may capture by reference since it is called only within this method, but
    // the handler it connects must copy.
    const auto tile = [&](const char* title, const char* line, Source value) {
        auto* choice = new YevoV2ChoiceTile(QString::fromUtf8(title), QString::fromUtf8(line), in.source == value, false, source);
        connect(choice, &TapControl::tapped, this, [state, value] {
            if (state) {
                state->setSource(value);
            }
        });
        tiles->addWidget(choice, 1);
    };
    tile("ZELTO makes it", "AI image from your brief", Source::ai);
    tile("My photo", "Use a shot you took", Source::myPhoto);
    source->body()->addLayout(tiles);
    m_column->addWidget(source);

    auto* about = new SectionCard(in.source == Source::ai ? QStringLiteral("What is this post about?") : QString(), {}, m_content);
    if (in.source == Source::ai) {
        about->addWidget(studioText(QStringLiteral("ZELTO already knows your brand from the Agent Brief — just add what's new."),
                                    page_text::Role::secondary, about));
        // Filled from the stored brief, so the text survives a rebuild: choosing a goal after
        // typing recreates this field with the same words.
        about->addWidget(studioField(QStringLiteral("e.g. Just listed — 2BR in Marina Gate, 2.4M, sea view"), in.brief, 4, 1500,
                                     [state](const QString& text) {
                                         if (state) {
                                             state->setBrief(text);
                                         }
                                     },
                                     about));
        auto* image = new KivoSwitchRow(QStringLiteral("Generate an AI image"), {}, QStringLiteral("image"), about);
        // The value is set before the signal is connected, so filling the switch cannot call the
        // setter, which would emit `changed` and start another rebuild within this one.
        image->setValue(in.generateImage);
        connect(image, &KivoSwitchRow::toggled, this, [state](bool on) {
            if (state) {
                state->setGenerateImage(on);
            }
        });
        about->addWidget(image);
    } else {
        auto* area = new YevoV2PhotoArea(in.photo, about);
        // The task returned by `pickPhoto` is dropped. QCoro starts a coroutine at once and lets
        // it run on without its task object, so the photo arrives later through `changed`.
        connect(area, &TapControl::tapped, this, [state] {
            if (state) {
                (void)state->pickPhoto();
            }
        });
        about->addWidget(area);
        about->addWidget(studioText(QStringLiteral("How should ZELTO use it?"), page_text::Role::heading, about));
        auto* modes = new QHBoxLayout();
        modes->setSpacing(10);
        // `value` points to a string literal, which lives as long as the program, so the handler
        // can keep the bare pointer. The same key is compared with the stored mode and written
        // back on a tap.
        const auto mode = [&](const char* title, const char* line, const char* value) {
            auto* choice = new YevoV2ChoiceTile(QString::fromUtf8(title), QString::fromUtf8(line), in.photoMode == QLatin1String(value), true, about);
            connect(choice, &TapControl::tapped, this, [state, value] {
                if (state) {
                    state->setPhotoMode(QString::fromLatin1(value));
                }
            });
            modes->addWidget(choice, 1);
        };
        mode("Post it as it is", "Your photo untouched — ZELTO writes only the caption.", "as_is");
        mode("Let ZELTO enhance it", "AI grades it to your brand colours and style, then writes the caption.", "enhance");
        about->body()->addLayout(modes);
        const bool enhance = in.photoMode == QLatin1String("enhance");
        // The instruction is offered only for "enhance". `setPhotoMode` changes nothing but the
        // mode, so after a switch to "as_is" and back the field returns with its earlier text.
        if (enhance) {
            about->addWidget(studioField(QStringLiteral("Anything specific? e.g. brighten the sky, warmer tones"), in.instruction, 2, 300,
                                         [state](const QString& text) {
                                             if (state) {
                                                 state->setInstruction(text);
                                             }
                                         },
                                         about));
        }
        about->addWidget(studioField(QStringLiteral("What are we looking at? e.g. Handover day at Creek Beach"), in.notes, 3, 1000,
                                     [state](const QString& text) {
                                         if (state) {
                                             state->setNotes(text);
                                         }
                                     },
                                     about));
    }
    m_column->addWidget(about);

    auto* settings = new SectionCard(QStringLiteral("Platform"), {}, m_content);
    auto* platforms = new QHBoxLayout();
    // The chip shows the platform's label, but the comparison and the setter use the raw key,
    // again a literal whose pointer outlives the loop.
    for (const char* key : {"instagram", "facebook"}) {
        auto* chip = new SelectChip(yevo_v2_models::platformLabel(QString::fromLatin1(key)), in.platform == QLatin1String(key), settings);
        connect(chip, &TapControl::tapped, this, [state, key] {
            if (state) {
                state->setPlatform(QString::fromLatin1(key));
            }
        });
        platforms->addWidget(chip);
    }
    platforms->addStretch(1);
    settings->body()->addLayout(platforms);
    settings->addWidget(studioText(QStringLiteral("Goal"), page_text::Role::heading, settings));
    auto* goals = new YevoFlowRow(settings);
    for (const yevo_v2_posts::Goal& goal : yevo_v2_posts::goals()) {
        auto* chip = new SelectChip(goal.label, in.goal == goal.key, goals);
        // The key is copied into the handler, because `goal` is only the loop's reference and is
        // gone when the chip is tapped.
        connect(chip, &TapControl::tapped, this, [state, key = goal.key] {
            if (state) {
                state->setGoal(key);
            }
        });
        goals->addWidget(chip);
    }
    settings->addWidget(goals);
    settings->addWidget(publishBlock(false));
    m_column->addWidget(settings);

    // A spinner in its place while the post is being made (taps are ignored then), and "Cancel" beside it.
    m_column->addWidget(yevo_v2_widgets::actionWithCancel(
        studioCopy(QStringLiteral("Create post")), QStringLiteral("auto_awesome"),
        QStringLiteral("yevo-v2-create-post"), m_state->busy(),
        [state] {
            if (state) {
                (void)state->generate();
            }
        },
        [state] {
            if (state) {
                state->cancel();
            }
        },
        m_content));
}

// Builds the target picker for both views, followed by the auto-publish switch in the form or the
// publish button in the result. It returns the block inside a gate on the publish key, the same
// key `runPublish` asks about again before sending.
QWidget* YevoV2StudioPage::publishBlock(bool inResult) {
    QPointer<YevoV2StudioState> state(m_state);
    auto* block = new QWidget(m_content);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(studioText(QStringLiteral("Publish to"), page_text::Role::heading, block));
    column->addWidget(new YevoV2TargetPicker(m_state->inputs().targets, m_state->connected(),
                                             [state](const QString& key) {
                                                 if (state) {
                                                     state->tapTarget(key);
                                                 }
                                             },
                                             block));
    if (!inResult) {
        auto* autoPublish = new KivoSwitchRow(QStringLiteral("Publish as soon as it's ready"), {}, QStringLiteral("campaign"), block);
        autoPublish->setValue(m_state->inputs().autoPublish);
        // `setAutoPublish` tests the same condition, so the disabled switch and the state's own
        // rule agree. As with the image switch, value and enabled state are set before connecting.
        autoPublish->setEnabled(m_state->autoPublishEnabled());
        connect(autoPublish, &KivoSwitchRow::toggled, this, [state](bool on) {
            if (state) {
                state->setAutoPublish(on);
            }
        });
        column->addWidget(autoPublish);
    } else {
        std::function<void()> onPublish;
        // The handler stays empty unless publishing is possible now. While the picture renders,
        // the button reads "Waiting for image…" with no handler; while a publication runs, it
        // reads "Publishing…", also without one; otherwise it reads "Publish" and calls the state.
        // The rebuild after each `changed` moves it from one to the next.
        if (m_state->publishEnabled()) {
            onPublish = [state] {
                if (state) {
                    (void)state->publish();
                }
            };
        }
        auto* publish = new YevoV2Button(studioCopy(m_state->publishing() ? QStringLiteral("Publishing…") : m_state->publishLabel()),
                                         QStringLiteral("send"), std::move(onPublish), m_state->publishing(), false, block);
        publish->setObjectName(QStringLiteral("yevo-v2-publish"));
        column->addWidget(publish);
    }
    return new ZeltoModuleGate(QString::fromLatin1(yevo_v2_posts::kPublishKey), block, m_content);
}

// Must be called only while the state has a post, as `rebuild` ensures, because the post is
// dereferenced without a test. The handlers capture the state and not `post`: the follower can
// replace the post and `createAnother` resets it.
void YevoV2StudioPage::buildResult() {
    const YevoV2Post& post = *m_state->post();
    QPointer<YevoV2StudioState> state(m_state);
    // The picture across the card's whole width at its top, under the card's rounded top corners; the
    // texts inside the card's padding under it.
    constexpr double kCardRadius = 24;
    auto* card = SectionCard::panel(m_content, 10, kCardRadius);
    card->setPadding(QMargins(0, 0, 0, 14));
    card->addWidget(new YevoV2PostPicture(post, kCardRadius, card));
    auto* texts = new QWidget(card);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(16, 4, 16, 0);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    QLabel* headline = studioText(post.headline, page_text::Role::heading, texts);
    head->addWidget(headline, 1);
    head->addWidget(new YevoV2Pill(post.formatLabel(), std::nullopt, {}, texts));
    column->addLayout(head);
    column->addWidget(studioText(post.caption, page_text::Role::body, texts));
    // Empty parts get no label, since an empty label would still take the column's spacing of 10
    // and leave a gap.
    if (!post.callToAction.isEmpty()) {
        column->addWidget(studioText(post.callToAction, page_text::Role::strong, texts));
    }
    if (!post.hashtags.isEmpty()) {
        // Joined with single spaces into one label: the tags #a and #b become "#a #b".
        column->addWidget(studioText(post.hashtags.join(u' '), page_text::Role::accent, texts));
    }
    card->addWidget(texts);
    m_column->addWidget(card);

    // The follower's `stalledChanged` is passed on as `changed`, so this card comes and goes
    // through a rebuild and needs no connection of its own.
    if (m_state->stalled()) {
        auto* stalled = new SectionCard(QString(), {}, m_content);
        stalled->addWidget(
            new WarningBanner(studioCopy(QString::fromLatin1(yevo_v2_posts::kStillRendering)), stalled));
        auto* again = new YevoV2Button(
            studioCopy(QStringLiteral("Check again")), QStringLiteral("refresh"),
            [state] {
                if (state) {
                    state->checkAgain();
                }
            },
            false, true, stalled);
        again->setObjectName(QStringLiteral("yevo-v2-check-again"));
        stalled->addWidget(again);
        m_column->addWidget(stalled);
    }

    // The answer to a publication replaces the state's post and triggers a rebuild. If that post
    // counts as published, its results take the place of the publish block, so the page then
    // offers no second publication of it.
    if (post.isPublished()) {
        auto* results = new SectionCard(QString(), {}, m_content);
        yevo_v2_widgets::addPublishResults(results, post);
        m_column->addWidget(results);
    } else {
        auto* publish = new SectionCard(QString(), {}, m_content);
        publish->addWidget(publishBlock(true));
        m_column->addWidget(publish);
    }
    // Resets the state's post, and the `changed` that follows brings back the form.
    auto* another = new YevoV2Button(studioCopy(QStringLiteral("Create another")), QStringLiteral("add"), [state] {
        if (state) {
            state->createAnother();
        }
    }, false, true, m_content);
    another->setObjectName(QStringLiteral("yevo-v2-create-another"));
    m_column->addWidget(another);
}
