// The declared model of remote values: a document read against its default and its model's ranges, field by field.
#include "Systems/RemoteModel.hpp"
#include "Support/EngineFixture.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/Registries.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace Zintworks::ZintTools;

namespace {
// The nested record of the map in Tuning, there so that ranges and defaults are tried below the
// top level.
struct Weapon {
    int Damage = 0;
};
// The WITH_DEFAULT form lets a document leave a field out: the field then keeps the value of a
// default-constructed object instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Weapon, Damage)

struct Tuning {
    static inline const std::string KEY = "TEST_TUNING";
    int Lives = 3;
    float Speed = 1;
    std::vector<int> Steps{1, 2, 4};
    // GUN is the only entry the default has. A weapon under another name has no default of its own
    // to fall back on, which the LASER test relies on.
    std::map<std::string, Weapon> Weapons{{"GUN", {2}}};
    std::string Name = "a";
    bool On = true;
    static Tuning GetDefault() { return {}; }
    // Each range is a dotted path with its lowest and highest value; a `*` stands for a list's
    // elements or a map's keys. Name and On have no range, so only their type can be refused.
    static RemoteRanges Ranges() {
        return {{"Lives", 1, 9}, {"Speed", 0.1, 5}, {"Steps.*", 0, 10}, {"Weapons.*.Damage", 0, 100}};
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, Lives, Speed, Steps, Weapons, Name, On)

struct RemoteModelTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        source = std::make_shared<DummyRemoteConfig>();
        RemoteConfig::RegisterSource(source);
        // The default is stored under the key first, so that a later document for the same key has
        // something to be read against.
        source->AddJson(Tuning::KEY, Tuning::GetDefault());
    }
    void TearDown() override {
        RemoteConfig::StaticReset();
        EngineFixture::TearDown();
    }
    // Replaces the document delivered for the key and reads it back the way a game would, through
    // the registry. With a source registered, the default passed here as generator is not what
    // answers.
    Tuning Read(const Engine::Json& delivered) {
        source->AddJsonDocument(Tuning::KEY, delivered);
        return RemoteConfig::GetJson<Tuning>(Tuning::KEY, Tuning::GetDefault);
    }
    std::shared_ptr<DummyRemoteConfig> source;
};
} // namespace

