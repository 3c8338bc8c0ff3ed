// The chat page's pickers and small controls.
#include "screens/ai_chat/chat_page_sheets.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "locale/ui_copy.h"
#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/admin/chat_admin_entry.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/chat_picker_menu.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "services/voice/zelto_agent_voice.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroFuture>

#include <QBoxLayout>
#include <QLabel>
#include <QAccessible>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

// The fixed size policy makes a layout give the face exactly its size hint, neither stretched nor
// squeezed. That is why each change which can alter the hint, in the setters and in changeEvent,
// has to call updateGeometry as well as repaint.
ChatPickerFace::ChatPickerFace(QWidget* parent) : TapControl(parent) {
    accessibility::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChatPickerFace::setPill(const QString& icon, const QString& label, int maxLabelWidth, bool showDropdown) {
    // A call that changes nothing returns before the layout pass and the repaint, so a caller may
    // set the face on every refresh. The shape is part of the test: after setCircle the same icon
    // and label must still bring the pill back.
    if (m_shape == Shape::pill && m_icon == icon && m_label == label && m_maxLabelWidth == maxLabelWidth &&
        m_dropdown == showDropdown) {
        return;
    }
    m_shape = Shape::pill;
    m_icon = icon;
    m_label = label;
    m_maxLabelWidth = maxLabelWidth;
    m_dropdown = showDropdown;
    updateGeometry();
    update();
}

void ChatPickerFace::setCircle(const QString& icon) {
    // Only the shape and icon count here. The pill's label, its widest width and its arrow flag
    // keep their last values, and label() still returns that text while the circle is shown.
    if (m_shape == Shape::circle && m_icon == icon) {
        return;
    }
    m_shape = Shape::circle;
    m_icon = icon;
    updateGeometry();
    update();
}

QFont ChatPickerFace::labelFont() const {
    // Both the measuring in sizeHint and shownLabel and the drawing in paintContent take their
    // font from here. If one of them used another font, the text would no longer fit the width
    // reserved for it.
    return design::font(design::theme().text.labelLarge.withSize(13).withWeight(700));
}

QString ChatPickerFace::shownLabel() const {
    // The label is cut at the same m_maxLabelWidth that caps it in sizeHint, so the cut text fits
    // the space the pill reserves. A label narrower than that comes back whole.
    return QFontMetrics(labelFont()).elidedText(m_label, Qt::ElideRight, m_maxLabelWidth);
}

QSize ChatPickerFace::sizeHint() const {
    if (m_shape == Shape::circle) {
        return {36, 36};
    }
    const QFontMetrics metrics(labelFont());
    // With a cap of 64, a label 90 wide counts as 64, and the pill with its arrow is 2 + 12 + 16 +
    // 6 + 64 + 20 + 12 = 132 wide. A font 16 high gives 30 and is raised to 32; one 20 high gives
    // 34.
    const int label = std::min(metrics.horizontalAdvance(m_label), m_maxLabelWidth);
    // The 1-pixel inset of the box on each side, then the padding, the icon, the label and the arrow.
    return {2 + 12 + 16 + 6 + label + (m_dropdown ? 4 + 16 : 0) + 12, std::max(32, metrics.height() + 14)};
}

void ChatPickerFace::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // Layouts keep a widget's last size hint until they are told it changed. Without this call a
    // new font could leave the pill at a width measured with the old one.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
    }
}

