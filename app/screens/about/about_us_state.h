// State of the About page: the entries the role allows, what a tap on each opens, the build label and
// the hidden entry to the routing control.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "models/deals/service_review.h"

// An About entry and what a tap on it opens: "terms", "privacy", "help", "helpline" or "rate".
struct AboutEntry {
    AboutModel model;
    QString key;
};

class AboutUsState {
public:
    struct Collaborators {
        // Role permissions and configuration targets (the stores by default).
        std::function<bool(const char* flag)> allowed;
        std::function<QString(const char* target)> target;
        // Opens a value by its kind (web, mail, phone, or an HTML page titled by the entry).
        std::function<void(const QString& value, const QString& title)> openLink;
        // The platform's application description; none when unavailable.
        std::function<std::optional<QString>()> buildLabel;
        std::function<bool()> isTester;
        std::function<QString()> userType;
        std::function<void()> openRoutingControl;
        std::function<void(const QString&)> toast;
    };

    explicit AboutUsState(Collaborators collaborators = {});

    // In order: Terms & Conditions, Privacy Policy, Help & Support (each with its permission),
    // Helpline Number and Rate us; titles in the current language.
    [[nodiscard]] std::vector<AboutEntry> entries() const;
    void tap(const AboutEntry& entry);
    // Version "+" build " • " package; "ZELTO AI" when unavailable.
    [[nodiscard]] const QString& label() const { return m_label; }
    // The long press on the label.
    void longPress();

private:
    Collaborators m_collaborators;
    QString m_label;
};
