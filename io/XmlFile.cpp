#include "io/XmlFile.h"

#include <optional>
#include <sstream>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/SafeText.h"

namespace ovrel {

namespace {

std::string Str(std::string_view s) { return std::string(s); }

// The element's own text (its text and CDATA children); false when it has child elements
// but no text at all.
bool OwnText(XmlNode node, std::string& text) {
    text.clear();
    bool elements = false, texts = false;
    for (XmlNode c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            text += c.value();
            texts = true;
        } else if (c.type() == pugi::node_element) {
            elements = true;
        }
    }
    return texts || !elements;
}

}  // namespace

TXMLFile::TXMLFile(Notifier* notifier) : notifier_(notifier) {}

bool TXMLFile::Open(const std::string& file_name, XmlNode& root, bool clear) {
    FileName = file_name;
    Document.reset();
    root = XmlNode();
    CurrentNode = XmlNode();
    Status = 0;
    if (clear) return false;
    std::string text;
    if (!ReadWholeFile(file_name, text)) {
        Status = 1;
        return false;
    }
    return OpenText(text, root);
}

bool TXMLFile::OpenText(std::string_view text, XmlNode& root) {
    Document.reset();
    root = XmlNode();
    pugi::xml_parse_result r =
        Document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) Document.reset();
    root = Document.document_element();
    Status = root ? 0 : 1;
    return bool(root);
}

bool TXMLFile::CheckRoot(std::string_view name, std::string_view program, std::string_view version) {
    XmlNode root = Document.document_element();
    if (!root) {
        Status = 1;
        return false;
    }
    Status = 0;
    if (!EqualNoCase(root.name(), name)) return false;
    if (!program.empty() && !EqualNoCase(root.attribute("program").value(), program)) return false;
    if (!version.empty() && !EqualNoCase(root.attribute("version").value(), version)) return false;
    return true;
}

void TXMLFile::WriteRoot(std::string_view name, std::string_view program, XmlNode& root,
                         std::string_view version) {
    Document.reset();
    XmlNode decl = Document.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    root = Document.append_child(Str(name).c_str());
    root.append_attribute("program") = Str(program).c_str();
    root.append_attribute("generator") = "Pellucor Software";
    root.append_attribute("version") = Str(version).c_str();
    WriteStatus = root ? 0 : 1;
}

namespace {

// Makes one node's name, value and attributes valid XML text.
struct ValidTextWalker : pugi::xml_tree_walker {
    static void Mend(XmlNode node) {
        if (*node.name() && !IsValidXmlText(node.name())) node.set_name(ValidXmlText(node.name()).c_str());
        if (*node.value() && !IsValidXmlText(node.value()))
            node.set_value(ValidXmlText(node.value()).c_str());
        for (pugi::xml_attribute a : node.attributes()) {
            if (!IsValidXmlText(a.name())) a.set_name(ValidXmlText(a.name()).c_str());
            if (!IsValidXmlText(a.value())) a.set_value(ValidXmlText(a.value()).c_str());
        }
    }
    bool for_each(XmlNode& node) override {
        Mend(node);
        return true;
    }
};

}  // namespace