void ChatPickerFace::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset leaves room for the smoothed edge inside the widget. It is also the 2 at
    // the front of the pill's width in sizeHint, so the two must change together.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The accent gradient, each stop deep enough for the label and icon to read on it.
    QColor ink = palette.onPrimary;
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    // Each end of the gradient is measured against the ink by itself, at a ratio of 4.5, because
    // the label and icon can lie over either end.
    fill.setColorAt(0, text_contrast::atLeast(palette.primary, {ink}, 4.5));
    fill.setColorAt(1, text_contrast::atLeast(palette.primaryStrong, {ink}, 4.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The ink fades only after the gradient stops have been worked out from its solid colour.
    // Fading it earlier would feed a translucent ink into the contrast step and could shift the
    // fill of a disabled face.
    if (!isEnabled()) {
        ink.setAlphaF(0.6);
    }
    if (m_shape == Shape::circle) {
        painter.drawEllipse(box);
        // Half of 18 is taken off the centre on both axes, which keeps the icon in the middle
        // whatever size the widget is given.
        app_icons::paint(painter, QRectF(box.center().x() - 9, box.center().y() - 9, 18, 18), m_icon, ink);
        return;
    }
    // The radius is 16 until the box is too low for it: a pill 32 high has a box of 30 and so a
    // radius of 15, while one 36 high has a box of 34 and stays at 16.
    const qreal radius = std::min<qreal>(16, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal top = box.center().y() - 8;
    app_icons::paint(painter, QRectF(rtl ? box.right() - 12 - 16 : box.left() + 12, top, 16, 16), m_icon, ink);
    // These insets mirror sizeHint. For the pill 132 wide the box is 130; 34 off the leading side
    // and 32 off the trailing side leave 64, just the label's cap. Without the arrow the pill is
    // 112 wide and 110 - 34 - 12 again leaves 64.
    QRectF text = box.adjusted(12 + 16 + 6, 0, -(12 + (m_dropdown ? 20 : 0)), 0);
    // Right to left, the icon moves to the right edge and the arrow to the left, so the two insets
    // swap sides. Changing one of these rectangles means changing the other.
    if (rtl) {
        text = box.adjusted(12 + (m_dropdown ? 20 : 0), 0, -(12 + 16 + 6), 0);
    }
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shownLabel());
    if (m_dropdown) {
        app_icons::paint(painter, QRectF(rtl ? box.left() + 12 : box.right() - 12 - 16, top, 16, 16), u"keyboard_arrow_down", ink);
    }
}

ChatCircleButton::ChatCircleButton(const QString& icon, const QString& tooltip, QWidget* parent) : TapControl(parent), m_icon(icon) {
    // The tooltip doubles as the accessible name, since a button that shows only an icon has no
    // text of its own for a screen reader.
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(kSize, kSize);
}

void ChatCircleButton::setIcon(const QString& icon) {
    // A repaint is enough here because the button's size is fixed and doesn't depend on the icon.
    // The tooltip and accessible name stay as the constructor set them.
    if (m_icon != icon) {
        m_icon = icon;
        update();
    }
}

ChatSendButton::ChatSendButton(const QString& icon, const QString& label, QWidget* parent) : TapControl(parent), m_icon(icon) {
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(kSize, kSize);
}

void ChatSendButton::setIcon(const QString& icon) {
    if (m_icon != icon) {
        m_icon = icon;
        update();
    }
}

QColor ChatSendButton::fill() const {
    const KivoPalette& palette = design::palette();
    // fill and ink test the same isInteractive(), so the two colours change as a pair. A new state
    // has to be added to both, or the icon may end up on a fill it was not chosen for.
    if (isInteractive()) {
        return palette.accent;
    }
    QColor faint = palette.textPrimary;
    faint.setAlphaF(0.08);
    return faint;
}

QColor ChatSendButton::ink() const {
    const KivoPalette& palette = design::palette();
    if (isInteractive()) {
        return colors::contrastOn(palette.accent);
    }
    // The idle fill is only 8% opaque, so the page shows through it. The icon's contrast is
    // therefore measured against the page's background and surface colours and not against the
    // fill.
    return text_contrast::atLeast(palette.textSecondary, {palette.background, palette.surface}, 3.0);
}

void ChatSendButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawEllipse(box);
    app_icons::paintFace(painter, QRectF(box.center().x() - 11, box.center().y() - 11, 22, 22), m_icon, ink());
}

void ChatCircleButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = palette.textPrimary;
    fill.setAlphaF(0.06);
    painter.setBrush(fill);
    // The ring, faint but still marking the control's edge.
    painter.setPen(QPen(text_contrast::atLeast(palette.divider, {palette.background, palette.surface}, 1.5), 1));
    painter.drawEllipse(box);
    QColor ink = palette.textPrimary;
    // An interactive button takes the full text colour. Otherwise the icon drops to the secondary
    // colour, still held to a ratio of 3.0 on both grounds; the fill and the ring are the same in
    // both states.
    if (!isInteractive()) {
        ink = text_contrast::atLeast(palette.textSecondary, {palette.background, palette.surface}, 3.0);
    }
    app_icons::paintFace(painter, QRectF(box.center().x() - 9, box.center().y() - 9, 18, 18), m_icon, ink);
}

