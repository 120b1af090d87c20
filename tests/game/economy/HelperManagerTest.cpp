/*
 * Checks the tutorial's step index and the arrows shown for it. The static calls work on the saved
 * index and raise an event; a HelperManager in the scene answers that event by showing the group
 * for the index. The first test therefore needs no manager at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EconomyFixture.h"
#include "Helpers/HelperManager.h"

using namespace economy_test;

namespace {

class HelperManagerTest : public EconomyFixture {
protected:
    // Call it once per test: groups only grows, and the first four entries are the ones wired.
    HelperManager& MakeHelpers() {
        CreationBatch batch;
        GameObject& go = Obj("Helpers");
        for (const char* name : {"Essence", "Tent", "Shelf", "Cashier"}) {
            GameObject& group = Obj(name, &go.transform());
            groups.push_back(&group);
            // The recorder sits on a child, so it logs when its group is switched, under the
            // group's name.
            Obj("Arrow", &group.transform()).AddComponent<testing_support::HookRecorder>(hooks, name);
        }
        HelperManager& h = go.AddComponent<HelperManager>();
        h.essenceGatheringHelpers = *groups[0];
        h.tentGatheringHelpers = *groups[1];
        h.shelfPlacingHelpers = *groups[2];
        h.cashierHelpers = *groups[3];
        return h;
    }
    // The groups shown, as a string of 0/1 in the order essence, tent, shelf, cashier.
    std::string Shown() const {
        std::string out;
        for (GameObject* g : groups) out += g->activeSelf() ? '1' : '0';
        return out;
    }
    // Children of the manager's object, so Shown must not be called once that is destroyed.
    std::vector<GameObject*> groups;
    std::vector<std::string> hooks;
};

// A saved index, the static call made on it and the index expected afterwards.
struct StepCase {
    int index;
    void (*call)();
    int after;
};

TEST_F(HelperManagerTest, EachStepMovesOnlyFromItsOwnIndexAndEveryCallRaisesTheEvent) {
    // The first four move on by one; the rest call from a wrong index or past the end and change
    // nothing.
    const StepCase cases[] = {
        {0, &HelperManager::CallEssenceGathered, 1}, {1, &HelperManager::CallTentGathered, 2},
        {2, &HelperManager::CallShelfUpdated, 3},    {3, &HelperManager::CallCashierUpdated, 4},
        {1, &HelperManager::CallCashierUpdated, 1},  {1, &HelperManager::CallEssenceGathered, 1},
        {4, &HelperManager::CallCashierUpdated, 4},  {7, &HelperManager::CallEssenceGathered, 7},
    };
    int raised = 0;
    HelperManager::OnHelpersUpdated().Add([&] { ++raised; });
    int n = 0;
    for (const StepCase& c : cases) {
        GameManager::SaveData().SetHelperIndex(c.index);
        c.call();
        EXPECT_EQ(GameManager::SaveData().HelperIndex(), c.after) << "case " << n;
        // Also moves n on, so the label above still carries the number of the current case.
        EXPECT_EQ(raised, ++n);
    }
    GameManager::SaveData().SetHelperIndex(0);
    HelperManager::CallEssenceGathered();
    HelperManager::CallEssenceGathered();
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 1) << "twice moves once";
}

TEST_F(HelperManagerTest, ShowsTheCurrentGroupAndReshowsItOnEveryUpdate) {
    MakeHelpers();
    EXPECT_EQ(Shown(), "1000") << "a new save";
    // Forgets the switching done at creation.
    hooks.clear();
    HelperManager::CallCashierUpdated();  // out of order: nothing moves, but the group goes off and on
    EXPECT_EQ(Shown(), "1000");
    EXPECT_EQ(hooks, (std::vector<std::string>{"Essence.OnDisable", "Essence.OnEnable"}));
    HelperManager::CallEssenceGathered();
    EXPECT_EQ(Shown(), "0100");
    // Two steps at once, from index 1 to 3, so the cashier group is next.
    HelperManager::CallTentGathered();
    HelperManager::CallShelfUpdated();
    EXPECT_EQ(Shown(), "0001");
    HelperManager::CallCashierUpdated();
    EXPECT_EQ(Shown(), "0000") << "the tutorial is over";
}

TEST_F(HelperManagerTest, ASaveAtTheEndShowsNothingAndADestroyedManagerStopsListening) {
    GameManager::SaveData().SetHelperIndex(4);
    HelperManager& h = MakeHelpers();
    EXPECT_EQ(Shown(), "0000");
    DestroyImmediate(&h.gameObject());
    // The manager was the only listener, so none may be left.
    EXPECT_EQ(HelperManager::OnHelpersUpdated().Count(), 0u);
    GameManager::SaveData().SetHelperIndex(0);
    HelperManager::CallEssenceGathered();  // works on the save alone
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 1);
}

}  // namespace
