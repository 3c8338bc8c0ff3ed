// Build tool: turns the Arabic UI copy data file into a sorted constant table the library compiles in.
//
//   ui_copy_table_gen <output.inc> <ui_copy_ar.json> [more data files …]
//
// The table is sorted by the UTF-16 code units of the English key, which is the order the library's
// binary search compares in, so a lookup needs neither parsing nor allocation at run time. The tool
// refuses data the library could not serve: a file that is not one JSON object, a value that is not a
// non-empty text.
#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string englishUtf8;
    std::string arabicUtf8;
    std::u16string englishUtf16;
    std::size_t arabicUtf16Length = 0;
};

// Boost.JSON has already rejected invalid UTF-8, so the decoder only needs the well-formed cases.
std::u16string toUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t codePoint = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            extra = 2;
        } else {
            codePoint = lead & 0x07;
            extra = 3;
        }
        if (i + extra >= utf8.size() && extra > 0) {
            throw std::runtime_error("truncated UTF-8 sequence");
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += extra + 1;
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return out;
}

// The text goes into a u"" literal as UTF-8 source; only what the literal syntax needs is escaped.
std::string literal(const std::string& utf8) {
    std::string out = "u\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the rows straight off the parser's events, so that a key written twice is caught (a parsed
// object would keep only one of them) and nothing but one object of texts is accepted.
class RowReader {
public:
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);

    using string_view = boost::json::string_view;
    using error_code = boost::json::error_code;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) {
        if (m_depth++ != 0) {
            refuse("a row's value must be a text, not an object");
        }
        return true;
    }
    bool on_object_end(std::size_t, error_code&) {
        --m_depth;
        return true;
    }
    bool on_array_begin(error_code&) { refuse("arrays have no place in the data file"); }
    bool on_array_end(std::size_t, error_code&) { return true; }
    bool on_key_part(string_view part, std::size_t, error_code&) {
        m_key.append(part.data(), part.size());
        return true;
    }
    bool on_key(string_view part, std::size_t, error_code&) {
        m_key.append(part.data(), part.size());
        return true;
    }
    bool on_string_part(string_view part, std::size_t, error_code&) {
        m_value.append(part.data(), part.size());
        return true;
    }
    bool on_string(string_view part, std::size_t, error_code&) {
        if (m_depth != 1) {
            refuse("the data file must hold one JSON object");
        }
        m_value.append(part.data(), part.size());
        addRow();
        return true;
    }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t, string_view, error_code&) { refuseValue(); }
    bool on_uint64(std::uint64_t, string_view, error_code&) { refuseValue(); }
    bool on_double(double, string_view, error_code&) { refuseValue(); }
    bool on_bool(bool, error_code&) { refuseValue(); }
    bool on_null(error_code&) { refuseValue(); }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

    [[nodiscard]] std::vector<Row> takeRows() { return std::move(m_rows); }

private:
    [[noreturn]] static void refuse(const std::string& why) { throw std::runtime_error(why); }
    [[noreturn]] void refuseValue() {
        if (m_depth != 1) {
            refuse("the data file must hold one JSON object");
        }
        refuse("the row \"" + m_key + "\" has no Arabic text");
    }

    void addRow() {
        if (m_key.empty()) {
            refuse("empty English key");
        }
        if (m_value.empty()) {
            refuse("the row \"" + m_key + "\" has no Arabic text");
        }
        Row row;
        row.englishUtf8 = std::move(m_key);
        row.arabicUtf8 = std::move(m_value);
        row.englishUtf16 = toUtf16(row.englishUtf8);
        row.arabicUtf16Length = toUtf16(row.arabicUtf8).size();
        m_rows.push_back(std::move(row));
        m_key.clear();
        m_value.clear();
    }

    int m_depth = 0;
    std::string m_key;
    std::string m_value;
    std::vector<Row> m_rows;
};

void sortRows(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.englishUtf16 < b.englishUtf16; });
}