namespace chat_page_sheets {
namespace {

// For fixed English texts, passed on whole. A text with a title or label joined into it goes
// through builtCopy below.
QString sheetCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// A text built around a value, in Arabic through the dynamic copy.
QString builtCopy(const QString& text) {
    return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}

}  // namespace

QString modeIcon(const QString& keyword) {
    // The keyword is turned into an icon and then into that icon's name. The name is used only
    // when app_icons can draw it; otherwise the mode gets "auto_awesome", so a keyword from the
    // service cannot leave a picker row or chip with an unknown icon name.
    const QString name = ai_chat::modeIconName(ai_chat::modeIconFromKeyword(keyword));
    return app_icons::has(name) ? name : QStringLiteral("auto_awesome");
}

namespace {

// Editing the agent's profile ends a running voice session first, then opens the set-up dialog while the page
// is still there.
QCoro::Task<void> runEditAgentProfile(QPointer<ChatPage> page) {
    // The page is used here without a check, so the caller must pass one that is alive;
    // runMoreEntry has tested it just before. A QCoro task starts running at once, which means
    // nothing can delete the page between that test and this line.
    QCoro::Task<void> stopping = page->voice().stop();
    co_await std::move(stopping);
    // The user may close the page while the voice session is stopping. The QPointer, held by value
    // in the coroutine, is null by then, so it is tested again after the wait, along with the
    // hook, which may not be set.
    if (page && ChatPage::agentHooks().openSetup) {
        ChatPage::agentHooks().openSetup(page);
    }
}

void editAgentProfile(QPointer<ChatPage> page) {
    // Dropping the task doesn't stop it: a QCoro coroutine runs on to its end without its Task
    // object. Nobody waits for the result, so the menu's handler returns while the voice session
    // may still be stopping.
    QCoro::Task<void> editing = runEditAgentProfile(std::move(page));
    (void)editing;
}

// One row of the sheet built by showRows. An empty action is allowed and makes a row that only
// closes the sheet; current adds a check mark and the matching accessible description.
struct SheetRow {
    QString title;
    QString subtitle;
    QString icon;
    bool current = false;
    std::function<void()> action;
};

// The administration console's entry, last, for an administrator; the page's lists load again after it.
void appendAdminEntry(QList<SheetRow>& rows, QPointer<ChatPage> page) {
    if (!chat_admin_entry::shown()) {
        return;
    }
    // The label goes in as it stands, without a translation step. Call this after the other rows
    // have been added, since it appends and the entry is meant to come last.
    rows.append({QString::fromLatin1(chat_admin_entry::kLabel), {}, QStringLiteral("admin_panel_settings"), false,
                 [page] {
                     // The page is tested twice because time passes twice: once between showing
                     // the sheet and the tap, and again between opening the console and its
                     // callback.
                     if (page) {
                         chat_admin_entry::open(page, [page] {
                             if (page) {
                                 page->state().reloadOptions();
                             }
                         });
                     }
                 }});
}

// A sheet of rows; a row closes the sheet, then acts.
void showRows(QPointer<ChatPage> page, const QString& title, QList<SheetRow> rows) {
    if (!page) {
        return;
    }
    // On the surface colour, its top corners of radius 20, with a grab handle.
    BottomSheetOptions options;
    options.maxWidth = 520;
    options.showDragHandle = true;
    options.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius.radii = CornerRadii{20, 20, 0, 0};
    options.shape = shape;
    (void)showZeltoLiquidBottomSheet(
        page,
        [title, rows](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* content = new QWidget();
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(16, 0, 16, 16);
            column->setSpacing(4);
            column->addWidget(page_text::label(title, page_text::Role::heading, content));
            column->addSpacing(4);
            // The row callbacks hold the sheet through a QPointer, so a tap that arrives after the
            // sheet is gone finds null and skips the close.
            QPointer<ZeltoBottomSheet> held(sheet);
            for (const SheetRow& row : rows) {
                // The action is copied out of the row, which is only a reference into the list
                // being walked. The tap handler runs long after this loop and needs a copy of its
                // own.
                const std::function<void()> action = row.action;
                auto* item = new ListRow(row.title, row.subtitle, row.icon,
                                         [held, action] {
                                             if (held) {
                                                 held->close();
                                             }
                                             if (action) {
                                                 // The zero timer puts the action off to the next
                                                 // turn of the event loop, after this tap handler has
                                                 // returned. An action that opens a dialog or resets
                                                 // the chat therefore doesn't run inside a handler of
                                                 // the sheet being closed.
                                                 QTimer::singleShot(0, action);
                                             }
                                         },
                                         content);
                if (row.current) {
                    auto* check = new KivoIconButton(QStringLiteral("check"), sheetCopy(QStringLiteral("Selected")), 32, 20, item);
                    // The check is only a mark. Making it non-interactive keeps it from acting as
                    // a second button inside the row.
                    check->setInteractive(false);
                    item->addTrailing(check);
                    item->setAccessibleDescription(sheetCopy(QStringLiteral("Selected")));
                }
                column->addWidget(item);
            }
            return content;
        },
        options);
}

}  // namespace

void showModeMenu(QPointer<ChatPage> page, QWidget* face) {
    // The mode is left alone while the page is busy and in the agent experience, where this menu
    // doesn't open at all. showModelMenu keeps the same rule.
    if (!page || face == nullptr || page->state().busy() || page->state().isAgent()) {
        return;
    }
    ChatPageState& state = page->state();
    QList<ChatMenuEntry> entries;
    // The current key is read once, before the loop, and each entry is marked by comparing with
    // it. If the current mode is not among the effective ones, no entry is marked.
    const QString current = state.currentMode().key;
    for (const ChatModeOption& mode : state.effectiveModes()) {
        entries.append({mode.key, sheetCopy(mode.title), sheetCopy(mode.subtitle.value_or(QString())), modeIcon(mode.icon),
                        mode.key == current});
    }
    new ChatPickerMenu(face, sheetCopy(QStringLiteral("Mode")), entries, [page](const QString& key) {
        // The menu can stay open while the page goes away or becomes busy, so the conditions
        // tested on opening are tested again on the choice. A choice made while busy is dropped,
        // not kept for later.
        if (page && !page->state().busy()) {
            page->state().chooseMode(key);
        }
    });
}

QList<ChatMenuEntry> modelEntries(const ChatPageState& state) {
    // The automatic choice first, then every loaded model but an "auto" one, in the order loaded.
    QList<ChatMenuEntry> entries;
    // This entry stands even when no models have loaded, so the menu is never empty. With loaded
    // keys "a", "auto", "b" and "b" in use, the result is Auto, a, b, with b marked.
    entries.append({QStringLiteral("auto"), builtCopy(QStringLiteral("Auto")), {}, QStringLiteral("auto_awesome"),
                    state.modelKey() == QLatin1String("auto")});
    for (const AiModelOption& model : state.models()) {
        // A loaded "auto" would repeat the first entry under the same key and, when in use, mark
        // two rows as current.
        if (model.key == QLatin1String("auto")) {
            continue;
        }
        entries.append({model.key, builtCopy(model.label), {}, QStringLiteral("memory"), state.modelKey() == model.key});
    }
    return entries;
}

QString modelTooltip(const ChatPageState& state) {
    // Built in English, the automatic choice named "Auto", then given its Arabic form as a whole.
    const QString label = state.modelKey() == QLatin1String("auto") ? QString() : state.modelLabel(state.modelKey());
    // A model key whose label comes back empty also reads as "Auto", so the tooltip never ends at
    // the dash. The menu uses this same text as its heading.
    return builtCopy(QStringLiteral("AI model — ") + (label.isEmpty() ? QStringLiteral("Auto") : label));
}

void showModelMenu(QPointer<ChatPage> page, QWidget* face) {
    if (!page || face == nullptr || page->state().busy() || page->state().isAgent()) {
        return;
    }
    new ChatPickerMenu(face, modelTooltip(page->state()), modelEntries(page->state()), [page](const QString& key) {
        if (page && !page->state().busy()) {
            page->state().setModel(key);
        }
    });
}

void showMoreSheet(QPointer<ChatPage> page) {
    if (!page || page->state().busy()) {
        return;
    }
    // The history's sheet: save and a new chat (named so in both experiences), and the console for an
    // administrator.
    QList<SheetRow> rows;
    rows.append({sheetCopy(QStringLiteral("Save conversation")), {}, QStringLiteral("bookmark"), false, [page] {
                     // The rows act after the sheet has closed, so each tests the page again
                     // before using it.
                     if (page) {
                         (void)page->state().saveConversation();
                     }
                 }});
    rows.append({sheetCopy(QStringLiteral("New chat")), {}, QStringLiteral("add_comment"), false, [page] {
                     if (page) {
                         page->state().newChat();
                     }
                 }});
    // The administrator's entry goes in before showRows, which takes the list by value; a row
    // added after that call would not reach the sheet.
    appendAdminEntry(rows, page);
    showRows(page, builtCopy(QStringLiteral("More")), rows);
}

QString deleteConversationTitle(const QString& title) {
    // The title Trip gives Delete "Trip". The quotes and title are joined first and the finished
    // text is translated, so the Arabic form can place the title where it belongs.
    return builtCopy(QStringLiteral("Delete \"") + title + QLatin1Char('"'));
}

QCoro::Task<bool> askToDeleteConversation(QPointer<QWidget> context, QString title) {
    // With nothing to open the sheet on, the answer is no. This coroutine only asks the question;
    // deleting the conversation is left to the caller.
    if (!context) {
        co_return false;
    }
    BottomSheetOptions options;
    options.maxWidth = 520;
    options.background = &KivoPalette::surface;
    SheetShape shape;
    shape.radius.radii = CornerRadii{20, 20, 0, 0};
    options.shape = shape;
    // The text is built before the sheet opens and copied into the builder, which then needs
    // nothing from the coroutine's own variables.
    const QString deleteText = deleteConversationTitle(title);
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context.data(),
        [deleteText](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* content = new QWidget();
            content->setObjectName(QStringLiteral("chat_delete_sheet"));
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(4);
            QPointer<ZeltoBottomSheet> held(sheet);
            auto* remove = new ListRow(deleteText, {}, QStringLiteral("delete"),
                                       [held] {
                                           if (held) {
                                               // The value given to close is what the future
                                               // delivers below: true here, false from the cancel
                                               // row.
                                               held->close(true);
                                           }
                                       },
                                       content);
            remove->setObjectName(QStringLiteral("chat_delete_confirm"));
            remove->setIconRole(page_text::Role::danger);
            column->addWidget(remove);
            auto* cancel = new ListRow(sheetCopy(QStringLiteral("Cancel")), {}, QStringLiteral("close"),
                                       [held] {
                                           if (held) {
                                               held->close(false);
                                           }
                                       },
                                       content);
            cancel->setObjectName(QStringLiteral("chat_delete_cancel"));
            column->addWidget(cancel);
            return content;
        },
        options);
    const QVariant answer = co_await std::move(closed);
    // A sheet that ends without a value gives an invalid variant, which counts as no. Only the
    // delete row's true leads to a deletion.
    co_return answer.isValid() && answer.toBool();
}

