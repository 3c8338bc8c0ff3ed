// What a screen reader meets under a widget: the controls it reaches without a name.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace accessible_names {

// A role a user acts on (as opposed to a text, a picture or a grouping).
inline bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::Link:
        case QAccessible::ListItem:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
            return true;
        default:
            return false;
    }
}

// Calls `visit` for every shown node of the tree under `root` (itself included), as a screen reader
// walks it.
inline void walk(QWidget* root, const std::function<void(QAccessibleInterface*)>& visit) {
    std::function<void(QAccessibleInterface*, int)> step = [&](QAccessibleInterface* node, int depth) {
        if (node == nullptr || !node->isValid() || depth > 64 || node->state().invisible) {
            return;
        }
        visit(node);
        for (int i = 0; i < node->childCount(); ++i) {
            step(node->child(i), depth + 1);
        }
    };
    step(QAccessible::queryAccessibleInterface(root), 0);
}

// The names of the shown controls under `root`.
inline QStringList controlNames(QWidget* root) {
    QStringList names;
    walk(root, [&](QAccessibleInterface* node) {
        if (isControl(node->role())) {
            names << node->text(QAccessible::Name);
        }
    });
    return names;
}

// Every shown control under `root` whose accessible name is empty, as "role class objectName".
inline QStringList unnamedControls(QWidget* root) {
    QStringList found;
    walk(root, [&](QAccessibleInterface* node) {
        if (isControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject* object = node->object();
            found << QStringLiteral("%1 %2 %3")
                         .arg(node->role())
                         .arg(object != nullptr ? QString::fromLatin1(object->metaObject()->className())
                                                : QString(),
                              object != nullptr ? object->objectName() : QString());
        }
    });
    return found;
}

}  // namespace accessible_names
