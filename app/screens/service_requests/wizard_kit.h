// The service-request wizards' sheet frame and the small controls the request screens share: progress
// header, footer, page section, text field, choice grid and card, info banner, attachments card, review
// card with its tiles, primary and secondary buttons. Every control is stateless: it shows what its owner
// gives and reports each action through a callback; the owner rebuilds or updates it.
#pragma once

#include "kivo/pages/section_card.h"
#include "screens/service_requests/wizard_entries.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QFuture>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class KivoLoader;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVariantAnimation;
class ZeltoBottomSheet;
class ZeltoLiquidButton;
class GlassTextField;

namespace wizard_layout {

inline constexpr int kFooterRowMinWidth = 520;
inline constexpr int kProgressCardsMinWidth = 640;
inline constexpr int kSheetMaxWidth = 980;
inline constexpr int kWideWindow = 1024;
inline constexpr int kChoiceGap = 12;
// The controls' orange: the footer's primary button, "Add files" and the selected choice card.
inline constexpr QRgb kControlsOrange = 0xFFFF5A1F;
// How long a control's change of look takes.
inline constexpr int kChangeMs = 180;

// The footer is one row at 520 px of window width or more, else a column.
[[nodiscard]] bool footerIsRow(int windowWidth);
// Step cards at 640 px of header width or more, else bars with one line of text.
[[nodiscard]] bool progressUsesCards(int width);
// 3 columns at 880 px or more, 2 at 540 px or more, else 1.
[[nodiscard]] int choiceColumns(int width);
// The width available minus 12 px per gap, divided by the columns.
[[nodiscard]] int choiceCardWidth(int width);
// The sheet's share of the available height: 0.90 at 1024 px of window width or more, else 0.94.
[[nodiscard]] double sheetHeightFactor(int windowWidth);
// "Step 2 of 3: Details" for the step index 1 (from 0).
[[nodiscard]] QString progressLine(int step, const QStringList& labels);
// The last segment of the path taken as a URI, else the text after the last backslash.
[[nodiscard]] QString attachmentName(const QString& path);

}  // namespace wizard_layout

// The primary action: the label through the copy table; while busy a progress indicator in its place
// and no taps; without an action drawn faded and inert. 52 px high, 44 px when compact.
class PrimaryGlassButton final : public QWidget {
    Q_OBJECT
public:
    PrimaryGlassButton(const QString& label, std::function<void()> action, const QColor& accent = {},
                       bool busy = false, bool compact = false, QWidget* parent = nullptr);
    void setAction(std::function<void()> action);
    void setBusy(bool busy);
    // The label, through the copy table.
    void setLabel(const QString& label);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isUsable() const;
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QColor accent() const { return m_accent; }
    [[nodiscard]] ZeltoLiquidButton* button() const { return m_button; }

    // The fill's share of the accent now (0.92 usable or busy, 0.25 faded; between them while it moves).
    [[nodiscard]] double fillOpacity() const { return m_fillOpacity; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void paintFill();
    QString m_label;
    std::function<void()> m_action;
    QColor m_accent;
    bool m_busy;
    double m_fillOpacity = -1;
    ZeltoLiquidButton* m_button;
    KivoLoader* m_loader;
    QVariantAnimation* m_fade = nullptr;
};

// The neutral "Back" button, 52 px high.
class SecondaryGlassButton final : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryGlassButton(std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] ZeltoLiquidButton* button() const { return m_button; }

private:
    ZeltoLiquidButton* m_button;
};