QList<MoreEntry> moreEntries(const ChatPageState& state, bool canEditAgent, bool admin) {
    const DesignContext& context = DesignContext::instance();
    // An agent page with set-up and an administrator gets agent_profile, responsible_ai, new,
    // save, help, admin. An ordinary chat without one gets responsible_ai, new, save. The two
    // flags come in as arguments, so the list can be worked out without asking the hooks or the
    // admin check here.
    QList<MoreEntry> entries;
    if (state.isAgent() && canEditAgent) {
        entries.append({QStringLiteral("agent_profile"),
                        context.pick(QStringLiteral("Agent name and capabilities"), QStringLiteral("اسم وكيلك ودوره")), QStringLiteral("hub")});
    }
    entries.append({QStringLiteral("responsible_ai"),
                    context.pick(QStringLiteral("About ZELTO AI / human review"), QStringLiteral("حول ZELTO AI / المراجعة البشرية")),
                    QStringLiteral("verified")});
    // Only the wording depends on the experience. The value is "new" in both, and runMoreEntry
    // handles both the same way. Each value in this list must match a branch there, because an
    // unmatched one is silently ignored.
    entries.append({QStringLiteral("new"), sheetCopy(state.isAgent() ? QStringLiteral("New task") : QStringLiteral("New chat")),
                    QStringLiteral("add_comment")});
    entries.append({QStringLiteral("save"), sheetCopy(QStringLiteral("Save conversation")), QStringLiteral("bookmark")});
    if (state.isAgent()) {
        entries.append({QStringLiteral("help"), sheetCopy(QStringLiteral("Help")), QStringLiteral("help_outline")});
    }
    if (admin) {
        entries.append({QStringLiteral("admin"), QString::fromLatin1(chat_admin_entry::kLabel), QStringLiteral("admin_panel_settings")});
    }
    return entries;
}

