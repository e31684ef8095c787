/*
 * Exercises loading JSON templates from a temporary folder and building game objects from them.
 * The fixture registers one component type, a test writes its JSON with Write, and Library() then
 * indexes the folder and returns the library on which Instantiate or Has is called. Files
 * therefore have to be written before Library() is called. A good template is checked value by
 * value on the resulting object, while a broken one must give null and a single logged line.
 */
#include "engine/assets/TemplateLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

class Crate : public engine::Component
{
public:
    int Wood = 0;
    std::string Label;
    engine::Vec2 Offset;
    // Captures, at the moment Awake runs, whether the JSON value had already reached Wood. Wood
    // starts at 0, so this turns true just when fields are set first.
    bool AwokeWithWood = false;

protected:
    void Awake() override { AwokeWithWood = Wood > 0; }
};

class TemplateLibraryTest : public ::testing::Test
{
protected:
    TemplateLibraryTest()
    {
        // An ofstream creates no directories and Write does not check its stream, so without this
        // folder the templates would silently not be written.
        std::filesystem::create_directories(root / "assets" / "Objects");
        registry.Register<Crate>("Crate")
            .Field("wood", &Crate::Wood)
            .Field("label", &Crate::Label)
            .Field("offset", &Crate::Offset);
    }

    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the library reads it.
        std::ofstream(root / "assets" / "Objects" / (name + ".json")) << text;
    }

    engine::TemplateLibrary& Library()
    {
        library.Index("Objects");
        return library;
    }

    clearway::test::TempFolder scratch;
    const std::filesystem::path root = scratch.Path();
    engine::Packaged packaged{root / "data", root / "assets"};
    engine::ComponentRegistry registry;
    // Built while the registry is still empty, because members are initialised before the
    // constructor body registers Crate. Declaration order matters here: scratch feeds root, root
    // feeds packaged, and packaged feeds this.
    engine::TemplateLibrary library{packaged, registry};
    engine::World world;
};

TEST_F(TemplateLibraryTest, InstantiateSetsFieldsAndChildrenBeforeAwake)
{
    Write("crate01", R"({"name": "crate01", "position": [1, 2],
        "components": [{"type": "Crate", "wood": 3, "label": "box", "offset": [0.5, 0]}],
        "children": [{"name": "pivot", "position": [0, -1]}, {"name": "hidden", "active": false}]})");
    engine::GameObject* object = Library().Instantiate(world, "Objects/crate01");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "crate01");
    EXPECT_EQ(object->transform().Position(), (engine::Vec2{1.0F, 2.0F}));
    const Crate* crate = object->GetComponent<Crate>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Wood, 3);
    EXPECT_EQ(crate->Label, "box");
    EXPECT_TRUE(crate->AwokeWithWood);
    ASSERT_NE(object->transform().Find("pivot"), nullptr);
    // The JSON position is relative to the parent while Position() gives the world position: (1,
    // 2) + (0, -1) = (1, 1).
    EXPECT_EQ(object->transform().Find("pivot")->Position(), (engine::Vec2{1.0F, 1.0F}));
    EXPECT_FALSE(object->transform().Find("hidden")->Owner().ActiveSelf());
}

struct BadTemplateCase
{
    std::string Name;
    std::string Text;
    std::string Expected;
};

void PrintTo(const BadTemplateCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BadTemplateTest : public TemplateLibraryTest, public ::testing::WithParamInterface<BadTemplateCase>
{
};

TEST_P(BadTemplateTest, LoadErrorNamesTheFileAndTheFault)
{
    Write("bad", GetParam().Text);
    // Starts before Library(), so a line logged during indexing would count too and break the
    // total of one.
    engine::log::Capture capture;
    EXPECT_EQ(Library().Instantiate(world, "Objects/bad"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1U);
    const std::string& line = capture.Lines()[0].Text;
    EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().Expected), std::string::npos) << line;
    // Asking again does not log again.
    EXPECT_EQ(library.Instantiate(world, "Objects/bad"), nullptr);
    // The call above uses the member directly, since Library() would index the folder again
    // between the two requests.
    EXPECT_EQ(capture.Lines().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    TemplateLibrary,
    BadTemplateTest,
    ::testing::Values(BadTemplateCase{"Malformed", R"({"name": )", "not valid JSON"},
                      BadTemplateCase{"UnknownType", R"({"components": [{"type": "Barrel"}]})",
                                      "unknown component type \"Barrel\""},
                      BadTemplateCase{"UnknownField", R"({"components": [{"type": "Crate", "stone": 1}]})",
                                      "no field \"stone\""},
                      BadTemplateCase{"WrongFieldType",
                                      R"({"components": [{"type": "Crate", "wood": "many"}]})", "Crate.wood"},
                      BadTemplateCase{"UnknownNodeField", R"({"colour": 1})", "unknown field \"colour\""},
                      BadTemplateCase{"ChildNotAnObject", R"({"children": [3]})", "must be a JSON object"}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(TemplateLibraryTest, MissingTemplateIsLoggedAndNone)
{
    engine::log::Capture capture;
    EXPECT_EQ(Library().Instantiate(world, "Objects/nothing"), nullptr);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "\"Objects/nothing\" not found"), 1);
}

TEST_F(TemplateLibraryTest, NamesOutsideTheIndexNeverReachTheFileSystem)
{
    Write("crate01", R"({"components": []})");
    engine::TemplateLibrary& lib = Library();
    EXPECT_TRUE(lib.Has("Objects/crate01"));
    // On disk this path leads to the same file as the name above, yet it is refused because names
    // are matched as indexed, not resolved.
    EXPECT_FALSE(lib.Has("Objects/../Objects/crate01"));
    EXPECT_FALSE(lib.Has("/etc/passwd"));
}

}  // namespace
