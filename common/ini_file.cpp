/*
 * Holds an INI file as a list of UTF-8 lines and parses them again at each lookup, so comments and
 * unknown lines keep their place. load() decodes the bytes and fromText() splits them; value() and
 * setValue() find their line through locate(), and string() builds on value(). For writing, text()
 * joins the lines and save() encodes them. leadingInteger() stands apart and works on any text.
 */
#include "common/ini_file.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

#include "common/file_io.h"
#include "common/text_codec.h"

namespace common {
namespace {

// load() passes this to readFile(), which throws FileError for a longer file.
constexpr std::size_t kMaxIniBytes = 16u << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The sizes are compared first because std::equal takes no end for b. The casts matter too:
// tolower is undefined for negative char values, which UTF-8 bytes can give.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Text after the first ']' is ignored: "[ Main ] x" gives "Main". The result is a view into the
// line, as in entry().
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c".
std::optional<Entry> entry(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';') return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Cuts UTF-8 text after `maxChars` characters without splitting one.
std::string cutChars(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not count. With maxChars 1, the
        // bytes C3 A9 61 are cut at index 2, where the second character starts.
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && chars++ == maxChars) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

}  // namespace

IniFile IniFile::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return IniFile{};
    auto bytes = readFile(path, kMaxIniBytes);
    return fromText(
        gbkToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

IniFile IniFile::fromText(std::string_view text) {
    IniFile ini;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // text() ends each line with CR LF, so a CR kept here would be doubled on saving.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ini.m_lines.emplace_back(line);
        start = end + 1;
    }
    return ini;
}

// For the lines "[A]", "x=1", "", "[B]" and section A, sectionLine is 0 and insertAt is 2, so a
// new key goes above the blank line. The scan goes on after the key is found, as insertAt must
// pass the section's last entry.
IniFile::Location IniFile::locate(std::string_view section, std::string_view key) const {
    Location where;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (auto name = sectionName(m_lines[i])) {
            if (where.sectionLine) break;  // the first matching section is the one used
            inSection = equalsNoCase(*name, trim(section));
            if (inSection) {
                where.sectionLine = i;
                where.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (auto e = entry(m_lines[i])) {
            where.insertAt = i + 1;
            // The first of duplicate keys wins, for reading and for replacing alike.
            if (!where.keyLine && equalsNoCase(e->key, trim(key))) where.keyLine = i;
        }
    }
    return where;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    Location where = locate(section, key);
    if (!where.keyLine) return std::nullopt;
    // entry() has a result here, since locate() sets keyLine only for a line that parsed as one.
    return std::string(unquote(entry(m_lines[*where.keyLine])->value));
}

std::string IniFile::string(std::string_view section, std::string_view key,
                            std::string_view fallback, std::size_t maxChars) const {
    auto v = value(section, key);
    // The fallback is cut to maxChars as well.
    return cutChars(v ? std::string_view(*v) : fallback, maxChars);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(trim(key)) + "=" + std::string(value);
    Location where = locate(section, key);
    if (where.keyLine) {
        // The whole line is replaced, including the old spacing and quotes.
        m_lines[*where.keyLine] = line;
    } else if (where.sectionLine) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(where.insertAt), line);
    } else {
        // A last empty line gives way to the new section header.
        if (!m_lines.empty() && m_lines.back().empty()) m_lines.pop_back();
        m_lines.push_back("[" + std::string(trim(section)) + "]");
        m_lines.push_back(line);
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& line : m_lines)
        out += line + "\r\n";
    return out;
}

void IniFile::save(const std::filesystem::path& path) const {
    std::string gbk = utf8ToGbk(text());
    writeFileAtomically(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()));
}

long long leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // Only one sign is taken: "+-5" stops at the '-' and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        // Tests before multiplying, as signed overflow is undefined. At 922337203685477580 a digit
        // 7 still fits and gives exactly kMax, while an 8 saturates. The negative limit is -kMax,
        // so the negation below cannot overflow.
        if (value > (kMax - digit) / 10) return negative ? -kMax : kMax;  // saturate
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace common
