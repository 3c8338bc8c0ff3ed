// The section content sheet's state without a window: the fields and items of a section type, the
// texts the fields show in the editing language, writing them back (bilingual on a site in both
// languages), the items' add / remove / move, uploaded image addresses and the save checks.
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace section_content {

// The field keys of a section type, in order ("title" and "body" for a type not in the table).
[[nodiscard]] QStringList fieldKeys(const QString& type);
// The keys of one item, or none for a type without items.
[[nodiscard]] std::optional<QStringList> itemTemplate(const QString& type);
// A key's label ("Eyebrow label", "Title", …); an unknown key shows with spaces for underscores.
[[nodiscard]] QString fieldLabel(const QString& key);

[[nodiscard]] bool isImageKey(const QString& key);
[[nodiscard]] bool isLinkKey(const QString& key);
[[nodiscard]] bool isCoordinateKey(const QString& key);
// Shown on several lines: "body" and "description" (5) at section level; "description", "answer" and
// "quote" (3) in an item.
[[nodiscard]] int fieldLines(const QString& key);
[[nodiscard]] int itemFieldLines(const QString& key);

}  // namespace section_content

class SectionContentDraft {
public:
    // `siteLanguage` is "en", "ar" or "both"; the editing language starts at "ar" for an Arabic site.
    SectionContentDraft(QString type, boost::json::object content, QString siteLanguage);

    [[nodiscard]] const QString& type() const { return m_type; }
    [[nodiscard]] bool bilingual() const { return m_bilingual; }
    [[nodiscard]] const QString& editingLanguage() const { return m_language; }
    [[nodiscard]] QStringList fields() const { return section_content::fieldKeys(m_type); }
    [[nodiscard]] std::optional<QStringList> itemTemplate() const {
        return section_content::itemTemplate(m_type);
    }
    [[nodiscard]] const boost::json::object& content() const { return m_content; }

    // The text a field shows (what the agent typed since the last fill).
    [[nodiscard]] QString fieldText(const QString& key) const { return m_texts.value(key); }
    void setFieldText(const QString& key, const QString& text) { m_texts[key] = text; }

    // Fields' texts from the content in the editing language.
    void fill();
    // Fields' texts into the content: links and coordinates trimmed, language texts as typed.
    void sync();
    // Keeps the texts under the old language and shows the new one; the same language does nothing.
    void switchLanguage(const QString& language);

    // The content's items that are maps (a copy); an empty list when there are none.
    [[nodiscard]] boost::json::array items() const;
    // An item's value as its field shows it (language keys in the editing language).
    [[nodiscard]] QString itemText(int index, const QString& key) const;
    // Writes one item field: links trimmed and plain, language texts as typed (a map when bilingual).
    void setItemText(int index, const QString& key, const QString& text);
    void addItem();
    void removeItem(int index);
    // Moves an item one step (-1 or +1); outside the list nothing happens.
    void moveItem(int index, int step);

    // An uploaded address: at section level into the content and the field, for an item into that item.
    void setUploadedUrl(const QString& key, const QString& url, std::optional<int> itemIndex = std::nullopt);

    // Syncs, then the message that refuses the save: a hero without title, a WhatsApp section without
    // number, a link field that is no accepted link; none when it may be saved.
    [[nodiscard]] std::optional<QString> checkForSave();
    // The link fields whose text is no accepted link (key, or "items.N.key"), after the last check.
    [[nodiscard]] const QStringList& invalidLinks() const { return m_invalidLinks; }

    // {"type", "content", "settings", "is_visible"} for the update request.
    [[nodiscard]] boost::json::object saveBody(const boost::json::object& settings, bool visible) const;

private:
    void setItems(boost::json::array items);
    [[nodiscard]] QString languageText(const boost::json::value* value) const;

    QString m_type;
    boost::json::object m_content;
    bool m_bilingual;
    QString m_language;
    QMap<QString, QString> m_texts;
    QStringList m_invalidLinks;
};
