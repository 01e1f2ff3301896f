/*
 * Builds a tree of numbers, texts, lists and objects and prints it either as indented text or as
 * JSON. The factory functions fix a node's kind; add then fills objects and push fills lists, and
 * the printers read only the member that fits the kind. Both printers walk the tree recursively
 * and keep fields in the order they were added. Text output flattens deeper values onto one line
 * through inlineText and bracketedText, which call each other, whereas JSON output keeps the full
 * nesting.
 */
#include "tools/knittool/info_tree.h"

#include <cstdio>

namespace knittool {
namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Bytes from 0x80 up are copied as they are, so UTF-8 text stays intact. The cast in the
    // control character test matters where char is signed: such bytes would be negative there and
    // count as below 0x20.
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The count must not be negative: the cast would turn it into a huge length.
std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

}  // namespace

InfoNode InfoNode::number(long long value) {
    InfoNode node(Kind::Number);
    node.m_number = value;
    return node;
}

InfoNode InfoNode::text(std::string value) {
    InfoNode node(Kind::Text);
    node.m_text = std::move(value);
    return node;
}

InfoNode InfoNode::list() {
    return InfoNode(Kind::List);
}
InfoNode InfoNode::object() {
    return InfoNode(Kind::Object);
}

InfoNode InfoNode::numbers(const std::vector<long long>& values) {
    InfoNode node = list();
    for (long long value : values)
        node.push(number(value));
    return node;
}

// Appends without looking for the key, so adding one twice prints it twice. Returns the node
// itself so that calls can be chained.
InfoNode& InfoNode::add(std::string key, InfoNode value) {
    m_fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

InfoNode& InfoNode::push(InfoNode value) {
    m_items.push_back(std::move(value));
    return *this;
}

bool InfoNode::isScalarList() const {
    // An empty list counts as a scalar list, so it prints as "[]" in JSON and as a key with
    // nothing after it in text.
    if (m_kind != Kind::List) return false;
    for (const InfoNode& item : m_items) {
        if (!item.isScalar()) return false;
    }
    return true;
}

std::string InfoNode::scalarText() const {
    return m_kind == Kind::Number ? std::to_string(m_number) : m_text;
}

// A value on one line: lists joined by ", ", objects as "key: value; ...".
std::string InfoNode::inlineText() const {
    // The outermost value gets no brackets, nested ones do: a list of 1 and the list 2, 3 gives
    // "1, [2, 3]". Texts are not escaped, so the result is for reading, not for parsing.
    std::string out;
    switch (m_kind) {
        case Kind::Number:
        case Kind::Text:
            return scalarText();
        case Kind::List:
            for (std::size_t i = 0; i < m_items.size(); ++i)
                out += (i ? ", " : "") + m_items[i].bracketedText();
            return out;
        case Kind::Object:
            for (std::size_t i = 0; i < m_fields.size(); ++i) {
                const auto& [key, value] = m_fields[i];
                out += (i ? "; " : "") + key + ": " + value.bracketedText();
            }
            return out;
    }
    return out;
}

// A value nested in a line: lists in brackets, objects in braces.
std::string InfoNode::bracketedText() const {
    if (m_kind == Kind::List) return "[" + inlineText() + "]";
    if (m_kind == Kind::Object) return "{" + inlineText() + "}";
    return inlineText();
}

void InfoNode::printText(std::ostream& out, int indent) const {
    if (m_kind != Kind::Object) {
        out << spaces(indent) << inlineText() << "\n";
        return;
    }
    for (const auto& [key, value] : m_fields) {
        // Short values share the key's line. Other lists get one "- " line per item, with anything
        // deeper flattened into it, and only objects recurse with two more spaces.
        if (value.isScalar() || value.isScalarList()) {
            out << spaces(indent) << key << ": " << value.inlineText() << "\n";
        } else if (value.m_kind == Kind::List) {
            out << spaces(indent) << key << ":\n";
            for (const InfoNode& item : value.m_items)
                out << spaces(indent + 2) << "- " << item.inlineText() << "\n";
        } else {
            out << spaces(indent) << key << ":\n";
            value.printText(out, indent + 2);
        }
    }
}

// Starts writing where the caller left off and ends without a line break. The indent is that of
// the line the value begins on, which is where its closing bracket must line up.
void InfoNode::printJson(std::ostream& out, int indent) const {
    switch (m_kind) {
        case Kind::Number:
            out << m_number;
            return;
        case Kind::Text:
            out << jsonString(m_text);
            return;
        case Kind::List:
            if (isScalarList()) {
                out << "[";
                for (std::size_t i = 0; i < m_items.size(); ++i) {
                    out << (i ? ", " : "");
                    m_items[i].printJson(out, indent);
                }
                out << "]";
                return;
            }
            out << "[";
            for (std::size_t i = 0; i < m_items.size(); ++i) {
                // The line break goes before each item, with a comma from the second on, so no
                // comma follows the last.
                out << (i ? ",\n" : "\n") << spaces(indent + 2);
                m_items[i].printJson(out, indent + 2);
            }
            out << (m_items.empty() ? "]" : "\n" + spaces(indent) + "]");
            return;
        case Kind::Object:
            out << "{";
            for (std::size_t i = 0; i < m_fields.size(); ++i) {
                // Keys are escaped like text values, so any string can serve as a key.
                out << (i ? ",\n" : "\n") << spaces(indent + 2) << jsonString(m_fields[i].first)
                    << ": ";
                m_fields[i].second.printJson(out, indent + 2);
            }
            out << (m_fields.empty() ? "}" : "\n" + spaces(indent) + "}");
            return;
    }
}

}  // namespace knittool
