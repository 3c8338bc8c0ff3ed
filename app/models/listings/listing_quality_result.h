// One row of a listing's quality checklist: the rule's English label, whether it is met, and a short
// value beside it (a count, the value typed, or a note). The wizard's rows and a stored listing's rows.
#pragma once

#include <QString>

struct ZeltoListingValidationResult {
    QString label;
    bool ok = false;
    QString detail;

    friend bool operator==(const ZeltoListingValidationResult&, const ZeltoListingValidationResult&) = default;
};
