/*
 * Builds lamps from two small templates and checks what arrives in a described component:
 * parameters, overrides, references to objects, bound calls and choices given by name. The
 * templates are added in the fixture's constructor, so each test can use lamps/plain and
 * lamps/red, which extends it. Further tests cover copies of live objects, the errors that bad
 * content raises, the argument checks of remote calls, and the loading and release of assets.
 * TestLamp's Describe is the link between the text and the members that the tests read.
 */
#include "platform/scene/template.h"

#include "platform/resources/content.h"
#include "platform/scene/call.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

// The gap before 5 separates an enumerator's number from its place in the list: 1 to 4 lie between
// the two values but name no shade.
enum class Shade { PaleBlue, DEEP_RED = 5 };

class TestLamp : public Component {
public:
    float power = 0;
    Shade shade = Shade::PaleBlue;
    std::string label;
    std::vector<Ref<Object>> bulbs;
    Call onTap;

    static void Describe(Type<TestLamp>& type) {
        // Required makes a lamp without power an error, as the case with an empty TestLamp
        // expects; the other fields keep their initial values when left out.
        type.Field("power", &TestLamp::power).Required();
        type.Field("shade", &TestLamp::shade);
        type.Field("label", &TestLamp::label);
        type.Field("bulbs", &TestLamp::bulbs);
        type.Field("onTap", &TestLamp::onTap);
        type.Method("Dim", &TestLamp::Dim);
        // The sender passes two arguments, the shade and the position. CallInfo is not among them,
        // so a list of three is refused.
        type.RemoteCall("PaintRPC", &TestLamp::PaintRPC).ByAnyone().Int(0, 5).Position(10);
    }

    void Dim(float to) { power = to; }
    void PaintRPC(Shade to, Vec2, const CallInfo&) { shade = to; }
};
ROAM_COMPONENT(TestLamp);

class Templates : public EngineTest {
public:
    Templates() {
        // The bulb is the first child and always there, while the cord depends on a parameter that
        // is false by default. red changes power through a parameter but shade through the
        // component's own field, so both ways of overriding are used.
        AddContent("templates/lamps.yaml", R"yaml(templates:
  plain:
    params: {power: 1, cord: false}
    TestLamp: {power: $power, label: "$name of $template", bulbs: bulb, onTap: TestLamp.Dim(0.5)}
    children:
      - {name: bulb, at: [0, 1]}
      - {name: cord, if: $cord}
  red: {use: lamps/plain, with: {power: 2}, TestLamp: {shade: deep-red}}
)yaml");
    }
};

TEST_F(Templates, ParametersAndOverridesReachThroughAnExtendedTemplate) {
    AddContent("scenes/room.yaml", R"(
- {use: lamps/red, each: [[1, 0], [2, 0]]}
- use: lamps/red
  name: tall
  with: {power: 3, cord: true}
  set: {bulb.y: 4}
  children: [{name: bulb, tag: hot}]
)");
    LoadScene("room");
    // The two places under each make two objects, and the second is found as red_2.
    const Ref<TestLamp> second = Scenes::FindByName("red_2")->Find<TestLamp>();
    EXPECT_EQ(second->power, 2);
    EXPECT_EQ(second->shade, Shade::DEEP_RED);
    // The label is written in plain, yet $template gives the template that was used, lamps/red.
    EXPECT_EQ(second->label, "red_2 of lamps/red");
    // The object stands at (2, 0) and its bulb at (0, 1) within it, which makes (2, 1).
    EXPECT_EQ(second->bulbs.at(0)->Position(), Vec3(2, 1));
    EXPECT_FALSE(second->object->FindChild("cord"));

    const Ref<TestLamp> tall = Scenes::FindByName("tall")->Find<TestLamp>();
    EXPECT_EQ(tall->power, 3);
    // Bulb and cord make two. The scene's own child called bulb is merged into the template's, as
    // its tag below shows; added beside it, it would make three.
    EXPECT_EQ(tall->object->ChildCount(), 2);
    EXPECT_EQ(tall->bulbs.at(0)->Position().y, 4);
    EXPECT_EQ(tall->bulbs.at(0)->tag, "hot");
}

TEST_F(Templates, CopyTakesStateAndRedirectsOnlyInnerReferences) {
    const Ref<Object> outside = Object::Create("outside");
    const Ref<TestLamp> original = Instantiate(Load<Template>("lamps/plain"))->Find<TestLamp>();
    // Both changes are made to the living object, so a copy built from the template again would
    // have power 1 and a single bulb.
    original->power = 7;
    original->bulbs.push_back(outside);

    const Ref<TestLamp> copy = Instantiate(original->object)->Find<TestLamp>();
    EXPECT_EQ(copy->object->name, "plain(Clone)(Clone)");
    EXPECT_EQ(copy->power, 7);
    // The first bulb lies inside the copied object and becomes the copy's own child; outside does
    // not, and stays the same object.
    EXPECT_EQ(copy->bulbs, (std::vector{copy->object->Child(0), outside}));
    // The bound call must have moved to the copy as well: its Dim(0.5) changes the copy's power
    // and leaves the original at 7.
    copy->onTap.Invoke();
    EXPECT_EQ(copy->power, 0.5f);
    EXPECT_EQ(original->power, 7);
}

