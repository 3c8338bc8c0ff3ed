// The screen shown when the preference file cannot be written: where, why, "Try again" and "Quit".
#pragma once

#include "screens/storage_failure/storage_failure_state.h"

#include <QWidget>

class QLabel;
class ZeltoLiquidButton;

// Draws a StorageFailureState in the current language; its buttons forward to the state.
class StorageFailureScreen final : public QWidget {
    Q_OBJECT
public:
    StorageFailureScreen(StorageFailure failure, StorageFailureState::Action retry,
                         StorageFailureState::Action quit, QWidget* parent = nullptr);

    [[nodiscard]] StorageFailureState& state() { return m_state; }
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }
    [[nodiscard]] ZeltoLiquidButton* quitButton() const { return m_quit; }

private:
    StorageFailureState m_state;
    ZeltoLiquidButton* m_retry;
    ZeltoLiquidButton* m_quit;
};
