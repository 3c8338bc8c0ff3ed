// The edge dock's two-language texts.
#include "services/agent/assistant_dock_copy.h"

// Supplies the edge dock's texts in Arabic or English, choosing by the `arabic` flag on each call,
// so a changed flag takes effect at the next read. The mode text takes the single-assistant names
// from agent() and ai(), which keeps their wording the same wherever they appear.
QString ZeltoAssistantDockCopy::title() const {
    return arabic ? QStringLiteral("اختصار مساعد زيلتو") : QStringLiteral("Zelto assistant shortcut");
}

QString ZeltoAssistantDockCopy::explanation() const {
    return arabic ? QStringLiteral("اختصار واحد على حافة الشاشة، يختفي جزئيًا تلقائيًا. اسحبه للأعلى أو للأسفل لتغيير مكانه.")
                  : QStringLiteral("One shortcut at the screen edge that tucks away automatically. Drag it up or down "
                                   "to reposition.");
}

QString ZeltoAssistantDockCopy::mode(ZeltoAssistantDockMode mode) const {
    switch (mode) {
    case ZeltoAssistantDockMode::agent:
        return agent();
    case ZeltoAssistantDockMode::ai:
        return ai();
    // `both` leaves the switch for the combined text below, which also serves a value outside the
    // enum. Without a default label, compilers that check enum switches can point out a newly
    // added mode.
    case ZeltoAssistantDockMode::both:
        break;
    }
    return arabic ? QStringLiteral("وكيل زيلتو وذكاء زيلتو") : QStringLiteral("Zelto Agent and Zelto AI");
}

QString ZeltoAssistantDockCopy::tooltip() const {
    return arabic ? QStringLiteral("اسأل زيلتو") : QStringLiteral("Ask Zelto");
}

QString ZeltoAssistantDockCopy::saveFailed() const {
    return arabic ? QStringLiteral("تعذّر حفظ الاختيار. حاول مجددًا.") : QStringLiteral("Could not save your choice. Try again.");
}

QString ZeltoAssistantDockCopy::agent() const {
    return arabic ? QStringLiteral("وكيل زيلتو") : QStringLiteral("Zelto Agent");
}

QString ZeltoAssistantDockCopy::ai() const {
    return arabic ? QStringLiteral("ذكاء زيلتو") : QStringLiteral("Zelto AI");
}
