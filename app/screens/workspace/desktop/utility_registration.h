// How a page on screen in a desktop section replaces the header's subtitle and actions of its section.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

// One per section, made by the shell: the configuration a page registered (none at first). Once
// disposed it ignores new values.
class ProviderDesktopUtilityNotifier final : public QObject {
    Q_OBJECT
public:
    explicit ProviderDesktopUtilityNotifier(QObject* parent = nullptr) : QObject(parent) {}
    [[nodiscard]] const std::optional<ProviderDesktopUtilityConfig>& value() const { return m_value; }
    // The registration that set the value (0: none).
    [[nodiscard]] quint64 owner() const { return m_owner; }
    void setValue(std::optional<ProviderDesktopUtilityConfig> value, quint64 owner);
    void dispose() { m_disposed = true; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    std::optional<ProviderDesktopUtilityConfig> m_value;
    quint64 m_owner = 0;
    bool m_disposed = false;
};

// Placed by each section's host: its notifier and whether the shell shows its header for the section.
class ProviderDesktopUtilityScope final : public QObject {
    Q_OBJECT
public:
    ProviderDesktopUtilityScope(ProviderDesktopUtilityNotifier* notifier, bool showsShellHeader, QWidget* host);
    [[nodiscard]] ProviderDesktopUtilityNotifier* notifier() const { return m_notifier; }
    [[nodiscard]] bool showsShellHeader() const { return m_showsShellHeader; }
    // The nearest scope on `widget` or above it; null outside a desktop section.
    [[nodiscard]] static ProviderDesktopUtilityScope* maybeOf(const QWidget* widget);

private:
    QPointer<ProviderDesktopUtilityNotifier> m_notifier;
    bool m_showsShellHeader;
};

// Made by a page as its child: registers `config` with the page's section after the current turn of
// the event loop (nothing outside a section), again on every setConfig, and on destruction clears it
// unless another page registered meanwhile.
//   new ProviderDesktopUtilityRegistration(this, ProviderDesktopUtilityConfig{…});
class ProviderDesktopUtilityRegistration final : public QObject {
    Q_OBJECT
public:
    ProviderDesktopUtilityRegistration(QWidget* page, std::optional<ProviderDesktopUtilityConfig> config);
    ~ProviderDesktopUtilityRegistration() override;
    void setConfig(std::optional<ProviderDesktopUtilityConfig> config);

private:
    void scheduleSync();
    void sync();
    QPointer<QWidget> m_page;
    QPointer<ProviderDesktopUtilityNotifier> m_notifier;
    std::optional<ProviderDesktopUtilityConfig> m_config;
    quint64 m_id;
    quint64 m_version = 0;
};
