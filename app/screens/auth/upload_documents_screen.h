// The registration documents page, drawn from UploadDocumentsState.
#pragma once

#include <boost/json/object.hpp>

#include <QWidget>

class QCheckBox;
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

private:
    void rebuildDocuments();
    void refresh();
    QWidget* tile(int position);

    UploadDocumentsState* m_state;
    QWidget* m_busyOverlay = nullptr;
    QWidget* m_scrollBody = nullptr;
    QVBoxLayout* m_documentArea = nullptr;
    QCheckBox* m_terms = nullptr;
    ZeltoLiquidButton* m_signUp = nullptr;
};
