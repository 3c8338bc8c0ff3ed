// The home pages' cards: the highlight card and its presentation scope, the briefing card, the
// highlight item and the section heading. None of them keeps state of its own.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class KivoTextButton;
class QLabel;
class ZeltoHomeBriefingCard;
class ZeltoHomeHighlightPresentation;

// What a highlight card shows. Empty texts count as absent.
struct ZeltoHomeHighlightData {
    // Title of the header row; first part of the spoken label.
    QString title;
    // The large figure or status.
    QString value;
    // Icon of the logo tile (a name of the app's icon set).
    QString icon;
    // Image asset of the logo tile ("assets/modules/leads.png"), or none.
    std::optional<QString> assetPath;
    std::function<void()> onTap;
    QString caption;
    // Side figure (a briefing time, an evidence value).
    QString metric;
    // Small line that goes with the value.
    QString subtitle;
    QString footer;
    // Colour of the logo tile; none: the theme's primary colour.
    std::optional<QColor> accent;
    // Draw the header row (logo tile and title).
    bool showHeader = true;
    // Identity of the card in tests and scripts (its object name); optional.
    QString key;
};

// What a container around highlight cards asks of them.
struct HomeHighlightScope {
    // The card is the open one: a tap runs the card's own action.
    bool expanded = false;
    // Draw as a one-row tile (the updates rail).
    bool compact = false;
    // The card stands beside a primary card.
    bool secondary = false;
    // Draw as the large briefing card (the activity deck).
    bool briefing = false;
    // Width available to the card (briefing form); none: the window's width.
    std::optional<double> width;
    // Selects the card: the tap action of a card that is not expanded.
    std::function<void()> onFocus;
    // The card's accessibility hint, from its title.
    std::function<QString(const QString& title)> actionLabel;
};

// A card with a stable id ("briefings", "financing", "lead-" + alert id), the unit of highlight lists.
struct ZeltoHomeHighlightItem {
    QString id;
    QWidget* child = nullptr;
};

// The rules of the cards, without widgets.
namespace home_cards {

enum class HighlightForm {
    plain,     // no scope above the card
    briefing,  // a briefing scope that is not compact
    compact,   // the one-row tile
    primary,   // any other scope
};
[[nodiscard]] HighlightForm formFor(const HomeHighlightScope* scope);

// The plain form's body goes in two columns (value 3 : side 2) from 330 pixels wide, below text scale
// 1.4, and only when there is a caption or a metric.
[[nodiscard]] bool plainTwoColumns(double width, double textScale, const ZeltoHomeHighlightData& data);

// The plain and scoped forms' spoken label: title, value, subtitle, metric, caption, footer (the
// non-empty ones) joined with ", ".
[[nodiscard]] QString spokenLabel(const ZeltoHomeHighlightData& data);

// Under a scope that is neither expanded nor compact and has an onFocus, a tap selects the card;
// otherwise it runs the card's own action.
[[nodiscard]] bool tapSelects(const HomeHighlightScope& scope);

// The briefing card: scheduled when it has both a subtitle and a metric; wide from 260 pixels at a
// text scale up to 1.35.
[[nodiscard]] bool briefingScheduled(const QString& subtitle, const QString& metric);
[[nodiscard]] bool briefingWide(double width, double textScale);

// Logo tiles are drawn by the module tiles of the workspace, which live above these components: the
// application installs that builder at start (`home_cards::setLogoTileBuilder(serviceLogoTile)`).
// Without one a plain gradient square with the icon is drawn.
using LogoTileBuilder = std::function<QWidget*(const QColor& color, const QString& icon, double size,
                                               const std::optional<QString>& assetPath, QWidget* parent)>;
void setLogoTileBuilder(LogoTileBuilder builder);
[[nodiscard]] QWidget* logoTile(const QColor& color, const QString& icon, double size,
                                const std::optional<QString>& assetPath, QWidget* parent);

}  // namespace home_cards

