// The screenshot selection of the help desk's forms.
#include "screens/help_desk/image_picker_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "platform/errors.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"

#include <QFileInfo>

namespace {

// Keeps the ordered list of chosen image paths and changes it through two coroutines. run() asks
// for a source, calls the platform picker, filters the result and merges it into the list;
// remove() takes out one path after an optional confirmation. Both are static and hold a weak
// token, because the state can be destroyed while they wait, so self may be touched after a wait
// only once the token is checked. Hooks carry the results to the host.
QString pickerCopy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

}  // namespace

ImagePickerState::ImagePickerState(bool allowMultiple, Hooks hooks)
    : m_allowMultiple(allowMultiple), m_hooks(std::move(hooks)) {}

QString ImagePickerState::badge() const {
    // Single mode gives "1" even with nothing selected.
    return m_allowMultiple ? QString::number(m_files.size()) : QStringLiteral("1");
}

QString ImagePickerState::note() const {
    // Carried in both languages here: the Arabic quotes each extension in straight double quotes.
    const bool arabic = app_language::currentCode() == u"ar";
    if (m_allowMultiple) {
        return arabic ? QStringLiteral("ملاحظة: يمكنك رفع صور بامتدادات \"jpg\" و\"png\" و\"jpeg\"، كما يمكنك اختيار عدة صور")
                      : QStringLiteral("Note: You can upload images with 'jpg', 'png', 'jpeg' extensions & you can select "
                                       "multiple images");
    }
    return arabic ? QStringLiteral("ملاحظة: يمكنك رفع صورة بامتدادات \"jpg\" و\"png\" و\"jpeg\"، ويمكنك اختيار صورة واحدة فقط")
                  : QStringLiteral("Note: You can upload image with 'jpg', 'png', 'jpeg' extensions & you can select only "
                                   "one image");
}

std::optional<QString> ImagePickerState::refusalFor(const QString& path) {
    const QFileInfo info(path);
    // Only the part after the last dot counts, in lower case, so "Shot.PNG" is looked up as "png".
    if (!platform::imageFileSuffixes().contains(info.suffix().toLower())) {
        return pickerCopy(QStringLiteral("This file is not an image: %1")).arg(info.fileName());
    }
    if (!info.isFile() || !info.isReadable()) {
        return pickerCopy(QStringLiteral("This file cannot be read: %1")).arg(info.fileName());
    }
    // A file of exactly 10,485,760 bytes is still accepted; one byte more is refused.
    if (info.size() > kMaxBytes) {
        return pickerCopy(QStringLiteral("This image is larger than 10 MB: %1")).arg(info.fileName());
    }
    return std::nullopt;
}

QStringList ImagePickerState::accepted(const QStringList& picked) const {
    QStringList kept;
    for (const QString& path : picked) {
        // Each refused file is reported on its own and the rest keep their picked order, so one
        // bad file does not cancel the others.
        if (const auto refusal = refusalFor(path)) {
            if (m_hooks.refused) {
                m_hooks.refused(*refusal);
            }
        } else {
            kept.append(path);
        }
    }
    return kept;
}

void ImagePickerState::report() const {
    if (m_hooks.imagesChanged) {
        m_hooks.imagesChanged(m_files);
    }
}

QCoro::Task<void> ImagePickerState::openPicker() {
    return run(m_alive, this);
}

QCoro::Task<void> ImagePickerState::run(std::weak_ptr<int> alive, ImagePickerState* self) {
    if (!self->m_hooks.chooseSource) {
        co_return;
    }
    auto choosing = self->m_hooks.chooseSource(!self->m_files.isEmpty());
    const std::optional<Choice> choice = co_await std::move(choosing);
    // A dismissed dialog ends here without a report. The token is tested before self is used
    // again.
    if (alive.expired() || !choice) {
        co_return;
    }
    // Clears everything at once, without confirmRemove or imageRemoved; the host hears only
    // imagesChanged, with an empty list.
    if (*choice == Choice::remove) {
        self->m_files.clear();
        self->report();
        co_return;
    }
    auto* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr) {
        co_return;
    }
    QStringList picked;
    try {
        // Only the gallery in multiple mode can return several files; the other cases yield one
        // path or none.
        if (*choice == Choice::gallery && self->m_allowMultiple) {
            auto picking = picker->pickImages();
            picked = co_await std::move(picking);
        } else {
            auto picking = picker->pickImage(*choice == Choice::camera ? platform::ImageSource::camera
                                                                       : platform::ImageSource::gallery);
            const std::optional<QString> one = co_await std::move(picking);
            if (one) {
                picked.append(*one);
            }
        }
    } catch (const platform::PlatformError&) {
        // No camera here: the selection stays as it was, and the user is told why.
        if (!alive.expired() && self->m_hooks.refused) {
            self->m_hooks.refused(pickerCopy(QStringLiteral("No camera is available on this computer.")));
        }
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    picked = self->accepted(picked);
    if (!picked.isEmpty()) {
        // Single mode replaces the image. Otherwise, with [a, b] held, a camera shot c gives [c,
        // a, b] and becomes the one shown, while gallery picks c and d give [a, b, c, d].
        if (!self->m_allowMultiple) {
            self->m_files = {picked.constFirst()};
        } else if (*choice == Choice::camera) {
            self->m_files.prepend(picked.constFirst());
        } else {
            self->m_files.append(picked);
        }
    }
    // Also reached when the pick was cancelled or every file was refused, so imagesChanged can
    // arrive with an unchanged list.
    self->report();
}

QCoro::Task<void> ImagePickerState::removeAt(int index) {
    // An index outside the list gets a task that is already finished, so callers can await the
    // result either way.
    if (index < 0 || index >= m_files.size()) {
        return []() -> QCoro::Task<void> { co_return; }();
    }
    // The index is turned into a path now, since positions can shift while the confirmation is
    // open.
    return remove(m_alive, this, m_files.at(index));
}

QCoro::Task<void> ImagePickerState::remove(std::weak_ptr<int> alive, ImagePickerState* self, QString path) {
    if (self->m_hooks.confirmRemove) {
        auto asking = self->m_hooks.confirmRemove(path);
        const bool confirmed = co_await std::move(asking);
        if (alive.expired() || !confirmed) {
            co_return;
        }
    }
    // The file is looked up again: the selection may have changed while the question was open.
    const qsizetype index = self->m_files.indexOf(path);
    if (index < 0) {
        co_return;
    }
    // Removed before the hooks run, so both see the new selection. If a path is held twice, its
    // first occurrence goes.
    self->m_files.removeAt(index);
    if (self->m_hooks.imageRemoved) {
        self->m_hooks.imageRemoved(path);
    }
    self->report();
}
