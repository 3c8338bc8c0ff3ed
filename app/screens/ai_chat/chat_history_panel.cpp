// The chat page's history panel.
#include "screens/ai_chat/chat_history_panel.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/virtual_list.h"
#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "kivo/overlays/overlay_search_field.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "screens/ai_chat/chat_page_state.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

// Builds the side panel that lists past conversations and saved items, along with the small
// painted controls it uses. The panel keeps a fixed header, search field and new-chat button, and
// between them a body that is swapped when the view changes. Taps call into ChatPageState or the
// panel's callbacks; the state's change notification then leads to refresh(), which rebuilds the
// body only when signature() differs and refills the recent conversations each time. The painted
// rows measure and place their own text, icons and right-to-left mirroring.
QString historyCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Gives each recent conversation its picture in showRecents(). Chat leaves the switch and shares
// the final icon, which also serves a value without a case.
QString modeIcon(ChatMode mode) {
    switch (mode) {
        case ChatMode::maps:
            return QStringLiteral("map");
        case ChatMode::law:
            return QStringLiteral("gavel");
        case ChatMode::chat:
            break;
    }
    return QStringLiteral("auto_awesome");
}

// Takes a task without awaiting it, so a tap handler returns at once. No result comes back to the
// handler; whatever the task changes has to show up through the state.
void start(QCoro::Task<void> task) {
    (void)task;
}

}  // namespace

// The row's height depends on its width, because the label wraps. It is therefore worked out here,
// again in resizeEvent(), and again when the design context changes and the font may differ.
ChatDrawerRow::ChatDrawerRow(const QString& icon, const QString& label, QWidget* parent)
    : TapControl(parent, 0.98), m_icon(icon), m_label(label) {
    setAccessibleName(label);
    setFocusRingRadius(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setMinimumHeight(sizeHint().height());
        updateGeometry();
    });
}

QFont ChatDrawerRow::labelFont() {
    return design::font(design::theme().text.titleMedium.withSize(15).withWeight(600));
}