// Back (only with a back action) and the primary button: one row 12 px apart when the window is at
// least 520 px wide, else Back above the primary button 10 px apart. The back label is not shown.
class WizardFooter final : public QWidget {
    Q_OBJECT
public:
    WizardFooter(const QString& backLabel, const QString& primaryLabel, std::function<void()> back,
                 std::function<void()> primary, bool busy, QWidget* parent = nullptr);
    // The same footer for a new step or busy flag: Back comes or goes, the primary button keeps its
    // place so that its change of look animates.
    void update(const QString& primaryLabel, std::function<void()> back, std::function<void()> primary, bool busy);
    [[nodiscard]] bool isRow() const { return m_row; }
    [[nodiscard]] SecondaryGlassButton* backButton() const { return m_back; }
    [[nodiscard]] PrimaryGlassButton* primaryButton() const { return m_primary; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout(bool force = false);
    SecondaryGlassButton* m_back = nullptr;
    PrimaryGlassButton* m_primary;
    bool m_row = true;
};

// Where the wizard is: cards "Step n" over each label (640 px or more), else bars and one line.
class WizardProgressHeader final : public QWidget {
    Q_OBJECT
public:
    WizardProgressHeader(int current, const QStringList& labels, QWidget* parent = nullptr);
    [[nodiscard]] bool usesCards() const { return wizard_layout::progressUsesCards(width()); }
    [[nodiscard]] QString currentLine() const { return wizard_layout::progressLine(m_current, m_labels); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_current;
    QStringList m_labels;
};

// A glass panel with a bold title and the subtitle over the content, scrolling when taller than the page.
class WizardPageSection final : public QWidget {
    Q_OBJECT
public:
    WizardPageSection(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent = nullptr);
    [[nodiscard]] SectionCard* card() const { return m_card; }

private:
    SectionCard* m_card;
};

// A labelled input: one line on the glass field, several lines on a multi-line editor. It does not
// validate; each change of its text is reported.
class WizardTextField final : public QWidget {
    Q_OBJECT
public:
    enum class Keyboard { text, multiline, phone, email, number, url };
    WizardTextField(const QString& label, const QString& hint, const QString& icon, int lines = 1,
                    std::optional<Keyboard> keyboard = {}, std::function<void(const QString&)> changed = {},
                    QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] Keyboard keyboard() const { return m_keyboard; }
    [[nodiscard]] GlassTextField* singleLine() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* multiLine() const { return m_lines; }

private:
    Keyboard m_keyboard;
    GlassTextField* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
};

// One option: icon tile, a "Selected" pill with an accent border and tint when selected, the title
// (2 lines), description (3 lines) and hint (2 lines), each cut with an ellipsis.
class ServiceChoiceCard final : public TapControl {
    Q_OBJECT
public:
    ServiceChoiceCard(const ServiceOption& option, bool selected, std::function<void()> onTap,
                      QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // Selects or clears the card; the border, tint and pill move to the new look over 180 ms.
    void setSelected(bool selected);
    // How far the card shows as selected, 0 to 1 (between while it moves).
    [[nodiscard]] double selection() const { return m_selection; }
    [[nodiscard]] const ServiceOption& option() const { return m_option; }

protected:
    void paintContent(QPainter& painter) override;

private:
    ServiceOption m_option;
    bool m_selected;
    double m_selection;
    QLabel* m_pill = nullptr;
    QVariantAnimation* m_move = nullptr;
};

// The options in columns by width (see wizard_layout), 12 px apart; a tap reports the option's key.
class ServiceChoiceWrap final : public QWidget {
    Q_OBJECT
public:
    ServiceChoiceWrap(const std::vector<ServiceOption>& options, const QString& selectedKey,
                      std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
    [[nodiscard]] const std::vector<ServiceChoiceCard*>& cards() const { return m_cards; }
    // Marks the card of `key` selected and the others not, in place.
    void setSelectedKey(const QString& key);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;
    std::vector<ServiceChoiceCard*> m_cards;
};

// A colour read when painting, so that a live theme switch redraws in the new theme.
using WizardAccent = std::function<QColor()>;

// A full-width box: an icon tile in the accent, the bold title and the text under it.
class InfoBanner final : public QWidget {
    Q_OBJECT
public:
    InfoBanner(const QString& icon, const QString& title, const QString& text, const QColor& accent = {},
               QWidget* parent = nullptr);
    InfoBanner(const QString& icon, const QString& title, const QString& text, WizardAccent accent,
               QWidget* parent = nullptr);
    [[nodiscard]] QColor accent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    WizardAccent m_accent;
};

// "Supporting files", the subtitle and a compact "Add files" button; then one chip a file (attachment
// icon, its name cut at 180 px, a remove button).
class AttachmentsCard final : public QWidget {
    Q_OBJECT
public:
    AttachmentsCard(const QString& subtitle, const QStringList& files, std::function<void()> add,
                    std::function<void(const QString&)> remove, QWidget* parent = nullptr);
    [[nodiscard]] PrimaryGlassButton* addButton() const { return m_add; }
    [[nodiscard]] const QList<QWidget*>& chips() const { return m_chips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrimaryGlassButton* m_add;
    QList<QWidget*> m_chips;
};

// One labelled value: the icon in a small tile, the label small and dimmed, the value bold (wrapping).
class SafeInfoTile final : public QWidget {
    Q_OBJECT
public:
    explicit SafeInfoTile(const SummaryEntry& entry, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// A glass panel with the bold title and one tile an entry, 10 px apart.
class ReviewSummaryCard final : public SectionCard {
    Q_OBJECT
public:
    ReviewSummaryCard(const QString& title, const std::vector<SummaryEntry>& entries, QWidget* parent = nullptr);
};

// The wizards' sheet: drag handle, header panel (accent icon tile, bold title, subtitle, close), the
// progress header, the step pages (moved only by the owner) and the footer. The close button dismisses
// the sheet it sits in without a result.
class LuxuryWizardScaffold final : public QWidget {
    Q_OBJECT
public:
    LuxuryWizardScaffold(const QString& title, const QString& subtitle, const QString& icon, WizardAccent accent,
                         const QList<QWidget*>& pages, QWidget* parent = nullptr);
    // Replaces the progress header and the footer (the owner rebuilds them on every change).
    void setProgress(WizardProgressHeader* header);
    void setFooter(WizardFooter* footer);
    void setCurrentPage(int index);
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] QStackedWidget* pages() const { return m_pages; }
    [[nodiscard]] WizardProgressHeader* progress() const { return m_progress; }
    [[nodiscard]] WizardFooter* footer() const { return m_footer; }
    // Called when the close button is pressed (the sheet's dismiss when opened by open()).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    // Opens `scaffold`'s builder in a scroll-controlled sheet, transparent, over a black barrier at 45 %;
    // the future ends with the value the sheet was closed with (invalid when dismissed).
    static QFuture<QVariant> open(QWidget* context, const std::function<LuxuryWizardScaffold*(ZeltoBottomSheet*)>& build);

private:
    void replace(QWidget*& slot, QWidget* next);
    QStackedWidget* m_pages;
    WizardProgressHeader* m_progress = nullptr;
    WizardFooter* m_footer = nullptr;
    std::function<void()> m_onClose;
};
