// The console's Overview, Models, Modes, Image and Seeds tabs.
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/admin/chat_admin_catalog_state.h"
#include "screens/ai_chat/admin/chat_admin_controls.h"
#include "screens/ai_chat/admin/chat_admin_dialogs.h"
#include "screens/ai_chat/admin/chat_admin_overview_state.h"
#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_tabs.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace chat_admin_tabs {

namespace {

// A tile's text at a size of its own (logical pixels before the text scale), in the theme's body face; it
// takes its size again when the theme or the text scale changes.
QLabel* sizedText(const QString& value, page_text::Role role, double pixels, int weight, QWidget* parent) {
    // The role gives the label its base look; the lambda below then replaces only the font, with
    // the body face at the wanted size and weight.
    QLabel* label = admin_controls::text(value, role, parent);
    const auto apply = [label, pixels, weight] {
        label->setFont(design::font(design::theme().text.bodyMedium.withSize(pixels).withWeight(weight)));
    };
    apply();
    // Queued, so the size is set after the handlers that the signal calls directly. The label is
    // the connection's context, which ends the connection when a rebuild deletes the label.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply, Qt::QueuedConnection);
    return label;
}

using chat_admin::isSet;
using chat_admin::textOf;
using Kind = ChatAdminListState::Kind;

// A tab whose body is built anew from its state inside a scroll area that keeps its place.
class RebuiltTab : public TabPage {
public:
    // Sets up the frame that lasts as long as the tab. Only the widget inside the scroll area is
    // replaced later, always by the same steps: freshColumn(), then the rows, then finish().
    explicit RebuiltTab(QWidget* parent) : TabPage(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The page background shows through.
        m_scroll->viewport()->setAutoFillBackground(false);
        layout->addWidget(m_scroll, 1);
    }

protected:
    // The fresh body's column; the old body goes once the event loop runs.
    QVBoxLayout* freshColumn() {
        // Read before the old body is taken out, because an empty scroll area has no range and its
        // position would fall to 0.
        m_keptScroll = m_scroll->verticalScrollBar()->value();
        // takeWidget() hands the old body back to the caller, so it must be deleted here; the
        // first call finds none. Deletion waits for the event loop because a rebuild can start
        // from a control inside that body, such as a switch or Retry, whose signal is still being
        // handled.
        if (QWidget* old = m_scroll->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("adminBody"));
        body->setAutoFillBackground(false);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 4, 0, 12);
        column->setSpacing(8);
        m_scroll->setWidget(body);
        // The scroll area fills its widget's background; the page background shows through instead.
        body->setAutoFillBackground(false);
        return column;
    }
    // Closes every rebuild. The stretch keeps a short list at the top, and the end space comes
    // below it. The scroll bar limits the restored position to its current range, so a shorter
    // body cannot be scrolled past its end.
    void finish(QVBoxLayout* column) {
        column->addStretch(1);
        column->addSpacing(m_endSpace);
        m_scroll->verticalScrollBar()->setValue(m_keptScroll);
    }
    // Space after the last row (room for a floating button).
    void setEndSpace(int space) { m_endSpace = space; }
    // The body of the latest freshColumn(). Each rebuild replaces it, so use it as a parent within
    // that rebuild and do not keep it.
    [[nodiscard]] QWidget* body() const { return m_scroll->widget(); }
    [[nodiscard]] QVBoxLayout* outer() const { return static_cast<QVBoxLayout*>(layout()); }

private:
    QScrollArea* m_scroll;
    int m_keptScroll = 0;
    int m_endSpace = 0;
};

// ---- Overview ----

