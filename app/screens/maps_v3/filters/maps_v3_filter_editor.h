// The map filter editor: header ("Filters", active count, "Clear all", close), the six sections in one
// or two columns (status chips, two amount ranges with presets and coverage, facet buttons that open the
// facet picker, handover dates and payment plan chips) and the footer with the live count and the apply
// button. It draws MapsV3FilterEditorState; the page's filters change only when the user applies.
#pragma once

#include "services/maps_v3/maps_v3_filter_editor_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class KivoIconButton;
class KivoTextButton;
class ListRow;
class MapsV3AmountRange;
class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SectionCard;
class SelectChip;
class ZeltoLiquidButton;

class MapsV3FilterEditor final : public QWidget {
    Q_OBJECT
public:
    explicit MapsV3FilterEditor(MapsV3FilterEditorInputs inputs, QWidget* parent = nullptr);
    ~MapsV3FilterEditor() override;

    [[nodiscard]] MapsV3FilterEditorState& state() { return m_state; }
    // The screen width "Clear all" is chosen by (the window's); the editor's own when unset.
    void setScreenWidth(int width);
    // The height the on-screen keyboard takes at the bottom of the view (0 without one): the editor is
    // compact while it is above 0. The editor follows the input method's keyboard itself; this sets it
    // as the view reports it.
    void setBottomInset(int inset);
    [[nodiscard]] int bottomInset() const { return m_bottomInset; }
    // In the bottom sheet the editor stands above the keyboard: its bottom padding grows by the inset.
    void setLiftAboveKeyboard(bool lift);
    // Runs a facet's button as a tap does (opens the picker).
    void openFacet(MapsV3Facet facet);
    // Redraws every part from the state.
    void redraw();

    [[nodiscard]] ZeltoLiquidButton* applyButton() const { return m_apply; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] bool twoColumns() const { return m_twoColumns; }
    [[nodiscard]] MapsV3AmountRange* range(MapsV3AmountSection section) const;

Q_SIGNALS:
    // The apply button: the working copy is in state().value().
    void applied();
    // The close button.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Section {
        SectionCard* card = nullptr;
        KivoIconButton* clear = nullptr;
    };
    struct Chip {
        SelectChip* chip;
        std::function<bool()> selected;
    };
    struct AmountSlot {
        QVBoxLayout* holder = nullptr;
        MapsV3AmountRange* control = nullptr;
        int revision = -1;
        QLabel* coverage = nullptr;
    };

    void buildHeader(QVBoxLayout* column);
    void buildBody();
    void buildFooter(QVBoxLayout* column);
    Section section(const QString& english, std::function<void()> onClear);
    QWidget* chipRow(const std::vector<std::pair<QString, std::function<void()>>>& taps,
                     const std::vector<std::function<bool()>>& selected, QWidget* parent);
    QLabel* caption(const QString& english, QWidget* parent);
    void buildAmountSection(MapsV3AmountSection which);
    void placeSections();
    void refreshAmount(MapsV3AmountSection which);
    void refreshFacets();
    void changed();
    QCoro::Task<void> pickFacet(MapsV3Facet facet);
    void pickDates();
    void followKeyboard();

    MapsV3FilterEditorState m_state;
    int m_screenWidth = 0;
    int m_bottomInset = 0;
    bool m_lift = false;
    QVBoxLayout* m_column = nullptr;
    bool m_twoColumns = false;
    // Header.
    QLabel* m_title = nullptr;
    QLabel* m_active = nullptr;
    KivoTextButton* m_clearAllText = nullptr;
    KivoIconButton* m_clearAllIcon = nullptr;
    // Body.
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_search = nullptr;
    std::vector<Section> m_sections;
    std::vector<Chip> m_chips;
    std::map<MapsV3AmountSection, AmountSlot> m_amounts;
    std::map<MapsV3AmountSection, Section> m_amountSections;
    std::map<MapsV3Facet, QVBoxLayout*> m_facetHolders;
    std::map<MapsV3Facet, ListRow*> m_facetRows;
    ZeltoLiquidButton* m_handover = nullptr;
    KivoTextButton* m_clearHandover = nullptr;
    // Footer.
    QLabel* m_count = nullptr;
    QLabel* m_catalogue = nullptr;
    QLabel* m_hint = nullptr;
    ZeltoLiquidButton* m_apply = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
