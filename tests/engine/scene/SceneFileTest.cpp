/*
 * Checks how scene text turns into objects, components and settings, and how mistakes in it are
 * reported. TestStrict binds fields of many kinds under the keys that the YAML constants use, and
 * the fixture puts two templates into a temporary content folder before a test runs. One test
 * loads a full scene into the engine and reads the fields back, one calls SceneBuilder directly to
 * look at the settings, and one feeds in faulty texts and expects the running scene to stay as it
 * was.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/core/TempDir.h"
#include "tests/engine/scene/Probe.h"

using namespace eng;

namespace {
enum class TestStrictMode { Calm, Angry };

// Stands for a nested record: BindRecord names the keys accepted inside the braces, so {hp: 1,
// mana: 2} is refused because mana is not bound.
struct TestStrictRec {
    int hp = 0;
    std::vector<std::string> words;
    static void BindRecord(RecordBuilder<TestStrictRec>& r) { r.field("hp", &TestStrictRec::hp).field("words", &TestStrictRec::words); }
};

class TestStrict : public Behaviour {
    ENG_CLASS(TestStrict, Behaviour)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 dir{0};
    Color tint;
    Quat turn{1, 0, 0, 0};
    TestStrictMode mode = TestStrictMode::Calm;
    Ref<GameObject> target;
    // A reference to a component is written in YAML as the path of its object; the loader then
    // looks for a TestStrict there and reports an error when the object has none.
    Ref<TestStrict> peer;
    std::vector<Ref<GameObject>> targets;
    TestStrictRec rec;
    std::vector<TestStrictRec> recs;
    Event onHit;
    // Target of the onHit calls. It writes "Attic hit" with a space, unlike the "Name.Hook" lines
    // of TestProbe, so the two are easy to tell apart in the joined log.
    void Hit() { probe::Note(name() + " hit"); }
};
ENG_REGISTER(TestStrict)
void TestStrict::Bind(ClassBuilder<TestStrict>& c) {
    // These strings are the keys of the scene files and appear in the expected error texts too, so
    // renaming one means changing kGood, kChest and the table of mistakes with it.
    c.field("count", &TestStrict::count)
        .field("speed", &TestStrict::speed)
        .field("flag", &TestStrict::flag)
        .field("label", &TestStrict::label)
        .field("dir", &TestStrict::dir)
        .field("tint", &TestStrict::tint)
        .field("turn", &TestStrict::turn)
        .field("mode", &TestStrict::mode)
        .field("target", &TestStrict::target)
        .field("peer", &TestStrict::peer)
        .field("targets", &TestStrict::targets)
        .field("rec", &TestStrict::rec)
        .field("recs", &TestStrict::recs)
        .field("onHit", &TestStrict::onHit)
        .op("Hit", &TestStrict::Hit)
        .enumeration<TestStrictMode>("TestStrictMode", {{"Calm", TestStrictMode::Calm}, {"Angry", TestStrictMode::Angry}});
}

// Hall comes first but refers to Hall/Lamp and Attic, which stand further down, so references can
// be resolved only once the objects exist. Attic gives its mode as the number 0 where Hall uses
// the name Angry, which covers both ways to write an enumeration.
const char* kGood = R"(# a scene that uses every part of the format
settings: {fog: {density: 0.5}, ambient: [0.1, 0.2, 0.3]}
objects:
  - name: Hall
    tag: Room
    layer: 3
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    components:
      - TestStrict:
          count: 4
          speed: 2
          flag: true
          label: "a: quoted text"
          dir: [0, 0, 1]
          tint: [1, 0, 0]
          turn: [0, 180, 0]
          mode: Angry
          target: Hall/Lamp
          peer: Attic
          targets: [Hall, Hall/Lamp, Attic]
          rec: {hp: 7, words: [boo, hiss]}
          recs: [{hp: 1}, {hp: 2}]
          onHit: [{target: Attic, component: TestStrict, op: Hit}, {target: Hall/Lamp, op: Ping, arg: 3}]
      - TestProbe: {perFrame: false, enabled: false}
    children:
      - name: Lamp
        active: false
        components:
          - TestProbe: {perFrame: false}
  - name: Attic
    components:
      - TestStrict: {mode: 0}
  - template: TestChest
    name: Chest
    position: [0, 0, 5]
)";

// The target path is just Lid: inside a template, paths start below its root object. The scene
// renames the root from ChestInFile to Chest, and the reference must still arrive at Chest/Lid.
const char* kChest = R"(
name: ChestInFile
components:
  - TestStrict: {target: Lid, count: 11}
children:
  - name: Lid
)";

// The member order matters. The temporary folder must exist before swap takes its path, and the
// engine comes last so that it is destroyed first, while the folder and the log capture are still
// there.
struct SceneFiles : ::testing::Test {
    LogCapture log;
    testutil::TempDir content;
    testutil::ContentDirSwap swap{content.path()};
    Engine engine;
    void SetUp() override {
        probe::Clear();
        content.Write("templates/TestChest.yaml", kChest);
        // The wrong value sits on the third line of this template, which is the 3 in the
        // "TestBroken.yaml:3: " expected further down.
        content.Write("templates/TestBroken.yaml", "name: Broken\ncomponents:\n  - TestStrict: {count: lots}\n");
    }
};
}  // namespace

// Loads kGood and compares objects, fields and callbacks with the text. No frame is run, so Start
// never appears in the probe log.
TEST_F(SceneFiles, AFileBecomesRunningBehaviours) {
    ASSERT_TRUE(engine.LoadSceneFromText(kGood, "Good")) << log.Dump();
    EXPECT_EQ(engine.sceneName(), "Good");
    GameObject* hall = Find("Hall");
    GameObject* attic = Find("Attic");
    ASSERT_TRUE(hall && attic);
    // The second argument lets the lookup find Lamp although the file makes it inactive.
    GameObject* lamp = engine.scene().FindPath("Hall/Lamp", true);
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(hall->tag(), "Room");
    EXPECT_EQ(hall->layer(), 3);
    EXPECT_EQ(hall->transform().position(), Vec3(1, 2, 3));
    // The file gives degrees and the object holds a quaternion, so the two are compared by the
    // angle between them with a small tolerance rather than for equality.
    EXPECT_LT(math::Angle(hall->transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(hall->transform().localScale(), Vec3(2));

    auto* s = hall->GetComponent<TestStrict>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 4);
    EXPECT_EQ(s->speed, 2.0f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "a: quoted text");
    EXPECT_EQ(s->dir, Vec3(0, 0, 1));
    // The file lists three numbers for tint; the missing alpha becomes 1.
    EXPECT_EQ(s->tint, Color(1, 0, 0, 1));
    EXPECT_LT(math::Angle(s->turn, math::Euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(s->mode, TestStrictMode::Angry);
    EXPECT_EQ(s->target.get(), lamp);
    EXPECT_EQ(s->peer.get(), attic->GetComponent<TestStrict>());
    ASSERT_EQ(s->targets.size(), 3u);
    EXPECT_EQ(s->targets[2].get(), attic);
    EXPECT_EQ(s->rec.hp, 7);
    EXPECT_EQ(s->rec.words, (std::vector<std::string>{"boo", "hiss"}));
    ASSERT_EQ(s->recs.size(), 2u);
    EXPECT_EQ(s->recs[1].hp, 2);
    ASSERT_EQ(s->onHit.calls.size(), 2u);
    // The whole number 3 written as arg ends up in the integer part of the call's argument.
    EXPECT_EQ(s->onHit.calls[1].arg.i, 3);

    // Components in file order, the disabled one woke but was not enabled; the inactive lamp slept.
    ASSERT_EQ(hall->components().size(), 2u);
    EXPECT_FALSE(hall->components()[1]->enabled());
    // One line is all there is: Hall's probe is disabled and gets Awake without OnEnable, Lamp is
    // inactive and gets neither, and the TestStrict components log nothing on waking.
    EXPECT_EQ(probe::Joined(), "Hall.Awake");

    GameObject* chest = Find("Chest");   // a template instance, renamed and placed
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform().position(), Vec3(0, 0, 5));
    EXPECT_EQ(chest->GetComponent<TestStrict>()->count, 11);
    EXPECT_EQ(chest->GetComponent<TestStrict>()->target.get(), Find("Chest/Lid"));

    // Activation gives Lamp the Awake and OnEnable it missed during loading, before the event
    // reaches it with Ping.
    lamp->SetActive(true);
    // Clears the engine's log, not the probe's, which is why the joined text below still begins
    // with Hall.Awake.
    Log::Clear();
    s->onHit.Invoke();
    // The last two entries follow the order of the onHit list: Attic's Hit first, then Lamp's
    // Ping.
    EXPECT_EQ(probe::Joined(), "Hall.Awake Lamp.Awake Lamp.OnEnable Attic hit Lamp.Ping");
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(SceneFiles, SettingsAreReadAsValues) {
    std::string error;
    Value settings;
    // BuildScene gets no engine and hands back the scene, with errors and settings in the last two
    // arguments. kGood contains a template, so this too depends on the temporary content folder.
    auto scene = SceneBuilder::BuildScene(kGood, "Good.yaml", error, settings);
    ASSERT_TRUE(scene) << error;
    // A list of three numbers is printed in round brackets, so ambient shows up as (0.1, 0.2, 0.3)
    // and not in the square brackets of the file.
    EXPECT_EQ(settings.ToString(), "{fog: {density: 0.5}, ambient: (0.1, 0.2, 0.3)}");
    // A built scene is not live until an engine takes it over.
    EXPECT_FALSE(scene->live());
    // An empty file used to load as an empty world; it is most often a broken copy, so it is refused
    // and an empty scene is written out.
    EXPECT_FALSE(SceneBuilder::BuildScene("", "Empty.yaml", error, settings));
    EXPECT_EQ(error, "Empty.yaml: the scene file is empty (a scene without objects is written `objects: []`)");
    // Comments and blank lines count as empty too; an explicit empty objects list is what makes a
    // scene without objects valid.
    EXPECT_FALSE(SceneBuilder::BuildScene("# nothing yet\n\n", "Empty.yaml", error, settings));
    auto empty = SceneBuilder::BuildScene("objects: []\n", "Empty.yaml", error, settings);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->objects().empty());
}

// Runs a table of faulty texts against one engine. A failed load must log exactly one error with
// file and line, and must leave the scene called Current untouched.
TEST_F(SceneFiles, MistakesNameTheFileAndLineAndKeepTheCurrentScene) {
    ASSERT_TRUE(engine.LoadSceneFromText("objects:\n  - name: Keeper\n", "Current"));
    GameObject* keeper = Find("Keeper");
    struct Case {
        const char* what;
        const char* text;
        // Counted from 1 in the text. For the unknown field: objects is 1, A is 2, B is 3,
        // components 4, TestStrict 5, count 6, and the misspelt cuont 7.
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown class", "objects:\n  - name: A\n    components:\n      - NoSuchThing: {}\n", 4,
         "unknown component class \"NoSuchThing\""},
        {"abstract class", "objects:\n  - name: A\n    components:\n      - Behaviour: {}\n", 4, "abstract"},
        {"unknown field", "objects:\n  - name: A\n  - name: B\n    components:\n      - TestStrict:\n          count: 1\n          cuont: 2\n",
         7, "TestStrict has no field \"cuont\""},
        {"wrong type: text for a number", "objects:\n  - name: A\n    components:\n      - TestStrict: {count: many}\n", 4,
         "expected an integer, got \"many\""},
        {"wrong type: fraction for an int", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          count: 1.5\n", 5,
         "expected an integer"},
        {"wrong type: number for a flag", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          flag: 1\n", 5,
         "expected true or false"},
        {"wrong type: short vector", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          dir: [1, 2]\n", 5,
         "expected a list of 3 numbers"},
        {"wrong type: unknown enumeration name", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          mode: Sleepy\n",
         5, "Sleepy is not a value of TestStrictMode"},
        {"wrong type: unknown record field", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          rec: {hp: 1, mana: 2}\n",
         5, "the record has no field \"mana\""},
        {"wrong type: list item", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          recs:\n            - {hp: x}\n",
         6, "expected an integer"},
        {"dangling reference", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          target: A/Nowhere\n", 5,
         "no object at path \"A/Nowhere\""},
        {"dangling reference in a list",
         "objects:\n  - name: A\n    components:\n      - TestStrict:\n          targets:\n            - A\n            - Gone\n", 7,
         "no object at path \"Gone\""},
        {"reference to an object without the component",
         "objects:\n  - name: A\n  - name: B\n    components:\n      - TestStrict: {peer: A}\n", 5, "A has no TestStrict"},
        {"dangling event target", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          onHit: [{target: Nope, op: Hit}]\n",
         5, "no object at path \"Nope\""},
        {"event operation unknown", "objects:\n  - name: A\n    components:\n      - TestStrict:\n          onHit: [{target: A, component: TestStrict, op: Miss}]\n",
         5, "has no operation \"Miss\""},
        {"bad layer", "objects:\n  - name: A\n    layer: 40\n", 3, "layer is 0 to 31"},
        {"bad layer text", "objects:\n  - name: A\n\n    layer: top\n", 4, "layer is 0 to 31"},
        {"bad active flag", "objects:\n  - name: A\n    active: yes\n", 3, "active is true or false"},
        {"unknown object key", "objects:\n  - name: A\n    colour: red\n", 3, "unknown object key \"colour\""},
        {"unknown scene key", "objects: []\nlights: []\n", 2, "unknown scene key \"lights\""},
        {"object without a name", "objects:\n  - tag: Untagged\n", 2, "the object has no name"},
        {"missing template", "objects:\n  - name: A\n  - template: NoSuchTemplate\n", 3, "template \"NoSuchTemplate\" not found"},
        {"broken template", "objects:\n  - template: TestBroken\n", 2, "TestBroken.yaml:3: "},
        {"unsafe template name", "objects:\n  - template: ../secret\n", 2, "not a plain file name"},
        {"bad YAML: unclosed bracket", "objects:\n  - name: A\n    position: [1, 2\n  - name: B\n", 4, ""},
        {"bad YAML: tab indentation", "objects:\n  - name: A\n\tcomponents: []\n", 3, ""},
        {"bad YAML: not a map", "- just\n- a list\n", 1, "a scene file is a map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the errors of earlier cases would add up, and Lines()[0] would be the line
        // of the first case.
        Log::Clear();
        EXPECT_FALSE(engine.LoadSceneFromText(c.text, "Broken", "strict.yaml"));
        // An ASSERT, because the next line reads the first entry; a failure here ends the test and
        // skips the remaining cases.
        ASSERT_EQ(log.Errors(), 1) << log.Dump();
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("strict.yaml:" + std::to_string(c.line) + ":"), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_EQ(engine.sceneName(), "Current");
        // Comparing pointers shows that it is the same object and not a rebuilt one; the count of
        // 1 below shows that nothing of the failed scene was added.
        EXPECT_EQ(Find("Keeper"), keeper);
        EXPECT_EQ(engine.scene().objects().size(), 1u);
    }
}