// Lets the text layout find where the first line breaks, then elides everything after that as a
// single second line. sizeHint() and paintContent() both call this, so the height reserved and the
// lines drawn agree. An empty label can give no usable line, which sizeHint() counts as one.
QStringList ChatDrawerRow::lines(int width) const {
    // At most two lines; the second cut with an ellipsis when the label needs more.
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    QTextLayout layout(m_label, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    QStringList out;
    if (first.isValid()) {
        first.setLineWidth(width);
        // The break leaves the separating space on the first line's side, so both parts are
        // trimmed; otherwise the space would shift the text when it is aligned to the right.
        out << m_label.left(first.textLength()).trimmed();
        const QString rest = m_label.mid(first.textLength()).trimmed();
        if (!rest.isEmpty()) {
            out << metrics.elidedText(rest, Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return out;
}

// Takes off the 12 margin, 22 icon, 12 gap and 12 margin at the far side: a 300 wide row leaves
// 242 for text. The floor of 40 keeps the wrap width positive in a very narrow row. paintContent()
// uses the same numbers to place the text.
int ChatDrawerRow::textWidth(int width) {
    return std::max(40, width - (12 + 22 + 12 + 12));
}

// The current width is raised to at least 120, so a row that has not been laid out yet does not
// wrap as if it had no room. With a line spacing of 20, one line asks for 36 and gets the minimum
// of 44, while two lines ask for 56.
QSize ChatDrawerRow::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    const int width = std::max(120, this->width());
    const qsizetype count = std::max<qsizetype>(1, lines(textWidth(width)).size());
    return {width, std::max(44, static_cast<int>(count) * metrics.lineSpacing() + 16)};
}

// A new width can turn one line into two or back. The minimum is touched only when the wanted
// height really differs, which keeps a resize from setting off further layout work for nothing.
void ChatDrawerRow::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    const int wanted = sizeHint().height();
    if (minimumHeight() != wanted) {
        setMinimumHeight(wanted);
    }
}

void ChatDrawerRow::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon(rtl ? box.right() - 12 - 22 : box.left() + 12, box.center().y() - 11, 22, 22);
    app_icons::paint(painter, icon, m_icon, palette.textPrimary);
    const int width = textWidth(this->width());
    const QStringList shown = lines(width);
    const QFontMetrics metrics(labelFont());
    // The lines are centred as one block: two lines of 20 in a 56 high row start 8 from the top.
    const qreal block = static_cast<qreal>(shown.size()) * metrics.lineSpacing();
    qreal top = box.center().y() - block / 2;
    painter.setFont(labelFont());
    painter.setPen(palette.textPrimary);
    for (const QString& line : shown) {
        // In right-to-left the text box is measured back from the right edge past the icon.
        // AlignLeading then follows the painter's layout direction, so the text starts next to the
        // icon on either side.
        const QRectF text(rtl ? box.right() - (12 + 22 + 12) - width : box.left() + 12 + 22 + 12, top, width, metrics.lineSpacing());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

ChatUserAvatar::ChatUserAvatar(QWidget* parent) : QWidget(parent) {
    setFixedSize(34, 34);
    accessibility::setRole(this, QAccessible::Graphic);
}

// Called on every refresh of the panel, so unchanged values return early and the picture is not
// requested again. When either value changes, the old picture is dropped first and the initials
// show until a new one arrives.
void ChatUserAvatar::setUser(const QString& initials, const QString& imageAddress) {
    setAccessibleName(initials);
    if (initials == m_initials && imageAddress == m_address) {
        return;
    }
    m_initials = initials;
    m_address = imageAddress;
    m_image = {};
    // A profile image is shown only from a web address; anything else (a file name) shows the initials.
    if (m_address.startsWith(QLatin1String("http"))) {
        // The answer can come after the avatar is gone or has moved on to another address. The
        // guarded pointer covers the first case, and comparing the captured address covers the
        // second, so a late picture for an earlier user is ignored.
        QPointer<ChatUserAvatar> self(this);
        (void)cached_image::loadNetworkImage(m_address, 68, this, [self, address = m_address](const QImage& image) {
            if (self && self->m_address == address) {
                self->m_image = image;
                self->update();
            }
        });
    }
    update();
}

void ChatUserAvatar::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn 1 inside the widget, a circle 32 across in the 34 square. The ring's 1.5 pen reaches
    // 0.75 beyond that edge and still fits without being cut.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath circle;
    circle.addEllipse(box);
    if (!m_image.isNull()) {
        // The clip is limited to the picture by save and restore. If it stayed on, the outer half
        // of the ring drawn below would be cut away.
        painter.save();
        painter.setClipPath(circle);
        painter.drawImage(cached_image::fitRect(m_image.size(), box, ImageFit::cover), m_image);
        painter.restore();
    } else {
        // An accent-tinted circle deep enough for the white initials to read on it.
        painter.fillPath(circle, text_contrast::atLeast(palette.primary, {Qt::white}, text_contrast::kNormalText));
        painter.setFont(design::font(design::theme().text.labelLarge.withSize(13).withWeight(800)));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, m_initials);
    }
    QColor ring(Qt::white);
    ring.setAlphaF(0.35);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
}

ChatNewConversationButton::ChatNewConversationButton(const QString& label, bool agent, QWidget* parent)
    : TapControl(parent, 0.98), m_label(label), m_agent(agent) {
    setAccessibleName(label);
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(48);
}

QColor ChatNewConversationButton::ink() const {
    const KivoPalette& palette = design::palette();
    // White in the agent experience, the on-surface colour in the AI one, readable on both stops.
    const QColor wanted = m_agent ? QColor(Qt::white) : palette.textPrimary;
    return text_contrast::readableOn(fillFrom(), {wanted, palette.onPrimary});
}

// Used both as the gradient's first stop and as the background ink() chooses against, so the text
// colour is judged on a colour that is really painted. In the agent experience the accent is first
// adjusted until white reaches normal-text contrast on it.
QColor ChatNewConversationButton::fillFrom() const {
    const KivoPalette& palette = design::palette();
    return m_agent ? text_contrast::atLeast(palette.primary, {Qt::white}, text_contrast::kNormalText) : palette.primary;
}

void ChatNewConversationButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4 left free below make room for the shadow, which is the same shape moved down by 3. In
    // the 48 high button the face runs from 1 to 44 and the shadow ends at 47.
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -4);
    // A soft shadow under the accent gradient.
    QColor shadow = palette.primary;
    shadow.setAlphaF(0.22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawRoundedRect(box.translated(0, 3), 16, 16);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    const QColor from = fillFrom();
    QColor to = m_agent ? text_contrast::atLeast(palette.primaryStrong, {Qt::white}, text_contrast::kNormalText) : palette.primaryStrong;
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 16, 16);
    const QColor shownInk = ink();
    const QFont font = design::font(design::theme().text.labelLarge.withSize(14).withWeight(700));
    const QFontMetrics metrics(font);
    // A pixel or two past the advance: shaped Arabic can measure a hair short of what it draws.
    const int textWidth = std::min(metrics.horizontalAdvance(m_label) + 3, static_cast<int>(box.width()) - 24 - 18 - 8);
    const qreal groupWidth = 18 + 8 + textWidth;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon and text are centred together, as one group. In right-to-left the two trade places
    // inside the same span, so the group itself does not move.
    const qreal startX = box.center().x() - groupWidth / 2;
    const QRectF icon(rtl ? startX + groupWidth - 18 : startX, box.center().y() - 9, 18, 18);
    app_icons::paint(painter, icon, u"edit", shownInk);
    const QRectF text(rtl ? startX : startX + 18 + 8, box.top(), textWidth, box.height());
    painter.setFont(font);
    painter.setPen(shownInk);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_label, Qt::ElideRight, textWidth));
}

