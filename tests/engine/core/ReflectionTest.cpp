/*
 * Covers access to objects by name: classes bind fields, operations and enumerations, and the
 * tests look these up in ClassInfo and convert a Value to or from the bound C++ type. The fixture
 * holds two objects with a TestReflected each; its Set and Get go through the field's type, while
 * most operations note their call in a list so that a test can tell what ran and with which
 * argument. A refused value fills in an error and leaves the field, or the list of calls, as it
 * was.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace eng;

namespace {

// The values are 0, 5 and 6. The gap lets the tests tell a value from a position in the list, and
// leaves 2 as a value without a name.
enum class TestGait { Walk, Run = 5, Crawl };

struct TestLoot {
    int amount = 0;
    std::string label;
    std::vector<float> weights;
    // This gives a plain struct its field list, which is what makes TypeOf report it as a record.
    // The binding order is also the order in which the fields print.
    static void BindRecord(RecordBuilder<TestLoot>& r) {
        r.field("amount", &TestLoot::amount).field("label", &TestLoot::label).field("weights", &TestLoot::weights);
    }
};

class TestReflected : public Behaviour {
    ENG_CLASS(TestReflected, Behaviour)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 size{0};
    Vec3 offset{0};
    Vec4 extra{0};
    Quat spin{1, 0, 0, 0};
    Color tint;
    TestGait gait = TestGait::Walk;
    Ref<GameObject> target;
    Ref<TestReflected> peer;
    std::vector<int> ids;
    std::vector<Ref<GameObject>> targets;
    TestLoot loot;
    std::vector<TestLoot> loots;

    // This list is not bound, so lookup by name does not find it and AllFields does not count it.
    std::vector<std::string> calls;
    void Reset() { calls.push_back("Reset"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    float Half(float x) { return x / 2; }
    void Rename(const std::string& s) { calls.push_back("Rename " + s); }
    void Point(GameObject* g) { calls.push_back(std::string("Point ") + (g ? g->name() : "none")); }
    void Walk(TestGait g) { calls.push_back("Walk " + std::to_string(int(g))); }
    void Kind() { calls.push_back("Kind base"); }
};
ENG_REGISTER(TestReflected)
void TestReflected::Bind(ClassBuilder<TestReflected>& c) {
    // The strings are the names used for lookup and need not come from the members themselves.
    // Their order matters: AllFields returns fields in it, and the refusal of an unknown gait
    // lists the names as "Walk, Run, Crawl".
    c.field("flag", &TestReflected::flag)
        .field("count", &TestReflected::count)
        .field("speed", &TestReflected::speed)
        .field("label", &TestReflected::label)
        .field("size", &TestReflected::size)
        .field("offset", &TestReflected::offset)
        .field("extra", &TestReflected::extra)
        .field("spin", &TestReflected::spin)
        .field("tint", &TestReflected::tint)
        .field("gait", &TestReflected::gait)
        .field("target", &TestReflected::target)
        .field("peer", &TestReflected::peer)
        .field("ids", &TestReflected::ids)
        .field("targets", &TestReflected::targets)
        .field("loot", &TestReflected::loot)
        .field("loots", &TestReflected::loots)
        .op("Reset", &TestReflected::Reset)
        .op("Add", &TestReflected::Add)
        .op("Half", &TestReflected::Half)
        .op("Rename", &TestReflected::Rename)
        .op("Point", &TestReflected::Point)
        .op("Walk", &TestReflected::Walk)
        .op("Kind", &TestReflected::Kind)
        .enumeration<TestGait>("TestGait", {{"Walk", TestGait::Walk}, {"Run", TestGait::Run}, {"Crawl", TestGait::Crawl}});
}

class TestReflectedChild : public TestReflected {
    ENG_CLASS(TestReflectedChild, TestReflected)
public:
    int extraLives = 1;
    // This is not virtual, so the ClassInfo in which the operation is found decides which version
    // runs: on the same object, the child's entry records "Kind child" and the base's "Kind base".
    void Kind() { calls.push_back("Kind child"); }   // hides the base operation
    void Only() { calls.push_back("Only"); }
};
ENG_REGISTER(TestReflectedChild)
void TestReflectedChild::Bind(ClassBuilder<TestReflectedChild>& c) {
    // Only the members added here are bound; those of TestReflected are found through the base
    // class.
    c.field("extraLives", &TestReflectedChild::extraLives).op("Kind", &TestReflectedChild::Kind).op("Only", &TestReflectedChild::Only);
}

// Builds a record value by hand from ordered pairs of name and value. Names are not checked here
// but when the record is set on a field.
Value Rec(std::vector<std::pair<std::string, Value>> fields) {
    Value v;
    v.kind = Value::Kind::Record;
    v.fields = std::move(fields);
    return v;
}

// Members are built in the order declared and destroyed in reverse. The capture therefore outlives
// the engine, and the engine exists before the objects and components created from it.
struct ReflectionFixture : ::testing::Test {
    LogCapture log;
    Engine engine;
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* other = engine.CreateObject("Other");
    TestReflected* r = holder->AddComponent<TestReflected>();
    TestReflected* otherComp = other->AddComponent<TestReflected>();
    const ClassInfo& cls = TestReflected::StaticClass();

    // Finds the field, works out its address in r and lets the type's setter convert the value in
    // place. ADD_FAILURE does not return, so the pointer is tested again before use.
    bool Set(const char* field, const Value& v, std::string* error = nullptr) {
        const FieldInfo* f = cls.FindField(field);
        if (!f) ADD_FAILURE() << "no field " << field;
        std::string e;
        bool ok = f && f->type->set(f->Ptr(static_cast<Object*>(r)), v, e);
        if (error) *error = e;
        return ok;
    }
    // A missing field gives "?", which matches none of the expected texts, so the caller's
    // comparison fails instead of a null pointer being followed.
    std::string Get(const char* field) {
        const FieldInfo* f = cls.FindField(field);
        return f ? f->type->get(f->Ptr(static_cast<Object*>(r))).ToString() : "?";
    }
};
}  // namespace

TEST_F(ReflectionFixture, FieldsOfEveryKindAreSetAndReadByName) {
    struct Case {
        const char* field;
        Value in;
        std::string out;
    };
    // The rows run in order on one object, so later ones overwrite earlier ones. Conversion to int
    // drops the fraction (2.9 gives 2), a colour without alpha gets 1, and the hex alpha 80 is
    // 128, so 128 / 255 prints as 0.501961. Items of loots start from defaults: a record with only
    // a label reads back with amount 0 and no weights.
    const Case cases[] = {
        {"flag", Value(true), "true"},
        {"count", Value(7), "7"},
        {"count", Value(2.9f), "2"},   // numbers convert
        {"speed", Value(3), "3"},
        {"speed", Value(1.5f), "1.5"},
        {"label", Value("a \"quoted\" text"), "\"a \"quoted\" text\""},
        {"label", Value::Name("Bare"), "\"Bare\""},
        {"size", Value(Vec2(1, 2)), "(1, 2)"},
        {"offset", Value(Vec3(1, -2, 3.5f)), "(1, -2, 3.5)"},
        {"extra", Value(Vec4(1, 2, 3, 4)), "(1, 2, 3, 4)"},
        {"spin", Value(Vec3(0, 90, 0)), Value(math::Euler(0, 90, 0)).ToString()},   // Euler degrees
        {"tint", Value(Vec3(1, 0, 0)), "(1, 0, 0, 1)"},
        {"tint", Value("#00ff0080"), "(0, 1, 0, 0.501961)"},
        {"gait", Value::Name("Run"), "Run"},   // enumerations by name
        {"gait", Value(6), "Crawl"},           // or by value
        {"target", Value(other), "Other"},
        {"target", Value(otherComp), "Other"},   // a component's object
        {"peer", Value(other), "Other:TestReflected"},   // an object's component of the kind
        {"target", Value(), "none"},
        {"ids", Value::List({Value(1), Value(2), Value(3)}), "[1, 2, 3]"},
        {"targets", Value::List({Value(other), Value(holder)}), "[Other, Holder]"},
        {"loot", Rec({{"amount", Value(3)}, {"weights", Value::List({Value(0.5f)})}}),
         "{amount: 3, label: \"\", weights: [0.5]}"},
        {"loots", Value::List({Rec({{"label", Value("key")}}), Rec({{"amount", Value(9)}})}),
         "[{amount: 0, label: \"key\", weights: []}, {amount: 9, label: \"\", weights: []}]"},
        {"ids", Value(), "[]"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(Set(c.field, c.in, &error)) << c.field << ": " << error;
        EXPECT_EQ(Get(c.field), c.out) << c.field;
    }
    // The members are also checked directly, since Get and Set share the same type description and
    // matching errors in both could cancel out.
    EXPECT_EQ(r->gait, TestGait::Crawl);
    EXPECT_EQ(r->peer.get(), otherComp);
}

TEST_F(ReflectionFixture, WrongValuesAreRefusedAndTheFieldKept) {
    r->count = 4;
    r->label = "kept";
    r->gait = TestGait::Run;
    r->ids = {1};
    struct Case {
        const char* field;
        Value in;
        const char* errorPart;
    };
    // Numbers convert to one another but not to bool, string or a vector, and a bool is not a
    // number. A whole number may stand for an enumeration, 1.5 may not. The text "Other" is
    // refused as a target even though an object has that name. List items count from 0, so the bad
    // second one is reported as item 1.
    const Case cases[] = {
        {"count", Value("many"), "expected int"},
        {"count", Value(true), "expected int"},
        {"flag", Value(1), "expected bool"},
        {"label", Value(3), "expected string"},
        {"offset", Value(2.0f), "expected Vec3"},
        {"gait", Value::Name("Fly"), "Walk, Run, Crawl"},
        {"gait", Value(1.5f), "TestGait"},
        {"target", Value("Other"), "handle"},
        {"peer", Value(engine.CreateObject("Bare")), "has no TestReflected"},
        {"ids", Value(5), "List<int>"},
        {"ids", Value::List({Value(1), Value("x")}), "item 1"},
        {"loot", Value(5), "record"},
        {"loot", Rec({{"nonsense", Value(1)}}), "no field nonsense"},
        {"tint", Value("#12"), "Color"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Set(c.field, c.in, &error)) << c.field;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.field << ": " << error;
    }
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->label, "kept");
    EXPECT_EQ(r->gait, TestGait::Run);
    EXPECT_EQ(r->ids, std::vector<int>{1});
    EXPECT_FALSE(r->peer);
}

TEST_F(ReflectionFixture, OperationsConvertTheirArgumentOrCallNothing) {
    struct Case {
        const char* op;
        Value arg;
        bool ok;
        const char* call;   // what the behaviour recorded, "" for nothing
    };
    // An empty value is refused where an int is needed, but an object parameter takes it as a null
    // pointer, so Point still runs and records "none".
    const Case cases[] = {
        {"Reset", Value(), true, "Reset"},
        {"Reset", Value(12), true, "Reset"},        // no parameter: the argument is ignored
        {"Add", Value(3), true, "Add 3"},
        {"Add", Value(3.7f), true, "Add 3"},
        {"Add", Value(), false, ""},                // needs its argument
        {"Add", Value("3"), false, ""},
        {"Rename", Value("Bob"), true, "Rename Bob"},
        {"Rename", Value(Vec3(1)), false, ""},
        {"Point", Value(other), true, "Point Other"},
        {"Point", Value(otherComp), true, "Point Other"},
        {"Point", Value(), true, "Point none"},
        {"Walk", Value::Name("Crawl"), true, "Walk 6"},
        {"Walk", Value::Name("Jog"), false, ""},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the list holds only what this call did.
        r->calls.clear();
        const OpInfo* op = cls.FindOp(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        std::string error;
        EXPECT_EQ(op->Call(r, c.arg, error), c.ok) << c.op << " " << c.arg.ToString() << ": " << error;
        // An empty text means the method must not have run at all: the argument is converted
        // first, and a failure there stops the call.
        if (*c.call) EXPECT_EQ(r->calls, std::vector<std::string>{c.call}) << c.op;
        else EXPECT_TRUE(r->calls.empty()) << c.op;
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    Value result;
    std::string error;
    // The optional last argument receives the return value. The int 5 is converted to the float
    // parameter, and half of it comes back as a Float of 2.5.
    ASSERT_TRUE(cls.FindOp("Half")->Call(r, Value(5), error, &result));
    EXPECT_EQ(result.kind, Value::Kind::Float);
    EXPECT_FLOAT_EQ(result.f, 2.5f);
    EXPECT_EQ(cls.FindOp("Missing"), nullptr);
}

TEST(ReflectionRegistry, ClassesKnowTheirBaseFieldsOperationsAndEnumerations) {
    const ClassInfo* child = Registry::Find("TestReflectedChild");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsA("TestReflected"));
    EXPECT_TRUE(child->IsA(Behaviour::StaticClass()));
    EXPECT_TRUE(child->IsA(Component::StaticClass()));
    // The relation runs one way: a child is a TestReflected, but the base is not a child.
    EXPECT_FALSE(TestReflected::StaticClass().IsA(*child));
    EXPECT_TRUE(child->isBehaviour);
    EXPECT_NE(child->create, nullptr);

    auto fields = child->AllFields();   // base fields first, in binding order
    // TestReflected binds 16 fields and the child adds extraLives. Binding another field in either
    // class changes this count.
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields.front()->name, "flag");
    EXPECT_EQ(fields.back()->name, "extraLives");
    EXPECT_NE(child->FindField("count"), nullptr);

    // A derived operation hides the base one of the same name; base operations stay reachable.
    Engine engine;
    auto* c = engine.CreateObject("C")->AddComponent<TestReflectedChild>();
    std::string error;
    ASSERT_TRUE(child->FindOp("Kind")->Call(c, Value(), error));
    ASSERT_TRUE(TestReflected::StaticClass().FindOp("Kind")->Call(c, Value(), error));
    ASSERT_TRUE(child->FindOp("Add")->Call(c, Value(2), error));
    EXPECT_EQ(TestReflected::StaticClass().FindOp("Only"), nullptr);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"Kind child", "Kind base", "Add 2"}));

    const EnumInfo* gait = Registry::FindEnum("TestGait");
    ASSERT_NE(gait, nullptr);
    // The pointers are compared, not the contents: the registry and the class must give the same
    // description.
    EXPECT_EQ(TestReflected::StaticClass().FindEnum("TestGait"), gait);
    EXPECT_EQ(child->FindEnum("TestGait"), gait);   // through the base
    int v = 0;
    EXPECT_TRUE(gait->ValueOf("Run", v));
    EXPECT_EQ(v, 5);
    // Names are case-sensitive, so "run" does not match "Run".
    EXPECT_FALSE(gait->ValueOf("run", v));
    EXPECT_STREQ(gait->NameOf(6), "Crawl");
    // 2 lies in the gap between Walk and Run. A value without a name gives a null pointer, not an
    // empty string, so callers have to check for it.
    EXPECT_EQ(gait->NameOf(2), nullptr);
    EXPECT_EQ(Registry::Find("NoSuchClass"), nullptr);
}

TEST(ReflectionTypes, EnumValuesWithoutANameReadAsNumbers) {
    Engine engine;
    auto* r = engine.CreateObject("R")->AddComponent<TestReflected>();
    // An enum class has int as its fixed underlying type, so holding 2 is valid even though no
    // enumerator has that value. Reading it gives the number, and nothing is lost.
    r->gait = TestGait(2);
    const FieldInfo* f = TestReflected::StaticClass().FindField("gait");
    Value v = f->type->get(f->Ptr(static_cast<Object*>(r)));
    EXPECT_EQ(v.kind, Value::Kind::Int);
    EXPECT_EQ(v.i, 2);
    EXPECT_EQ(f->type->kind, TypeKind::Enum);
    EXPECT_EQ(TypeOf<std::vector<Ref<GameObject>>>()->kind, TypeKind::List);
    // The description nests: the list type points to its element type, and a Ref counts as an
    // object there.
    EXPECT_EQ(TypeOf<std::vector<Ref<GameObject>>>()->element->kind, TypeKind::Object);
    EXPECT_EQ(TypeOf<TestLoot>()->kind, TypeKind::Record);
    EXPECT_EQ(TypeOf<TestLoot>()->record->fields.size(), 3u);
}