std::string SavedXmlText(const pugi::xml_document& document) {
    // The handles of a document are shallow: mending through them leaves `document` itself
    // as the caller's, only its texts are made valid.
    XmlNode top = document;
    ValidTextWalker walker;
    top.traverse(walker);
    // The text is always UTF-8, so a declaration naming another encoding is corrected.
    for (XmlNode n = top.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration && n.attribute("encoding"))
            n.attribute("encoding").set_value("UTF-8");
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string TXMLFile::Text() const { return SavedXmlText(Document); }

bool TXMLFile::Save() {
    if (FileName.empty()) {
        (notifier_ ? *notifier_ : DefaultNotifier()).Message("File name not known");
        return false;
    }
    WriteFileAtomically(FileName, Text());
    return true;
}

bool TXMLFile::FindChild(XmlNode parent, std::string_view name, XmlNode& node, bool create) {
    node = XmlNode();
    if (!parent) {
        Status = 4;
        return false;
    }
    node = parent.child(Str(name).c_str());
    if (!node && create) node = parent.append_child(Str(name).c_str());
    Status = node ? 0 : 2;
    return bool(node);
}

bool TXMLFile::NodePath(XmlNode parent, const std::vector<std::string>& names, XmlNode& node,
                        bool create) {
    node = XmlNode();
    CurrentNode = XmlNode();
    if (names.empty()) {
        node = parent;
    } else {
        size_t first = 0;
        XmlNode at = parent;
        if (!at) {
            // The path starts at the document element, which must carry the first name.
            at = Document.document_element();
            if (!at && create) {
                at = Document.append_child(names[0].c_str());
            } else if (!at || at.name() != names[0]) {
                // A document has one root: a path naming another is not added beside it.
                Status = 2;
                return false;
            }
            first = 1;
        }
        for (size_t i = first; i < names.size() && at; ++i) {
            XmlNode next = at.child(names[i].c_str());
            if (!next && create) next = at.append_child(names[i].c_str());
            at = next;
        }
        node = at;
    }
    CurrentNode = node;
    Status = node ? 0 : 2;
    return bool(node);
}

XmlNode TXMLFile::AddChild(XmlNode parent, std::string_view name) {
    if (!parent) {
        WriteStatus = 2;
        return XmlNode();
    }
    XmlNode node = parent.append_child(Str(name).c_str());
    WriteStatus = node ? 0 : 1;
    return node;
}

bool TXMLFile::FindChildWith(XmlNode parent, std::string_view name, std::string_view key_name,
                             std::string_view key_value, XmlNode& node, bool create) {
    node = XmlNode();
    if (!parent) {
        Status = 4;
        return false;
    }
    const std::string n = Str(name), k = Str(key_name);
    for (XmlNode c = parent.child(n.c_str()); c; c = c.next_sibling(n.c_str())) {
        std::string text;
        if (XmlNode key = c.child(k.c_str()); key && OwnText(key, text) && EqualNoCase(Trim(text), TrimView(key_value))) {
            node = c;
            Status = 0;
            return true;
        }
    }
    if (create) {
        node = parent.append_child(n.c_str());
        node.append_child(k.c_str()).text().set(Str(key_value).c_str());
        Status = 0;
        return true;
    }
    Status = 2;
    return false;
}

std::string TXMLFile::GetAttribute(XmlNode node, std::string_view name, std::string_view fallback) {
    if (!node) {
        Status = 4;
        return Str(fallback);
    }
    pugi::xml_attribute a = node.attribute(Str(name).c_str());
    if (!a || *a.value() == '\0') {
        Status = 6;
        return Str(fallback);
    }
    Status = 0;
    return a.value();
}

std::string TXMLFile::ReadText(XmlNode parent, std::string_view name, std::string_view fallback) {
    if (!parent) {
        Status = 4;
        return Str(fallback);
    }
    XmlNode node = parent.child(Str(name).c_str());
    if (!node) {
        Status = 2;
        return Str(fallback);
    }
    std::string text;
    if (!OwnText(node, text)) {
        Status = 5;
        return Str(fallback);
    }
    Status = 0;
    return text;
}

namespace {

// A text just read (status 0) converted to a value; a text that does not convert gives the
// fallback with status 3, a failed read the fallback with its own status.
template <class T, class Parse>
T Converted(const std::string& text, int& status, T fallback, Parse parse) {
    if (status != 0) return fallback;
    if (std::optional<T> v = parse(text)) return *v;
    status = 3;
    return fallback;
}

std::optional<bool> BoolOf(const std::string& text) {
    bool v = false;
    if (TXMLFile::ParseBool(text, v)) return v;
    return std::nullopt;
}

std::optional<double> DoubleOf(const std::string& text) { return ParseDouble(text); }
std::optional<long long> IntegerOf(const std::string& text) { return ParseInteger(text); }

}  // namespace

double TXMLFile::ReadFloat(XmlNode parent, std::string_view name, double fallback) {
    const std::string text = ReadText(parent, name);
    return Converted(text, Status, fallback, DoubleOf);
}

long long TXMLFile::ReadInt(XmlNode parent, std::string_view name, long long fallback) {
    const std::string text = ReadText(parent, name);
    return Converted(text, Status, fallback, IntegerOf);
}

bool TXMLFile::ParseBool(std::string_view text, bool& value) {
    std::string_view t = TrimView(text);
    if (EqualNoCase(t, "true") || EqualNoCase(t, "T") || EqualNoCase(t, "Yes")) {
        value = true;
        return true;
    }
    if (EqualNoCase(t, "false") || EqualNoCase(t, "F") || EqualNoCase(t, "No")) {
        value = false;
        return true;
    }
    return false;
}

bool TXMLFile::ReadBool(XmlNode parent, std::string_view name, bool fallback) {
    const std::string text = ReadText(parent, name);
    return Converted(text, Status, fallback, BoolOf);
}

double TXMLFile::ReadFloatAttr(XmlNode node, std::string_view name, double fallback) {
    const std::string text = GetAttribute(node, name);
    return Converted(text, Status, fallback, DoubleOf);
}

long long TXMLFile::ReadIntAttr(XmlNode node, std::string_view name, long long fallback) {
    const std::string text = GetAttribute(node, name);
    return Converted(text, Status, fallback, IntegerOf);
}

std::vector<std::string> TXMLFile::ReadList(XmlNode parent, std::string_view name,
                                            std::string_view key_name) {
    std::vector<std::string> list;
    if (!parent) {
        Status = 4;
        return list;
    }
    const std::string k = Str(key_name);
    for (XmlNode c : ChildNodes(parent, name)) {
        std::string text;
        XmlNode key = c.child(k.c_str());
        if (key && OwnText(key, text)) list.push_back(text);
    }
    Status = 0;
    return list;
}

std::vector<XmlNode> TXMLFile::ChildNodes(XmlNode parent, std::string_view name) const {
    std::vector<XmlNode> nodes;
    const std::string n = Str(name);
    for (XmlNode c = parent.child(n.c_str()); c; c = c.next_sibling(n.c_str())) nodes.push_back(c);
    return nodes;
}

XmlNode TXMLFile::WriteText(XmlNode parent, std::string_view name, bool replace, std::string_view text) {
    if (!parent) {
        WriteStatus = 2;
        return XmlNode();
    }
    const std::string n = Str(name);
    XmlNode node = replace ? parent.child(n.c_str()) : XmlNode();
    if (!node) node = parent.append_child(n.c_str());
    // The element's text replaces whatever it held.
    while (node.first_child()) node.remove_child(node.first_child());
    WriteStatus = node && node.text().set(ValidXmlText(text).c_str()) ? 0 : 1;
    return node;
}

XmlNode TXMLFile::WriteFloat(XmlNode parent, std::string_view name, bool replace,
                             std::string_view format, double value) {
    return WriteText(parent, name, replace, Format(format, value));
}

XmlNode TXMLFile::WriteInt(XmlNode parent, std::string_view name, bool replace, long long value) {
    return WriteText(parent, name, replace, Format("%d", value));
}

XmlNode TXMLFile::WriteBool(XmlNode parent, std::string_view name, bool replace, bool value) {
    return WriteText(parent, name, replace, value ? "true" : "false");
}

void TXMLFile::WriteAttribute(XmlNode node, std::string_view name, std::string_view text) {
    if (!node) {
        WriteStatus = 2;
        return;
    }
    const std::string n = Str(name);
    pugi::xml_attribute a = node.attribute(n.c_str());
    if (!a) a = node.append_attribute(n.c_str());
    WriteStatus = a && a.set_value(ValidXmlText(text).c_str()) ? 0 : 1;
}

}  // namespace ovrel
