// The languages page.
#include "screens/languages/languages_page.h"

#include "kivo/pages/scaffolds.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace {

// Shows one card per language over a LanguagesScreenState that runs the choice. The page's
// constructor fills in missing collaborators, lays out the heading and an empty grid, subscribes
// to the state and calls refresh(), which turns the state's cards into widgets for relayout() to
// place. A tap goes through chooseLanguage to selectLanguage(); each change of the state's saving
// flag comes back to refresh(), which replaces the cards with disabled or enabled ones. Theme
// changes skip that path: the cards and the symbol listen to DesignContext and redraw themselves.
QCoro::Task<void> applyThroughSessionStore(QString code) {
    co_await main::appStore().setLanguage(std::move(code));
}

// The error is caught here because the tap handler drops the task, so no caller would see it. By
// then selectLanguage() has already re-enabled the cards. `state` is used only to start the call,
// not after the wait, so the page may close while the switch runs.
QCoro::Task<void> chooseLanguage(LanguagesScreenState* state, LanguageOption option) {
    try {
        co_await state->selectLanguage(std::move(option));
    } catch (const std::exception& error) {
        qWarning("the language could not be switched: %s", error.what());
    }
}

// A label that takes no taps: the card around it is the one tap target.
QLabel* inertLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The flag, cropped to fill 56 × 40 with corners rounded 12; none when the image is missing.
QPixmap flagPicture(const QString& asset, qreal ratio) {
    const QImage source(app_assets::path(asset));
    const QSize size(56, 40);
    // Sized in device pixels: at ratio 2 the pixmap holds 112 × 80, while the painter still works
    // in 56 × 40 units.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined content; the fill keeps the missing-image result and the clipped
    // corners transparent.
    picture.fill(Qt::transparent);
    if (source.isNull()) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 12, 12);
    painter.setClipPath(clip);
    // Expanding takes the larger scale factor: a 300 × 200 image becomes 60 × 40, and the x offset
    // below is (56 - 60) / 2 = -2, so 2 are cut from each side.
    const QSizeF scaled = QSizeF(source.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
                             scaled),
                      source);
    return picture;
}

// One language on a standard overview surface (radius 28, the primary colour as its accent when in use):
// the flag and the selection mark on top, the language's own name large and bold, its name in the other
// language below. The whole card is one tap target.
class LanguageCardButton final : public TapControl {
public:
    // The card is a snapshot: selection and enabled state are set once, so a change in the state
    // needs a new widget, which refresh() supplies.
    LanguageCardButton(LanguageCard card, QWidget* parent) : TapControl(parent), m_card(std::move(card)) {
        setObjectName(m_card.id);
        accessibility::setRole(this, QAccessible::RadioButton);
        accessibility::setChecked(this, true, m_card.selected);
        setAccessibleName(m_card.option.name + QStringLiteral(" \u2014 ") + m_card.otherName);
        setInteractive(m_card.enabled);
        setFocusPolicy(Qt::StrongFocus);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        m_surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
        m_surface->setObjectName(QStringLiteral("language_card_surface"));
        m_surface->setRadius(LanguagesScreenState::kCardCornerRadius);
        // The surface fills the whole card, so it has to let presses through to the TapControl
        // beneath it.
        m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
        outer->addWidget(m_surface);
        auto* column = new QVBoxLayout(m_surface);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(8);
        auto* top = new QHBoxLayout();
        m_flag = inertLabel(m_surface);
        m_flag->setObjectName(QStringLiteral("language_flag"));
        m_flag->setFixedSize(56, 40);
        top->addWidget(m_flag);
        top->addStretch(1);
        m_mark = inertLabel(m_surface);
        m_mark->setObjectName(QStringLiteral("language_mark"));
        m_mark->setFixedSize(24, 24);
        top->addWidget(m_mark);
        column->addLayout(top);
        column->addSpacing(8);
        m_name = inertLabel(m_surface);
        m_name->setText(m_card.option.name);
        m_name->setLayoutDirection(m_card.nameRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        column->addWidget(m_name);
        m_other = inertLabel(m_surface);
        m_other->setText(m_card.otherName);
        m_other->setLayoutDirection(m_card.otherNameRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        column->addWidget(m_other);
        restyle();
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { restyle(); });
    }
    [[nodiscard]] const LanguageCard& card() const { return m_card; }

protected:
    void paintContent(QPainter&) override {}  // the surface and its labels draw the card

private:
    void restyle() {
        const AppTheme& theme = DesignContext::instance().theme();
        const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        // AlignAbsolute stops Qt from mirroring the alignment by the label's own direction. In a
        // left-to-right app the Arabic name's label is right to left, and a plain AlignLeft would
        // put it on the right while the English name starts on the left.
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
        m_surface->setAccentBorder(m_card.selected ? std::optional<QColor>(theme.palette.primary) : std::nullopt);
        m_flag->setPixmap(flagPicture(m_card.option.flag, devicePixelRatioF()));
        m_mark->setPixmap(app_icons::icon(m_card.selected ? u"check_circle" : u"radio_unchecked",
                                          m_card.selected ? theme.palette.primary : theme.palette.textTertiary, 24)
                              .pixmap(24, 24));
        TextStyle name = theme.text.titleLarge.withWeight(700);
        name.family = m_card.nameFont;
        m_name->setFont(design::font(name));
        m_name->setAlignment(start);
        QPalette colours = m_name->palette();
        colours.setColor(QPalette::WindowText, m_card.enabled ? theme.palette.textPrimary : theme.palette.textDisabled);
        m_name->setPalette(colours);
        TextStyle other = theme.text.bodyMedium;
        other.family = m_card.otherNameFont;
        m_other->setFont(design::font(other));
        m_other->setAlignment(start);
        colours = m_other->palette();
        colours.setColor(QPalette::WindowText, theme.palette.textSecondary);
        m_other->setPalette(colours);
    }

    LanguageCard m_card;
    ZeltoSurface* m_surface;
    QLabel* m_flag;
    QLabel* m_mark;
    QLabel* m_name;
    QLabel* m_other;
};

// The language symbol in a rounded square tinted with the primary colour.
class LanguageSymbol final : public QWidget {
public:
    explicit LanguageSymbol(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("languages_symbol"));
        setFixedSize(56, 56);
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.primary, 0.14));
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
        app_icons::paint(painter, QRectF(14, 14, 28, 28), u"public", palette.primaryText);
    }
};

}  // namespace

