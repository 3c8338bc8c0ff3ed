// What the third- and second-generation intelligence map canvases build alike for the header they are
// given: the transparent area it sits in, hidden until a header arrives, and the 240 ms animation that
// folds it away while the map moves and brings it back.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QScrollArea;
class QVariantAnimation;
class QWidget;

namespace map_header_chrome {

// A frameless, transparent scroll area named `objectName` that sizes its widget to its width; hidden.
[[nodiscard]] QScrollArea* headerArea(QWidget* parent, const QString& objectName);
// The fold animation (240 ms, ease-out cubic); `shown` receives each value between 0 and 1.
[[nodiscard]] QVariantAnimation* collapseAnimation(QObject* parent, std::function<void(double shown)> shown);

}  // namespace map_header_chrome