TEST_F(RemoteModelTest, AFieldThatDoesNotReadTakesTheDefaultsAndTheRestStillReads) {
    using Engine::Json;
    // Each row gives a document and what must come out of it. In the row with 4294967298, which is
    // 2^32 + 2, cutting the number to 32 bits would give 2, a value inside 1 to 9, so it has to be
    // refused before it is narrowed. A field that is merely absent is no refusal, as the empty
    // document shows.
    const struct {
        const char* what;
        Json delivered;
        int lives;
        float speed;
        // For {1, 99, 3, -4} the range is 0 to 10: 1 and 3 stay, 99 becomes the 2 that the default
        // has at that index, and -4, past the default's three elements, becomes 1, the value of
        // the default's first element.
        std::vector<int> steps;
        int gunDamage;
        bool refused;
    } cases[] = {
        {"in range", {{"Lives", 5}, {"Speed", 2.5}}, 5, 2.5f, {1, 2, 4}, 2, false},
        {"a whole number written as a fraction", {{"Lives", 4.0}}, 4, 1, {1, 2, 4}, 2, false},
        {"wrong type", {{"Lives", "many"}, {"Speed", 2}}, 3, 2, {1, 2, 4}, 2, true},
        {"huge", {{"Lives", 1e30}, {"Speed", 1e308}}, 3, 1, {1, 2, 4}, 2, true},
        {"beyond 32 bits", {{"Lives", 4294967298LL}}, 3, 1, {1, 2, 4}, 2, true},
        {"negative", {{"Lives", -1}, {"Speed", -2}}, 3, 1, {1, 2, 4}, 2, true},
        {"a fraction where the default is whole", {{"Lives", 2.5}}, 3, 1, {1, 2, 4}, 2, true},
        {"one element of a list", {{"Steps", {1, 99, 3, -4}}}, 3, 1, {1, 2, 3, 1}, 2, true},
        {"a list where a number belongs", {{"Lives", Json::array()}}, 3, 1, {1, 2, 4}, 2, true},
        {"a map entry", {{"Weapons", {{"GUN", {{"Damage", 1e9}}}}}}, 3, 1, {1, 2, 4}, 2, true},
        {"the whole document of the wrong kind", 7, 3, 1, {1, 2, 4}, 2, true},
        {"an empty document", Json::object(), 3, 1, {1, 2, 4}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        // A refusal is logged only once, and several rows refuse the same field; without
        // forgetting, a later row would find no warning and fail.
        ForgetLoggedRefusals();
        const Tuning read = Read(c.delivered);
        EXPECT_EQ(read.Lives, c.lives);
        EXPECT_FLOAT_EQ(read.Speed, c.speed);
        EXPECT_EQ(read.Steps, c.steps);
        EXPECT_EQ(read.Weapons.at("GUN").Damage, c.gunDamage);
        // Holds both ways: a refused field must warn, and a document that reads in full must not.
        EXPECT_EQ(!warnings.empty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(Contains(warnings, Tuning::KEY));
        }
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(RemoteModelTest, EntriesTheDefaultDoesNotShowStillKeepTheirRangesAndRefusalsAreLoggedOnce) {
    const Tuning read = Read({{"Weapons", {{"GUN", {{"Damage", 5}}}, {"LASER", {{"Damage", 1e9}}}}}, {"Name", 5}});
    EXPECT_EQ(read.Weapons.at("GUN").Damage, 5);
    // With no default to take, 1e9 comes down to the top of its range, while an out-of-range GUN
    // falls back to its default of 2.
    EXPECT_EQ(read.Weapons.at("LASER").Damage, 100) << "held to its range";
    EXPECT_EQ(read.Name, "a");
    const auto logged = warnings.size();
    // One warning for LASER's damage and one for the number delivered as Name.
    EXPECT_EQ(logged, 2u);
    Read({{"Weapons", {{"LASER", {{"Damage", 1e9}}}}}, {"Name", 5}});
    EXPECT_EQ(warnings.size(), logged) << "the same refusal is logged once";
}

TEST(RemotePaths, PatternsNameFieldsListsAndEverythingBelow) {
    // A `*` may stand for nothing, so "Bot*Speed" takes "BotSpeed", but the pattern must cover the
    // path to its end, so "BotSpeedy" fails. `**` also spans the dots. The paths themselves may
    // hold a `*` where a list or map is meant.
    const struct {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"Lives", "Lives", true},
        {"Lives", "Lives.x", false},
        {"Lives.x", "Lives", false},
        {"Steps.*", "Steps.*", true},
        {"Leagues.*.Stars", "Leagues.*.Stars", true},
        {"Bot*Speed", "BotMaxSpeed", true},
        {"Bot*Speed", "BotSpeed", true},
        {"Bot*Speed", "BotSpeedy", false},
        {"Prices.**", "Prices.*.Price", true},
        {"**", "Anything.at.all", true},
        {"A.*", "B.x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemotePathMatches(c.pattern, c.path), c.matches) << c.pattern << " ~ " << c.path;
}

TEST(RemoteNumbers, AModelThatTurnsANumberIntoAnotherIsCaught) {
    using Engine::Json;
    // Fields found on one side only do not count: Extra is dropped by the model and B is added by
    // it. Whole and fractional spellings of 1 are equal.
    EXPECT_TRUE(ReadsAsGiven(Json{{"A", 1}, {"Extra", "x"}}, Json{{"A", 1.0}, {"B", 2}}));
    // 0.1f widened to double is about 0.1000000015, so an exact comparison would reject each float
    // field that has no exact binary form.
    EXPECT_TRUE(ReadsAsGiven(Json{{"F", 0.1}}, Json{{"F", static_cast<double>(0.1f)}})) << "float precision";
    // The kind of result an overflowing conversion to int can leave: a valid number that has
    // nothing to do with the one given.
    EXPECT_FALSE(ReadsAsGiven(Json{{"A", 1e30}}, Json{{"A", -2147483648}}));
    EXPECT_FALSE(ReadsAsGiven(Json::array({1, 2}), Json::array({1})));
    std::string why;
    EXPECT_FALSE(CheckRemoteNumber(std::nan(""), false, std::nullopt, why));
    EXPECT_FALSE(CheckRemoteNumber(INFINITY, false, std::nullopt, why));
    // The largest float is about 3.4e38, so 1e39 would turn infinite, while 1e30 below still fits.
    EXPECT_FALSE(CheckRemoteNumber(1e39, false, std::nullopt, why)) << "beyond a float";
    EXPECT_TRUE(CheckRemoteNumber(1e30, false, std::nullopt, why));
}
