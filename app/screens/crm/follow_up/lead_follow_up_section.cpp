// The AI follow-up questions section of the lead details.
#include "screens/crm/follow_up/lead_follow_up_section.h"

#include "kivo/controls/icon_button.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

// Starts a task nobody waits for. Its completion is tied to the application object, so the section
// may close in the meantime.
void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

QLabel* glyph(const QString& icon, const QColor& color, int size, QWidget* parent) {
    auto* view = new QLabel(parent);
    view->setTextFormat(Qt::PlainText);
    view->setPixmap(app_icons::icon(icon, color, size).pixmap(size, size));
    view->setFixedSize(size, size);
    return view;
}

// The question's number in a small round badge.
class NumberBadge final : public QLabel {
public:
    NumberBadge(int number, QWidget* parent) : QLabel(QString::number(number), parent) {
        const AppTheme& theme = design::theme();
        setTextFormat(Qt::PlainText);
        setFixedSize(26, 26);
        setAlignment(Qt::AlignCenter);
        // A radius of 13 is half of the fixed 26 pixel side, which makes the badge a circle.
        // Changing one means changing the other.
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 13px; font-weight: 700; }")
                          .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name()));
        setAccessibleName(QString::number(number));
    }
};

}  // namespace

// The follow-up state is a child of the section and ends with it. The section keeps no copy of the
// questions or the goal: each `changed` signal redraws everything from that state.
LeadAiFollowupSection::LeadAiFollowupSection(AppState& state, const Lead& lead, bool autoStart, QWidget* parent,
                                             CrmAiFollowupService::Chat chat)
    : QWidget(parent), m_followUp(new LeadFollowUpState(state, lead, std::move(chat), this)), m_autoStart(autoStart) {
    setObjectName(QStringLiteral("crm_lead_follow_up"));
    setAccessibleName(QStringLiteral("AI Follow-up Questions"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget();
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PremiumCrmCard(content, QMargins(16, 14, 16, 14)));
    connect(m_followUp, &LeadFollowUpState::changed, this, &LeadAiFollowupSection::rebuild);
    // Draws the initial state, since nothing has been signalled yet.
    rebuild();
}

void LeadAiFollowupSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again whenever it or a parent was hidden, for example on a tab change.
    // `m_started` limits the automatic generation to the first time.
    if (m_autoStart && !m_started) {
        m_started = true;
        // After the first frame.
        QPointer<LeadAiFollowupSection> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->m_followUp->generate();
            }
        });
    }
}

// Builds a complete new body from the follow-up state and swaps it for the old one. Nothing is
// updated in place, so whatever must survive a change belongs in LeadFollowUpState, not in these
// widgets. The callbacks hold a weak pointer to the section.
void LeadAiFollowupSection::rebuild() {
    const AppTheme& theme = design::theme();
    LeadFollowUpState& followUp = *m_followUp;
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    header->addWidget(new CrmIconTile(QStringLiteral("auto_awesome"), body));
    header->addWidget(crm_home::label(QStringLiteral("AI Follow-up Questions"), theme.text.titleMedium,
                                      theme.scheme.onSurface, body),
                      1);
    QPointer<LeadAiFollowupSection> self(this);
    if (!followUp.questions().isEmpty()) {
        auto* saveAll = new KivoIconButton(QStringLiteral("playlist_add"), QStringLiteral("Save all to notes"),
                                           40, 20, body);
        saveAll->setEnabled(!followUp.busy());
        connect(saveAll, &TapControl::tapped, saveAll, [self] {
            // Checked again at the tap, because work may have begun since the button was built.
            // The list is also read now, so the current questions are saved.
            if (self && !self->m_followUp->busy()) {
                detach(self->m_followUp->saveToNotes(self->m_followUp->questions()));
            }
        });
        header->addWidget(saveAll);
    }
    column->addLayout(header);

    const QString line = QStringLiteral("Tailored to ") + crm_home::enumLabel(followUp.lead().status) +
                         QStringLiteral(" • pick a goal or let AI choose.");
    auto* tailored = crm_home::label(line, theme.text.bodySmall, crm_home::secondaryText(), body);
    tailored->setWordWrap(true);
    column->addWidget(tailored);

    QList<QWidget*> chips;
    for (const FollowUpGoal goal : lead_follow_up::goals()) {
        const bool selected = goal == followUp.goal();
        auto* chip = new CrmGlassButton(lead_follow_up::goalLabel(goal), lead_follow_up::goalIcon(goal),
                                        [self, goal] {
                                            if (self) {
                                                self->m_followUp->chooseGoal(goal);
                                            }
                                        },
                                        selected, body);
        chip->setLabelAsWritten(true);
        chip->setButtonEnabled(!followUp.busy());
        // Gives the selection in words too, for users who cannot see the highlighted chip.
        chip->setAccessibleDescription(selected ? QStringLiteral("Selected") : QStringLiteral("Not selected"));
        chips.append(chip);
    }
    column->addWidget(new CrmWrap(chips, 8, false, body));

    // One status at most is shown, in this order: busy, error, no questions yet. An error left
    // from an earlier run is therefore not displayed while new work is in progress.
    if (followUp.busy()) {
        auto* row = new QHBoxLayout();
        auto* spinner = new KivoLoader(18, body);
        row->addWidget(spinner);
        row->addWidget(crm_home::label(QStringLiteral("Zelto AI is thinking…"), theme.text.bodyMedium,
                                       theme.scheme.onSurface, body),
                       1);
        column->addLayout(row);
    } else if (!followUp.error().isEmpty()) {
        auto* row = new QHBoxLayout();
        row->addWidget(glyph(QStringLiteral("priority_high"), theme.scheme.error, 20, body));
        auto* error = crm_home::label(followUp.error(), theme.text.bodyMedium, theme.scheme.onSurface, body);
        error->setWordWrap(true);
        row->addWidget(error, 1);
        column->addLayout(row);
    } else if (followUp.questions().isEmpty()) {
        auto* none = crm_home::label(QStringLiteral("No questions yet — generate a set tailored to this lead."),
                                     theme.text.bodyMedium, crm_home::secondaryText(), body);
        none->setWordWrap(true);
        column->addWidget(none);
    }
    // Question tiles appear only when idle and without an error. With 4 questions held and work
    // running, the body shows the spinner, no tiles, and a disabled "Save all to notes".
    if (!followUp.busy()) {
        const QList<LeadFollowUpQuestion> questions = followUp.questions();
        // With an error the earlier questions stay available through "Save all to notes" only.
        if (followUp.error().isEmpty()) {
            for (qsizetype i = 0; i < questions.size(); ++i) {
                // Numbers start at 1: the question at index 0 gets badge 1.
                column->addWidget(questionTile(static_cast<int>(i) + 1, questions[i]));
            }
        }
    }

    auto* main = new CrmPrimaryActionButton(
        followUp.generatedOnce() ? QStringLiteral("Regenerate") : QStringLiteral("Generate questions"),
        followUp.generatedOnce() ? QStringLiteral("refresh") : QStringLiteral("auto_awesome"),
        [self] {
            if (self) {
                self->m_followUp->generate();
            }
        },
        body);
    main->setLabelAsWritten(true);
    main->setButtonEnabled(!followUp.busy());
    column->addWidget(main);

    if (m_body != nullptr) {
        // Later calls put the new body in the old one's place, so the card keeps exactly one.
        m_column->replaceWidget(m_body, body);
        m_body->hide();
        // Deferred because a rebuild can be set off by a button inside the old body, whose handler
        // is still running. Hiding it first keeps the two bodies from being seen together.
        m_body->deleteLater();
    } else {
        m_column->addWidget(body);
    }
    // The next rebuild finds the body to replace through this pointer.
    m_body = body;
}