std::vector<Row> readRows(const std::string& json) {
    boost::json::basic_parser<RowReader> parser{boost::json::parse_options{}};
    boost::json::error_code error;
    const std::size_t used = parser.write_some(false, json.data(), json.size(), error);
    if (error) {
        throw std::runtime_error("not valid JSON: " + error.message());
    }
    if (json.find_first_not_of(" \t\r\n", used) != std::string::npos) {
        throw std::runtime_error("text after the JSON object");
    }
    std::vector<Row> rows = parser.handler().takeRows();
    if (rows.empty()) {
        throw std::runtime_error("the data file must hold one JSON object of rows");
    }
    sortRows(rows);
    const auto duplicate = std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.englishUtf16 == b.englishUtf16;
    });
    if (duplicate != rows.end()) {
        throw std::runtime_error("the English key \"" + duplicate->englishUtf8 + "\" is written twice");
    }
    return rows;
}

// The rows of every data file as one table. A key may appear in two files only with the same Arabic.
std::vector<Row> mergeRows(std::vector<Row> all) {
    sortRows(all);
    std::vector<Row> merged;
    for (Row& row : all) {
        if (!merged.empty() && merged.back().englishUtf16 == row.englishUtf16) {
            if (merged.back().arabicUtf8 != row.arabicUtf8) {
                throw std::runtime_error("the English key \"" + row.englishUtf8 +
                                         "\" has two different Arabic texts in the data files");
            }
            continue;
        }
        merged.push_back(std::move(row));
    }
    return merged;
}

void writeTable(const std::vector<Row>& rows, const char* path) {
    // Two blocks of text, each one literal made of one piece a row, and the rows as places in them.
    constexpr std::size_t kMaxSize = 0xFFFF;
    std::ostringstream english;
    std::ostringstream arabic;
    std::ostringstream table;
    std::size_t englishAt = 0;
    std::size_t arabicAt = 0;
    for (const Row& row : rows) {
        if (row.englishUtf16.size() > kMaxSize || row.arabicUtf16Length > kMaxSize) {
            throw std::runtime_error("the row \"" + row.englishUtf8 + "\" is longer than 65,535 UTF-16 code units");
        }
        english << "    " << literal(row.englishUtf8) << "\n";
        arabic << "    " << literal(row.arabicUtf8) << "\n";
        table << "    {" << englishAt << ", " << arabicAt << ", " << row.englishUtf16.size() << ", "
              << row.arabicUtf16Length << "},\n";
        englishAt += row.englishUtf16.size();
        arabicAt += row.arabicUtf16Length;
    }
    if (englishAt > 0xFFFFFFFFu || arabicAt > 0xFFFFFFFFu) {
        throw std::runtime_error("the table's text does not fit 32-bit places");
    }
    std::ostringstream out;
    out << "// Generated by ui_copy_table_gen from locale/data/ui_copy_ar*.json. Do not edit: change the data file.\n";
    out << "// " << rows.size() << " rows, sorted by the UTF-16 code units of the English key.\n";
    out << "inline constexpr char16_t kGeneratedEnglish[] =\n" << english.str() << ";\n";
    out << "inline constexpr char16_t kGeneratedArabic[] =\n" << arabic.str() << ";\n";
    out << "inline constexpr Row kGeneratedRows[] = {\n" << table.str() << "};\n";

    const std::string text = out.str();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
}

}  // namespace

// ui_copy_table_gen <output.inc> <ui_copy_ar.json> [more data files …]: one table from every file.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: ui_copy_table_gen <output.inc> <ui_copy_ar.json>...\n";
        return 2;
    }
    std::vector<Row> all;
    for (int i = 2; i < argc; ++i) {
        try {
            std::vector<Row> rows = readRows(readFile(argv[i]));
            all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        } catch (const std::exception& error) {
            std::cerr << "ui_copy_table_gen: " << argv[i] << ": " << error.what() << '\n';
            return 1;
        }
    }
    try {
        writeTable(mergeRows(std::move(all)), argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "ui_copy_table_gen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