// The defaults go in while m_state is being initialised, because the state takes its collaborators
// in its constructor. With applyLanguage filled here, the state's own fallback is not used by this
// page.
LanguagesPage::LanguagesPage(LanguagesScreenState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state([&] {
          if (!collaborators.applyLanguage) {
              collaborators.applyLanguage = applyThroughSessionStore;
          }
          if (!collaborators.closePage) {
              QPointer<QWidget> self(this);
              collaborators.closePage = [self] { return self && desktop_navigation::desktopSafePop(self); };
          }
          return std::move(collaborators);
      }()) {
    setObjectName(QStringLiteral("languages_page"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(m_state.appBarTitle());

    m_body = new QWidget();
    auto* column = new QVBoxLayout(m_body);
    column->setSpacing(8);
    auto addText = [&](const QString& text, const TextStyle& style, const QString& name) {
        auto* label = new QLabel(text, m_body);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setFont(design::font(style));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, style.color);
        label->setPalette(colours);
        label->setAccessibleName(text);
        column->addWidget(label);
    };
    column->addWidget(new LanguageSymbol(m_body));
    column->addSpacing(8);
    addText(m_state.title(), context.theme().text.headlineSmall, QStringLiteral("languages_title"));
    addText(m_state.subtitle(),
            context.theme().text.bodyMedium.withColor(context.theme().scheme.onSurfaceVariant),
            QStringLiteral("languages_subtitle"));
    column->addSpacing(12);
    m_grid = new QGridLayout();
    m_grid->setSpacing(LanguagesScreenState::kCardSpacing);
    column->addLayout(m_grid);
    column->addStretch(1);

    GlobalGlassScaffold::Options options;
    options.title = m_state.appBarTitle();
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.body = m_body;
    options.maxWidth = LanguagesScreenState::kMaxContentWidth;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));

    // The member is declared after m_state, so it is destroyed first, while the state it is
    // subscribed to still exists.
    m_subscription = m_state.onChanged([this] { refresh(); });
    refresh();
    AppNavigator::logScreenTexts(this, QStringLiteral("Languages"));
}

// Returns null for a code without a card. The pointer is good only until the next refresh(), which
// replaces the cards.
TapControl* LanguagesPage::card(const QString& languageCode) const {
    for (TapControl* card : m_cards) {
        if (card->objectName() == QStringLiteral("language-") + languageCode) {
            return card;
        }
    }
    return nullptr;
}

void LanguagesPage::refresh() {
    for (TapControl* card : m_cards) {
        card->hide();
        // A tap reaches this line while the tapped card is still emitting its signal:
        // selectLanguage() sets the saving flag before its first wait, and that notifies
        // refresh(). Deleting at once would destroy the sender, so the card is hidden now and
        // deleted from the event loop.
        card->deleteLater();
    }
    m_cards.clear();
    for (const LanguageCard& entry : m_state.cards()) {
        auto* card = new LanguageCardButton(entry, m_body);
        const LanguageOption option = entry.option;
        connect(card, &TapControl::tapped, this,
                [this, option] { [[maybe_unused]] auto runner = chooseLanguage(&m_state, option); });
        m_cards.append(card);
    }
    // columns() returns 1 or 2, so 0 never matches and relayout() cannot return early and leave
    // the new cards unplaced.
    m_columns = 0;
    relayout();
}

void LanguagesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// The column count comes from the width capped at 960, the margin from the full width. A page 1700
// wide gets two columns and a margin of 16; one 650 wide gets one column and 10.
void LanguagesPage::relayout() {
    const double available = std::min<double>(width(), LanguagesScreenState::kMaxContentWidth);
    const int columns = LanguagesScreenState::columns(available);
    const int margin = LanguagesScreenState::outerMargin(width());
    // Set before the early return, since the margin can change while the columns do not: from 590
    // to 610 wide it goes from 8 to 10 with one column.
    m_body->layout()->setContentsMargins(margin, margin, margin, margin);
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->removeWidget(m_cards[i]);
        // Fills row by row: card 1 lands at row 0, column 1 with two columns, and at row 1, column
        // 0 with one.
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    }
}
