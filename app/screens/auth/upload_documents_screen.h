// The registration documents page, drawn from UploadDocumentsState.
#pragma once

#include <boost/json/object.hpp>

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
class UploadDocumentsState;
class ZeltoLiquidButton;

class UploadDocumentsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit UploadDocumentsScreen(boost::json::object registrationFields, QWidget* parent = nullptr);
    ~UploadDocumentsScreen() override;

    [[nodiscard]] UploadDocumentsState& state() const { return *m_state; }
    [[nodiscard]] ZeltoLiquidButton* signUpButton() const { return m_signUp; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildDocuments();
    void refresh();
    void showIntro();
    QWidget* tile(int position, bool wide);

    UploadDocumentsState* m_state;
    QWidget* m_busyOverlay = nullptr;
    QWidget* m_scrollBody = nullptr;
    QVBoxLayout* m_documentArea = nullptr;
    QLabel* m_intro = nullptr;
    // The terms tick box and the panel that holds it.
    QWidget* m_terms = nullptr;
    QWidget* m_termsPanel = nullptr;
    bool m_builtWide = false;
    bool m_shownReady = false;
    // What the optional panel showed last (tiles or the hidden line), for its cross-fade.
    std::optional<bool> m_optionalShown;
    ZeltoLiquidButton* m_signUp = nullptr;
};
