// What `dump scene` shows of the player: every part of the character writes its live fields under
// their own names, with the values the fight gave them.
#include "PlayerFixture.h"

#include "game/player/IKControl.h"
#include "game/player/LaddeTriggers.h"
#include "tests/support/StateOf.h"

#include <string>
#include <type_traits>

using namespace sl;
using sl::testing::PlayerTest;

namespace {

using sl::testing::stateBool;
using sl::testing::stateNumber;
using sl::testing::stateText;
using sl::testing::stateVector;

// Expects `name` in the dump of `c` with `expected` (a number is compared with a little slack).
template <typename T>
void expectState(const Component& c, const char* component, const char* name, T expected) {
    // The label names the component and the field, because a failing check would otherwise point
    // at this shared helper and not at the caller. `component` serves the label alone and is not
    // compared with anything in the dump.
    SCOPED_TRACE(std::string(component) + "." + name);
    // The type deduced from `expected` picks the comparison at compile time, so literals must be
    // written with care: `2.0f` goes to the number branch, while a plain `2` would fall through to
    // the text branch and not compile.
    if constexpr (std::is_same_v<T, bool>) {
        EXPECT_EQ(stateBool(c, name), expected);
    } else if constexpr (std::is_floating_point_v<T>) {
        EXPECT_NEAR(stateNumber(c, name), expected, 1e-4);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        // The slack applies to the distance between the two points, not to each axis separately.
        EXPECT_NEAR(Vector3::distance(stateVector(c, name), expected), 0, 1e-4);
    } else {
        // A string literal arrives here as `const char*`. Wrapping it in a string makes the
        // comparison look at the characters and not at the pointers.
        EXPECT_EQ(stateText(c, name), std::string(expected));
    }
}

}  // namespace

// Real input brings the player into cover at a low wall and then into aiming. The state is read
// once at the end, so the values of the different components all belong to the same moment.
TEST_F(PlayerTest, TheDumpShowsCoverAimAndStanceUnderTheirOwnNames) {
    animator().setEnabled(false);  // the soldier stays where put
    // The wall is 0.6 deep around z = 1.3, so its near face lies at 1.3 - 0.3 = 1.0, the value
    // expected of the cover probe below.
    box("Wall", {0, 0.6f, 1.3f}, {4, 1.2f, 0.6f});
    states().ToggleRun = true;
    step(2);
    // The cover button is held for a single step and released before the aim begins, so the steps
    // that follow do not see it held.
    button("TakeCover", true);
    step();
    button("TakeCover", false);
    // Half a deflection is enough to tell the raw axis from the processed one: with `ToggleRun`
    // set, 0.5 must show up in the dump as 1.0.
    axis("Horizontal", 0.5f);
    button("Fire1", true);
    step(3);

    const InputControl& in = inputControl();
    expectState(in, "InputControl", "AssignInput", true);
    expectState(in, "InputControl", "H", 1.0f);  // doubled by the run toggle
    expectState(in, "InputControl", "leftfree", false);
    expectState(in, "InputControl", "Rightfree", false);
    expectState(in, "InputControl", "turn", 0.0f);
    expectState(in, "InputControl", "melee", false);
    expectState(in, "InputControl", "lookSpeed", 30.0f);  // the look step while aiming
    expectState(in, "InputControl", "UnAgresivePending", true);

    const AnimStates& as = states();
    expectState(as, "AnimStates", "ToggleRun", true);
    expectState(as, "AnimStates", "RHS", true);
    expectState(as, "AnimStates", "Turn", 0.0f);
    expectState(as, "AnimStates", "Fighting", false);
    expectState(as, "AnimStates", "GetUp", false);
    expectState(as, "AnimStates", "Scoped", false);
    expectState(as, "AnimStates", "Aggressive", true);
    expectState(as, "AnimStates", "InCover", true);
    expectState(as, "AnimStates", "gravity", 14.0f);
    expectState(as, "AnimStates", "jumpForce", 4.0f);
    expectState(as, "AnimStates", "jumpForceDouble", 5.0f);
    expectState(as, "AnimStates", "jumpForceNormal", 4.0f);
    // The live field is the expected value here, so this checks that the dump agrees with the
    // component and not that the target lies at a certain point. `Turn`, `cross` and
    // `AimTrackDistance` below are treated the same way.
    expectState(as, "AnimStates", "m_Target", as.m_Target);
    expectState(as, "AnimStates", "ParkourState", 0.0f);

    const CoverSystemControl& c = cover();
    expectState(c, "CoverSystemControl", "Cover", true);
    expectState(c, "CoverSystemControl", "CoverDhukse", true);
    expectState(c, "CoverSystemControl", "CloseCall", true);
    expectState(c, "CoverSystemControl", "doneSlidin", true);
    // `Coverhit` is a whole hit record in the component, but the dump shows its point alone.
    expectState(c, "CoverSystemControl", "Coverhit", c.Coverhit.point);
    expectState(c, "CoverSystemControl", "cvrddetectordefault", 4.0f);
    expectState(c, "CoverSystemControl", "cvrdtectorSprint", 5.0f);
    expectState(c, "CoverSystemControl", "cvrdCloseDist", 2.0f);
    EXPECT_NEAR(c.Coverhit.point.z, 1.0f, 1e-3f) << "the probe meets the wall's near face";

    const Limiter& limiter = part<Limiter>();
    expectState(limiter, "Limiter", "Turn", limiter.Turn);
    expectState(limiter, "Limiter", "cross", limiter.cross);
    expectState(limiter, "Limiter", "lookSpeed", 2.0f);

    const CompassDirectioninf& blocker = part<CompassDirectioninf>();
    expectState(blocker, "CompassDirectioninf", "AimBlock", false);
    expectState(blocker, "CompassDirectioninf", "AimTrackDistance", blocker.AimTrackDistance);
    expectState(blocker, "CompassDirectioninf", "lookDistance", 30.0f);

    const AudioControl& audio = part<AudioControl>();
    expectState(audio, "AudioControl", "movement", "silent");  // the aggressive stance
    expectState(audio, "AudioControl", "FootSteps", false);
    expectState(audio, "AudioControl", "MovementSounds", true);
}