void runMoreEntry(QPointer<ChatPage> page, const QString& value) {
    // The menu may have been open for a while, so the page and its busy state are tested again at
    // the moment of the choice. This one test covers every branch below.
    if (!page || page->state().busy()) {
        return;
    }
    if (value == QLatin1String("agent_profile")) {
        editAgentProfile(page);
    } else if (value == QLatin1String("responsible_ai")) {
        const auto& open = ChatPage::agentHooks().openNotice;
        // The notice is a hook that may not be set. The entry is always listed, so a choice
        // without the hook answers with a message instead of doing nothing.
        if (!open) {
            page_toast::showUnavailable(QStringLiteral("The responsible-AI notice"));
            return;
        }
        const ChatPageState& current = page->state();
        // An empty model key is passed as no value, so the notice can tell "no model known" from a
        // real key. The automatic choice is a real key, "auto", and is passed on as it is.
        open(page, current.isAgent() ? QStringLiteral("agent") : QStringLiteral("general_ai"), current.sessionId(),
             current.modelKey().isEmpty() ? std::nullopt : std::optional<QString>(current.modelKey()));
    } else if (value == QLatin1String("new")) {
        page->state().newChat();
    } else if (value == QLatin1String("save")) {
        (void)page->state().saveConversation();
    } else if (value == QLatin1String("help")) {
        page->showGuide();
    } else if (value == QLatin1String("admin")) {
        chat_admin_entry::open(page, [page] {
            if (page) {
                page->state().reloadOptions();
            }
        });
    }
    // Any other value does nothing.
}

