// A validating pull reader over a whole JSON text in memory, for a reader written for one answer's
// usual shape (thousands of records of the same members), which asks for each member and value in the
// order it expects them instead of reacting to a general parser's events.
//
// It reads strict JSON (RFC 8259: no comments, no trailing commas, UTF-8 checked as RFC 3629) and gives
// up on what it leaves to the general parser: a string with an escape, a number it does not read to
// the same double as Boost.JSON's parser (more than 15 digits before the point or 16 after it, more
// than 18 in all, an exponent past ±22, more than 17 digits near the text's end) and nesting over 500
// levels. After a failure every call fails, and the caller reads the text with the general parser,
// which then decides: what the scanner accepts is valid JSON, and each value it gives is the one
// Boost.JSON gives for the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace json_scan {

// A number as Boost.JSON delivers it: an integer without point or exponent, else a double.
struct Number {
    bool isInteger = false;
    std::int64_t integer = 0;
    double real = 0;
};

// Whether the `size` bytes at `a` and `b` are the same, without a call for the short keys and values
// a reader compares by the hundred thousand (the library's memcmp is not inlined for a length known
// only at run time).
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, std::size_t size) {
#if defined(__SSE2__)
    if (size >= 16) {
        // Sixteen at a time (the stretches a record repeats run to a hundred bytes and more), the last
        // sixteen overlapping the ones before.
        auto same16 = [](const char* x, const char* y) {
            const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
            const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(left, right)) == 0xFFFF;
        };
        for (std::size_t at = 0; at + 16 < size; at += 16) {
            if (!same16(a + at, b + at)) {
                return false;
            }
        }
        return same16(a + size - 16, b + size - 16);
    }
#endif
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + at, 8);
            std::memcpy(&y, b + at, 8);
            if (x != y) {
                return false;
            }
        }
        if (at == size) {
            return true;
        }
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + size - 8, 8);
        std::memcpy(&y, b + size - 8, 8);
        return x == y;
    }
    if (size >= 4) {
        // The first four and the last four, overlapping.
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t u = 0;
        std::uint32_t v = 0;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        std::memcpy(&u, a + size - 4, 4);
        std::memcpy(&v, b + size - 4, 4);
        return ((x ^ y) | (u ^ v)) == 0;
    }
    for (std::size_t at = 0; at < size; ++at) {
        if (a[at] != b[at]) {
            return false;
        }
    }
    return true;
}
[[gnu::always_inline]] inline bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

class Scanner {
public:
    static constexpr int kMaxDepth = 500;

    explicit Scanner(std::string_view text)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    [[nodiscard]] bool ok() const { return !m_failed; }
    // Ends the reading: every call from now fails.
    bool fail() {
        m_failed = true;
        m_p = m_end;
        return false;
    }
    // Where `bytes` (a string this scanner gave) starts in the text.
    [[nodiscard]] std::size_t offsetOf(std::string_view bytes) const {
        return static_cast<std::size_t>(bytes.data() - m_begin);
    }

    // Where the reading stands: a point it may return to with rewind(); where the text ends.
    [[nodiscard]] const char* cursor() const { return m_p; }
    [[nodiscard]] const char* textEnd() const { return m_end; }
    // Returns to a point cursor() gave before, while no call has failed (the nesting is not undone: for
    // a caller that returns to the start of a value it has not closed).
    void rewind(const char* at) {
        if (!m_failed) {
            m_p = at;
        }
    }
    // Reads past `bytes` when the text goes on with exactly them. They must be bytes this scanner read
    // before in the same context (their grammar was checked then: the same bytes after the same
    // grammar read the same way again).
    [[gnu::always_inline]] bool follows(std::string_view bytes) {
        if (static_cast<std::size_t>(m_end - m_p) < bytes.size() ||
            !sameBytes(m_p, bytes.data(), bytes.size())) {
            return false;
        }
        m_p += bytes.size();
        return true;
    }

