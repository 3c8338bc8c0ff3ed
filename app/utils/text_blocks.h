// Many short texts written into a few shared blocks of UTF-16 instead of one allocation each (the texts
// a reader makes for thousands of records). Each text handed out is an ordinary QString into its block
// that holds a reference to the block: a copy keeps the block alive as any QString copy keeps its data,
// a change detaches it, it ends with a NUL like every QString, and a block is freed with its last text.
//
// Blocks are kept small on purpose: a copy of a text that is then grown (+=, append, prepend) gets new
// data that keeps the text's place in its block, so up to a block's size of it goes unused.
#pragma once

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text_blocks_detail {

// References to one piece of Qt's shared data taken this many at a time, each handed out adopted by a
// new holder: thousands of holders cost one atomic operation for each batch, not one each. What is left
// over goes back with giveBack(), while the caller still holds its own reference (so never the last).
class ReferencesAhead {
public:
    static constexpr int kAhead = 256;

    void take(QArrayData* data) {
        if (m_spare == 0) {
            data->ref_.fetchAndAddRelaxed(kAhead);
            m_spare = kAhead;
        }
        --m_spare;
    }
    void giveBack(QArrayData* data) {
        if (m_spare > 0) {
            data->ref_.fetchAndSubRelease(m_spare);
            m_spare = 0;
        }
    }

private:
    int m_spare = 0;
};

}  // namespace text_blocks_detail

// Copies of one QString or QByteArray handed out by the thousand (a text a whole catalogue repeats),
// each an ordinary copy, without an atomic operation each (its references counted ahead).
template <typename T>
class CopiesAhead {
public:
    explicit CopiesAhead(T value) : m_value(std::move(value)) {}
    ~CopiesAhead() {
        if (m_value.data_ptr().d_ptr() != nullptr) {
            m_references.giveBack(m_value.data_ptr().d_ptr());
        }
    }
    CopiesAhead(const CopiesAhead&) = delete;
    CopiesAhead& operator=(const CopiesAhead&) = delete;

    [[nodiscard]] const T& value() const { return m_value; }
    [[nodiscard]] T copy() {
        auto& data = m_value.data_ptr();
        if (data.d_ptr() == nullptr) {
            return m_value;  // null, empty or raw data: nothing is counted
        }
        m_references.take(data.d_ptr());
        return T(typename T::DataPointer(data.d_ptr(), data.data(), data.size));
    }

private:
    T m_value;
    text_blocks_detail::ReferencesAhead m_references;
};

class TextBlocks {
public:
    // UTF-16 units a block (2 KB); a longer text gets a block of its own size.
    static constexpr qsizetype kBlockUnits = 1024;

    TextBlocks() = default;
    ~TextBlocks() { giveBack(); }
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;

    // Room for `units` units and the NUL after them, in the current block or a new one.
    [[nodiscard]] char16_t* room(qsizetype units) {
        if (m_block.d_ptr() == nullptr || m_block.constAllocatedCapacity() - m_used < units + 1) {
            giveBack();
            m_block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(std::max(units + 1, kBlockUnits)));
            Q_CHECK_PTR(m_block.data());
            m_used = 0;
        }
        return m_block.data() + m_used;
    }

    // Ends the text of `units` units written at `at` (from room()): its NUL written, the room after it
    // given to the next text.
    void close(char16_t* at, qsizetype units) {
        at[units] = u'\0';
        m_used = (at - m_block.data()) + units + 1;
    }

    // A text of `units` units at `at`, inside what has been closed in the current block (a null QString
    // when `units` is 0).
    [[nodiscard]] QString share(const char16_t* at, qsizetype units) {
        if (units == 0) {
            return QString();
        }
        takeReference();
        return QString(QString::DataPointer(m_block.d_ptr(), const_cast<char16_t*>(at), units));
    }

    // Another QString of `text`, the same as a copy; made without an atomic operation when the text lies
    // in the current block (a text just made here, given to a second holder).
    [[nodiscard]] QString copy(const QString& text) {
        // (QArrayDataPointer::d_ptr() is not const.)
        auto& data = const_cast<QString::DataPointer&>(text.data_ptr());
        if (m_block.d_ptr() == nullptr || data.d_ptr() != m_block.d_ptr()) {
            return text;
        }
        takeReference();
        return QString(QString::DataPointer(m_block.d_ptr(), const_cast<char16_t*>(data.data()), data.size));
    }

    // close() and share() of one text.
    [[nodiscard]] QString take(char16_t* at, qsizetype units) {
        close(at, units);
        return share(at, units);
    }

    // The UTF-8 `bytes` as QString::fromUtf8 reads them: ASCII widened into a block, anything else made
    // by Qt.
    [[nodiscard]] QString fromUtf8(std::string_view bytes) {
        const auto units = static_cast<qsizetype>(bytes.size());
        if (units == 0) {
            return QString::fromUtf8(bytes.data(), units);
        }
        char16_t* at = room(units);
        if (!widenAscii(bytes, at)) {
            return QString::fromUtf8(bytes.data(), units);
        }
        return take(at, units);
    }

    // widen() of ASCII `bytes` in the same pass as the check: false (and `to` written in part) when a
    // byte is 0x80 or above.
    [[nodiscard]] static bool widenAscii(std::string_view bytes, char16_t* to) {
        const char* from = bytes.data();
        std::size_t left = bytes.size();
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; left >= 16; left -= 16, from += 16, to += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            if (_mm_movemask_epi8(chunk) != 0) {
                return false;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(chunk, zero));
        }
#endif
        unsigned high = 0;
        for (; left > 0; --left) {
            const auto c = static_cast<unsigned char>(*from++);
            high |= c;
            *to++ = c;
        }
        return high < 0x80;
    }

    // Each byte of `bytes` as one unit at `to`.
    static void widen(std::string_view bytes, char16_t* to) {
        for (const char c : bytes) {
            *to++ = static_cast<unsigned char>(c);
        }
    }

private:
    // Each text handed out adopts one of the block's references counted ahead; what is left over goes
    // back when the block is left (its texts keep it alive as before).
    void takeReference() { m_references.take(m_block.d_ptr()); }
    void giveBack() {
        if (m_block.d_ptr() != nullptr) {
            m_references.giveBack(m_block.d_ptr());
        }
    }

    QString::DataPointer m_block;
    qsizetype m_used = 0;
    text_blocks_detail::ReferencesAhead m_references;
};
