#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace knittool {

// A small tree of named values that `info` commands fill once and print
// either as readable text or as JSON.
class InfoNode {
  public:
    static InfoNode number(long long value);
    static InfoNode text(std::string value);
    static InfoNode list();
    static InfoNode object();
    static InfoNode numbers(const std::vector<long long>& values);

    // Objects keep their fields in the order they were added.
    InfoNode& add(std::string key, InfoNode value);
    InfoNode& add(std::string key, long long value) { return add(std::move(key), number(value)); }
    InfoNode& add(std::string key, std::string value) {
        return add(std::move(key), text(std::move(value)));
    }
    InfoNode& add(std::string key, const char* value) { return add(std::move(key), text(value)); }
    InfoNode& push(InfoNode value);

    void printJson(std::ostream& out, int indent = 0) const;
    // "key: value" lines; a list of objects gives one line per object.
    void printText(std::ostream& out, int indent = 0) const;

  private:
    enum class Kind { Number, Text, List, Object };
    explicit InfoNode(Kind kind) : m_kind(kind) {}
    bool isScalar() const { return m_kind == Kind::Number || m_kind == Kind::Text; }
    bool isScalarList() const;
    std::string scalarText() const;
    std::string inlineText() const;
    std::string bracketedText() const;

    Kind m_kind;
    long long m_number = 0;
    std::string m_text;
    std::vector<std::pair<std::string, InfoNode>> m_fields;
    std::vector<InfoNode> m_items;
};

}  // namespace knittool