TEST_F(Templates, BadContentIsReportedWithFileAndLine) {
    // The first case must stay first: it creates bad0.yaml, so the later use of ../scenes/bad0 is
    // refused although such a file exists.
    const std::pair<const char*, const char*> cases[] = {
        {"{name: a, Lampp: {}}", "unknown component \"Lampp\""},
        {"{name: a, TestLamp: {power: 1, powr: 1}}", "unknown field \"powr\""},
        {"{name: a, TestLamp: {power: much}}", "expected a number"},
        {"{name: a, TestLamp: {}}", "needs \"power\""},
        {"{name: a, TestLamp: {power: 1, shade: green}}", "not one of PaleBlue, DEEP_RED"},
        {"{name: a, TestLamp: {power: 1, bulbs: nowhere}}", "no object \"nowhere\""},
        {"{name: a, TestLamp: {power: 1, onTap: TestLamp.Explode}}", "unknown method"},
        {"{name: a, TestLamp: {power: 1, onTap: TestLamp.Dim(low)}}", "wrong arguments"},
        {"{use: lamps/green}", "unknown template"},
        {"{use: ../scenes/bad0}", "unknown template"},
        {"{use: lamps/red, with: {colour: 1}}", "unknown parameter \"colour\""},
        {"{use: lamps/red, set: {switch.active: true}}", "no object \"switch\""},
        {"{name: a, name: b}", "given twice"},
    };
    int number = 0;
    for (const auto& [line, message] : cases) {
        const std::string name = "bad" + std::to_string(number++);
        // The faulty entry stands on the second line below a good one, so the expected prefix ends
        // in :2: and an error that always named the first line would fail.
        AddContent("scenes/" + name + ".yaml", std::string("- {name: fine}\n- ") + line);
        LoadScene(name);
        // A file of a folder given beside the packaged content is named where it is.
        const std::string file = contentFolder.Path() + "/scenes/" + name + ".yaml:2: ";
        EXPECT_THAT(TakeErrors(), testing::AllOf(testing::StartsWith(file), testing::HasSubstr(message)));
    }
}

TEST_F(Templates, NamesOfAChoiceMatchInAnyCaseWithOrWithoutDashesAndUnderscores) {
    const std::pair<const char*, Shade> found[] = {{"deep-red", Shade::DEEP_RED},    {"DeepRed", Shade::DEEP_RED},
                                                   {"_deep__red-", Shade::DEEP_RED}, {"PALE-BLUE", Shade::PaleBlue},
                                                   {"paleblue", Shade::PaleBlue},    {"5", Shade::DEEP_RED}};
    for (const auto& [name, shade] : found) {
        const Ref<TestLamp> lamp = Spawn(Concat("{use: lamps/red, TestLamp: {shade: ", name, "}}"))->Find<TestLamp>();
        EXPECT_EQ(lamp->shade, shade) << name;
    }
    // With the dashes dropped, these are a letter short, a letter too long, only a beginning, and
    // again a letter too long; a name has to match in full.
    for (const char* name : {"deep-re", "deepredd", "pale", "d-e-e-p-r-e-d-d"}) {
        Spawn(Concat("{use: lamps/red, TestLamp: {shade: ", name, "}}"));
        EXPECT_THAT(TakeErrors(), testing::HasSubstr("not one of PaleBlue, DEEP_RED")) << name;
    }
}

TEST_F(Templates, RemoteCallRefusesArgumentsOfTheWrongShape) {
    const Ref<TestLamp> lamp = Spawn("{use: lamps/plain}")->Find<TestLamp>();
    const MethodInfo& call = *lamp->GetType().FindRemoteCall("PaintRPC");
    // In order: nothing, no position, one argument too many, 4 which is within the range but no
    // shade, a number sent as text, a position with one coordinate, and a coordinate too large for
    // a float.
    for (const char* arguments :
         {"[]", "[5]", "[5,[0,0],1]", "[4,[0,0]]", "[\"5\",[0,0]]", "[5,[0]]", "[5,[1e99,0]]"}) {
        EXPECT_FALSE(call.Invoke(*lamp, Json::Parse(arguments)->Items())) << arguments;
    }
    // Checked before the valid call, so that a refused one which had still set the shade would be
    // noticed.
    EXPECT_EQ(lamp->shade, Shade::PaleBlue);
    EXPECT_TRUE(call.Invoke(*lamp, Json::Parse("[5,[0,1.5]]")->Items()));
    EXPECT_EQ(lamp->shade, Shade::DEEP_RED);
    // Dim is described as a method for content, and that alone does not let it be called remotely.
    EXPECT_FALSE(lamp->GetType().FindRemoteCall("Dim"));
}

TEST_F(Templates, AssetsLoadLaterAndAreReleasedOnceNobodyHoldsThem) {
    AddContent("notes/a.txt", "hello");
    // The request keeps the text file in use until the test ends, which is why one asset remains
    // after the release below.
    const AssetRequest<TextFile> request = LoadAsync<TextFile>("notes/a");
    EXPECT_FALSE(request.IsDone());
    Step();
    EXPECT_EQ(request.Result()->text, "hello");

    // The result is dropped at once, so nothing holds the template when ReleaseUnused runs.
    Load<Template>("lamps/red");
    Assets::ReleaseUnused();
    EXPECT_EQ(Assets::LoadedCount(), 1);
    // The path would lead back to the same file, but a name with .. in it is refused, and so is an
    // absolute path.
    EXPECT_FALSE(Load<TextFile>("notes/../notes/a"));
    EXPECT_FALSE(Load<TextFile>(contentFolder.Path() + "/notes/a"));
}

}  // namespace
}  // namespace roam
