// The brochure page ("Generate brochure"): the selected projects, the PDF language and display currency,
// the three branding switches, then the job as it goes (progress, failure with Retry, the ready PDF's
// Preview, Download and Share, New or Edit brochure). It draws MapsV3BrochurePageState and follows the
// application's lifecycle; closing it stops the polling, never the job on the server.
#pragma once

#include "screens/maps_v3/brochure/maps_v3_brochure_page_state.h"

#include <QWidget>

#include <memory>

class GlassButton;
class KivoTextButton;
class GlassDropdownField;
class KivoSwitchRow;
class QLabel;
class QProgressBar;
class QVBoxLayout;

class MapsV3BrochurePage final : public QWidget {
    Q_OBJECT
public:
    MapsV3BrochurePage(MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue,
                       MapsV3BrochureServices services, QWidget* parent = nullptr);
    ~MapsV3BrochurePage() override;

    [[nodiscard]] MapsV3BrochurePageState& state() { return *m_state; }

private:
    void build();
    void redraw();
    void redrawRows();
    void redrawChoices();
    void exportWith(const QString& action, GlassButton* button);

    std::unique_ptr<MapsV3BrochurePageState> m_state;
    QVBoxLayout* m_rows = nullptr;
    QString m_rowsShown;
    QWidget* m_choices = nullptr;
    QString m_choicesShown;
    KivoSwitchRow* m_photo = nullptr;
    KivoSwitchRow* m_contact = nullptr;
    KivoSwitchRow* m_description = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QLabel* m_readyText = nullptr;
    GlassButton* m_retry = nullptr;
    GlassButton* m_projectOnly = nullptr;
    GlassButton* m_generate = nullptr;
    QWidget* m_ready = nullptr;
    GlassButton* m_preview = nullptr;
    GlassButton* m_download = nullptr;
    GlassButton* m_share = nullptr;
    QProgressBar* m_exporting = nullptr;
    KivoTextButton* m_edit = nullptr;
};

namespace maps_v3_brochure {
// The services of the signed-in session: the preferences, the account, the language, the save dialog and
// the desktop's share stand-in (the page adds its preview).
[[nodiscard]] MapsV3BrochureServices sessionServices();
// Pushes the brochure page over the navigator that holds `from` (route "maps-v3-brochure").
void openBrochurePage(QWidget* from, MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue);
}  // namespace maps_v3_brochure
