/*
 * Checks the hit feedback: a particle effect copied to a target point, a sprite that changes
 * material for a moment, and a sound played at a random pitch. Each fixture owns an Engine and
 * wires its component to real engine objects, and the tests then move time by explicit steps.
 * Results are read from the scene, the renderer or the audio queue. References have to be in place
 * before a component is activated or used, which is why the helpers do the wiring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Effects/AudioPlayer.h"
#include "Effects/ParticleDynamicSpawner.h"
#include "Effects/SpriteFlasher.h"
#include "LogCheck.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class ParticleDynamicSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The effect template: a turned root whose particle system plays one burst and then removes
        // the copy (the stop action destroys the system's own object, so it sits on the root).
        effect.name = "HitEffect";
        effect.build = [](GameObject& root) {
            root.transform().SetRotation(Quaternion::Euler(0, 0, 30));
            auto& ps = root.AddComponent<ParticleSystem>();
            // The burst of five comes at time 0 and particles live 0.3 s, so the copy has finished
            // playing after about 0.4 s at the latest.
            ps.main.duration = 0.1f;
            ps.main.startLifetimeMin = ps.main.startLifetimeMax = 0.3f;
            ps.emission.bursts = {{0, 5}};
            ps.main.stopAction = ParticleStopAction::Destroy;
        };
        // A template whose particle system sits on a child.
        nested.name = "NestedEffect";
        nested.build = [](GameObject& root) {
            GameObject::Create("Particles", &root.transform()).AddComponent<ParticleSystem>();
        };
        GameObject& enemy = GameObject::Create("Enemy");
        enemy.transform().SetPosition({4, -2, 0});
        target = &GameObject::Create("HitPoint", &enemy.transform()).transform();
        // The parent is neither turned nor scaled, so the target's world position is (4 + 0.5, -2
        // + 1) = (4.5, -1).
        target->SetLocalPosition({0.5f, 1, 0});
        spawner = &enemy.AddComponent<ParticleDynamicSpawner>();
        spawner->effectPrefab = &effect;
        spawner->positionTarget = *target;
    }
    // Relies on a spawned copy being a root object and on new roots going to the end of the list.
    // Creating another root after the spawn would make this return the wrong object.
    GameObject& LastCopy() {
        auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
        return *roots.back();
    }

    Engine eng;
    Prefab effect;
    Prefab nested;
    Transform* target = nullptr;
    ParticleDynamicSpawner* spawner = nullptr;
};

TEST_F(ParticleDynamicSpawnerTest, TurnsTheEmissionToTheHitAngleFromUpTowardRight) {
    struct Case {
        Vector2 direction;
        float angle;
    };
    // Angles run clockwise from up: right is 90, and (-3, -3) points down and left, which gives
    // 225 whatever its length.
    const std::vector<Case> cases{
        {{0, 1}, 0},    {{1, 0}, 90},   {{0, -1}, 180}, {{-1, 0}, 270},  // -90 brought into 0..360
        {{1, 1}, 45},   {{-3, -3}, 225}, {{0, 0}, 0},                    // a zero direction gives 0
    };
    // Using the nested template here also shows that the spawner finds a particle system on a
    // child of the copy.
    spawner->effectPrefab = &nested;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y);
        spawner->SpawnLookingAtDirection(c.direction);
        // No frame runs between the cases, so earlier copies are still in the scene and the newest
        // is the last root.
        GameObject& copy = LastCopy();
        ASSERT_EQ(copy.name(), "NestedEffect");
        const Vector3 rotation = copy.GetComponentInChildren<ParticleSystem>()->shape.rotation;
        EXPECT_NEAR(rotation.x, 0, 1e-3f);
        EXPECT_NEAR(rotation.y, c.angle, 1e-3f);
        EXPECT_NEAR(rotation.z, 0, 1e-3f);
    }
}

TEST_F(ParticleDynamicSpawnerTest, CopyStandsAtTheTargetUnparentedWithItsOwnRotationAndRemovesItselfOncePlayed) {
    spawner->SpawnLookingAtDirection({1, 0});
    // The Ref turns false once its object is destroyed, so it can still be tested after the effect
    // has removed itself, where a plain pointer would dangle.
    Ref<GameObject> copy = &LastCopy();
    EXPECT_EQ(copy->transform().parent(), nullptr);
    const Vector3 at = copy->transform().position();
    EXPECT_NEAR(at.x, 4.5f, 1e-5f);
    EXPECT_NEAR(at.y, -1, 1e-5f);
    EXPECT_NEAR(copy->transform().eulerAngles().z, 30, 1e-3f);

    target->parent()->SetPosition({-10, 10, 0});  // the enemy moves on; the effect stays
    eng.Step(0.05f);
    EXPECT_NEAR(copy->transform().position().x, 4.5f, 1e-5f);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 5u);
    EXPECT_NEAR(copy->GetComponent<ParticleSystem>()->shape.rotation.y, 90, 1e-3f);
    // Ten more steps bring the total to 0.55 s, past the 0.4 s that the burst needs.
    for (int i = 0; i < 10; ++i) eng.Step(0.05f);
    EXPECT_FALSE(copy) << "the template's stop action removed the played effect";
    EXPECT_TRUE(target->gameObject().activeInHierarchy());
}

TEST_F(ParticleDynamicSpawnerTest, TemplateWithoutParticleSystemIsAClearError) {
    testing_support::ExpectLogError("the effect 'BareEffect' has no particle system", 1);
    Prefab bare{"BareEffect", [](GameObject&) {}};
    spawner->effectPrefab = &bare;
    std::vector<std::string> errors;
    auto token = Log::AddMessageListener([&](const std::string& c, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(c);
    });
    spawner->SpawnLookingAtDirection({0, 1});
    // The listener holds a reference to the local vector, so it is removed before the vector goes
    // out of scope.
    Log::RemoveMessageListener(token);
    EXPECT_EQ(errors, std::vector<std::string>{"ParticleDynamicSpawner: the effect 'BareEffect' has no particle system"});
}

class SpriteFlasherTest : public ::testing::Test {
protected:
    // Builds an enemy with a tinted renderer of its own and a flasher on the same object. The
    // object is inactive while the fields are filled, so the flasher sees the tint, and the other
    // renderer if one is passed, when activation creates it. Without an argument the flasher falls
    // back to the renderer beside it.
    SpriteFlasher& MakeFlasher(SpriteRenderer* elsewhere = nullptr) {
        GameObject& go = GameObject::Create("Enemy");
        own = &go.AddComponent<SpriteRenderer>();
        own->SetMaterial(tinted);
        go.SetActive(false);
        SpriteFlasher& flasher = go.AddComponent<SpriteFlasher>();
        flasher.flashMaterial = Materials::FlashWhite();
        if (elsewhere) flasher.spriteRenderer = elsewhere;
        go.SetActive(true);
        return flasher;
    }
    Engine eng;
    const Material* tinted = Materials::Register("EnemyTint", MaterialMode::Tinted, Color{1, 0.5f, 0.5f, 1});
    SpriteRenderer* own = nullptr;
};

TEST_F(SpriteFlasherTest, FlashShowsTheFlashMaterialForItsScaledDuration) {
    // At half speed 0.1 s of game time takes 0.2 s of frames, so a flash timed on unscaled time
    // would already be over at the first check below.
    Time::SetTimeScale(0.5f);
    SpriteFlasher& flasher = MakeFlasher();
    EXPECT_EQ(flasher.OriginalMaterial(), tinted) << "the renderer on its own object";
    flasher.Flash();
    EXPECT_EQ(own->material(), Materials::FlashWhite()) << "at once";
    eng.StepFrames(3, 0.05f);  // 0.075 s of game time
    EXPECT_EQ(own->material(), Materials::FlashWhite());
    eng.Step(0.05f);  // 0.1 s of game time
    EXPECT_EQ(own->material(), tinted);
}

TEST_F(SpriteFlasherTest, SecondFlashDuringAFlashIsShortenedByTheFirstAndEndsOnTheStoredMaterial) {
    SpriteFlasher& flasher = MakeFlasher();
    flasher.Flash();
    eng.Step(0.06f);
    // The second flash starts at 0.06 s and alone would last until 0.16 s, but the first one still
    // ends at 0.10 s and puts the stored material back for both.
    flasher.Flash();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {  // t = 0.08, 0.10, 0.12, ... 0.18
        eng.Step(0.02f);
        seen.push_back(own->material()->name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"FlashWhite", "EnemyTint", "EnemyTint", "EnemyTint"}));
    // The renderer's material changed after creation; flashes still return to the stored one.
    own->SetMaterial(Materials::Default());
    flasher.Flash();
    eng.StepFrames(10, 0.02f);
    EXPECT_EQ(own->material(), tinted);
}

TEST_F(SpriteFlasherTest, FlashesTheRendererItWasGiven) {
    SpriteRenderer& body = GameObject::Create("Body").AddComponent<SpriteRenderer>();
    SpriteFlasher& flasher = MakeFlasher(&body);
    // The stored material comes from the given renderer, not from the tinted one on the flasher's
    // own object.
    EXPECT_EQ(flasher.OriginalMaterial(), Materials::Default());
    flasher.Flash();
    EXPECT_EQ(body.material(), Materials::FlashWhite());
    EXPECT_EQ(own->material(), tinted);
}

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayer& MakePlayer(float minPitch, float maxPitch) {
        AudioSource& source = GameObject::Create("Sound").AddComponent<AudioSource>();
        source.clip = AudioClips::Get("hit");
        AudioPlayer& player = GameObject::Create("Player").AddComponent<AudioPlayer>();
        player.source = source;
        player.minPitch = minPitch;
        player.maxPitch = maxPitch;
        return player;
    }
    // Reads the requests still queued in the audio system. The tests run no frame between playing
    // and reading, so every play is expected to be there.
    std::vector<float> PlayedPitches() const {
        std::vector<float> out;
        for (const auto& r : AudioSystem::Get().pending()) out.push_back(r.pitch);
        return out;
    }
    Engine eng;
};

TEST_F(AudioPlayerTest, PlaysOnceAtARandomPitchWithinTheRange) {
    // A fixed seed makes the 200 pitches the same on each run, so the spread checks below can't
    // fail by chance.
    Random::InitState(7);
    AudioPlayer& player = MakePlayer(0.8f, 1.2f);
    for (int i = 0; i < 200; ++i) player.Play();
    const auto pitches = PlayedPitches();
    ASSERT_EQ(pitches.size(), 200u);
    // Both start outside the range on the far side, so the first pitch replaces them.
    float lo = 10, hi = -10;
    for (float p : pitches) {
        EXPECT_GE(p, 0.8f);
        EXPECT_LE(p, 1.2f);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    // The range is 0.4 wide, so each end must be reached to within 0.02, a twentieth of it. A
    // constant pitch would pass the bounds checks but fail here.
    EXPECT_LT(lo, 0.82f);
    EXPECT_GT(hi, 1.18f);
    EXPECT_EQ(player.source->pitch(), pitches.back());
}

TEST_F(AudioPlayerTest, EqualBoundsPlayAtThatPitch) {
    AudioPlayer& player = MakePlayer(1.3f, 1.3f);
    for (int i = 0; i < 5; ++i) player.Play();
    EXPECT_EQ(PlayedPitches(), std::vector<float>(5, 1.3f));
}

}  // namespace
