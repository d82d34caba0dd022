#include "io/XmlFile.h"

#include <gtest/gtest.h>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

class XmlFileTest : public ::testing::Test {
protected:
    void Load(const char* text) { ASSERT_TRUE(file.OpenText(text, root)); }
    RecordingNotifier notes;
    TXMLFile file{&notes};
    XmlNode root;
};

TEST_F(XmlFileTest, ReadsRecordWhyTheDefaultWasGiven) {
    Load("<r a='1.5' e=''><t> 2.5 </t><n>x</n><i>42</i><p><c/></p><empty/></r>");
    struct Case {
        const char* what;
        std::function<double()> read;
        double expected;
        int status;
    };
    const Case cases[] = {
        {"float", [&] { return file.ReadFloat(root, "t", -1); }, 2.5, 0},
        {"int", [&] { return double(file.ReadInt(root, "i", -1)); }, 42, 0},
        {"missing child", [&] { return file.ReadFloat(root, "none", -1); }, -1, 2},
        {"not a number", [&] { return file.ReadFloat(root, "n", -1); }, -1, 3},
        {"float for an int", [&] { return double(file.ReadInt(root, "t", -1)); }, -1, 3},
        {"empty text", [&] { return file.ReadFloat(root, "empty", -1); }, -1, 3},
        {"no parent", [&] { return file.ReadFloat(XmlNode(), "t", -1); }, -1, 4},
        {"children but no text", [&] { return file.ReadFloat(root, "p", -1); }, -1, 5},
        {"attribute", [&] { return file.ReadFloatAttr(root, "a", -1); }, 1.5, 0},
        {"missing attribute", [&] { return file.ReadFloatAttr(root, "b", -1); }, -1, 6},
        {"empty attribute", [&] { return double(file.ReadIntAttr(root, "e", -1)); }, -1, 6},
    };
    for (const auto& c : cases) {
        file.Status = 99;
        EXPECT_EQ(c.read(), c.expected) << c.what;
        EXPECT_EQ(file.Status, c.status) << c.what;
    }
    EXPECT_EQ(file.ReadText(root, "none", "dflt"), "dflt");
    EXPECT_EQ(file.ReadText(root, "t"), " 2.5 ");
    EXPECT_EQ(file.GetAttribute(root, "e", "dflt"), "dflt");
}

TEST_F(XmlFileTest, BooleanWords) {
    struct Case {
        const char* text;
        bool fallback;
        bool expected;
        int status;
    };
    const Case cases[] = {{"true", false, true, 0}, {"T", false, true, 0},   {"Yes", false, true, 0},
                          {"YES", false, true, 0},  {"false", true, false, 0}, {"f", true, false, 0},
                          {"No", true, false, 0},   {"1", false, false, 3},  {"0", true, true, 3},
                          {"", true, true, 3}};
    for (const auto& c : cases) {
        Load(("<r><b>" + std::string(c.text) + "</b></r>").c_str());
        EXPECT_EQ(file.ReadBool(root, "b", c.fallback), c.expected) << c.text;
        EXPECT_EQ(file.Status, c.status) << c.text;
    }
}