// The type is the row's second line and is also given as the accessible description, so a screen
// reader gets both texts that are painted rather than laid out as labels.
ChatSavedRow::ChatSavedRow(const QString& icon, const QString& title, const QString& type, QWidget* parent)
    : TapControl(parent, 0.98), m_icon(icon), m_title(title), m_type(type) {
    setAccessibleName(title);
    setAccessibleDescription(type);
    setFocusRingRadius(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(52);
}

// The button sits on the row without a layout, so the row has to place it: here, in case the row
// already has its size, and again on every resize.
void ChatSavedRow::setRemoveButton(QWidget* button) {
    m_remove = button;
    placeRemove();
}

void ChatSavedRow::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    placeRemove();
}

// Does nothing until a button has been set, since a resize can come first. The button is centred
// vertically and kept 6 from the trailing edge, which is the left one in right-to-left. A 36 high
// button in the 52 high row lands at y 8.
void ChatSavedRow::placeRemove() {
    if (m_remove == nullptr) {
        return;
    }
    const QSize size = m_remove->sizeHint().isValid() ? m_remove->sizeHint() : QSize(36, 36);
    const int x = layoutDirection() == Qt::RightToLeft ? 6 : width() - 6 - size.width();
    m_remove->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
}

void ChatSavedRow::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A faint fill.
    QColor fill = palette.textPrimary;
    fill.setAlphaF(0.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon(rtl ? box.right() - 12 - 20 : box.left() + 12, box.center().y() - 10, 20, 20);
    app_icons::paint(painter, icon, m_icon, palette.textSecondary);
    const qreal lead = 12 + 20 + 10;
    // Room for the remove button: its 6 margin, 36 width and a 6 gap before the text. These match
    // placeRemove() and the 36 button made in rebuildBody(), so a change of size there has to be
    // made here too, or long titles run under the button.
    const qreal trail = 6 + 36 + 6;
    // For a 300 wide row the box is 299, and 299 - 42 - 48 leaves 209 for both lines. The floor of
    // 20 keeps the width positive for eliding in a very narrow row.
    const qreal textWidth = std::max<qreal>(20, box.width() - lead - trail);
    const QFont titleFont = design::font(design::theme().text.bodyMedium.withSize(13.5));
    const QFont typeFont = design::font(design::theme().text.labelSmall.withSize(10.5).withWeight(400));
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics typeMetrics(typeFont);
    const qreal block = titleMetrics.height() + typeMetrics.height();
    const qreal top = box.center().y() - block / 2;
    const qreal x = rtl ? box.right() - lead - textWidth : box.left() + lead;
    painter.setFont(titleFont);
    painter.setPen(palette.textPrimary);
    painter.drawText(QRectF(x, top, textWidth, titleMetrics.height()), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, static_cast<int>(textWidth)));
    painter.setFont(typeFont);
    // Muted, still readable on the faint fill.
    painter.setPen(text_contrast::atLeast(palette.textSecondary, {text_contrast::over(fill, palette.background),
                                                                  text_contrast::over(fill, palette.surface)}, text_contrast::kNormalText));
    painter.drawText(QRectF(x, top + titleMetrics.height(), textWidth, typeMetrics.height()),
                     Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                     typeMetrics.elidedText(m_type, Qt::ElideRight, static_cast<int>(textWidth)));
}

