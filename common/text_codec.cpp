/*
 * Converts text between the disk charset and UTF-8 through iconv. Both public functions return
 * pure ASCII unchanged, as its bytes are the same in both charsets, and send the rest through
 * convert(). Bad input does not throw; it leaves replacement text in the result.
 */
#include "common/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace common {
namespace {

constexpr const char* kDiskCharset = "GB18030";

// Converts with iconv, replacing each byte iconv cannot take with `replacement`
// and going on after it.
std::string convert(std::string_view input, const char* from, const char* to,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no text conversion from ") + from + " to " + to);
    }
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) break;
        // The buffer is full but the input is sound: iconv has moved in and inLeft past what it
        // took, so the next round continues there.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
        out.append(replacement);
        ++in;
        --inLeft;
    }
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // A call without input makes iconv write out whatever it still holds back.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    iconv_close(cd);
    return out;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    return convert(gbk, kDiskCharset, "UTF-8", "\xEF\xBF\xBD");
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert(utf8, "UTF-8", kDiskCharset, "?");
}

}  // namespace common