// Builds one question with its reason and four actions. The tile is returned without a parent;
// rebuild() gives it one by adding it to the body's column.
QWidget* LeadAiFollowupSection::questionTile(int number, const LeadFollowUpQuestion& question) {
    const AppTheme& theme = design::theme();
    auto* tile = new QWidget();
    tile->setObjectName(QStringLiteral("crm_follow_up_question"));
    tile->setAccessibleName(question.question);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(new NumberBadge(number, tile), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    auto* text = crm_home::label(question.question, theme.text.bodyMedium, theme.scheme.onSurface, tile);
    text->setWordWrap(true);
    texts->addWidget(text);
    // A reason made only of spaces counts as none, so no blank line is added below the question.
    if (!question.reason.trimmed().isEmpty()) {
        auto* reason = crm_home::label(question.reason.trimmed(), theme.text.bodySmall, crm_home::secondaryText(), tile);
        // font() gives a copy, so the italic version has to be set back on the label.
        QFont italic = reason->font();
        italic.setItalic(true);
        reason->setFont(italic);
        reason->setWordWrap(true);
        texts->addWidget(reason);
    }
    row->addLayout(texts, 1);
    column->addLayout(row);
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    QPointer<LeadAiFollowupSection> self(this);
    // Captures by reference, which is fine only because it is called before this function returns.
    // The `run` callbacks live longer, so they hold the question by value: the list in rebuild()
    // that it came from is gone by the time of a tap.
    const auto action = [&](const QString& icon, const QString& tooltip, std::function<void()> run) {
        auto* button = new KivoIconButton(icon, tooltip, 36, 18, tile);
        // The same four tooltips repeat in each tile, so the question is added to tell the buttons
        // apart, as in "Copy: What is your budget?".
        button->setAccessibleName(tooltip + QStringLiteral(": ") + question.question);
        // With the button as context, the connection ends when a rebuild deletes the tile.
        connect(button, &TapControl::tapped, button, std::move(run));
        actions->addWidget(button);
    };
    action(QStringLiteral("layers"), QStringLiteral("Copy"), [self, question] {
        if (self) {
            self->m_followUp->copy(question);
        }
    });
    action(QStringLiteral("chat_bubble"), QStringLiteral("Send on WhatsApp"), [self, question] {
        if (self) {
            self->m_followUp->whatsapp(question);
        }
    });
    action(QStringLiteral("sticky_note_2"), QStringLiteral("Add to notes"), [self, question] {
        if (self) {
            // Passes a list of one, so a single question takes the same path as "Save all to
            // notes".
            detach(self->m_followUp->saveToNotes({question}));
        }
    });
    action(QStringLiteral("add_task"), QStringLiteral("Create follow-up task"), [self, question] {
        if (self) {
            // Detached like the notes save: the tap returns at once and the task goes on by
            // itself.
            detach(self->m_followUp->createTask(question));
        }
    });
    column->addLayout(actions);
    return tile;
}
