// The sign-up profile form page, drawn from SignUpProfileState.
#pragma once

#include <boost/json/object.hpp>

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class AuthPrimaryButton;
class GlassTextField;
class KivoTextButton;
class ZeltoLiquidButton;
class QComboBox;
class QLabel;
class QStackedWidget;
class SignUpProfileState;
struct SignUpHandOff;

class SignUpProfileScreen final : public QWidget {
    Q_OBJECT
public:
    // `openDocuments` opens the documents step with the registration fields and finishes when it closes
    // (default: nothing opens).
    using DocumentsOpener = std::function<QCoro::Task<void>(QWidget*, boost::json::object)>;
    explicit SignUpProfileScreen(const SignUpHandOff& handOff, DocumentsOpener openDocuments = {},
                                 QWidget* parent = nullptr);
    ~SignUpProfileScreen() override;

    [[nodiscard]] SignUpProfileState& state() const { return *m_state; }
    [[nodiscard]] AuthPrimaryButton* nextButton() const { return m_next; }
    [[nodiscard]] bool showsWideLayout() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    QWidget* buildPhonePanel();
    QWidget* buildRail();
    QWidget* buildFeatures();
    void connectFocusChain();
    void placeForm();
    void refresh();

    SignUpProfileState* m_state;
    QWidget* m_column = nullptr;
    QStackedWidget* m_layouts = nullptr;
    QWidget* m_narrowHolder = nullptr;
    QWidget* m_wideHolder = nullptr;
    QWidget* m_busyOverlay = nullptr;
    GlassTextField* m_firstName = nullptr;
    GlassTextField* m_lastName = nullptr;
    GlassTextField* m_email = nullptr;
    GlassTextField* m_phone = nullptr;
    KivoTextButton* m_country = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_railHolder = nullptr;
    QLabel* m_verifiedContact = nullptr;
    QWidget* m_verifiedContactRow = nullptr;
    QWidget* m_phonePanel = nullptr;
    QLabel* m_phoneHeader = nullptr;
    QWidget* m_phoneHeaderIcon = nullptr;
    QWidget* m_takenBox = nullptr;
    QLabel* m_deliveryNote = nullptr;
    GlassTextField* m_code = nullptr;
    KivoTextButton* m_sendCode = nullptr;
    ZeltoLiquidButton* m_verifyCode = nullptr;
    QLabel* m_codeNote = nullptr;
    QComboBox* m_accountType = nullptr;
    QLabel* m_accountTypeError = nullptr;
    AuthPrimaryButton* m_next = nullptr;
    bool m_wide = false;
    bool m_placed = false;
};
