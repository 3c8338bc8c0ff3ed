// The AI writing tool page.
#include "screens/tools/ai_tool_page.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/tools/tool_page_views.h"
#include "services/ai/zelto_chat_repository.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// The draft's small "Copy": the copy glyph and the label (11 px, bold) in the tool's accent, held
// readable on the card.
class AiCopyButton final : public TapControl {
public:
    // Shows an AI writing tool as a form with a result area, while AiToolState holds the texts,
    // the request and its outcome. Typing goes straight into the state, and the buttons call
    // generate and reset, which pass the work on to it. The state answers with two signals:
    // changed leads to refresh, which swaps the result view, and textsReset reloads the inputs.
    // The page owns the state as a child object, so a request may still be running when both are
    // destroyed.
    explicit AiCopyButton(QString label, QWidget* parent = nullptr) : TapControl(parent), m_label(std::move(label)) {
        setAccessibleName(m_label);
        setFocusRingRadius(8);
        setFixedHeight(28);
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Label width, plus the 14 px icon, the 4 px gap and 8 px at either end. A label 30 px
        // wide gives 64; paintContent uses the same numbers and must change with them.
        return {QFontMetrics(labelFont()).horizontalAdvance(m_label) + 14 + 4 + 16, 28};
    }

protected:
    void paintContent(QPainter& painter) override {
        const QColor card = design::palette().surfaceCard;
        // Worked out at each paint from the current palette, so the contrast still holds after a
        // theme change.
        const QColor ink = text_contrast::atLeast(QColor(tool_views::kAccent), {card}, text_contrast::kNormalText);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // With a width of 64 the icon covers 8 to 22 and the text 26 to 56; right to left, the
        // icon covers 42 to 56 and the text 8 to 38.
        const QRectF icon(rtl ? width() - 8 - 14 : 8, (height() - 14) / 2.0, 14, 14);
        app_icons::paint(painter, icon, QStringLiteral("content_copy"), ink);
        painter.setFont(labelFont());
        painter.setPen(ink);
        const QRectF text = rtl ? QRectF(8, 0, width() - 8 - 14 - 4 - 8, height())
                                : QRectF(8 + 14 + 4, 0, width() - 8 - 14 - 4 - 8, height());
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_label);
    }

private:
    // Shared by sizeHint and paintContent; measuring with another font than the one painted would
    // clip the label or leave a gap.
    [[nodiscard]] QFont labelFont() const {
        QFont font = page_text::font(page_text::Role::strong);
        font.setPixelSize(11);
        font.setWeight(QFont::Bold);
        return font;
    }
    QString m_label;
};

// A small activity indicator (22 px) in the tool's accent beside "Zelto AI is writing your draft…" (13 px).
QWidget* loadingView() {
    // Built without a parent, because refresh hands the finished view to the result area. The same
    // holds for answerCard.
    auto* panel = SectionCard::panel(nullptr, 0, 18);
    panel->setObjectName(QStringLiteral("ai_tool_loading"));
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, panel);
    indicator->setObjectName(QStringLiteral("ai_tool_loading_indicator"));
    indicator->setFixedSize(22, 22);
    indicator->setStrokeWidth(2.5);
    indicator->setColor(QColor(tool_views::kAccent));
    row->addWidget(indicator);
    row->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Zelto AI is writing your draft…")),
                                    page_text::style(page_text::Role::body).withSize(13), panel, true),
                   1);
    panel->body()->addLayout(row);
    return panel;
}

QWidget* answerCard(const QString& answer, std::function<void()> copyAction) {
    auto* card = SectionCard::panel(nullptr, 10, 20);
    card->setObjectName(QStringLiteral("ai_tool_answer"));
    card->setAccentBorder(colors::withOpacity(QColor(tool_views::kAccent), 0.30));
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    // The sparkle bare in the accent, held at 3:1 on the card.
    auto* sparkle = new GlyphView(
        QStringLiteral("auto_awesome"), 18,
        [] { return text_contrast::atLeast(QColor(tool_views::kAccent), {design::palette().surfaceCard}, text_contrast::kLargeText); },
        card);
    sparkle->setObjectName(QStringLiteral("ai_tool_answer_sparkle"));
    header->addWidget(sparkle);
    header->addWidget(
        page_text::label(DesignContext::instance().copy(QStringLiteral("Zelto AI draft")),
                         page_text::style(page_text::Role::strong).withSize(13).withWeight(700), card),
        1);
    auto* copyButton = new AiCopyButton(DesignContext::instance().copy(QStringLiteral("Copy")), card);
    copyButton->setObjectName(QStringLiteral("ai_tool_copy"));
    // The button is also the connection's context, so the copy action is dropped together with the
    // card when another result replaces it.
    QObject::connect(copyButton, &TapControl::tapped, copyButton, std::move(copyAction));
    header->addWidget(copyButton);
    card->body()->addLayout(header);
    QLabel* text = page_text::label(answer, page_text::style(page_text::Role::body).withSize(14), card, true);
    text->setObjectName(QStringLiteral("ai_tool_draft"));
    // Part of the draft can be selected with mouse or keyboard, but the text cannot be edited
    // here.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    card->addWidget(text);
    return card;
}

