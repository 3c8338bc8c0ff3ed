#include "screens/zelto_media/v2/yevo_v2_studio_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString studioCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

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

QCoro::Task<bool> studioGate(QPointer<QWidget> context, QString key) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(key));
    co_return co_await std::move(asking);
}

// "Choose from gallery" or "Take a photo" where this computer has a camera; the gallery otherwise.
QCoro::Task<std::optional<bool>> studioPhotoSource(QPointer<QWidget> context) {
    auto* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr || !picker->hasCamera() || !context) {
        co_return std::optional<bool>(false);
    }
    auto* rows = new QWidget();
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    auto chosen = std::make_shared<std::optional<bool>>();
    auto* cancel = new GlassButton(studioCopy(QStringLiteral("Cancel")), {}, false);
    ZeltoLiquidAlertDialog::Content parts;
    parts.title = studioCopy(QStringLiteral("Add your photo"));
    parts.content = rows;
    parts.actions = {cancel};
    auto* dialog = new ZeltoLiquidAlertDialog(parts, context->window());
    dialog->setAccessibleName(parts.title);
    QPointer<ZeltoLiquidAlertDialog> guard(dialog);
    for (const bool camera : {false, true}) {
        column->addWidget(new ListRow(studioCopy(camera ? QStringLiteral("Take a photo") : QStringLiteral("Choose from gallery")), {},
                                      camera ? QStringLiteral("video_camera_front") : QStringLiteral("image"), [guard, chosen, camera] {
                                          if (guard) {
                                              *chosen = camera;
                                              guard->accept();
                                          }
                                      }));
    }
    cancel->setOnPressed([guard] {
        if (guard) {
            guard->reject();
        }
    });
    QCoro::Task<void> running = help_desk_kit::runDialog(dialog);
    co_await std::move(running);
    co_return *chosen;
}

}  // namespace

YevoV2StudioPage::YevoV2StudioPage(const YevoBrandProfile& profile, QStringList connected, QWidget* parent,
                                   std::optional<YevoV2PostSources> sources)
    : QWidget(parent), m_content(new QWidget(this)), m_column(new QVBoxLayout(m_content)) {
    YevoV2PostSources chosen = sources ? std::move(*sources) : YevoV2PostSources::live();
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
    connect(m_state, &YevoV2StudioState::changed, this, &YevoV2StudioPage::rebuild);
    connect(m_state, &YevoV2StudioState::toast, this, [](const QString& text, bool failure) {
        if (!text.isEmpty()) {
            page_toast::show(studioCopy(text), failure ? AppToastType::error : AppToastType::info);
        }
    });
    rebuild();
}

void YevoV2StudioPage::rebuild() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (m_state->post()) {
        buildResult();
    } else {
        buildForm();
    }
    m_column->addStretch(1);
}

