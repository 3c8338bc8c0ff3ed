// Shared pieces of the assistant content view tests: texts on screen, a tile source that never
// answers, language and theme scopes, and an answer with a block of every kind.
#pragma once

#include "kivo/map/map_view.h"
#include "kivo/pages/clamped_text.h"
#include "models/ai_chat/chat_blocks.h"
#include "screens/ai_chat/content/assistant_text_view.h"
#include "screens/ai_chat/content/chat_block_widgets.h"
#include "networks/tiles/map_tile_provider.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ai_content_tests {

inline void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
    }
}

// Every text the user can read under `root`: labels, documents, and accessible names of controls.
inline QStringList texts(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            out << label->text();
        }
    }
    for (const AssistantTextView* view : root->findChildren<AssistantTextView*>()) {
        out << view->plainText();
    }
    for (const ClampedText* clamped : root->findChildren<ClampedText*>()) {
        out << clamped->text();
    }
    return out;
}

inline bool showsText(const QWidget* root, const QString& text) {
    for (const QString& shown : texts(root)) {
        if (shown.contains(text)) {
            return true;
        }
    }
    return false;
}

template <typename T = QWidget>
T* named(const QWidget* root, const QString& accessibleName) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == accessibleName) {
            return widget;
        }
    }
    return nullptr;
}

// Records what is asked; never answers (the map draws its background).
class SilentTiles final : public MapTileProvider {
public:
    quint64 fetch(const QUrl& url, MapsV3TileClient::Callback /*callback*/) override {
        asked.append(url.toString());
        return static_cast<quint64>(asked.size());
    }
    void cancel(quint64 /*id*/) override {}
    QStringList asked;
};

struct LanguageScope {
    explicit LanguageScope(const QString& code) { DesignContext::instance().setLanguageCode(code); }
    ~LanguageScope() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

// Runs `shoot` in English and Arabic, light and dark, on a window background in the reading direction;
// `suffix` names the look ("en-light" …). The language and theme are put back afterwards.
inline void forEachLook(const std::function<void(QWidget& frame, const QString& suffix)>& shoot) {
    const bool wasDark = DesignContext::instance().darkMode();
    for (const bool english : {true, false}) {
        LanguageScope language(english ? QStringLiteral("en") : QStringLiteral("ar"));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            QWidget frame;
            frame.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
            QPalette backdrop = frame.palette();
            backdrop.setColor(QPalette::Window, design::palette().background);
            frame.setPalette(backdrop);
            frame.setAutoFillBackground(true);
            shoot(frame, QStringLiteral("%1-%2").arg(english ? "en" : "ar", dark ? "dark" : "light"));
        }
    }
    DesignContext::instance().setDarkMode(wasDark);
}

inline QList<ChatBlock> blocksOf(std::string_view json) {
    return chat_blocks::listFromJson(json_read::parse(json));
}

// One block of every kind, as the stand-in back end answers them.
inline QList<ChatBlock> everyKind() {
    return blocksOf(R"json([
      {"type":"text","text":"## Summary\nHere are **three** picks:\n- JVC towers\n1) Marina"},
      {"type":"divider"},
      {"type":"chips","items":[{"text":"More in JVC","value":"Show more in JVC"},{"text":"","value":"Only value"}]},
      {"type":"actions","actions":[{"id":"a1","title":"Approve","action":"approve_agent_action"},{"id":"a2","title":"","action":"open_url","payload":{"url":"https://zelto.example"}}]},
      {"type":"project_list","title":"","projects":[{"id":7,"name":"Azure Tower","status":"Off-plan","developerName":"Emaar","district":"JVC","minPrice":1250000},{"id":8,"name":"Palm Villas"}]},
      {"type":"map","map":{"lat":25.2,"lng":55.27,"zoom":12,"pins":[{"id":"p1","lat":25.2,"lng":55.27,"title":"Azure Tower","projectId":7},{"id":"p2","lat":25.21,"lng":55.28,"title":"Landmark"}]}},
      {"type":"analytics","title":"Market snapshot","text":"Prices rose.","items":[{"text":"avg_price","value":"1.2M"},{"text":"","value":"Only value"},{"text":"Yield","value":""}]},
      {"type":"image","url":"http://elsewhere.example/a.png","text":"A render"},
      {"type":"sources","items":[{"id":"s1","text":"DLD report","value":"https://dld.gov.ae/report"},{"id":"s2","text":"FTP","value":"ftp://files.example/x"},{"id":"s3","text":"Script","value":"javascript:alert(1)"},{"id":"s4","text":"Login","value":"https://user:pw@example.com/x"}]},
      {"type":"comparison_table","comparison":[{"label":"Price","valueA":"1.2M","valueB":"1.5M"}]},
      {"type":"flip_analysis","flip":{"purchasePrice":1000000,"renovationCost":150000,"sellingPrice":1400000,"fees":80000,"profit":-50000,"roi":12.345}},
      {"type":"mystery","text":"Unknown kinds read as text"}
    ])json");
}

}  // namespace ai_content_tests

namespace ai_content_tests {
inline QAccessible::Role accessibleRole(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->role() : QAccessible::NoRole;
}
}  // namespace ai_content_tests