void showMoreMenu(QPointer<ChatPage> page, QWidget* face) {
    if (!page || face == nullptr || page->state().busy()) {
        return;
    }
    QList<ChatMenuEntry> entries;
    // The profile entry depends on whether the set-up hook is set, the same hook
    // runEditAgentProfile tests before calling it. The list is built anew on each opening, so a
    // hook set later shows up the next time.
    for (const MoreEntry& entry : moreEntries(page->state(), static_cast<bool>(ChatPage::agentHooks().openSetup), chat_admin_entry::shown())) {
        entries.append({entry.value, entry.text, {}, entry.icon, false});
    }
    new ChatPickerMenu(face, sheetCopy(QStringLiteral("More")), entries, [page](const QString& value) { runMoreEntry(page, value); });
}

namespace {

// An image bar's chip: its icon (a quality level's has none) and its label; the current one on an accent gradient with an accent
// border and a bold label. Announced as a button with its label and its selected state.
class ImageChip final : public TapControl {
public:
    ImageChip(const QString& label, const QString& icon, bool selected, QWidget* parent)
        : TapControl(parent), m_label(label), m_icon(icon), m_selected(selected) {
        setObjectName(QStringLiteral("chat_image_chip"));
        setProperty("chipIcon", icon);
        accessibility::setRole(this, QAccessible::Button);
        // The selected state is fixed when the chip is made; the class has no way to change it.
        // Showing another choice takes a new chip.
        accessibility::setChecked(this, true, selected);
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(labelFont());
        // An empty icon reserves no space. A label 40 wide needs 2 + 12 + 40 + 12 = 66 without an
        // icon and 88 with one, the extra 22 being the icon and its gap.
        const int mark = m_icon.isEmpty() ? 0 : 16 + 6;
        return {2 + 12 + mark + metrics.horizontalAdvance(m_label) + 12, std::max(30, metrics.height() + 12)};
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_selected) {
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            QColor from = palette.primary;
            from.setAlphaF(0.22);
            QColor to = palette.accent;
            to.setAlphaF(0.14);
            fill.setColorAt(0, from);
            fill.setColorAt(1, to);
            painter.setPen(QPen(palette.primary, 1.2));
            painter.setBrush(fill);
        } else {
            painter.setPen(QPen(palette.divider, 0.8));
            painter.setBrush(palette.surfaceInset);
        }
        // Half the box's height as the radius gives fully round ends at any text size: a chip 30
        // high has a box of 28 and a radius of 14.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor ink = palette.textPrimary;
        if (m_selected) {
            // The brand ink, kept readable over the tinted chip on the page.
            QColor tint = palette.primary;
            tint.setAlphaF(0.22);
            // The tint is translucent, so it is first laid over each ground the chip may sit on,
            // and the ink must then reach 4.5 on both results.
            ink = text_contrast::atLeast(palette.primaryText, {text_contrast::over(tint, palette.background),
                                                               text_contrast::over(tint, palette.surfaceCard)}, 4.5);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The label's leading inset, 34 with an icon and 12 without. For the chip 88 wide the box
        // is 86, and 86 - 34 - 12 leaves the 40 that sizeHint measured. Unlike the picker's label,
        // this one is not cut.
        const int lead = m_icon.isEmpty() ? 12 : 12 + 16 + 6;
        if (!m_icon.isEmpty()) {
            const QRectF mark(rtl ? box.right() - 12 - 16 : box.left() + 12, box.center().y() - 8, 16, 16);
            app_icons::paint(painter, mark, m_icon, ink);
        }
        painter.setFont(labelFont());
        painter.setPen(ink);
        const QRectF text = rtl ? box.adjusted(12, 0, -lead, 0) : box.adjusted(lead, 0, -12, 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading, m_label);
    }

private:
    [[nodiscard]] QFont labelFont() const {
        // The selected chip is bold and so a little wider. sizeHint measures with this same font,
        // which keeps the bold label from being clipped.
        return design::font(design::theme().text.labelMedium.withSize(12).withWeight(m_selected ? 700 : 500));
    }
    QString m_label;
    QString m_icon;
    bool m_selected;
};

// A line of chips that scrolls sideways when it is wider than the pane.
QScrollArea* chipLine(QWidget* parent, QHBoxLayout*& row) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner line fills the pane when there is room but is not made narrower than its chips
    // need. That difference is what the sideways scrolling covers.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto* line = new QWidget(scroll);
    line->setAutoFillBackground(false);
    row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The layout is already on the line at this point, as QScrollArea expects of a widget handed
    // to setWidget. The scroll area then owns the line, and chips are added through the row handed
    // back to the caller.
    scroll->setWidget(line);
    return scroll;
}

}  // namespace