void YevoV2StudioPage::buildForm() {
    using yevo_v2_posts::Source;
    const yevo_v2_posts::StudioInputs& in = m_state->inputs();
    QPointer<YevoV2StudioState> state(m_state);

    auto* source = new SectionCard(studioCopy(QStringLiteral("Where does the picture come from?")), {}, m_content);
    auto* tiles = new QHBoxLayout();
    const auto tile = [&](const char* title, const char* line, Source value) {
        auto* chip = new SelectChip(studioCopy(QString::fromUtf8(title)), in.source == value, source);
        chip->setAccessibleDescription(studioCopy(QString::fromUtf8(line)));
        connect(chip, &TapControl::tapped, this, [state, value] {
            if (state) {
                state->setSource(value);
            }
        });
        tiles->addWidget(chip);
    };
    tile("ZELTO makes it", "AI image from your brief", Source::ai);
    tile("My photo", "Use a shot you took", Source::myPhoto);
    tiles->addStretch(1);
    source->body()->addLayout(tiles);
    source->addWidget(studioText(studioCopy(in.source == Source::ai ? QStringLiteral("AI image from your brief")
                                                                    : QStringLiteral("Use a shot you took")),
                                 page_text::Role::secondary, source));
    m_column->addWidget(source);

    auto* about = new SectionCard(studioCopy(in.source == Source::ai ? QStringLiteral("What is this post about?") : QStringLiteral("My photo")), {},
                                  m_content);
    if (in.source == Source::ai) {
        about->addWidget(studioText(studioCopy(QStringLiteral("ZELTO already knows your brand from the Agent Brief — just add what's new.")),
                                    page_text::Role::secondary, about));
        about->addWidget(studioField(QStringLiteral("e.g. Just listed — 2BR in Marina Gate, 2.4M, sea view"), in.brief, 4, 1500,
                                     [state](const QString& text) {
                                         if (state) {
                                             state->setBrief(text);
                                         }
                                     },
                                     about));
        auto* image = new KivoSwitchRow(studioCopy(QStringLiteral("Generate an AI image")), {}, QStringLiteral("image"), about);
        image->setValue(in.generateImage);
        connect(image, &KivoSwitchRow::toggled, this, [state](bool on) {
            if (state) {
                state->setGenerateImage(on);
            }
        });
        about->addWidget(image);
    } else {
        auto* area = new YevoV2PhotoArea(in.photo, about);
        connect(area, &TapControl::tapped, this, [state] {
            if (state) {
                (void)state->pickPhoto();
            }
        });
        about->addWidget(area);
        about->addWidget(studioText(studioCopy(QStringLiteral("How should ZELTO use it?")), page_text::Role::heading, about));
        auto* modes = new QHBoxLayout();
        const auto mode = [&](const char* title, const char* line, const char* value) {
            auto* chip = new SelectChip(studioCopy(QString::fromUtf8(title)), in.photoMode == QLatin1String(value), about);
            chip->setAccessibleDescription(studioCopy(QString::fromUtf8(line)));
            connect(chip, &TapControl::tapped, this, [state, value] {
                if (state) {
                    state->setPhotoMode(QString::fromLatin1(value));
                }
            });
            modes->addWidget(chip);
        };
        mode("Post it as it is", "Your photo untouched — ZELTO writes only the caption.", "as_is");
        mode("Let ZELTO enhance it", "AI grades it to your brand colours and style, then writes the caption.", "enhance");
        modes->addStretch(1);
        about->body()->addLayout(modes);
        const bool enhance = in.photoMode == QLatin1String("enhance");
        about->addWidget(studioText(studioCopy(enhance ? QStringLiteral("AI grades it to your brand colours and style, then writes the caption.")
                                                       : QStringLiteral("Your photo untouched — ZELTO writes only the caption.")),
                                    page_text::Role::secondary, about));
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

    auto* settings = new SectionCard(studioCopy(QStringLiteral("Platform")), {}, m_content);
    auto* platforms = new QHBoxLayout();
    for (const char* key : {"instagram", "facebook"}) {
        auto* chip = new SelectChip(studioCopy(yevo_v2_models::platformLabel(QString::fromLatin1(key))),
                                    in.platform == QLatin1String(key), settings);
        connect(chip, &TapControl::tapped, this, [state, key] {
            if (state) {
                state->setPlatform(QString::fromLatin1(key));
            }
        });
        platforms->addWidget(chip);
    }
    platforms->addStretch(1);
    settings->body()->addLayout(platforms);
    settings->addWidget(studioText(studioCopy(QStringLiteral("Goal")), page_text::Role::heading, settings));
    auto* goals = new YevoFlowRow(settings);
    for (const yevo_v2_posts::Goal& goal : yevo_v2_posts::goals()) {
        auto* chip = new SelectChip(studioCopy(goal.label), in.goal == goal.key, goals);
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

    m_column->addWidget(yevo_v2_widgets::actionWithCancel(
        studioCopy(m_state->busy() ? QStringLiteral("Creating post…") : QStringLiteral("Create post")), QStringLiteral("auto_awesome"),
        QStringLiteral("yevo-v2-create-post"),
        m_state->busy(),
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

QWidget* YevoV2StudioPage::publishBlock(bool inResult) {
    QPointer<YevoV2StudioState> state(m_state);
    auto* block = new QWidget(m_content);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(studioText(studioCopy(QStringLiteral("Publish to")), page_text::Role::heading, block));
    column->addWidget(new YevoV2TargetPicker(m_state->inputs().targets, m_state->connected(),
                                             [state](const QString& key) {
                                                 if (state) {
                                                     state->tapTarget(key);
                                                 }
                                             },
                                             block));
    if (!inResult) {
        auto* autoPublish = new KivoSwitchRow(studioCopy(QStringLiteral("Publish as soon as it's ready")), {}, QStringLiteral("campaign"), block);
        autoPublish->setValue(m_state->inputs().autoPublish);
        autoPublish->setEnabled(m_state->autoPublishEnabled());
        connect(autoPublish, &KivoSwitchRow::toggled, this, [state](bool on) {
            if (state) {
                state->setAutoPublish(on);
            }
        });
        column->addWidget(autoPublish);
    } else {
        std::function<void()> onPublish;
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

void YevoV2StudioPage::buildResult() {
    const YevoV2Post& post = *m_state->post();
    QPointer<YevoV2StudioState> state(m_state);
    auto* card = SectionCard::panel(m_content, 10, 24);
    if (post.hasCompletedImage()) {
        CachedImageWidget::Options options;
        options.height = 260;
        options.fit = ImageFit::cover;
        options.radius = 18;
        options.width = 1000;  // the decode width; the picture then takes the card's width
        auto* picture = new CachedImageWidget(yevo_v2_widgets::trustedPicture(post.imageUrl), options, card);
        const auto spanCard = [picture] {
            picture->setMinimumWidth(0);
            picture->setMaximumWidth(QWIDGETSIZE_MAX);
        };
        spanCard();
        // The widget sizes itself again once the picture arrives.
        connect(picture, &CachedImageWidget::stateChanged, picture, spanCard);
        picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        picture->setAccessibleName(studioCopy(QStringLiteral("Post picture")));
        card->addWidget(picture);
    } else if (post.isImageFailed()) {
        auto* failed = new WarningBanner(post.imageError.trimmed().isEmpty() ? studioCopy(QStringLiteral("Image failed")) : post.imageError, card);
        failed->messageLabel()->setTextFormat(Qt::PlainText);
        card->addWidget(failed);
    } else {
        card->addWidget(new LoadingState(LoadingState::Style::line, studioCopy(QStringLiteral("Rendering your image…")), 1, card));
    }
    auto* head = new QHBoxLayout();
    QLabel* headline = studioText(post.headline, page_text::Role::heading, card);
    head->addWidget(headline, 1);
    head->addWidget(new YevoV2Pill(post.formatLabel(), std::nullopt, {}, card));
    card->body()->addLayout(head);
    card->addWidget(studioText(post.caption, page_text::Role::body, card));
    if (!post.callToAction.isEmpty()) {
        card->addWidget(studioText(post.callToAction, page_text::Role::strong, card));
    }
    if (!post.hashtags.isEmpty()) {
        card->addWidget(studioText(post.hashtags.join(u' '), page_text::Role::accent, card));
    }
    m_column->addWidget(card);

    if (m_state->stalled()) {
        auto* stalled = new SectionCard(QString(), {}, m_content);
        stalled->addWidget(new WarningBanner(studioCopy(QString::fromLatin1(yevo_v2_posts::kStillRendering)), stalled));
        auto* again = new YevoV2Button(studioCopy(QStringLiteral("Check again")), QStringLiteral("refresh"), [state] {
            if (state) {
                state->checkAgain();
            }
        }, false, true, stalled);
        again->setObjectName(QStringLiteral("yevo-v2-check-again"));
        stalled->addWidget(again);
        m_column->addWidget(stalled);
    }

    if (post.isPublished()) {
        auto* results = new SectionCard(QString(), {}, m_content);
        yevo_v2_widgets::addPublishResults(results, post);
        m_column->addWidget(results);
    } else {
        auto* publish = new SectionCard(QString(), {}, m_content);
        publish->addWidget(publishBlock(true));
        m_column->addWidget(publish);
    }
    auto* another = new YevoV2Button(studioCopy(QStringLiteral("Create another")), QStringLiteral("add"), [state] {
        if (state) {
            state->createAnother();
        }
    }, false, true, m_content);
    another->setObjectName(QStringLiteral("yevo-v2-create-another"));
    m_column->addWidget(another);
}
