// The section content sheet's fields, items and bilingual writing.
#include "screens/sites/editor/section_content_draft.h"

#include "models/sites/zelto_sites_utils.h"
#include "utils/json_read.h"

#include <QHash>

namespace section_content {
namespace {

// The names go through QLatin1String, so a key added to the tables below must stay within Latin-1.
QStringList keys(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) {
        list.append(QLatin1String(name));
    }
    return list;
}

}  // namespace

// The section's own fields, in the order that fill(), sync() and checkForSave() walk them. The
// tables are built once, on the first call. Repeated entries are not part of this list: a "stats"
// section has only "eyebrow" and "title" here, while its value and label pairs come from
// itemTemplate().
QStringList fieldKeys(const QString& type) {
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        t.insert(QStringLiteral("hero"), keys({"eyebrow", "title", "subtitle", "body", "image", "primary_cta",
                                               "primary_url", "secondary_cta", "secondary_url"}));
        t.insert(QStringLiteral("text"), keys({"eyebrow", "title", "body"}));
        t.insert(QStringLiteral("image"), keys({"title", "caption", "url", "alt"}));
        // These types share one heading and keep their substance in items, so each name here also
        // needs an entry in itemTemplate(); without one addItem() does nothing for that type.
        for (const char* listType :
             {"gallery", "services", "property_cards", "project_cards", "testimonials", "faq", "team",
              "pricing", "logos", "steps", "feature", "amenities", "highlights"}) {
            t.insert(QLatin1String(listType), keys({"eyebrow", "title", "subtitle"}));
        }
        t.insert(QStringLiteral("contact_form"), keys({"eyebrow", "title", "subtitle", "button",
                                                       "success_message", "phone", "email", "address"}));
        t.insert(QStringLiteral("whatsapp_cta"),
                 keys({"eyebrow", "title", "subtitle", "button", "number", "message"}));
        t.insert(QStringLiteral("map_embed"), keys({"eyebrow", "title", "subtitle", "lat", "lng", "zoom"}));
        t.insert(QStringLiteral("stats"), keys({"eyebrow", "title"}));
        t.insert(QStringLiteral("footer"),
                 keys({"brand", "description", "phone", "email", "whatsapp", "address", "copyright"}));
        t.insert(QStringLiteral("custom_cta"),
                 keys({"eyebrow", "title", "subtitle", "button", "url", "image"}));
        t.insert(QStringLiteral("banner"), keys({"eyebrow", "title", "subtitle", "button", "url", "image"}));
        return t;
    }();
    // A type that is not in the table still gets an editable title and body rather than an empty
    // list.
    return table.value(type, keys({"title", "body"}));
}

// The keys a new item of this type starts with. No value means that the type has no items at all,
// as with "hero" or "text"; addItem() relies on that difference.
std::optional<QStringList> itemTemplate(const QString& type) {
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        t.insert(QStringLiteral("gallery"), keys({"image", "title"}));
        t.insert(QStringLiteral("services"), keys({"title", "description"}));
        t.insert(QStringLiteral("property_cards"),
                 keys({"image", "title", "location", "price", "beds", "baths", "area", "url"}));
        t.insert(QStringLiteral("project_cards"),
                 keys({"image", "title", "developer", "handover", "starting_price", "url"}));
        t.insert(QStringLiteral("testimonials"), keys({"quote", "name", "role"}));
        t.insert(QStringLiteral("faq"), keys({"question", "answer"}));
        t.insert(QStringLiteral("stats"), keys({"value", "label"}));
        t.insert(QStringLiteral("team"), keys({"image", "name", "role", "phone", "email"}));
        t.insert(QStringLiteral("pricing"), keys({"title", "price", "description"}));
        t.insert(QStringLiteral("logos"), keys({"image", "name", "url"}));
        t.insert(QStringLiteral("steps"), keys({"title", "description"}));
        t.insert(QStringLiteral("feature"), keys({"image", "title", "description"}));
        t.insert(QStringLiteral("amenities"), keys({"title", "description"}));
        t.insert(QStringLiteral("highlights"), keys({"title", "description"}));
        return t;
    }();
    const auto it = table.constFind(type);
    return it == table.constEnd() ? std::nullopt : std::optional<QStringList>(*it);
}