class OverviewTab final : public RebuiltTab {
public:
    // rebuild() is handed to the state as its callback and also called once here, so the tab has a
    // body before load() starts. The base class comes first, since rebuild() needs its scroll
    // area.
    OverviewTab(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent)
        : RebuiltTab(parent), m_state(std::move(repository), {[this] { rebuild(); }, std::move(say)}) {
        setObjectName(QStringLiteral("adminOverview"));
        rebuild();
        m_state.load();
    }
    // The page's refresh (the desktop's pull-down) reloads a shown grid; the failure note has no way back
    // within the tab: it ends when the tab is shown anew.
    void reload() override {
        if (!m_state.error()) {
            m_state.load();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        RebuiltTab::resizeEvent(event);
        // The count follows the window's width, not the tab's. Comparing it with the count of the
        // last grid avoids a rebuild at every step of a resize, and without tiles there is no grid
        // to arrange.
        const int columns = chat_admin::overviewColumns(window()->width());
        if (columns != m_columns && !m_state.tiles().isEmpty()) {
            rebuild();
        }
    }

private:
    // Shows exactly one of four bodies, tested in this order: the error, the note for no
    // statistics, the loading view, the grid. An error therefore wins even while the state says it
    // is loading.
    void rebuild() {
        QVBoxLayout* column = freshColumn();
        if (m_state.error()) {
            column->addWidget(admin_controls::centerNote(*m_state.error(), body()));
        } else if (m_state.noStatistics()) {
            column->addWidget(admin_controls::centerNote(QStringLiteral("No statistics"), body()));
        } else if (m_state.loading()) {
            column->addWidget(admin_controls::loadingView(body()));
        } else {
            // Stored before the division below, which must not meet the initial 0, and kept for
            // resizeEvent() to compare with.
            m_columns = chat_admin::overviewColumns(window()->width());
            auto* grid = new QGridLayout;
            grid->setSpacing(10);
            const auto tiles = m_state.tiles();
            // The tab's width less the gaps of 10, shared among the columns, but at least 120. A
            // width of 800 with 4 columns gives (800 - 30) / 4 = 192 and a card at least 192 /
            // 1.45 = 132 high; a width of 300 gives 67, raised to 120, and a height of 82.
            const int tileWidth = std::max(120, (width() - 10 * (m_columns - 1)) / m_columns);
            for (qsizetype i = 0; i < tiles.size(); ++i) {
                const auto& tile = tiles.at(i);
                SectionCard* card = admin_controls::rowCard(body());
                card->setObjectName(QStringLiteral("tile ") + tile.key);
                // Read out as one phrase, label before value, though the card shows the value
                // above its label.
                card->setAccessibleName(tile.label + QStringLiteral(": ") + tile.value);
                card->setMinimumHeight(static_cast<int>(tileWidth / 1.45));
                card->addWidget(admin_controls::icon(tile.icon, true, card));
                // The stretch holds the icon at the top and pushes the value and label to the
                // bottom when the card is taller than its content.
                card->body()->addStretch(1);
                // The value large and bold (22) over the label small and faded (11.5).
                card->addWidget(page_text::named(sizedText(tile.value, page_text::Role::body, 22, 700, card),
                                                 QStringLiteral("value ") + tile.key));
                card->addWidget(sizedText(tile.label, page_text::Role::secondary, 11.5, 400, card));
                // Fills the grid row by row: with 4 columns, the tile at index 5 goes to row 1,
                // column 1.
                grid->addWidget(card, static_cast<int>(i) / m_columns, static_cast<int>(i) % m_columns);
            }
            column->addLayout(grid);
        }
        finish(column);
    }

    ChatAdminOverviewState m_state;
    // Columns of the grid last built, 0 before the first one.
    int m_columns = 0;
};

// ---- Models, Modes, Image, Seeds ----

class ListTab final : public RebuiltTab {
public:
    // `say` is copied into the state before it is moved into m_say. That order rests on m_state
    // being declared before m_say, so keep the two members in that order.
    ListTab(Kind kind, std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent)
        : RebuiltTab(parent), m_state(kind, std::move(repository), {[this] { rebuild(); }, say}), m_say(std::move(say)) {
        setObjectName(QStringLiteral("adminList"));
        // Models get no Add button, and m_add stays null for them.
        if (kind != Kind::models) {
            const QString label = kind == Kind::modes          ? QStringLiteral("Add mode")
                                  : kind == Kind::imagePresets ? QStringLiteral("Add type")
                                                               : QStringLiteral("Add seed");
            QPointer<ListTab> self(this);
            // An extended floating button with a plus at the lower right, over the list (which ends
            // with 90 of space so that it never covers the last row).
            m_add = admin_controls::button(label, true, [self] {
                if (self) {
                    self->openEditor(nullptr);
                }
            }, this);
            m_add->setIcon(QStringLiteral("add"));
            m_add->raise();
            setEndSpace(90);
        }
        // Comes after setEndSpace(), because finish() adds the end space while the body is built.
        rebuild();
        m_state.load();
    }
    // Loads whatever the state, after a failure too, as Retry does; the Overview's reload() stops
    // at an error.
    void reload() override { m_state.load(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        RebuiltTab::resizeEvent(event);
        // The button lies in no layout, so it has to be moved by hand whenever the tab changes
        // size.
        placeAdd();
    }

private:
    // A null `row` means adding, otherwise the row to edit. Seeds ignore it, as they can only be
    // added, and the models tab has neither an Add nor an edit button that leads here.
    void openEditor(const boost::json::object* row) {
        switch (m_state.kind()) {
        case Kind::modes:
            chat_admin_dialogs::editMode(this, m_state, row, m_say);
            break;
        case Kind::imagePresets:
            chat_admin_dialogs::editImagePreset(this, m_state, row, m_say);
            break;
        case Kind::seeds:
            chat_admin_dialogs::addSeed(this, m_state, m_say);
            break;
        case Kind::models:
            break;
        }
    }

    void placeAdd() {
        if (m_add == nullptr) {
            return;
        }
        // At least 120 by 48, and 16 from the right and bottom edges. In a tab of 800 by 600 the
        // smallest button sits at x = 664, y = 536; it reaches 64 up from the bottom, within the
        // 90 left free after the last row.
        const QSize size = m_add->sizeHint().expandedTo(QSize(120, 48));
        m_add->setGeometry(width() - size.width() - 16, height() - size.height() - 16, size.width(), size.height());
        m_add->raise();
    }

    // Renews the Add button's state and then the whole body. The button is a child of the tab and
    // not of the body, so it outlasts each rebuild.
    void rebuild() {
        if (m_add != nullptr) {
            // A seed being added rests the Add button; modes and image types add at any time.
            m_add->setButtonEnabled(m_state.kind() != Kind::seeds || !m_state.saving());
            placeAdd();
        }
        QVBoxLayout* column = freshColumn();
        // While loading, only the indicator is shown, with no note and no rows. This early way out
        // needs its own finish().
        if (m_state.loading()) {
            column->addWidget(admin_controls::loadingView(body()));
            finish(column);
            return;
        }
        const Kind kind = m_state.kind();
        // Stands above whatever follows, whether rows, an empty list or a failure.
        if (const QString note = chat_admin::listNote(kind); !note.isEmpty()) {
            column->addWidget(admin_controls::text(note, page_text::Role::caption, body(), true));
        }
        QPointer<ListTab> self(this);
        if (m_state.failed()) {
            column->addWidget(admin_controls::failure(chat_admin::failureNote(kind), [self] {
                if (self) {
                    self->m_state.load();
                }
            }, body()));
        } else if (m_state.rows().isEmpty()) {
            if (kind == Kind::seeds) {
                column->addSpacing(120);
            }
            column->addWidget(admin_controls::centerNote(chat_admin::emptyNote(kind), body()));
        }
        // Also runs after a failure, so rows that the state still holds are listed below the
        // failure view.
        for (const boost::json::object& row : m_state.rows()) {
            column->addWidget(kind == Kind::models ? modelRow(row) : recordRow(row));
        }
        finish(column);
    }

    // The memory chip (orange when the provider has its key, faint otherwise), the name in bold over the
    // provider and whether its key is configured (faded) or missing (amber), and the switch at the right,
    // which reacts only for a configured model.
    QWidget* modelRow(const boost::json::object& model) {
        SectionCard* card = admin_controls::rowCard(body());
        const bool configured = isSet(model, "configured");
        const QString key = textOf(model, "key");
        // The key is passed as the text to use when the model has no label.
        const QString name = textOf(model, "label", key);
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(admin_controls::icon(QStringLiteral("memory"), configured, card), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(admin_controls::text(name, page_text::Role::strong, card));
        const QString provider = textOf(model, "provider");
        texts->addWidget(configured ? admin_controls::text(provider + QStringLiteral(" · key configured"),
                                                           page_text::Role::caption, card)
                                    : admin_controls::amberText(provider + QStringLiteral(" · no API key"), card));
        line->addLayout(texts, 1);
        // The row's own texts are empty, since the name and provider stand at the left. The
        // accessible name and description below carry them instead. The fixed width leaves the
        // rest of the line to the texts.
        auto* row = new KivoSwitchRow(QString(), QString(), QString(), card);
        row->setFixedWidth(96);
        row->setObjectName(QStringLiteral("model ") + key);
        row->setAccessibleName(name);
        row->setAccessibleDescription(provider);
        // Set before the signal is connected, so that showing the stored value cannot reach
        // toggle() as if the user had asked for it.
        row->setValue(isSet(model, "enabled"));
        row->setEnabled(m_state.switchable(model));
        QPointer<ListTab> self(this);
        // Captures the key alone and not the row, whose object belongs to the state and may be
        // replaced by a later load.
        QObject::connect(row, &KivoSwitchRow::toggled, this, [self, key](bool requested) {
            if (self) {
                self->m_state.toggle(key, requested);
            }
        });
        line->addWidget(row, 0, Qt::AlignVCenter);
        card->body()->addLayout(line);
        return card;
    }

    // Builds the row for modes, image types and seeds. The kind decides the title, the detail line
    // and the buttons; only modes have an icon at the left.
    QWidget* recordRow(const boost::json::object& row) {
        const Kind kind = m_state.kind();
        SectionCard* card = admin_controls::rowCard(body());
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        QString title;
        QString detail;
        if (kind == Kind::modes) {
            title = textOf(row, "title");
            // A mode with the key "invest" reads, for example, "invest · ROI & flip analysis".
            detail = textOf(row, "key") + QStringLiteral(" · ") + textOf(row, "subtitle");
            // The stored keyword is first turned into a mode icon and then into that icon's name.
            // A disabled mode is told by its faint icon, where an image type gets the word
            // "disabled" instead.
            line->addWidget(admin_controls::icon(ai_chat::modeIconName(ai_chat::modeIconFromKeyword(textOf(row, "icon"))),
                                                 isSet(row, "enabled"), card));
        } else if (kind == Kind::imagePresets) {
            title = textOf(row, "label");
            // An image type reads, for example, "poster · 3:4 · 1024x1024".
            detail = textOf(row, "key") + QStringLiteral(" · ") + textOf(row, "aspect") + QStringLiteral(" · ") +
                     textOf(row, "size");
        } else {
            title = textOf(row, "title", QStringLiteral("Seed"));
            // Type, mode, status and number of chunks, for example "link · invest · ready · 3
            // chunks"; a seed without a count shows "0 chunks".
            detail = textOf(row, "source_type") + QStringLiteral(" · ") + textOf(row, "mode_tag") + QStringLiteral(" · ") +
                     textOf(row, "status") + QStringLiteral(" · ") + textOf(row, "chunk_count", QStringLiteral("0")) +
                     QStringLiteral(" chunks");
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(admin_controls::text(title, page_text::Role::strong, card));
        if (kind != Kind::seeds && isSet(row, "is_builtin")) {
            head->addWidget(new StatusPill(QStringLiteral("built-in"), PillTone::neutral, {}, card));
        }
        if (kind == Kind::imagePresets && !isSet(row, "enabled")) {
            head->addWidget(admin_controls::text(QStringLiteral("disabled"), page_text::Role::small, card));
        }
        head->addStretch(1);
        texts->addLayout(head);
        // Held to one line, so a long subtitle does not make its card taller than the others.
        texts->addWidget(page_text::clamped(detail, page_text::Role::caption, 1, card));
        line->addLayout(texts, 1);
        QPointer<ListTab> self(this);
        // The buttons' callbacks run after this loop has ended, when the state may have replaced
        // its rows. They therefore keep a copy of the whole object.
        const boost::json::object copy = row;
        if (kind != Kind::seeds) {
            auto* edit = new KivoIconButton(QStringLiteral("edit"), QStringLiteral("Edit ") + title, 36, 20, card);
            QObject::connect(edit, &TapControl::tapped, this, [self, copy] {
                if (self) {
                    // Points into the callback's own copy, so the editor must not hold the pointer
                    // beyond the call.
                    self->openEditor(&copy);
                }
            });
            line->addWidget(edit);
        }
        if (m_state.offersDelete(row)) {
            auto* remove = new KivoIconButton(QStringLiteral("delete"), QStringLiteral("Delete ") + title, 36, 20, card);
            // Disabled while this row's delete is running. A row without an id is looked up as 0.
            remove->setEnabled(!m_state.deleting(chat_admin::rowId(row).value_or(0)));
            QObject::connect(remove, &TapControl::tapped, this, [self, copy] {
                if (self) {
                    self->m_state.remove(copy);
                }
            });
            line->addWidget(remove);
        }
        card->body()->addLayout(line);
        card->setAccessibleName(title);
        return card;
    }

    ChatAdminListState m_state;
    Say m_say;
    // Null on the models tab, so each use outside the constructor's own branch tests it first.
    ZeltoLiquidButton* m_add = nullptr;
};

}  // namespace

QWidget* makeOverview(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent) {
    return new OverviewTab(std::move(repository), std::move(say), parent);
}

// Tab 0 is the Overview, so the lists start at 1: index 3 gives kinds[2], the image types. An
// index outside 1 to 4 is held to the nearest end and does not read past the array.
QWidget* makeList(int index, std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent) {
    static const Kind kinds[] = {Kind::models, Kind::modes, Kind::imagePresets, Kind::seeds};
    return new ListTab(kinds[std::clamp(index - 1, 0, 3)], std::move(repository), std::move(say), parent);
}

// The tab order is fixed here: 0 Overview, 1 to 4 the lists, 5 limits, 6 credits. Any other index
// falls through to makeList(), where 7, for example, becomes Seeds.
QWidget* make(int index, std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent) {
    if (index == 0) {
        return makeOverview(std::move(repository), std::move(say), parent);
    }
    if (index == 5) {
        return makeLimits(std::move(repository), std::move(say), parent);
    }
    if (index == 6) {
        return makeCredits(std::move(repository), std::move(say), parent);
    }
    return makeList(index, std::move(repository), std::move(say), parent);
}

void reload(QWidget* tab) {
    // The cast gives null for a null pointer or a widget that is no TabPage, and the call then
    // does nothing. Otherwise the tab's own reload() decides whether to load.
    if (auto* page = qobject_cast<TabPage*>(tab)) {
        page->reload();
    }
}

}  // namespace chat_admin_tabs
