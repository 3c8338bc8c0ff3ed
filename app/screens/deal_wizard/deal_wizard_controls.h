// The deal wizard's own controls: the segmented choice field, the ID and passport picker, the developer
// picker field with its search sheet, the developer logo, and the customer review tile.
#pragma once

#include "models/deals/booking_detail.h"
#include "services/deal_wizard/deal_wizard_state.h"
#include "services/deal_wizard/developer_picker_state.h"
#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QBoxLayout;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class ZeltoLiquidButton;
class QVBoxLayout;

namespace deal_wizard_ui {
// A text of the copy table in the current language.
[[nodiscard]] QString copy(const char* english);
[[nodiscard]] QString copy(const QString& english);
// A label in a theme text role, named for accessibility by its text.
[[nodiscard]] QLabel* label(const QString& text, QWidget* parent, bool bold = false, bool secondary = false);
// The wizard's scale: 1 inside a desktop section; else the shortest side / 390 clamped to 0.9 … 1.1,
// or 0.9 … 1.25 from a shortest side of 600.
[[nodiscard]] double scaleFor(const QSize& size, bool sectionHosted);
// A full-page layer over `host` holding `content` in its centre; deleted with the content.
QWidget* showOverlay(QWidget* host, QWidget* content, const QString& accessibleName);
// A design-system panel (glass surface) for dialogs and sheets.
[[nodiscard]] QWidget* panel(QWidget* parent);
// The fill of the segmented choices and the phone-country chip: the on-surface colour at 8 % in the
// dark theme and 6 % in the light one.
[[nodiscard]] QColor fieldFillColor();
// The session's selected language code ("en" when none is set), sent with the developer lists.
[[nodiscard]] QString sessionLanguageCode();
// A glass text button named for accessibility by its text.
[[nodiscard]] ZeltoLiquidButton* glassButton(const QString& text, QWidget* parent);
// "Do you want to delete?" with Cancel and Delete; `onDelete` runs on Delete.
void confirmDelete(QWidget* host, std::function<void()> onDelete);
// The ID picker's source dialog: a glass panel as wide as the window with two entries, "Camera" and
// "Gallery", each an icon and a label. A tap on an entry closes it and runs `onChosen`; a tap beside it
// or Escape closes it without a choice. Returns the open dialog (it deletes itself when closed).
QDialog* chooseSource(QWidget* host, std::function<void(bool camera)> onChosen);

// What the agent's commission card says: its title, its three figures and the lines under them.
struct CommissionCardContent {
    enum class Tint { text, orange, green };
    struct Figure {
        QString icon;
        QString label;
        QString value;
        Tint tint = Tint::text;
    };
    QString title;
    std::array<Figure, 3> figures;
    QStringList lines;
};
// The card for `figures`: the deal's commission, the agent's share (orange "-" when the account has no
// percentage, else green) and the amount received (green); then the calculation, or the line saying no
// percentage is set, and at a share of 100 % or more the full-commission line.
[[nodiscard]] CommissionCardContent commissionCardContent(const CommissionFigures& figures);
}  // namespace deal_wizard_ui

// The agent's commission card on a glass panel: a header with a round percent badge and the title, the
// three figure tiles in a row that wraps, then the explanation lines.
class CommissionCard final : public QWidget {
    Q_OBJECT
public:
    explicit CommissionCard(QWidget* parent = nullptr);
    void setContent(deal_wizard_ui::CommissionCardContent content);
    [[nodiscard]] const deal_wizard_ui::CommissionCardContent& content() const;
    // How many figure tiles stand on one line at a body width of `width`.
    [[nodiscard]] static int tilesPerRow(int width);

private:
    class Body;
    Body* m_body = nullptr;
};

// A multi-line text field with its placeholder, `minLines` high and growing to `maxLines` as its text
// needs them (it scrolls beyond).
class WizardNotesField final : public QWidget {
    Q_OBJECT
public:
    WizardNotesField(const QString& placeholder, int minLines, int maxLines, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QPlainTextEdit* editor() const { return m_edit; }
    // The visible lines now (between the two bounds).
    [[nodiscard]] int shownLines() const;

Q_SIGNALS:
    // The user changed the text.
    void edited(const QString& text);

private:
    QPlainTextEdit* m_edit;
    bool m_writing = false;
};

// One option of a segmented choice: its icon (18) and label (13, one line, elided) centred on a button
// of radius 12; chosen, it is filled with the text colour at 12 %, outlined at 22 %, its label bold,
// else unfilled, outlined at 8 %, its icon at 75 % and its label at 78 % in semi-bold. A change of look
// is animated over 180 ms, linear.
class SegmentOptionButton final : public TapControl {
    Q_OBJECT
public:
    SegmentOptionButton(QString label, QString icon, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    // How far the chosen look is shown now (0 … 1).
    [[nodiscard]] double chosenShown() const;
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] QString drawnLabel() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    static constexpr int kAnimationMs = 180;

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] QFont labelFont(int weight) const;
    QString m_label;
    QString m_icon;
    bool m_chosen = false;
    class FrameAnimation* m_animation;
    double m_from = 0.0;
    double m_to = 0.0;
};