QString fieldLabel(const QString& key) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("eyebrow"), QStringLiteral("Eyebrow label")},
        {QStringLiteral("title"), QStringLiteral("Title")},
        {QStringLiteral("subtitle"), QStringLiteral("Subtitle")},
        {QStringLiteral("body"), QStringLiteral("Body text")},
        {QStringLiteral("caption"), QStringLiteral("Caption")},
        {QStringLiteral("alt"), QStringLiteral("Image alt text")},
        {QStringLiteral("primary_cta"), QStringLiteral("Primary button label")},
        {QStringLiteral("primary_url"), QStringLiteral("Primary button link")},
        {QStringLiteral("secondary_cta"), QStringLiteral("Secondary button label")},
        {QStringLiteral("secondary_url"), QStringLiteral("Secondary button link")},
        {QStringLiteral("button"), QStringLiteral("Button label")},
        {QStringLiteral("url"), QStringLiteral("Link / image URL")},
        {QStringLiteral("image"), QStringLiteral("Image URL")},
        {QStringLiteral("success_message"), QStringLiteral("Success message")},
        {QStringLiteral("phone_in_talk"), QStringLiteral("Phone")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("address"), QStringLiteral("Address")},
        {QStringLiteral("number"), QStringLiteral("WhatsApp number")},
        {QStringLiteral("message"), QStringLiteral("Prefilled message")},
        {QStringLiteral("brand"), QStringLiteral("Brand name")},
        {QStringLiteral("description"), QStringLiteral("Description")},
        {QStringLiteral("copyright"), QStringLiteral("Copyright line")},
        {QStringLiteral("lat"), QStringLiteral("Latitude")},
        {QStringLiteral("lng"), QStringLiteral("Longitude")},
        {QStringLiteral("zoom"), QStringLiteral("Map zoom (1–18)")},
        {QStringLiteral("location"), QStringLiteral("Location")},
        {QStringLiteral("price"), QStringLiteral("Price")},
        {QStringLiteral("beds"), QStringLiteral("Beds")},
        {QStringLiteral("baths"), QStringLiteral("Baths")},
        {QStringLiteral("area"), QStringLiteral("Area")},
        {QStringLiteral("developer"), QStringLiteral("Developer")},
        {QStringLiteral("handover"), QStringLiteral("Handover")},
        {QStringLiteral("starting_price"), QStringLiteral("Starting price")},
        {QStringLiteral("quote"), QStringLiteral("Quote")},
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("role"), QStringLiteral("Role")},
        {QStringLiteral("question"), QStringLiteral("Question")},
        {QStringLiteral("answer"), QStringLiteral("Answer")},
        {QStringLiteral("value"), QStringLiteral("Value")},
        {QStringLiteral("label"), QStringLiteral("Label")},
    };
    const auto it = labels.constFind(key);
    // A key without an entry is shown as its own name with spaces for underscores, so
    // "opening_hours" would read "opening hours".
    return it == labels.constEnd() ? QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')) : *it;
}

// "url" counts for every type, not just for the "image" section that keeps its picture there;
// "custom_cta" therefore has two such keys.
bool isImageKey(const QString& key) {
    return key == QLatin1String("image") || key == QLatin1String("url");
}

// Decides how a value is stored as well as checked: link keys are read and written as one trimmed
// string shared by both languages, and checkForSave() tests them. "link", "avatar" and "icon" are
// in no table above, but can still match keys that an already stored item carries.
bool isLinkKey(const QString& key) {
    static const QStringList links =
        keys({"image", "url", "primary_url", "secondary_url", "link", "avatar", "icon"});
    return links.contains(key);
}

// Coordinates are the same in every language, so fill() and sync() treat them as plain text like
// links, but without the link check.
bool isCoordinateKey(const QString& key) {
    return key == QLatin1String("lat") || key == QLatin1String("lng") || key == QLatin1String("zoom");
}

int fieldLines(const QString& key) {
    return key == QLatin1String("body") || key == QLatin1String("description") ? 5 : 1;
}

// Separate from fieldLines() because items get less room: "description" has 5 lines as a section
// field and 3 inside an item, and "answer" and "quote" are long only here.
int itemFieldLines(const QString& key) {
    return key == QLatin1String("description") || key == QLatin1String("answer") ||
                   key == QLatin1String("quote")
               ? 3
               : 1;
}

}  // namespace section_content

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

boost::json::string contentText(const QString& text) {
    const std::string bytes = utf8(text);
    return boost::json::string(bytes);
}

// The text of a value that has no language variants. A missing entry and a JSON null both give an
// empty string, a string comes back without quotes, and other kinds such as a number take their
// JSON text form.
QString plainText(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return QString::fromUtf8(value->get_string().data(),
                                 static_cast<qsizetype>(value->get_string().size()));
    }
    return json_read::textForm(*value);
}

