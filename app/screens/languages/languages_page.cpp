// The languages page.
#include "screens/languages/languages_page.h"

#include "kivo/pages/scaffolds.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

QCoro::Task<void> applyThroughSessionStore(QString code) {
    co_await app_stores::appStore().setLanguage(std::move(code));
}

QCoro::Task<void> chooseLanguage(LanguagesScreenState* state, LanguageOption option) {
    try {
        co_await state->selectLanguage(std::move(option));
    } catch (const std::exception& error) {
        qWarning("the language could not be switched: %s", error.what());
    }
}

// One language: its own name large, its name in the other language below, a check when in use.
class LanguageCardButton final : public TapControl {
public:
    LanguageCardButton(LanguageCard card, QWidget* parent) : TapControl(parent), m_card(std::move(card)) {
        setObjectName(m_card.id);
        accessibility::setRole(this, QAccessible::RadioButton);
        accessibility::setChecked(this, true, m_card.selected);
        setAccessibleName(m_card.option.name + QStringLiteral(" \u2014 ") + m_card.otherName);
        setInteractive(m_card.enabled);
        setMinimumHeight(96);
        setFocusPolicy(Qt::StrongFocus);
    }
    [[nodiscard]] const LanguageCard& card() const { return m_card; }

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& theme = DesignContext::instance().theme();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(
            QPen(m_card.selected ? theme.palette.primary : theme.palette.hairline, m_card.selected ? 2 : 1));
        painter.setBrush(m_card.selected ? theme.palette.selectedFill : theme.palette.surfaceCard);
        painter.drawRoundedRect(frame, LanguagesScreenState::kCardCornerRadius,
                                LanguagesScreenState::kCardCornerRadius);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF text = frame.adjusted(24, 16, -24 - 32, -16).translated(rtl ? 32 : 0, 0);
        TextStyle name = theme.text.titleLarge;
        name.family = m_card.nameFont;
        painter.setFont(design::font(name));
        painter.setPen(m_card.enabled ? theme.palette.textPrimary : theme.palette.textDisabled);
        const Qt::Alignment edge = rtl ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(text.x(), text.y(), text.width(), text.height() / 2), edge | Qt::AlignBottom,
                         m_card.option.name);
        TextStyle other = theme.text.bodyMedium;
        other.family = m_card.otherNameFont;
        painter.setFont(design::font(other));
        painter.setPen(theme.palette.textSecondary);
        painter.drawText(QRectF(text.x(), text.center().y() + 4, text.width(), text.height() / 2 - 4),
                         edge | Qt::AlignTop, m_card.otherName);
        if (m_card.selected) {
            const double x = rtl ? frame.left() + 20 : frame.right() - 20 - 24;
            app_icons::paint(painter, QRectF(x, frame.center().y() - 12, 24, 24), u"check_circle",
                             theme.palette.primaryText);
        }
    }

private:
    LanguageCard m_card;
};

}  // namespace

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

    m_subscription = m_state.onChanged([this] { refresh(); });
    refresh();
    AppNavigator::logScreenTexts(this, QStringLiteral("Languages"));
}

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
    m_columns = 0;
    relayout();
}

void LanguagesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void LanguagesPage::relayout() {
    const double available = std::min<double>(width(), LanguagesScreenState::kMaxContentWidth);
    const int columns = LanguagesScreenState::columns(available);
    const int margin = LanguagesScreenState::outerMargin(width());
    m_body->layout()->setContentsMargins(margin, margin, margin, margin);
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->removeWidget(m_cards[i]);
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    }
}