namespace {

// Shared by the heading's first set-up and its handler for design changes, so the letter spacing
// is not lost when the font is replaced.
QFont recentsHeadingFont() {
    QFont font = design::font(design::theme().text.labelMedium.withSize(12).withWeight(700));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return font;
}

}  // namespace

// Creates the fixed parts first, since refresh() writes to the title, avatar, search field and
// toggle without testing them. Subscribing to the state and the first refresh() come last for that
// reason; that refresh also creates the body.
ChatHistoryPanel::ChatHistoryPanel(ChatPageState& state, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_state(state), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("chat_history_panel"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(10);

    auto* headerRow = new QWidget(this);
    headerRow->setObjectName(QStringLiteral("chat_history_header"));
    toast_clearance::keepClearOf(headerRow);
    auto* header = new QHBoxLayout(headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    auto* bolt = KivoIconButton::decoration(
        m_state.isAgent() ? QStringLiteral("hub") : QStringLiteral("bolt"), 28, 20, this);
    bolt->setObjectName(QStringLiteral("chat_history_mark"));
    // In the accent colour of the theme in force.
    bolt->setColor(design::palette().primaryText);
    // The mark itself is the connection's context object, so the handler ends with it and the
    // captured pointer is not used afterwards.
    connect(&DesignContext::instance(), &DesignContext::changed, bolt, [bolt] { bolt->setColor(design::palette().primaryText); });
    header->addWidget(bolt, 0, Qt::AlignTop);
    m_title = page_text::label(experienceTitle(), page_text::Role::title, this, true);
    m_title->setObjectName(QStringLiteral("chat_history_title"));
    const auto titleFont = [] { return design::font(design::theme().text.titleLarge.withSize(18).withWeight(800)); };
    // Run once now and again on each design change, because the height limit comes from the font:
    // at a line spacing of 22 the title may be 46 high.
    const auto fitTitle = [title = m_title, titleFont] {
        title->setFont(titleFont());
        // At most two lines.
        title->setMaximumHeight(QFontMetrics(titleFont()).lineSpacing() * 2 + 2);
    };
    fitTitle();
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, fitTitle);
    header->addWidget(m_title, 1);
    m_searchToggle = new KivoIconButton(QStringLiteral("search"), historyCopy(QStringLiteral("Search")), 36, 20, this);
    m_searchToggle->setObjectName(QStringLiteral("chat_history_search_toggle"));
    header->addWidget(m_searchToggle);
    m_avatar = new ChatUserAvatar(this);
    m_avatar->setObjectName(QStringLiteral("chat_history_avatar"));
    header->addWidget(m_avatar);
    m_layout->addWidget(headerRow);

    QPointer<ChatHistoryPanel> self(this);
    // Clearing the field is enough here. It emits textChanged, and the handler below passes the
    // empty query on to the state.
    m_search = new ZeltoOverlaySearchField(historyCopy(QStringLiteral("Search chats…")), historyCopy(QStringLiteral("Clear")), [self] {
        if (self) {
            self->m_search->lineEdit()->clear();
        }
    }, this);
    m_search->setObjectName(QStringLiteral("chat_history_search"));
    m_search->setDense(true);
    m_search->setRadius(18);
    m_search->lineEdit()->setAccessibleName(historyCopy(QStringLiteral("Search chats…")));
    m_search->hide();
    m_layout->addWidget(m_search);
    connect(m_searchToggle, &TapControl::tapped, this, [self] {
        if (!self) {
            return;
        }
        // Read before the toggle, which changes the value it depends on.
        const bool opening = !self->m_state.historySearchOpen();
        self->m_state.toggleHistorySearch();
        if (!opening) {
            // Closing the search also empties it; otherwise the hidden field's text would go on
            // filtering the conversations.
            self->m_search->lineEdit()->clear();
        } else {
            self->m_search->lineEdit()->setFocus();
        }
    });
    // Listens to textChanged rather than textEdited, because the latter is not emitted when code
    // calls clear(), and both the clear action and closing the search rely on that.
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [self](const QString& text) {
        if (self) {
            self->m_state.setHistoryQuery(text);
        }
    });

    auto* newChat = new ChatNewConversationButton(historyCopy(m_state.isAgent() ? QStringLiteral("New task") : QStringLiteral("New chat")),
                                                  m_state.isAgent(), this);
    newChat->setObjectName(QStringLiteral("chat_history_new"));
    connect(newChat, &TapControl::tapped, this, [self] {
        if (!self) {
            return;
        }
        self->m_state.newChat();
        if (self->m_callbacks.done) {
            self->m_callbacks.done();
        }
    });
    m_layout->addWidget(newChat);

    // Every later change of the state enters the panel here. Handlers in the panel change the
    // state and leave redrawing to refresh(), instead of editing the body themselves.
    m_subscription = m_state.onChanged([self] {
        if (self) {
            self->refresh();
        }
    });
    // The open conversation's fill follows a change of theme.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self) {
            self->showRecents();
        }
    });
    refresh();
}