// Returns a pointer into the object itself, or null when the key is absent. Use it before the
// object is changed or destroyed, since either can leave it dangling.
const boost::json::value* entryOf(const boost::json::object& object, const QString& key) {
    const auto it = object.find(utf8(key));
    return it == object.end() ? nullptr : &it->value();
}

bool acceptedLink(const QString& text) {
    return zelto_sites_utils::isAllowedSiteLink(text);
}

}  // namespace

// A site in "both" languages starts on English and is marked bilingual; "ar" starts on Arabic, and
// every other value on English. fill() comes last because it reads the content through the chosen
// language.
SectionContentDraft::SectionContentDraft(QString type, boost::json::object content, QString siteLanguage)
    : m_type(std::move(type)),
      m_content(std::move(content)),
      m_bilingual(siteLanguage == QLatin1String("both")),
      m_language(siteLanguage == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en")) {
    fill();
}

QString SectionContentDraft::languageText(const boost::json::value* value) const {
    return value == nullptr ? QString() : zelto_sites_utils::localizedSiteValue(*value, m_language);
}

// Loads the texts from the content, for the current language only. It overwrites every field's
// text, so edits not yet passed through sync() are lost; a field missing from the content becomes
// empty.
void SectionContentDraft::fill() {
    for (const QString& key : fields()) {
        const boost::json::value* value = entryOf(m_content, key);
        const bool plain = section_content::isLinkKey(key) || section_content::isCoordinateKey(key);
        m_texts[key] = plain ? plainText(value) : languageText(value);
    }
}

// The reverse of fill(): writes each field's text back into the content. Fields that were absent
// are created, even when their text is empty.
void SectionContentDraft::sync() {
    for (const QString& key : fields()) {
        const QString text = m_texts.value(key);
        if (section_content::isLinkKey(key) || section_content::isCoordinateKey(key)) {
            // Stored as a string whatever it was before: a zoom held as the number 12 becomes "12"
            // after the first sync.
            m_content[utf8(key)] = contentText(text.trimmed());
            continue;
        }
        // The stored value is handed over together with the new text, because for a bilingual site
        // it may hold the other language as well.
        const boost::json::value* stored = entryOf(m_content, key);
        m_content[utf8(key)] = zelto_sites_utils::writeLocalizedSiteValue(
            stored != nullptr ? *stored : boost::json::value(), text, m_bilingual, m_language);
    }
}

void SectionContentDraft::switchLanguage(const QString& language) {
    if (language == m_language) {
        return;
    }
    // The order matters: the texts still belong to the old language, so they must be written
    // before m_language changes. Afterwards fill() replaces them with the new language's texts.
    sync();
    m_language = language;
    fill();
}

// A copy of the stored items, so changes count only once they are written back. Entries that are
// not objects are left out, which lets the callers use get_object() directly. Indexes therefore
// count objects only: with [{}, "x", {}] stored, index 1 is the third entry, and writing the list
// back drops "x". A missing or non-array "items" gives an empty list.
boost::json::array SectionContentDraft::items() const {
    boost::json::array list;
    if (const boost::json::value* stored = entryOf(m_content, QStringLiteral("items"));
        stored != nullptr && stored->is_array()) {
        for (const boost::json::value& item : stored->get_array()) {
            if (item.is_object()) {
                list.push_back(item);
            }
        }
    }
    return list;
}

QString SectionContentDraft::itemText(int index, const QString& key) const {
    const boost::json::array list = items();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return {};
    }
    const boost::json::value* value = entryOf(list[static_cast<std::size_t>(index)].get_object(), key);
    // Only links need the plain form here, since no item template has a coordinate key.
    return section_content::isLinkKey(key) ? plainText(value) : languageText(value);
}

// Writes straight into the content, unlike the section's fields, which wait in m_texts for sync().
// An index out of range changes nothing.
void SectionContentDraft::setItemText(int index, const QString& key, const QString& text) {
    boost::json::array list = items();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    boost::json::object& item = list[static_cast<std::size_t>(index)].get_object();
    if (section_content::isLinkKey(key)) {
        item[utf8(key)] = contentText(text.trimmed());
    } else {
        const boost::json::value* stored = entryOf(item, key);
        item[utf8(key)] = zelto_sites_utils::writeLocalizedSiteValue(
            stored != nullptr ? *stored : boost::json::value(), text, m_bilingual, m_language);
    }
    m_content["items"] = std::move(list);
}