// A labelled row of equal-width options of which at most one is chosen, in a rounded container (radius
// 14, 10 inside) filled with the field fill and outlined in the text colour at 8 %; 10 between options.
class SegmentedChoiceField final : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString value;
        QString label;
        QString icon;  // of the app's set, before the label
    };
    // `help`, when given, ends the label's row (a contextual help).
    SegmentedChoiceField(const QString& label, QList<Option> options, QWidget* parent = nullptr, QWidget* help = nullptr);
    void setCurrent(const QString& value);
    void setOnChanged(std::function<void(const QString&)> onChanged) { m_onChanged = std::move(onChanged); }
    [[nodiscard]] SegmentOptionButton* optionButton(const QString& value) const;

private:
    QList<Option> m_options;
    QList<SegmentOptionButton*> m_buttons;
    std::function<void(const QString&)> m_onChanged;
    QString m_current;
};

// The developer guide under the developer picker: a framed block tinted in the theme colour whose
// first row is a tap area (information icon, the title on one line, a down-arrow that turns half a turn
// while the legend is open) and the outlined Other developer button; below it the finance legend (three
// rows with a glowing dot and the note) opens and closes with a 180 ms cross-fade.
class DeveloperGuide final : public QWidget {
    Q_OBJECT
public:
    explicit DeveloperGuide(double scale, QWidget* parent = nullptr);
    // Opens or closes the legend (animated while shown and motion is not reduced).
    void setExpanded(bool expanded);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    // How far the legend is open as drawn now (0 … 1): the arrow's turn and the legend's fade.
    [[nodiscard]] double openShown() const;
    // The Other button: "Other selected" with a check-circle and a green border, else "Other developer".
    void setOtherSelected(bool selected);
    [[nodiscard]] bool otherSelected() const { return m_otherSelected; }
    [[nodiscard]] TapControl* header() const { return m_header; }
    [[nodiscard]] TapControl* otherButton() const { return m_other; }
    [[nodiscard]] QWidget* legend() const { return m_legend; }
    [[nodiscard]] double scale() const { return m_scale; }

Q_SIGNALS:
    void toggleRequested();
    void otherRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyOpen();
    double m_scale;
    bool m_expanded = false;
    bool m_otherSelected = false;
    double m_from = 0.0;
    double m_to = 0.0;
    TapControl* m_header;
    TapControl* m_other;
    QWidget* m_legend;
    class QGraphicsOpacityEffect* m_fade;
    class FrameAnimation* m_animation;
};

// The identity-document picker: header, upload box, note and the list of picked files.
class IdPassportPicker final : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString uploadTitle;
        QString uploadSubtitle;
        // The header badge's icon, and the upload box's height before the picker's own scale.
        QString headerIcon = QStringLiteral("badge");
        double boxHeight = 150;
    };
    IdPassportPicker(Texts texts, QStringList initialPaths, QWidget* parent = nullptr);
    void setOnPicked(std::function<void(const QStringList&)> onPicked) { m_onPicked = std::move(onPicked); }
    void setOnRemove(std::function<void(const QString&)> onRemove) { m_onRemove = std::move(onRemove); }
    // The owner's current list (after a removal).
    void setFiles(const QStringList& files);
    [[nodiscard]] const QStringList& files() const { return m_files; }
    // The pick of the source dialog: camera (unavailable here) or gallery.
    QCoro::Task<void> pick(bool camera);

    // The upload box's lines: none while empty; "1 attachment selected" or the count and " attachments
    // selected", then "Tap to add/replace • Remove from list below" (as written in both languages).
    [[nodiscard]] static QStringList summaryLines(int count);
    [[nodiscard]] static QString fileName(const QString& path);
    [[nodiscard]] static bool isImage(const QString& path);
    [[nodiscard]] static bool isWebAddress(const QString& path);

private:
    void rebuild();
    Texts m_texts;
    QStringList m_files;
    class DealUploadBox* m_box;
    QVBoxLayout* m_list;
    std::function<void(const QStringList&)> m_onPicked;
    std::function<void(const QString&)> m_onRemove;
};