// Sums up what the body is built from, so refresh() can tell a change of structure from a change
// of content. Conversations are left out on purpose: they are replaced inside the existing list.
// The separator keeps neighbouring fields apart, so id 1 with title "2x" differs from id 12 with
// title "x".
QString ChatHistoryPanel::signature() const {
    QStringList parts{m_state.showingSaved() ? QStringLiteral("saved") : QStringLiteral("list"),
                      m_state.savedLoading() ? QStringLiteral("loading") : QString()};
    if (m_state.showingSaved()) {
        for (const SavedItem& item : m_state.savedItems()) {
            parts << QString::number(item.id) << item.title.value_or(QString());
        }
    }
    return parts.join(QChar(0x1f));
}

void ChatHistoryPanel::setDrawer(bool drawer) {
    if (m_drawer != drawer) {
        m_drawer = drawer;
        update();
    }
}

// Only a drawer paints its own background. Otherwise nothing is filled and what lies behind the
// panel stays visible.
void ChatHistoryPanel::paintEvent(QPaintEvent*) {
    if (m_drawer) {
        QPainter painter(this);
        painter.fillRect(rect(), design::palette().surface);
    }
}

QString ChatHistoryPanel::experienceTitle() const {
    return m_state.isAgent() ? m_state.modeTitle(QString()) : historyCopy(QStringLiteral("Zelto AI"));
}

// Brings the panel in line with the state and the store, and can be called at any time after
// construction. The header is updated in place, the body is rebuilt only for a new signature, and
// the recents are refilled last, when the list they go into is certain to be the current one.
void ChatHistoryPanel::refresh() {
    const QString title = experienceTitle();
    if (m_title->text() != title) {
        page_text::setText(m_title, title);
    }
    const AppStore& store = main::appStore();
    m_avatar->setUser(chat_history::initials(store.userName(), store.userEmail()), store.userProfileImage().trimmed());
    // The search covers conversations only, so the field is hidden in the saved view. The state's
    // open flag is left alone, so the field returns with the list if it was open.
    const bool searching = m_state.historySearchOpen() && !m_state.showingSaved();
    m_search->setVisible(searching);
    m_searchToggle->setIcon(m_state.historySearchOpen() ? QStringLiteral("close") : QStringLiteral("search"));
    const QString now = signature();
    // The missing body is tested as well, so the first call builds one whatever the stored
    // signature is.
    if (now != m_shownSignature || m_body == nullptr) {
        m_shownSignature = now;
        rebuildBody();
    }
    showRecents();
}

// Makes a card for each shown conversation and hands the whole set to the list. It returns at once
// in the saved view, where rebuildBody() has left the list pointer null.
void ChatHistoryPanel::showRecents() {
    if (m_recents == nullptr) {
        return;
    }
    const QList<ChatConversation> shown = m_state.shownConversations();
    const QString open = m_state.sessionId().value_or(QString());
    std::vector<VirtualCard> cards;
    cards.reserve(static_cast<std::size_t>(shown.size()));
    for (const ChatConversation& conversation : shown) {
        VirtualCard card;
        card.key = conversation.id;
        card.title = conversation.title;
        // On one line at 13.5, cut with an ellipsis.
        card.titlePixels = 13.5;
        card.picture = VirtualCardPicture{{}, QSize(28, 28), modeIcon(conversation.mode), {}};
        // The action name "delete" has to stay the same here, in the list's long-press action and
        // in the actionTriggered handler, which ignores other names. The spoken label includes the
        // title, so the delete buttons of different rows can be told apart.
        card.corner = VirtualCardAction{QStringLiteral("delete"), QStringLiteral("delete"), {},
                                        historyCopy(QStringLiteral("Delete")) + QStringLiteral(" ") + conversation.title};
        // The open conversation on a light accent fill; the others on the panel itself.
        QColor face = Qt::transparent;
        if (conversation.id == open) {
            face = design::palette().primary;
            face.setAlphaF(0.12);
            card.accessibleDescription = historyCopy(QStringLiteral("Open conversation"));
        }
        card.rowFace = face;
        cards.push_back(std::move(card));
    }
    // A query of spaces alone counts as no search, so an empty list then says there are no
    // conversations rather than no matches.
    m_recents->setPlaceholder(historyCopy(m_state.historyQuery().trimmed().isEmpty() ? QStringLiteral("No conversations yet")
                                                                                    : QStringLiteral("No matches")));
    m_recents->setRows(std::move(cards));
    // Set after the rows, when the open conversation's key can be among them. Without an open
    // session the earlier selection is cleared, so a new chat leaves no row marked.
    if (!open.isEmpty()) {
        m_recents->setCurrentKey(open);
    } else {
        m_recents->clearSelection();
    }
}

