// Fuzz target: opening a data file - the XML envelope and its file properties, falling back to
// the older binary form - then walking the document with the typed readers and saving it again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/DataFile.h"
#include "io/Error.h"

namespace {

void Walk(ovrel::TXMLFile& file, ovrel::XmlNode node, int depth) {
    if (depth > 64) return;
    for (ovrel::XmlNode c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        file.ReadText(node, c.name());
        file.ReadFloat(node, c.name(), 0);
        file.ReadInt(node, c.name(), 0);
        file.ReadBool(node, c.name(), false);
        for (auto a = c.first_attribute(); a; a = a.next_attribute()) {
            file.GetAttribute(c, a.name());
            file.ReadFloatAttr(c, a.name(), 0);
        }
        file.ReadList(node, c.name(), "name");
        Walk(file, c, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    ovrel::SilentNotifier quiet;
    ovrel::TDataFile file(&quiet);
    ovrel::TFileProps props;
    try {
        if (!file.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), "ovrel", props))
            return 0;
    } catch (const ovrel::ReadError&) {
        return 0;
    }
    if (file.FileKind == ovrel::TDataFile::Kind::Xml) {
        Walk(file.Xml, file.Root, 0);
        ovrel::XmlNode node;
        file.Xml.NodePath(ovrel::XmlNode(), {"datafile", "ovrel", "fat"}, node);
        file.Xml.FindChildWith(file.Root, "item", "maker", "Typical", node);
    }
    // What was read saves and reads back.
    ovrel::TXMLFile out(&quiet);
    ovrel::XmlNode root;
    out.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
    props.SaveXml(out, root);
    ovrel::TDataFile again(&quiet);
    ovrel::TFileProps back;
    if (!again.OpenBytes(out.Text(), "ovrel", back)) __builtin_trap();
    return 0;
}
