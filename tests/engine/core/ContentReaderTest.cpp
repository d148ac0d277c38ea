// Every YAML content format goes through one reader: the same mistakes give the same kind of
// "FILE:LINE: what was expected" error in each, and hostile files (aliases, fan-out, deep
// nesting, huge files, folders in a file's place) are refused before they cost anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/ContentReader.h"
#include "engine/input/Bindings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {

using Reader = std::function<bool(const std::string& text, std::string& error)>;

// Gives every parser the same shape, text in and success plus error out, so one table of mistakes
// can run against all of them. The name is the key by which a Case finds its parser.
struct Format {
    const char* name;
    Reader read;
};

// The list is built on first use and lives until the program ends, so pointers to its entries stay
// valid. Each adapter passes "f.yaml" as the file name, which is why expected messages start with
// it, and reduces the parser's result to a bool. A new format added here is also covered by the
// loop over aliases and oversized files, but it needs its own rows in the per-schema table.
const std::vector<Format>& Formats() {
    static const std::vector<Format> formats = {
        {"scene", [](const std::string& t, std::string& e) { Value s; return SceneBuilder::BuildScene(t, "f.yaml", e, s) != nullptr; }},
        {"template", [](const std::string& t, std::string& e) { return SceneBuilder::BuildTemplate(t, "CrTemplate", "f.yaml", e) != nullptr; }},
        {"sound recipe", [](const std::string& t, std::string& e) { return SynthesizeClip(t, "cr", "f.yaml", e) != nullptr; }},
        {"material", [](const std::string& t, std::string& e) { return Material::Parse(t, "cr", "f.yaml", e) != nullptr; }},
        {"mesh recipe", [](const std::string& t, std::string& e) { return Mesh::FromRecipe(t, "cr", "f.yaml", e) != nullptr; }},
        {"bindings", [](const std::string& t, std::string& e) { InputBindings b; return InputBindings::Parse(t, "f.yaml", b, e); }},
        {"animation clip", [](const std::string& t, std::string& e) { return AnimationClip::Parse(t, "cr", "f.yaml", e) != nullptr; }},
        {"animator controller", [](const std::string& t, std::string& e) { return AnimatorController::Parse(t, "cr", "f.yaml", e) != nullptr; }},
    };
    return formats;
}

// The format must equal the name of an entry in Formats(), or Check stops before reading anything.
// The mistake is only a label for the failure trace. The text is an owned string because some
// inputs are built at run time, while the other members point to literals or to names in the
// static list.
struct Case {
    const char* format;
    const char* mistake;
    std::string text;
    const char* error;   // the whole message, or its start when it ends in "..."
};

// A fresh log capture and engine surround each test, so error counts start anew and no scene
// carries over from one test to the next.
class ContentReaderTest : public ::testing::Test {
protected:
    LogCapture log;
    Engine engine;   // components look for it while a scene is built
};

// Runs one bad text through its parser and compares the message. Since the assertions sit in a
// helper, the trace is what tells which row of a table failed.
void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.format) + ": " + c.mistake);
    const Format* f = nullptr;
    for (auto& x : Formats())
        if (std::string(x.name) == c.format) f = &x;
    // ASSERT leaves only this function, so a misspelt format name fails its own row without
    // calling through a null pointer, and the caller goes on with the next row.
    ASSERT_TRUE(f);
    std::string error;
    EXPECT_FALSE(f->read(c.text, error));
    std::string want = c.error;
    // A trailing "..." turns the comparison into one of prefixes. For "f.yaml:3: aliases (*name)
    // are not allowed..." the three dots are dropped and the message is cut to the same length
    // before comparing. The size test keeps a bare "..." from matching everything.
    if (want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0)
        EXPECT_EQ(error.substr(0, want.size() - 3), want.substr(0, want.size() - 3)) << error;
    else
        EXPECT_EQ(error, want);
    // Never the YAML library's own words.
    EXPECT_EQ(error.find("bad conversion"), std::string::npos) << error;
    EXPECT_EQ(error.find("bad file"), std::string::npos) << error;
}

}  // namespace