// The developer field: the chosen developer with its finance tier, and the searchable sheet.
class DeveloperPickerField final : public QWidget {
    Q_OBJECT
public:
    DeveloperPickerField(DeveloperPickerState* state, std::function<void(CategoryData)> onPicked,
                         QWidget* parent = nullptr);
    void setError(const QString& error);
    void openSheet();
    void refresh();

private:
    QPointer<DeveloperPickerState> m_state;
    std::function<void(CategoryData)> m_onPicked;
    class DeveloperFieldBox* m_button;
    QLabel* m_error;
};

// The round developer logo: the deal's own logo, the catalogue's, or the initials.
class DealDeveloperLogo final : public QWidget {
    Q_OBJECT
public:
    DealDeveloperLogo(std::optional<QString> logoUrl, std::optional<QString> developerName, int size,
                      QWidget* placeholder, bool enabled, QWidget* parent = nullptr);
    void setInputs(std::optional<QString> logoUrl, std::optional<QString> developerName, bool enabled);
    [[nodiscard]] std::optional<QString> address() const { return m_address; }
    [[nodiscard]] static QString initials(const QString& name);
    // The picture of a logo downloaded from `address`, within `pixels` square: an SVG (by the address's
    // path) fills the square, any other picture keeps its proportions; null when the bytes are none.
    [[nodiscard]] static QPixmap picture(const QByteArray& bytes, const QString& address, int pixels);
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resolve();
    void markAddressed();
    static QCoro::Task<void> lookUp(QPointer<DealDeveloperLogo> self, QString name, int generation);
    static QCoro::Task<void> download(QPointer<DealDeveloperLogo> self, QString address, int generation);

    std::optional<QString> m_logoUrl;
    std::optional<QString> m_name;
    int m_size;
    QWidget* m_placeholder;
    bool m_enabled;
    std::optional<QString> m_address;
    QPixmap m_pixmap;
    int m_generation = 0;
};

// A text cut after `limit` characters and followed by the link " ...read more", shown whole with
// " read less" once expanded; a text no longer than the limit shows whole with no link. The link is in
// the theme's primary colour and toggles on a click, Enter or Space; a click elsewhere goes to the
// parent (the card it stands on). The links are kept as written in both languages unless given.
class ExpandableText final : public QWidget {
    Q_OBJECT
public:
    struct Shown {
        QString text;
        QString link;  // empty: no link
    };
    [[nodiscard]] static Shown shown(const QString& full, bool expanded, int limit,
                                     const QString& more = QStringLiteral(" ...read more"),
                                     const QString& less = QStringLiteral(" read less"));

    ExpandableText(QString full, int limit, QFont font, QWidget* parent = nullptr);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] Shown current() const { return shown(m_full, m_expanded, m_limit, m_more, m_less); }
    // Lines justified (off: at the start edge), and the line height as a multiple of the line spacing.
    void setJustified(bool justified);
    void setLineHeight(double factor);
    // The links' own words (a page that passes them through its copy table), and the colours of the text
    // and of the links, read as it paints (default: the theme's text and primary text colours).
    void setLinks(QString more, QString less);
    void setColours(std::function<QColor()> text, std::function<QColor()> link);
    Q_INVOKABLE void activate();
    // Where the link is drawn (one box a line it runs over); a click inside one toggles.
    [[nodiscard]] QList<QRectF> linkBoxes() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lays the text out at `width`; returns its height.
    int layOut(class QTextLayout& layout, int width) const;
    [[nodiscard]] bool onLink(const QPointF& point) const;
    void refresh();
    QString m_full;
    int m_limit;
    bool m_expanded = false;
    bool m_justified = false;
    double m_lineHeight = 1.0;
    QString m_more = QStringLiteral(" ...read more");
    QString m_less = QStringLiteral(" read less");
    std::function<QColor()> m_textColour;
    std::function<QColor()> m_linkColour;
};

// One customer review of a deal record on a card of the theme's card colour (16 inside, 8 below): the
// customer's round picture (45) beside the name with the rating pill at the far end, the date when
// there is one, "Deal Request: " and the deal's name, then the review as expandable text (100
// characters). A tap on the card outside the picture and the link opens the record.
class ReviewTile final : public QWidget {
    Q_OBJECT
public:
    ReviewTile(RatingData review, std::function<void(qint64 serviceId)> onOpen, QWidget* parent = nullptr);
    // The picture shown: "profile_image", else "customer_profile_image".
    [[nodiscard]] static QString pictureOf(const RatingData& review);
    // The rating with one decimal, "0.0" when absent.
    [[nodiscard]] static QString ratingText(const RatingData& review);
    static constexpr int kReviewLimit = 100;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RatingData m_review;
    std::function<void(qint64)> m_onOpen;
};