// Lets a task run on without anyone awaiting it. Destroying a QCoro task does not cancel its
// coroutine, which continues to its end on its own.
void detachToolTask(QCoro::Task<void> task) {
    (void)task;
}

// The QPointer is taken by value so that it lives in the coroutine's frame, and a state already
// deleted is skipped.
QCoro::Task<void> runGenerate(QPointer<AiToolState> state) {
    if (state) {
        QCoro::Task<void> generating = state->generate();
        co_await std::move(generating);
    }
}

}  // namespace

AiToolPage::AiToolPage(AiToolSpec spec, std::unique_ptr<ZeltoChatRepository> chat, QWidget* parent)
    : QWidget(parent), m_state(new AiToolState(std::move(spec), std::move(chat), this)) {
    setObjectName(QStringLiteral("ai_tool_page"));
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        new InsightPanel(QStringLiteral("auto_awesome"), QStringLiteral("Powered by Zelto AI"),
                         QStringLiteral("Fill the fields, then generate. You can edit and re-generate "
                                        "to compare drafts."),
                         body));
    for (const ToolField& field : m_state->spec().fields) {
        auto* input = new SheetInput(
            field, m_state->text(field.key),
            [this, key = field.key](const QString& text) { m_state->setText(key, text); }, body);
        m_inputs.append(input);
        column->addWidget(input);
    }
    m_result = new ToolResultArea(body);
    column->addWidget(m_result);

    auto* resetButton = tool_views::navActionButton(
        QStringLiteral("Reset"), QStringLiteral("refresh"), true, [this] { reset(); }, nullptr);
    m_generate = tool_views::navActionButton(
        m_state->spec().actionLabel, QStringLiteral("auto_awesome"), false, [this] { generate(); }, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ToolPageScaffold(m_state->spec().title, m_state->spec().subtitle,
                                           m_state->spec().icon, body, {resetButton, m_generate}, {1, 2},
                                           this));
    connect(m_state, &AiToolState::changed, this, [this] { refresh(); });
    // The inputs hold their own text, so after a reset they have to be filled again from the
    // state; each finds its value by its field's key.
    connect(m_state, &AiToolState::textsReset, this, [this] {
        for (SheetInput* input : m_inputs) {
            input->setText(m_state->text(input->field().key));
        }
    });
    // The first call always builds a view: m_shownKind starts at -1, which matches no kind, so the
    // empty panel appears.
    refresh();
}

void AiToolPage::generate() {
    // The state makes the same check; doing it here as well keeps a second tap from taking the
    // focus away during a run.
    if (m_state->loading()) {
        return;
    }
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    detachToolTask(runGenerate(QPointer<AiToolState>(m_state)));
}

void AiToolPage::reset() {
    // AiToolState::reset does not look at a running request, so this check keeps a late answer
    // from landing on a form that was just cleared.
    if (m_state->loading()) {
        return;
    }
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    m_state->reset();
}

void AiToolPage::copyAnswer() {
    const auto text = m_state->copyText();
    if (!text) {
        return;
    }
    if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
        clipboard->setText(*text);
    }
    page_toast::show(QStringLiteral("Copied to clipboard"));
}

// Picks one view from the state, with loading ahead of an error and an error ahead of an answer.
// The order matters: a failed check for required fields leaves an earlier answer in the state, and
// the error must still be seen.
void AiToolPage::refresh() {
    const bool loading = m_state->loading();
    // Set ahead of the early return below, so the button's label is brought up to date even when
    // the result view stays.
    m_generate->setLabel(loading ? DesignContext::instance().copy(QStringLiteral("Generating…"))
                                 : DesignContext::instance().copy(m_state->spec().actionLabel));
    int kind = 0;
    QString text;
    if (loading) {
        kind = 1;
    } else if (m_state->error()) {
        kind = 2;
        text = *m_state->error();
    } else if (m_state->answer()) {
        kind = 3;
        text = *m_state->answer();
    }
    // The same kind with the same text keeps the present view, so a repeated signal does not
    // rebuild the card and lose the reader's text selection. Two equal drafts in a row are still
    // rebuilt, because the loading view came between them.
    if (kind == m_shownKind && text == m_shownText) {
        return;
    }
    m_shownKind = kind;
    m_shownText = text;
    switch (kind) {
        case 1:
            m_result->show(loadingView());
            break;
        case 2:
            m_result->show(tool_views::errorBox(text, nullptr));
            break;
        case 3:
            // The card's button goes through copyAnswer, which asks the state for the text instead
            // of keeping a second copy.
            m_result->show(answerCard(text, [this] { copyAnswer(); }));
            break;
        default:
            m_result->show(
                new InsightPanel(QStringLiteral("bar_chart"), QStringLiteral("Results will appear here"),
                                 QStringLiteral("The page keeps the inputs large and the action button "
                                                "fixed at the bottom for faster field work.")));
    }
}