TEST_F(XmlFileTest, CheckRootIgnoresCaseAndRefusesOthers) {
    Load("<DataFile program='OVREL' version='1.0.0.0'/>");
    EXPECT_TRUE(file.CheckRoot("datafile", "ovrel"));
    EXPECT_TRUE(file.CheckRoot("datafile", ""));
    EXPECT_TRUE(file.CheckRoot("datafile", "Ovrel", "1.0.0.0"));
    EXPECT_FALSE(file.CheckRoot("datafile", "other"));
    EXPECT_FALSE(file.CheckRoot("datafile", "ovrel", "2.0"));
    EXPECT_FALSE(file.CheckRoot("coilmakers", "ovrel"));
    EXPECT_FALSE(file.OpenText("<unclosed>", root));
    EXPECT_EQ(file.Status, 1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(file.CheckRoot("datafile", ""));
    EXPECT_EQ(file.Status, 1);
}

TEST_F(XmlFileTest, FindsAndCreatesElements) {
    Load("<root><item><name>Alpha</name></item><item><name> beta </name></item><other/></root>");
    XmlNode node;
    EXPECT_TRUE(file.FindChildWith(root, "item", "name", "BETA", node));
    EXPECT_STREQ(node.child_value("name"), " beta ");
    EXPECT_FALSE(file.FindChildWith(root, "item", "name", "gamma", node));
    EXPECT_EQ(file.Status, 2);
    EXPECT_TRUE(file.FindChildWith(root, "item", "name", "gamma", node, true));
    EXPECT_EQ(file.ReadList(root, "item", "name"), (std::vector<std::string>{"Alpha", " beta ", "gamma"}));
    EXPECT_EQ(file.ChildNodes(root, "item").size(), 3u);

    EXPECT_FALSE(file.FindChild(root, "Other", node));  // names are exact
    EXPECT_TRUE(file.FindChild(root, "new", node, true));
    EXPECT_TRUE(file.NodePath(XmlNode(), {"root", "new", "deep"}, node, true));
    EXPECT_EQ(file.CurrentNode, node);
    EXPECT_STREQ(node.parent().name(), "new");
    EXPECT_FALSE(file.NodePath(XmlNode(), {"elsewhere", "x"}, node));
    EXPECT_FALSE(file.CurrentNode);
    EXPECT_FALSE(file.NodePath(XmlNode(), {"elsewhere"}, node, true));  // no second root
    EXPECT_EQ(std::distance(file.Document.children().begin(), file.Document.children().end()), 1);
    TXMLFile empty;
    EXPECT_TRUE(empty.NodePath(XmlNode(), {"datafile", "fileprops"}, node, true));
    EXPECT_STREQ(empty.Document.document_element().name(), "datafile");
    EXPECT_TRUE(file.NodePath(root, {"other"}, node));
    EXPECT_FALSE(file.FindChild(XmlNode(), "x", node));
    EXPECT_EQ(file.Status, 4);
}

TEST_F(XmlFileTest, WritesReplaceOrAdd) {
    file.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
    EXPECT_STREQ(root.attribute("generator").value(), "Pellucor Software");
    file.WriteFloat(root, "Qt", true, "%0.3f", 12.34567);
    file.WriteFloat(root, "Qt", true, "%0.3f", 2.0);
    file.WriteText(root, "line", false, "a");
    file.WriteText(root, "line", false, "b");
    file.WriteInt(root, "Sections", true, -3);
    XmlNode flag = file.WriteBool(root, "Flooded", true, true);
    file.WriteAttribute(flag, "units", "none");
    EXPECT_EQ(file.WriteStatus, 0);
    EXPECT_EQ(file.ChildNodes(root, "Qt").size(), 1u);
    EXPECT_EQ(file.ReadText(root, "Qt"), "2.000");
    EXPECT_EQ(file.ReadList(root, "line", "x").size(), 0u);
    EXPECT_EQ(file.ChildNodes(root, "line").size(), 2u);
    EXPECT_EQ(file.ReadInt(root, "Sections", 0), -3);
    EXPECT_TRUE(file.ReadBool(root, "Flooded", false));
    EXPECT_FALSE(file.WriteText(XmlNode(), "x", true, "y"));
    EXPECT_EQ(file.WriteStatus, 2);
    EXPECT_EQ(file.Text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<datafile program=\"ovrel\" generator=\"Pellucor Software\" version=\"1.0.0.0\">\n"
              "  <Qt>2.000</Qt>\n  <line>a</line>\n  <line>b</line>\n  <Sections>-3</Sections>\n"
              "  <Flooded units=\"none\">true</Flooded>\n</datafile>\n");
}

TEST_F(XmlFileTest, SavesUtf8AndReadsOtherEncodings) {
    TempDir dir;
    std::string name = dir / "a.xml";
    file.Open(name, root, true);
    file.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
    file.WriteText(root, "author", true, "J\xC3\xBCrgen <&> \"x\"");
    ASSERT_TRUE(file.Save());
    TXMLFile again;
    ASSERT_TRUE(again.Open(name, root, false));
    EXPECT_EQ(again.ReadText(root, "author"), "J\xC3\xBCrgen <&> \"x\"");

    TempDir::Write(name, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>J\xFCrgen</a></r>");
    ASSERT_TRUE(again.Open(name, root, false));
    EXPECT_EQ(again.ReadText(root, "a"), "J\xC3\xBCrgen");
    EXPECT_FALSE(again.Open(dir / "missing.xml", root, false));
    EXPECT_EQ(again.Status, 1);
}

TEST_F(XmlFileTest, SaveWithoutANameSaysSo) {
    file.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(notes.messages, (std::vector<std::string>{"File name not known"}));
    file.FileName = "/nonexistent-folder/x.dqx";
    EXPECT_THROW(file.Save(), FileError);
}

}  // namespace
}  // namespace ovrel
