// The screenshots a help-desk form attaches: the ordered selection (the first is the one shown), what a
// pick from the gallery or the camera does to it, removing one or all, and the files refused before
// they are read (not an image, or over 10 MB).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ImagePickerState {
public:
    // What the source dialog answered: a source, or remove every image.
    enum class Choice { camera, gallery, remove };
    static constexpr qint64 kMaxBytes = 10LL * 1024 * 1024;

    struct Hooks {
        // Shows the source dialog (Remove Image only with an image); none when it was dismissed.
        std::function<QCoro::Task<std::optional<Choice>>(bool hasImage)> chooseSource;
        // A file left out, or a pick that failed, with the reason in the current language.
        std::function<void(const QString& message)> refused;
        // After every change, with the whole selection in order.
        std::function<void(const QStringList& files)> imagesChanged;
        // Before imagesChanged, when one thumbnail was removed.
        std::function<void(const QString& path)> imageRemoved;
        // Asked before a thumbnail is removed, when set; false keeps the image.
        std::function<QCoro::Task<bool>(const QString& path)> confirmRemove;
    };

    ImagePickerState(bool allowMultiple, Hooks hooks);

    [[nodiscard]] const QStringList& files() const { return m_files; }
    [[nodiscard]] bool allowMultiple() const { return m_allowMultiple; }
    // "1" in single mode, else the count.
    [[nodiscard]] QString badge() const;
    [[nodiscard]] QString note() const;

    // The preview card's tap: the dialog, then the platform picker; the outcome applies to the selection
    // held when it answers. Nothing runs after the state is gone.
    QCoro::Task<void> openPicker();
    // Removes one file (after the confirmation, when the host asks for one).
    QCoro::Task<void> removeAt(int index);
    // Empties the selection without reporting it (the host sent its form).
    void clear() { m_files.clear(); }

    // Why a picked file is left out (before it is read), or none.
    [[nodiscard]] static std::optional<QString> refusalFor(const QString& path);

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, ImagePickerState* self);
    static QCoro::Task<void> remove(std::weak_ptr<int> alive, ImagePickerState* self, QString path);
    QStringList accepted(const QStringList& picked) const;
    void report() const;

    bool m_allowMultiple;
    Hooks m_hooks;
    QStringList m_files;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
