#include "support/test_exit.h"

#include <QCoreApplication>
#include <QEvent>

namespace test_exit {

void runDeferredDeletions() {
    // A few rounds: a deleted object's children or owners may hand further objects to deleteLater().
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace test_exit