// One player goes through four independent setups: a vault, capsule curves written by hand, a
// ladder wired by hand, and the hand targets as they stand at the end.
TEST_F(PlayerTest, TheDumpShowsTheParkourRaysTheLadderTheCapsuleAndTheHandTargets) {
    Animator& a = animator();
    // The barrier's near face is at 0.75 - 0.2 = 0.55 and its top at 0.45 + 0.45 = 0.9. Both
    // numbers return below in `VaultHit` and `m_Target`.
    box("Barrier", {0, 0.45f, 0.75f}, {2, 0.9f, 0.4f}, "Parkour");
    step(5);
    // The rays are read after the step that sees the key, but the vault itself is read one step
    // later. Checking `Vaulting` together with the rays would be too early for this sequence.
    key("f", true);
    step();
    key("f", false);
    const ParkourDetecter& pd = part<ParkourDetecter>();
    expectState(pd, "ParkourDetecter", "PLow", true);
    expectState(pd, "ParkourDetecter", "PHigh", false);
    expectState(pd, "ParkourDetecter", "prkrdtector", 0.4f);
    expectState(pd, "ParkourDetecter", "VaultHit", Vector3{0, 0.45f, 0.55f});
    step();
    expectState(states(), "AnimStates", "Vaulting", true);
    expectState(states(), "AnimStates", "m_Target", Vector3{0, 1.0f, 0.55f});  // the top plus 0.1

    a.setEnabled(false);  // the test writes the clip curves
    // The curve values come back through the capsule: `ColY` 0.5 as the y of `center` and `ColH`
    // 0.95 as `height`, while with `ColOff` at 1 the controller reads as disabled. The step is
    // needed for the component to take them over.
    a.setFloat("ParkourState", 1);
    a.setFloat("ColY", 0.5f);
    a.setFloat("ColH", 0.95f);
    a.setFloat("ColOff", 1);
    step();
    const CharacterHieght& capsule = part<CharacterHieght>();
    // These two fields keep the standing capsule, 1.76 high with its centre at half of that, 0.88,
    // even while `height` and `center` show the reduced one.
    expectState(capsule, "CharacterHieght", "ColliderHieght", 1.76f);
    expectState(capsule, "CharacterHieght", "ColliderCentre", Vector3{0, 0.88f, 0});
    expectState(capsule, "CharacterHieght", "height", 0.95f);
    expectState(capsule, "CharacterHieght", "center", Vector3{0, 0.5f, 0.06f});
    expectState(capsule, "CharacterHieght", "controllerEnabled", false);

    // No step runs after the ladder fields are assigned, so the dump shows exactly what is written
    // here and no climbing logic can change it first.
    GameObject& line = engine.createObject("LadderLine");
    GameObject& foot = engine.createObject("LadderFoot");
    LaddeTriggers& trigger = foot.addComponent<LaddeTriggers>();
    trigger.Starter = true;
    trigger.LadderPos = &line;
    LadderControl& ladder = part<LadderControl>();
    ladder.LadderPos = &line;
    ladder.isClimbing = true;
    expectState(trigger, "LaddeTriggers", "Starter", true);
    // The field points to an object, and the dump shows that object's name.
    expectState(trigger, "LaddeTriggers", "LadderPos", "LadderLine");
    expectState(ladder, "LadderControl", "isClimbing", true);
    expectState(ladder, "LadderControl", "LadderPos", "LadderLine");

    IKControl& ik = *player->getComponentInChildren<IKControl>();
    expectState(ik, "IKControl", "ikActive", ik.ikActive);
    // A hand target that is not set is expected as empty text. Taking `c_str()` gives both
    // branches the same type and so selects the text comparison.
    expectState(ik, "IKControl", "rightHandObj", ik.rightHandObj ? ik.rightHandObj->name().c_str() : "");
    expectState(ik, "IKControl", "lookObj", "");
}