    // How many containers are open, and a change of it for containers opened or closed by bytes read
    // through follows().
    [[nodiscard]] int depth() const { return m_depth; }
    void nested(int levels) { m_depth += levels; }

    // The next value's first byte after white space: '{', '[', '"', 't', 'f', 'n', '-' or a digit for a
    // value, else what stands there ('\0' at the end or after a failure).
    [[nodiscard]] char peek() {
        skipSpace();
        return current();
    }
    // The byte at the cursor, for a reader that has read the white space before it (peek(), or bytes
    // through follows() that end where a value starts): '\0' at the end or after a failure.
    [[nodiscard]] char current() const { return m_p < m_end ? *m_p : '\0'; }

    // '{', then member() until it answers false.
    bool beginObject() { return open('{'); }
    // The object's next member's key (its bytes between the quotes) with its ':' read; false at the
    // object's end (read) or on failure (ok() tells them apart). `first` starts true for each object.
    bool member(bool& first, std::string_view& key) { return member(first, key, {}); }
    // The same, told the key that usually comes here (the same member of the record before): when it
    // is that key its bytes are compared rather than scanned. `expected` must be a key this scanner gave
    // from the same text, or printable ASCII without quotes or backslashes.
    bool member(bool& first, std::string_view& key, std::string_view expected) {
        if (!next(first, '}')) {
            return false;
        }
        const std::size_t size = expected.size();
        if (size > 0 && static_cast<std::size_t>(m_end - m_p) > size + 2 && *m_p == '"' &&
            m_p[size + 1] == '"' && sameBytes(m_p + 1, expected.data(), size)) {
            key = std::string_view(m_p + 1, size);
            m_p += size + 2;
        } else if (!string(key)) {
            return false;
        }
        skipSpace();
        if (m_p >= m_end || *m_p != ':') {
            return fail();
        }
        ++m_p;
        return true;
    }

    // '[', then element() before each value until it answers false.
    bool beginArray() { return open('['); }
    // True when a value follows (its separator read); false at the array's end (read) or on failure.
    bool element(bool& first) { return next(first, ']'); }