int imageTypeBarHeight(double textScale) {
    // A scale of 1 gives 38, 1.5 gives 38 + 1.5 * 6 = 47 and 2 gives 56. A scale below 1 shrinks
    // the line: 0.8 gives 34.4, rounded to 34.
    return qRound(38 + 1.5 * (12 * textScale - 12));
}

QWidget* imageBars(QPointer<ChatPage> page, QWidget* parent) {
    auto* bars = new QWidget(parent);
    bars->setObjectName(QStringLiteral("chat_image_bars"));
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Without a page the caller still gets a valid, empty widget, so it can add the result to its
    // layout without a null test.
    if (!page) {
        return bars;
    }
    ChatPageState& state = page->state();
    // Read once, like the selected type, level and enhance flag below. The bars are a picture of
    // the state at this moment, and nothing here updates them, so a change in the state shows only
    // when the bars are built again.
    const bool usable = !state.busy();
    struct Option {
        QString key;
        QString label;
        QString icon;
    };
    QList<Option> types;
    for (const ChatModeOption& type : state.imageTypes()) {
        types.append({type.key, type.title, type.icon});
    }
    // When the state holds no image types, this built-in set stands in, so the type line is never
    // empty. One loaded type is enough to replace the whole set; the two are not merged.
    if (types.isEmpty()) {
        types = {{QStringLiteral("auto"), QStringLiteral("Auto"), QStringLiteral("auto_awesome")},
                 {QStringLiteral("ad"), QStringLiteral("Ad / Poster"), QStringLiteral("campaign")},
                 {QStringLiteral("building"), QStringLiteral("Building"), QStringLiteral("apartment")},
                 {QStringLiteral("interior"), QStringLiteral("Interior"), QStringLiteral("chair")},
                 {QStringLiteral("social"), QStringLiteral("Social Post"), QStringLiteral("tag")},
                 {QStringLiteral("logo"), QStringLiteral("Logo"), QStringLiteral("star")},
                 {QStringLiteral("realistic"), QStringLiteral("Realistic"), QStringLiteral("photo")},
                 {QStringLiteral("art"), QStringLiteral("Art"), QStringLiteral("brush")}};
    }
    QHBoxLayout* typeRow = nullptr;
    QScrollArea* typeLine = chipLine(bars, typeRow);
    typeLine->setObjectName(QStringLiteral("chat_image_type_bar"));
    typeLine->setFixedHeight(imageTypeBarHeight(DesignContext::instance().textScale()));
    for (const Option& type : std::as_const(types)) {
        auto* chip = new ImageChip(sheetCopy(type.label), modeIcon(type.icon), type.key == state.imageType(), typeLine->widget());
        chip->setInteractive(usable);
        // The bars are the connection's context, so it ends when they are deleted. The key is
        // copied into the handler because the list it comes from is local to this function.
        QObject::connect(chip, &TapControl::tapped, bars, [page, key = type.key] {
            if (page) {
                page->state().setImageType(key);
            }
        });
        typeRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // The stretch at the end takes the spare width, which keeps the chips together at the leading
    // edge.
    typeRow->addStretch();
    column->addWidget(typeLine);

    auto* levelBar = new QWidget(bars);
    levelBar->setObjectName(QStringLiteral("chat_image_level_bar"));
    auto* levelRow = new QHBoxLayout(levelBar);
    levelRow->setContentsMargins(0, 0, 0, 0);
    levelRow->setSpacing(6);
    auto* tune = KivoIconButton::decoration(QStringLiteral("tune"), 20, 16, levelBar);
    levelRow->addWidget(tune);
    levelRow->addWidget(page_text::label(sheetCopy(QStringLiteral("Quality")), page_text::Role::label, levelBar));
    QHBoxLayout* chipsRow = nullptr;
    QScrollArea* levelLine = chipLine(levelBar, chipsRow);
    // The same height as the type line, so both lines of chips grow alike with the text scale.
    levelLine->setFixedHeight(imageTypeBarHeight(DesignContext::instance().textScale()));
    const QList<Option> levels{{QStringLiteral("standard"), QStringLiteral("Standard"), {}},
                               {QStringLiteral("high"), QStringLiteral("High"), {}},
                               {QStringLiteral("ultra"), QStringLiteral("Ultra"), {}}};
    for (const Option& level : levels) {
        auto* chip = new ImageChip(sheetCopy(level.label), QString(), level.key == state.imageLevel(), levelLine->widget());
        // Replaces the name the chip's constructor gives, so the quality chips can be found apart
        // from the type chips, which keep the common name.
        chip->setObjectName(QStringLiteral("chat_image_level_chip"));
        chip->setInteractive(usable);
        QObject::connect(chip, &TapControl::tapped, bars, [page, key = level.key] {
            if (page) {
                page->state().setImageLevel(key);
            }
        });
        chipsRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    chipsRow->addStretch();
    // The stretch factor gives the quality chips the width left over. The enhance chip, added
    // after them, keeps its own width at the trailing end and stays in view while the chips
    // scroll.
    levelRow->addWidget(levelLine, 1);
    // The enhance toggle's text is the same in both languages.
    auto* enhance = new ImageChip(QStringLiteral("AI"), QStringLiteral("auto_fix_high"), state.imageEnhance(), levelBar);
    enhance->setObjectName(QStringLiteral("chat_image_enhance"));
    enhance->setInteractive(usable);
    QObject::connect(enhance, &TapControl::tapped, bars, [page] {
        if (page) {
            // The tap flips the flag in the state and passes no value, so the state alone decides
            // what the new setting is.
            page->state().toggleImageEnhance();
        }
    });
    levelRow->addWidget(enhance);
    column->addWidget(levelBar);
    return bars;
}

QWidget* suggestionBanner(QPointer<ChatPage> page, const QString& modeKey, QWidget* parent) {
    auto* banner = SectionCard::panel(parent, 6, 16);
    banner->setObjectName(QStringLiteral("chat_suggestion"));
    if (!page) {
        return banner;
    }
    // A key the service names but no mode of the list holds is its own title: a mode's title is a word
    // or two, and the button that carries it is as wide as its label.
    constexpr qsizetype kTitleLength = 40;
    // The cut keeps an unusually long key from stretching the button. The same shortened title
    // goes into the sentence and onto the button, so the two agree.
    const QString title = chat_block_rules::cutText(page->state().modeTitle(modeKey), kTitleLength);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    // The suggested mode's icon in the accent colour of the theme in force.
    auto* icon = KivoIconButton::decoration(modeIcon(page->state().modeIconKeyword(modeKey)), 24, 20, banner);
    icon->setObjectName(QStringLiteral("chat_suggestion_icon"));
    icon->setColor(design::palette().primaryText);
    // The colour is set by hand above, so it has to be set again when the design context changes.
    // The icon is the connection's context: the handler holds a plain pointer to it and must not
    // run once the icon is deleted.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, icon,
                     [icon] { icon->setColor(design::palette().primaryText); });
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(page_text::label(builtCopy(QStringLiteral("This fits ") + title + QStringLiteral(" mode better.")),
                                    page_text::Role::body, banner, true),
                   1);
    auto* accept = new GlassButton(builtCopy(QStringLiteral("Switch to ") + title), {}, true, banner);
    accept->setObjectName(QStringLiteral("chat_suggestion_accept"));
    // Accepting sends the mode's key, not the title on the button, which may have been cut and
    // would then match no mode.
    accept->setOnPressed([page, modeKey] {
        if (page) {
            page->state().acceptSuggestion(modeKey);
        }
    });
    row->addWidget(accept);
    auto* dismiss = new KivoIconButton(QStringLiteral("close"), sheetCopy(QStringLiteral("Dismiss")), 36, 20, banner);
    QObject::connect(dismiss, &TapControl::tapped, banner, [page] {
        if (page) {
            page->state().dismissSuggestion();
        }
    });
    row->addWidget(dismiss);
    banner->body()->addLayout(row);
    return banner;
}

}  // namespace chat_page_sheets
