#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A Windows private-profile (INI) file: "[section]" headers and "key=value"
// lines. Section and key names match case-insensitively, values are trimmed of
// surrounding blanks and of one pair of matching quotes. The file is GBK on
// disk and UTF-8 here. Lines it does not understand (comments, blanks) are kept
// as they are when the file is written back.
class IniFile {
  public:
    IniFile() = default;

    // A missing file gives an empty IniFile; a file that exists but cannot be
    // read throws FileError.
    static IniFile load(const std::filesystem::path& path);
    static IniFile fromText(std::string_view utf8Text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The value cut to at most `maxChars` characters, or `fallback` when the key is missing.
    std::string string(std::string_view section, std::string_view key,
                       std::string_view fallback = {}, std::size_t maxChars = 32767) const;

    // Sets a key, adding the key (after the section's last entry) or the
    // section (at the end) when missing.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;  // UTF-8, lines ended by CR LF
    // Writes the file in GBK, atomically. Throws FileError.
    void save(const std::filesystem::path& path) const;

  private:
    struct Location {
        std::optional<std::size_t> sectionLine;
        std::optional<std::size_t> keyLine;
        std::size_t insertAt = 0;  // the line after the section's last entry
    };
    Location locate(std::string_view section, std::string_view key) const;

    std::vector<std::string> m_lines;
};

// Converts a decimal number by its leading digits, as the C library's atoi
// does: leading blanks and one sign are taken, conversion stops at the first
// other character, no digits give 0. Out-of-range values saturate.
long long leadingInteger(std::string_view text);

}  // namespace common
