#pragma once
// TXMLFile: the typed element and attribute helper through which every part of a data file
// reads and writes its elements. The document is a pugixml DOM held in memory; Save() writes
// it indented, as UTF-8, atomically.
//
// Reads never raise: a missing element or attribute or a text that does not convert gives the
// default and records why in Status:
//   0 success; 1 the file could not be parsed or the document has no root; 2 the child element
//   is missing; 3 the text could not be converted; 4 no parent element was given; 5 the element
//   holds child elements but no text of its own; 6 the attribute is missing or empty.
// Writes record WriteStatus: 0 success; 1 the text could not be set; 2 no parent was given.
// Element names compare exactly; key values, booleans and the root check ignore letter case.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "io/Notifier.h"

namespace ovrel {

using XmlNode = pugi::xml_node;

class TXMLFile {
public:
    explicit TXMLFile(Notifier* notifier = nullptr);

    std::string FileName;
    pugi::xml_document Document;
    int Status = 0;
    int WriteStatus = 0;
    XmlNode CurrentNode;

    // Remembers the name; when the file exists it is parsed (a failure sets Status 1 and
    // empties the document). `root` becomes the document element. With `clear` the document
    // is emptied (for saving). Returns true when the document has a root.
    bool Open(const std::string& file_name, XmlNode& root, bool clear);
    // Parses a text instead of a file (FileName is left as it is).
    bool OpenText(std::string_view text, XmlNode& root);
    // The root is named `name`; when `program` is not empty its "program" attribute equals it;
    // when `version` is not empty its "version" attribute equals it (all without regard to case).
    bool CheckRoot(std::string_view name, std::string_view program, std::string_view version = {});
    // Empties the document and creates the root with "program", "generator" and "version".
    void WriteRoot(std::string_view name, std::string_view program, XmlNode& root,
                   std::string_view version);
    // Writes the document to FileName (atomically). An empty FileName gives the message
    // "File name not known" and false; a failed write raises ovrel::FileError and leaves an
    // existing file as it was.
    bool Save();
    // The document as the text Save() writes.
    std::string Text() const;

    bool FindChild(XmlNode parent, std::string_view name, XmlNode& node, bool create = false);
    // Walks a path of element names from `parent`, finding (or with `create` adding) each.
    // Without a parent the path starts at the document element, which must carry the first
    // name; an empty document gets it as its root (with `create`), but no second root is added.
    bool NodePath(XmlNode parent, const std::vector<std::string>& names, XmlNode& node,
                  bool create = false);
    XmlNode AddChild(XmlNode parent, std::string_view name);
    bool FindChildWith(XmlNode parent, std::string_view name, std::string_view key_name,
                       std::string_view key_value, XmlNode& node, bool create = false);

    std::string GetAttribute(XmlNode node, std::string_view name, std::string_view fallback = {});
    std::string ReadText(XmlNode parent, std::string_view name, std::string_view fallback = {});
    double ReadFloat(XmlNode parent, std::string_view name, double fallback);
    long long ReadInt(XmlNode parent, std::string_view name, long long fallback);
    // "true", "T", "Yes" and "false", "F", "No" (any case); other texts give the fallback.
    bool ReadBool(XmlNode parent, std::string_view name, bool fallback);
    double ReadFloatAttr(XmlNode node, std::string_view name, double fallback);
    long long ReadIntAttr(XmlNode node, std::string_view name, long long fallback);
    std::vector<std::string> ReadList(XmlNode parent, std::string_view name, std::string_view key_name);
    std::vector<XmlNode> ChildNodes(XmlNode parent, std::string_view name) const;

    // With `replace` the first child `name` is reused (or added), else a new one is added.
    // Texts are written as ValidXmlText gives them (a NUL too becomes U+FFFD).
    XmlNode WriteText(XmlNode parent, std::string_view name, bool replace, std::string_view text);
    // The value written with a C-style format such as "%0.3f" (always with ".").
    XmlNode WriteFloat(XmlNode parent, std::string_view name, bool replace, std::string_view format,
                       double value);
    XmlNode WriteInt(XmlNode parent, std::string_view name, bool replace, long long value);
    XmlNode WriteBool(XmlNode parent, std::string_view name, bool replace, bool value);
    // Sets (or adds) an attribute of an element.
    void WriteAttribute(XmlNode node, std::string_view name, std::string_view text);

    // The converters behind ReadBool and the number reads, for texts read elsewhere.
    static bool ParseBool(std::string_view text, bool& value);

private:
    Notifier* notifier_;
};

// The text of a document as it is saved: indented, UTF-8 (a declaration naming another
// encoding is corrected), with every element name, text and attribute made valid XML 1.0
// (ValidXmlText), so that a saved file always parses, whatever texts were put into it.
std::string SavedXmlText(const pugi::xml_document& document);

}  // namespace ovrel