void SectionContentDraft::addItem() {
    const std::optional<QStringList> keys = itemTemplate();
    if (!keys) {
        return;
    }
    boost::json::object item;
    for (const QString& key : *keys) {
        // Every template key is present from the start, so checkForSave(), which walks the stored
        // keys, sees the new item's link fields too.
        item[utf8(key)] = "";
    }
    boost::json::array list = items();
    list.emplace_back(std::move(item));
    setItems(std::move(list));
}

// Later items move down by one, so indexes held by a caller are out of date after this call.
void SectionContentDraft::removeItem(int index) {
    boost::json::array list = items();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    list.erase(list.begin() + index);
    setItems(std::move(list));
}

// Moves an item by a signed number of places, such as -1 for one up. A move past either end is
// ignored, not cut short at the end.
void SectionContentDraft::moveItem(int index, int step) {
    boost::json::array list = items();
    const int target = index + step;
    if (index < 0 || index >= static_cast<int>(list.size()) || target < 0 ||
        target >= static_cast<int>(list.size())) {
        return;
    }
    // Copied out first, because erase() destroys the element.
    boost::json::value moved = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    // The target is the final position, so it needs no correction for the erased element. Moving
    // index 0 by 2 in [A, B, C] leaves [B, C], and inserting at 2 gives [B, C, A].
    list.insert(list.begin() + target, std::move(moved));
    setItems(std::move(list));
}

void SectionContentDraft::setItems(boost::json::array items) {
    m_content["items"] = std::move(items);
}

void SectionContentDraft::setUploadedUrl(const QString& key, const QString& url,
                                         std::optional<int> itemIndex) {
    // An empty address leaves the present value as it is.
    if (url.isEmpty()) {
        return;
    }
    if (!itemIndex) {
        m_content[utf8(key)] = contentText(url);
        // The field's text has to change along with the content, otherwise the next sync() would
        // write the old text over the new address.
        m_texts[key] = url;
        return;
    }
    boost::json::array list = items();
    if (*itemIndex < 0 || *itemIndex >= static_cast<int>(list.size())) {
        return;
    }
    list[static_cast<std::size_t>(*itemIndex)].get_object()[utf8(key)] = contentText(url);
    setItems(std::move(list));
}

// Returns the message to show, or no value when the section can be saved. It also changes the
// draft: the texts go into the content, and m_invalidLinks is rebuilt from nothing on each call.
std::optional<QString> SectionContentDraft::checkForSave() {
    sync();
    m_invalidLinks.clear();
    for (const QString& key : fields()) {
        if (section_content::isLinkKey(key) && !acceptedLink(m_texts.value(key).trimmed())) {
            m_invalidLinks.append(key);
        }
    }
    const boost::json::array list = items();
    for (std::size_t index = 0; index < list.size(); ++index) {
        // Goes over the keys the item really holds, not its template, so links in stored extra
        // keys are tested as well.
        for (const auto& entry : list[index].get_object()) {
            const QString key =
                QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
            if (section_content::isLinkKey(key) && !acceptedLink(plainText(&entry.value()).trimmed())) {
                // Item links are recorded by path, for example "items.2.url" for the third item,
                // while section fields are recorded by their bare key.
                m_invalidLinks.append(QStringLiteral("items.%1.%2").arg(index).arg(key));
            }
        }
    }
    // Reads the synced content in the current language; blanks alone count as empty.
    const auto trimmedIn = [this](const char* key) {
        return languageText(entryOf(m_content, QLatin1String(key))).trimmed();
    };
    if (m_type == QLatin1String("hero") && trimmedIn("title").isEmpty()) {
        return QStringLiteral("A hero section needs a title.");
    }
    if (m_type == QLatin1String("whatsapp_cta") && trimmedIn("number").isEmpty()) {
        return QStringLiteral("Add the WhatsApp number first.");
    }
    // Links come last: a hero with no title and a bad link reports the title, yet m_invalidLinks
    // already names the link.
    if (!m_invalidLinks.isEmpty()) {
        return QString::fromLatin1(zelto_sites_utils::kSiteLinkMessage);
    }
    return std::nullopt;
}

// Takes the content as it stands and does not sync, so call checkForSave() first; texts edited
// after that are not in the body. Settings and visibility are not part of the draft and come from
// the caller.
boost::json::object SectionContentDraft::saveBody(const boost::json::object& settings, bool visible) const {
    boost::json::object body;
    body["type"] = contentText(m_type);
    body["content"] = m_content;
    body["settings"] = settings;
    body["is_visible"] = visible;
    return body;
}
