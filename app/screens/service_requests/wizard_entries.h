// The plain records the service-request wizards and the request details page fill their controls with.
#pragma once

#include <QString>

// One entry of a wizard's fixed service list; `key` is what the wizard stores and compares.
struct ServiceOption {
    QString key;
    QString title;
    QString description;
    QString hint;
    QString icon;
};

// One labelled value on a review card or in a details grid.
struct SummaryEntry {
    QString label;
    QString value;
    QString icon;
};
