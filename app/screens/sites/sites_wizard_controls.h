// The creation flow's own controls: the wizard's numbered step indicator, a template's card with its
// category badge and the grid the cards stand in, the slug's mark, and the generation's stage marker.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "ui/controls/tap_control.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class FrameAnimation;
class QNetworkReply;
class ZeltoActivityIndicator;

namespace sites_wizard_controls {

// How a step's circle looks: a check in a filled accent circle before the current step, the number in
// the accent on a light accent fill for the current one, faint after it.
enum class StepLook { done, current, ahead };
[[nodiscard]] StepLook stepLook(int step, int current);
// The bar before `step` (1 or 2) is in the accent once that step has been reached.
[[nodiscard]] bool barReached(int step, int current);

// The template grid's measures by its width: below 650 the cards are compact (tiles 354 high, rows 12
// and columns 10 apart), else tiles 382 high, 16 apart both ways.
struct GridMeasures {
    int columns = 1;
    bool compact = false;
    int tileHeight = 382;
    int rowSpacing = 16;
    int columnSpacing = 16;
};
[[nodiscard]] GridMeasures gridMeasures(int width);

}  // namespace sites_wizard_controls

// Three numbered circles, a bar before the second and the third, each circle's label under it (the
// current one at full strength). Changes animate over 250 ms. Its accessible name is the current
// step's label, its value "n of 3".
class StepIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 250;
    StepIndicator(const QStringList& labels, int current, QWidget* parent = nullptr);
    void setCurrent(int current);
    void setLabels(const QStringList& labels);
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] const QStringList& labels() const { return m_labels; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshNames();
    QStringList m_labels;
    int m_current;
    int m_previous;
    FrameAnimation* m_animation;
};

// A template's card: the picture band (126 high when compact, 150 otherwise) cropped to fill, a
// gradient with a building in its place when there is none or it cannot be had; a darkening towards
// the band's foot, the category badge at its top left and a round marker at its top right (a check
// when selected, a web page otherwise). Under it the name and the description (two lines each), a
// "BEST FOR" box (one line) and the first two tags with an arrow. Selected: the accent border and
// tint at full size; otherwise drawn at 0.985 of its size; the change animates over 220 ms. The whole
// card is the tap target.
class LuxuryTemplateCard final : public TapControl {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 220;
    static constexpr double kRestingScale = 0.985;
    LuxuryTemplateCard(const ZeltoSiteTemplate& entry, bool selected, bool compact, std::function<void()> onTap,
                       QWidget* parent = nullptr);
    ~LuxuryTemplateCard() override;
    void setSelected(bool selected);
    void setCompact(bool compact);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] const QString& key() const { return m_entry.key; }
    // The size it is drawn at now (0.985 … 1), and whether the band shows the gradient in place of a picture.
    [[nodiscard]] double drawnSize() const;
    [[nodiscard]] bool showsFallback() const { return m_picture.isNull(); }
    [[nodiscard]] int bandHeight() const { return m_compact ? 126 : 150; }
    // The tags' line: the first two joined by "  •  ".
    [[nodiscard]] static QString tagsLine(const QStringList& tags);

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadPicture();
    void refreshDescription();
    ZeltoSiteTemplate m_entry;
    bool m_selected;
    bool m_compact;
    std::function<void()> m_onTap;
    QImage m_picture;
    int m_pictureWidth = 0;
    QPointer<QNetworkReply> m_reply;
    FrameAnimation* m_animation;
    double m_from = 0.0;
    double m_to = 0.0;
};

// The templates as a grid of cards: the columns and measures of `gridMeasures` by its width, its
// height as the rows need (it stands in a scrolling page).
class TemplateGrid final : public QWidget {
    Q_OBJECT
public:
    explicit TemplateGrid(QWidget* parent = nullptr);
    // The cards again for these templates, the one whose key is `selected` marked.
    void setTemplates(const QList<ZeltoSiteTemplate>& templates, const std::optional<QString>& selected,
                      std::function<void(const QString&)> onPick);
    [[nodiscard]] const std::vector<LuxuryTemplateCard*>& cards() const { return m_cards; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 800)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    std::vector<LuxuryTemplateCard*> m_cards;
    QStringList m_keys;
};

// The slug field's trailing mark: a small spinner while the check runs, a green check when the slug is
// free, a red cross when it is taken, nothing while there is no answer. Named for assistive technology.
class SlugMark final : public QWidget {
    Q_OBJECT
public:
    explicit SlugMark(QWidget* parent = nullptr);
    void setState(bool checking, std::optional<bool> available);
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] std::optional<bool> available() const { return m_available; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checking = false;
    std::optional<bool> m_available;
    ZeltoActivityIndicator* m_spinner;
};

// A stage's marker in the generation's progress, 22 across: a filled accent circle with a check before
// the current stage, a pale accent circle with a small spinner for the current one, a faint outline
// after it. Changes animate over 300 ms.
class StageMarker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;
    explicit StageMarker(sites_wizard_controls::StepLook look, QWidget* parent = nullptr);
    void setLook(sites_wizard_controls::StepLook look);
    [[nodiscard]] sites_wizard_controls::StepLook look() const { return m_look; }
    [[nodiscard]] bool spins() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sites_wizard_controls::StepLook m_look;
    sites_wizard_controls::StepLook m_previous;
    FrameAnimation* m_animation;
    ZeltoActivityIndicator* m_spinner;
};

// The generation's spinner: a turning accent arc round the AI icon, 56 across.
class SparkleSpinner final : public QWidget {
    Q_OBJECT
public:
    explicit SparkleSpinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    FrameAnimation* m_turn;
};