void ChatHistoryPanel::rebuildBody() {
    // The list is a child of the body and is deleted with it. The pointer is cleared first,
    // because showRecents() uses it as its sign that there is a list to fill.
    m_recents = nullptr;
    delete m_body;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QPointer<ChatHistoryPanel> self(this);
    // Used by the actions that lead away from the panel: opening a conversation, a saved item or
    // the projects. Opening or closing the saved view and removing an item do not call it, as the
    // user stays in the panel.
    const auto finished = [self] {
        if (self && self->m_callbacks.done) {
            self->m_callbacks.done();
        }
    };

    if (m_state.showingSaved()) {
        auto* scroll = new QScrollArea(m_body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        // The container is a child of the scroll area, so deleting the scroll area in the loading
        // and empty cases below removes it and its layout too. Setting the pointer to null then
        // marks that there is no list to fill.
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        auto* header = new QHBoxLayout();
        auto* back = new ZeltoBackButton(48, m_body);
        back->setToolTip(historyCopy(QStringLiteral("Back")));
        back->setAccessibleName(historyCopy(QStringLiteral("Back")));
        back->setObjectName(QStringLiteral("chat_saved_back"));
        // Only the state is changed here; replacing this body is left to refresh().
        connect(back, &TapControl::tapped, this, [self] {
            if (self) {
                self->m_state.closeSaved();
            }
        });
        header->addWidget(back);
        auto* savedTitle = page_text::label(historyCopy(QStringLiteral("Saved")), page_text::Role::heading, m_body);
        savedTitle->setFont(design::font(design::theme().text.titleMedium.withSize(15).withWeight(800)));
        header->addWidget(savedTitle, 1);
        column->addLayout(header);
        if (m_state.savedLoading()) {
            // A centred activity indicator in the accent colour.
            auto* indicator = new ZeltoActivityIndicator(std::nullopt, m_body);
            indicator->setObjectName(QStringLiteral("chat_saved_loading"));
            column->addStretch(1);
            column->addWidget(indicator, 0, Qt::AlignCenter);
            column->addStretch(1);
            delete scroll;
            scroll = nullptr;
        } else if (m_state.savedItems().isEmpty()) {
            auto* empty = page_text::label(historyCopy(QStringLiteral("No saved items yet")), page_text::Role::secondary, m_body, true);
            empty->setObjectName(QStringLiteral("chat_saved_empty"));
            empty->setAlignment(Qt::AlignCenter);
            column->addStretch(1);
            column->addWidget(empty);
            column->addStretch(1);
            delete scroll;
            scroll = nullptr;
        }
        // Without a scroll area the loop runs over an empty list, because the container and layout
        // that the rows would go into have been deleted.
        for (const SavedItem& item : scroll != nullptr ? m_state.savedItems() : QList<SavedItem>()) {
            // A missing title or one of spaces alone gets the general name. The dereference is
            // reached only when there is a title with visible text, and that title is used as
            // stored, without trimming.
            const QString title = item.title.value_or(QString()).trimmed().isEmpty() ? historyCopy(QStringLiteral("Saved item")) : *item.title;
            auto* row = new ChatSavedRow(chat_history::savedIcon(item.type), title, item.type, list);
            row->setObjectName(QStringLiteral("chat_saved_row"));
            // The item is captured by value, since the loop's reference is gone by the time the
            // row is tapped.
            connect(row, &TapControl::tapped, this, [self, item, finished] {
                if (self) {
                    self->m_state.openSavedItem(item);
                    finished();
                }
            });
            // Read out with the item it removes; its tooltip says "Remove".
            auto* remove = new KivoIconButton(QStringLiteral("delete"), historyCopy(QStringLiteral("Remove")) + QStringLiteral(" ") + title, 36, 20, row);
            remove->setToolTip(historyCopy(QStringLiteral("Remove")));
            // Starts the removal and leaves the panel open. The row goes when the state's saved
            // items change, which gives a new signature and so a new body.
            connect(remove, &TapControl::tapped, this, [self, item] {
                if (self) {
                    start(self->m_state.removeSaved(item));
                }
            });
            row->setRemoveButton(remove);
            rows->addWidget(row);
        }
        if (scroll != nullptr) {
            // Takes up the spare height, so a few rows stay together at the top instead of
            // spreading over the view.
            rows->addStretch();
            scroll->setWidget(list);
            column->addWidget(scroll, 1);
        }
    } else {
        // Captures by reference, which holds because it is called only within this function. The
        // action itself is moved into the connection and lives on with the row.
        const auto addRow = [&](const QString& icon, const QString& label, const QString& name, std::function<void()> action) {
            auto* row = new ChatDrawerRow(icon, label, m_body);
            row->setObjectName(name);
            connect(row, &TapControl::tapped, this, std::move(action));
            column->addWidget(row);
        };
        addRow(QStringLiteral("bookmark"), historyCopy(QStringLiteral("Saved")), QStringLiteral("chat_history_saved"), [self] {
            if (self) {
                start(self->m_state.openSaved());
            }
        });
        // The second row depends on the experience: projects in the AI one, which also ends the
        // visit to the panel, and capabilities in the agent one, which is left to the owner's
        // callback.
        if (!m_state.isAgent()) {
            addRow(QStringLiteral("folder_open"), historyCopy(QStringLiteral("Projects")), QStringLiteral("chat_history_projects"),
                   [self, finished] {
                       if (self) {
                           self->m_state.openProjectsShortcut();
                           finished();
                       }
                   });
        } else {
            addRow(QStringLiteral("apps"), historyCopy(QStringLiteral("All capabilities")), QStringLiteral("chat_history_capabilities"),
                   [self] {
                       if (self && self->m_callbacks.capabilities) {
                           self->m_callbacks.capabilities();
                       }
                   });
        }
        addRow(QStringLiteral("more_horiz"), historyCopy(QStringLiteral("More")), QStringLiteral("chat_history_more"), [self] {
            if (self && self->m_callbacks.more) {
                self->m_callbacks.more();
            }
        });
        // A gap, a hairline, a gap, then the heading.
        column->addSpacing(6);
        auto* hairline = new PageDivider(m_body);
        column->addWidget(hairline);
        column->addSpacing(6);
        auto* heading = page_text::label(historyCopy(QStringLiteral("Recents")), page_text::Role::label, m_body);
        heading->setObjectName(QStringLiteral("chat_history_recents"));
        heading->setFont(recentsHeadingFont());
        connect(&DesignContext::instance(), &DesignContext::changed, heading, [heading] { heading->setFont(recentsHeadingFont()); });
        column->addWidget(heading);
        m_recents = new VirtualList(m_body);
        m_recents->setAccessibleName(historyCopy(QStringLiteral("Recents")));
        // A long press on a conversation asks to delete it, as its delete button does.
        m_recents->setLongPressAction(QStringLiteral("delete"));
        // The conversation is loaded by a task that is not awaited, so finished() can run before
        // loading is done.
        connect(m_recents, &VirtualList::opened, this, [self, finished](const QString& id) {
            if (self) {
                start(self->m_state.openConversationById(id));
                finished();
            }
        });
        connect(m_recents, &VirtualList::actionTriggered, this, [self](const QString& id, const QString& action, const QRect&) {
            if (!self || action != QLatin1String("delete")) {
                return;
            }
            // The list reports only an id, while the delete question needs the whole conversation,
            // so it is looked up in the state's current list. If it has gone in the meantime,
            // nothing happens.
            for (const ChatConversation& conversation : self->m_state.conversations()) {
                if (conversation.id == id) {
                    start(self->m_state.confirmDeleteConversation(conversation));
                    return;
                }
            }
        });
        column->addWidget(m_recents, 1);
    }
    // Between the search field and the stretch before the new-chat button.
    m_layout->insertWidget(m_layout->indexOf(m_search) + 1, m_body, 1);
}