    // A string's bytes between its quotes (checked UTF-8, no escapes).
    [[gnu::always_inline]] bool string(std::string_view& out) {
        skipSpace();
        return stringHere(out);
    }
    // The same, with the string at the cursor (its white space read before).
    [[gnu::always_inline]] bool stringHere(std::string_view& out) {
        if (m_p >= m_end || *m_p != '"') {
            return fail();
        }
        const char* start = ++m_p;
        for (;;) {
#if defined(__SSE2__)
            while (m_end - m_p >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_p));
                // A quote, a backslash, a control byte or (as a negative byte) one of a UTF-8 sequence.
                const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                                     _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
                if (mask == 0) {
                    m_p += 16;
                    continue;
                }
                m_p += __builtin_ctz(mask);
                break;
            }
#endif
            while (m_p < m_end && isPlain(static_cast<unsigned char>(*m_p))) {
                ++m_p;
            }
            if (m_p >= m_end) {
                return fail();
            }
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(m_p - start));
                ++m_p;
                return true;
            }
            if (c < 0x80 || !utf8Sequence()) {
                return fail();  // an escape (left to the general parser), a control byte, bad UTF-8
            }
        }
    }

    bool number(Number& out) {
        skipSpace();
        return numberHere(out);
    }
    // The same, with the number at the cursor (its white space read before).
    bool numberHere(Number& out) {
        const char* p = m_p;
        const bool negative = p < m_end && *p == '-';
        p += negative ? 1 : 0;
        // Boost.JSON reads a number with 33 bytes or more after its sign on a faster path that keeps
        // every digit of up to 18 (and the slower one drops digits once the mantissa passes 2^53).
        const bool longPath = m_end - p >= 33;
        std::uint64_t mantissa = 0;
        int intDigits = 0;
        if (p < m_end && *p == '0') {
            ++p;  // a leading zero stands alone
        } else {
            intDigits = digits(p, mantissa);
            if (intDigits == 0) {
                return fail();
            }
        }
        int fracDigits = 0;
        bool real = false;
        if (p < m_end && *p == '.') {
            ++p;
            real = true;
            fracDigits = digits(p, mantissa);
            if (fracDigits == 0 || fracDigits > 16) {
                return fail();
            }
        }
        if (intDigits > 15 || intDigits + fracDigits > 18) {
            return fail();
        }
        int exponent = 0;
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            real = true;
            const bool negativeExponent = p < m_end && *p == '-';
            p += (p < m_end && (*p == '-' || *p == '+')) ? 1 : 0;
            int digits = 0;
            while (p < m_end && isDigit(*p)) {
                exponent = exponent * 10 + (*p - '0');
                ++p;
                if (++digits > 3) {
                    return fail();
                }
            }
            if (digits == 0) {
                return fail();
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
        if (p < m_end && isNumberByte(*p)) {
            return fail();  // "01", "1.2.3", "1e5e": not one number
        }
        m_p = p;
        if (!real) {
            out.isInteger = true;
            out.integer =
                negative ? -static_cast<std::int64_t>(mantissa) : static_cast<std::int64_t>(mantissa);
            return true;
        }
        const int scale = exponent - fracDigits;
        constexpr std::uint64_t kExact = (std::uint64_t(1) << 53) - 1;
        if (scale < -22 || scale > 22 || (!longPath && fracDigits > 0 && mantissa / 10 > kExact)) {
            return fail();
        }
        // As Boost.JSON's parser: the digits as a double, then one division or multiplication by an
        // exact power of ten (so also the correctly rounded value).
        // (Below 10^18: the signed conversion, one instruction, gives the same double.)
        double x = static_cast<double>(static_cast<std::int64_t>(mantissa));
        x = negative ? -x : x;
        out.isInteger = false;
        out.real = scale < 0 ? x / kPowers[-scale] : x * kPowers[scale];
        return true;
    }

    bool boolean(bool& out) {
        skipSpace();
        if (literal("true")) {
            out = true;
            return true;
        }
        if (literal("false")) {
            out = false;
            return true;
        }
        return fail();
    }
    bool null() {
        skipSpace();
        return literal("null") || fail();
    }

    // Reads past any one value, checking it.
    bool skip() {
        switch (peek()) {
            case '{': {
                if (!beginObject()) {
                    return false;
                }
                bool first = true;
                std::string_view key;
                while (member(first, key)) {
                    if (!skip()) {
                        return false;
                    }
                }
                return ok();
            }
            case '[': {
                if (!beginArray()) {
                    return false;
                }
                bool first = true;
                while (element(first)) {
                    if (!skip()) {
                        return false;
                    }
                }
                return ok();
            }
            case '"': {
                std::string_view text;
                return string(text);
            }
            case 't':
            case 'f': {
                bool flag = false;
                return boolean(flag);
            }
            case 'n':
                return null();
            default:
                return skipNumber();
        }
    }

    // Reads past the value at the cursor (its white space read before), checking it, told its first
    // byte `next` (current()): a string or a number is read there and then.
    [[gnu::always_inline]] bool skipHere(char next) {
        if (next == '"') {
            std::string_view text;
            return stringHere(text);
        }
        if (next == '-' || isDigit(next)) {
            return skipNumber();
        }
        return skip();
    }

    // A byte that may stand within a number ("01", "1.2.3", "1e5e" are not one number).
    static bool isNumberByte(char c) {
        return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    }

    // Only white space remains.
    bool end() {
        skipSpace();
        return (!m_failed && m_p == m_end) || fail();
    }

private:
    static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    static bool isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    // Reads the digits at `p` into `mantissa` (eight at a time where eight follow), up to 16 of them (a
    // longer run is read on and counted, its value no longer kept): how many there were.
    int digits(const char*& p, std::uint64_t& mantissa) const {
        int count = 0;
        while (m_end - p >= 8 && count < 16) {
            std::uint64_t v = 0;
            std::memcpy(&v, p, 8);
            // Eight ASCII digits: each byte's high half is 3 and adding 6 does not carry out of it.
            if ((v & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
                ((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL) {
                break;
            }
            v -= 0x3030303030303030ULL;
            v = (v * 10) + (v >> 8);
            v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
                 (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
                32;
            mantissa = mantissa * 100000000ULL + v;
            p += 8;
            count += 8;
        }
        while (p < m_end && isDigit(*p)) {
            if (count < 19) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            }
            ++p;
            ++count;
        }
        return count;
    }
    static bool isPlain(unsigned char c) {
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    }

    void skipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            ++m_p;
        }
    }

    // Reads up to a container's next entry (past the comma after the one before): false at the
    // container's end (`close` read) or on failure.
    bool next(bool& first, char close) {
        skipSpace();
        if (m_p >= m_end) {
            return fail();
        }
        if (*m_p == close) {
            ++m_p;
            --m_depth;
            return false;
        }
        if (!first) {
            if (*m_p != ',') {
                return fail();
            }
            ++m_p;
            skipSpace();
            if (m_p < m_end && *m_p == close) {
                return fail();  // a trailing comma
            }
        }
        first = false;
        return true;
    }

    bool open(char bracket) {
        skipSpace();
        if (m_p >= m_end || *m_p != bracket || ++m_depth > kMaxDepth) {
            return fail();
        }
        ++m_p;
        return true;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
            std::memcmp(m_p, word.data(), word.size()) != 0) {
            return false;
        }
        m_p += word.size();
        // "truex", "null1": what follows a literal must end it.
        if (m_p < m_end &&
            ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z') || isNumberByte(*m_p))) {
            return fail();
        }
        return true;
    }

    // One UTF-8 sequence of two to four bytes at m_p, as RFC 3629 allows (no overlong forms, no
    // surrogates, nothing past U+10FFFF).
    bool utf8Sequence() {
        const auto* p = reinterpret_cast<const unsigned char*>(m_p);
        const auto left = m_end - m_p;
        auto tail = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
        const unsigned c = p[0];
        int size = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            size = 2;
        } else if (c >= 0xE0 && c <= 0xF4) {
            // The second byte's range is narrower after E0 and F0 (no overlong form), ED (no surrogate) and
            // F4 (nothing past U+10FFFF).
            const unsigned low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
            const unsigned high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
            if (left < 2 || p[1] < low || p[1] > high) {
                return false;
            }
            size = c < 0xF0 ? 3 : 4;
        } else {
            return false;
        }
        for (int i = 1; i < size; ++i) {
            if (!tail(i)) {
                return false;
            }
        }
        m_p += size;
        return true;
    }

    // A number's grammar only (its value is not made).
    bool skipNumber() {
        const char* p = m_p;
        p += (p < m_end && *p == '-') ? 1 : 0;
        if (p < m_end && *p == '0') {
            ++p;
        } else {
            const char* digits = p;
            while (p < m_end && isDigit(*p)) {
                ++p;
            }
            if (p == digits) {
                return fail();
            }
        }
        if (p < m_end && *p == '.') {
            const char* digits = ++p;
            while (p < m_end && isDigit(*p)) {
                ++p;
            }
            if (p == digits) {
                return fail();
            }
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            p += (p < m_end && (*p == '-' || *p == '+')) ? 1 : 0;
            const char* digits = p;
            while (p < m_end && isDigit(*p)) {
                ++p;
            }
            if (p == digits) {
                return fail();
            }
        }
        if (p < m_end && isNumberByte(*p)) {
            return fail();
        }
        m_p = p;
        return true;
    }

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    int m_depth = 0;
    bool m_failed = false;
};

}  // namespace json_scan
