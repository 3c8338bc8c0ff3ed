// The listing wizard page: a pocket or standard listing created or edited step by step, in one column
// or, from a 1100-wide window, beside a rail with the checklist, the estimate and the steps; the page
// header, the step header, the action bar (Back or Close, Save, Next or the submit), the busy layer while
// saving. Its state (ListingWizardState) holds every value and rule.
#pragma once

#include "services/listings/listing_wizard_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListingWizardField;
class QTemporaryDir;
class ZeltoListingBusyOverlay;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;

class ListingWizardPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Leaves the page; default: the navigator's safe pop.
        std::function<void()> closePage;
        // Images chosen by the user (paths); default: the platform's multi-image picker.
        std::function<QCoro::Task<QStringList>()> pickImages;
        // Filled in from the process-wide pocket registry and language when empty.
        ListingWizardCollaborators collaborators;
    };

    ListingWizardPage(std::shared_ptr<ZeltoListingApi> api, std::optional<ZeltoListingItem> initial,
                      const QString& listingType, Options options = {}, QWidget* parent = nullptr);
    ~ListingWizardPage() override;

    [[nodiscard]] ListingWizardState& state() { return *m_state; }
    // "New Premium Listing", "Edit Listing" or "ZELTO Pocket Listing" in the current language.
    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] bool isTwoColumns() const { return m_twoColumns; }
    // The fields of the shown step (tests).
    [[nodiscard]] const std::vector<ListingWizardField*>& shownFields() const { return m_fields; }
    // The two-column layout from this window width.
    static constexpr int kDesktopWidth = 1100;
    // The rail's width for the content width.
    [[nodiscard]] static int railWidth(int contentWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

public:
    // Whether the page header scrolls with the content, and whether the action bar is the content's last
    // item, for an available height (the window's less the keyboard's), UI scale and text factor.
    [[nodiscard]] static bool headerScrolls(double availableHeight, double scale, double textFactor);
    [[nodiscard]] static bool footerInline(bool desktop, double availableHeight, double scale, double textFactor);
    [[nodiscard]] bool isHeaderScrolling() const { return m_scrollHeader; }
    [[nodiscard]] bool isFooterInline() const { return m_twoColumns || m_inlineFooter; }

private:
    void updateHeightModes();
    // The UI scale of the window; the width the body's content has (the page less its padding, capped).
    [[nodiscard]] double uiScale() const;
    [[nodiscard]] int contentWidth() const;
    void showTitle();
    void nameHeaderBack();
    void rebuildBody();
    void rebuildStep();
    void refreshDerived();
    void scheduleRefresh();
    void updateFooter();
    void goNext();
    void goBack();
    void closeNow();
    void startPicking();
    [[nodiscard]] QWidget* buildRail(QWidget* parent);
    [[nodiscard]] QWidget* buildStepHeader(QWidget* parent);
    [[nodiscard]] QWidget* buildFooter(QWidget* parent);
    [[nodiscard]] QString leadingText() const;
    [[nodiscard]] QStringList buttonLabels() const;

    Options m_options;
    ListingWizardState* m_state;
    // The folders of the re-encoded picked images, kept while the wizard is open.
    std::vector<std::shared_ptr<QTemporaryDir>> m_imageFolders;
    bool m_twoColumns = false;
    // On a short window (its height less the keyboard's, against 190 and 320 times the UI scale and the
    // text factor) the page header scrolls with the content and the action bar closes the content.
    bool m_scrollHeader = false;
    bool m_inlineFooter = false;
    QWidget* m_headerBar = nullptr;
    bool m_refreshQueued = false;
    int m_builtStep = -1;
    QPointer<QWidget> m_pageHeader;
    QString m_shownTitle;
    QString m_shownIcon;
    double m_headerScale = 0;
    QPointer<QWidget> m_headerBack;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QPointer<QWidget> m_stepHost;
    QPointer<QWidget> m_stepWidget;
    QPointer<QWidget> m_stepHeader;
    QPointer<QWidget> m_rail;
    QPointer<QWidget> m_footer;
    QWidget* m_pinnedFooterHost = nullptr;
    ZeltoListingBusyOverlay* m_overlay = nullptr;
    std::vector<ListingWizardField*> m_fields;
    std::function<void()> m_stepRefresh;
    QString m_footerText;
    QStringList m_footerLabels;
    QPointer<ZeltoLiquidButton> m_backButton;
    QPointer<ZeltoLiquidButton> m_saveButton;
    QPointer<ZeltoLiquidButton> m_nextButton;
    bool m_pickingImages = false;
};
