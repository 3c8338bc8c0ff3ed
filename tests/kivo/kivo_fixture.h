// The Kivo widget tests' fixture: a private appearance controller, English dark theme, accessibility reads.
#pragma once

#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace kivo_test {

// Handles what is pending in a fixed number of passes and never waits, so work due later on a
// timer may still be outstanding.
inline void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
    }
}

struct Accessible {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool checked = false;
};

inline Accessible accessibleOf(QWidget* widget) {
    // Qt keeps the interface in its own cache, so it is read and not deleted here. A null one
    // yields NoRole, an empty name and unchecked.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface == nullptr) {
        return {};
    }
    return {iface->role(), iface->text(QAccessible::Name), bool(iface->state().checked)};
}

class KivoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes in first, so whatever initialize() looks up in the registry comes from the fake.
        platform_services::setRegistry(&platform.registry());
        controller.initialize();
        DesignContext::instance().follow(&controller);
        DesignContext::instance().setEnvironment({});
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        settle();
    }
    // Runs while the members still exist: the shared context and the registry must let go of
    // controller and platform before these are destroyed.
    void TearDown() override {
        TapControl::setSelectionClickHandler(nullptr);
        DesignContext::instance().setEnvironment({});
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        DesignContext::instance().follow(&zeltoAppearanceController());
        platform_services::setRegistry(nullptr);
    }
    void chooseGlass() {
        controller.setPreference(ZeltoAppearancePreference::glass);
        settle();
    }
    void reduceEffects() {
        controller.setReduceEffects(true);
        settle();
    }
    static void setEnvironment(const ViewEnvironment& environment) {
        DesignContext::instance().setEnvironment(environment);
        settle();
    }

    // Declared before the controller and so destroyed after it.
    fakes::FakePlatform platform;
    ZeltoAppearanceController controller;
};

}  // namespace kivo_test