// A scope over a subtree that changes how the highlight cards inside it draw. A card finds the nearest
// one above it (maybeOf) and redraws whenever that scope is replaced.
class ZeltoHomeHighlightPresentation final : public QWidget {
    Q_OBJECT
public:
    ZeltoHomeHighlightPresentation(HomeHighlightScope scope, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] const HomeHighlightScope& scope() const { return m_scope; }
    void setScope(HomeHighlightScope scope);
    [[nodiscard]] QWidget* child() const { return m_child; }

    // The nearest scope above `widget`, or null.
    [[nodiscard]] static ZeltoHomeHighlightPresentation* maybeOf(const QWidget* widget);

Q_SIGNALS:
    void scopeChanged();

private:
    HomeHighlightScope m_scope;
    QWidget* m_child;
};

// A tappable figure card: logo tile and title, a large value, a side figure, a caption, a footer. On a
// standard overview surface with radius 22; one button for assistive technology.
class ZeltoHomeHighlightCard final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoHomeHighlightCard(ZeltoHomeHighlightData data, QWidget* parent = nullptr);
    void setData(ZeltoHomeHighlightData data);
    [[nodiscard]] const ZeltoHomeHighlightData& data() const { return m_data; }
    // The form the card draws now (it follows the nearest scope).
    [[nodiscard]] home_cards::HighlightForm form() const { return m_form; }
    // The briefing card shown in the briefing form, else null.
    [[nodiscard]] ZeltoHomeBriefingCard* briefingCard() const { return m_briefing; }
    // Plain form: whether the body is in two columns now.
    [[nodiscard]] bool twoColumns() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void followScope();
    void refresh();
    void runTap();
    void placeLogo();
    [[nodiscard]] const HomeHighlightScope* scope() const;
    [[nodiscard]] double logoSize() const;
    [[nodiscard]] QRectF logoRect() const;
    void paintPlain(QPainter& painter);
    void paintCompact(QPainter& painter);
    void paintPrimary(QPainter& painter);

    ZeltoHomeHighlightData m_data;
    home_cards::HighlightForm m_form = home_cards::HighlightForm::plain;
    QPointer<ZeltoHomeHighlightPresentation> m_scope;
    QMetaObject::Connection m_scopeConnection;
    QWidget* m_logo = nullptr;
    double m_logoBuiltSize = 0;
    ZeltoHomeBriefingCard* m_briefing = nullptr;
};

// The briefing form of a highlight card, used directly by the activity deck.
struct ZeltoHomeBriefingData {
    QString title;
    QString value;
    // The accessibility hint.
    QString hint;
    QString subtitle;
    QString metric;
    QString caption;
    QString footer;
    std::optional<QString> assetPath;
    QString icon;
    // Width the card is measured at for its wide test.
    double width = 0;
    std::function<void()> onTap;
};

class ZeltoHomeBriefingCard final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoHomeBriefingCard(ZeltoHomeBriefingData data, QWidget* parent = nullptr);
    void setData(ZeltoHomeBriefingData data);
    [[nodiscard]] const ZeltoHomeBriefingData& data() const { return m_data; }
    [[nodiscard]] bool scheduled() const;
    [[nodiscard]] bool wide() const;
    // Spoken: title, subtitle, value, metric, caption, footer (the non-empty ones).
    [[nodiscard]] static QString spokenLabel(const ZeltoHomeBriefingData& data);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QRectF logoRect() const;
    ZeltoHomeBriefingData m_data;
    QWidget* m_logo = nullptr;
};

// A section title row with an optional text action (the module grid's "Edit"). The button shows only
// when both a label and an action are given.
class ZeltoHomeSectionHeading final : public QWidget {
    Q_OBJECT
public:
    ZeltoHomeSectionHeading(const QString& title, const QString& actionLabel = {},
                            std::function<void()> onAction = {}, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setAction(const QString& actionLabel, std::function<void()> onAction);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // Null while there is no action.
    [[nodiscard]] KivoTextButton* actionButton() const;

private:
    QLabel* m_title;
    KivoTextButton* m_button;
    std::function<void()> m_onAction;
};