// Line numbers count from 1 and follow the \n in each text, so changing a text can move the line
// in its message. Two kinds of bad number are told apart: 1e39 does not fit a float (the largest
// is about 3.4e38) and is reported as not being a number, while 2e6 fits and gets the message with
// the allowed range.
TEST_F(ContentReaderTest, EveryFormatNamesTheFileLineAndWhatWasExpected) {
    const Case cases[] = {
        // a missing required field
        {"scene", "missing", "objects:\n  - tag: Untagged\n", "f.yaml:2: the object has no name"},
        {"template", "missing", "tag: Untagged\n", "f.yaml:1: the object has no name"},
        {"sound recipe", "missing", "layers:\n  - {wave: noise}\n", "f.yaml:1: length is missing: expected the length in seconds"},
        {"mesh recipe", "missing", "parts:\n  - {position: [0, 0, 0]}\n", "f.yaml:2: a part needs a shape or a mesh"},
        {"bindings", "missing", "axes:\n  H:\n    - {sensitivity: 1}\n", "f.yaml:3: a source of axis H names exactly one of keys, mouse, wheel, gamepad"},
        {"animation clip", "missing", "curves:\n  - {path: A, keys: [[0, 1, 1, 1]]}\n",
         "f.yaml:2: property is missing: expected position, rotation or scale"},
        {"animator controller", "missing", "states:\n  - {speed: 1}\n", "f.yaml:2: name is missing: expected the state's name"},
        // an unknown key
        {"scene", "unknown key", "objects:\n  - name: A\n    colour: red\n", "f.yaml:3: unknown object key \"colour\""},
        {"template", "unknown key", "name: A\ncolour: red\n", "f.yaml:2: unknown object key \"colour\""},
        {"sound recipe", "unknown key", "length: 1\nvolume: 2\nlayers:\n  - {wave: noise}\n",
         "f.yaml:2: unknown key \"volume\" in a sound recipe (known: frequency, length, gain, normalize, loopFade, layers, caption)"},
        {"material", "unknown key", "colour: [1, 1, 1]\n", "f.yaml:1: a material has no key \"colour\""},
        {"mesh recipe", "unknown key", "parts:\n  - {shape: box, colour: [1, 1, 1]}\n", "f.yaml:2: a part has no key \"colour\""},
        {"bindings", "unknown key", "buttons:\n  Jump: {keys: [space], joystick: [1]}\n", "f.yaml:2: button Jump has no option \"joystick\""},
        {"animation clip", "unknown key", "curves: []\nspeed: 2\n", "f.yaml:2: unknown key \"speed\" in a clip file (known: length, wrap, curves)"},
        {"animator controller", "unknown key", "states:\n  - {name: A, colour: red}\n",
         "f.yaml:2: unknown key \"colour\" in a state (known: name, clip, speed, length, behaviours, transitions)"},
        // a wrong type
        {"scene", "wrong type", "objects:\n  - name: A\n    position: fast\n", "f.yaml:3: expected a list of 3 numbers, got \"fast\""},
        {"template", "wrong type", "name: A\nchildren: {x: 1}\n", "f.yaml:2: children must be a list"},
        {"sound recipe", "wrong type", "length: long\nlayers:\n  - {wave: noise}\n", "f.yaml:1: expected a number, got \"long\""},
        {"material", "wrong type", "transparent: 3\n", "f.yaml:1: expected true or false, got \"3\""},
        {"mesh recipe", "wrong type", "parts:\n  - {shape: [box]}\n", "f.yaml:2: expected a name, got a list"},
        {"bindings", "wrong type", "buttons:\n  Jump: {keys: space}\n", "f.yaml:2: expected keys (a list), got \"space\""},
        {"animation clip", "wrong type", "curves:\n  - {property: position, keys: [[zero, 0, 0, 0]]}\n",
         "f.yaml:2: expected a number, got \"zero\""},
        {"animator controller", "wrong type", "states:\n  - {name: A, speed: quick}\n", "f.yaml:2: expected a number, got \"quick\""},
        {"scene", "wrong type: a list as a key", "objects:\n  - name: A\n    [x]: 1\n", "f.yaml:3: expected a name as the key, got a list"},
        // an out-of-range number
        {"scene", "out of range", "objects:\n  - name: A\n    layer: 40\n", "f.yaml:3: layer is 0 to 31"},
        {"template", "out of range", "name: A\nposition: [0, 1e39, 0]\n", "f.yaml:2: expected a number, got \"1e39\""},
        {"sound recipe", "out of range", "length: 100\nlayers:\n  - {wave: noise}\n", "f.yaml:1: 100 is out of range (0.01 to 30)"},
        {"material", "out of range", "color: [20, 0, 0]\n", "f.yaml:1: colour channels are 0 to 1 (up to 16 for emission)"},
        {"mesh recipe", "out of range", "parts:\n  - {shape: box, position: [0, 2e6, 0]}\n", "f.yaml:2: 2e6 is out of range (-1000000 to 1000000)"},
        {"bindings", "out of range", "axes:\n  H:\n    - {gamepad: LeftX, dead: 1.5}\n", "f.yaml:3: dead is 0 to below 1"},
        {"animation clip", "out of range", "curves: []\nlength: -1e39\n", "f.yaml:2: expected a number, got \"-1e39\""},
        {"animator controller", "out of range", "states:\n  - {name: A, length: -1}\n", "f.yaml:2: length must be above 0"},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(ContentReaderTest, AliasesAndOversizedFilesAreRefusedInEveryFormat) {
    // The same document in every format: an alias is refused where it stands, before the schema.
    for (const Format& f : Formats()) {
        // None of these texts fits a schema, so a message about an unknown key would mean the
        // schema was consulted first. The oversized text is a single comment of 4194305 bytes, one
        // more than 4 MiB, which is why its size is still printed as 4.0 MiB. Messages that quote
        // a limit or the syntax error's details are matched by their start only.
        for (const Case& c : {
                 Case{f.name, "alias", "a: &x 1\nb: *x\n", "f.yaml:2: aliases (*name) are not allowed in content files: write the value out"},
                 Case{f.name, "merge key", "base: &b {x: 1}\nuse:\n  <<: *b\n", "f.yaml:3: aliases (*name) are not allowed..."},
                 Case{f.name, "over the cap", std::string((4u << 20) + 1, '#'), "f.yaml: 4.0 MiB of text, over the limit of ..."},
                 Case{f.name, "two documents", "a: 1\n---\nb: 2\n", "f.yaml:2: a content file holds one YAML document; a second one starts here"},
                 Case{f.name, "broken syntax", "a: [1, 2\nb: 3\n", "f.yaml:2: not valid YAML: ..."},
             })
            Check(c);
    }
}

// Each of these used to overflow the stack, take all memory or build a billion objects.
TEST_F(ContentReaderTest, HostileScenesAreRefusedWithFileAndLine) {
    std::string fanOut = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'i'; ++c)
        fanOut += fmt::format("{0}: &{0} [*{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}]\n", c, char(c - 1));
    std::string deep = "objects:\n  - name: A\n    components:\n      - Transform: " + std::string(100, '[') + std::string(100, ']') + "\n";
    // This makes 260001 zeros in about 520 KB, far below the 4 MiB size limit, so the limit of
    // 250000 values is the one that must refuse it.
    std::string many = "settings: [" ;
    for (int i = 0; i < 260000; ++i) many += "0,";
    many += "0]\n";
    const Case cases[] = {
        {"scene", "recursive alias in a list", "objects: &o [ {name: A, children: *o} ]\n", "f.yaml:1: aliases (*name) are not allowed..."},
        {"scene", "recursive alias in a map", "settings: &s {a: *s}\n", "f.yaml:1: aliases (*name) are not allowed..."},
        {"scene", "alias fan-out", "settings:\n" + fanOut, "f.yaml:3: aliases (*name) are not allowed..."},
        {"scene", "deep nesting", deep, "f.yaml:4: lists and maps nest more than 64 deep"},
        {"scene", "too many values", many, "f.yaml:1: more than 250000 values in one file"},
        {"scene", "empty", "", "f.yaml: the scene file is empty (a scene without objects is written `objects: []`)"},
        {"scene", "only comments", "# to do\n\n# later\n", "f.yaml: the scene file is empty..."},
    };
    for (const Case& c : cases) Check(c);
}

// Templates that each place ten copies of the next, nine deep, ask for a billion objects; the
// object budget stops them at the first template that grows too large.
TEST_F(ContentReaderTest, TemplateFanOutIsRefusedByTheObjectBudget) {
    // The swap is declared after the folder and so is destroyed before it, which ends the
    // redirection while the folder object still exists. Keep this order.
    testutil::TempDir content;
    testutil::ContentDirSwap swap{content.path()};
    content.Write("templates/CrFan9.yaml", "name: Leaf\n");
    for (int k = 8; k >= 1; --k) {
        std::string t = fmt::format("name: Fan{}\nchildren:\n", k);
        for (int i = 0; i < 10; ++i) t += fmt::format("  - template: CrFan{}\n", k + 1);
        content.Write(fmt::format("templates/CrFan{}.yaml", k), t);
    }
    content.Write("scenes/CrFan.yaml", "objects:\n  - name: Keeper\n  - template: CrFan1\n");
    // A scene is loaded first so that the refused load has something to lose: the check on the
    // scene name below shows that a failed load leaves the current scene in place.
    ASSERT_TRUE(engine.LoadSceneFromText("objects:\n  - name: Current\n", "Current"));
    EXPECT_FALSE(engine.LoadSceneNow("CrFan"));
    EXPECT_EQ(engine.sceneName(), "Current");
    ASSERT_EQ(log.Errors(), 1) << log.Dump();
    const std::string& line = log.Lines().back().text;
    // The error walks down the chain of templates to the placement that broke the budget (the fifth).
    EXPECT_NE(line.find("CrFan.yaml:3: "), std::string::npos) << line;
    EXPECT_NE(line.find("CrFan4.yaml:7: 11111 objects of template \"CrFan5\" here make more than 50000 objects in one file"),
              std::string::npos)
        << line;

    // A chain of templates nested deeper than the budget is refused too, without recursion to the end.
    for (int k = 1; k <= 40; ++k)
        content.Write(fmt::format("templates/CrChain{}.yaml", k),
                      k == 40 ? std::string("name: End\n") : fmt::format("name: C{}\nchildren:\n  - template: CrChain{}\n", k, k + 1));
    // Each link places just one child, so the whole chain holds only 40 objects. The object budget
    // cannot stop it, and the separate limit of 16 nested templates has to.
    std::string error;
    EXPECT_FALSE(SceneBuilder::LoadTemplate("CrChain1", error));
    EXPECT_NE(error.find("templates placed inside templates nest more than 16 deep"), std::string::npos) << error;
}

// A scene that is too large, or a folder where its file should be, is not "not found".
TEST_F(ContentReaderTest, HugeScenesAndFoldersGetTheirOwnMessage) {
    testutil::TempDir content;
    testutil::ContentDirSwap swap{content.path()};
    content.Write("scenes/Small.yaml", "objects: []\n");
    // The file still begins with a valid empty scene, so it is its size and not its first line
    // that gets it refused. The size is also what the message must report.
    std::filesystem::resize_file(content / "scenes/Small.yaml", 70u << 20);   // sparse: costs no disk
    std::filesystem::create_directories(content / "scenes/Folder.yaml");
    // The expected messages contain paths inside the temporary folder, which are known only at run
    // time, so they are built here as strings instead of literals.
    struct {
        const char* scene;
        std::string error;
    } cases[] = {
        {"Small", "Scene \"Small\": " + (content / "scenes/Small.yaml") + " is 70.0 MiB, over the limit of 4.0 MiB for a content file"},
        {"Folder", "Scene \"Folder\": " + (content / "scenes/Folder.yaml") + " is a folder, not a file"},
        {"Nowhere", "Scene \"Nowhere\" not found (" + (content / "scenes/Nowhere.yaml") + ")"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Without this, errors from earlier rows would add up and the check for exactly one error
        // would fail from the second row on.
        Log::Clear();
        EXPECT_FALSE(engine.LoadSceneNow(c.scene));
        ASSERT_EQ(log.Errors(), 1) << log.Dump();
        EXPECT_EQ(log.Lines().back().text, c.error);
    }
    // The same for every named content file.
    std::string path, error;
    std::filesystem::create_directories(content / "animations/Door.yaml");
    // The path is an output that must be filled in even when the read fails, since the expected
    // message on the next line is built from it.
    EXPECT_FALSE(ContentReader::ReadContent("animations", "Door", ".yaml", "AnimationClip", path, error));
    EXPECT_EQ(error, "AnimationClip \"Door\": " + path + " is a folder, not a file");
    // A name that steps out of its folder is refused for its form: the message speaks of the name
    // and gives no path, unlike the one for a folder.
    EXPECT_FALSE(ContentReader::ReadContent("animations", "../Door", ".yaml", "AnimationClip", path, error));
    EXPECT_EQ(error, "AnimationClip name \"../Door\" is not a plain file name");
}

TEST_F(ContentReaderTest, TypedAccessChecksRangesEnumerationsAndKeys) {
    ContentReader r("t.yaml");
    YAML::Node root = r.Parse("n: 2.5\ni: 7\nbig: 1e39\nnan: .nan\nword: loud\nflag: yes\nlist: [1, 2, 3]\n");
    EXPECT_EQ(r.Number(root["n"], 0, 10), 2.5);
    EXPECT_EQ(r.Int(root["i"], 0, 10), 7);
    // An absent key gives the fallback without an error, whereas Required, in the table below,
    // fails for one and reports the line of the map itself.
    EXPECT_EQ(r.Opt(root, "absent", 4.0), 4.0);
    EXPECT_EQ(r.Vector3(root["list"]), Vec3(1, 2, 3));
    enum class Volume { Soft, Loud };
    EXPECT_EQ(r.Enum<Volume>(root["word"], {{"soft", Volume::Soft}, {"loud", Volume::Loud}}), Volume::Loud);
    struct Bad {
        std::function<void()> read;
        const char* error;
    } bad[] = {
        {[&] { r.Number(root["n"], 3, 10); }, "t.yaml:1: 2.5 is out of range (3 to 10)"},
        {[&] { r.Int(root["n"]); }, "t.yaml:1: expected an integer, got \"2.5\""},
        {[&] { r.Float(root["big"]); }, "t.yaml:3: expected a number, got \"1e39\""},
        {[&] { r.Number(root["nan"]); }, "t.yaml:4: expected a number, got \".nan\""},
        {[&] { r.Enum<Volume>(root["word"], {{"soft", Volume::Soft}}, "volume"); }, "t.yaml:5: unknown volume \"loud\" (expected soft)"},
        {[&] { r.Bool(root["flag"]); }, "t.yaml:6: expected true or false, got \"yes\""},
        {[&] { r.Required(root, "speed", "a number of metres per second"); }, "t.yaml:1: speed is missing: expected a number of metres per second"},
        {[&] { r.Keys(root, {"n", "i"}, "a test map"); }, "t.yaml:3: unknown key \"big\" in a test map (known: n, i)"},
        {[&] { r.Text(root["list"], "a name"); }, "t.yaml:7: expected a name, got a list"},
    };
    // All rows share one reader, so this also checks that a failed read leaves it usable and that
    // its message does not leak into the next one.
    for (auto& b : bad) {
        std::string error;
        EXPECT_FALSE(r.Run(error, b.read));
        EXPECT_EQ(error, b.error);
    }
}
